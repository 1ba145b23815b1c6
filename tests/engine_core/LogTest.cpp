/*
 * Drives the static Log class through its three outputs, a sink callback, standard error and a
 * file, and checks the exact lines that arrive. Log's settings are process-wide, so the LogTest
 * fixture resets them before and after each test and gives each test its own temporary folder.
 * Most tests set up an output, call Log::Write, and then read back either the captured lines or
 * the file. The file tests also cover appending, rotation at Log::kRotateBytes and a path that
 * cannot be opened; the last test writes from several threads at once.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Opened as binary so that the comparison sees the bytes as written, with no newline translation.
// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test starts and ends with the defaults: no prefix, no sink, no file, echo on.
class LogTest : public ::testing::Test {
protected:
    // Reset turns the echo on, so it is switched off afterwards to keep test lines out of standard
    // error.
    void SetUp() override {
        Reset();
        Log::SetEcho(false);
        // The random number and the test name keep parallel runs apart. The folder is only named
        // here, not created: some tests rely on SetFile to make it, others create it themselves.
        dir_ = std::filesystem::temp_directory_path() /
               ("engine_core_log_" + std::to_string(std::random_device{}()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    // Reset comes first. It removes the sink, which holds a pointer to this fixture, before the
    // fixture goes away, and it closes the log file, since some platforms refuse to delete an open
    // one.
    void TearDown() override {
        Reset();
        std::filesystem::remove_all(dir_);
    }
    static void Reset() {
        Log::ClearSink();
        Log::CloseFile();
        Log::SetPrefix("");
        Log::SetEcho(true);
    }
    // Captures every line until the test ends.
    void Capture() {
        // The lambda captures this, so it must not outlive the fixture. The lock keeps the list
        // consistent when lines are logged and read on different threads.
        Log::SetSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    // Returns a copy made under the lock, so the caller can walk it while logging goes on.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    std::filesystem::path dir_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The separator is written even when both parts are empty, so a line always has the same shape.
TEST_F(LogTest, LineIsLabelArrowDetail) {
    Capture();
    Log::Write("Save", "wrote 3 slots");
    Log::Write("", "");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Save > wrote 3 slots", " > "}));
}

TEST_F(LogTest, PrefixComesFirstAndIsEmptyByDefault) {
    EXPECT_EQ(Log::Prefix(), "");
    Capture();
    Log::SetPrefix("ZR_Pellory: > ");
    EXPECT_EQ(Log::Prefix(), "ZR_Pellory: > ");
    Log::Write("Garage", "car 12 sold");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ZR_Pellory: > Garage > car 12 sold"}));
}

TEST_F(LogTest, ClearSinkStopsDelivery) {
    Capture();
    Log::Write("a", "1");
    Log::ClearSink();
    Log::Write("b", "2");
    // Captures again so that there is a live sink for SetSink(nullptr) to remove. Without this
    // step the line "c" would be missing whatever that call did.
    Capture();
    Log::SetSink(nullptr);  // the same as ClearSink
    Log::Write("c", "3");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a > 1"}));
}

// The nested Write must come back without calling the sink again. If it did call it, the sink
// would recurse without end; if Log held a plain mutex during the callback, it would deadlock.
TEST_F(LogTest, SinkMayLogWithoutRecursion) {
    int calls = 0;
    Log::SetSink([&calls](const std::string&) {
        ++calls;
        Log::Write("nested", "from the sink");
    });
    Log::Write("outer", "x");
    EXPECT_EQ(calls, 1);
}

// The sink replaces itself while it is running, so Log has to keep the old callable alive until it
// returns. The new sink starts with the next line: "first" went to the old one and is not
// delivered twice.
TEST_F(LogTest, SinkMayReplaceItself) {
    std::vector<std::string> second;
    Log::SetSink([&second](const std::string&) {
        Log::SetSink([&second](const std::string& line) { second.push_back(line); });
    });
    Log::Write("first", "1");
    Log::Write("second", "2");
    EXPECT_EQ(second, (std::vector<std::string>{"second > 2"}));
}

TEST_F(LogTest, EchoGoesToStandardErrorOnly) {
    Log::SetPrefix("P: ");
    Log::SetEcho(true);
    EXPECT_TRUE(Log::Echo());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Log::Write("Boot", "ready");
    // Switched off while both streams are still being captured, so the exact comparison below also
    // proves that the "Hidden" line was not echoed.
    Log::SetEcho(false);
    EXPECT_FALSE(Log::Echo());
    Log::Write("Hidden", "not echoed");
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "P: Boot > ready\n");
    EXPECT_EQ(out, "");
}

TEST_F(LogTest, FileGetsAppendedLines) {
    const std::filesystem::path file = dir_ / "logs" / "game.log";  // the folders are made
    ASSERT_TRUE(Log::SetFile(file));
    Log::SetPrefix("ZR_Pellory: > ");
    Log::Write("Start", "1");
    Log::Write("Stop", "2");
    // Read while Log still has the file open, so the lines must already have left its buffer.
    EXPECT_EQ(ReadFile(file), "ZR_Pellory: > Start > 1\nZR_Pellory: > Stop > 2\n");  // flushed per line
    Log::CloseFile();
    Log::Write("Closed", "not in the file");
    EXPECT_EQ(ReadFile(file), "ZR_Pellory: > Start > 1\nZR_Pellory: > Stop > 2\n");

    ASSERT_TRUE(Log::SetFile(file));  // appends, keeps what was there
    Log::Write("Again", "3");
    Log::CloseFile();
    EXPECT_EQ(ReadFile(file), "ZR_Pellory: > Start > 1\nZR_Pellory: > Stop > 2\nZR_Pellory: > Again > 3\n");
}

// There is no CloseFile between the two SetFile calls: the second one has to finish the first file
// itself and send later lines to the new one alone.
TEST_F(LogTest, SetFileReplacesThePreviousFile) {
    ASSERT_TRUE(Log::SetFile(dir_ / "a.log"));
    Log::Write("to", "a");
    ASSERT_TRUE(Log::SetFile(dir_ / "b.log"));
    Log::Write("to", "b");
    Log::CloseFile();
    EXPECT_EQ(ReadFile(dir_ / "a.log"), "to > a\n");
    EXPECT_EQ(ReadFile(dir_ / "b.log"), "to > b\n");
}

TEST_F(LogTest, AFullFileIsKeptAsTheOnePreviousFileAndAFreshOneStarted) {
    const std::filesystem::path file = dir_ / "game.log";
    const std::filesystem::path previous = dir_ / "game.log.1";
    ASSERT_TRUE(Log::SetFile(file));
    const std::string detail(1000, 'a');  // with "L > " and the newline: 1005 bytes a line
    const std::size_t lineBytes = detail.size() + 5;
    // Division rounded up: the fewest whole lines that reach the limit. With a limit of 2000 it
    // would be (2000 + 1004) / 1005 = 2 lines, or 2010 bytes.
    const std::size_t linesToFill = (Log::kRotateBytes + lineBytes - 1) / lineBytes;
    for (std::size_t i = 0; i < linesToFill; ++i) Log::Write("L", detail);
    EXPECT_FALSE(std::filesystem::exists(previous)) << "rotated before the file was full";
    // The size may pass the limit, because fullness is checked before a line is written and not
    // after. The line that fills the file stays in it whole, and the rotation waits for the next
    // Write.
    EXPECT_GE(std::filesystem::file_size(file), Log::kRotateBytes);

    Log::Write("Next", "line");  // the file is full: it goes aside first
    ASSERT_TRUE(std::filesystem::exists(previous));
    // The exact size shows that no line was lost or split when the file was set aside.
    EXPECT_EQ(std::filesystem::file_size(previous), linesToFill * lineBytes);
    EXPECT_EQ(ReadFile(file), "Next > line\n");

    // The second rotation replaces the previous file: one is kept, never more.
    for (std::size_t i = 0; i < linesToFill; ++i) Log::Write("M", detail);
    Log::Write("Third", "file");
    Log::CloseFile();
    EXPECT_EQ(ReadFile(file), "Third > file\n");
    const std::string kept = ReadFile(previous);
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(kept.rfind("Next > line\n", 0), 0u) << "the previous file is the second one";
    std::size_t logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        logs += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(logs, 2u);
}

// The size found on opening counts towards the limit, and a file of exactly kRotateBytes is
// already full. Without that check, a program restarted often could append to an overfull file.
TEST_F(LogTest, AFileAlreadyFullAtTheStartIsRotatedWhenOpened) {
    std::filesystem::create_directories(dir_);
    const std::filesystem::path file = dir_ / "game.log";
    { std::ofstream(file, std::ios::binary) << std::string(Log::kRotateBytes, 'o'); }
    ASSERT_TRUE(Log::SetFile(file));
    Log::Write("Start", "fresh");
    Log::CloseFile();
    EXPECT_EQ(ReadFile(file), "Start > fresh\n");
    EXPECT_EQ(std::filesystem::file_size(dir_ / "game.log.1"), Log::kRotateBytes);
}

TEST_F(LogTest, UnopenableFileIsReportedAndLoggingGoesOn) {
    std::filesystem::create_directories(dir_);
    { std::ofstream(dir_ / "plain") << "x"; }
    // The parent of this path is a regular file, so neither the folder nor the log can be created.
    // SetFile has to answer with false, not an exception.
    EXPECT_FALSE(Log::SetFile(dir_ / "plain" / "under-a-file.log"));
    Capture();
    Log::Write("still", "works");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"still > works"}));
}

TEST_F(LogTest, ThreadsNeverInterleaveLines) {
    const std::filesystem::path file = dir_ / "threads.log";
    ASSERT_TRUE(Log::SetFile(file));
    Capture();
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    // Holds the threads back until they have all been created, so that their writes overlap.
    // Otherwise the first could finish its 500 lines before the last one starts.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &go] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kLines; ++i)
                Log::Write("thread" + std::to_string(t), "line " + std::to_string(i));
        });
    }
    go = true;
    // Joined before any ASSERT: a failed ASSERT returns from the test, and destroying a thread
    // that is still joinable ends the program.
    for (std::thread& th : threads) th.join();
    Log::CloseFile();

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    std::vector<int> next(kThreads, 0);  // each thread's lines arrive in its own order
    for (const std::string& line : lines) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread%d > line %d", &t, &i), 2) << line;
        // sscanf ignores whatever follows the second number, so the line is rebuilt and compared
        // whole to catch text mixed in from another thread.
        ASSERT_EQ(line, "thread" + std::to_string(t) + " > line " + std::to_string(i));
        // next[t] is the number expected from thread t. It catches lost, repeated and reordered
        // lines, while lines of different threads may alternate freely.
        ASSERT_EQ(i, next[static_cast<std::size_t>(t)]++);
    }
    std::istringstream in(ReadFile(file));
    std::string fileLine;
    std::size_t count = 0;
    while (std::getline(in, fileLine)) {
        ASSERT_EQ(fileLine, lines[count]);  // the file has the same lines in the same order
        ++count;
    }
    EXPECT_EQ(count, lines.size());
}

}  // namespace
}  // namespace engine
