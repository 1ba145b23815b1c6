/*
 * Checks how the game finds its assets folder, from the search rules alone up to an installed
 * program. The first tests call the search functions in this process, with a made-up set of usable
 * places or with small temporary folders. The InstalledGame tests install the build, move it and
 * run the real program through a shell, then read its answers, its standard error and its log.
 * They therefore need a finished build that can be installed.
 */
#include "app/AssetsSearch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessSession.h"

namespace {

namespace fs = std::filesystem;
using app::AssetsFound;
using app::AssetsRule;
using app::AssetsSearch;
using testsupport::TempDir;

// Each row says which places would be usable, and expects the folder chosen, the rule that chose
// it and the places looked at, in order. The search stops at the first hit, so `looked` ends with
// the folder found.
TEST(AssetsSearch, TakesTheFirstUsablePlaceInOrder) {
    const fs::path bin = "/opt/uc/bin";
    const AssetsSearch compiled = AssetsSearch::ForThisBuild("", bin);
    // The expected build-tree place is made by joining this path to the program's folder; an
    // absolute path would replace that folder in the join.
    ASSERT_FALSE(compiled.buildTreeRelative.empty());
    ASSERT_TRUE(compiled.buildTreeRelative.is_relative()) << compiled.buildTreeRelative;
    const fs::path nextTo = "/opt/uc/bin/assets";
    const fs::path installed = "/opt/uc/share/usedcars/assets";
    // Normalised as text, without touching the disk, since /opt/uc/bin need not exist.
    const fs::path buildTree = (bin / compiled.buildTreeRelative).lexically_normal();
    const fs::path flag = "/data/mine";

    struct Case {
        const char* what;
        fs::path flag;
        fs::path executableDir;
        std::set<fs::path> usable;
        std::optional<fs::path> folder;
        AssetsRule rule;
        std::vector<fs::path> looked;
    };
    // A flag is final: when its folder is unusable the search ends there, though two other places
    // would do. With no flag and no known program folder there is nothing to look at, so `looked`
    // stays empty.
    const Case cases[] = {
        {"the flag wins", flag, bin, {flag, nextTo, installed}, flag, AssetsRule::Flag, {flag}},
        {"a wrong flag is not replaced",
         flag,
         bin,
         {nextTo, installed},
         std::nullopt,
         AssetsRule::Flag,
         {flag}},
        {"next to the executable",
         "",
         bin,
         {nextTo, installed, buildTree},
         nextTo,
         AssetsRule::NextToExecutable,
         {nextTo}},
        {"install layout",
         "",
         bin,
         {installed, buildTree},
         installed,
         AssetsRule::InstallLayout,
         {nextTo, installed}},
        {"build tree",
         "",
         bin,
         {buildTree},
         buildTree,
         AssetsRule::BuildTree,
         {nextTo, installed, buildTree}},
        {"none found",
         "",
         bin,
         {"/elsewhere/assets"},
         std::nullopt,
         AssetsRule::Flag,
         {nextTo, installed, buildTree}},
        {"executable unknown", "", "", {nextTo, installed, buildTree}, std::nullopt, AssetsRule::Flag, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the compiled search so that the build-tree path stays as built; the row
        // replaces just the flag and the program's folder.
        AssetsSearch search = compiled;
        search.flag = c.flag;
        search.executableDir = c.executableDir;
        // The row's set stands in for the disk, so no real folder is needed.
        AssetsFound found =
            app::FindAssetsFolder(search, [&](const fs::path& place) { return c.usable.count(place) > 0; });
        EXPECT_EQ(found.folder, c.folder);
        // The rule has a meaning only with a folder; in rows that expect none, AssetsRule::Flag is
        // a filler and is not compared.
        if (c.folder) {
            EXPECT_EQ(found.rule, c.rule);
        }
        EXPECT_EQ(found.looked, c.looked);
        if (!c.folder) {
            // A failed search must tell the user each place it tried and the option that sets one
            // by hand.
            std::string message = found.Message();
            for (const fs::path& place : c.looked) EXPECT_NE(message.find(place.string()), std::string::npos);
            EXPECT_NE(message.find("--assets-dir"), std::string::npos) << message;
        }
    }
}

// The ".." is resolved as text, so "content/../stuff" becomes "stuff" under the current folder
// even though no "content" exists there.
TEST(AssetsSearch, ARelativeFlagIsTakenFromTheCurrentFolder) {
    AssetsSearch search = AssetsSearch::ForThisBuild("content/../stuff", "/opt/uc/bin");
    EXPECT_EQ(search.flag, (fs::current_path() / "stuff").lexically_normal());
}

// The marker is world/world.json and it must be a regular file: the "folderMarker" case has a
// directory of that name and is refused. An empty folder, a plain file and a missing path are
// refused too, without an exception.
TEST(AssetsSearch, AFolderIsUsableWhenItHoldsTheWorldFile) {
    TempDir dir;
    fs::create_directories(dir.Path() / "good/world");
    std::ofstream(dir.Path() / "good/world/world.json") << "{}";
    fs::create_directories(dir.Path() / "empty");
    fs::create_directories(dir.Path() / "folderMarker/world/world.json");
    std::ofstream(dir.Path() / "file") << "x";
    EXPECT_TRUE(app::IsAssetsFolder(dir.Path() / "good"));
    EXPECT_FALSE(app::IsAssetsFolder(dir.Path() / "empty"));
    EXPECT_FALSE(app::IsAssetsFolder(dir.Path() / "folderMarker"));
    EXPECT_FALSE(app::IsAssetsFolder(dir.Path() / "file"));
    EXPECT_FALSE(app::IsAssetsFolder(dir.Path() / "missing"));
}

TEST(AssetsSearch, TheBuildTreeFindsTheSourceAssetsFromItsExecutables) {
    // This test runs from the build tree, one folder below its root like the game's executable.
    AssetsFound found =
        app::FindAssetsFolder(AssetsSearch::ForThisBuild("", app::ExecutableDir()), app::IsAssetsFolder);
    ASSERT_TRUE(found.folder) << found.Message();
    EXPECT_EQ(found.rule, AssetsRule::BuildTree);
    // Compares the folders themselves and not their spelling, as the found path may be written
    // differently from the build's setting.
    EXPECT_TRUE(fs::equivalent(*found.folder, USEDCARS_ASSETS_DIR)) << *found.folder;
}

// The status starts at -1, so a command that could not be started does not pass for a success.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the command through the shell, so redirections and "cd ... &&" work in it. The status is
// what pclose gives, a wait status and not a plain exit code; the tests compare it with 0 alone.
Outcome RunShell(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    // The output is read to its end before pclose, which closes the pipe and waits for the command
    // to finish.
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) outcome.out.append(buffer, n);
    outcome.status = pclose(pipe);
    return outcome;
}

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed search
// for its text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Single quotes keep spaces and other special characters from the shell; the path must not contain
// a single quote itself.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// An installed, then moved, game run headless from another folder, with `state` and `quit`.
class InstalledGame : public ::testing::Test {
protected:
    // Installs the build into a fresh folder and then renames that folder. After the move the
    // install path no longer exists, so the program can find its content only from where it now
    // stands.
    void SetUp() override {
        // Nested as deep as the build-tree path climbs, so from the moved program it stays in here.
        base_ = dir_.Path();
        // A path that starts with "../.." would add two levels, "d/d". The argument "/x" plays no
        // part, as just the relative path is read.
        for (const fs::path& part : AssetsSearch::ForThisBuild("", "/x").buildTreeRelative) {
            if (part == "..") base_ /= "d";
        }
        const fs::path installed = base_ / "installed";
        // Standard error is joined to the output so that a failed install shows its reason in the
        // assertions below.
        Outcome install = RunShell(std::string(USEDCARS_CMAKE) + " --install " + Quoted(USEDCARS_BUILD_DIR) +
                                   " --prefix " + Quoted(installed) + " 2>&1");
        ASSERT_EQ(install.status, 0) << install.out;
        ASSERT_TRUE(fs::is_regular_file(installed / "bin/usedcars")) << install.out;
        ASSERT_TRUE(fs::is_regular_file(installed / "share/usedcars/assets/world/world.json")) << install.out;
        prefix_ = base_ / "moved";
        fs::rename(installed, prefix_);
        elsewhere_ = dir_.Path() / "elsewhere";
        fs::create_directories(elsewhere_);
        // Two commands, so a good run answers with exactly two lines.
        std::ofstream(dir_.Path() / "script.txt") << "state\nquit\n";
    }

