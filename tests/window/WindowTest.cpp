/*
 * Runs the game with a window on a private X server and checks its answers, its log and the pixels
 * it draws. Some tests start the game binary through the shell, feed it console commands from a
 * script file or standard input, and read back the exit status, one JSON answer per command and
 * the log. The fullscreen test builds the application and its window runner in this process
 * instead, so it can compare the picture with the device facts and the canvases. Each test starts
 * its own display and checks that it is up before passing its name on in DISPLAY, and skips where
 * Xvfb is not installed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/WindowRunner.h"
#include "engine/image/Png.h"
#include "engine/ui/Canvas.h"
#include "support/HeadlessSession.h"

namespace {

namespace fs = std::filesystem;

const char* const kXvfb = "/usr/bin/Xvfb";

// An X server of our own on a display nobody uses, for the length of one test. The server
// picks the free display itself and writes its number to a pipe (-displayfd), so tests that
// start servers at the same time never share one.
class VirtualDisplay {
public:
    // Returns with pid_ still -1 whenever a step fails, so a test has to check IsUp() before it
    // uses Name().
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_t child = fork();
        if (child == 0) {
            // The child keeps only the write end, which stays open across execl because pipe()
            // does not mark it close-on-exec. The server finds it by the number passed after
            // -displayfd.
            close(fds[0]);
            int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, 0);
            dup2(devNull, 1);
            dup2(devNull, 2);
            std::string fd = std::to_string(fds[1]);
            execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                  "-noreset", static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and stream buffers
            // copied from the test process; the write end closes with the child, which the parent
            // sees as end of file.
            _exit(127);
        }
        // The parent has to drop its copy of the write end. While that copy is open, a server that
        // dies early gives no end of file, and the loop below would sit out its full timeout.
        close(fds[1]);
        if (child < 0) {
            close(fds[0]);
            return;
        }
        // The number arrives once the server listens; nothing (end of file) when it failed.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        // Reads a byte at a time until the newline, end of file or 10 seconds without data. For
        // display 7 the server writes "7" and a newline, which leaves number as "7".
        for (char c = 0; poll(&ready, 1, 10'000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
        close(fds[0]);
        // No number means no usable server. The child may still be running after a timeout, so it
        // is ended and reaped here; the destructor will not do it, as pid_ is not set.
        if (number.empty()) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
            return;
        }
        // Set only once the number is in, so a positive pid_ also means that display_ is valid.
        pid_ = child;
        display_ = std::stoi(number);
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting after the signal reaps the child, so no zombie is left and the server is
            // gone before the test ends.
            waitpid(pid_, nullptr, 0);
        }
    }
    bool IsUp() const { return pid_ > 0; }
    // The form DISPLAY expects for a local server: display 7 gives ":7".
    std::string Name() const { return ":" + std::to_string(display_); }

private:
    pid_t pid_ = -1;
    int display_ = 0;
};

// Reads one JSON value per line and skips blank lines. A missing file gives an empty list, while a
// line that is not JSON throws and so fails the test that called.
std::vector<nlohmann::json> ReadAnswers(const fs::path& file) {
    std::vector<nlohmann::json> answers;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) answers.push_back(nlohmann::json::parse(line));
    }
    return answers;
}

struct GameRun {
    // The raw wait status from std::system, to be taken apart with WIFEXITED and WEXITSTATUS; it
    // is not the exit code itself.
    int status = -1;
    std::vector<nlohmann::json> answers;
    std::string log;
};

// Runs the game on `display` with `environment` (extra `env` arguments) and `flags`, `input` on
// standard input. A game that never ends is killed after a minute (a failed exit check).
GameRun RunGame(const VirtualDisplay& display, const testsupport::TempDir& dir,
                const std::string& environment, const std::string& flags, const std::string& input) {
    fs::path in = dir.Path() / "in.txt";
    fs::path out = dir.Path() / "out.txt";
    fs::path err = dir.Path() / "err.txt";
    std::ofstream(in) << input;
    // The paths are quoted for the shell, but environment and flags go in as they are, so that
    // they can hold several words or nothing. A caller that puts a path into flags has to quote it
    // itself.
    std::string command = "env DISPLAY=" + display.Name() + " SDL_AUDIODRIVER=dummy " + environment +
                          " timeout -s KILL 60 '" + std::string(USEDCARS_BINARY) + "' --data-dir '" +
                          (dir.Path() / "data").string() + "' --online --seed 3 " + flags + " < '" +
                          in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
    GameRun run;
    // Blocks until the command has ended, so the output and error files are complete when they are
    // read below.
    run.status = std::system(command.c_str());
    run.answers = ReadAnswers(out);
    std::ifstream errors(err);
    run.log.assign(std::istreambuf_iterator<char>(errors), {});
    return run;
}

TEST(Window, StandardInputScriptIsRefusedInAWindow) {
    if (!fs::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    VirtualDisplay display;
    ASSERT_TRUE(display.IsUp());
    testsupport::TempDir dir;
    GameRun run = RunGame(display, dir, "", "--script -", "state\nquit\n");
    ASSERT_TRUE(WIFEXITED(run.status)) << "killed: the window ran on\n" << run.log;
    EXPECT_NE(WEXITSTATUS(run.status), 0);
    // No answers at all shows that the game refused before running the first command, not after
    // working through the script.
    EXPECT_TRUE(run.answers.empty());
    EXPECT_NE(run.log.find("--script -"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("only headless"), std::string::npos) << run.log;
}

TEST(Window, AnInvisibleVideoDriverFallsBackToTheConsole) {
    if (!fs::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    VirtualDisplay display;
    ASSERT_TRUE(display.IsUp());
    for (const char* driver : {"offscreen", "dummy"}) {
        // A new folder for each driver, so the second run does not start on data saved by the
        // first.
        testsupport::TempDir dir;
        GameRun run =
            RunGame(display, dir, std::string("SDL_VIDEODRIVER=") + driver, "", "frames 2\nstate\nquit\n");
        ASSERT_TRUE(WIFEXITED(run.status)) << driver << ": killed, standard input was ignored\n" << run.log;
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << driver << "\n" << run.log;
        ASSERT_EQ(run.answers.size(), 3u) << driver << "\n" << run.log;  // frames, state, quit
        // Commands sent on standard input get answers here although no headless flag was given.
        // The state comes after "frames 2", so its frame counter stands at exactly 2.
        EXPECT_EQ(run.answers[1]["frame"], 2) << driver;
        EXPECT_NE(run.log.find("running headless"), std::string::npos) << driver << "\n" << run.log;
    }
}

TEST(Window, WaitAnswersTheFramesDrawnAndTheSecondsPassed) {
    if (!fs::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    VirtualDisplay display;
    ASSERT_TRUE(display.IsUp());
    testsupport::TempDir dir;
    fs::path script = dir.Path() / "wait.txt";
    // Covers a real wait, a wait of zero and one that is not a number. The bad line has to be
    // answered as a failure without stopping the script, or the quit after it would give no fifth
    // answer.
    std::ofstream(script) << "wait 0.5\nstate\nwait 0\nwait x\nquit\n";
    GameRun run = RunGame(display, dir, "", "--script '" + script.string() + "'", "");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.log;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.log;
    ASSERT_EQ(run.answers.size(), 5u) << run.log;  // the four lines and quit
    const nlohmann::json& wait = run.answers[0];
    ASSERT_TRUE(wait["ok"]) << wait.dump();
    ASSERT_TRUE(wait.contains("frames") && wait.contains("seconds")) << wait.dump();
    EXPECT_GE(wait["seconds"].get<double>(), 0.5);
    EXPECT_GT(wait["frames"].get<long>(), 0);
    // The state's counter runs from the start of the game, so it can be above the frames of the
    // wait but not below them.
    EXPECT_LE(wait["frames"].get<long>(), run.answers[1]["frame"].get<long>())
        << "the frames of the wait were drawn before the next line ran";
    EXPECT_EQ(run.answers[2]["frames"], 0);
    EXPECT_EQ(run.answers[2]["seconds"], 0.0);
    EXPECT_FALSE(run.answers[3]["ok"]);
}

TEST(Window, RunsFramesShowsTheSceneAndQuitsCleanly) {
    if (!fs::exists(kXvfb))
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the window test needs it";
    VirtualDisplay display;
    ASSERT_TRUE(display.IsUp()) << "Xvfb did not start on any free display";

    testsupport::TempDir dir;
    fs::path script = dir.Path() / "window.txt";
    fs::path shot = dir.Path() / "last-frame.png";
    // Four commands, so four answers: the state is answers[1] and the screenshot, with its source
    // and size, is answers[2].
    std::ofstream(script) << "frames 30\nstate\nscreenshot " << shot.string() << "\nquit\n";
    fs::path out = dir.Path() / "out.txt";
    fs::path err = dir.Path() / "err.txt";
    std::string command = "DISPLAY=" + display.Name() + " SDL_AUDIODRIVER=dummy '" +
                          std::string(USEDCARS_BINARY) + "' --data-dir '" + (dir.Path() / "data").string() +
                          "' --online --seed 3 --script '" + script.string() + "' < /dev/null > '" +
                          out.string() + "' 2> '" + err.string() + "'";
    int status = std::system(command.c_str());
    std::ifstream errors(err);
    std::string log((std::istreambuf_iterator<char>(errors)), {});
    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;

    std::vector<nlohmann::json> answers = ReadAnswers(out);
    ASSERT_EQ(answers.size(), 4u) << log;
    for (const auto& answer : answers) EXPECT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_GE(answers[1]["frame"].get<long>(), 30);  // 30 drawn frames went by before the script went on
    EXPECT_EQ(answers[2]["source"], "window") << "the screenshot did not come from a window: " << log;

    std::ifstream file(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    std::string error;
    std::optional<engine::Bitmap> image = engine::DecodePng(bytes, &error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->Width(), 1280);
    EXPECT_EQ(image->Height(), 720);
    EXPECT_EQ(answers[2]["width"], image->Width());
    // Not blank: the lit scene gives many colours, and the interface is drawn over it (the HUD's
    // pause button keeps its own blue).
    std::set<std::uint32_t> colours;
    // Every fourth pixel both ways is enough to count colours: 320 by 180, or 57,600 samples of a
    // 1280 by 720 picture.
    for (int y = 0; y < image->Height(); y += 4) {
        for (int x = 0; x < image->Width(); x += 4) {
            glm::u8vec4 p = image->At(x, y);
            // Packs red, green and blue into one number and leaves alpha out, so pixels that
            // differ only in alpha count as one colour. For example (41, 107, 219) becomes
            // 0x296BDB.
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 |
                           p.b);
        }
    }
    EXPECT_GT(colours.size(), 60u);
    // The interface is laid out for 1920 by 1080, so at 1280 by 720 its scale is 2/3. A point 210
    // units from the right edge and 50 down then falls at x = 1280 - 140 = 1140 and y of about 33.
    // The fullscreen test works out the same spot for its own sizes.
    glm::u8vec4 button = image->At(1140, 34);
    EXPECT_NEAR(button.r, 41, 25);
    EXPECT_NEAR(button.g, 107, 25);
    EXPECT_NEAR(button.b, 219, 25);
}

// F11 in a window of the game, run in this process so the canvases and device facts can be read.
struct Toggle {
    // Also the last part of the test's name, so it may hold only letters, digits and underscores
    // and must differ between the values.
    const char* name;
    int presses;      // of F11
    glm::ivec2 size;  // of the picture afterwards
};

class WindowFullscreen : public ::testing::TestWithParam<Toggle> {};

TEST_P(WindowFullscreen, DrawsThePictureAndTheInterfaceAtTheDrawablesSize) {
    if (!fs::exists(kXvfb))
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the window test needs it";
    VirtualDisplay display;
    ASSERT_TRUE(display.IsUp()) << "Xvfb did not start on any free display";
    // Has to come before the runner opens its window, because SDL runs in this process and takes
    // its display and audio driver from the environment. The last argument makes the call replace
    // a value that is already set.
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    testsupport::TempDir dir;
    app::CommandLine cl;
    cl.dataDir = (dir.Path() / "data").string();
    cl.seed = 3;
    cl.deviceOverrides.emplace_back("online", "");
    cl.deviceOverrides.emplace_back("screen", "960x540");
    app::Application application(cl);
    ASSERT_TRUE(application.Start());
    // Declared after the application it refers to, so it is destroyed first.
    app::WindowRunner runner(application);
    std::string error;
    ASSERT_TRUE(runner.Open(&error)) << error;

    const glm::ivec2 size = GetParam().size;
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    // The key press goes straight to the runner without passing through the X server. One press
    // leaves the window fullscreen, two bring it back.
    for (int i = 0; i < GetParam().presses; ++i) runner.HandleEvent(f11);
    fs::path shot = dir.Path() / "shot.png";
    // The frames and the wait before the screenshot give the window system time to deliver the new
    // size, which does not arrive at once.
    std::istringstream script("frames 20\nwait 0.3\nframes 5\nscreenshot " + shot.string() + "\nquit\n");
    std::ostringstream out;
    runner.Run(&script, out);
    std::istringstream lines(out.str());
    nlohmann::json answer;
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line);
        // Picks the screenshot's answer out by its width. If none has one, answer stays null and
        // the check below fails with the whole output.
        if (parsed.contains("width")) answer = parsed;
    }
    ASSERT_TRUE(answer.contains("width")) << out.str();
    EXPECT_EQ(answer["width"], size.x);
    EXPECT_EQ(answer["height"], size.y);
    EXPECT_EQ(application.Device().screenWidth, size.x);
    EXPECT_EQ(application.Device().screenHeight, size.y);
    for (engine::Canvas* canvas : engine::Canvas::ScreenCanvasesTopFirst(application.World())) {
        EXPECT_EQ(canvas->Size(), glm::vec2(size));
        // The smaller of the two ratios decides. At 1280 by 800 they are 0.667 and 0.741, so the
        // scale is 0.667 and the extra height does not enlarge the interface; at 960 by 540 both
        // are 0.5.
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(),
                        std::min(static_cast<float>(size.x) / 1920.0f, static_cast<float>(size.y) / 1080.0f));
    }
    // The interface follows: the Pause button keeps to the new top-right corner.
    std::ifstream file(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    std::optional<engine::Bitmap> image = engine::DecodePng(bytes, &error);
    ASSERT_TRUE(image.has_value()) << error;
    const float scale = std::min(static_cast<float>(size.x) / 1920.0f, static_cast<float>(size.y) / 1080.0f);
    // At 1280 by 800 this is about (1140, 33), at 960 by 540 it is (855, 25). A picture merely
    // stretched from the old size, or an interface laid out for it, would not have the button's
    // blue there.
    glm::u8vec4 pause = image->At(static_cast<int>(static_cast<float>(size.x) - 210.0f * scale),
                                  static_cast<int>(50.0f * scale));
    EXPECT_NEAR(pause.r, 41, 25);
    EXPECT_NEAR(pause.b, 219, 25);
}

// Xvfb's screen is 1280x800 (16:10, matched by its width); the window opens at the device's
// 960x540 and goes back to it.
INSTANTIATE_TEST_SUITE_P(Toggles, WindowFullscreen,
                         ::testing::Values(Toggle{"Fullscreen", 1, {1280, 800}},
                                           Toggle{"AndBack", 2, {960, 540}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
