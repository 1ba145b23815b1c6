// The money of a catalogue entry and a car's condition: market value, repair fee and the
// entry's price products, all single-precision products truncated toward zero.

#include <gtest/gtest.h>

#include "game_vehicle/VehicleTestSupport.h"

namespace {

using vehicle_test::Entry;

// One row of the market value table. The value is a tier factor times what is left of totalCost
// after the repair fee and the washing cost; retail is not multiplied in, but it picks the factor
// within Tier_10.
struct MarketCase {
    VehiclePriceTier tier;
    int retail;
    int totalCost;
    int damageFixPrice;  // 0: not damaged
    int dirtyValue;
    int expected;
};

// Products are float and truncated: 1.06 x 10000 is 10599 (1.06f is just below 1.06).
TEST(MarketValue, FollowsTierFactorsOfTheMoneySpentLessRepairAndWash) {
    // Tier_1 uses 1.14, so 10000 gives 11400. Each point of dirt takes off 5, so 30 points cost
    // 150. The three Tier_10 rows differ in retail price and get 1.03, 1.02 and 1.01: 400000
    // becomes 412000, 700000 becomes 714000 and 1300000 becomes 1313000.
    const MarketCase cases[] = {
        {VehiclePriceTier::Tier_1, 8000, 10000, 0, 0, 11400},
        {VehiclePriceTier::Tier_5, 40000, 10000, 0, 0, 10599},
        {VehiclePriceTier::Tier_6, 60000, 10000, 0, 0, 10599},
        {VehiclePriceTier::Tier_2, 9000, 10000, 360, 0, 10604},    // 1.10 x 9640
        {VehiclePriceTier::Tier_3, 20000, 10000, 0, 30, 10638},    // 1.08 x (10000 - 150)
        {VehiclePriceTier::Tier_4, 30000, 10000, 360, 30, 10154},  // 1.07 x 9490
        {VehiclePriceTier::Tier_10, 450000, 400000, 0, 0, 412000},
        {VehiclePriceTier::Tier_10, 750000, 700000, 0, 0, 714000},
        {VehiclePriceTier::Tier_10, 1450000, 1300000, 0, 0, 1313000},
    };
    for (const MarketCase& c : cases) {
        SCOPED_TRACE(EnumName(c.tier) + " " + std::to_string(c.retail));
        VehicleRegistry entry = Entry("Case", VehicleType::Sedan, c.tier, c.retail);
        SavedVehicleData record;
        record.totalCost = c.totalCost;
        record.dirtyValue = c.dirtyValue;
        EXPECT_EQ(VehiclePhysicalStatus::MarketValue(entry, record, c.damageFixPrice, c.damageFixPrice > 0),
                  c.expected);
    }
}

// The fee of 500 is passed with the damaged flag off and must be ignored: 1.14 x 10000 is 11400,
// while subtracting it first would give 10830.
TEST(MarketValue, ARepairFeeCountsOnlyWhileDamaged) {
    VehicleRegistry entry = Entry("Case", VehicleType::Sedan, VehiclePriceTier::Tier_1, 8000);
    SavedVehicleData record;
    record.totalCost = 10000;
    EXPECT_EQ(VehiclePhysicalStatus::MarketValue(entry, record, 500, false), 11400);
}

// The two drops are the shares of the price that remain, not the amounts taken off, which is why
// minPriceDrop is the larger number and gives the higher price.
struct ProductCase {
    int initialPrice;
    float minPriceDrop;
    float maxPriceDrop;
    float retailFactor;
    int finalPrice;
    int sliderFloor;
    int retailPrice;
};

TEST(EntryPrices, AreTruncatedFloatProducts) {
    // In the second row 12345 x 0.87 is 10740.15 and 12345 x 0.78 is 9629.1, both cut to whole
    // numbers.
    const ProductCase cases[] = {
        {10000, 0.85f, 0.75f, 0.9f, 8500, 7500, 9000},
        {12345, 0.87f, 0.78f, 0.55f, 10740, 9629, 5500},
        {999, 0.83f, 0.73f, 1.06f, 829, 729, 10599},
    };
    for (const ProductCase& c : cases) {
        SCOPED_TRACE(c.initialPrice);
        VehicleRegistry entry = Entry("Case", VehicleType::Sedan, VehiclePriceTier::Tier_2, 10000);
        entry.minPriceDrop = c.minPriceDrop;
        entry.maxPriceDrop = c.maxPriceDrop;
        EXPECT_EQ(entry.FinalPriceForHaggle(c.initialPrice), c.finalPrice);
        EXPECT_EQ(entry.HaggleSliderFloor(c.initialPrice), c.sliderFloor);
        // This product starts from the entry's own retail price of 10000, not from initialPrice,
        // so 0.55 gives 5500.
        EXPECT_EQ(entry.RetailValueTimes(c.retailFactor), c.retailPrice);
    }
}

// ---- A placed car's fee and value ----

class CarMoney : public vehicle_test::VehicleTest {};

TEST_F(CarMoney, RepairFeeIsThePiecePriceForEachDamagedPart) {
    struct FeeCase {
        int registry;
        std::vector<int> hitPoints;  // of the first parts; the rest intact
        int broken;
        int fee;
    };
    // A part counts as damaged below 100, however little is missing: 60, -5 and 99 cost the same.
    // A part costs 120 for entry 0 and 300 for entry 2.
    const FeeCase cases[] = {
        {0, {}, 0, 0},
        {0, {99}, 1, 120},
        {0, {100, 60, -5, 99}, 3, 360},
        {2, {30, 30}, 2, 600},
    };
    int n = 0;
    std::vector<SavedVehicleData> records;
    for (const FeeCase& c : cases) {
        SavedVehicleData record = vehicle_test::Record(c.registry);
        record.totalCost = 10000;
        auto& parts = *record.vehiclePartsIntegrity;
        // The values are laid on from the end of the part list backwards, so {100, 60, -5, 99}
        // leaves the last part intact and damages the three before it.
        for (std::size_t i = 0; i < c.hitPoints.size(); ++i)
            parts[parts.size() - 1 - i].hitPoints = c.hitPoints[i];
        records.push_back(record);
    }
    StartScene(records);
    ASSERT_EQ(placed.size(), std::size(cases));
    // Every car has to be ready before its status is read. The cars are then matched to the cases
    // by position, which relies on placed keeping the order of the records.
    for (Vehicle* car : placed) UntilReady(*car);
    for (const FeeCase& c : cases) {
        SCOPED_TRACE(n);
        const VehiclePhysicalStatus& status = *placed[static_cast<std::size_t>(n++)]->PhysicalStatus();
        EXPECT_EQ(status.BrokenPiecesCount(), c.broken);
        EXPECT_EQ(status.DamageFixPrice(), c.fee);
        EXPECT_EQ(status.CrashedMaterialInPlace(), c.broken > 0);
    }
    // Tier_5 Sedan: 1.06 x (10000 - 360).
    EXPECT_EQ(placed[2]->PhysicalStatus()->CurrentMarketValue(), 10218);
}

}  // namespace
