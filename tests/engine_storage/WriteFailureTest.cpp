// Writes that fail say so, with the reason in plain words: the data folder's atomic writes
// (a step made to fail, a folder in the file's place, a link out, a real full or read-only
// disk) and the preferences store's sets; and what a store holds that cannot be read.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/SqlitePreferences.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"
#include "support/SmallDisk.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::PreferenceType;
using engine::SqlitePreferences;
using engine::WriteReport;
using enginetest::LogCatcher;
using storage_test::CountTempFiles;
using storage_test::ReadRaw;
using storage_test::ScratchDir;
using storage_test::WriteRaw;
using testsupport::SmallDisk;

// Makes one step of every write fail with `err` while it lives.
class FaultAt {
public:
    // The hook belongs to the DataFolder class, not to one folder, so it reaches folders that
    // already exist. The lambda copies `step` because it is called long after the constructor's
    // argument is gone, and it answers 0, meaning no fault, for each other step.
    FaultAt(std::string step, int err) {
        DataFolder::SetFaultHookForTests(
            [step, err](std::string_view at, std::string_view) { return at == step ? err : 0; });
    }
    // Sets an empty hook and does not bring back an earlier one, so keep one FaultAt alive at a
    // time. Running in the destructor, it also clears the fault when an ASSERT leaves the test
    // early.
    ~FaultAt() { DataFolder::SetFaultHookForTests({}); }
    FaultAt(const FaultAt&) = delete;
    FaultAt& operator=(const FaultAt&) = delete;
};

// One row per failing step: the errno to inject at `step`, then what the caller must get in the
// report (`outcome`, `reason`) and a piece of text the log must contain (`logged`).
struct StepCase {
    const char* name;
    const char* step;
    int err;
    WriteReport::Outcome outcome;
    const char* reason;
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. Failures then show the row's name and not a dump of the struct's bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class FailingStep : public ::testing::TestWithParam<StepCase> {};

// Overwrites an existing "old" file while one step fails, then checks that return value, report,
// disk content and log tell the same story. The first write has to succeed, or there would be no
// old content to be kept.
TEST_P(FailingStep, TellsWhetherTheNewFileIsInPlace) {
    const StepCase& c = GetParam();
    ScratchDir scratch;
    DataFolder folder(scratch.Path());
    ASSERT_TRUE(folder.WriteText("save.json", "old"));
    LogCatcher log;
    WriteReport report;
    bool inPlace = false;
    {
        // The inner scope limits the fault to this one write, which is why `inPlace` and `report`
        // are declared outside it.
        FaultAt fault(c.step, c.err);
        inPlace = folder.WriteText("save.json", "new", &report);
    }
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.reason, c.reason);
    // WrittenUnflushed counts as in place: WriteText must return true and the file must read
    // "new", although the report still carries a reason. Only NotWritten pairs with false and
    // "old".
    const bool expectNew = c.outcome != WriteReport::Outcome::NotWritten;
    EXPECT_EQ(inPlace, expectNew);
    EXPECT_EQ(ReadRaw(scratch.Path() / "save.json"), expectNew ? "new" : "old");
    // A failed write has to take its temporary file with it, whichever step broke.
    EXPECT_EQ(CountTempFiles(scratch.Path()), 0u);
    EXPECT_TRUE(log.Contains("DataFolder", c.logged)) << log.All();

    // The fault gone, the next write works.
    EXPECT_TRUE(folder.WriteText("save.json", "later", &report));
    // The same report object still held the failure, so this also shows that a good write resets
    // both the outcome and the reason.
    EXPECT_EQ(report.outcome, WriteReport::Outcome::Written);
    EXPECT_EQ(report.reason, "");
}

