/*
 * Checks the record of device properties: its defaults, the memory size read from the system, and
 * the overrides given as a name and a text value. Overrides are applied one after another to the
 * same object, and a later one may replace or depend on an earlier one. Tables of good and bad
 * values fix the contract: a good override changes its fields and leaves the error text alone,
 * while a bad one changes nothing and explains itself. The error pointer may be null in both
 * cases.
 */
#include "engine/core/DeviceFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

using Orientation = DeviceFacts::Orientation;

TEST(DeviceFactsTest, Defaults) {
    const DeviceFacts facts;
    // Zero stands for an unknown memory size. The parser below returns the same value when it
    // finds no usable figure.
    EXPECT_EQ(facts.memoryMegabytes, 0);
    EXPECT_EQ(facts.screenWidth, 1280);
    EXPECT_EQ(facts.screenHeight, 720);
    EXPECT_EQ(facts.dpi, 96.0f);
    EXPECT_EQ(facts.safeX, 0.0f);
    EXPECT_EQ(facts.safeY, 0.0f);
    // The default safe area is the whole default screen.
    EXPECT_EQ(facts.safeWidth, 1280.0f);
    EXPECT_EQ(facts.safeHeight, 720.0f);
    EXPECT_EQ(facts.orientation, Orientation::LandscapeLeft);
    // An empty optional means that no override is set, which is different from an override to
    // false.
    EXPECT_FALSE(facts.internetOverride.has_value());
}

TEST(DeviceFactsTest, FromSystemReadsTheMachinesMemory) {
    const DeviceFacts facts = DeviceFacts::FromSystem();
    DeviceFacts expected;
    // Memory differs from machine to machine, so it is copied over. The comparison then covers the
    // remaining fields against their defaults.
    expected.memoryMegabytes = facts.memoryMegabytes;
    EXPECT_EQ(facts, expected);  // nothing else comes from the system
#if defined(__linux__)
    EXPECT_GT(facts.memoryMegabytes, 0);
    std::ifstream file("/proc/meminfo");
    std::ostringstream text;
    text << file.rdbuf();
    const int fromMeminfo = DeviceFacts::MemoryMegabytesFromMeminfo(text.str());
    ASSERT_GT(fromMeminfo, 0);
    // The two figures need not match to the megabyte, so about one percent is allowed: for 16000
    // MB the margin is 161.
    EXPECT_NEAR(facts.memoryMegabytes, fromMeminfo, fromMeminfo / 100 + 1);
#endif
}

TEST(DeviceFactsTest, MeminfoParsing) {
    // The file gives kilobytes and the result is in megabytes: 16384000 / 1024 = 16000.
    EXPECT_EQ(DeviceFacts::MemoryMegabytesFromMeminfo("MemTotal:       16384000 kB\nMemFree:  1000 kB\n"),
              16000);
    // The label is searched for, so the line need not come first. A missing line, a value that is
    // no number and an empty text all give 0.
    EXPECT_EQ(DeviceFacts::MemoryMegabytesFromMeminfo("MemFree: 1 kB\nMemTotal: 2097152 kB\n"), 2048);
    EXPECT_EQ(DeviceFacts::MemoryMegabytesFromMeminfo("MemFree: 1000 kB\n"), 0);
    EXPECT_EQ(DeviceFacts::MemoryMegabytesFromMeminfo("MemTotal: lots\n"), 0);
    EXPECT_EQ(DeviceFacts::MemoryMegabytesFromMeminfo(""), 0);
}

struct Good {
    const char* name;
    const char* value;
    // A plain function pointer, so the lambdas in the table cannot capture anything and see just
    // the facts passed to them.
    void (*check)(const DeviceFacts&);
};

