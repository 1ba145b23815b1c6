/*
 * Runs GeneralData against the fixture's `store` and `log`, covering stored keys, defaults,
 * clamping, caching and change events. Tables of pointers to members let one loop apply the same
 * check to many values, so a new row extends several tests at once. A getter reads the store once
 * and then answers from its cache, so a test that changes the store after a read calls
 * RefreshGeneralData() before it reads again. A refresh also drops listeners and run-time fields,
 * so the tests fetch Data() anew for each access and hold no reference across it.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GeneralDataFixture.h"

namespace {

using IntGetter = int (GeneralData::*)();
using IntSetter = bool (GeneralData::*)(int);
using FlagGetter = bool (GeneralData::*)();
using FlagSetter = bool (GeneralData::*)(bool);

// One persistent int: its store key, the value read when the key is absent, and whether negatives
// become 0. The calls are written (Data().*k.get)() with the extra parentheses because .* binds
// less tightly than the call operator.
struct IntKey {
    const char* key;
    int defaultValue;
    bool clamped;
    IntGetter get;
    IntSetter set;
};

// The two ForRV ticket counts are left out because their getters ignore the stored value: after
// 777 is stored they would still read 1 and fail the shared read test. They have a test of their
// own below.
const IntKey kIntKeys[] = {
    {"Cash", 12000, true, &GeneralData::Cash, &GeneralData::SetCash},
    {"Coins", 10, true, &GeneralData::Coins, &GeneralData::SetCoins},
    {"LevelNumber", 0, false, &GeneralData::LevelNumber, &GeneralData::SetLevelNumber},
    {"CurrentExperiencePoints", 0, false, &GeneralData::CurrentExperiencePoints,
     &GeneralData::SetCurrentExperiencePoints},
    {"InspectionTickets", 0, true, &GeneralData::InspectionTickets, &GeneralData::SetInspectionTickets},
    {"HaggleTickets", 0, true, &GeneralData::HaggleTickets, &GeneralData::SetHaggleTickets},
    {"BusTickets", 0, true, &GeneralData::BusTickets, &GeneralData::SetBusTickets},
    {"SavedBuildVersion", 0, false, &GeneralData::SavedBuildVersion, &GeneralData::SetSavedBuildVersion},
    {"TotalVehiclesPurchased", 0, false, &GeneralData::TotalVehiclesPurchased,
     &GeneralData::SetTotalVehiclesPurchased},
    {"TotalVehiclesSold", 0, false, &GeneralData::TotalVehiclesSold, &GeneralData::SetTotalVehiclesSold},
    {"TotalMeetingsScheduled", 0, false, &GeneralData::TotalMeetingsScheduled,
     &GeneralData::SetTotalMeetingsScheduled},
    {"VehiclesBoughtFromMeeting", 0, false, &GeneralData::VehiclesBoughtFromMeeting,
     &GeneralData::SetVehiclesBoughtFromMeeting},
};

// A bool that the store keeps as an int, 1 for true and 0 for false, which is why the tests read
// it back with GetInt.
struct FlagKey {
    const char* key;
    bool defaultValue;
    FlagGetter get;
    FlagSetter set;
};

// CanEconomyBuyersSpawn is the one row that defaults to true, so it alone exposes a getter that
// returns false for a missing key.
const FlagKey kFlagKeys[] = {
    {"OnBoardingComplete", false, &GeneralData::OnBoardingComplete, &GeneralData::SetOnBoardingComplete},
    {"HaggleUnlocked", false, &GeneralData::HaggleUnlocked, &GeneralData::SetHaggleUnlocked},
    {"InspectionUnlocked", false, &GeneralData::InspectionUnlocked, &GeneralData::SetInspectionUnlocked},
    {"CanEconomyBuyersSpawn", true, &GeneralData::CanEconomyBuyersSpawn,
     &GeneralData::SetCanEconomyBuyersSpawn},
    {"CanLuxuryBuyersSpawn", false, &GeneralData::CanLuxuryBuyersSpawn,
     &GeneralData::SetCanLuxuryBuyersSpawn},
    {"CanLuxuryPlusBuyersSpawn", false, &GeneralData::CanLuxuryPlusBuyersSpawn,
     &GeneralData::SetCanLuxuryPlusBuyersSpawn},
};

// ---- Keys, types and defaults ----

using GeneralDataStoreTest = GeneralDataFixture;

// HasKey is asked after the getter has run, so a getter that saved its default on first use would
// fail here.
TEST_F(GeneralDataStoreTest, IntValuesDefaultOnAFreshStoreWithoutWritingIt) {
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ((Data().*k.get)(), k.defaultValue);
        EXPECT_FALSE(store.HasKey(k.key)) << "a read must not write the store";
    }
}

// The keys are written before the first getter runs, since a value read earlier would already be
// cached. 777 differs from every default in the table, so a getter that ignored the store would
// fail.
TEST_F(GeneralDataStoreTest, IntValuesReadTheirKey) {
    for (const IntKey& k : kIntKeys) store.SetInt(k.key, 777);
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ((Data().*k.get)(), 777);
    }
}

TEST_F(GeneralDataStoreTest, IntSettersWriteTheirKeyAtOnce) {
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        (Data().*k.set)(555);
        // -999 is the fallback for a missing key. It would come back if the setter had changed
        // only the cache or written under another key.
        EXPECT_EQ(store.GetInt(k.key, -999), 555);
        EXPECT_EQ((Data().*k.get)(), 555);
    }
}

TEST_F(GeneralDataStoreTest, ClampedValuesStoreZeroForNegatives) {
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        (Data().*k.set)(-3);
        // With -3, Cash must store and return 0 while LevelNumber keeps -3. The clamp is applied
        // before the write, so the store and the cache agree.
        const int expected = k.clamped ? 0 : -3;
        EXPECT_EQ(store.GetInt(k.key, -999), expected);
        EXPECT_EQ((Data().*k.get)(), expected);
    }
}

// The default and the missing key are checked before the first set, which creates the key. That
// first read also caches the default, so the later reads prove that a setter replaces the cached
// value as well as the stored one.
TEST_F(GeneralDataStoreTest, FlagsDefaultReadAndWriteAsZeroOrOne) {
    for (const FlagKey& k : kFlagKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ((Data().*k.get)(), k.defaultValue);
        EXPECT_FALSE(store.HasKey(k.key));
        (Data().*k.set)(true);
        EXPECT_EQ(store.GetInt(k.key, -999), 1);
        EXPECT_TRUE((Data().*k.get)());
        (Data().*k.set)(false);
        EXPECT_EQ(store.GetInt(k.key, -999), 0);
        EXPECT_FALSE((Data().*k.get)());
    }
}

// A flag is true for exactly 1, not for any non-zero int as in C++: 2 and -1 read as false. For
// CanEconomyBuyersSpawn, whose default is true, this also shows that an odd number does not fall
// back to the default.
TEST_F(GeneralDataStoreTest, FlagsAreTrueOnlyForAStoredOne) {
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        for (const FlagKey& k : kFlagKeys) store.SetInt(k.key, c.stored);
        // Without the refresh, the flags cached in the previous round would be returned, and the
        // {0, false} round would still read true.
        GeneralData::RefreshGeneralData();
        for (const FlagKey& k : kFlagKeys) {
            EXPECT_EQ((Data().*k.get)(), c.expected) << k.key << " stored as " << c.stored;
        }
    }
}

// A value of the wrong type counts as missing and is not converted: 1.0f turned into an int would
// make the flag true, yet it reads false.
TEST_F(GeneralDataStoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
    store.SetString("Cash", "lots");
    store.SetFloat("OnBoardingComplete", 1.0f);
    EXPECT_EQ(Data().Cash(), 12000);
    EXPECT_FALSE(Data().OnBoardingComplete());
    EXPECT_EQ(store.GetString("Cash", ""), "lots") << "the stored value is left alone";
}

// Reading corrects only what the getter returns. The negative number stays in the store, unlike in
// a setter, where the clamp reaches the store too.
TEST_F(GeneralDataStoreTest, NegativeStoredClampedValueReadsZeroAndIsKept) {
    store.SetInt("Cash", -40);
    store.SetInt("BusTickets", -2);
    // Each of these first reads logs one line, so the order of the two calls fixes which message
    // is lines[0] and which is lines[1].
    EXPECT_EQ(Data().Cash(), 0);
    EXPECT_EQ(Data().BusTickets(), 0);
    EXPECT_EQ(store.GetInt("Cash", 0), -40);
    EXPECT_EQ(store.GetInt("BusTickets", 0), -2);
    // ASSERT rather than EXPECT, because the indexing below would run past the end if fewer lines
    // had been logged.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Cash is negative (-40)"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("BusTickets is negative (-2)"), std::string::npos) << log.lines[1];
    EXPECT_EQ(Data().Cash(), 0);
    EXPECT_EQ(log.lines.size(), 2u) << "the fallback is cached, so it is reported once";
}

TEST_F(GeneralDataStoreTest, ScheduledMeetingsIsReturnedUnchanged) {
    EXPECT_EQ(Data().ScheduledMeetings(), "");
    EXPECT_FALSE(store.HasKey("ScheduledMeetings"));

    // Deliberately not valid JSON as a whole, with a space, trailing text and a non-ASCII letter:
    // the value must come back byte for byte, so GeneralData may not parse or normalise it.
    const std::string meetings = R"([{"vendor":3,"time":"07:30"}, {"vendor":1}] | ü)";
    store.SetString("ScheduledMeetings", meetings);
    GeneralData::RefreshGeneralData();
    EXPECT_EQ(Data().ScheduledMeetings(), meetings);

    Data().SetScheduledMeetings("");
    EXPECT_EQ(Data().ScheduledMeetings(), "");
    // An empty string is stored as a value; "x" would come back if the setter had removed the key
    // instead.
    EXPECT_EQ(store.GetString("ScheduledMeetings", "x"), "");
}

TEST_F(GeneralDataStoreTest, SfxVolumeIsAStoredFloat) {
    EXPECT_EQ(Data().SFX_Volume(), 1.0f);
    Data().SetSFX_Volume(0.25f);
    EXPECT_EQ(store.GetFloat("SFX_Volume", -1.0f), 0.25f);
    GeneralData::RefreshGeneralData();
    EXPECT_EQ(Data().SFX_Volume(), 0.25f);

    // Zero is a legitimate volume, so it must not be taken for a missing value and replaced by the
    // default of 1.
    store.SetFloat("SFX_Volume", 0.0f);
    GeneralData::RefreshGeneralData();
    EXPECT_EQ(Data().SFX_Volume(), 0.0f);
}

TEST_F(GeneralDataStoreTest, NaNStoredVolumeFallsBackToFull) {
    store.SetFloat("SFX_Volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Data().SFX_Volume(), 1.0f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("SFX_Volume is not a number"), std::string::npos) << log.lines[0];
    // NaN is unequal even to itself, so EXPECT_EQ could not confirm that it is still stored.
    EXPECT_TRUE(std::isnan(store.GetFloat("SFX_Volume", 0.0f))) << "the stored value is left alone";
}

// These getters start at 1 in a new instance, whether the store holds 5 or 0. A setter writes both
// the store and the cached value, so 3 and 0 are returned as set, but only until the next refresh
// brings back 1.
TEST_F(GeneralDataStoreTest, ForRVTicketsReadOneWhateverIsStored) {
    store.SetInt("InspectionTicketsForRV", 5);
    store.SetInt("HaggleTicketsForRV", 0);
    EXPECT_EQ(Data().InspectionTicketsForRV(), 1);
    EXPECT_EQ(Data().HaggleTicketsForRV(), 1);

    Data().SetInspectionTicketsForRV(3);
    Data().SetHaggleTicketsForRV(0);
    EXPECT_EQ(store.GetInt("InspectionTicketsForRV", -1), 3);
    EXPECT_EQ(store.GetInt("HaggleTicketsForRV", -1), 0);
    EXPECT_EQ(Data().InspectionTicketsForRV(), 3);
    EXPECT_EQ(Data().HaggleTicketsForRV(), 0);

    GeneralData::RefreshGeneralData();
    EXPECT_EQ(Data().InspectionTicketsForRV(), 1);
    EXPECT_EQ(Data().HaggleTicketsForRV(), 1);
}

// ---- Caching and refresh ----

TEST_F(GeneralDataStoreTest, ValuesAreCachedUntilRefresh) {
    // These first reads cache the defaults. A default is cached just like a stored value, so the
    // keys written below stay unseen until the refresh.
    EXPECT_EQ(Data().Cash(), 12000);
    EXPECT_EQ(Data().ScheduledMeetings(), "");
    store.SetInt("Cash", 5);
    store.SetString("ScheduledMeetings", "m");
    EXPECT_EQ(Data().Cash(), 12000);
    EXPECT_EQ(Data().ScheduledMeetings(), "");

    GeneralData::RefreshGeneralData();
    EXPECT_EQ(Data().Cash(), 5);
    EXPECT_EQ(Data().ScheduledMeetings(), "m");
}

TEST_F(GeneralDataStoreTest, DeleteAllAndRefreshGivesDefaults) {
    Data().SetCash(50);
    Data().SetCoins(900);
    Data().SetOnBoardingComplete(true);
    // DeleteAll empties the store but not the cache, which still holds 50, 900 and true. The
    // refresh makes the getters look at the store again.
    store.DeleteAll();
    GeneralData::RefreshGeneralData();
    EXPECT_EQ(Data().Cash(), 12000);
    EXPECT_EQ(Data().Coins(), 10);
    EXPECT_FALSE(Data().OnBoardingComplete());
}

TEST_F(GeneralDataStoreTest, RefreshGivesAFreshInstance) {
    int calls = 0;
    Data().OnCashAmountChange.Subscribe([&calls] { ++calls; });
    Data().currentRegion = Regions::Downtown;
    Data().ramSize = 2048;
    Data().spawnBuyerEarly = true;

    // The region, RAM size and spawn flag are not in the store, so they return to their initial
    // values. Listeners are lost too, so code that subscribed before a refresh must subscribe
    // again after it.
    GeneralData::RefreshGeneralData();
    EXPECT_EQ(Data().OnCashAmountChange.ListenerCount(), 0u);
    EXPECT_EQ(Data().currentRegion, Regions::none);
    EXPECT_EQ(Data().ramSize, 0);
    EXPECT_FALSE(Data().spawnBuyerEarly);
    Data().SetCash(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(GeneralDataStoreTest, WithoutAnInjectedStoreAnInternalOneIsUsed) {
    // Detaches the fixture's store, so GeneralData falls back to the internal one that
    // Preferences() returns. The fixture's store must then stay untouched by SetCash.
    GeneralData::ResetForTests();
    EXPECT_EQ(Data().Cash(), 12000);
    Data().SetCash(321);
    EXPECT_EQ(GeneralData::Preferences().GetInt("Cash", 0), 321);
    EXPECT_FALSE(store.HasKey("Cash"));
    GeneralData::RefreshGeneralData();
    // 321 survives, so the internal store lives longer than the instance that a refresh replaces.
    EXPECT_EQ(Data().Cash(), 321);

    GeneralData::ResetForTests();
    EXPECT_EQ(Data().Cash(), 12000) << "the internal store is emptied for tests";
}

// ---- Observers ----

struct RaisingKey {
    const char* key;
    IntSetter set;
    // A pointer to a data member, resolved against Data() at each use, so the table stays valid
    // when a refresh replaces the instance.
    engine::Event GeneralData::*event;
};

// No two rows share an event. The test for raising only the setter's own list relies on this to
// tell the rows apart.
const RaisingKey kRaisingKeys[] = {
    {"Cash", &GeneralData::SetCash, &GeneralData::OnCashAmountChange},
    {"Coins", &GeneralData::SetCoins, &GeneralData::OnCoinAmountChange},
    {"LevelNumber", &GeneralData::SetLevelNumber, &GeneralData::OnLevelNumberChange},
    {"CurrentExperiencePoints", &GeneralData::SetCurrentExperiencePoints,
     &GeneralData::OnExperiencePointsChange},
};

using GeneralDataObserverTest = GeneralDataFixture;

TEST_F(GeneralDataObserverTest, SettersRaiseOnceAfterTheStoreIsWritten) {
    for (const RaisingKey& k : kRaisingKeys) {
        SCOPED_TRACE(k.key);
        int calls = 0;
        int storedSeen = -999;
        // The subscription is declared after the counters it captures by reference, so it is
        // destroyed before them at the end of each pass.
        auto subscription = (Data().*k.event).Connect([&] {
            ++calls;
            // Read inside the callback: 42 here proves the store was written before the event was
            // raised, while -999 would mean the event came first.
            storedSeen = store.GetInt(k.key, -999);
        });
        (Data().*k.set)(42);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(storedSeen, 42);
    }
}

TEST_F(GeneralDataObserverTest, SettersRaiseOnlyTheirOwnList) {
    for (const RaisingKey& setter : kRaisingKeys) {
        int otherCalls = 0;
        std::vector<engine::Event::ScopedSubscription> subscriptions;
        for (const RaisingKey& other : kRaisingKeys) {
            // Skips the event this setter is meant to raise and counts the other three. The vector
            // keeps those subscriptions alive until the setter has run.
            if (other.event == setter.event) continue;
            subscriptions.push_back((Data().*other.event).Connect([&otherCalls] { ++otherCalls; }));
        }
        (Data().*setter.set)(7);
        EXPECT_EQ(otherCalls, 0) << setter.key;
    }
}

// Both values start at -1, so a 0 shows that the callback ran and saw the clamped amount. A
// listener must not see -50, neither through the getter nor in the store.
TEST_F(GeneralDataObserverTest, NegativeCashStoresZeroAndRaisesOnce) {
    int calls = 0;
    int cashSeen = -1;
    int storedSeen = -1;
    auto subscription = Data().OnCashAmountChange.Connect([&] {
        ++calls;
        cashSeen = Data().Cash();
        storedSeen = store.GetInt("Cash", -1);
    });
    Data().SetCash(-50);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cashSeen, 0);
    EXPECT_EQ(storedSeen, 0);
    EXPECT_EQ(store.GetInt("Cash", -1), 0);
}

TEST_F(GeneralDataObserverTest, OrientationIsStoredThenRaised) {
    using Orientation = engine::DeviceFacts::Orientation;
    // The start value must differ from Portrait; otherwise `seen` could not show that the field
    // was assigned before the event was raised.
    EXPECT_EQ(Data().currentOrientation, Orientation::LandscapeLeft);
    int calls = 0;
    Orientation seen = Orientation::LandscapeLeft;
    auto subscription = Data().OnOrientationChange.Connect([&] {
        ++calls;
        seen = Data().currentOrientation;
    });
    Data().SetOrientation(Orientation::Portrait);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, Orientation::Portrait);
    EXPECT_EQ(Data().currentOrientation, Orientation::Portrait);
}

// ---- Run-time values and snapshot ----

using GeneralDataRuntimeTest = GeneralDataFixture;

TEST_F(GeneralDataRuntimeTest, StartsWithNeutralValues) {
    EXPECT_EQ(Data().currentRegion, Regions::none);
    EXPECT_EQ(Data().currentOrientation, engine::DeviceFacts::Orientation::LandscapeLeft);
    EXPECT_EQ(Data().screenSafeArea.x, 0.0f);
    EXPECT_EQ(Data().screenSafeArea.y, 0.0f);
    EXPECT_EQ(Data().screenSafeArea.width, 0.0f);
    EXPECT_EQ(Data().screenSafeArea.height, 0.0f);
    EXPECT_FALSE(Data().spawnBuyerEarly);
    EXPECT_EQ(Data().ramSize, 0);
}

TEST_F(GeneralDataRuntimeTest, SnapshotListsEveryPersistentValue) {
    // ordered_json compares members in sequence, so the order of these rows matters as well as
    // their values. Flags must appear as JSON booleans, not as the 0 or 1 kept in the store.
    const nlohmann::ordered_json fresh = {
        {"Cash", 12000},
        {"Coins", 10},
        {"LevelNumber", 0},
        {"CurrentExperiencePoints", 0},
        {"InspectionTickets", 0},
        {"HaggleTickets", 0},
        {"BusTickets", 0},
        {"InspectionTicketsForRV", 1},
        {"HaggleTicketsForRV", 1},
        {"OnBoardingComplete", false},
        {"HaggleUnlocked", false},
        {"InspectionUnlocked", false},
        {"CanEconomyBuyersSpawn", true},
        {"CanLuxuryBuyersSpawn", false},
        {"CanLuxuryPlusBuyersSpawn", false},
        {"SavedBuildVersion", 0},
        {"TotalVehiclesPurchased", 0},
        {"TotalVehiclesSold", 0},
        {"TotalMeetingsScheduled", 0},
        {"VehiclesBoughtFromMeeting", 0},
        {"ScheduledMeetings", ""},
        {"SFX_Volume", 1.0f},
    };
    EXPECT_EQ(Data().Snapshot(), fresh);

    Data().SetCash(15);
    Data().SetHaggleUnlocked(true);
    Data().SetScheduledMeetings("a;b");
    Data().SetSFX_Volume(0.5f);
    // operator[] on a const json object requires the key to exist, so the lookups below depend on
    // Snapshot listing these names.
    const nlohmann::ordered_json changed = Data().Snapshot();
    EXPECT_EQ(changed["Cash"], 15);
    EXPECT_EQ(changed["HaggleUnlocked"], true);
    EXPECT_EQ(changed["ScheduledMeetings"], "a;b");
    EXPECT_EQ(changed["SFX_Volume"], 0.5f);
}

}  // namespace
