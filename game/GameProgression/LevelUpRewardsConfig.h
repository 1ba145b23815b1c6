#pragma once
// LevelUpRewardsConfig: the table of what each level brings (regions and shops, vehicle groups,
// parking spaces and other perks). The set at index k of basicRewardSets holds the rewards for
// reaching LevelNumber k + 1 (shown to the player as level k + 2); the queries report that
// LevelNumber and, when several sets match, the last one wins. Only the basic sets are read by
// the queries; the elite sets are kept for the content that uses them.
//
// The table ships as assets/progression/level_rewards.json. A file that cannot be read gives an
// empty table (every query answers "none") with a log line; a bad value keeps its default and a
// reward of no known type is skipped, each with a log line naming the file and the JSON path
// ("level_rewards.json: /basicRewardSets/2/rewards/0/region: ..."), as is an unknown member,
// so a broken file never stops the game.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "General/Enums.h"
#include "engine/ui/Sprite.h"

using RewardIcon = std::shared_ptr<const engine::Sprite>;  // null: none

struct VehicleCategoryIcon {
    VehicleType vehicleType = VehicleType{};
    RewardIcon icon;
};

struct RewardDefinition {
    enum class RewardType {
        Skill = 0,
        Region = 1,
        ParkingSpace = 2,
        VehicleType = 3,
        Bargain = 4,
        Inspection = 5,
        Other = 6,
        Tow = 7,
        CarCarrier = 8
    };

    std::string displayName;
    std::string description;
    int displayNameLocalizationIndex = -1;
    int descriptionLocalizationIndex = -1;
    int value = 0;
    RewardIcon icon;
    std::string icon_name;
    RewardType rewardType = RewardType::Other;
    VehicleGroups vehicleGroup = VehicleGroups::none;
    ShopType shopType = ShopType::none;
    Regions region = Regions::none;
    std::vector<VehicleCategoryIcon> vehicleCategoryIcons;

    // Translation index of the reward type's title; -1 for an unknown type.
    int GetLocalizationIndexForRewardType() const;
    // "Skill", "Region", "Parking Space" ...; "Reward" for Other and for an unknown type.
    static std::string RewardTypeText(RewardType type);
    static std::optional<RewardType> RewardTypeFromName(std::string_view name);
};

struct LevelRewardSet {
    std::vector<RewardDefinition> rewards;
};

class LevelUpRewardsConfig {
public:
    std::vector<LevelRewardSet> basicRewardSets;
    std::vector<LevelRewardSet> eliteRewardSets;

    // (level, found); (-1, false) when no set unlocks the region.
    std::pair<int, bool> Get_UnlockLevelForRegion(Regions regionName) const;
    // 0 when no set unlocks the shop.
    int Get_UnlockLevelForShop(ShopType shopType) const;
    // 0 when no set unlocks the group.
    int Get_UnlockLevelForVehicleGroup(VehicleGroups vehicleGroup) const;
    RewardIcon Get_IconShopType(ShopType shopType) const;
    RewardIcon Get_IconForVehicleGroup(VehicleGroups vehicleGroup) const;
    // (found, level, icon); (false, -1, none) when no reward has that type.
    std::tuple<bool, int, RewardIcon> Get_UnlockInfoForRewardType(
        RewardDefinition::RewardType rewardType) const;

    // Reads the table from JSON ({"basicRewardSets": [{"rewards": [...]}], "eliteRewardSets": ...});
    // `source` names it in log lines.
    static LevelUpRewardsConfig FromJson(const nlohmann::json& json,
                                         const std::string& source = "level_rewards.json");
    // Reads a file; an empty table when it is missing or malformed.
    static LevelUpRewardsConfig LoadFromFile(const std::filesystem::path& path);
    // The shipped table.
    static LevelUpRewardsConfig LoadDefault();
    static std::filesystem::path DefaultPath();

private:
    // The last (set index, reward) of the basic sets that matches.
    template <class Match>
    std::optional<std::pair<int, const RewardDefinition*>> FindLast(Match match) const;
};
