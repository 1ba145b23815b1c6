/*
 * Holds one constant table per enum and hands each out through an EnumTable overload. The header's
 * templates pick the overload by the enum's type and scan its rows in order, both from value to
 * text and from name to value. Static assertions check the tables while compiling, so a badly
 * ordered or duplicated row stops the build. The arrays have static storage, so the spans and the
 * row pointers taken from them stay valid for the whole run.
 */
#include "General/Enums.h"

#include <array>

namespace {

// The row count is written out at each table and has to grow with it: too many rows for N do not
// compile, and too few leave blank rows at the end that WellFormed rejects.
template <class E, std::size_t N>
using Table = std::array<EnumEntry<E>, N>;

// Tables are checked at compile time: values strictly increasing, names present and unique.
template <class E, std::size_t N>
constexpr bool WellFormed(const Table<E, N>& table) {
    for (std::size_t i = 0; i < N; ++i) {
        // Also catches an N larger than the number of rows written, since the leftover rows are
        // value-initialised and have empty names.
        if (table[i].name.empty()) return false;
        // Strict order rules out duplicate values too, so FindEnumEntry can match at most one row.
        // The i > 0 test keeps the first row from reading before the array.
        if (i > 0 && !(static_cast<int>(table[i - 1].value) < static_cast<int>(table[i].value))) return false;
        // EnumFromName returns the first match, so a repeated name would make the later value
        // unreachable by name.
        for (std::size_t j = 0; j < i; ++j) {
            if (table[j].name == table[i].name) return false;
        }
    }
    return true;
}

// Names carry no spaces because they serve as identifiers; the third column holds the spaced text
// for players. Here even none has a text, so Description gives "None" and not "none".
constexpr Table<Regions, 6> kRegions{{
    {Regions::none, "none", "None"},
    {Regions::Garage, "Garage", "Garage"},
    {Regions::District, "District", "District"},
    {Regions::Downtown, "Downtown", "Downtown"},
    {Regions::MeetingPoint, "MeetingPoint", "Meeting Point"},
    {Regions::WaltonStreet, "WaltonStreet", "Walton Street"},
}};

// These four rows use the same numbers and names as the first four of Regions, but they are a
// separate type with no display texts.
constexpr Table<RegionTags, 4> kRegionTags{{
    {RegionTags::none, "none", ""},
    {RegionTags::Garage, "Garage", ""},
    {RegionTags::District, "District", ""},
    {RegionTags::Downtown, "Downtown", ""},
}};

// Objects are matched by these names, so changing one also means changing the tag on the scene
// objects.
constexpr Table<GeneralTags, 3> kGeneralTags{{
    {GeneralTags::Player, "Player", ""},
    {GeneralTags::PlayerVehicle, "PlayerVehicle", ""},
    {GeneralTags::Ground, "Ground", ""},
}};

// Only the display text says "Car"; code that looks a shop up by name needs "VehicleRepair" and
// the like.
constexpr Table<ShopType, 4> kShopType{{
    {ShopType::none, "none", ""},
    {ShopType::VehicleRepair, "VehicleRepair", "Car Repair"},
    {ShopType::VehicleWash, "VehicleWash", "Car Wash"},
    {ShopType::VehiclePaint, "VehiclePaint", "Car Paint"},
}};

// The number in the name is one more than the value: Tier_1 is 0 and Tier_10 is 9. Converting
// between the two needs that offset.
constexpr Table<VehiclePriceTier, 10> kVehiclePriceTier{{
    {VehiclePriceTier::Tier_1, "Tier_1", ""},
    {VehiclePriceTier::Tier_2, "Tier_2", ""},
    {VehiclePriceTier::Tier_3, "Tier_3", ""},
    {VehiclePriceTier::Tier_4, "Tier_4", ""},
    {VehiclePriceTier::Tier_5, "Tier_5", ""},
    {VehiclePriceTier::Tier_6, "Tier_6", ""},
    {VehiclePriceTier::Tier_7, "Tier_7", ""},
    {VehiclePriceTier::Tier_8, "Tier_8", ""},
    {VehiclePriceTier::Tier_9, "Tier_9", ""},
    {VehiclePriceTier::Tier_10, "Tier_10", ""},
}};

// Unlike the price tiers, the number in a group's name equals its value, because none takes 0.
constexpr Table<VehicleGroups, 5> kVehicleGroups{{
    {VehicleGroups::none, "none", ""},
    {VehicleGroups::Group_1, "Group_1", ""},
    {VehicleGroups::Group_2, "Group_2", ""},
    {VehicleGroups::Group_3, "Group_3", ""},
    {VehicleGroups::Group_4, "Group_4", ""},
}};

// Several display texts are shorter than the name, such as "Luxury" for LuxuryCar, so a display
// text cannot be passed back to EnumFromName.
constexpr Table<VehicleType, 9> kVehicleType{{
    {VehicleType::none, "none", ""},
    {VehicleType::American_Muscle_Car, "American_Muscle_Car", "American Muscle"},
    {VehicleType::Hatchback, "Hatchback", "Hatchback"},
    {VehicleType::SUV, "SUV", "SUV"},
    {VehicleType::PickUp, "PickUp", "PickUp"},
    {VehicleType::LuxuryCar, "LuxuryCar", "Luxury"},
    {VehicleType::Sedan, "Sedan", "Sedan"},
    {VehicleType::Vintage_Car, "Vintage_Car", "Vintage"},
    {VehicleType::SportsCar, "SportsCar", "Sports"},
}};

constexpr Table<VehicleSubclass, 2> kVehicleSubclass{{
    {VehicleSubclass::none, "none", ""},
    {VehicleSubclass::Online, "Online", ""},
}};

// There is no none row: 0 is FrontBumper, so a value-initialised part type is a real part.
constexpr Table<VehiclePartType, 12> kVehiclePartType{{
    {VehiclePartType::FrontBumper, "FrontBumper", "Front Bumper"},
    {VehiclePartType::RearBumper, "RearBumper", "Rear Bumper"},
    {VehiclePartType::Bonnet, "Bonnet", "Bonnet"},
    {VehiclePartType::Digi, "Digi", "Digi"},
    {VehiclePartType::FrontLeftFender, "FrontLeftFender", "Front Left Fender"},
    {VehiclePartType::FrontRightFender, "FrontRightFender", "Front Right Fender"},
    {VehiclePartType::RearLeftFender, "RearLeftFender", "Rear Left Fender"},
    {VehiclePartType::RearRightFender, "RearRightFender", "Rear Right Fender"},
    {VehiclePartType::FrontLeftDoor, "FrontLeftDoor", "Front Left Door"},
    {VehiclePartType::FrontRightDoor, "FrontRightDoor", "Front Right Door"},
    {VehiclePartType::RearLeftDoor, "RearLeftDoor", "Rear Left Door"},
    {VehiclePartType::RearRightDoor, "RearRightDoor", "Rear Right Door"},
}};

constexpr Table<InteractableObjectType, 7> kInteractableObjectType{{
    {InteractableObjectType::none, "none", ""},
    {InteractableObjectType::Vehicle, "Vehicle", ""},
    {InteractableObjectType::Computer, "Computer", ""},
    {InteractableObjectType::AI_Vendor, "AI_Vendor", ""},
    {InteractableObjectType::AI_Buyer, "AI_Buyer", ""},
    {InteractableObjectType::AI_RepairManager, "AI_RepairManager", ""},
    {InteractableObjectType::Door, "Door", ""},
}};

constexpr Table<ComputerTabType, 4> kComputerTabType{{
    {ComputerTabType::OnlinePortal, "OnlinePortal", ""},
    {ComputerTabType::CoinStore, "CoinStore", ""},
    {ComputerTabType::ImportVehicles, "ImportVehicles", ""},
    {ComputerTabType::ExportVehicles, "ExportVehicles", ""},
}};

constexpr Table<BuyerType, 4> kBuyerType{{
    {BuyerType::Economy, "Economy", ""},
    {BuyerType::Average, "Average", ""},
    {BuyerType::Luxury, "Luxury", ""},
    {BuyerType::LuxuryPlus, "LuxuryPlus", ""},
}};

// Unknown is the last value, not 0, so a value-initialised category reads as PhoneIOS and Unknown
// has to be set explicitly.
constexpr Table<DeviceCategory, 5> kDeviceCategory{{
    {DeviceCategory::PhoneIOS, "PhoneIOS", ""},
    {DeviceCategory::TabletIOS, "TabletIOS", ""},
    {DeviceCategory::PhoneAndroid, "PhoneAndroid", ""},
    {DeviceCategory::TabletAndroid, "TabletAndroid", ""},
    {DeviceCategory::Unknown, "Unknown", ""},
}};

// Values start at 1. A value-initialised QuenmarkScenes has no row and EnumName gives "0" for it,
// yet it still selects this table, as overloads go by type alone.
constexpr Table<QuenmarkScenes, 3> kQuenmarkScenes{{
    {QuenmarkScenes::StartScreen, "StartScreen", ""},
    {QuenmarkScenes::GameSession, "GameSession", ""},
    {QuenmarkScenes::TrackRace, "TrackRace", ""},
}};

// Each table needs its own line here; a new table without one is not checked.
static_assert(WellFormed(kRegions));
static_assert(WellFormed(kRegionTags));
static_assert(WellFormed(kGeneralTags));
static_assert(WellFormed(kShopType));
static_assert(WellFormed(kVehiclePriceTier));
static_assert(WellFormed(kVehicleGroups));
static_assert(WellFormed(kVehicleType));
static_assert(WellFormed(kVehicleSubclass));
static_assert(WellFormed(kVehiclePartType));
static_assert(WellFormed(kInteractableObjectType));
static_assert(WellFormed(kComputerTabType));
static_assert(WellFormed(kBuyerType));
static_assert(WellFormed(kDeviceCategory));
static_assert(WellFormed(kQuenmarkScenes));

}  // namespace