// EIO appears twice to show that the step, not the errno, decides the outcome. At "flush" the old
// file still stands, so nothing was written; at "flush folder" the new file already has its name,
// so only its survival of a power loss is in doubt.
INSTANTIATE_TEST_SUITE_P(
    Table, FailingStep,
    ::testing::Values(StepCase{"DiskFullWhileWriting", "write", ENOSPC, WriteReport::Outcome::NotWritten,
                               "the disk is full", "(the old file is unchanged)"},
                      StepCase{"FlushFails", "flush", EIO, WriteReport::Outcome::NotWritten,
                               "the disk reported an error", "(the old file is unchanged)"},
                      StepCase{"RenameRefused", "rename", EACCES, WriteReport::Outcome::NotWritten,
                               "the game has no permission to write in the data folder",
                               "rename: Permission denied (the old file is unchanged)"},
                      StepCase{"OnlyTheFolderFlushFails", "flush folder", EIO,
                               WriteReport::Outcome::WrittenUnflushed, "the disk reported an error",
                               "the new content is in place but may not survive a power loss"}),
    [](const auto& param) { return std::string(param.param.name); });

// The directory named save.json is not empty, so the check on keep.txt would catch a write that
// cleared the way by deleting what stands there.
TEST(WriteFailure, AFolderInTheFilesPlaceIsNamedAndLeftAlone) {
    ScratchDir scratch;
    DataFolder folder(scratch.Path());
    fs::create_directories(scratch.Path() / "save.json" / "inside");
    WriteRaw(scratch.Path() / "save.json" / "inside" / "keep.txt", "player's");
    LogCatcher log;
    WriteReport report;
    EXPECT_FALSE(folder.WriteText("save.json", "new", &report));
    EXPECT_EQ(report.outcome, WriteReport::Outcome::NotWritten);
    EXPECT_EQ(report.reason, "a folder is in the way of save.json");
    EXPECT_EQ(ReadRaw(scratch.Path() / "save.json" / "inside" / "keep.txt"), "player's");
}

// The data folder is "root" and the link inside it points to its sibling "outside". The last check
// goes through the real path of "outside", so it would see a file that had slipped through the
// link.
TEST(WriteFailure, ALinkOutOfTheFolderIsNamed) {
    ScratchDir scratch;
    fs::create_directories(scratch.Path() / "root");
    fs::create_directories(scratch.Path() / "outside");
    fs::create_directory_symlink(scratch.Path() / "outside", scratch.Path() / "root" / "escape");
    DataFolder folder(scratch.Path() / "root");
    LogCatcher log;
    WriteReport report;
    EXPECT_FALSE(folder.WriteText("escape/save.json", "new", &report));
    EXPECT_EQ(report.reason, "a link leads out of the data folder");
    EXPECT_FALSE(fs::exists(scratch.Path() / "outside" / "save.json"));
}

// The same refusal as the injected ENOSPC, but from a real file system. Where the small disk
// cannot be mounted the test is skipped, not failed.
TEST(WriteFailure, ARealFullDiskKeepsTheOldFileAndAFreedOneTakesTheWrite) {
    SmallDisk disk(256);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    DataFolder folder(disk.Path() / "data");
    ASSERT_TRUE(folder.WriteText("save.json", "old"));
    // WriteProblem is asked before and after filling, on the same folder object, so the answer has
    // to follow the state of the disk. A full disk must also stay distinct from a read-only one.
    EXPECT_EQ(folder.WriteProblem(), "");
    disk.Fill();
    EXPECT_EQ(folder.WriteProblem(), "the disk is full");
    EXPECT_FALSE(folder.ReadOnly());

    LogCatcher log;
    WriteReport report;
    // The new content is 64 * 1024 = 65536 bytes against the 3 bytes of "old", so it cannot fit
    // into the room the old file takes.
    EXPECT_FALSE(folder.WriteText("save.json", std::string(64 * 1024, 'n'), &report));
    EXPECT_EQ(report.outcome, WriteReport::Outcome::NotWritten);
    EXPECT_EQ(report.reason, "the disk is full");
    EXPECT_EQ(ReadRaw(disk.Path() / "data" / "save.json"), "old");
    // A temporary left behind here would go on using space on a disk that has none.
    EXPECT_EQ(CountTempFiles(disk.Path() / "data"), 0u);

    disk.Free();
    EXPECT_TRUE(folder.WriteText("save.json", std::string(64 * 1024, 'n'), &report));
    EXPECT_EQ(report.outcome, WriteReport::Outcome::Written);
}

