/*
 * Exercises the operations that change a loaded garage: buying, advertising, selling, repairing,
 * damaging, storing a pose and resetting, plus their answer to a bad index. A test starts the
 * handler with chosen records, calls an operation and compares the record in memory, the file
 * parsed back from disk, the logged hook calls and, for purchases and sales, the general counters.
 * Hooks are how the handler tells the rest of the game what happened, so their arguments and order
 * are checked as text. Some tests replace a hook with a lambda that calls back into the handler.
 * Cars are addressed by their position in the list, which shifts when one below them is sold.
 */
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SavedDataTestSupport.h"

namespace {

using saved_test::Car;
using saved_test::GarageTest;
using saved_test::ParseList;
using Calls = std::vector<std::string>;

// One dented part, one below zero and one whole: negative hit points must survive saving and
// reading unchanged, and a repair has to bring all three to 100.
std::vector<VehiclePartIntegrity> DentedParts() {
    return {{VehiclePartType::Bonnet, 40},
            {VehiclePartType::FrontBumper, -5},
            {VehiclePartType::RearLeftDoor, 100}};
}

// A meeting of -1 means the car does not come from a meeting; 0 is already a real meeting.
SavedDataHandler::PurchasedVehicle Hatchback(int registry, int meeting = -1) {
    SavedDataHandler::PurchasedVehicle car;
    car.vehicleRegistryIndex = registry;
    car.vehicleType = VehicleType::Hatchback;
    car.parts = DentedParts();
    car.dirtValue = 35;
    car.yEulerAngle = 180.0f;
    car.position = glm::vec3(4.0f, 0.0f, -7.5f);
    // Each channel is 192 of 255, which is C0 in hex, and full alpha is FF, so the record must
    // hold "C0C0C0FF".
    car.colour = glm::vec4(192.0f / 255.0f, 192.0f / 255.0f, 192.0f / 255.0f, 1.0f);
    car.scheduledMeetingCar = meeting;
    return car;
}

// Lists the cars in record order, so one comparison shows both which cars are left and where they
// stand.
std::vector<int> RegistryIndices(const SavedDataHandler& handler) {
    std::vector<int> indices;
    for (const SavedVehicleData& data : handler.SavedVehicles()) indices.push_back(data.vehicleRegistryIndex);
    return indices;
}

// ---- Buying ----

using SavedDataPurchase = GarageTest;

TEST_F(SavedDataPurchase, RecordIsAppendedWrittenAndCounted) {
    SavedDataHandler& handler = StartWith({Car(1)});
    // The return value is the new record's index: one car was there at 0, so this one gets 1.
    EXPECT_EQ(handler.VehiclePurchased(Hatchback(8), 4200), 1);

    const SavedVehicleData& data = *handler.Get_SavedVehicleData(1);
    EXPECT_EQ(data.vehicleRegistryIndex, 8);
    EXPECT_EQ(data.totalCost, 4200);
    // A fresh car has no bay and no ad, both written as -1, and is not for sale, written as a
    // price of 0.
    EXPECT_EQ(data.vehicleBayIndex, -1);
    EXPECT_EQ(data.onlineAdIndex, -1);
    EXPECT_EQ(data.currentMarketValue, 0);
    EXPECT_EQ(data.salePrice, 0);
    EXPECT_EQ(data.dirtyValue, 35);
    EXPECT_EQ(data.yEulerAngle, 180.0f);
    EXPECT_EQ(data.vehiclePosition, VehiclePosition(glm::vec3(4.0f, 0.0f, -7.5f)));
    EXPECT_EQ(data.currentColor, "C0C0C0FF");
    EXPECT_EQ(data.vehiclePartsIntegrity, DentedParts());
    EXPECT_FALSE(data.vehicleWasRepaired);

    EXPECT_EQ(ParseList(FileText()), handler.SavedVehicles());
    // The single entry also proves that no meeting was removed for a car bought without one.
    EXPECT_EQ(hookLog.calls, Calls{"onSpendCash(4200)"});
    EXPECT_EQ(General().TotalVehiclesPurchased(), 1);
    EXPECT_EQ(General().VehiclesBoughtFromMeeting(), 0);
}

// The second car uses meeting 0, so a test for "greater than zero" in the handler would miss it.
// For each car the cash is spent before the meeting is removed.
TEST_F(SavedDataPurchase, CarFromAMeetingRemovesTheMeetingAndIsCounted) {
    SavedDataHandler& handler = StartWith({});
    handler.VehiclePurchased(Hatchback(8, 2), 4200);
    handler.VehiclePurchased(Hatchback(9, 0), 3100);
    EXPECT_EQ(hookLog.calls,
              (Calls{"onSpendCash(4200)", "onRemoveMeeting(2)", "onSpendCash(3100)", "onRemoveMeeting(0)"}));
    EXPECT_EQ(General().VehiclesBoughtFromMeeting(), 2);
    EXPECT_EQ(General().TotalVehiclesPurchased(), 2);
}

TEST_F(SavedDataPurchase, HatchbackComesWithBetween65And95PercentOfItsTank) {
    SavedDataHandler& handler = StartWith({});
    const float tank = GeneralData::FuelTankCapacity(VehicleType::Hatchback);
    std::set<float> seen;
    // Forty draws make a fixed amount obvious, as it would leave one value in the set; asking for
    // more than 30 allows for a few repeats.
    for (int i = 0; i < 40; ++i) {
        const float fuel =
            handler.Get_SavedVehicleData(handler.VehiclePurchased(Hatchback(i), 1000))->fuelAmount;
        EXPECT_GE(fuel, 0.65f * tank);
        EXPECT_LE(fuel, 0.95f * tank);
        // Absolute limits beside the relative ones, fitting a tank of 46: 0.65 * 46 = 29.9 and
        // 0.95 * 46 = 43.7. The relative checks alone would follow any change of the capacity.
        EXPECT_GT(fuel, 29.89f);
        EXPECT_LT(fuel, 43.71f);
        seen.insert(fuel);
    }
    EXPECT_GT(seen.size(), 30u) << "the amount is drawn, not fixed";
}

// ---- Selling ----

using SavedDataSale = GarageTest;

// Selling the middle car moves the one at index 2 down to 1. The sale is announced with the old
// index first, and then the renumbering, so that whoever holds indices above 1 can lower them.
TEST_F(SavedDataSale, SoldCarIsRemovedAndTheOnesAboveRenumbered) {
    SavedDataHandler& handler = StartWith({Car(10), Car(20), Car(30)});
    EXPECT_TRUE(handler.VehicleSold(1, 25000));

    EXPECT_EQ(hookLog.calls, (Calls{"onVehicleSold(1)", "onRenumberAfterRemoval(1)"}));
    EXPECT_EQ(RegistryIndices(handler), (std::vector<int>{10, 30}));
    EXPECT_EQ(ParseList(FileText()), handler.SavedVehicles());
    EXPECT_EQ(General().TotalVehiclesSold(), 1);
}

TEST_F(SavedDataSale, SellingACarWithAnAdRemovesItsPhotos) {
    SavedDataHandler& handler = StartWith({Car(10), Car(20, 6, 9000, 2)});
    ASSERT_EQ(handler.Total_onlineAds(), 1);
    EXPECT_TRUE(handler.VehicleSold(1, 9000));

    // The photo hook gets the registry index and the ad number, 20 and 6, and not the list
    // position that the other two hooks get.
    EXPECT_EQ(hookLog.calls,
              (Calls{"onRemoveSavedFilesForCar(20,6)", "onVehicleSold(1)", "onRenumberAfterRemoval(1)"}));
    EXPECT_EQ(handler.Total_onlineAds(), 0);
    EXPECT_EQ(handler.CurrentOnlineAdIndex(), 6) << "ad numbers are never given again";
}

// False is not a failure here: it says the car was not on sale before. Posting again for a car
// already on sale returns true, as the next test shows.
TEST_F(SavedDataSale, FirstAdPutsTheCarOnSale) {
    SavedDataHandler& handler = StartWith({Car(10), Car(20)});
    EXPECT_FALSE(handler.OnlineAdPosted(1, 8000, 7500));

    const SavedVehicleData& data = *handler.Get_SavedVehicleData(1);
    EXPECT_EQ(data.salePrice, 8000);
    EXPECT_EQ(data.currentMarketValue, 7500);
    EXPECT_EQ(data.onlineAdIndex, 0);
    EXPECT_EQ(handler.Total_onlineAds(), 1);
    EXPECT_EQ(hookLog.calls, Calls{"onMarkedForSale(1)"});
    EXPECT_EQ(ParseList(FileText()), handler.SavedVehicles());
}

TEST_F(SavedDataSale, NewAdOnACarAlreadyOnSaleIsNotCountedTwice) {
    // Registry index 10, ad 3, price 9000, bay 1. The new ad takes number 3 + 1 = 4, while the
    // count of ads stays at 1 and the car keeps its bay.
    SavedDataHandler& handler = StartWith({Car(10, 3, 9000, 1)});
    ASSERT_EQ(handler.Total_onlineAds(), 1);
    EXPECT_TRUE(handler.OnlineAdPosted(0, 8500, 8100));

    const SavedVehicleData& data = *handler.Get_SavedVehicleData(0);
    EXPECT_EQ(data.salePrice, 8500);
    EXPECT_EQ(data.currentMarketValue, 8100);
    EXPECT_EQ(data.onlineAdIndex, 4);
    EXPECT_EQ(data.vehicleBayIndex, 1);
    EXPECT_EQ(handler.Total_onlineAds(), 1);
    EXPECT_EQ(handler.CurrentOnlineAdIndex(), 4);
    EXPECT_TRUE(hookLog.calls.empty()) << "already marked for sale";
    EXPECT_EQ(ParseList(FileText()), handler.SavedVehicles());
}

TEST_F(SavedDataSale, MarkingForSaleStoresTheSnapshotAndWhatTheHookAssigns) {
    SavedDataHandler& handler = StartWith({Car(10)});
    // Takes the place of the logging hook and assigns the bay from inside the call.
    handler.hooks.onMarkedForSale = [&handler](int saved) { handler.AssignVehicleBay(saved, 2); };
    SavedDataHandler::SaleSnapshot snapshot{glm::vec3(9.0f, 0.5f, 1.0f), 45.0f, DentedParts()};
    EXPECT_TRUE(handler.MarkVehicleForSale(0, 6000, 5800, snapshot));

    // Read from the file and not from memory: had the write come before the hook, memory would
    // still show bay 2 but the file would not.
    const SavedVehicleData saved = ParseList(FileText()).at(0);
    EXPECT_EQ(saved.salePrice, 6000);
    EXPECT_EQ(saved.currentMarketValue, 5800);
    EXPECT_EQ(saved.vehicleBayIndex, 2);
    EXPECT_EQ(saved.vehiclePosition, VehiclePosition(glm::vec3(9.0f, 0.5f, 1.0f)));
    EXPECT_EQ(saved.yEulerAngle, 45.0f);
    EXPECT_EQ(saved.vehiclePartsIntegrity, DentedParts());
}

// A save asked for by a hook during a sale must not write by itself, or the file would be written
// twice, the first time with a half-finished sale.
TEST_F(SavedDataSale, WhatTheHooksSaveDuringASaleIsWrittenOnceWithIt) {
    SavedDataHandler& handler = StartWith({Car(10), Car(11)});
    // The garage parks the car while it is marked: its fuel is recorded and asks for a write.
    handler.hooks.onMarkedForSale = [&handler](int saved) {
        handler.AssignVehicleBay(saved, 1);
        // The pose given here must not be stored, as the car counts as on sale by now, but the
        // fuel must be. The last argument asks for a write.
        handler.SaveVehiclePosAndRot(saved, glm::vec3(0.0f), 0.0f, 12.5f, false, true);
    };
    // Counted after the start, so whatever the start itself wrote plays no part in the
    // comparisons.
    const int before = handler.FileWriteCount();

    EXPECT_FALSE(handler.OnlineAdPosted(1, 6000, 5800));

    EXPECT_EQ(handler.FileWriteCount(), before + 1);
    const SavedVehicleData saved = ParseList(FileText()).at(1);
    EXPECT_EQ(saved.salePrice, 6000);
    EXPECT_EQ(saved.onlineAdIndex, 0);
    EXPECT_EQ(saved.vehicleBayIndex, 1);
    EXPECT_EQ(saved.fuelAmount, 12.5f);
    EXPECT_EQ(saved.vehiclePosition, Car(11).vehiclePosition) << "a car on sale keeps its sale pose";

    // Alone, the same step writes at once.
    EXPECT_TRUE(handler.SaveVehiclePosAndRot(0, glm::vec3(3.0f), 90.0f, 20.0f, false, true));
    // The holding back of writes has to end with the sale; were it left on, this save would be
    // lost and the count would stay at before + 1.
    EXPECT_EQ(handler.FileWriteCount(), before + 2);
    EXPECT_EQ(ParseList(FileText()), handler.SavedVehicles());
}

// The garage may hand over nothing, a pose alone, or a pose with parts. partsReplaced is kept
// apart from fromGarage because a snapshot without parts must leave the recorded ones alone.
struct SnapshotCase {
    const char* name;
    std::optional<SavedDataHandler::SaleSnapshot> fromGarage;  // what the garage hands over
    bool partsReplaced;
};

void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

class SavedDataSaleSnapshot : public GarageTest, public ::testing::WithParamInterface<SnapshotCase> {};

// The handler asks the garage for a snapshot when the caller passes none, and asks just once, with
// the car's index. Whatever the answer leaves out stays as it was in the record.
TEST_P(SavedDataSaleSnapshot, WithoutOneFromTheCallerTheGaragesIsStored) {
    const SnapshotCase& c = GetParam();
    SavedDataHandler& handler = StartWith({Car(10)});
    // A copy, because the record behind the pointer is changed by the call under test.
    const SavedVehicleData before = *handler.Get_SavedVehicleData(0);
    std::vector<int> asked;
    // Captures by reference, which holds as long as the hook is called within this test body.
    handler.hooks.onTakeSaleSnapshot = [&](int saved) {
        asked.push_back(saved);
        return c.fromGarage;
    };

    EXPECT_TRUE(handler.MarkVehicleForSale(0, 6000, 5800));

    EXPECT_EQ(asked, std::vector<int>{0});
    const SavedVehicleData saved = ParseList(FileText()).at(0);
    EXPECT_EQ(saved.salePrice, 6000);
    if (c.fromGarage) {
        EXPECT_EQ(saved.vehiclePosition, VehiclePosition(c.fromGarage->position));
        EXPECT_EQ(saved.yEulerAngle, c.fromGarage->yEulerAngle);
    } else {
        EXPECT_EQ(saved.vehiclePosition, before.vehiclePosition);
        EXPECT_EQ(saved.yEulerAngle, before.yEulerAngle);
    }
    EXPECT_EQ(saved.vehiclePartsIntegrity, c.partsReplaced ? DentedParts() : before.vehiclePartsIntegrity);

    // A caller's snapshot is taken as it is; the garage is not asked.
    asked.clear();
    // The car is still on sale from the first half and has to come off before it can be marked
    // afresh. The check is fatal, since the rest would mean nothing otherwise.
    ASSERT_TRUE(handler.RemoveVehicleFromSale(0));
    // Carries a pose but no parts: even an incomplete snapshot from the caller is enough to leave
    // the garage unasked.
    SavedDataHandler::SaleSnapshot given{glm::vec3(1.0f, 0.0f, 2.0f), 30.0f, std::nullopt};
    EXPECT_TRUE(handler.MarkVehicleForSale(0, 6100, 5800, given));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(handler.Get_SavedVehicleData(0)->vehiclePosition, VehiclePosition(given.position));
}

const SnapshotCase kSnapshots[] = {
    {"a damaged car: pose and parts",
     SavedDataHandler::SaleSnapshot{glm::vec3(9.0f, 0.5f, 1.0f), 45.0f, DentedParts()}, true},
    {"an undamaged car: pose only",
     SavedDataHandler::SaleSnapshot{glm::vec3(9.0f, 0.5f, 1.0f), 45.0f, std::nullopt}, false},
    {"a car not placed: nothing", std::nullopt, false},
};

// Without a name generator the tests are numbered, so these case names may contain spaces; they
// show up through PrintTo.
INSTANTIATE_TEST_SUITE_P(Cases, SavedDataSaleSnapshot, ::testing::ValuesIn(kSnapshots));

TEST_F(SavedDataSale, SamePriceChangesNothingANewOneIsSavedAndAnnounced) {
    SavedDataHandler& handler = StartWith({Car(10, 0, 9000, 1)});
    // Marks the file after the start, so that only a write by the update itself would be noticed.
    MarkFile();
    EXPECT_FALSE(handler.UpdateOnlineAd(0, 9000));
    EXPECT_FALSE(FileWasWritten());
    EXPECT_TRUE(hookLog.calls.empty());

    EXPECT_TRUE(handler.UpdateOnlineAd(0, 8200));
    EXPECT_EQ(handler.Get_SavedVehicleData(0)->salePrice, 8200);
    EXPECT_EQ(ParseList(FileText()), handler.SavedVehicles());
    EXPECT_EQ(hookLog.calls, Calls{"onSalePriceChanged(0)"});
}

// The car is at position 1 with ad 5, price 7000 and bay 3. The removal hook is given the former
// bay, which the record no longer holds afterwards, so the handler has to keep the number before
// clearing it.
TEST_F(SavedDataSale, TakingOffSaleClearsTheAdAndStoresThePose) {
    SavedDataHandler& handler = StartWith({Car(10), Car(20, 5, 7000, 3)});
    EXPECT_TRUE(handler.RemoveVehicleFromSale(1, glm::vec3(2.0f, 0.0f, 3.0f), 270.0f));

    const SavedVehicleData& data = *handler.Get_SavedVehicleData(1);
    EXPECT_EQ(data.salePrice, 0);
    EXPECT_EQ(data.vehicleBayIndex, -1);
    EXPECT_EQ(data.onlineAdIndex, -1);
    EXPECT_EQ(data.vehiclePosition, VehiclePosition(glm::vec3(2.0f, 0.0f, 3.0f)));
    EXPECT_EQ(data.yEulerAngle, 270.0f);
    EXPECT_EQ(handler.Total_onlineAds(), 0);
    EXPECT_EQ(hookLog.calls, (Calls{"onRemoveSavedFilesForCar(20,5)", "onRemovedFromSale(1,3)"}));
    EXPECT_EQ(ParseList(FileText()), handler.SavedVehicles());
}

// No hook is set and no pose is given. The operation must still finish and write the file, keeping
// the last recorded position.
TEST_F(SavedDataSale, TakingOffSaleWorksWhenTheCarIsNotInTheWorld) {
    SavedDataHandler& handler = StartWith({Car(20, 5, 7000, 3)});
    handler.hooks = {};
    // Copied before the call, so that the comparison below is with the old value and not with the
    // record itself.
    const VehiclePosition before = *handler.Get_SavedVehicleData(0)->vehiclePosition;
    EXPECT_TRUE(handler.RemoveVehicleFromSale(0));

    const SavedVehicleData saved = ParseList(FileText()).at(0);
    EXPECT_EQ(saved.salePrice, 0);
    EXPECT_EQ(saved.onlineAdIndex, -1);
    EXPECT_EQ(saved.vehicleBayIndex, -1);
    EXPECT_EQ(saved.vehiclePosition, before);
    EXPECT_EQ(handler.Total_onlineAds(), 0);
}

// ---- Repairs, damage, pose ----

using SavedDataCarState = GarageTest;

// The second car costs 10 less than the largest int, so adding 750 would overflow, which is
// undefined for signed numbers; the total must stop at the maximum. Dirt is no part of a repair
// and stays at 60.
TEST_F(SavedDataCarState, RepairRestoresEveryPartAndAddsTheFee) {
    SavedVehicleData dented = Car(10);
    dented.vehiclePartsIntegrity = DentedParts();
    dented.dirtyValue = 60;
    SavedVehicleData costly = Car(11);
    costly.totalCost = std::numeric_limits<int>::max() - 10;
    SavedDataHandler& handler = StartWith({dented, costly});

    EXPECT_TRUE(handler.VehicleWasFixed(0, 750));
    const SavedVehicleData& data = *handler.Get_SavedVehicleData(0);
    EXPECT_EQ(data.totalCost, dented.totalCost + 750);
    EXPECT_EQ(data.dirtyValue, 60);
    // Checked first because the loop below would pass without comparing anything if the parts were
    // gone.
    ASSERT_EQ(data.vehiclePartsIntegrity->size(), 3u);
    for (const VehiclePartIntegrity& part : *data.vehiclePartsIntegrity) EXPECT_EQ(part.hitPoints, 100);
    EXPECT_EQ(ParseList(FileText()), handler.SavedVehicles());

    EXPECT_TRUE(handler.VehicleWasFixed(1, 750));
    EXPECT_EQ(handler.Get_SavedVehicleData(1)->totalCost, std::numeric_limits<int>::max());
}

struct DamageCase {
    const char* name;
    std::vector<VehiclePartIntegrity> parts;
    // The part type that was hit; fallbackIndex counts only when no recorded part has this type.
    VehiclePartType type;
    int fallbackIndex;
    int changedIndex;  // -1: no part takes the hit
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class SavedDataDamage : public GarageTest, public ::testing::WithParamInterface<DamageCase> {};

// The value passed is the part's new hit points and not an amount to take off: a part at 90 ends
// at -15, with no limit at zero. The return value tells whether a part took the hit.
TEST_P(SavedDataDamage, HitGoesToThePartOfThatType) {
    const DamageCase& c = GetParam();
    SavedVehicleData car = Car(10);
    car.vehiclePartsIntegrity = c.parts;
    SavedDataHandler& handler = StartWith({car});
    MarkFile();

    EXPECT_EQ(handler.VehiclePartWasDamaged(0, c.type, c.fallbackIndex, -15), c.changedIndex >= 0);
    // Comparing the whole list also catches a hit that landed on a second part or added one.
    std::vector<VehiclePartIntegrity> expected = c.parts;
    if (c.changedIndex >= 0) expected[static_cast<std::size_t>(c.changedIndex)].hitPoints = -15;
    EXPECT_EQ(handler.Get_SavedVehicleData(0)->vehiclePartsIntegrity, expected);
    EXPECT_FALSE(FileWasWritten()) << "damage is carried by the next save";
}

// Named for an order that differs from the fallback indices used with it: a FrontBumper hit with
// fallback 0 must change index 1, so the two ways of finding a part can't be mistaken for each
// other.
const std::vector<VehiclePartIntegrity> kPartsOutOfOrder = {
    {VehiclePartType::Bonnet, 100}, {VehiclePartType::FrontBumper, 90}, {VehiclePartType::RearBumper, 80}};

// The fallback is usable only inside the list: with three parts, 2 is the last valid index, while
// 3 and -1 change nothing. Where two parts share a type, the first one takes the hit even though
// the fallback names the second.
const DamageCase kDamage[] = {
    {"MatchingTypeWinsOverTheFallbackIndex", kPartsOutOfOrder, VehiclePartType::FrontBumper, 0, 1},
    {"MatchingTypeAtTheEnd", kPartsOutOfOrder, VehiclePartType::RearBumper, 0, 2},
    {"FirstOfTwoOfTheSameType",
     {{VehiclePartType::Digi, 100}, {VehiclePartType::Digi, 100}},
     VehiclePartType::Digi,
     1,
     0},
    {"NoMatchUsesTheFallbackIndex", kPartsOutOfOrder, VehiclePartType::FrontLeftDoor, 2, 2},
    {"NoMatchAndFallbackPastTheEnd", kPartsOutOfOrder, VehiclePartType::FrontLeftDoor, 3, -1},
    {"NoMatchAndNegativeFallback", kPartsOutOfOrder, VehiclePartType::FrontLeftDoor, -1, -1},
    {"NoParts", {}, VehiclePartType::Bonnet, 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, SavedDataDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& param) { return std::string(param.param.name); });

// poseStored is the expected result: true only for a car that is neither busy nor priced for sale.
// Fuel and saving follow their own flags.
struct PoseCase {
    const char* name;
    bool busy;
    int salePrice;
    bool withFuel;
    bool save;
    bool poseStored;
};

void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class SavedDataPose : public GarageTest, public ::testing::WithParamInterface<PoseCase> {};

// The call succeeds even when the pose is refused, since a busy car or one on sale still has its
// fuel recorded. The record starts with 20 fuel at 10 degrees, so old and new values can be told
// apart.
TEST_P(SavedDataPose, PoseOnlyForAnIdleCarNotOnSale) {
    const PoseCase& c = GetParam();
    // The ad number stays -1 even in the on-sale case, so the price alone must be enough to hold
    // the pose back.
    SavedVehicleData car = Car(10, -1, c.salePrice);
    car.fuelAmount = 20.0f;
    car.yEulerAngle = 10.0f;
    SavedDataHandler& handler = StartWith({car});
    MarkFile();

    // An empty optional means "leave the recorded fuel alone". The type is written out because a
    // plain float and std::nullopt have no common type in a conditional.
    const std::optional<float> fuel = c.withFuel ? std::optional<float>(12.5f) : std::nullopt;
    EXPECT_TRUE(handler.SaveVehiclePosAndRot(0, glm::vec3(5.0f, 1.0f, 6.0f), 135.0f, fuel, c.busy, c.save));

    const SavedVehicleData& data = *handler.Get_SavedVehicleData(0);
    EXPECT_EQ(data.vehiclePosition,
              c.poseStored ? VehiclePosition(glm::vec3(5.0f, 1.0f, 6.0f)) : car.vehiclePosition);
    EXPECT_EQ(data.yEulerAngle, c.poseStored ? 135.0f : 10.0f);
    EXPECT_EQ(data.fuelAmount, c.withFuel ? 12.5f : 20.0f);
    EXPECT_EQ(FileWasWritten(), c.save);
    if (c.save) {
        EXPECT_EQ(ParseList(FileText()), handler.SavedVehicles());
    }
}

// IdleNotSaved is the row without fuel, so its record must keep 20. OnSaleKeepsPoseTakesFuel does
// not save: its 12.5 is in memory while the file stays untouched.
const PoseCase kPoses[] = {
    {"IdleSaved", false, 0, true, true, true},
    {"IdleNotSaved", false, 0, false, false, true},
    {"BusyKeepsPoseTakesFuel", true, 0, true, true, false},
    {"OnSaleKeepsPoseTakesFuel", false, 5000, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SavedDataPose, ::testing::ValuesIn(kPoses),
                         [](const auto& param) { return std::string(param.param.name); });

// Ad 3 was the highest before the reset, so the first ad afterwards gets 4 and not 0. The emptied
// list is written at once.
TEST_F(SavedDataCarState, ResetEmptiesTheGarageButNotTheAdNumbers) {
    SavedDataHandler& handler = StartWith({Car(1, 3, 5000), Car(2)});
    handler.ResetSavedData();
    EXPECT_EQ(FileText(), "[]");
    EXPECT_EQ(handler.SavedVehiclesCount(), 0);
    EXPECT_EQ(handler.Total_onlineAds(), 0);

    handler.VehiclePurchased(Hatchback(4), 1000);
    handler.OnlineAdPosted(0, 2000, 1800);
    EXPECT_EQ(handler.Get_SavedVehicleData(0)->onlineAdIndex, 4);
}

// ---- Bad indices ----

struct BadIndexCase {
    const char* name;
    // Calls one operation with the given index and otherwise ordinary arguments, so that the index
    // is the only reason to fail. The result is false for a refused call.
    std::function<bool(SavedDataHandler&, int)> call;
    // The operation name expected in the log message, ahead of the text about the missing index.
    const char* operation;
};

void PrintTo(const BadIndexCase& c, std::ostream* os) { *os << c.name; }

class SavedDataBadIndex : public GarageTest, public ::testing::WithParamInterface<BadIndexCase> {};

TEST_P(SavedDataBadIndex, IsALoggedNoOp) {
    const BadIndexCase& c = GetParam();
    // The first car has an ad, a price and a bay, so an operation that changed anything before
    // checking the index would show up in the counts or records below.
    const std::vector<SavedVehicleData> records = {Car(1, 2, 5000, 0), Car(2)};
    SavedDataHandler& handler = StartWith(records);
    MarkFile();

    // Below the list, one past its end, which is 2 here, and far beyond it. Each index yields its
    // own message, so one logged in an earlier round can't satisfy a later check.
    for (int index : {-1, handler.SavedVehiclesCount(), 1000}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(c.call(handler, index));
        EXPECT_TRUE(
            log.Contains("SavedDataHandler",
                         std::string(c.operation) + ": no saved vehicle at index " + std::to_string(index)))
            << log.All();
    }
    EXPECT_EQ(handler.SavedVehicles(), records);
    EXPECT_EQ(handler.Total_onlineAds(), 1);
    // Posting an ad must refuse the index before it takes a new number, or the numbering would
    // move on to 3.
    EXPECT_EQ(handler.CurrentOnlineAdIndex(), 2);
    EXPECT_TRUE(hookLog.calls.empty());
    EXPECT_FALSE(FileWasWritten());
    EXPECT_EQ(General().TotalVehiclesSold(), 0);
}

// One row for each operation that takes a car's index; a new one belongs here too.
// Get_SavedVehicleData returns a pointer, so its row turns null into the false that the test
// expects.
const BadIndexCase kBadIndices[] = {
    {"VehicleSold", [](SavedDataHandler& h, int i) { return h.VehicleSold(i, 100); }, "VehicleSold"},
    {"OnlineAdPosted", [](SavedDataHandler& h, int i) { return h.OnlineAdPosted(i, 100, 90); },
     "OnlineAdPosted"},
    {"MarkVehicleForSale", [](SavedDataHandler& h, int i) { return h.MarkVehicleForSale(i, 100, 90); },
     "MarkVehicleForSale"},
    {"UpdateOnlineAd", [](SavedDataHandler& h, int i) { return h.UpdateOnlineAd(i, 100); }, "UpdateOnlineAd"},
    {"RemoveVehicleFromSale", [](SavedDataHandler& h, int i) { return h.RemoveVehicleFromSale(i); },
     "RemoveVehicleFromSale"},
    {"VehicleWasFixed", [](SavedDataHandler& h, int i) { return h.VehicleWasFixed(i, 100); },
     "VehicleWasFixed"},
    {"VehiclePartWasDamaged",
     [](SavedDataHandler& h, int i) { return h.VehiclePartWasDamaged(i, VehiclePartType::Bonnet, 0, 10); },
     "VehiclePartWasDamaged"},
    {"SaveVehiclePosAndRot",
     [](SavedDataHandler& h, int i) {
         // Asks for a write with a new pose and fuel, so the test also shows that a bad index
         // stops the save.
         return h.SaveVehiclePosAndRot(i, glm::vec3(1.0f), 1.0f, 5.0f, false, true);
     },
     "SaveVehiclePosAndRot"},
    {"Get_SavedVehicleData", [](SavedDataHandler& h, int i) { return h.Get_SavedVehicleData(i) != nullptr; },
     "Get_SavedVehicleData"},
};

INSTANTIATE_TEST_SUITE_P(Operations, SavedDataBadIndex, ::testing::ValuesIn(kBadIndices),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