    // Runs the moved program from `elsewhere_`; the answers in `out`, standard error in `error`.
    Outcome Play(const std::string& flags, std::string* error) {
        // Standard error goes to its own file, which leaves the answers alone in `out` to be
        // parsed. The "cd" makes "--data-dir data" and a relative --assets-dir count from
        // `elsewhere_`.
        const fs::path errorFile = dir_.Path() / "stderr.txt";
        Outcome outcome = RunShell("cd " + Quoted(elsewhere_) + " && " + Quoted(prefix_ / "bin/usedcars") +
                                   " --headless --online --seed 3 --data-dir data " + flags + " < " +
                                   Quoted(dir_.Path() / "script.txt") + " 2> " + Quoted(errorFile));
        *error = ReadAll(errorFile);
        return outcome;
    }

    // Each output line must be JSON; a stray line makes parse throw, which fails the test. The
    // count is asserted before the answers are indexed.
    static void ExpectStateThenQuit(const Outcome& outcome, const std::string& error) {
        EXPECT_EQ(outcome.status, 0) << error;
        std::istringstream lines(outcome.out);
        std::vector<nlohmann::json> answers;
        for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
        ASSERT_EQ(answers.size(), 2u) << outcome.out << error;
        EXPECT_TRUE(answers[0]["ok"]) << answers[0];
        EXPECT_TRUE(answers[0].contains("frame")) << answers[0];
        EXPECT_TRUE(answers[1]["ok"]) << answers[1];
    }