// The file is written before the remount, since nothing can be created afterwards. Both the
// question (ReadOnly, WriteProblem) and the failed write have to give the same reason.
TEST(WriteFailure, AReadOnlyDiskIsToldAsSuch) {
    SmallDisk disk(256);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    DataFolder folder(disk.Path());
    ASSERT_TRUE(folder.WriteText("save.json", "old"));
    if (!disk.SetReadOnly(true)) GTEST_SKIP() << "cannot remount the small disk read-only";
    EXPECT_TRUE(folder.ReadOnly());
    EXPECT_EQ(folder.WriteProblem(), "the data folder is read-only");
    LogCatcher log;
    WriteReport report;
    EXPECT_FALSE(folder.WriteText("save.json", "new", &report));
    EXPECT_EQ(report.reason, "the data folder is read-only");
    EXPECT_EQ(ReadRaw(disk.Path() / "save.json"), "old");
    // ASSERT, because the write below needs the disk writable again. The folder object is not
    // reopened, so ReadOnly must not be remembered from an earlier answer.
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_FALSE(folder.ReadOnly());
    EXPECT_TRUE(folder.WriteText("save.json", "new"));
}

// ---- the preferences store ------------------------------------------------------------------

// Runs SQL on a file the way another program would.
void Exec(const fs::path& file, const std::string& sql) {
    // The ASSERT on opening returns from Exec only; the calling test goes on. The error text is
    // allocated by SQLite, so it is released with sqlite3_free, which accepts null when there was
    // no error.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The table has the expected name but columns `name` and `data`. Opening must set that file aside
// under a new name and start a fresh store at the old path.
TEST(WriteFailure, APreferencesTableOfAnotherShapeIsMovedAsideByteForByte) {
    ScratchDir scratch;
    const fs::path file = scratch.Path() / "preferences.sqlite";
    Exec(file,
         "PRAGMA journal_mode=DELETE; CREATE TABLE preferences (name TEXT, data BLOB);"
         "INSERT INTO preferences VALUES ('Cash', 'lots')");
    // Read before Open touches the file. With journal_mode=DELETE the committed rows are in the
    // main file and not in a separate log, so this one read holds everything to compare.
    const std::string original = ReadRaw(file);
    LogCatcher log;
    std::string error;
    auto store = SqlitePreferences::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    ASSERT_TRUE(store->MovedAside().has_value());
    EXPECT_EQ(store->MovedAside()->filename(), "preferences.sqlite.corrupt-1");
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary databases into the
    // test output.
    EXPECT_TRUE(ReadRaw(scratch.Path() / "preferences.sqlite.corrupt-1") == original) << "kept byte for byte";
    EXPECT_TRUE(log.ContainsAll({"has the columns (name, data)", "preferences.sqlite.corrupt-1"}))
        << log.All();
    EXPECT_TRUE(store->SetInt("Cash", 5));
    EXPECT_EQ(store->GetInt("Cash", 0), 5);

    // A sound file of ours is never moved.
    store.reset();
    // The reset above closes the first store, so this opens the file it left on disk. The value 5
    // shows that the replacement is a lasting store.
    auto again = SqlitePreferences::Open(file, &error);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->MovedAside().has_value());
    EXPECT_EQ(again->GetInt("Cash", 0), 5);
}

// `sql` holds two columns in one string, the type and the value, and is pasted into the INSERT as
// it is. An empty `problem` means the value must be readable as `read`.
struct UnreadableCase {
    const char* name;
    const char* sql;  // what another program stored under "Value"
    PreferenceType read;
    const char* problem;
};

