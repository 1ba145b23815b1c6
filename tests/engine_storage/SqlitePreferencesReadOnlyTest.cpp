// A store on a file the game may not write: opened read-only when only the file is protected
// (reads work, every write is logged and lost), refused with a reason when the folder is
// protected too. The store runs in a child process as an unprivileged user, as root ignores
// file permissions.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/storage/SqlitePreferences.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferences;

struct ReadOnlyCase {
    const char* name;
    fs::perms folder;
    const char* outcome;  // what the child reports on standard error
};

class ReadOnlyStore : public ::testing::TestWithParam<ReadOnlyCase> {};

// In the child: the result of opening and using the store, as one line.
void ReportUse(const fs::path& file) {
    enginetest::LogCatcher log;
    std::string error;
    auto store = SqlitePreferences::Open(file, &error);
    if (!store) {
        std::cerr << "refused (" << error << "), logged " << log.CountUnder("SqlitePreferences") << "\n";
        return;
    }
    const int kept = store->GetInt("kept", -1);
    store->SetInt("new", 1);
    store->DeleteAll();
    std::cerr << "opened, kept " << kept << ", new " << store->GetInt("new", -1) << ", after DeleteAll "
              << store->GetInt("kept", -1) << ", logged " << log.CountUnder("SqlitePreferences") << "\n";
}

TEST_P(ReadOnlyStore, LogsAndFallsBack) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    storage_test::ScratchDir scratch;
    const fs::path file = scratch.Path() / "prefs.db";
    {
        auto store = SqlitePreferences::Open(file, nullptr);
        ASSERT_NE(store, nullptr);
        store->SetInt("kept", 5);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(scratch.Path(), GetParam().folder);
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            ReportUse(file);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), GetParam().outcome);
    fs::permissions(scratch.Path(), fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(file)) << "the protected file was moved or deleted";
}

const ReadOnlyCase kReadOnlyCases[] = {
    {"OnlyTheFile", fs::perms::all, "opened, kept 5, new -1, after DeleteAll 5, logged 2"},
    {"TheFolderToo", fs::perms(0555), "refused \\(cannot set the journal: .*readonly.*\\), logged 1"},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadOnlyStore, ::testing::ValuesIn(kReadOnlyCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
