// A settings store that refuses writes: each setter says so, the value stands in memory,
// the player is told once per streak, and what was refused is written with the next change
// the store takes, at the retries, or carried over a refresh. Stored values that do not read
// are logged as negative ones are.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "General/GeneralData.h"
#include "General/SaveStatus.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/SqlitePreferences.h"
#include "support/HeadlessGame.h"
#include "support/LogCatcher.h"

namespace {

// A store whose sets fail while `refusing` holds, as a full disk makes them (or only the
// sets of `refusedKey`, when one is named).
class RefusingStore : public engine::MemoryPreferences {
public:
    // Switched in the middle of a test to let the disk fill up or recover.
    bool refusing = false;
    // Only SetInt looks at this, so it has to name a whole-number setting such as Coins.
    std::string refusedKey;
    // Counts attempts, refused ones included, so a test can tell how many values a retry tried to
    // write.
    int sets = 0;

    bool SetInt(const std::string& key, int value) override {
        ++sets;
        // The base class is reached only when the set is allowed, so a refused key keeps the value
        // it had.
        return !refusing && key != refusedKey && MemoryPreferences::SetInt(key, value);
    }
    bool SetFloat(const std::string& key, float value) override {
        ++sets;
        return !refusing && MemoryPreferences::SetFloat(key, value);
    }
    bool SetString(const std::string& key, const std::string& value) override {
        ++sets;
        return !refusing && MemoryPreferences::SetString(key, value);
    }
    // GeneralData's failure messages end with this text, which is how the tests recognise the
    // reason.
    std::string WriteProblem() const override { return "the disk is full"; }
};

// Joins GeneralData to the refusing store and collects the alerts meant for the player, so a test
// can count them as well as read them.
class GeneralDataSaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralData::ResetForTests();
        GeneralData::SetPreferences(&store);
        // The presenter stands in for the alert window. Each message it gets is one alert, and so
        // one streak of failures.
        SaveStatus::Instance().SetPresenter([this](const std::string& message) {
            shown.push_back(message);
            return true;
        });
    }
    // Runs before the members are destroyed, so the reset happens while the store still exists.
    void TearDown() override { GeneralData::ResetForTests(); }

    static GeneralData& Data() { return GeneralData::Instance(); }

    RefusingStore store;
    std::vector<std::string> shown;
    enginetest::LogCatcher log;
};

TEST_F(GeneralDataSaveFailure, ARefusedSetSaysSoAndTheValueStandsInMemory) {
    // A value the store has accepted first, so that the refusal below has something to leave in
    // place.
    ASSERT_TRUE(Data().SetCash(100));
    store.refusing = true;
    int raised = 0;
    // Listeners must hear of the change even when it wasn't saved, because the new value holds for
    // the session.
    Data().OnCashAmountChange.Subscribe([&] { ++raised; });
    EXPECT_FALSE(Data().SetCash(250));
    EXPECT_EQ(Data().Cash(), 250) << "the change stands for the session";
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(store.GetInt("Cash", 0), 100) << "the store kept what it had";
    EXPECT_TRUE(Data().HasUnsavedValues());
    EXPECT_TRUE(SaveStatus::Instance().Failing(SaveStatus::kSettings));
    EXPECT_EQ(SaveStatus::Instance().Reason(), "the disk is full");
    // This text differs from the alert at the end of the test: one speaks of the settings, the
    // other of the player's progress.
    EXPECT_EQ(SaveStatus::Instance().TakeUnanswered(), "the settings could not be saved: the disk is full");

    // More failures in the same streak: no second alert.
    EXPECT_FALSE(Data().SetCoins(3));
    EXPECT_FALSE(Data().SetOnBoardingComplete(true));
    EXPECT_FALSE(Data().SetScheduledMeetings("[1]"));
    EXPECT_FALSE(Data().SetSFX_Volume(0.5f));
    EXPECT_FALSE(GeneralData::StoreString("GraphicsQuality", "low"));
    // One alert for six refused sets of whole numbers, a flag, texts and a decimal.
    EXPECT_EQ(shown, (std::vector<std::string>{"Your progress could not be saved: the disk is full"}));
}

