#pragma once
// Enums: the enumerations shared across the game, with their names and display texts.
//
// Each enum has exactly one metadata table (in Enums.cpp) listing its values, the value's own
// name and, where the player sees something else, its display text. EnumName, Description
// and EnumFromName read those tables, so adding a value means adding one table row. Names
// are what saves, tags and automation use; descriptions are what the UI shows.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

enum class Regions { none = 0, Garage = 1, District = 2, Downtown = 3, MeetingPoint = 4, WaltonStreet = 5 };

enum class RegionTags { none = 0, Garage = 1, District = 2, Downtown = 3 };

// Scene-object tags; objects are matched by EnumName of the tag.
enum class GeneralTags { Player = 0, PlayerVehicle = 1, Ground = 2 };

enum class ShopType { none = 0, VehicleRepair = 1, VehicleWash = 2, VehiclePaint = 3 };

enum class VehiclePriceTier {
    Tier_1 = 0,
    Tier_2 = 1,
    Tier_3 = 2,
    Tier_4 = 3,
    Tier_5 = 4,
    Tier_6 = 5,
    Tier_7 = 6,
    Tier_8 = 7,
    Tier_9 = 8,
    Tier_10 = 9
};

enum class VehicleGroups { none = 0, Group_1 = 1, Group_2 = 2, Group_3 = 3, Group_4 = 4 };

enum class VehicleType {
    none = 0,
    American_Muscle_Car = 1,
    Hatchback = 2,
    SUV = 3,
    PickUp = 4,
    LuxuryCar = 5,
    Sedan = 6,
    Vintage_Car = 7,
    SportsCar = 8
};

enum class VehicleSubclass { none = 0, Online = 1 };

enum class VehiclePartType {
    FrontBumper = 0,
    RearBumper = 1,
    Bonnet = 2,
    Digi = 3,
    FrontLeftFender = 4,
    FrontRightFender = 5,
    RearLeftFender = 6,
    RearRightFender = 7,
    FrontLeftDoor = 8,
    FrontRightDoor = 9,
    RearLeftDoor = 10,
    RearRightDoor = 11
};

enum class InteractableObjectType {
    none = 0,
    Vehicle = 1,
    Computer = 2,
    AI_Vendor = 3,
    AI_Buyer = 4,
    AI_RepairManager = 5,
    Door = 6
};

enum class ComputerTabType { OnlinePortal = 0, CoinStore = 1, ImportVehicles = 2, ExportVehicles = 3 };

enum class BuyerType { Economy = 0, Average = 1, Luxury = 2, LuxuryPlus = 3 };

enum class DeviceCategory { PhoneIOS = 0, TabletIOS = 1, PhoneAndroid = 2, TabletAndroid = 3, Unknown = 4 };

enum class QuenmarkScenes { StartScreen = 1, GameSession = 2, TrackRace = 3 };

// One row of an enum's metadata table. An empty description means "show the name".
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
    std::string_view description;
};

// The metadata tables, one overload per enum (the argument only selects the table).
std::span<const EnumEntry<Regions>> EnumTable(Regions);
std::span<const EnumEntry<RegionTags>> EnumTable(RegionTags);
std::span<const EnumEntry<GeneralTags>> EnumTable(GeneralTags);
std::span<const EnumEntry<ShopType>> EnumTable(ShopType);
std::span<const EnumEntry<VehiclePriceTier>> EnumTable(VehiclePriceTier);
std::span<const EnumEntry<VehicleGroups>> EnumTable(VehicleGroups);
std::span<const EnumEntry<VehicleType>> EnumTable(VehicleType);
std::span<const EnumEntry<VehicleSubclass>> EnumTable(VehicleSubclass);
std::span<const EnumEntry<VehiclePartType>> EnumTable(VehiclePartType);
std::span<const EnumEntry<InteractableObjectType>> EnumTable(InteractableObjectType);
std::span<const EnumEntry<ComputerTabType>> EnumTable(ComputerTabType);
std::span<const EnumEntry<BuyerType>> EnumTable(BuyerType);
std::span<const EnumEntry<DeviceCategory>> EnumTable(DeviceCategory);
std::span<const EnumEntry<QuenmarkScenes>> EnumTable(QuenmarkScenes);

template <class E>
concept TabledEnum = std::is_enum_v<E> && requires {
    EnumTable(E{});
};

// Every value of E in declaration order.
template <TabledEnum E>
std::span<const EnumEntry<E>> EnumEntries() {
    return EnumTable(E{});
}

// The table row for a value, or null for a value outside the table.
template <TabledEnum E>
const EnumEntry<E>* FindEnumEntry(E value) {
    for (const EnumEntry<E>& entry : EnumEntries<E>()) {
        if (entry.value == value) return &entry;
    }
    return nullptr;
}

template <TabledEnum E>
std::string EnumNumberText(E value) {
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value's own name ("MeetingPoint"); a value outside the table gives its number as text.
template <TabledEnum E>
std::string EnumName(E value) {
    const EnumEntry<E>* entry = FindEnumEntry(value);
    return entry ? std::string(entry->name) : EnumNumberText(value);
}

// The display text ("Meeting Point"), or the name where there is none; unknown values give
// their number as text.
template <TabledEnum E>
std::string Description(E value) {
    const EnumEntry<E>* entry = FindEnumEntry(value);
    if (!entry) return EnumNumberText(value);
    return std::string(entry->description.empty() ? entry->name : entry->description);
}

// The value whose name matches exactly (case-sensitive); nullopt for anything else.
template <TabledEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const EnumEntry<E>& entry : EnumEntries<E>()) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}
