#include "GameProgression/LevelUpRewardsConfig.h"

#include <fstream>

#include "General/GameAssets.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kLabel = "LevelUpRewardsConfig";

struct RewardTypeRow {
    RewardDefinition::RewardType type;
    const char* name;
    const char* text;
    int localizationIndex;
};

constexpr RewardTypeRow kRewardTypes[] = {
    {RewardDefinition::RewardType::Skill, "Skill", "Skill", 300},
    {RewardDefinition::RewardType::Region, "Region", "Region", 301},
    {RewardDefinition::RewardType::ParkingSpace, "ParkingSpace", "Parking Space", 302},
    {RewardDefinition::RewardType::VehicleType, "VehicleType", "Vehicle Type", 115},
    {RewardDefinition::RewardType::Bargain, "Bargain", "Bargain", 36},
    {RewardDefinition::RewardType::Inspection, "Inspection", "Inspection", 37},
    {RewardDefinition::RewardType::Other, "Other", "Reward", 303},
    {RewardDefinition::RewardType::Tow, "Tow", "Tow", 38},
    {RewardDefinition::RewardType::CarCarrier, "CarCarrier", "Car Carrier", 125},
};

const RewardTypeRow* FindRow(RewardDefinition::RewardType type) {
    for (const RewardTypeRow& row : kRewardTypes) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

// Reads an enum field given by name; a missing field keeps `fallback`, an unknown name logs.
template <class E>
E ReadEnum(const nlohmann::json& entry, const char* field, E fallback, const std::string& where) {
    auto it = entry.find(field);
    if (it == entry.end()) return fallback;
    if (!it->is_string()) {
        engine::Log::Write(kLabel, where + " > " + field + " is not a name; using the default");
        return fallback;
    }
    if (std::optional<E> value = EnumFromName<E>(it->get<std::string>())) return *value;
    engine::Log::Write(
        kLabel, where + " > unknown " + field + " \"" + it->get<std::string>() + "\"; using the default");
    return fallback;
}

std::string ReadString(const nlohmann::json& entry, const char* field) {
    auto it = entry.find(field);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int ReadInt(const nlohmann::json& entry, const char* field, int fallback) {
    auto it = entry.find(field);
    return it != entry.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::optional<RewardDefinition> ReadReward(const nlohmann::json& entry, const std::string& where) {
    if (!entry.is_object()) {
        engine::Log::Write(kLabel, where + " > not an object; skipped");
        return std::nullopt;
    }
    RewardDefinition reward;
    const std::string typeName = ReadString(entry, "rewardType");
    std::optional<RewardDefinition::RewardType> type = RewardDefinition::RewardTypeFromName(typeName);
    if (!type) {
        engine::Log::Write(kLabel, where + " > unknown rewardType \"" + typeName + "\"; skipped");
        return std::nullopt;
    }
    reward.rewardType = *type;
    reward.displayName = ReadString(entry, "displayName");
    reward.description = ReadString(entry, "description");
    reward.displayNameLocalizationIndex = ReadInt(entry, "displayNameLocalizationIndex", -1);
    reward.descriptionLocalizationIndex = ReadInt(entry, "descriptionLocalizationIndex", -1);
    reward.value = ReadInt(entry, "value", 0);
    reward.icon_name = ReadString(entry, "icon_name");
    reward.vehicleGroup = ReadEnum(entry, "vehicleGroup", VehicleGroups::none, where);
    reward.shopType = ReadEnum(entry, "shopType", ShopType::none, where);
    reward.region = ReadEnum(entry, "region", Regions::none, where);
    return reward;
}

std::vector<LevelRewardSet> ReadSets(const nlohmann::json& json, const char* field) {
    std::vector<LevelRewardSet> sets;
    auto it = json.find(field);
    if (it == json.end()) return sets;
    if (!it->is_array()) {
        engine::Log::Write(kLabel, std::string(field) + " is not a list; ignored");
        return sets;
    }
    for (std::size_t k = 0; k < it->size(); ++k) {
        const nlohmann::json& setJson = (*it)[k];
        const std::string where = std::string(field) + "[" + std::to_string(k) + "]";
        LevelRewardSet set;  // a bad set stays, empty, so later sets keep their levels
        auto rewards = setJson.is_object() ? setJson.find("rewards") : setJson.end();
        if (!setJson.is_object() || rewards == setJson.end() || !rewards->is_array()) {
            engine::Log::Write(kLabel, where + " > no rewards list; kept empty");
        } else {
            for (std::size_t r = 0; r < rewards->size(); ++r) {
                if (auto reward = ReadReward((*rewards)[r], where + ".rewards[" + std::to_string(r) + "]")) {
                    set.rewards.push_back(std::move(*reward));
                }
            }
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

}  // namespace

int RewardDefinition::GetLocalizationIndexForRewardType() const {
    const RewardTypeRow* row = FindRow(rewardType);
    return row != nullptr ? row->localizationIndex : -1;
}

std::string RewardDefinition::RewardTypeText(RewardType type) {
    const RewardTypeRow* row = FindRow(type);
    return row != nullptr ? row->text : "Reward";
}

std::optional<RewardDefinition::RewardType> RewardDefinition::RewardTypeFromName(std::string_view name) {
    for (const RewardTypeRow& row : kRewardTypes) {
        if (name == row.name) return row.type;
    }
    return std::nullopt;
}

template <class Match>
std::optional<std::pair<int, const RewardDefinition*>> LevelUpRewardsConfig::FindLast(Match match) const {
    std::optional<std::pair<int, const RewardDefinition*>> found;
    for (std::size_t k = 0; k < basicRewardSets.size(); ++k) {
        for (const RewardDefinition& reward : basicRewardSets[k].rewards) {
            if (match(reward)) found = std::make_pair(static_cast<int>(k) + 1, &reward);
        }
    }
    return found;
}

std::pair<int, bool> LevelUpRewardsConfig::Get_UnlockLevelForRegion(Regions regionName) const {
    auto found = FindLast([regionName](const RewardDefinition& r) {
        return r.rewardType == RewardDefinition::RewardType::Region && r.region == regionName;
    });
    return found ? std::make_pair(found->first, true) : std::make_pair(-1, false);
}

int LevelUpRewardsConfig::Get_UnlockLevelForShop(ShopType shopType) const {
    auto found = FindLast([shopType](const RewardDefinition& r) {
        return r.rewardType == RewardDefinition::RewardType::Region && r.shopType == shopType;
    });
    return found ? found->first : 0;
}

int LevelUpRewardsConfig::Get_UnlockLevelForVehicleGroup(VehicleGroups vehicleGroup) const {
    auto found = FindLast([vehicleGroup](const RewardDefinition& r) {
        return r.rewardType == RewardDefinition::RewardType::VehicleType && r.vehicleGroup == vehicleGroup;
    });
    return found ? found->first : 0;
}

RewardIcon LevelUpRewardsConfig::Get_IconShopType(ShopType shopType) const {
    auto found = FindLast([shopType](const RewardDefinition& r) {
        return r.rewardType == RewardDefinition::RewardType::Region && r.shopType == shopType;
    });
    return found ? found->second->icon : nullptr;
}

RewardIcon LevelUpRewardsConfig::Get_IconForVehicleGroup(VehicleGroups vehicleGroup) const {
    auto found = FindLast([vehicleGroup](const RewardDefinition& r) {
        return r.rewardType == RewardDefinition::RewardType::VehicleType && r.vehicleGroup == vehicleGroup;
    });
    return found ? found->second->icon : nullptr;
}

std::tuple<bool, int, RewardIcon> LevelUpRewardsConfig::Get_UnlockInfoForRewardType(
    RewardDefinition::RewardType rewardType) const {
    auto found = FindLast([rewardType](const RewardDefinition& r) { return r.rewardType == rewardType; });
    if (!found) return {false, -1, nullptr};
    return {true, found->first, found->second->icon};
}

LevelUpRewardsConfig LevelUpRewardsConfig::FromJson(const nlohmann::json& json) {
    LevelUpRewardsConfig config;
    if (!json.is_object()) {
        engine::Log::Write(kLabel, "the reward table is not an object; using an empty table");
        return config;
    }
    config.basicRewardSets = ReadSets(json, "basicRewardSets");
    config.eliteRewardSets = ReadSets(json, "eliteRewardSets");
    return config;
}

LevelUpRewardsConfig LevelUpRewardsConfig::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Write(kLabel, "cannot open " + path.string() + "; using an empty table");
        return {};
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Write(kLabel, path.string() + " is not valid JSON; using an empty table");
        return {};
    }
    return FromJson(json);
}

std::filesystem::path LevelUpRewardsConfig::DefaultPath() {
    return GameAssets::File("progression/level_rewards.json");
}

LevelUpRewardsConfig LevelUpRewardsConfig::LoadDefault() { return LoadFromFile(DefaultPath()); }