TEST_F(GeneralDataSaveFailure, TheNextChangeTheStoreTakesCarriesEveryRefusedValue) {
    store.refusing = true;
    EXPECT_FALSE(Data().SetCash(250));
    EXPECT_FALSE(Data().SetSFX_Volume(0.25f));
    // Stored by key and not through a setter of its own, yet it has to be remembered and written
    // later like the others.
    EXPECT_FALSE(GeneralData::StoreFloat("MouseLook", 0.3f));
    store.refusing = false;
    // No retry is asked for. Accepting the coins alone must bring the cash and both decimals into
    // the store too.
    EXPECT_TRUE(Data().SetCoins(7));
    EXPECT_EQ(store.GetInt("Cash", 0), 250);
    EXPECT_EQ(store.GetInt("Coins", 0), 7);
    EXPECT_EQ(store.GetFloat("SFX_Volume", 0.0f), 0.25f);
    EXPECT_EQ(store.GetFloat("MouseLook", 0.0f), 0.3f);
    EXPECT_FALSE(Data().HasUnsavedValues());
    EXPECT_FALSE(SaveStatus::Instance().Failing());

    // A new streak alerts again.
    store.refusing = true;
    EXPECT_FALSE(Data().SetCash(1));
    // One alert for each of the two streaks. The successful write in between ended the first.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(GeneralDataSaveFailure, AChangeTakenWhileAnEarlierValueIsStillRefusedKeepsTheStreak) {
    store.refusing = true;
    EXPECT_FALSE(Data().SetCash(40));
    EXPECT_FALSE(Data().SetCoins(4));
    store.refusing = false;
    // From here the store takes everything except the coins, so the carried values split: the cash
    // gets through and the coins don't.
    store.refusedKey = "Coins";
    // The result speaks only for the value being set. It is true although the coins are still
    // waiting, which only SaveStatus shows.
    EXPECT_TRUE(Data().SetLevelNumber(2)) << "its own value was stored";
    EXPECT_EQ(store.GetInt("LevelNumber", 0), 2);
    EXPECT_EQ(store.GetInt("Cash", 0), 40);
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_TRUE(SaveStatus::Instance().Failing(SaveStatus::kSettings));
    EXPECT_EQ(shown.size(), 1u) << "the streak went on: no second alert";
    store.refusedKey.clear();
    // Writes the coins without any new change, and with nothing left over the streak ends.
    SaveStatus::Instance().RetryPending();
    EXPECT_EQ(store.GetInt("Coins", 0), 4);
    EXPECT_FALSE(SaveStatus::Instance().Failing());
}