    TempDir dir_;
    fs::path base_, prefix_, elsewhere_;
};

TEST_F(InstalledGame, RunsFromAnotherFolderWithItsOwnAssets) {
    std::string error;
    ExpectStateThenQuit(Play("", &error), error);
    const std::string log = ReadAll(elsewhere_ / "data/usedcars.log");
    const fs::path assets = prefix_ / "share/usedcars/assets";
    EXPECT_NE(log.find("using " + assets.string() + " (install layout)"), std::string::npos) << log;
    // The navigation mesh baked by the build is installed with the content and loaded from there.
    EXPECT_NE(log.find("navigation mesh loaded from " + (assets / "world/world.navmesh").string()),
              std::string::npos)
        << log;
    // Finding the "loaded" line is not enough: this one shows the mesh was not built at start-up
    // as well.
    EXPECT_EQ(log.find("navigation mesh built"), std::string::npos) << log;
    // So are the marketplace's card pictures drawn by the build, where the pictures are looked for.
    std::error_code ec;
    // On an error is_empty returns false, so a missing folder would pass this check; the check of
    // `ec` after it catches that case.
    EXPECT_FALSE(fs::is_empty(assets / "VehicleRenders", ec)) << ec.message();
    EXPECT_FALSE(ec) << ec.message();
}

// Goes through three states of one installation: content moved away, content named by the flag,
// and content back in place with a flag that points elsewhere.
TEST_F(InstalledGame, WithoutItsAssetsSaysWhereItLookedAndFails) {
    const fs::path content = dir_.Path() / "content";
    fs::rename(prefix_ / "share/usedcars/assets", content);
    std::string error;
    Outcome outcome = Play("", &error);
    EXPECT_NE(outcome.status, 0);
    // The failure must be told on standard error, leaving the answer stream empty.
    EXPECT_TRUE(outcome.out.empty()) << outcome.out;
    for (const fs::path& place : {prefix_ / "bin/assets", prefix_ / "share/usedcars/assets"}) {
        EXPECT_NE(error.find(place.string()), std::string::npos) << error;
    }
    EXPECT_NE(error.find("--assets-dir"), std::string::npos) << error;

    // The flag, relative to the current folder, points it at the moved content.
    ExpectStateThenQuit(Play("--assets-dir ../content", &error), error);
    const std::string log = ReadAll(elsewhere_ / "data/usedcars.log");
    EXPECT_NE(log.find("using " + content.string() + " (--assets-dir)"), std::string::npos) << log;

    // A flag naming a folder without the content is refused, not replaced.
    fs::rename(content, prefix_ / "share/usedcars/assets");
    // The content is back in the install layout by now, so a search that fell through from the
    // wrong flag would succeed. The failure shows that it does not.
    outcome = Play("--assets-dir " + Quoted(elsewhere_), &error);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(error.find(elsewhere_.string() + " is not an assets folder"), std::string::npos) << error;
}

TEST_F(InstalledGame, ReadsItsContentFromTheFolderItFound) {
    // A content file missing from the found folder gets the game's logged fallback, not a crash;
    // the line shows the file was looked for there, not in the source tree.
    const fs::path fonts = prefix_ / "share/usedcars/assets/fonts";
    // world.json stays, so the folder still counts as an assets folder and the game starts.
    fs::remove_all(fonts);
    std::string error;
    ExpectStateThenQuit(Play("", &error), error);
    const std::string log = ReadAll(elsewhere_ / "data/usedcars.log");
    EXPECT_NE(log.find("cannot read font file '" + (fonts / "DejaVuSans.ttf").string() + "'"),
              std::string::npos)
        << log;
}

}  // namespace
