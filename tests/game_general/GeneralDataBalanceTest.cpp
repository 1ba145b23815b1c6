/*
 * Pins the balance numbers of GeneralData: constants, tables read by the stored level, experience
 * totals, and factors chosen by price tier, vehicle type or RAM size. The level getters take no
 * argument, so those tests write a level into the fixture's store, refresh GeneralData and then
 * ask. The other lookups mostly take their key directly. Nearly every group also tries keys
 * outside its range, since a damaged save or a wrong cast must give a usable number and not a read
 * outside a table.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GeneralDataFixture.h"

namespace {

using GeneralDataBalanceTest = GeneralDataFixture;

TEST_F(GeneralDataBalanceTest, FixedValues) {
    EXPECT_EQ(GeneralData::CurrentBuildVersion, 0);
    EXPECT_EQ(GeneralData::ExperiencePointsForSaleAndPurchase, 10);
    EXPECT_EQ(GeneralData::BusFee, 60);
    EXPECT_EQ(GeneralData::BusTicketsForRV, 6);
    EXPECT_EQ(GeneralData::MaxBuyersAtATime, 2);
    EXPECT_EQ(GeneralData::IntervalBetweenBuyers_TutorialOrRewarded, 2);
    EXPECT_EQ(GeneralData::FirstBuyerSpawnDelay, 8);
}

// Ties a getter to its expected entries, so that the same three loops over ordinary, too high and
// negative levels can run for each getter.
struct LevelTable {
    const char* name;
    // A pointer to a member function: it has to be called on an instance, as in
    // (Data().*table.get)().
    int (GeneralData::*get)();
    // The entry at position i belongs to level i. The last one also stands for all higher levels
    // and the first for negative ones, so a list must not be empty.
    std::vector<int> entries;
};

const std::vector<LevelTable>& LevelTables() {
    // Static, so the reference handed out stays valid and the list is built only once.
    static const std::vector<LevelTable> tables = {
        {"Get_CashAmountForLevelUp", &GeneralData::Get_CashAmountForLevelUp, {350, 400, 450, 500, 550, 600}},
        {"Get_CashAmountForRV", &GeneralData::Get_CashAmountForRV, {350, 400, 450, 500, 550, 600}},
        {"HaggleRange", &GeneralData::HaggleRange, {350, 400, 450, 500, 550, 600}},
        {"LuxuryCustomerThreshold", &GeneralData::LuxuryCustomerThreshold, {0, 0, 0, 5, 4, 3}},
        {"LuxuryPlusCustomerThreshold", &GeneralData::LuxuryPlusCustomerThreshold, {0, 0, 0, 0, 0, 0, 5, 4}},
        {"IntervalBetweenBuyers",
         &GeneralData::IntervalBetweenBuyers,
         {80, 70, 60, 60, 50, 50, 50, 40, 40, 40}},
        {"Get_WaitTimeForBuyer", &GeneralData::Get_WaitTimeForBuyer, {50, 50, 60, 60, 70, 70, 70, 80, 80}},
    };
    return tables;
}

TEST_F(GeneralDataBalanceTest, LevelTablesFollowTheStoredLevel) {
    for (const LevelTable& table : LevelTables()) {
        const int size = static_cast<int>(table.entries.size());
        for (int level = 0; level < size; ++level) {
            // The level is stored before each call because the getter reads it from GeneralData.
            // Level 3 gives 60 for IntervalBetweenBuyers, the fourth entry.
            StoreLevel(level);
            EXPECT_EQ((Data().*table.get)(), table.entries[static_cast<std::size_t>(level)])
                << table.name << " at level " << level;
        }
    }
}

TEST_F(GeneralDataBalanceTest, LevelTablesKeepTheirLastEntryPastTheEnd) {
    for (const LevelTable& table : LevelTables()) {
        const int size = static_cast<int>(table.entries.size());
        // The first level past the table tests the edge itself, and INT_MAX shows that no sum on
        // the level overflows. With ten entries, IntervalBetweenBuyers still gives 40 at level 10.
        for (int level : {size, size + 1, 50, INT_MAX}) {
            StoreLevel(level);
            EXPECT_EQ((Data().*table.get)(), table.entries.back()) << table.name << " at level " << level;
        }
    }
}

TEST_F(GeneralDataBalanceTest, NegativeStoredLevelUsesTheFirstEntry) {
    for (const LevelTable& table : LevelTables()) {
        for (int level : {-1, -7, INT_MIN}) {
            StoreLevel(level);
            EXPECT_EQ((Data().*table.get)(), table.entries.front()) << table.name << " at level " << level;
        }
    }
    // Set through the setter too (levels are not clamped).
    Data().SetLevelNumber(-2);
    // The setter keeps -2 as it is, so the lookup has to bring it to the first entry.
    EXPECT_EQ(Data().Get_CashAmountForLevelUp(), 350);
    EXPECT_EQ(Data().IntervalBetweenBuyers(), 80);
}

TEST_F(GeneralDataBalanceTest, ExperienceNeededAccumulatesTheTable) {
    // Each total adds a step to the one before: 20, 40, 60, 100, 140, 180, 220, 260, and 260 again
    // for every further level. Level 12 is thus 1020 + 5 * 260 = 2320. The last step that still
    // fits an int ends at 2147483500, and after it the result stays at INT_MAX instead of wrapping
    // to a negative number.
    const struct {
        int level;
        int expected;
    } cases[] = {
        {0, 20},
        {1, 60},
        {2, 120},
        {3, 220},
        {4, 360},
        {5, 540},
        {6, 760},
        {7, 1020},
        {8, 1280},
        {9, 1540},
        {12, 2320},
        {8259555, 2147483500},  // last level below INT_MAX
        {8259556, INT_MAX},     // would be 2147483760
        {INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Data().ExperiencePointsNeededForNextLevel(c.level), c.expected) << "level " << c.level;
    }
}

TEST_F(GeneralDataBalanceTest, ExperienceNeededForANegativeLevelUsesTheStoredOne) {
    // Any negative argument means the stored level, and so does leaving it out. With level 3
    // stored, all three calls give 220.
    StoreLevel(3);
    EXPECT_EQ(Data().ExperiencePointsNeededForNextLevel(-1), 220);
    EXPECT_EQ(Data().ExperiencePointsNeededForNextLevel(), 220);
    EXPECT_EQ(Data().ExperiencePointsNeededForNextLevel(INT_MIN), 220);

    // A stored 0 is a real level and gives the first total, unlike the negative stored levels
    // below.
    StoreLevel(0);
    EXPECT_EQ(Data().ExperiencePointsNeededForNextLevel(-1), 20);

    StoreLevel(-5);  // damaged: nothing is needed rather than reading out of the table
    EXPECT_EQ(Data().ExperiencePointsNeededForNextLevel(-1), 0);
    StoreLevel(INT_MIN);
    EXPECT_EQ(Data().ExperiencePointsNeededForNextLevel(-1), 0);
}

// One row of the market table. The price is part of it because the highest tier is split by price.
struct TierCase {
    VehiclePriceTier tier;
    int basePrice;
    float expected;
};

TEST_F(GeneralDataBalanceTest, MarketIncreaseByTier) {
    // The pairs 499999 and 500000, and 999999 and 1000000, show that each limit belongs to the
    // upper band. The two casts lie just outside the enum and give 1.0, which leaves a price
    // unchanged.
    const TierCase cases[] = {
        {VehiclePriceTier::Tier_1, 10000, 1.14f},
        {VehiclePriceTier::Tier_2, 10000, 1.10f},
        {VehiclePriceTier::Tier_3, 10000, 1.08f},
        {VehiclePriceTier::Tier_4, 10000, 1.07f},
        {VehiclePriceTier::Tier_5, 10000, 1.06f},
        {VehiclePriceTier::Tier_6, 10000, 1.06f},
        {VehiclePriceTier::Tier_7, 10000, 1.05f},
        {VehiclePriceTier::Tier_8, 10000, 1.05f},
        {VehiclePriceTier::Tier_9, 10000, 1.04f},
        {VehiclePriceTier::Tier_9, 5000000, 1.04f},  // only Tier_10 looks at the price
        {VehiclePriceTier::Tier_10, 0, 1.03f},
        {VehiclePriceTier::Tier_10, 499999, 1.03f},
        {VehiclePriceTier::Tier_10, 500000, 1.02f},
        {VehiclePriceTier::Tier_10, 999999, 1.02f},
        {VehiclePriceTier::Tier_10, 1000000, 1.01f},
        {VehiclePriceTier::Tier_10, INT_MAX, 1.01f},
        {static_cast<VehiclePriceTier>(10), 10000, 1.0f},
        {static_cast<VehiclePriceTier>(-1), 10000, 1.0f},
    };
    for (const TierCase& c : cases) {
        // Exact comparison of floats works here because both sides come from the same literals
        // with no arithmetic in between.
        EXPECT_EQ(GeneralData::ValueIncreasePercentageForMarket(c.tier, c.basePrice), c.expected)
            << EnumName(c.tier) << " at " << c.basePrice;
    }
}

TEST_F(GeneralDataBalanceTest, SellSliderLimitByTier) {
    // The limit never rises with the tier, from 1.25 for the first three down to 1.12 for the last
    // two. The value 10 names no tier, as Tier_10 is number 9, and gives 1.0.
    const struct {
        VehiclePriceTier tier;
        float expected;
    } cases[] = {
        {VehiclePriceTier::Tier_1, 1.25f},         {VehiclePriceTier::Tier_2, 1.25f},
        {VehiclePriceTier::Tier_3, 1.25f},         {VehiclePriceTier::Tier_4, 1.22f},
        {VehiclePriceTier::Tier_5, 1.20f},         {VehiclePriceTier::Tier_6, 1.18f},
        {VehiclePriceTier::Tier_7, 1.16f},         {VehiclePriceTier::Tier_8, 1.14f},
        {VehiclePriceTier::Tier_9, 1.12f},         {VehiclePriceTier::Tier_10, 1.12f},
        {static_cast<VehiclePriceTier>(10), 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralData::MaxLimitForSliderToSellVehicle(c.tier), c.expected) << EnumName(c.tier);
    }
}

TEST_F(GeneralDataBalanceTest, FuelTankCapacityByType) {
    // A type without a capacity of its own, be it none or an unknown number such as 99, gets 46
    // litres, the same as a hatchback or sedan.
    const struct {
        VehicleType type;
        float litres;
    } cases[] = {
        {VehicleType::none, 46.0f},      {VehicleType::American_Muscle_Car, 50.0f},
        {VehicleType::Hatchback, 46.0f}, {VehicleType::SUV, 55.0f},
        {VehicleType::PickUp, 55.0f},    {VehicleType::LuxuryCar, 52.0f},
        {VehicleType::Sedan, 46.0f},     {VehicleType::Vintage_Car, 50.0f},
        {VehicleType::SportsCar, 52.0f}, {static_cast<VehicleType>(99), 46.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralData::FuelTankCapacity(c.type), c.litres) << EnumName(c.type);
    }
}

TEST_F(GeneralDataBalanceTest, EveryVehicleTypeIsUnlocked) {
    // Going through the enum's own table takes in none and any type added later, with no list to
    // keep up here.
    for (const EnumEntry<VehicleType>& entry : EnumEntries<VehicleType>()) {
        EXPECT_TRUE(GeneralData::VehicleTypeUnlocked(entry.value)) << entry.name;
    }
}

TEST_F(GeneralDataBalanceTest, LowMemoryLimitsFollowRamSize) {
    // The cases sit on both sides of each limit: below 3100 gives 6, from 3100 gives 8, from 4100
    // gives 10. From 5130 on the answer is 0, so the result does not simply grow with the memory.
    const struct {
        int ramSize;
        int limit;
    } cases[] = {
        {0, 6},    {2048, 6},  {3099, 6},  {3100, 8}, {4096, 8},
        {4099, 8}, {4100, 10}, {5129, 10}, {5130, 0}, {8192, 0},
    };
    for (const auto& c : cases) {
        // The size is set on the instance and no refresh follows, so both limits have to be worked
        // out from it at the time of the call.
        Data().ramSize = c.ramSize;
        EXPECT_EQ(Data().MaxVendorsForLowMemoryDevice(), c.limit) << c.ramSize << " MB";
        EXPECT_EQ(Data().MaxVehiclesForLowMemoryDevice(), c.limit) << c.ramSize << " MB";
    }
}

TEST_F(GeneralDataBalanceTest, RegionDetailsHoldEachRegionsText) {
    const auto details = GeneralData::regionDetails();
    // The text for MeetingPoint holds a UTF-8 dash written as hex escapes. Its literal is split
    // right after them because the c of "cars" is a hex digit too and would be read as part of the
    // last escape.
    const std::vector<std::pair<Regions, std::string>> expected = {
        {Regions::Garage,
         "Manage online ads, list cars for sale, and use your repair and wash shops to boost vehicle value "
         "before selling"},
        {Regions::District,
         "Browse cars parked for sale outside homes, offering chances to find good deals from local sellers"},
        {Regions::Downtown,
         "A busy hub with frequent listings and quick deals, ideal for finding cars from city sellers"},
        {Regions::MeetingPoint,
         "Meet car sellers, negotiate, and drive off in your dream ride\xE2\x80\x94"
         "cars, SUVs, and more!."},
        {Regions::WaltonStreet,
         "A dedicated meetup spot where private sellers wait with their cars for quick, direct deals"},
    };
    ASSERT_EQ(details.size(), expected.size());
    EXPECT_EQ(details.count(Regions::none), 0u);
    for (const auto& [region, text] : expected) {
        SCOPED_TRACE(EnumName(region));
        // Asserted first, because at() throws for a key that is absent.
        ASSERT_EQ(details.count(region), 1u);
        EXPECT_EQ(details.at(region).first, text);
        EXPECT_EQ(details.at(region).second, -1);
    }
}

}  // namespace
