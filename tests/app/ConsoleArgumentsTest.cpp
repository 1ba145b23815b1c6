// The console's arguments as every command reads them: one number grammar with each command's
// range, known key names, no extra words, a line whose command name is empty, and error
// answers that repeat only a bounded piece of the input.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

namespace {

using engine::Console;
using Json = nlohmann::json;
using testsupport::GameInProcess;
using testsupport::TempDir;

// Each row is a text, whether it is accepted and the value it gives; the value of a refused row is
// not read.
TEST(ConsoleNumbers, FloatsFollowOneGrammarAndStayFinite) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Must outlive `cases`, whose last row keeps a pointer into it.
    const std::string tooLong(400, '9');  // 1e400 overflows even a double
    // Accepted numbers have an optional minus, no leading zero, digits on both sides of a point
    // and digits in the exponent; minus zero is refused in each spelling. The float range sets the
    // limits: 3.4e38 fits and 1e39 does not, while 1e-40 survives as a denormal and 1e-50, which
    // would become zero, is refused.
    const Case cases[] = {
        {"0", true, 0.0f},         {"7", true, 7.0f},        {"-7", true, -7.0f},
        {"2.5", true, 2.5f},       {"-0.25", true, -0.25f},  {"0.5", true, 0.5f},
        {"1e3", true, 1000.0f},    {"2.5E-2", true, 0.025f}, {"1e+2", true, 100.0f},
        {"3.4e38", true, 3.4e38f}, {"1e-40", true, 1e-40f},  {"", false, 0},
        {"-", false, 0},           {"-0", false, 0},         {"-0.0", false, 0},
        {"-0e3", false, 0},        {"0x10", false, 0},       {"0X1", false, 0},
        {"+1", false, 0},          {"1.", false, 0},         {".5", false, 0},
        {"inf", false, 0},         {"-inf", false, 0},       {"nan", false, 0},
        {"infinity", false, 0},    {"1e39", false, 0},       {"-1e39", false, 0},
        {"1e-50", false, 0},       {" 1", false, 0},         {"1 ", false, 0},
        {"01", false, 0},          {"-01", false, 0},        {"1e", false, 0},
        {"1e+", false, 0},         {"--1", false, 0},        {"1,5", false, 0},
        {"1.5.2", false, 0},       {"e3", false, 0},         {"1f", false, 0},
        {"0b1", false, 0},         {"1_000", false, 0},      {tooLong.c_str(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // No accepted row gives 99, so a write to `out` can be told from no write.
        float out = 99.0f;
        EXPECT_EQ(Console::ParseFloat(c.text, &out), c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(out, c.value);
        } else {
            EXPECT_EQ(out, 99.0f) << "a refused number leaves the value as it was";
        }
    }
}

// Exponents and points are refused even where the value is whole, as in "1.0" and "1e3". Both ends
// of a 32-bit int are accepted and one step past either is refused.
TEST(ConsoleNumbers, IntsAreDigitsOnlyAndFitAnInt) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an
    // int, minus sign or not.
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-42", true, -42},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"-0", false, 0},
        {"0x3", false, 0},
        {"+3", false, 0},
        {"007", false, 0},
        {"", false, 0},
        {"3 ", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        int out = 99;
        EXPECT_EQ(Console::ParseInt(c.text, &out), c.ok);
        EXPECT_EQ(out, c.ok ? c.value : 99);
    }
}

// The same variable goes through accepted and refused calls, so after a refusal it must still hold
// the last accepted value: -0.5 for the float, 10 for the int.
TEST(ConsoleNumbers, ARangeIncludesItsEnds) {
    float f = 99.0f;
    EXPECT_TRUE(Console::ParseFloat("4", 0.0f, 4.0f, &f));
    EXPECT_EQ(f, 4.0f);
    EXPECT_TRUE(Console::ParseFloat("-0.5", -0.5f, 0.0f, &f));
    EXPECT_EQ(f, -0.5f);
    EXPECT_FALSE(Console::ParseFloat("4.001", 0.0f, 4.0f, &f));
    EXPECT_FALSE(Console::ParseFloat("-1e-3", 0.0f, 4.0f, &f));
    EXPECT_EQ(f, -0.5f);
    int i = 99;
    EXPECT_TRUE(Console::ParseInt("10", 0, 10, &i));
    EXPECT_EQ(i, 10);
    EXPECT_FALSE(Console::ParseInt("11", 0, 10, &i));
    EXPECT_FALSE(Console::ParseInt("-1", 0, 10, &i));
    EXPECT_EQ(i, 10);
}

// The limit is counted in bytes: 1000 letters keep 200 and report 800 more. A text of exactly 200
// comes back whole, with no note added.
TEST(ConsoleEcho, RepeatsAtMost200CharactersAndNeverHalfACharacter) {
    EXPECT_EQ(Console::Echo("short"), "short");
    EXPECT_EQ(Console::Echo(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(Console::Echo(std::string(1000, 'a')), std::string(200, 'a') + "... (800 more characters)");
    // Byte 200 falls inside the 100th "é": the cut goes back to its start.
    std::string accents = "a";
    // Each accented letter takes two bytes, so the text is 1 + 300 = 301 bytes long. The 100th one
    // covers offsets 199 and 200, and keeping 200 bytes would split it. The cut keeps 1 + 99 * 2 =
    // 199 bytes and reports 301 - 199 = 102.
    for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";
    std::string expected = "a";
    for (int i = 0; i < 99; ++i) expected += "\xC3\xA9";
    EXPECT_EQ(Console::Echo(accents), expected + "... (102 more characters)");
}

// The console on its own, with the engine's commands only.
class BareConsole : public ::testing::Test {
protected:
    // Parses the answer, so it suits lines that do answer; an empty answer would make parse throw.
    Json Run(const std::string& line) { return Json::parse(console.Execute(line)); }
    // Declared before the console, which is constructed with it and so must be destroyed first.
    engine::World world;
    Console console{world, 1.0f / 60.0f};
};

// A pair of quotes makes a word that is there but empty, which is an error, with or without more
// words after it. A comment or a blank line has no command at all and gets an empty answer.
TEST_F(BareConsole, AnEmptyCommandNameIsAnError) {
    for (const char* line : {"\"\"", "\"\" state", "  \"\"  "}) {
        SCOPED_TRACE(line);
        const Json answer = Run(line);
        EXPECT_FALSE(answer["ok"]);
        EXPECT_EQ(answer["error"], "an empty command name (try 'help')");
    }
    // Execute is called directly here because Run cannot parse an empty answer.
    EXPECT_EQ(console.Execute("# a comment"), "");
    EXPECT_EQ(console.Execute("   "), "");
}

// Holds the list given by "help key" and the names the command accepts together: each listed name
// must work, and an unknown one is refused with a pointer to that list.
TEST_F(BareConsole, KeyTakesOnlyTheKnownNames) {
    const Json help = Run("help key");
    ASSERT_TRUE(help["ok"]) << help.dump();
    const std::vector<std::string> keys = help["keys"].get<std::vector<std::string>>();
    for (const char* name :
         {"E", "Space", "Escape", "LeftShift", "Up", "F11", "MouseLeft", "GamepadA", "Back"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), name), keys.end()) << name;
    for (const std::string& name : keys) EXPECT_TRUE(Run("key " + name)["ok"]) << name;

    const Json unknown = Run("key NoSuchKey");
    EXPECT_FALSE(unknown["ok"]);
    EXPECT_NE(unknown["error"].get<std::string>().find("help key"), std::string::npos) << unknown.dump();
    EXPECT_EQ(Run("key space")["key"], "Space") << "names are matched without case";
    // The key is read after one step, when the press has reached the world's input.
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(world.GetInput().GetKeyDown("Space"));
    EXPECT_FALSE(world.GetInput().GetKeyDown("NoSuchKey")) << "a refused key is not pressed";
}

// A command has to check its words before it acts. The frame count would show a "wait" or "frames"
// that ran first and complained afterwards, and QuitRequested would show the same for "quit now".
TEST_F(BareConsole, ExtraArgumentsAreRefused) {
    const char* lines[] = {"state nosuch", "ui x",          "help a b",   "help nosuch",
                           "key E F",      "wait 1 2",      "frames 1 2", "timescale 1 2",
                           "slide a",      "toggle a on x", "quit now"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(Run(line)["ok"]);
    }
    EXPECT_FALSE(console.QuitRequested());
    // Nothing in this test steps the world itself, so a count of 0 means that no command did.
    EXPECT_EQ(world.GetClock().FrameCount(), 0u) << "no refused time command let a frame pass";
    EXPECT_TRUE(Run("help wait")["ok"]);
    EXPECT_EQ(Run("help wait")["usage"], "wait SECONDS");
}

// The cut is made by the console and not by the handler, so a command added from outside is
// bounded as well. The text may run 3 bytes past kMaxError here.
TEST_F(BareConsole, AHandlersOverlongErrorIsCut) {
    console.AddCommand("loud", "loud", [](const Console::Args&) {
        return engine::CommandResult::Error(std::string(50000, 'e'));
    });
    const Json answer = Run("loud");
    EXPECT_FALSE(answer["ok"]);
    EXPECT_LE(answer["error"].get<std::string>().size(), Console::kMaxError + 3);
}

// The game's commands, in the game's scene.
class GameConsole : public ::testing::Test {
protected:
    // Waits until the game is running, so that commands which need the scene and the player have
    // them from the first line of a test.
    void SetUp() override {
        game = std::make_unique<GameInProcess>(dir.Path());
        game->UntilRunning();
    }
    Json Run(const std::string& line) { return game->Run(line); }
    // Declared before `game`, so it exists when the game is given its path and outlives the game
    // at the end.
    TempDir dir;
    std::unique_ptr<GameInProcess> game;
};

// Sends numbers that break the grammar or the range to many commands, then compares the state with
// the one taken before. A command that applied its good arguments before it refused the bad one
// would show up there.
TEST_F(GameConsole, EveryNumberIsFiniteAndInItsCommandsRange) {
    // A real car is needed for the "drivecar" lines below: with an unknown name they would be
    // refused for the name and not for the number.
    const Json spawned = Run("spawn 3 -30 0.6 -60 drivable");
    ASSERT_TRUE(spawned["ok"]) << spawned.dump();
    const std::string car = spawned["object"];
    // Taken after the spawn, so the car just placed is part of both states.
    const Json before = Run("state");
    // Three kinds of fault are mixed: texts outside the grammar (0x10, -0, +1), values too big for
    // a float (1e39) and plain numbers out of range. Some of the last lie just past an end that is
    // accepted further down, such as 3601 against 3600 for "look" and 101 against 100 for
    // "timescale".
    const std::vector<std::string> lines = {
        "look 1e39 1e39",
        "look 0x10 0",
        "look -0 0",
        "look 0 3601",
        "spawn 0 1e39 0 0",
        "spawn 0 0x10 0 0",
        "spawn 0 0 -0 0",
        "spawn 0 10001 0 0",
        "spawn -0",
        "spawn 0x1",
        "testpanel car 0 1e39 0 0",
        "testpanel car 0 0 0 1e39",
        "testpanel car 0 -0 0 0",
        "testpanel car -0",
        "testpanel car 0x1",
        "testpanel car 0 0 0 361",
        "testpanel cash 0x10",
        "testpanel cash -0",
        "testpanel coins 1e3",
        "testpanel coins 2147483648",
        "testpanel haggle 1.5",
        "testpanel inspection +1",
        "wait 0x10",
        "wait -0",
        "wait 1e39",
        "wait inf",
        "wait 86401",
        "timescale -0",
        "timescale 0x1",
        "timescale nan",
        "timescale 101",
        "frames -0",
        "frames 0x3",
        "frames 1e3",
        "frames 10000001",
        "move 0x1 0 1",
        "move 0 1 1e39",
        "move 2 0 1",
        "move 0 -0 1",
        "drive 0x1 0 1",
        "drive 1 0 1e39",
        "drive 1.5 0 1",
        "drive 1 0 -0",
        "drive 1 0 hold 2",
        "drive 1 0 hold 0 -1",
        "drivecar " + car + " 1 0 0x1",
        "drivecar " + car + " 1e39 0 1",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const Json answer = Run(line);
        EXPECT_FALSE(answer["ok"]) << answer.dump();
    }
    const Json after = Run("state");
    // Each "wait" and "frames" line was refused, so the frame number must be the same as before.
    EXPECT_EQ(after["frame"], before["frame"]) << "a refused command let time pass";
    EXPECT_EQ(after["timeScale"], before["timeScale"]);
    EXPECT_EQ(after["settings"], before["settings"]);
    EXPECT_EQ(after["player"], before["player"]);
    EXPECT_EQ(after["vehicles"]["placed"].size(), before["vehicles"]["placed"].size()) << "a car was placed";
    EXPECT_EQ(after["garage"], before["garage"]);

    // The ends of the ranges are taken.
    for (const char* line : {"look 3600 -3600", "wait 0", "frames 0", "timescale 100", "timescale 1",
                             "testpanel coins 0", "move 1 -1 0"}) {
        // These run after the comparison because they may change the state. "timescale 1" follows
        // "timescale 100", so the commands after it run at scale 1 again.
        EXPECT_TRUE(Run(line)["ok"]) << line;
    }
    // The same car now accepts -1 and 1, which shows that its name was good in the refused lines.
    const Json held = Run("drivecar " + car + " -1 1 hold 1 1");
    ASSERT_TRUE(held["ok"]) << held.dump();
}

// Each line would be a valid command without its extra words, or has a number of arguments that
// the command does not take. The refusals are checked first, then the state is compared to show
// that nothing was carried out.
TEST_F(GameConsole, ExtraArgumentsAreRefusedAndDoNothing) {
    ASSERT_TRUE(Run("testpanel cash 500")["ok"]);
    // Taken after the cash was changed, so the baseline differs from a fresh game and a wipe would
    // be noticed.
    const Json before = Run("state");
    const char* lines[] = {"state nosuch",
                           "enter now",
                           "exit now",
                           "alerts x",
                           "goto Garage x",
                           "aim a b",
                           "move 0 1 1 1",
                           "look 1 1 1",
                           "spawn 0 1 2 3 4",
                           "spawn 0 1 2 3 drivable x",
                           "testpanel car 0 1 2",
                           "testpanel wipe now",
                           "testpanel tutorial-done x",
                           "testpanel cash 1 2",
                           "testpanel speed 10 1",
                           "drive 1 0 1 0 0 0",
                           "screenshot a.png b.png",
                           "quit now"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(Run(line)["ok"]);
    }
    EXPECT_FALSE(game->Application().Console().QuitRequested());
    const Json after = Run("state");
    // The one load is the start of the game itself.
    EXPECT_EQ(after["sceneLoads"], 1) << "a refused wipe restarted the game";
    EXPECT_EQ(after["settings"], before["settings"]);
    // A fixed amount besides the comparison: it shows that the accepted cash command took effect
    // and that "testpanel cash 1 2" added nothing to it.
    EXPECT_EQ(after["settings"]["Cash"], 12500);
    EXPECT_EQ(after["frame"], before["frame"]);
    EXPECT_EQ(after["vehicles"]["placed"].size(), before["vehicles"]["placed"].size());

    // `state` with section names answers the clocks and those sections only.
    const Json some = Run("state player garage");
    ASSERT_TRUE(some["ok"]) << some.dump();
    EXPECT_TRUE(some.contains("frame"));
    EXPECT_TRUE(some.contains("player"));
    EXPECT_TRUE(some.contains("garage"));
    EXPECT_FALSE(some.contains("settings"));
    const Json unknown = Run("state nosuch");
    EXPECT_NE(unknown["error"].get<std::string>().find("settings"), std::string::npos)
        << "the error names the sections there are: " << unknown.dump();
}

// Puts a word of 100000 characters in many positions: as the command name, as a target, as a
// number and as a file name. Each of these errors must stay within its bounds.
TEST_F(GameConsole, ErrorsRepeatABoundedPartOfTheInput) {
    // The tilde makes the repeated input easy to count in an error message.
    const std::string huge(100000, '~');
    const std::vector<std::string> lines = {
        huge,
        "tap " + huge,
        "aim " + huge,
        "goto " + huge,
        "spawn 0 " + huge + " 0 0",
        "spawn 3 0 0 0 " + huge,
        "key " + huge,
        "testpanel " + huge,
        "slide " + huge + " 1",
        "toggle " + huge + " on",
        "drivecar " + huge + " 1 0 1",
        "screenshot " + huge + ".png",
        "state " + huge,
        "help " + huge,
    };
    for (const std::string& line : lines) {
        // The trace is cut as well, or a failure would print the whole line.
        SCOPED_TRACE(line.substr(0, 20));
        const Json answer = Run(line);
        ASSERT_FALSE(answer["ok"]);
        const std::string error = answer["error"];
        // Two limits apply: one for the length of the whole message and a second for how much of
        // the input it repeats, found by counting the tildes.
        EXPECT_LE(error.size(), Console::kMaxError) << error.substr(0, 300);
        EXPECT_LE(std::count(error.begin(), error.end(), '~'), static_cast<long>(Console::kMaxEcho))
            << error.substr(0, 300);
    }
    // The note counts what was dropped: 100000 - 200 = 99800.
    EXPECT_NE(Run("tap " + huge)["error"].get<std::string>().find("(99800 more characters)"),
              std::string::npos);
}

}  // namespace
