// The whole game on damaged or unusable storage: it starts, says what happened, keeps the
// player's bytes, and once the cause is fixed the next start reads them. A disk that fills up
// during play makes the command that changed something answer ok:false and the player sees
// one alert, until a write succeeds again.

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_storage/StorageTestSupport.h"
#include "support/GameInProcess.h"
#include "support/LogCatcher.h"
#include "support/SmallDisk.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using storage_test::ReadRaw;
using storage_test::WriteRaw;
using testsupport::GameInProcess;
using testsupport::SmallDisk;

constexpr const char* kGarage = "TallowbyData.json";
constexpr const char* kSettings = "preferences.sqlite";
// 16 * 1024 kilobytes is 16 MB, the size given to each SmallDisk here.
constexpr std::size_t kDiskKilobytes = 16 * 1024;

// What the alert box shows now, or "" when it is closed.
std::string AlertOnScreen(GameInProcess& game) {
    // This runs a console command of its own. The text is found by its full path, and a closed box
    // is recognised by that element being absent from the list.
    const Json ui = game.Run("ui");
    for (const Json& element : ui["elements"]) {
        if (element["path"] == "Canvas/Alert/Box/Description/Text") return element["text"].get<std::string>();
    }
    return "";
}

// Every file of the folder but the log (which the game appends to) and the disk's filler.
std::map<std::string, std::string> PlayerFiles(const fs::path& dir) {
    // Keys are paths relative to the folder, so a file inside a subfolder appears as
    // TallowbyData.json/notes.txt. The names in a case's kept map must have the same form.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        // rfind with position 0 is a prefix test, so files whose names merely begin with
        // usedcars.log are left out as well.
        if (!entry.is_regular_file() || name.rfind("usedcars.log", 0) == 0 || name == "filler") continue;
        files[name] = ReadRaw(entry.path());
    }
    return files;
}

