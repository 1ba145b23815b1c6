/*
 * Pins the game's enums to hand-written tables of number, name and description, so that a
 * renumbered, renamed, reordered, added or dropped value makes a test fail. Most tests hand their
 * rows to ExpectTable, which compares them with the table behind EnumEntries and sends each value
 * through EnumName, Description and EnumFromName. The last two tests cover what the tables can't
 * show: values with no entry, and texts that are close to a name but don't match it. A change to
 * an enum therefore needs the same change in its rows here.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/Enums.h"

namespace {

// One expected entry. The number is written out and not taken from the enum, as otherwise a
// shifted value would agree with itself.
template <class E>
struct Row {
    E value;
    int number;
    // The texts are std::string, so they are compared by content and not by address.
    std::string name;
    std::string description;
};

// Checks every row and that the enum's table holds exactly these values, in this order.
template <class E>
void ExpectTable(const std::vector<Row<E>>& rows) {
    const auto entries = EnumEntries<E>();
    // An assertion and not an expectation, because the loop reads entries[i] for every row and
    // would run past a shorter table.
    ASSERT_EQ(entries.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row<E>& row = rows[i];
        // All rows share the lines below, so the trace is what tells which one failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.value), row.number);
        // Comparing by position makes the order of the table count, not only its content.
        EXPECT_EQ(entries[i].value, row.value);
        EXPECT_EQ(EnumName(row.value), row.name);
        EXPECT_EQ(Description(row.value), row.description);
        // The way back from the name must give the same value. A name that isn't found gives an
        // empty optional, which equals no value and so fails here.
        EXPECT_EQ(EnumFromName<E>(row.name), row.value);
    }
}

TEST(EnumsTest, Regions) {
    // Names written as one word get a space in their description, as with MeetingPoint. Here none
    // is described as "None", with a capital, unlike in the other enums.
    ExpectTable<Regions>({
        {Regions::none, 0, "none", "None"},
        {Regions::Garage, 1, "Garage", "Garage"},
        {Regions::District, 2, "District", "District"},
        {Regions::Downtown, 3, "Downtown", "Downtown"},
        {Regions::MeetingPoint, 4, "MeetingPoint", "Meeting Point"},
        {Regions::WaltonStreet, 5, "WaltonStreet", "Walton Street"},
    });
}

TEST(EnumsTest, RegionTagsAndGeneralTagsUseTheirNames) {
    // These tags stop at Downtown, while Regions goes on to 5. The four shared names have the same
    // numbers in both.
    ExpectTable<RegionTags>({
        {RegionTags::none, 0, "none", "none"},
        {RegionTags::Garage, 1, "Garage", "Garage"},
        {RegionTags::District, 2, "District", "District"},
        {RegionTags::Downtown, 3, "Downtown", "Downtown"},
    });
    // There is no none here: 0 is Player, so a zeroed value already means a real tag.
    ExpectTable<GeneralTags>({
        {GeneralTags::Player, 0, "Player", "Player"},
        {GeneralTags::PlayerVehicle, 1, "PlayerVehicle", "PlayerVehicle"},
        {GeneralTags::Ground, 2, "Ground", "Ground"},
    });
}

TEST(EnumsTest, ShopType) {
    // The descriptions say Car where the names say Vehicle, so neither text can be derived from
    // the other.
    ExpectTable<ShopType>({
        {ShopType::none, 0, "none", "none"},
        {ShopType::VehicleRepair, 1, "VehicleRepair", "Car Repair"},
        {ShopType::VehicleWash, 2, "VehicleWash", "Car Wash"},
        {ShopType::VehiclePaint, 3, "VehiclePaint", "Car Paint"},
    });
}

TEST(EnumsTest, VehiclePriceTierAndGroups) {
    // The numbers run one behind the names: Tier_1 is 0 and Tier_10 is 9. A cast of 10 therefore
    // lies outside the enum.
    ExpectTable<VehiclePriceTier>({
        {VehiclePriceTier::Tier_1, 0, "Tier_1", "Tier_1"},
        {VehiclePriceTier::Tier_2, 1, "Tier_2", "Tier_2"},
        {VehiclePriceTier::Tier_3, 2, "Tier_3", "Tier_3"},
        {VehiclePriceTier::Tier_4, 3, "Tier_4", "Tier_4"},
        {VehiclePriceTier::Tier_5, 4, "Tier_5", "Tier_5"},
        {VehiclePriceTier::Tier_6, 5, "Tier_6", "Tier_6"},
        {VehiclePriceTier::Tier_7, 6, "Tier_7", "Tier_7"},
        {VehiclePriceTier::Tier_8, 7, "Tier_8", "Tier_8"},
        {VehiclePriceTier::Tier_9, 8, "Tier_9", "Tier_9"},
        {VehiclePriceTier::Tier_10, 9, "Tier_10", "Tier_10"},
    });
    // Here number and name agree, because none takes the 0: Group_1 is 1.
    ExpectTable<VehicleGroups>({
        {VehicleGroups::none, 0, "none", "none"},
        {VehicleGroups::Group_1, 1, "Group_1", "Group_1"},
        {VehicleGroups::Group_2, 2, "Group_2", "Group_2"},
        {VehicleGroups::Group_3, 3, "Group_3", "Group_3"},
        {VehicleGroups::Group_4, 4, "Group_4", "Group_4"},
    });
}

TEST(EnumsTest, VehicleTypeAndSubclass) {
    // Some descriptions drop the Car of the name, as "Luxury" does for LuxuryCar, while Hatchback,
    // SUV, PickUp and Sedan keep their names unchanged.
    ExpectTable<VehicleType>({
        {VehicleType::none, 0, "none", "none"},
        {VehicleType::American_Muscle_Car, 1, "American_Muscle_Car", "American Muscle"},
        {VehicleType::Hatchback, 2, "Hatchback", "Hatchback"},
        {VehicleType::SUV, 3, "SUV", "SUV"},
        {VehicleType::PickUp, 4, "PickUp", "PickUp"},
        {VehicleType::LuxuryCar, 5, "LuxuryCar", "Luxury"},
        {VehicleType::Sedan, 6, "Sedan", "Sedan"},
        {VehicleType::Vintage_Car, 7, "Vintage_Car", "Vintage"},
        {VehicleType::SportsCar, 8, "SportsCar", "Sports"},
    });
    ExpectTable<VehicleSubclass>({
        {VehicleSubclass::none, 0, "none", "none"},
        {VehicleSubclass::Online, 1, "Online", "Online"},
    });
}

TEST(EnumsTest, VehiclePartType) {
    // No value stands for "no part": 0 is the front bumper, so a zeroed field names a real part.
    ExpectTable<VehiclePartType>({
        {VehiclePartType::FrontBumper, 0, "FrontBumper", "Front Bumper"},
        {VehiclePartType::RearBumper, 1, "RearBumper", "Rear Bumper"},
        {VehiclePartType::Bonnet, 2, "Bonnet", "Bonnet"},
        {VehiclePartType::Digi, 3, "Digi", "Digi"},
        {VehiclePartType::FrontLeftFender, 4, "FrontLeftFender", "Front Left Fender"},
        {VehiclePartType::FrontRightFender, 5, "FrontRightFender", "Front Right Fender"},
        {VehiclePartType::RearLeftFender, 6, "RearLeftFender", "Rear Left Fender"},
        {VehiclePartType::RearRightFender, 7, "RearRightFender", "Rear Right Fender"},
        {VehiclePartType::FrontLeftDoor, 8, "FrontLeftDoor", "Front Left Door"},
        {VehiclePartType::FrontRightDoor, 9, "FrontRightDoor", "Front Right Door"},
        {VehiclePartType::RearLeftDoor, 10, "RearLeftDoor", "Rear Left Door"},
        {VehiclePartType::RearRightDoor, 11, "RearRightDoor", "Rear Right Door"},
    });
}

TEST(EnumsTest, InteractablesAndComputerTabs) {
    // The AI_ values keep their underscore in the description, unlike the vehicle types, where it
    // becomes a space or goes away.
    ExpectTable<InteractableObjectType>({
        {InteractableObjectType::none, 0, "none", "none"},
        {InteractableObjectType::Vehicle, 1, "Vehicle", "Vehicle"},
        {InteractableObjectType::Computer, 2, "Computer", "Computer"},
        {InteractableObjectType::AI_Vendor, 3, "AI_Vendor", "AI_Vendor"},
        {InteractableObjectType::AI_Buyer, 4, "AI_Buyer", "AI_Buyer"},
        {InteractableObjectType::AI_RepairManager, 5, "AI_RepairManager", "AI_RepairManager"},
        {InteractableObjectType::Door, 6, "Door", "Door"},
    });
    ExpectTable<ComputerTabType>({
        {ComputerTabType::OnlinePortal, 0, "OnlinePortal", "OnlinePortal"},
        {ComputerTabType::CoinStore, 1, "CoinStore", "CoinStore"},
        {ComputerTabType::ImportVehicles, 2, "ImportVehicles", "ImportVehicles"},
        {ComputerTabType::ExportVehicles, 3, "ExportVehicles", "ExportVehicles"},
    });
}

TEST(EnumsTest, BuyersDevicesAndScenes) {
    ExpectTable<BuyerType>({
        {BuyerType::Economy, 0, "Economy", "Economy"},
        {BuyerType::Average, 1, "Average", "Average"},
        {BuyerType::Luxury, 2, "Luxury", "Luxury"},
        {BuyerType::LuxuryPlus, 3, "LuxuryPlus", "LuxuryPlus"},
    });
    // Unknown comes last, as 4, so a device value left at zero reads as PhoneIOS and not as
    // Unknown.
    ExpectTable<DeviceCategory>({
        {DeviceCategory::PhoneIOS, 0, "PhoneIOS", "PhoneIOS"},
        {DeviceCategory::TabletIOS, 1, "TabletIOS", "TabletIOS"},
        {DeviceCategory::PhoneAndroid, 2, "PhoneAndroid", "PhoneAndroid"},
        {DeviceCategory::TabletAndroid, 3, "TabletAndroid", "TabletAndroid"},
        {DeviceCategory::Unknown, 4, "Unknown", "Unknown"},
    });
    // The numbers start at 1, so this is the one table here whose numbers differ from the row
    // positions by one.
    ExpectTable<QuenmarkScenes>({
        {QuenmarkScenes::StartScreen, 1, "StartScreen", "StartScreen"},
        {QuenmarkScenes::GameSession, 2, "GameSession", "GameSession"},
        {QuenmarkScenes::TrackRace, 3, "TrackRace", "TrackRace"},
    });
}

TEST(EnumsTest, ValuesOutsideTheTableGiveTheirNumber) {
    // A value without an entry falls back to its number as text, which still gives a log line
    // something to show. The sign is kept, as the -3 below shows.
    EXPECT_EQ(EnumName(static_cast<Regions>(42)), "42");
    EXPECT_EQ(Description(static_cast<ShopType>(-3)), "-3");
    EXPECT_EQ(EnumName(static_cast<QuenmarkScenes>(0)), "0");  // this enum starts at 1
}

TEST(EnumsTest, FromNameMatchesOnlyExactNames) {
    EXPECT_EQ(EnumFromName<Regions>("Garage"), Regions::Garage);
    EXPECT_EQ(EnumFromName<Regions>("Meeting Point"), std::nullopt);  // a description, not a name
    // Case counts, and so does the trailing space in the next line: nothing is folded or trimmed
    // before the comparison.
    EXPECT_EQ(EnumFromName<Regions>("garage"), std::nullopt);
    EXPECT_EQ(EnumFromName<Regions>("Garage "), std::nullopt);
    EXPECT_EQ(EnumFromName<Regions>(""), std::nullopt);
    // Player is also the beginning of PlayerVehicle. Both must be found, so the whole name has to
    // match and not just a prefix.
    EXPECT_EQ(EnumFromName<GeneralTags>("Player"), GeneralTags::Player);
    EXPECT_EQ(EnumFromName<GeneralTags>("PlayerVehicle"), GeneralTags::PlayerVehicle);
    // The description of LuxuryCar, which is no name in this enum.
    EXPECT_EQ(EnumFromName<VehicleType>("Luxury"), std::nullopt);
}

}  // namespace