// The parameter is unnamed because only its type matters. An enum without an overload here and in
// the header fails the TabledEnum concept, so EnumName and the other templates reject it at
// compile time.
std::span<const EnumEntry<Regions>> EnumTable(Regions) { return kRegions; }
std::span<const EnumEntry<RegionTags>> EnumTable(RegionTags) { return kRegionTags; }
std::span<const EnumEntry<GeneralTags>> EnumTable(GeneralTags) { return kGeneralTags; }
std::span<const EnumEntry<ShopType>> EnumTable(ShopType) { return kShopType; }
std::span<const EnumEntry<VehiclePriceTier>> EnumTable(VehiclePriceTier) { return kVehiclePriceTier; }
std::span<const EnumEntry<VehicleGroups>> EnumTable(VehicleGroups) { return kVehicleGroups; }
std::span<const EnumEntry<VehicleType>> EnumTable(VehicleType) { return kVehicleType; }
std::span<const EnumEntry<VehicleSubclass>> EnumTable(VehicleSubclass) { return kVehicleSubclass; }
std::span<const EnumEntry<VehiclePartType>> EnumTable(VehiclePartType) { return kVehiclePartType; }
std::span<const EnumEntry<InteractableObjectType>> EnumTable(InteractableObjectType) {
    return kInteractableObjectType;
}
std::span<const EnumEntry<ComputerTabType>> EnumTable(ComputerTabType) { return kComputerTabType; }
std::span<const EnumEntry<BuyerType>> EnumTable(BuyerType) { return kBuyerType; }
std::span<const EnumEntry<DeviceCategory>> EnumTable(DeviceCategory) { return kDeviceCategory; }
std::span<const EnumEntry<QuenmarkScenes>> EnumTable(QuenmarkScenes) { return kQuenmarkScenes; }
