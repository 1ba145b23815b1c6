/*
 * Exercises DataFolder on real scratch directories: which names stay inside the root, how files
 * are read, written, listed, moved aside and deleted, and that a write replaces a file as a whole.
 * Results are compared with what direct file system access sees, and a log catcher tells a
 * reported failure from a quiet one. The tests of atomic writes also fork children and start
 * threads, to kill a writer, to make it fail halfway or to let several write at once. They rely on
 * temporaries named like ".save.json.~tmp-<pid>-<number>".
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using enginetest::LogCatcher;
using storage_test::CountTempFiles;
using storage_test::RawListing;
using storage_test::ReadRaw;
using storage_test::ScratchDir;
using storage_test::WriteRaw;

// Members are built from top to bottom, and each one needs the one before it, so their order must
// stay. The root lies one level below the scratch directory, which leaves room beside it for files
// outside the root. It is not created here, so a test can watch the first write make it.
class DataFolderTest : public ::testing::Test {
protected:
    ScratchDir scratch_;
    fs::path rootPath_ = scratch_.Path() / "root";
    DataFolder folder_{rootPath_};
};

// ---- confinement --------------------------------------------------------------------------

class GoodNames : public ::testing::TestWithParam<std::string> {};

// A good name is joined to the root unchanged and leaves nothing in the log.
TEST_P(GoodNames, ResolveInsideTheFolder) {
    ScratchDir scratch;
    DataFolder folder(scratch.Path());
    LogCatcher log;
    auto path = folder.Resolve(GetParam());
    ASSERT_TRUE(path.has_value()) << GetParam();
    EXPECT_EQ(*path, scratch.Path() / GetParam());
    EXPECT_EQ(log.CountUnder("DataFolder"), 0u) << log.All();
}

// Several of these only look special. "..." and "a..b" contain dots but are not the component
// "..", and "~" and "%00" are taken literally, neither expanded nor decoded.
INSTANTIATE_TEST_SUITE_P(Table, GoodNames,
                         ::testing::Values("save.json", "Ads/3/photo_0.png", "a b.txt", "...", ".hidden",
                                           "a..b", "..a", "a..", "Ümlaut – €.txt", "deep/er/and/deeper/x",
                                           "name.with.dots", "trailing space ", "C:file", "%00", "~"));

struct BadName {
    // A std::string and not a C string, because some names contain a NUL.
    std::string name;
    // Text that must occur in the logged refusal, so a name refused for a different reason fails
    // the test.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadName.
// It prints the name quoted and escaped, which keeps control bytes out of the test output.
void PrintTo(const BadName& c, std::ostream* os) { *os << ::testing::PrintToString(c.name); }

class BadNames : public ::testing::TestWithParam<BadName> {};

TEST_P(BadNames, AreRefusedAndLogged) {
    ScratchDir scratch;
    DataFolder folder(scratch.Path());
    const std::string& name = GetParam().name;
    LogCatcher log;
    EXPECT_EQ(folder.Resolve(name), std::nullopt);
    EXPECT_TRUE(log.Contains("DataFolder", GetParam().reason)) << log.All();

    // Every operation resolves first, so none of them touches anything.
    EXPECT_FALSE(folder.WriteText(name, "x"));
    EXPECT_FALSE(folder.ReadText(name).has_value());
    EXPECT_FALSE(folder.ReadBytes(name).has_value());
    EXPECT_FALSE(folder.FileExists(name));
    EXPECT_FALSE(folder.DirectoryExists(name));
    EXPECT_FALSE(folder.CreateDirectory(name));
    EXPECT_FALSE(folder.DeleteFile(name));
    EXPECT_FALSE(folder.DeleteDirectory(name));
    EXPECT_FALSE(folder.MoveAside(name).has_value());
    // For ListDirectory the empty name means the root itself and is allowed, so it is left out
    // here.
    if (!name.empty()) {
        EXPECT_TRUE(folder.ListDirectory(name).empty());
    }
    // The root was empty at the start, so any entry would come from a refused operation.
    EXPECT_TRUE(RawListing(scratch.Path()).empty());
}

// Names are judged by component and not by where they end up: "a/.." would stay inside the root
// and is still refused. Names with a NUL need an explicit length, or the string would end at the
// NUL: "save.json" is 9 bytes, the NUL 1 and ".png" 4, which makes 14.
INSTANTIATE_TEST_SUITE_P(
    Table, BadNames,
    ::testing::Values(BadName{"", "empty name"}, BadName{"/etc/passwd", "absolute"}, BadName{"/", "absolute"},
                      BadName{"..", "'..'"}, BadName{"../outside.txt", "'..'"}, BadName{"a/../../x", "'..'"},
                      BadName{"a/..", "'..'"}, BadName{".", "'.'"}, BadName{"./x", "'.'"},
                      BadName{"a/./b", "'.'"}, BadName{"a//b", "empty component"},
                      BadName{"a/", "empty component"}, BadName{"a\\b", "backslash"},
                      BadName{"..\\..\\x", "backslash"}, BadName{std::string("a\0b", 3), "NUL"},
                      BadName{std::string("save.json\0.png", 14), "NUL"}));

TEST_F(DataFolderTest, RefusedNamesAreLoggedPrintably) {
    LogCatcher log;
    // Three letters, a NUL and a newline make 5 bytes.
    EXPECT_FALSE(folder_.Resolve(std::string("bad\0\n", 5)).has_value());
    ASSERT_EQ(log.CountUnder("DataFolder"), 1u);
    // Control bytes appear as hex escapes, so a newline in a name cannot break the log line in
    // two.
    EXPECT_TRUE(log.Contains("DataFolder", "bad\\x00\\x0a")) << log.All();
}

TEST_F(DataFolderTest, LinksLeadingOutAreRefused) {
    fs::path outside = scratch_.Path() / "outside";
    fs::create_directories(outside);
    WriteRaw(outside / "secret.txt", "secret");
    fs::create_directories(rootPath_ / "inner");
    fs::create_directory_symlink(outside, rootPath_ / "escape");
    fs::create_symlink(outside / "secret.txt", rootPath_ / "secret_link.txt");
    // A link to a folder within the root, used at the end to show that it is the target of a link
    // that decides, not the link as such.
    fs::create_directory_symlink(rootPath_ / "inner", rootPath_ / "alias");

    LogCatcher log;
    EXPECT_EQ(folder_.Resolve("escape/secret.txt"), std::nullopt);
    // The link itself is refused too, not only paths that go through it.
    EXPECT_EQ(folder_.Resolve("escape"), std::nullopt);
    EXPECT_EQ(folder_.Resolve("secret_link.txt"), std::nullopt);
    EXPECT_FALSE(folder_.ReadText("escape/secret.txt").has_value());
    EXPECT_FALSE(folder_.WriteText("escape/new.txt", "x"));
    EXPECT_FALSE(folder_.DeleteFile("escape/secret.txt"));
    // Looks past the folder at the outside directory: nothing was added there, and the file that
    // was to be deleted still has its content.
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
    EXPECT_EQ(ReadRaw(outside / "secret.txt"), "secret");
    EXPECT_TRUE(log.Contains("DataFolder", "link")) << log.All();

    // A link that stays inside is fine.
    EXPECT_TRUE(folder_.WriteText("alias/file.txt", "inside"));
    EXPECT_EQ(ReadRaw(rootPath_ / "inner" / "file.txt"), "inside");
}

TEST_F(DataFolderTest, RootWithATrailingSlashWorks) {
    // The slash is appended as text, so the root really ends in one.
    DataFolder folder(rootPath_.string() + "/");
    EXPECT_TRUE(folder.WriteText("a.txt", "x"));
    EXPECT_EQ(folder.ReadText("a.txt"), "x");
    EXPECT_EQ(folder.Resolve("a.txt"), rootPath_ / "a.txt");
}

// ---- round trips --------------------------------------------------------------------------

TEST_F(DataFolderTest, TextRoundTrips) {
    // The contents aim at different mistakes: line ending conversion, stopping at a NUL, changed
    // encoding and short reads or writes. They go to the same file in turn, so the 8 bytes that
    // follow 11 would also show a tail left from the longer text.
    for (std::string text :
         {std::string(), std::string("hello"), std::string("line\r\nnext\n"), std::string("with\0nul", 8),
          std::string("Škoda – €"), std::string(300000, 'z')}) {
        ASSERT_TRUE(folder_.WriteText("text.txt", text));
        EXPECT_EQ(folder_.ReadText("text.txt"), text);
        // Read without DataFolder, because a conversion done on writing and undone on reading
        // would pass the check above.
        EXPECT_EQ(ReadRaw(rootPath_ / "text.txt"), text);
    }
}

TEST_F(DataFolderTest, BytesRoundTrip) {
    std::vector<std::uint8_t> bytes;
    // Since 7 is odd, i * 7 takes all 256 byte values in every 256 steps, so the 4096 bytes hold
    // each value 16 times.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    ASSERT_TRUE(folder_.WriteBytes("Ads/3/photo_0.png", bytes));
    EXPECT_EQ(folder_.ReadBytes("Ads/3/photo_0.png"), bytes);
    ASSERT_TRUE(folder_.WriteBytes("empty.bin", {}));
    // An empty file reads as an empty vector, which is distinct from the nullopt of a missing
    // file.
    EXPECT_EQ(folder_.ReadBytes("empty.bin"), std::vector<std::uint8_t>{});
}

TEST_F(DataFolderTest, WritingCreatesTheMissingFolders) {
    ASSERT_FALSE(fs::exists(rootPath_));
    EXPECT_TRUE(folder_.WriteText("Ads/7/info.json", "{}"));
    EXPECT_TRUE(folder_.DirectoryExists("Ads"));
    EXPECT_TRUE(folder_.DirectoryExists("Ads/7"));
    EXPECT_TRUE(folder_.FileExists("Ads/7/info.json"));
}

TEST_F(DataFolderTest, MissingFilesReadAsNothingQuietly) {
    LogCatcher log;
    EXPECT_EQ(folder_.ReadText("none.txt"), std::nullopt);
    // A missing folder on the way counts as a missing file and not as an error.
    EXPECT_EQ(folder_.ReadBytes("no/such/file.bin"), std::nullopt);
    EXPECT_FALSE(folder_.FileExists("none.txt"));
    EXPECT_EQ(log.CountUnder("DataFolder"), 0u) << log.All();
}

TEST_F(DataFolderTest, ExistenceTellsFilesFromFolders) {
    ASSERT_TRUE(folder_.WriteText("f.txt", "x"));
    ASSERT_TRUE(folder_.CreateDirectory("d/e/f"));
    EXPECT_TRUE(folder_.FileExists("f.txt"));
    EXPECT_FALSE(folder_.DirectoryExists("f.txt"));
    EXPECT_TRUE(folder_.DirectoryExists("d/e/f"));
    EXPECT_FALSE(folder_.FileExists("d/e"));
    EXPECT_TRUE(folder_.CreateDirectory("d/e/f")) << "creating an existing folder succeeds";
    LogCatcher log;
    // A file already has this name, so neither it nor a folder below it can be made.
    EXPECT_FALSE(folder_.CreateDirectory("f.txt"));
    EXPECT_FALSE(folder_.CreateDirectory("f.txt/sub"));
    // A lower bound, so one failure may log more than one line.
    EXPECT_GE(log.CountUnder("DataFolder"), 2u);
    EXPECT_FALSE(folder_.ReadText("d").has_value());
}

TEST_F(DataFolderTest, DeleteFileAndDirectory) {
    ASSERT_TRUE(folder_.WriteText("Ads/1/a.png", "a"));
    ASSERT_TRUE(folder_.WriteText("Ads/1/sub/b.png", "b"));
    ASSERT_TRUE(folder_.WriteText("keep.txt", "k"));

    // False also means that there was nothing to delete.
    EXPECT_FALSE(folder_.DeleteFile("missing.txt"));
    {
        // The catcher lives only in this block, so it counts just these two refusals.
        LogCatcher log;
        EXPECT_FALSE(folder_.DeleteFile("Ads")) << "DeleteFile does not remove folders";
        EXPECT_FALSE(folder_.DeleteDirectory("keep.txt")) << "DeleteDirectory does not remove files";
        EXPECT_EQ(log.CountUnder("DataFolder"), 2u) << log.All();
    }
    EXPECT_TRUE(folder_.DeleteFile("Ads/1/a.png"));
    EXPECT_FALSE(folder_.FileExists("Ads/1/a.png"));
    // The folder still holds sub/b.png, so the deletion has to be recursive. The parent "Ads" must
    // survive it.
    EXPECT_TRUE(folder_.DeleteDirectory("Ads/1"));
    EXPECT_FALSE(folder_.DirectoryExists("Ads/1"));
    EXPECT_TRUE(folder_.DirectoryExists("Ads"));
    EXPECT_FALSE(folder_.DeleteDirectory("Ads/1"));
    EXPECT_EQ(folder_.ReadText("keep.txt"), "k");
}

TEST_F(DataFolderTest, ListDirectory) {
    EXPECT_TRUE(folder_.ListDirectory("Ads").empty());
    ASSERT_TRUE(folder_.WriteText("Ads/3/photo_1.png", "1"));
    ASSERT_TRUE(folder_.WriteText("Ads/3/photo_0.png", "0"));
    ASSERT_TRUE(folder_.CreateDirectory("Ads/3/thumbs"));
    WriteRaw(rootPath_ / "Ads" / "3" / ".photo_0.png.~tmp-999999-0", "half");  // a write in progress
    // Sorted by name although photo_1 was written first. Folders are listed beside files, and the
    // temporary is hidden.
    EXPECT_EQ(folder_.ListDirectory("Ads/3"),
              (std::vector<std::string>{"photo_0.png", "photo_1.png", "thumbs"}));
    // One level only: the files inside "3" do not appear.
    EXPECT_EQ(folder_.ListDirectory("Ads"), (std::vector<std::string>{"3"}));
    WriteRaw(rootPath_ / ".save.json.~tmp-999999-3", "half");
    ASSERT_TRUE(folder_.WriteText("save.json", "{}"));
    LogCatcher log;
    // Unlike Resolve, listing accepts the empty name and logs nothing.
    EXPECT_EQ(folder_.ListDirectory(""), (std::vector<std::string>{"Ads", "save.json"})) << "the root";
    EXPECT_EQ(log.CountUnder("DataFolder"), 0u) << log.All();
}

TEST_F(DataFolderTest, MoveAsideTakesTheFirstFreeNumber) {
    ASSERT_TRUE(folder_.WriteText("save.json", "damaged one"));
    LogCatcher log;
    EXPECT_EQ(folder_.MoveAside("save.json"), "save.json.corrupt-1");
    EXPECT_FALSE(folder_.FileExists("save.json"));
    EXPECT_EQ(folder_.ReadText("save.json.corrupt-1"), "damaged one");
    EXPECT_TRUE(log.Contains("DataFolder", "save.json.corrupt-1")) << log.All();

    ASSERT_TRUE(folder_.WriteText("save.json", "damaged two"));
    EXPECT_EQ(folder_.MoveAside("save.json"), "save.json.corrupt-2");
    ASSERT_TRUE(folder_.DeleteFile("save.json.corrupt-1"));
    ASSERT_TRUE(folder_.WriteText("save.json", "damaged three"));
    // Number 1 was freed by the deletion and is taken again although 2 exists. The numbers
    // therefore do not tell which file is older: 1 now holds the third content and 2 the second.
    EXPECT_EQ(folder_.MoveAside("save.json"), "save.json.corrupt-1");
    EXPECT_EQ(folder_.ReadText("save.json.corrupt-1"), "damaged three");
    EXPECT_EQ(folder_.ReadText("save.json.corrupt-2"), "damaged two");

    ASSERT_TRUE(folder_.WriteText("Ads/3/info.json", "bad"));
    // The result is relative to the root and includes the folder, so it can be passed straight
    // back to ReadText.
    EXPECT_EQ(folder_.MoveAside("Ads/3/info.json"), "Ads/3/info.json.corrupt-1");
    EXPECT_EQ(folder_.ReadText("Ads/3/info.json.corrupt-1"), "bad");

    EXPECT_EQ(folder_.MoveAside("missing.json"), std::nullopt);
}

TEST_F(DataFolderTest, DeleteAllContentsKeepsTheRootAndNeverFollowsLinks) {
    fs::path outside = scratch_.Path() / "outside";
    fs::create_directories(outside);
    WriteRaw(outside / "keep.txt", "keep");
    ASSERT_TRUE(folder_.WriteText("save.json", "{}"));
    ASSERT_TRUE(folder_.WriteText("Ads/1/photo.png", "p"));
    ASSERT_TRUE(folder_.WriteText(".hidden", "h"));
    // Deletion must remove this link and leave what it points to, which the check of keep.txt
    // confirms.
    fs::create_directory_symlink(outside, rootPath_ / "link");

    EXPECT_TRUE(folder_.DeleteAllContents());
    EXPECT_TRUE(fs::is_directory(rootPath_));
    // The raw listing is used because ListDirectory would hide leftover temporaries.
    EXPECT_TRUE(RawListing(rootPath_).empty());
    EXPECT_EQ(ReadRaw(outside / "keep.txt"), "keep");
    EXPECT_TRUE(folder_.WriteText("after.txt", "works"));

    DataFolder missing(scratch_.Path() / "never_made");
    // A root that does not exist counts as already empty, and the call does not create it.
    EXPECT_TRUE(missing.DeleteAllContents());
    EXPECT_FALSE(fs::exists(scratch_.Path() / "never_made"));
}

// ---- DefaultRoot --------------------------------------------------------------------------

class EnvironmentGuard {
public:
    // Keeps the pointer and not a copy, so the name must outlive the guard; the callers pass
    // literals.
    explicit EnvironmentGuard(const char* name) : name_(name) {
        // Copied into a string because a later setenv may invalidate what getenv returned. The
        // optional stays empty for an unset variable, which is not the same as one set to "".
        if (const char* v = std::getenv(name)) old_ = v;
    }
    // A variable that was unset before is unset again and not left empty.
    ~EnvironmentGuard() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderDefaultRoot, FollowsXdgThenHomeThenTheCurrentFolder) {
    EnvironmentGuard xdg("XDG_DATA_HOME");
    EnvironmentGuard home("HOME");

    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DataFolder::DefaultRoot("UsedCars"), fs::path("/xdg/data/UsedCars"));

    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // the XDG base-directory rules ignore relative paths
    EXPECT_EQ(DataFolder::DefaultRoot("UsedCars"), fs::path("/home/player/.local/share/UsedCars"));

    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty value counts as unset, so HOME decides.
    EXPECT_EQ(DataFolder::DefaultRoot("UsedCars"), fs::path("/home/player/.local/share/UsedCars"));

    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // With neither variable the result is "data" in the current folder, and the application name
    // is not part of it.
    EXPECT_EQ(DataFolder::DefaultRoot("UsedCars"), fs::current_path() / "data");
}

// ---- atomic writes ------------------------------------------------------------------------

// Kills and reaps a forked child however the test ends.
class ChildGuard {
public:
    explicit ChildGuard(pid_t pid) : pid_(pid) {}
    ~ChildGuard() {
        // The test for a positive pid matters: after Release it is -1, and kill with -1 signals
        // every process the user may reach.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would kill and reap the same pid twice.
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;
    // To be called once the child has been reaped, because the system may then give its pid to
    // another process.
    void Release() { pid_ = -1; }

private:
    pid_t pid_;
};

// Forks a child that rewrites one file in a loop with two large contents in turn, kills it at
// random points and checks every time that the file holds one of them, whole.
TEST_F(DataFolderTest, AtomicWriteSurvivesSigkillAtAnyPoint) {
    const std::string contentA(200 * 1024, 'A');
    // Differs in length as well as in letter, so a torn file shows in its size too.
    const std::string contentB(200 * 1024 + 17, 'B');
    ASSERT_TRUE(folder_.WriteText("save.json", contentA));

    // A fixed seed repeats the same delays and write counts in every run, although the exact
    // moment of each kill still varies.
    std::mt19937 random(424242);
    std::uniform_int_distribution<int> writesBeforeKill(0, 3);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int sawA = 0;
    int sawB = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 30; ++round) {
        // The child sends one byte through this pipe for each finished write.
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            engine::Log::SetEcho(false);
            for (std::uint64_t i = 0;; ++i) {
                // The child is a copy of the test process and must leave by _exit, so that it runs
                // neither the fixture's destructors nor GoogleTest's reporting. Codes 3 and 4 tell
                // a failed write from a failed report.
                if (!folder_.WriteText("save.json", i % 2 == 0 ? contentB : contentA)) ::_exit(3);
                char done = 1;
                if (::write(progress[1], &done, 1) != 1) ::_exit(4);
            }
        }
        // From here on a failing ASSERT returns from the test, and the guard ends the child that
        // would otherwise loop on.
        ChildGuard guard(child);
        ::close(progress[1]);
        // Let the child finish some writes, then kill it somewhere in the next one(s).
        for (int n = writesBeforeKill(random); n > 0; --n) {
            char done;
            // The parent has closed its own write end, so if the child dies early, read returns 0
            // instead of blocking and the test fails here.
            ASSERT_EQ(::read(progress[0], &done, 1), 1);
        }
        // Up to 4 ms, so that the kill can fall at different points of a write.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child is reaped, so the guard must not signal this pid any more.
        guard.Release();
        ::close(progress[0]);
        // kill also succeeds on a child that has exited but is not yet reaped, so only the status
        // shows whether the writer was still running.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own (exit " << WEXITSTATUS(status) << ")";

        auto text = folder_.ReadText("save.json");
        ASSERT_TRUE(text.has_value()) << "round " << round;
        // A plain comparison keeps two texts of 200 KB out of the failure message.
        ASSERT_TRUE(*text == contentA || *text == contentB)
            << "round " << round << ": torn file of " << text->size() << " bytes";
        (*text == contentA ? sawA : sawB)++;
        EXPECT_EQ(folder_.ListDirectory(""), std::vector<std::string>{"save.json"})
            << "temporaries are hidden";
        if (CountTempFiles(rootPath_) > 0) ++killedMidWrite;  // the next round's writes remove it
    }
    // Recorded and not asserted, since how often each outcome occurs depends on timing.
    RecordProperty("sawA", sawA);
    RecordProperty("sawB", sawB);
    RecordProperty("killedMidWrite", killedMidWrite);

    // Temporaries of killed writers are cleaned up by the next write of the same file.
    const std::size_t leftovers = CountTempFiles(rootPath_);
    // The earlier writers are dead and reaped, so this write may remove what they left.
    ASSERT_TRUE(folder_.WriteText("save.json", "final"));
    EXPECT_EQ(CountTempFiles(rootPath_), 0u) << leftovers << " temporaries before the write";
    EXPECT_EQ(RawListing(rootPath_), std::vector<std::string>{"save.json"});
    EXPECT_EQ(folder_.ReadText("save.json"), "final");
}

TEST_F(DataFolderTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    ASSERT_TRUE(folder_.WriteText("save.json", "old content"));
    // A file size limit in a child makes the write fail halfway (EFBIG), like a full disk.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetEcho(false);
        ::signal(SIGXFSZ, SIG_IGN);
        // SIGXFSZ is ignored above, so a write past the limit fails with EFBIG instead of killing
        // the child. The limit of 64 KiB lies well below the 200 KiB to be written. It is set in
        // the child because it would otherwise hold for the rest of the test process.
        rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        LogCatcher log;
        bool wrote = folder_.WriteText("save.json", std::string(200 * 1024, 'N'));
        if (wrote) ::_exit(11);
        if (!log.Contains("DataFolder", "save.json")) ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Makes sure that the child ended by itself and not by a signal; the exit code has no meaning
    // otherwise.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: the write succeeded, 12: not logged";
    EXPECT_EQ(folder_.ReadText("save.json"), "old content");
    // The raw listing would show a half-written temporary, which ListDirectory hides.
    EXPECT_EQ(RawListing(rootPath_), std::vector<std::string>{"save.json"});
}

TEST_F(DataFolderTest, WriteOverAFolderFailsAndKeepsIt) {
    ASSERT_TRUE(folder_.WriteText("slot/inside.txt", "x"));
    LogCatcher log;
    EXPECT_FALSE(folder_.WriteText("slot", "text"));
    EXPECT_TRUE(log.Contains("DataFolder", "slot")) << log.All();
    EXPECT_EQ(folder_.ReadText("slot/inside.txt"), "x");
    // inside.txt is a file, so no folder can be made in its place, and it must keep its content.
    EXPECT_FALSE(folder_.WriteText("slot/inside.txt/deeper", "text"))
        << "a file stands where a folder must be";
    EXPECT_EQ(folder_.ReadText("slot/inside.txt"), "x");
    EXPECT_EQ(RawListing(rootPath_ / "slot"), std::vector<std::string>{"inside.txt"});
}

TEST_F(DataFolderTest, StaleTemporariesOfDeadWritersAreRemoved) {
    ASSERT_TRUE(folder_.CreateDirectory("Ads"));
    // A child that exits at once supplies a pid that was real and now belongs to no running
    // process.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    // Until it is reaped, the child still holds its pid and would look alive to a probe such as
    // kill(pid, 0).
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);

    const fs::path dir = rootPath_ / "Ads";
    const std::string stale = ".info.json.~tmp-" + std::to_string(dead) + "-5";
    const std::string mine = ".info.json.~tmp-" + std::to_string(::getpid()) + "-999999";  // in progress
    // Also from the dead writer, but for another target file, so writing info.json must not touch
    // it.
    const std::string otherFile = ".other.json.~tmp-" + std::to_string(dead) + "-1";
    for (const std::string& name : {stale, mine, otherFile}) WriteRaw(dir / name, "partial");

    ASSERT_TRUE(folder_.WriteText("Ads/info.json", "{}"));
    EXPECT_FALSE(fs::exists(dir / stale));
    EXPECT_TRUE(fs::exists(dir / mine)) << "a temporary of a live writer must stay";
    EXPECT_TRUE(fs::exists(dir / otherFile)) << "only the written file's temporaries are looked at";
    EXPECT_EQ(folder_.ListDirectory("Ads"), std::vector<std::string>{"info.json"});
}

TEST_F(DataFolderTest, ARewriteKeepsThePermissions) {
    ASSERT_TRUE(folder_.WriteText("private.json", "1"));
    // Narrower than the usual default. A write that puts a new file in place of the old one has to
    // carry the mode over, or the content would become readable to others.
    fs::permissions(rootPath_ / "private.json", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(folder_.WriteText("private.json", "2"));
    EXPECT_EQ(fs::status(rootPath_ / "private.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DataFolderRoot, ARelativeRootIsConfinedToo) {
    ScratchDir scratch;
    fs::path old = fs::current_path();
    // The current folder belongs to the whole process, so it is put back at the end. Only EXPECT
    // checks are used in between, because a failing ASSERT would return before that.
    fs::current_path(scratch.Path());
    DataFolder relative("data");
    EXPECT_TRUE(relative.WriteText("Ads/1/x.txt", "x"));
    EXPECT_EQ(ReadRaw(scratch.Path() / "data" / "Ads" / "1" / "x.txt"), "x");
    // An empty root stands for the current folder, and names that lead out of it are refused there
    // as well.
    DataFolder empty("");
    EXPECT_EQ(empty.Root(), fs::path("."));
    EXPECT_EQ(empty.Resolve("a.txt"), fs::path(".") / "a.txt");
    {
        LogCatcher log;
        EXPECT_EQ(empty.Resolve("../a.txt"), std::nullopt);
    }
    fs::current_path(old);
}

TEST_F(DataFolderTest, VeryLongNamesStillWriteAtomically) {
    // A file name may have 255 bytes on the usual Linux file systems. Adding a dot in front and
    // ".~tmp-" behind makes 247, which leaves only 8 for the pid, the dash and the number, so the
    // ordinary pattern may not fit.
    const std::string longName(240, 'n');
    ASSERT_TRUE(folder_.WriteText(longName, "long"));
    EXPECT_EQ(folder_.ReadText(longName), "long");
    EXPECT_EQ(CountTempFiles(rootPath_), 0u);
}

TEST_F(DataFolderTest, ConcurrentWritersOfOneFileNeverTearIt) {
    const std::string a(50000, 'a');
    const std::string b(70000, 'b');
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            // The parity of t + i makes neighbouring threads write different contents in the same
            // round. The four threads share one pid, so the pid alone could not keep their
            // temporaries apart.
            for (int i = 0; i < 25; ++i) EXPECT_TRUE(folder_.WriteText("shared.txt", (t + i) % 2 ? a : b));
        });
    }
    for (int i = 0; i < 200; ++i) {
        auto text = folder_.ReadText("shared.txt");
        // Before the first write has finished there is no file, so an empty result is accepted
        // here. After the join it no longer is.
        if (text) {
            ASSERT_TRUE(*text == a || *text == b) << text->size();
        }
    }
    for (auto& w : writers) w.join();
    auto text = folder_.ReadText("shared.txt");
    ASSERT_TRUE(text.has_value());
    // Which thread writes last is not fixed, so either content is right as long as it is whole.
    EXPECT_TRUE(*text == a || *text == b);
    EXPECT_EQ(CountTempFiles(rootPath_), 0u);
}

}  // namespace