// The table also shows what the parser tolerates: spaces around a number, an upper case X between
// width and height, fractions for dpi and the safe area, and an empty value for the offline and
// online switches. Offline stores false and online stores true, since the field tells whether
// there is internet.
TEST(DeviceFactsTest, GoodOverrides) {
    const std::vector<Good> cases = {
        {"memory", "2048", [](const DeviceFacts& f) { EXPECT_EQ(f.memoryMegabytes, 2048); }},
        {"memory", " 512 ", [](const DeviceFacts& f) { EXPECT_EQ(f.memoryMegabytes, 512); }},
        {"screen", "1920x1080",
         [](const DeviceFacts& f) {
             EXPECT_EQ(f.screenWidth, 1920);
             EXPECT_EQ(f.screenHeight, 1080);
         }},
        {"screen", "750X1334",
         [](const DeviceFacts& f) {
             EXPECT_EQ(f.screenWidth, 750);
             EXPECT_EQ(f.screenHeight, 1334);
         }},
        {"dpi", "326", [](const DeviceFacts& f) { EXPECT_EQ(f.dpi, 326.0f); }},
        {"dpi", "401.5", [](const DeviceFacts& f) { EXPECT_EQ(f.dpi, 401.5f); }},
        {"safe-area", "0,44,1280,676",
         [](const DeviceFacts& f) {
             EXPECT_EQ(f.safeX, 0.0f);
             EXPECT_EQ(f.safeY, 44.0f);
             EXPECT_EQ(f.safeWidth, 1280.0f);
             EXPECT_EQ(f.safeHeight, 676.0f);
         }},
        {"safe-area", "10.5, 0, 1260.5 ,720",
         [](const DeviceFacts& f) {
             EXPECT_EQ(f.safeX, 10.5f);
             EXPECT_EQ(f.safeWidth, 1260.5f);
         }},
        {"orientation", "left",
         [](const DeviceFacts& f) { EXPECT_EQ(f.orientation, Orientation::LandscapeLeft); }},
        {"orientation", "right",
         [](const DeviceFacts& f) { EXPECT_EQ(f.orientation, Orientation::LandscapeRight); }},
        {"orientation", "portrait",
         [](const DeviceFacts& f) { EXPECT_EQ(f.orientation, Orientation::Portrait); }},
        {"orientation", "portrait-upside-down",
         [](const DeviceFacts& f) { EXPECT_EQ(f.orientation, Orientation::PortraitUpsideDown); }},
        {"offline", "", [](const DeviceFacts& f) { EXPECT_EQ(f.internetOverride, false); }},
        {"offline", "true", [](const DeviceFacts& f) { EXPECT_EQ(f.internetOverride, false); }},
        {"online", "", [](const DeviceFacts& f) { EXPECT_EQ(f.internetOverride, true); }},
        {"online", "1", [](const DeviceFacts& f) { EXPECT_EQ(f.internetOverride, true); }},
    };
    for (const Good& c : cases) {
        DeviceFacts facts;
        // A marker text, so that a successful call that clears or writes the error is noticed.
        std::string error = "untouched";
        EXPECT_TRUE(facts.ApplyOverride(c.name, c.value, &error))
            << c.name << "=" << c.value << ": " << error;
        EXPECT_EQ(error, "untouched");
        c.check(facts);
        // Applied to a fresh object, so the null pointer is tested on its own and not after a call
        // that has already set the value.
        EXPECT_TRUE(DeviceFacts().ApplyOverride(c.name, c.value, nullptr));
    }
}

TEST(DeviceFactsTest, OfflineFalseGoesBackToARealCheck) {
    DeviceFacts facts;
    ASSERT_TRUE(facts.ApplyOverride("offline", "", nullptr));
    // Turning offline off does not force the internet on: it empties the override.
    ASSERT_TRUE(facts.ApplyOverride("offline", "false", nullptr));
    EXPECT_FALSE(facts.internetOverride.has_value());
    ASSERT_TRUE(facts.ApplyOverride("online", "", nullptr));
    ASSERT_TRUE(facts.ApplyOverride("offline", "", nullptr));  // the last one wins
    EXPECT_EQ(facts.internetOverride, false);
}

TEST(DeviceFactsTest, WholeScreenSafeAreaFollowsTheScreen) {
    DeviceFacts facts;
    // The safe area still covers the whole screen here, so it grows along with it.
    ASSERT_TRUE(facts.ApplyOverride("screen", "2340x1080", nullptr));
    EXPECT_EQ(facts.safeWidth, 2340.0f);
    EXPECT_EQ(facts.safeHeight, 1080.0f);

    DeviceFacts notched;
    // An area set by hand survives the later change of screen. It is wider than the 1280 pixels of
    // the screen at this point and still accepted, so the two overrides can be given in this
    // order.
    ASSERT_TRUE(notched.ApplyOverride("safe-area", "88,0,2164,1080", nullptr));
    ASSERT_TRUE(notched.ApplyOverride("screen", "2340x1080", nullptr));
    EXPECT_EQ(notched.safeX, 88.0f);
    EXPECT_EQ(notched.safeWidth, 2164.0f);
}

// The names that ApplyOverride knows. The test of bad values uses the list to tell a bad value
// from an unknown name, so a name left out here would lose its check of the quoted value.
constexpr std::string_view kNames[] = {"memory",      "screen",  "dpi",   "safe-area",
                                       "orientation", "offline", "online"};

struct Bad {
    const char* name;
    const char* value;
};

