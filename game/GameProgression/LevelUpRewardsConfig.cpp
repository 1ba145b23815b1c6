/*
 * Reads the level reward table from JSON and answers questions about which level unlocks
 * something. Loading runs from the file through the parser to FromJson, which builds both lists
 * set by set and reward by reward. Trouble on the way is logged and leaves a smaller or empty
 * table instead of failing. The level and icon queries share one search over the basic sets and
 * differ only in their match test and in what they return for no match. The reader fills icon_name
 * but not icon, so the icon queries return null until other code sets that pointer.
 */
#include "GameProgression/LevelUpRewardsConfig.h"

#include <fstream>
#include <sstream>

#include "General/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace {

constexpr const char* kLabel = "LevelUpRewardsConfig";

// Ties a reward type to its three outward forms: `name` is matched against the JSON, `text` is
// returned for display and `localizationIndex` is the translation index.
struct RewardTypeRow {
    RewardDefinition::RewardType type;
    const char* name;
    const char* text;
    int localizationIndex;
};

// Rows are found by searching, not by position, so their order is free. The JSON spelling and the
// shown text may differ: "ParkingSpace" in the file is displayed as "Parking Space".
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

// The pointer refers to the static table, so it never expires. Null means a type without a row,
// and callers must test for it.
const RewardTypeRow* FindRow(RewardDefinition::RewardType type) {
    for (const RewardTypeRow& row : kRewardTypes) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

// One reward; nullopt (logged) when its type is missing or unknown.
std::optional<RewardDefinition> ReadReward(engine::JsonObject& in) {
    RewardDefinition reward;
    // The type is fetched first but a missing one is acted on only after the other fields are
    // read, so bad values in those are still met and reported.
    const std::optional<std::string> typeName = in.Need<std::string>("rewardType");
    // Each read passes the member's own initial value as the fallback, so the defaults live in one
    // place, the struct: a reward without "value" keeps 0.
    reward.displayName = in.Read("displayName", reward.displayName);
    reward.description = in.Read("description", reward.description);
    reward.displayNameLocalizationIndex =
        in.Read("displayNameLocalizationIndex", reward.displayNameLocalizationIndex);
    reward.descriptionLocalizationIndex =
        in.Read("descriptionLocalizationIndex", reward.descriptionLocalizationIndex);
    reward.value = in.Read("value", reward.value);
    reward.icon_name = in.Read("icon_name", reward.icon_name);
    reward.vehicleGroup = in.ReadName("vehicleGroup", reward.vehicleGroup, EnumFromName<VehicleGroups>);
    reward.shopType = in.ReadName("shopType", reward.shopType, EnumFromName<ShopType>);
    reward.region = in.ReadName("region", reward.region, EnumFromName<Regions>);
    if (!typeName) return std::nullopt;
    std::optional<RewardDefinition::RewardType> type = RewardDefinition::RewardTypeFromName(*typeName);
    if (!type) {
        in.Complain("rewardType", "unknown reward type \"" + *typeName + "\"; the reward is skipped");
        return std::nullopt;
    }
    reward.rewardType = *type;
    return reward;
}

// One set; a set that cannot be read stays, empty (logged), so later sets keep their levels.
LevelRewardSet ReadSet(const engine::JsonArray& sets, std::size_t index) {
    LevelRewardSet set;
    std::optional<engine::JsonObject> in = sets.Object(index);
    if (!in) return set;
    // Tested separately to log that the set stays empty. A "rewards" member that is present but
    // not an array yields no list, and the loop below then does not run.
    if (!in->Has("rewards")) {
        in->Complain("rewards", "missing; the set is kept empty");
        return set;
    }
    std::optional<engine::JsonArray> rewards = in->Array("rewards");
    for (std::size_t r = 0; rewards && r < rewards->Size(); ++r) {
        std::optional<engine::JsonObject> entry = rewards->Object(r);
        // An unreadable reward can be dropped because its place inside a set carries no level,
        // unlike the place of a set in its list.
        if (!entry) continue;
        if (std::optional<RewardDefinition> reward = ReadReward(*entry))
            set.rewards.push_back(std::move(*reward));
    }
    return set;
}

// Pushes one set per list entry, readable or not, so file position and vector index agree. If the
// third entry is broken, the fourth still lands at index 3 and is reported as level 4. A missing
// list gives an empty vector.
std::vector<LevelRewardSet> ReadSets(engine::JsonObject& root, const char* name) {
    std::vector<LevelRewardSet> sets;
    std::optional<engine::JsonArray> list = root.Array(name);
    for (std::size_t k = 0; list && k < list->Size(); ++k) sets.push_back(ReadSet(*list, k));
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

// The comparison is exact, including case and spaces: "ParkingSpace" is found, "Parking Space" is
// not.
std::optional<RewardDefinition::RewardType> RewardDefinition::RewardTypeFromName(std::string_view name) {
    for (const RewardTypeRow& row : kRewardTypes) {
        if (name == row.name) return row.type;
    }
    return std::nullopt;
}

// Walks all the basic sets without stopping at a match, so a later one overwrites an earlier one,
// within a set too. With matches at set indexes 1 and 4 it returns level 5, as the index is
// already turned into a level here. The pointer leads into basicRewardSets and must not be kept
// across a change to that vector.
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

// Shops have no reward type of their own; they are unlocked by Region rewards that name them.
// Found levels start at 1, so 0 can only mean no match. ShopType::none matches Region rewards that
// name no shop, because it is the field's default.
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

// Null has two meanings here: no reward matched, or the last matching one has no icon. The level
// query with the same test tells them apart.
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

// The leading flag separates a missing type from a reward whose icon is null.
std::tuple<bool, int, RewardIcon> LevelUpRewardsConfig::Get_UnlockInfoForRewardType(
    RewardDefinition::RewardType rewardType) const {
    auto found = FindLast([rewardType](const RewardDefinition& r) { return r.rewardType == rewardType; });
    if (!found) return {false, -1, nullptr};
    return {true, found->first, found->second->icon};
}

LevelUpRewardsConfig LevelUpRewardsConfig::FromJson(const nlohmann::json& json, const std::string& source) {
    LevelUpRewardsConfig config;
    if (!json.is_object()) {
        engine::Log::Write(kLabel, source + ": the reward table is not an object; using an empty table");
        return config;
    }
    engine::JsonReader reader(kLabel, source);
    // The object test above has to come first, because the result is dereferenced below without a
    // check of its own.
    std::optional<engine::JsonObject> root = reader.Root(json);
    config.basicRewardSets = ReadSets(*root, "basicRewardSets");
    config.eliteRewardSets = ReadSets(*root, "eliteRewardSets");
    return config;
}

LevelUpRewardsConfig LevelUpRewardsConfig::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Write(kLabel, "cannot open " + path.string() + "; using an empty table");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<nlohmann::json> json = engine::ParseJson(text.str(), &error);
    if (!json) {
        engine::Log::Write(kLabel,
                           path.string() + " is not valid JSON (" + error + "); using an empty table");
        return {};
    }
    // Passes only the file name, so log lines from the reader show no directory.
    return FromJson(*json, path.filename().string());
}

std::filesystem::path LevelUpRewardsConfig::DefaultPath() {
    return GameAssets::File("progression/level_rewards.json");
}

// Reads and parses the file on every call and returns a new table, so callers that query often
// should keep the result.
LevelUpRewardsConfig LevelUpRewardsConfig::LoadDefault() { return LoadFromFile(DefaultPath()); }
