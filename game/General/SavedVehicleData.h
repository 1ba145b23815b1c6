#pragma once
// The records of the saved garage file: SavedVehicleData for each car the player owns, and
// the two small records it holds, VehiclePosition and VehiclePartIntegrity.
//
// ToJson builds a record with its members in their fixed file order, so that DumpCompact
// gives the same text on every run and in every build. FromJson is lenient: members may come
// in any order, unknown ones are ignored, and a missing or null member takes its default. A
// member of the wrong type (or a colour that is not 8 hex digits) also takes its default; that
// one is logged under "SavedDataHandler" and reported through `mended`, so the caller can keep
// a copy of the original before the next save drops the unreadable value. A NaN or infinite
// float is written as 0.0, with a log line, so the file is always valid JSON.
//
// The two numbers that name other things are not mended: a vehicleRegistryIndex that is not a
// whole number in int's range (1.5, 2147483648, "3"), or an onlineAdIndex outside
// -1..kMaxOnlineAdIndex, would otherwise turn into a car the player never owned or an ad
// number that overflows. Such a value is logged and kept as the file holds it (written back
// unchanged), and the record is not placed, like a record naming an unknown catalogue entry.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "General/Enums.h"

// VehiclePosition: where a car stands in the garage, as three plain floats (the file keeps no
// vector type).
struct VehiclePosition {
    float x_value = 0.0f;
    float y_value = 0.0f;
    float z_value = 0.0f;

    VehiclePosition() = default;
    explicit VehiclePosition(glm::vec3 position) { SaveVehiclePosition(position); }

    glm::vec3 Get_VehiclePosition() const { return {x_value, y_value, z_value}; }
    void SaveVehiclePosition(glm::vec3 position);

    // `where` names the record in log lines ("record 2").
    nlohmann::ordered_json ToJson(std::string_view where) const;
    static VehiclePosition FromJson(const nlohmann::json& json, std::string_view where, bool* mended);

    bool operator==(const VehiclePosition&) const = default;
};

// VehiclePartIntegrity: the hit points of one body part. 100 is intact; a part may be beaten
// to zero or below. The part type is kept as its number, and numbers this build does not know
// are kept as they are.
struct VehiclePartIntegrity {
    static constexpr int kIntactHitPoints = 100;

    VehiclePartType vehiclePartType = VehiclePartType::FrontBumper;
    int hitPoints = kIntactHitPoints;

    VehiclePartIntegrity() = default;
    VehiclePartIntegrity(VehiclePartType type, int points) : vehiclePartType(type), hitPoints(points) {}

    nlohmann::ordered_json ToJson() const;
    static VehiclePartIntegrity FromJson(const nlohmann::json& json, std::string_view where, bool* mended);

    bool operator==(const VehiclePartIntegrity&) const = default;
};

// SavedVehicleData: one car the player owns, as the garage file keeps it. A sale price above
// zero means the car is on sale; onlineAdIndex is -1 while it has no ad. The optional members
// are written as null while unset.
struct SavedVehicleData {
    // The highest ad number a record may hold: far beyond any real garage, and far enough below
    // int's limit that the numbers given to later ads cannot overflow.
    static constexpr int kMaxOnlineAdIndex = 1'000'000'000;

    // A member whose value this build cannot use, as the file held it (compact JSON text).
    struct KeptMember {
        std::string name;
        std::string json;
        bool operator==(const KeptMember&) const = default;
    };

    int vehicleRegistryIndex = 0;
    int vehicleBayIndex = -1;
    int onlineAdIndex = -1;
    int totalCost = 0;
    int currentMarketValue = 0;
    int salePrice = 0;
    int dirtyValue = 0;
    bool vehicleWasRepaired = false;
    bool vehicleWasWashed = false;
    float yEulerAngle = 0.0f;
    float fuelAmount = 0.0f;
    std::optional<std::string> currentColor;  // "RRGGBBAA", uppercase hex
    std::optional<VehiclePosition> vehiclePosition;
    std::optional<std::vector<VehiclePartIntegrity>> vehiclePartsIntegrity;
    // Unusable vehicleRegistryIndex / onlineAdIndex values (see the top); while one is kept, the
    // member itself reads -1 (no catalogue entry, no ad) and the record is not placed.
    std::vector<KeptMember> keptMembers;

    bool IsOnSale() const { return salePrice > 0; }
    // Whether the car can be put in the world: no member of its record is kept unread.
    bool IsPlaceable() const { return keptMembers.empty(); }
    bool HasOnlineAd() const { return onlineAdIndex != -1; }

    nlohmann::ordered_json ToJson(std::string_view where) const;
    static SavedVehicleData FromJson(const nlohmann::json& json, std::string_view where, bool* mended);

    // A colour with channels in 0..1 (clamped; NaN reads as 0) as "RRGGBBAA", each channel
    // rounded to the nearest of 0..255.
    static std::string ColorToHex(glm::vec4 color);
    // The colour of 8 hex digits (either case); nullopt for anything else.
    static std::optional<glm::vec4> ColorFromHex(std::string_view hex);

    bool operator==(const SavedVehicleData&) const = default;
};