// The table covers empty, zero, negative, overflowing and half-numeric input. Forms that the C
// library's number parser would take, such as "nan", "inf" and "1e2", are refused as well.
// Override names and orientation values must match in case, so "Memory" and "Left" fail. A safe
// area may start at 0 but needs a width above 0.
TEST(DeviceFactsTest, BadOverridesChangeNothingAndSayWhy) {
    const std::vector<Bad> cases = {
        {"memory", ""},
        {"memory", "abc"},
        {"memory", "-5"},
        {"memory", "0"},
        {"memory", "12.5"},
        {"memory", "512MB"},
        {"memory", "99999999999"},
        {"screen", ""},
        {"screen", "1280"},
        {"screen", "x720"},
        {"screen", "1280x"},
        {"screen", "0x720"},
        {"screen", "1280x-1"},
        {"screen", "axb"},
        {"screen", "1280x720x1"},
        {"screen", "99999x720"},
        {"screen", "1280*720"},
        {"dpi", ""},
        {"dpi", "abc"},
        {"dpi", "0"},
        {"dpi", "-96"},
        {"dpi", "nan"},
        {"dpi", "inf"},
        {"dpi", "96dpi"},
        {"dpi", "1e2"},
        {"dpi", "9,6"},
        {"dpi", "+-1"},
        {"safe-area", ""},
        {"safe-area", "0,0,1280"},
        {"safe-area", "0,0,1280,720,1"},
        {"safe-area", "a,b,c,d"},
        {"safe-area", "-1,0,10,10"},
        {"safe-area", "0,0,0,720"},
        {"safe-area", "0,0,,720"},
        {"safe-area", "0;0;1280;720"},
        {"orientation", ""},
        {"orientation", "up"},
        {"orientation", "Left"},
        {"orientation", "landscape"},
        {"offline", "maybe"},
        {"online", "yes please"},
        {"colour", "red"},
        {"", ""},
        {"Memory", "2048"},
    };
    for (const Bad& c : cases) {
        DeviceFacts facts;
        // Not the default, so a failed override that reset the object would be noticed as well.
        facts.memoryMegabytes = 4096;
        const DeviceFacts before = facts;
        std::string error;
        EXPECT_FALSE(facts.ApplyOverride(c.name, c.value, &error)) << c.name << "=" << c.value;
        EXPECT_EQ(facts, before) << c.name << "=" << c.value;
        EXPECT_FALSE(error.empty()) << c.name << "=" << c.value;
        // Searching for an empty text succeeds in any string, so the check would prove nothing for
        // the nameless case.
        if (*c.name != '\0') {
            EXPECT_NE(error.find(c.name), std::string::npos) << error;
        }
        const bool known =
            std::find(std::begin(kNames), std::end(kNames), std::string_view(c.name)) != std::end(kNames);
        if (known) {
            // The refused value is quoted as it was given, so an empty one shows up as a pair of
            // quotes. The message for an unknown name leaves the value out, hence the condition.
            EXPECT_NE(error.find(std::string("\"") + c.value + "\""), std::string::npos) << error;
        }
        EXPECT_FALSE(facts.ApplyOverride(c.name, c.value, nullptr));  // no error text wanted
    }
}

TEST(DeviceFactsTest, ErrorTextIsClear) {
    DeviceFacts facts;
    std::string error;
    ASSERT_FALSE(facts.ApplyOverride("screen", "big", &error));
    // The whole text is compared, so a change of wording or of the 65536 limit must be made here
    // too.
    EXPECT_EQ(
        error,
        "screen: expected WIDTHxHEIGHT in pixels, each from 1 to 65536, like \"1280x720\", got \"big\"");
    ASSERT_FALSE(facts.ApplyOverride("colour", "red", &error));
    // The names are listed in the same order as in kNames, but the text is written out by hand. A
    // new override has to be added in both places.
    EXPECT_EQ(error,
              "unknown device override \"colour\" (known: memory, screen, dpi, safe-area, orientation, "
              "offline, online)");
}

TEST(DeviceFactsTest, OrientationNames) {
    for (Orientation o : {Orientation::LandscapeLeft, Orientation::LandscapeRight, Orientation::Portrait,
                          Orientation::PortraitUpsideDown}) {
        DeviceFacts facts;
        // Feeds the printed name back in, which ties ToString to the names that the override
        // accepts: renaming one without the other fails here.
        ASSERT_TRUE(facts.ApplyOverride("orientation", ToString(o), nullptr));
        EXPECT_EQ(facts.orientation, o);
    }
}

}  // namespace
}  // namespace engine
