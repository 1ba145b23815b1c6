/*
 * Tests the command line, the line-driven console and the built executable. Console tests pass a
 * script as text to RunSession and read back JSON answers in command order, so an added or removed
 * script line shifts the indices checked after it. Executable tests run USEDCARS_BINARY through a
 * shell, feed it a script or a flag, and look at exit status and output. Where a session's
 * standard output is parsed, it must hold nothing but one JSON value per line. Display detection
 * is checked both as plain functions and by a run with the display variables removed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowRunner.h"
#include "support/HeadlessSession.h"

namespace {

using Json = nlohmann::json;
using testsupport::RunSession;
using testsupport::TempDir;

TEST(CommandLine, ParsesFlagsAndRefusesBadOnes) {
    struct Case {
        std::vector<const char*> argv;
        bool ok;
    };
    // The refused rows fail in different ways: a flag with no value after it, a value that is not
    // a number, a zero frame time, an unknown flag and an empty directory.
    const Case cases[] = {
        {{"usedcars", "--headless", "--seed", "42", "--data-dir", "/tmp/x", "--script", "-"}, true},
        {{"usedcars", "--screen", "1920x1080", "--offline"}, true},
        {{"usedcars", "--seed"}, false},
        {{"usedcars", "--seed", "forty"}, false},
        {{"usedcars", "--frame-ms", "0"}, false},
        {{"usedcars", "--bogus"}, false},
        {{"usedcars", "--assets-dir", "/opt/content"}, true},
        {{"usedcars", "--assets-dir"}, false},
        {{"usedcars", "--assets-dir", ""}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto parsed = app::ParseCommandLine(static_cast<int>(c.argv.size()), c.argv.data(), &error);
        // The last argument names the failing row, and the parser's own message follows it.
        EXPECT_EQ(parsed.has_value(), c.ok) << c.argv.back() << " " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    const char* argv[] = {"usedcars", "--seed", "42", "--dpi", "326"};
    // The count is passed by hand and must match the array: 5 here, 4 for the assets case below.
    auto parsed = app::ParseCommandLine(5, argv, &error);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed->seed, 42u);
    // The dpi flag lands in a list of name and value pairs, with the dashes stripped from the
    // name.
    ASSERT_EQ(parsed->deviceOverrides.size(), 1u);
    EXPECT_EQ(parsed->deviceOverrides[0].first, "dpi");
    // Empty means the flag was not given. The table above refuses an explicit empty value, so the
    // two cases cannot be confused.
    EXPECT_TRUE(parsed->assetsDir.empty());

    const char* assets[] = {"usedcars", "--assets-dir", "../content", "--headless"};
    parsed = app::ParseCommandLine(4, assets, &error);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->assetsDir, "../content");
    EXPECT_TRUE(parsed->headless);
    EXPECT_NE(app::UsageText().find("--assets-dir DIR"), std::string::npos);
}

TEST(Console, AnswersEveryLineAndSurvivesBadCommands) {
    TempDir dir;
    // The answers line up as 0 bogus, 1 wait abc, 2 frames, 3 timescale, 4 state, 5 tap, 6 key and
    // 7 quit. The state after quit must stay unanswered.
    auto answers =
        RunSession(dir.Path(),
                   "# a comment\n\nbogus\nwait abc\nframes 3\ntimescale 2\nstate\ntap Nowhere\nkey E\nquit\n"
                   "state\n");
    ASSERT_EQ(answers.size(), 8u);  // the comment and the blank line answer nothing; quit ends it
    EXPECT_FALSE(answers[0]["ok"]);
    EXPECT_NE(answers[0]["error"].get<std::string>().find("unknown command"), std::string::npos);
    EXPECT_FALSE(answers[1]["ok"]);
    EXPECT_TRUE(answers[2]["ok"]);
    EXPECT_EQ(answers[2]["frames"], 3);
    // Still 3 after the refused wait and the timescale command: neither of them advances a frame.
    EXPECT_EQ(answers[4]["frame"], 3);
    EXPECT_FLOAT_EQ(answers[4]["timeScale"].get<float>(), 2.0f);
    EXPECT_FALSE(answers[5]["ok"]);
    EXPECT_TRUE(answers[6]["ok"]);
    EXPECT_TRUE(answers[7]["ok"]);
}

TEST(Console, WaitAdvancesWholeFixedFrames) {
    TempDir dir;
    auto answers = RunSession(dir.Path(), "wait 1\nstate\nwait 0.01\nwait 0\n");
    // One second at 60 frames a second. For the third command, 0.01 s is 0.6 of a frame and is
    // rounded up to 1, so its reported time is 1/60 s and not the 0.01 s asked for.
    EXPECT_EQ(answers[0]["frames"], 60);
    EXPECT_DOUBLE_EQ(answers[0]["seconds"].get<double>(), 1.0);
    EXPECT_EQ(answers[2]["frames"], 1) << "whole frames: a part of a frame is one frame";
    EXPECT_NEAR(answers[2]["seconds"].get<double>(), 1.0 / 60.0, 1e-6);
    EXPECT_EQ(answers[3]["frames"], 0);
    EXPECT_EQ(answers[3]["seconds"], 0.0);
    // The state command ran before the two later waits, so it sees just the first second.
    EXPECT_NEAR(answers[1]["realTime"].get<double>(), 1.0, 1e-4);
}

TEST(Console, ObjectsAndInterfaceListings) {
    TempDir dir;
    auto answers = RunSession(dir.Path(), "objects GamePlay\nui\n");
    ASSERT_TRUE(answers[0]["ok"]);
    // A partial name is enough to find the object. The size is asserted first because the next
    // line indexes the list.
    ASSERT_EQ(answers[0]["objects"].size(), 1u);
    EXPECT_EQ(answers[0]["objects"][0]["path"], "GamePlayManager");
    // Without this flag the test would pass on an empty listing, as the loop body would never run.
    bool sawPause = false;
    for (const auto& e : answers[1]["elements"]) {
        if (e["path"] == "Canvas/HUD/Pause") {
            sawPause = true;
            EXPECT_EQ(e["kind"], "button");
            EXPECT_EQ(e["text"], "Pause");
        }
        EXPECT_NE(e["path"], "Canvas/PauseView/Box/Resume");  // hidden panel is not listed
    }
    EXPECT_TRUE(sawPause);
}

TEST(Executable, RoundTripThroughStandardInputAndCleanExit) {
    TempDir dir;
    std::filesystem::path script = dir.Path() / "script.txt";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the shell opens it.
    std::ofstream(script) << "frames 2\nstate\n";
    std::string command = std::string(USEDCARS_BINARY) + " --headless --online --seed 3 --data-dir " +
                          (dir.Path() / "data").string() + " < " + script.string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    // Output is drained to the end before pclose, as a child blocked on a full pipe would never
    // exit.
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    EXPECT_EQ(status, 0);
    std::istringstream lines(output);
    std::vector<Json> answers;
    // Json::parse throws on anything that is not JSON, so a stray log line on standard output
    // fails the test.
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    // The script has no quit: the end of the input must end the session, with status 0.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]["frame"], 2);
}

// Runs the executable with `environment` before it (as `env` arguments), `input` on standard
// input; the exit status, standard output and standard error. A game that ignores its input
// is stopped after a minute, which fails the status check.
struct RunResult {
    // Holds the raw wait status from std::system, not an exit code. On Linux an exit code of 1 is
    // stored as 256, so take it apart with WIFEXITED and WEXITSTATUS.
    int status = -1;
    std::string out;
    std::string err;
};
RunResult RunExecutable(const std::string& environment, const std::string& flags, const std::string& input,
                        const std::filesystem::path& dir) {
    // The file names are fixed, so a second run in the same directory overwrites the results of
    // the first.
    std::filesystem::path in = dir / "in.txt";
    std::filesystem::path out = dir / "out.txt";
    std::filesystem::path err = dir / "err.txt";
    std::ofstream(in) << input;
    // The variables set by env reach the game through timeout. Options such as -u must come before
    // assignments in `environment`, because env stops reading options at the first assignment.
    std::string command = "env " + environment + " timeout -s KILL 60 " + std::string(USEDCARS_BINARY) + " " +
                          flags + " --data-dir " + (dir / "data").string() + " < " + in.string() + " > " +
                          out.string() + " 2> " + err.string();
    RunResult result;
    result.status = std::system(command.c_str());
    auto slurp = [](const std::filesystem::path& file) {
        std::ifstream stream(file);
        return std::string((std::istreambuf_iterator<char>(stream)), {});
    };
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

TEST(Executable, WithoutADisplayFallsBackToTheConsoleOnStandardInput) {
    TempDir dir;
    // No headless flag is passed: with both display variables removed, the program has to choose
    // the console by itself. The dummy audio driver avoids the need for a sound device.
    RunResult run = RunExecutable("-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy", "--online --seed 3",
                                  "state\nquit\n", dir.Path());
    ASSERT_TRUE(WIFEXITED(run.status)) << "killed: the game did not read its standard input\n" << run.err;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<Json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    ASSERT_EQ(answers.size(), 2u) << run.out;  // state, quit
    EXPECT_TRUE(answers[0]["ok"]);
    EXPECT_TRUE(answers[0].contains("frame"));
    EXPECT_TRUE(answers[1]["ok"]);
    // The notice belongs on standard error; on standard output it would break the JSON parsing
    // above.
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("running headless"), std::string::npos) << run.err;
}

TEST(WindowRunner, NoDisplayReasonAndInvisibleDrivers) {
    struct Case {
        const char* x11;
        const char* wayland;
        bool display;
    };
    // An empty variable counts as unset, and one non-empty variable of the two is enough for a
    // display.
    const Case cases[] = {
        {nullptr, nullptr, false},    {"", "", false},         {":0", nullptr, true},
        {nullptr, "wayland-0", true}, {"", "wayland-0", true}, {":1", "wayland-0", true},
    };
    for (const Case& c : cases) {
        std::string reason = app::WindowRunner::NoDisplayReason(c.x11, c.wayland);
        // An empty reason means there is a display. Null pointers are replaced by a word in the
        // message, since streaming a null char pointer is undefined.
        EXPECT_EQ(reason.empty(), c.display)
            << (c.x11 ? c.x11 : "unset") << " / " << (c.wayland ? c.wayland : "unset");
    }
    for (const char* driver : {"offscreen", "dummy", "evdev"})
        EXPECT_TRUE(app::WindowRunner::IsInvisibleVideoDriver(driver)) << driver;
    for (const char* driver : {"x11", "wayland", "KMSDRM"})
        EXPECT_FALSE(app::WindowRunner::IsInvisibleVideoDriver(driver)) << driver;
}

TEST(Executable, HelpAndVersion) {
    for (const char* flag : {"--help", "--version"}) {
        std::string command = std::string(USEDCARS_BINARY) + " " + flag;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        // At most 255 bytes are read, so the program name has to appear that early in the output.
        char buffer[256] = {};
        std::size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_NE(std::string(buffer, n).find("usedcars"), std::string::npos) << flag;
    }
}

}  // namespace