TEST_F(GeneralDataSaveFailure, TheRetriesAtPauseAndQuitWriteWhatWasRefused) {
    store.refusing = true;
    EXPECT_FALSE(Data().SetLevelNumber(4));
    SaveStatus::Instance().RetryPending();  // still refused: nothing lost, still failing
    EXPECT_TRUE(Data().HasUnsavedValues());
    EXPECT_TRUE(SaveStatus::Instance().Failing());
    store.refusing = false;
    const int setsBefore = store.sets;
    SaveStatus::Instance().RetryPending();
    // Exactly one set: the retry writes only what was refused, not all settings again.
    EXPECT_EQ(store.sets, setsBefore + 1);
    EXPECT_EQ(store.GetInt("LevelNumber", 0), 4);
    EXPECT_FALSE(SaveStatus::Instance().Failing());
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(GeneralDataSaveFailure, ARefreshCarriesTheRefusedValuesOver) {
    store.refusing = true;
    EXPECT_FALSE(Data().SetCash(999));
    EXPECT_FALSE(Data().SetScheduledMeetings("[2]"));
    // A refresh normally reads everything anew from the store, which never took the 999. Without
    // the carry-over the cash would fall back to its default of 12000.
    GeneralData::RefreshGeneralData();  // a restart of the scene while the disk is still full
    EXPECT_EQ(Data().Cash(), 999);
    EXPECT_EQ(Data().ScheduledMeetings(), "[2]");
    EXPECT_TRUE(Data().HasUnsavedValues());
    store.refusing = false;
    EXPECT_TRUE(Data().SetCoins(1));
    EXPECT_EQ(store.GetInt("Cash", 0), 999);
    EXPECT_EQ(store.GetString("ScheduledMeetings", ""), "[2]");
}

TEST_F(GeneralDataSaveFailure, ARefreshWritesTheRefusedValuesWhenTheStoreTakesThemAgain) {
    store.refusing = true;
    EXPECT_FALSE(Data().SetCash(321));
    store.refusing = false;
    // No setter and no RetryPending follows: the refresh itself has to write the value.
    GeneralData::RefreshGeneralData();
    EXPECT_EQ(store.GetInt("Cash", 0), 321);
    EXPECT_FALSE(Data().HasUnsavedValues());
}

// ---- stored values that do not read --------------------------------------------------------

struct UnreadableCase {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    // Holds the last two columns of the inserted row, the type number and the value, separated by
    // a comma.
    const char* sql;  // stored under "Cash" by another program
    const char* logged;
};

// GoogleTest finds this overload by its name and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableSetting : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSetting, IsLoggedAndTheDefaultUsedWhileTheFileKeepsIt) {
    GeneralData::ResetForTests();
    testsupport::TempDir dir;
    // Opening and dropping the store once creates the file with its table, so the insert below has
    // somewhere to go.
    const std::filesystem::path file = dir / "preferences.sqlite";
    { ASSERT_NE(engine::SqlitePreferences::Open(file, nullptr), nullptr); }
    // A plain SQLite connection gets past the typed setters, which could not leave such a value in
    // the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // For the first case this gives VALUES ('Cash', 1, 'a lot').
    const std::string insert = std::string("INSERT INTO preferences VALUES ('Cash', ") + GetParam().sql + ")";
    ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    auto store = engine::SqlitePreferences::Open(file, nullptr);
    ASSERT_NE(store, nullptr);
    GeneralData::SetPreferences(store.get());
    // Created before the first read of the cash, since that read is what writes the line.
    enginetest::LogCatcher log;
    EXPECT_EQ(GeneralData::Instance().Cash(), 12000);
    EXPECT_TRUE(log.Contains(
        "GeneralData", std::string("stored Cash is unreadable (") + GetParam().logged + "); using 12000"))
        << log.All();
    EXPECT_EQ(GeneralData::Instance().Cash(), 12000);
    EXPECT_EQ(log.Count("stored Cash"), 1u) << "the fallback is cached, so it is reported once";
    // The value is still unreadable in the file, so the default was used but not written over it.
    EXPECT_NE(store->Unreadable("Cash", engine::PreferenceType::Int), "")
        << "the stored value is left as it was";
    // GeneralData was given only a plain pointer, so it is reset before the local store goes away.
    GeneralData::ResetForTests();
}

// 4294967296 is 2 to the power of 32. Cut to 32 bits it would become 0 and pass for a real amount,
// so it must be reported and not converted.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableSetting,
    ::testing::Values(UnreadableCase{"Text", "1, 'a lot'", "holds the text \"a lot\", not a number"},
                      UnreadableCase{"Beyond32Bits", "1, 4294967296",
                                     "holds 4294967296, beyond the 32-bit range"},
                      UnreadableCase{"AFraction", "1, 2.5", "holds 2.5, not a whole number"},
                      UnreadableCase{"StoredAsAFloat", "2, 2.5", "holds 2.5, stored as a decimal number"}),
    [](const auto& param) { return std::string(param.param.name); });

// The store in memory keeps the type along with the value, so a text under Coins is caught as
// well. Its message names the type but not the content, and the default here is 10.
TEST(UnreadableSettingInMemory, AValueOfAnotherTypeIsLoggedToo) {
    GeneralData::ResetForTests();
    engine::MemoryPreferences store;
    store.SetString("Coins", "many");
    GeneralData::SetPreferences(&store);
    enginetest::LogCatcher log;
    EXPECT_EQ(GeneralData::Instance().Coins(), 10);
    EXPECT_TRUE(log.Contains("GeneralData", "stored Coins is unreadable (holds a text); using 10"))
        << log.All();
    GeneralData::ResetForTests();
}

}  // namespace