// Shows the row by its name in failure messages, as for StepCase.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableValue : public ::testing::TestWithParam<UnreadableCase> {};

// The store is opened once just to create its table and closed again before the outside program
// adds the row. The second Open then meets a value its own setters did not write.
TEST_P(UnreadableValue, SaysWhatItHolds) {
    const UnreadableCase& c = GetParam();
    ScratchDir scratch;
    const fs::path file = scratch.Path() / "prefs.db";
    { ASSERT_NE(SqlitePreferences::Open(file, nullptr), nullptr); }
    Exec(file, std::string("INSERT INTO preferences (key, type, value) VALUES ('Value', ") + c.sql + ")");
    auto store = SqlitePreferences::Open(file, nullptr);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Unreadable("Value", c.read), c.problem);
    // A missing key also answers with an empty text, so an empty answer means "nothing unreadable
    // here" and not "the key exists".
    EXPECT_EQ(store->Unreadable("Missing", c.read), "");
    // For the unreadable Int rows the getter must fall back to the caller's default. 77 is in none
    // of the rows, so it can only come from that default.
    if (c.read == PreferenceType::Int && *c.problem != '\0') {
        EXPECT_EQ(store->GetInt("Value", 77), 77);
    }
}

// The limits are hit from both sides: 2147483647 is the largest 32-bit int and reads fine,
// -2147483649 is one below the smallest, 4294967296 is 2^32. 1e300 fits SQLite's double but not a
// float, which ends near 3.4e38. 'lots' appears under types 1 and 3 because the message depends on
// the stored type as well as on the value.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableValue,
    ::testing::Values(
        UnreadableCase{"TextForANumber", "1, 'lots'", PreferenceType::Int,
                       "holds the text \"lots\", not a number"},
        UnreadableCase{"Beyond32Bits", "1, 4294967296", PreferenceType::Int,
                       "holds 4294967296, beyond the 32-bit range"},
        UnreadableCase{"BelowInt32", "1, -2147483649", PreferenceType::Int,
                       "holds -2147483649, beyond the 32-bit range"},
        UnreadableCase{"AFraction", "1, 2.5", PreferenceType::Int, "holds 2.5, not a whole number"},
        UnreadableCase{"StoredAsText", "3, 'lots'", PreferenceType::Int,
                       "holds the text \"lots\", stored as a text"},
        UnreadableCase{"UnknownType", "9, 1", PreferenceType::Int, "holds 1, stored with the unknown type 9"},
        UnreadableCase{"AWholeNumberReadsFine", "1, 2147483647", PreferenceType::Int, ""},
        UnreadableCase{"AFloatBeyondItsRange", "2, 1e300", PreferenceType::Float,
                       "holds 1e+300, beyond a float's range"},
        UnreadableCase{"AFloatReadsFine", "2, 0.5", PreferenceType::Float, ""},
        UnreadableCase{"ANumberForAText", "3, 12", PreferenceType::String, "holds 12, not a text"}),
    [](const auto& param) { return std::string(param.param.name); });

// "Cash" is stored while there is still room, so the test can tell whether a refused set harms
// what was saved earlier.
TEST(WriteFailure, ASetOnAFullDiskReturnsFalseWithTheReasonAndAFreedDiskTakesTheNext) {
    SmallDisk disk(512);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    auto store = SqlitePreferences::Open(disk.Path() / "prefs.db", nullptr);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetInt("Cash", 1));
    disk.Fill();
    LogCatcher log;
    // Values big enough that the WAL must grow.
    bool refused = false;
    // Each pass uses a new key, so no value replaces an earlier one and the need for space keeps
    // growing, up to 64 * 8192 = 524288 bytes. The loop stops at the first refusal, so
    // WriteProblem below is asked right after the failed set.
    for (int i = 0; i < 64 && !refused; ++i)
        refused = !store->SetString("big" + std::to_string(i), std::string(8192, 'x'));
    ASSERT_TRUE(refused) << "a full disk took every set";
    EXPECT_EQ(store->WriteProblem(), "the disk is full");
    EXPECT_EQ(store->GetInt("Cash", 0), 1);
    disk.Free();
    // The same open store has to recover once there is room, without being reopened.
    EXPECT_TRUE(store->SetInt("Cash", 2));
    EXPECT_EQ(store->GetInt("Cash", 0), 2);
}