// The first column of the first row a query gives, as text.
std::string Query(const fs::path& file, const std::string& query) {
    sqlite3* db = nullptr;
    std::string result;
    // Opening read-only means that the query neither creates a missing file nor alters the data it
    // is there to observe. A failed open, a bad query, no row and a NULL all give an empty string.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied into result first.
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// sqlite3_open creates the file when it is missing, which ForeignDatabase relies on. A failed
// ASSERT leaves this function but not the test that called it.
void Sql(const fs::path& file, const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// A player's data folder after one session: cash 12345 and one car in the garage.
void PlayOneSession(const fs::path& dir) {
    // 12000 + 345 gives the 12345 that the cases look for. The game ends when this function
    // returns, so the files are closed before anyone copies or damages them.
    GameInProcess game(dir);
    game.UntilRunning();
    ASSERT_TRUE(game.Run("testpanel cash 345")["ok"]);
    ASSERT_TRUE(game.Run("testpanel car 0")["ok"]);
}

// The working state of one case, handed to its damage, kept, probe and fix functions in turn.
struct Folder {
    fs::path dir;
    SmallDisk* disk = nullptr;                // when the case needs a disk of its own
    std::map<std::string, std::string> good;  // the files after the good session
};

// One row of the table. The test calls damage, then kept and probe, starts the game, compares
// both, and calls fix before the last start. After fix the folder must again yield cash 12345 and
// one car, and be writable.
struct StorageCase {
    const char* name;
    bool ownDisk;
    std::function<void(Folder&)> damage;
    // What the start must say: in the alerts (or, when it starts with "log:", in the log).
    std::string told;
    // The files the damage left that must be there, byte for byte, after the start.
    std::function<std::map<std::string, std::string>(Folder&)> kept;
    int cash;  // what the damaged start plays with
    // The change that cannot be saved, when the start cannot save; empty when it can.
    const char* refused;
    std::function<void(Folder&)> fix;
    // What else the start must leave as it was (read before and after it), when anything.
    std::function<std::string(Folder&)> probe = {};
};

// GoogleTest finds this overload by its name and prints the case name in messages instead of the
// raw bytes of the struct.
void PrintTo(const StorageCase& c, std::ostream* os) { *os << c.name; }

// The table's tests are registered as Table/UnusableStorage, so the plain TESTs further down form
// a separate suite, and a filter of UnusableStorage.* selects those without the table.
class UnusableStorage : public ::testing::TestWithParam<StorageCase> {};

TEST_P(UnusableStorage, TheGameStartsSaysWhatHappenedKeepsTheBytesAndReadsThemOnceFixed) {
    const StorageCase& c = GetParam();
    testsupport::TempDir temp;
    std::unique_ptr<SmallDisk> disk;
    Folder folder;
    if (c.ownDisk) {
        disk = std::make_unique<SmallDisk>(kDiskKilobytes);
        // The disk is declared before the games, so it outlives them. Where it cannot be mounted,
        // the case is skipped rather than failed.
        if (!disk->Mounted()) GTEST_SKIP() << disk->Why();
        folder.dir = disk->Path() / "data";
        folder.disk = disk.get();
    } else {
        folder.dir = temp.Path();
    }
    PlayOneSession(folder.dir);
    folder.good = PlayerFiles(folder.dir);
    c.damage(folder);
    // Taken after the damage, so what must survive is the damaged bytes, not the good ones. The
    // names are those expected after the start: the broken settings are listed under
    // preferences.sqlite.corrupt-1, for instance.
    const std::map<std::string, std::string> kept = c.kept(folder);
    const std::string probed = c.probe ? c.probe(folder) : "";

    {
        // The catcher must exist before the game does, or the lines logged during the start would
        // be missed.
        enginetest::LogCatcher log;
        GameInProcess game(folder.dir);
        game.UntilRunning();
        const Json state = game.Run("state");
        const Json& storage = state["storage"];
        // The prefix is four characters long and is cut off with substr(4) before the search.
        if (c.told.rfind("log:", 0) == 0) {
            EXPECT_TRUE(log.Contains(c.told.substr(4))) << log.All();
        } else {
            // ASSERT, because the next check reads element 0. The same words must stand both in
            // the state's alert list and in the box on screen.
            ASSERT_FALSE(storage["alerts"].empty()) << storage.dump();
            EXPECT_NE(storage["alerts"][0].get<std::string>().find(c.told), std::string::npos)
                << storage.dump();
            EXPECT_NE(AlertOnScreen(game).find(c.told), std::string::npos) << AlertOnScreen(game);
        }
        EXPECT_EQ(state["settings"]["Cash"], c.cash);
        // An empty refused text means that this start can save, so saving must read ok and no
        // refused command is tried.
        EXPECT_EQ(storage["saving"], *c.refused == '\0' ? "ok" : "failing") << storage.dump();
        if (*c.refused != '\0') {
            const Json answer = game.Run(c.refused);
            EXPECT_FALSE(answer["ok"]) << answer.dump();
            EXPECT_NE(answer["error"].get<std::string>().find("stands in memory"), std::string::npos);
        }
    }
    // Read after the block above has ended the game, so anything written at quit is covered too.
    // Files that are not in kept may appear or change freely.
    const std::map<std::string, std::string> after = PlayerFiles(folder.dir);
    for (const auto& [name, bytes] : kept) {
        ASSERT_EQ(after.count(name), 1u) << name << " is gone";
        EXPECT_TRUE(after.at(name) == bytes) << name << " was changed";
    }
    // The settings database may change as a file while the value in question must not, so these
    // cases compare the one stored value instead of bytes.
    if (c.probe) {
        EXPECT_EQ(c.probe(folder), probed) << "the stored value was changed";
    }

    // The repair is made while no game has the folder open, and the start after it must bring back
    // the progress of the good session.
    c.fix(folder);
    GameInProcess game(folder.dir);
    game.UntilRunning();
    const Json state = game.Run("state");
    EXPECT_EQ(state["settings"]["Cash"], 12345);
    EXPECT_EQ(state["garage"]["vehicles"].size(), 1u);
    EXPECT_EQ(state["storage"]["saving"], "ok") << state["storage"].dump();
    EXPECT_EQ(state["storage"]["dataFolder"], "writable");
    EXPECT_TRUE(game.Run("testpanel coins 1")["ok"]);
}

// The settings file with its journal files out of the way, so that `bytes` is all there is.
void ReplaceSettings(Folder& f, const std::string& bytes) {
    // SQLite would apply a leftover -wal file to the database beside it, mixing old pages with the
    // new bytes. Removing a file that does not exist is no error for fs::remove.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(f.dir / (std::string(kSettings) + suffix));
    WriteRaw(f.dir / kSettings, bytes);
}

// Another program's database, with a table of the same name.
std::string ForeignDatabase() {
    // The scratch folder goes away on return, so the database is read into memory first. Its table
    // lacks the key, type and value columns that SetCash and StoredCash use.
    testsupport::TempDir scratch;
    const fs::path file = scratch / "foreign.sqlite";
    Sql(file,
        "CREATE TABLE preferences (name TEXT, data BLOB); INSERT INTO preferences VALUES ('Cash', 'x')");
    return ReadRaw(file);
}

// Puts back just the main database file, so the cash of the good session must already be in it and
// not in a journal.
void RestoreGoodSettings(Folder& f) { ReplaceSettings(f, f.good.at(kSettings)); }

// Reads the file now under one name and expects it after the start under another. With equal names
// it demands that the file stays where it is.
std::map<std::string, std::string> Only(Folder& f, const std::string& from, const std::string& as) {
    return {{as, ReadRaw(f.dir / from)}};
}

// The value is pasted in as SQL, so its spelling decides the stored type: 'plenty' in quotes is
// text, 4294967296 an integer, 2.5 a fraction. The row must exist, since an UPDATE that matches
// nothing also succeeds.
void SetCash(Folder& f, const std::string& value) {
    Sql(f.dir / kSettings, "UPDATE preferences SET type = 1, value = " + value + " WHERE key = 'Cash'");
}

std::string StoredCash(Folder& f) {
    // quote() returns the value as an SQL literal, so the text '12345' and the number 12345 give
    // different results and a change of type would show as well.
    return Query(f.dir / kSettings, "SELECT quote(value) FROM preferences WHERE key = 'Cash'");
}

// Cash is 12000 where the settings or the Cash value cannot be read, and 12345 where the damage
// leaves them readable. The three bad Cash values are reported in the log, not in an alert, and
// leave the settings file in use, so StoredCash watches the value while kept watches the garage.
const StorageCase kCases[] = {
    {"PreferencesOfAnotherShape", false, [](Folder& f) { ReplaceSettings(f, ForeignDatabase()); },
     "The file is kept as preferences.sqlite.corrupt-1",
     [](Folder& f) { return Only(f, kSettings, std::string(kSettings) + ".corrupt-1"); }, 12000, "",
     RestoreGoodSettings},
    {"PreferencesNotADatabase", false, [](Folder& f) { ReplaceSettings(f, "these are not my settings\n"); },
     "The file is kept as preferences.sqlite.corrupt-1",
     [](Folder& f) { return Only(f, kSettings, std::string(kSettings) + ".corrupt-1"); }, 12000, "",
     RestoreGoodSettings},
    {"GarageNotJson", false, [](Folder& f) { WriteRaw(f.dir / kGarage, R"([{"vehicleRegistryIndex":0,)"); },
     "The file is kept as TallowbyData.json.corrupt-1",
     [](Folder& f) { return Only(f, kGarage, std::string(kGarage) + ".corrupt-1"); }, 12345, "",
     [](Folder& f) { WriteRaw(f.dir / kGarage, f.good.at(kGarage)); }},
    {"CashHoldsText", false, [](Folder& f) { SetCash(f, "'plenty'"); },
     "log:stored Cash is unreadable (holds the text \"plenty\", not a number); using 12000",
     [](Folder& f) { return Only(f, kGarage, kGarage); }, 12000, "", [](Folder& f) { SetCash(f, "12345"); },
     StoredCash},
    {"CashBeyond32Bits", false, [](Folder& f) { SetCash(f, "4294967296"); },
     "log:stored Cash is unreadable (holds 4294967296, beyond the 32-bit range); using 12000",
     [](Folder& f) { return Only(f, kGarage, kGarage); }, 12000, "", [](Folder& f) { SetCash(f, "12345"); },
     StoredCash},
    {"CashAFraction", false, [](Folder& f) { SetCash(f, "2.5"); },
     "log:stored Cash is unreadable (holds 2.5, not a whole number); using 12000",
     [](Folder& f) { return Only(f, kGarage, kGarage); }, 12000, "", [](Folder& f) { SetCash(f, "12345"); },
     StoredCash},
    {"FolderInTheGaragesPlace", false,
     [](Folder& f) {
         fs::remove(f.dir / kGarage);
         // The file has to go first, since a directory cannot be created under a name that a file
         // holds. The note inside is the player's data that the start must not touch.
         fs::create_directories(f.dir / kGarage);
         WriteRaw(f.dir / kGarage / "notes.txt", "mine");
     },
     "Your progress could not be saved: a folder is in the way of TallowbyData.json",
     [](Folder& f) {
         return Only(f, std::string(kGarage) + "/notes.txt", std::string(kGarage) + "/notes.txt");
     },
     12345, "testpanel car 1",
     [](Folder& f) {
         // remove_all, because the folder still holds the note and fs::remove refuses a directory
         // that is not empty.
         fs::remove_all(f.dir / kGarage);
         WriteRaw(f.dir / kGarage, f.good.at(kGarage));
     }},
    {"ReadOnlyDataFolder", true,
     [](Folder& f) { ASSERT_TRUE(f.disk->SetReadOnly(true)) << "cannot remount read-only"; },
     "Your progress could not be saved: the data folder is read-only",
     [](Folder& f) { return PlayerFiles(f.dir); }, 12345, "testpanel coins 5",
     [](Folder& f) { ASSERT_TRUE(f.disk->SetReadOnly(false)); }},
    {"FullDiskAtStart", true, [](Folder& f) { f.disk->Fill(); },
     "Your progress could not be saved: the disk is full", [](Folder& f) { return PlayerFiles(f.dir); },
     12345, "testpanel coins 5", [](Folder& f) { f.disk->Free(); }},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, UnusableStorage, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(UnusableStorage, TheStateSaysTheDataFolderIsReadOnly) {
    SmallDisk disk(kDiskKilobytes);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    PlayOneSession(disk.Path());
    // The first session has ended by now, so the disk is remounted with no game running on it.
    ASSERT_TRUE(disk.SetReadOnly(true));
    GameInProcess game(disk.Path());
    game.UntilRunning();
    const Json storage = game.Run("state")["storage"];
    EXPECT_TRUE(storage["dataFolderReadOnly"]) << storage.dump();
    EXPECT_EQ(storage["dataFolder"], "the data folder is read-only");
    EXPECT_EQ(storage["alerts"].size(), 1u) << storage.dump();
}

TEST(UnusableStorage, ADiskThatFillsDuringPlayAnswersOkFalseAndAlertsOnceUntilAWriteSucceeds) {
    SmallDisk disk(kDiskKilobytes);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    {
        GameInProcess game(disk.Path());
        game.UntilRunning();
        ASSERT_TRUE(game.Run("testpanel car 0")["ok"]);
        EXPECT_EQ(AlertOnScreen(game), "");
        // Filled after the first car was saved, so the failures below are the first of this streak
        // and no alert is open yet.
        disk.Fill();

        const Json cash = game.Run("testpanel cash 100");
        EXPECT_FALSE(cash["ok"]) << cash.dump();
        EXPECT_EQ(cash["error"],
                  "the settings could not be saved: the disk is full (the change stands in memory for this "
                  "session; the game tries again at the next change, at pause and at quit)");
        EXPECT_EQ(AlertOnScreen(game), "Your progress could not be saved: the disk is full");
        // The garage is a second file failing for the same cause, yet the alert count below must
        // stay at one.
        const Json car = game.Run("testpanel car 1");
        EXPECT_FALSE(car["ok"]) << car.dump();
        EXPECT_NE(car["error"].get<std::string>().find("the garage could not be saved: the disk is full"),
                  std::string::npos)
            << car.dump();
        Json state = game.Run("state");
        EXPECT_EQ(state["settings"]["Cash"], 12100) << "the change stands in memory";
        EXPECT_EQ(state["garage"]["vehicles"].size(), 2u);
        EXPECT_EQ(state["storage"]["saving"], "failing");
        EXPECT_EQ(state["storage"]["alerts"].size(), 1u) << "one alert for the whole streak";
        EXPECT_TRUE(game.Run("state")["ok"]) << "a command that writes nothing is not refused";

        disk.Free();
        // The box stays open after the disk has room again, until it is dismissed here.
        ASSERT_TRUE(game.Run("tap Canvas/Alert/Box/GotIt")["ok"]);
        EXPECT_EQ(AlertOnScreen(game), "");
        const Json tapped = game.Run("tap Canvas/HUD/Pause");  // the pause writes both again
        ASSERT_TRUE(tapped["ok"]) << tapped.dump();
        ASSERT_TRUE(game.Run("state")["panels"]["pause"]);
        state = game.Run("state");
        EXPECT_EQ(state["storage"]["saving"], "ok") << state["storage"].dump();
        EXPECT_TRUE(game.Run("testpanel coins 1")["ok"]);
    }
    GameInProcess again(disk.Path());
    again.UntilRunning();
    const Json state = again.Run("state");
    // 12000 + 100: the change whose own write was refused reached the disk later. The coin added
    // after recovery gives 10 + 1 = 11.
    EXPECT_EQ(state["settings"]["Cash"], 12100);
    EXPECT_EQ(state["settings"]["Coins"], 11);
    EXPECT_EQ(state["garage"]["vehicles"].size(), 2u);
}

TEST(UnusableStorage, AFailureBetweenCommandsIsNoCommandsFailure) {
    testsupport::TempDir dir;
    // A folder under the garage's name makes its write fail even though the disk has room.
    fs::create_directories(dir / kGarage);  // the first start's write of the garage fails
    GameInProcess game(dir.Path());
    game.UntilRunning();  // frames stepped outside any command, as a window runs them
    const Json state = game.Run("state");
    // The failure is still listed under storage, but it came before this command, so the answer
    // stays ok.
    EXPECT_TRUE(state["ok"]) << state.dump();
    EXPECT_EQ(state["storage"]["failing"]["garage"], "a folder is in the way of TallowbyData.json");
    const Json frames = game.Run("frames 2");
    EXPECT_TRUE(frames["ok"]) << "nothing failed during it: " << frames.dump();
}

TEST(UnusableStorage, WhatTheGarageHeldWhenTheDiskWasFullIsWrittenAtQuit) {
    SmallDisk disk(kDiskKilobytes);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    {
        GameInProcess game(disk.Path());
        game.UntilRunning();
        disk.Fill();
        // The car is now held in memory alone. No command follows before the block ends, so the
        // write at quit is the one that must save it.
        EXPECT_FALSE(game.Run("testpanel car 2")["ok"]);
        disk.Free();  // and the player quits without another change
    }
    GameInProcess again(disk.Path());
    again.UntilRunning();
    const Json garage = again.Run("state")["garage"]["vehicles"];
    ASSERT_EQ(garage.size(), 1u);
    EXPECT_EQ(garage[0]["vehicleRegistryIndex"], 2);
}

TEST(UnusableStorage, WhatTheGarageHeldWhenTheDiskWasFullIsWrittenBeforeARestart) {
    SmallDisk disk(kDiskKilobytes);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    GameInProcess game(disk.Path());
    game.UntilRunning();
    disk.Fill();
    EXPECT_FALSE(game.Run("testpanel car 2")["ok"]);
    ASSERT_TRUE(game.Run("tap Got It")["ok"]);  // the alert
    ASSERT_TRUE(game.Run("tap Pause")["ok"]);
    EXPECT_TRUE(game.Run("state storage")["storage"]["failing"].contains("garage"))
        << "the retry at pause fails too";
    // Freed after the retry at pause has failed, which leaves the restart as the step that must
    // write the held car before the new scene reads the file.
    disk.Free();
    const Json restarted = game.Run("tap Restart");
    ASSERT_TRUE(restarted["ok"]) << restarted.dump();
    // Gives the new scene time to get through its start delay and read the garage file.
    game.Wait(3.0f);
    const Json garage = game.Run("state")["garage"]["vehicles"];
    ASSERT_EQ(garage.size(), 1u) << "the new scene read the held car";
    EXPECT_EQ(garage[0]["vehicleRegistryIndex"], 2);
}

TEST(UnusableStorage, ASettingsWriteThatSucceedsWritesTheGarageTooWithoutBlamingTheCommand) {
    SmallDisk disk(kDiskKilobytes);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    GameInProcess game(disk.Path());
    game.UntilRunning();
    disk.Fill();
    EXPECT_FALSE(game.Run("testpanel car 2")["ok"]);
    disk.Free();
    // This command changes the settings alone. Its successful write must bring the waiting garage
    // along, and the earlier garage failure must not turn its answer into ok:false.
    const Json coins = game.Run("testpanel coins 1");
    EXPECT_TRUE(coins["ok"]) << coins.dump();
    EXPECT_EQ(game.Run("state")["storage"]["saving"], "ok");
    // The file is read while the game is still open, so the car cannot have been written by the
    // save at quit.
    EXPECT_NE(ReadRaw(disk.Path() / kGarage).find("\"vehicleRegistryIndex\":2"), std::string::npos);
}

}  // namespace