// On a read-only disk Open gives no store. The way round it is ReadAll for the values and a
// MemoryPreferences to hold them, and the file must come out unchanged.
TEST(WriteFailure, AStoreOnAReadOnlyDiskIsReadWithoutWriting) {
    SmallDisk disk(512);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const fs::path file = disk.Path() / "prefs.db";
    {
        // The inner scope closes the store before Exec changes the file and before its bytes are
        // read for the later comparison.
        auto store = SqlitePreferences::Open(file, nullptr);
        ASSERT_NE(store, nullptr);
        store->SetInt("Cash", 4321);
        store->SetFloat("Volume", 0.25f);
        store->SetString("Name", "garage");
        store->SetInt("Bad", 0);
    }
    // Leaves "Bad" with the type of an int but the value 'x', so that ReadAll meets one entry it
    // cannot turn into a value and must still deliver the others.
    Exec(file, "UPDATE preferences SET value = 'x' WHERE key = 'Bad'");
    const std::string before = ReadRaw(file);
    if (!disk.SetReadOnly(true)) GTEST_SKIP() << "cannot remount the small disk read-only";
    LogCatcher log;
    std::string error;
    EXPECT_EQ(SqlitePreferences::Open(file, &error), nullptr);
    auto values = SqlitePreferences::ReadAll(file, &error);
    ASSERT_TRUE(values.has_value()) << error;
    engine::MemoryPreferences held(*values, "the data folder is read-only");
    EXPECT_EQ(held.GetInt("Cash", 0), 4321);
    EXPECT_EQ(held.GetFloat("Volume", 0.0f), 0.25f);
    EXPECT_EQ(held.GetString("Name", ""), "garage");
    EXPECT_FALSE(held.HasKey("Bad"));  // unreadable: left to the file
    // The set returns false because nothing reaches the disk, yet the new value is what GetInt
    // returns from then on. Callers must not take false to mean that the old value still stands.
    EXPECT_FALSE(held.SetInt("Cash", 1));
    EXPECT_EQ(held.WriteProblem(), "the data folder is read-only");
    EXPECT_EQ(held.GetInt("Cash", 0), 1) << "held for the session";
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_EQ(ReadRaw(file), before);
}

// No file is an empty result and not an error, and asking must not create the file, as a plain
// SQLite open would.
TEST(WriteFailure, AMissingStoreReadsAsEmpty) {
    ScratchDir scratch;
    std::string error;
    auto values = SqlitePreferences::ReadAll(scratch.Path() / "none.db", &error);
    ASSERT_TRUE(values.has_value());
    EXPECT_TRUE(values->empty());
    EXPECT_FALSE(fs::exists(scratch.Path() / "none.db"));
}

// Made without values or a reason, the memory store takes sets with true and has no write problem.
// A key read as its own type, or one that is absent, gives an empty text.
TEST(WriteFailure, MemoryPreferencesSaysWhatAKeyHoldsInstead) {
    engine::MemoryPreferences store;
    EXPECT_TRUE(store.SetString("Cash", "lots"));
    EXPECT_EQ(store.Unreadable("Cash", PreferenceType::Int), "holds a text");
    EXPECT_EQ(store.Unreadable("Cash", PreferenceType::String), "");
    EXPECT_EQ(store.Unreadable("None", PreferenceType::Int), "");
    EXPECT_EQ(store.WriteProblem(), "");
}

}  // namespace
