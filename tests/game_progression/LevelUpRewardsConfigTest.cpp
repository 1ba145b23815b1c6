// The reward table: its queries over the basic sets (the level reported is the set's index plus
// one, and the last matching set wins), the reward types' titles, and the loader's fallbacks.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProgression/LevelUpRewardsConfig.h"
#include "engine/storage/JsonRecord.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

using Type = RewardDefinition::RewardType;

// Checks the reward table from two sides. The fixture fills the sets by hand through the small
// builders here and asks the unlock queries about them, while the load tests feed JSON text or
// files through the loader and compare both the resulting table and the lines caught in the log.
// The two meet in the level numbers: they come from a set's position, so the loader must keep
// positions for the queries to stay right.
RewardDefinition Reward(Type type) {
    RewardDefinition reward;
    reward.rewardType = type;
    return reward;
}
// The icon comes by value and is moved into the reward, so a caller that passes a fixture member
// still holds the same sprite and can compare against it afterwards.
RewardDefinition RegionReward(Regions region, ShopType shop, RewardIcon icon = nullptr) {
    RewardDefinition reward = Reward(Type::Region);
    reward.region = region;
    reward.shopType = shop;
    reward.icon = std::move(icon);
    return reward;
}
RewardDefinition GroupReward(VehicleGroups group, RewardIcon icon = nullptr) {
    RewardDefinition reward = Reward(Type::VehicleType);
    reward.vehicleGroup = group;
    reward.icon = std::move(icon);
    return reward;
}
// Every call makes a separate sprite, so an equality check on icons tells which reward an icon
// came from, even where two rewards unlock the same shop.
RewardIcon Icon(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Downtown, the wash and the parking space stand in both the first and the fourth set, so a query
// that stopped at its first match would answer 1 instead of 4.
class LevelUpRewardsConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All four sets exist from the start. The third stays empty but still takes up a number,
        // which is why index 3 is level 4 and not 3.
        config.basicRewardSets.resize(4);
        // LevelNumber 1: the downtown lots with the wash.
        config.basicRewardSets[0].rewards = {RegionReward(Regions::Downtown, ShopType::VehicleWash, washOld),
                                             Reward(Type::ParkingSpace)};
        // LevelNumber 2: a vehicle group and a bargain.
        config.basicRewardSets[1].rewards = {GroupReward(VehicleGroups::Group_2, groupIcon),
                                             Reward(Type::Bargain)};
        // LevelNumber 3: empty.
        // LevelNumber 4: downtown again, the wash again, another parking space.
        config.basicRewardSets[3].rewards = {RegionReward(Regions::Downtown, ShopType::VehicleWash, washNew),
                                             Reward(Type::ParkingSpace)};
        // Elite sets are never consulted.
        config.eliteRewardSets.resize(1);
        // These values appear in no basic set, so a query that also read the elite sets would find
        // them at level 1 and fail the tests below.
        config.eliteRewardSets[0].rewards = {RegionReward(Regions::WaltonStreet, ShopType::VehiclePaint),
                                             GroupReward(VehicleGroups::Group_4), Reward(Type::Tow)};
    }

    // Member initialisers run before SetUp, so the icons exist by the time the sets are filled
    // with them.
    RewardIcon washOld = Icon("wash_old");
    RewardIcon washNew = Icon("wash_new");
    RewardIcon groupIcon = Icon("group");
    LevelUpRewardsConfig config;
};

// The region query answers with a pair of level and found flag. Downtown matches at index 0 and
// again at index 3, so the answer is 3 + 1 = 4; a region without a match gives -1 and false.
TEST_F(LevelUpRewardsConfigTest, RegionQueriesReportTheLastSetsLevel) {
    struct Case {
        Regions region;
        int level;
        bool found;
    };
    // Walton Street is offered by the elite set alone and the meeting point by no set at all; both
    // must look equally absent.
    const Case cases[] = {
        {Regions::Downtown, 4, true}, {Regions::WaltonStreet, -1, false}, {Regions::MeetingPoint, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.region));
        EXPECT_EQ(config.Get_UnlockLevelForRegion(c.region), std::make_pair(c.level, c.found));
    }
}

// These two queries have no found flag and answer 0 for no match, unlike the region query's -1. As
// levels count from 1, 0 cannot be mistaken for a real one.
TEST_F(LevelUpRewardsConfigTest, ShopAndGroupQueriesReportLevelOrZero) {
    EXPECT_EQ(config.Get_UnlockLevelForShop(ShopType::VehicleWash), 4);
    EXPECT_EQ(config.Get_UnlockLevelForShop(ShopType::VehiclePaint), 0);
    EXPECT_EQ(config.Get_UnlockLevelForVehicleGroup(VehicleGroups::Group_2), 2);
    EXPECT_EQ(config.Get_UnlockLevelForVehicleGroup(VehicleGroups::Group_4), 0);
    // The icon follows the same rule as the level: the fourth set's sprite replaces the one from
    // the first.
    EXPECT_EQ(config.Get_IconShopType(ShopType::VehicleWash), washNew);
    EXPECT_EQ(config.Get_IconShopType(ShopType::VehiclePaint), nullptr);
    EXPECT_EQ(config.Get_IconForVehicleGroup(VehicleGroups::Group_2), groupIcon);
    EXPECT_EQ(config.Get_IconForVehicleGroup(VehicleGroups::Group_3), nullptr);
}

// A reward's type decides which of its fields count. A shop or group filled in on a reward of
// another type must not unlock anything.
TEST_F(LevelUpRewardsConfigTest, ShopMatchesOnlyRegionRewards) {
    RewardDefinition notARegion = Reward(Type::Other);
    notARegion.shopType = ShopType::VehiclePaint;
    notARegion.vehicleGroup = VehicleGroups::Group_3;
    // Index 2 is the set left empty by SetUp. If the type were ignored, both queries below would
    // answer 3.
    config.basicRewardSets[2].rewards = {notARegion};
    EXPECT_EQ(config.Get_UnlockLevelForShop(ShopType::VehiclePaint), 0);
    EXPECT_EQ(config.Get_UnlockLevelForVehicleGroup(VehicleGroups::Group_3), 0);
}

// Found flag, level and icon are taken from one and the same reward, the last of the type asked
// for.
TEST_F(LevelUpRewardsConfigTest, UnlockInfoForRewardTypeIsTheLastOfThatType) {
    auto [found, level, icon] = config.Get_UnlockInfoForRewardType(Type::ParkingSpace);
    EXPECT_TRUE(found);
    EXPECT_EQ(level, 4);
    // The parking space was built without an icon, so a null icon does not mean that nothing was
    // found; only the flag tells that.
    EXPECT_EQ(icon, nullptr);
    auto [groupFound, groupLevel, shownIcon] = config.Get_UnlockInfoForRewardType(Type::VehicleType);
    EXPECT_TRUE(groupFound);
    EXPECT_EQ(groupLevel, 2);
    EXPECT_EQ(shownIcon, groupIcon);
    // Tow stands in the elite set only, which gives the full not-found answer: false, -1 and no
    // icon.
    auto [towFound, towLevel, towIcon] = config.Get_UnlockInfoForRewardType(Type::Tow);
    EXPECT_FALSE(towFound);
    EXPECT_EQ(towLevel, -1);
    EXPECT_EQ(towIcon, nullptr);
}

// The indices do not form one range (36 to 38, 115, 125, 300 to 303), so every pair of type and
// index is listed rather than calculated.
TEST(RewardDefinitionTest, RewardTypeTitlesAndTranslationIndices) {
    struct Case {
        Type type;
        int index;
        const char* text;
    };
    const Case cases[] = {{Type::Skill, 300, "Skill"},
                          {Type::Region, 301, "Region"},
                          {Type::ParkingSpace, 302, "Parking Space"},
                          {Type::VehicleType, 115, "Vehicle Type"},
                          {Type::Bargain, 36, "Bargain"},
                          {Type::Inspection, 37, "Inspection"},
                          {Type::Other, 303, "Reward"},
                          {Type::Tow, 38, "Tow"},
                          {Type::CarCarrier, 125, "Car Carrier"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Reward(c.type).GetLocalizationIndexForRewardType(), c.index);
        EXPECT_EQ(RewardDefinition::RewardTypeText(c.type), c.text);
    }
    // The value 42 is none of the types listed above. The query must answer -1 for it and not the
    // index of some other title.
    EXPECT_EQ(Reward(static_cast<Type>(42)).GetLocalizationIndexForRewardType(), -1);
}

// Bad entries are treated differently by kind. A reward of unknown type is dropped, an unknown
// name inside a reward leaves that field at its default, and a set that is no object stays as an
// empty set so that later sets keep their levels.
TEST(LevelUpRewardsConfigLoadTest, ReadsSetsAndSkipsBadEntriesKeepingLevels) {
    enginetest::LogCatcher log;
    const nlohmann::json json = nlohmann::json::parse(R"({
        "basicRewardSets": [
            {"rewards": [{"rewardType": "Region", "region": "Downtown", "shopType": "VehicleWash",
                          "displayName": "Downtown", "value": 3, "icon_name": "icon_region"}]},
            {"rewards": [{"rewardType": "Teleport"}, {"rewardType": "VehicleType", "vehicleGroup": "Group_9"}]},
            "not a set",
            {"rewards": [{"rewardType": "Region", "region": "Downtown"}]}
        ]
    })");
    // No source name is passed here, so the messages below carry the default one,
    // level_rewards.json.
    const LevelUpRewardsConfig config = LevelUpRewardsConfig::FromJson(json);
    ASSERT_EQ(config.basicRewardSets.size(), 4u);
    ASSERT_EQ(config.basicRewardSets[0].rewards.size(), 1u);
    const RewardDefinition& first = config.basicRewardSets[0].rewards[0];
    EXPECT_EQ(first.displayName, "Downtown");
    EXPECT_EQ(first.value, 3);
    EXPECT_EQ(first.icon_name, "icon_region");
    EXPECT_EQ(first.shopType, ShopType::VehicleWash);
    // Of the two rewards in this set only the second survives. It is therefore element 0 in the
    // table, while its log message still calls it rewards/1, its place in the JSON.
    ASSERT_EQ(config.basicRewardSets[1].rewards.size(), 1u);
    EXPECT_EQ(config.basicRewardSets[1].rewards[0].vehicleGroup, VehicleGroups::none);
    EXPECT_TRUE(config.basicRewardSets[2].rewards.empty());
    // The fourth entry stays at index 3, so Downtown unlocks at 4. Had the bad third entry been
    // removed, this would be 3.
    EXPECT_EQ(config.Get_UnlockLevelForRegion(Regions::Downtown), std::make_pair(4, true));
    // The fourth set names Downtown but no shop, so the first set remains the last match for the
    // wash: 0 + 1 = 1.
    EXPECT_EQ(config.Get_UnlockLevelForShop(ShopType::VehicleWash), 1);
    EXPECT_TRUE(log.Contains(
        "level_rewards.json: /basicRewardSets/1/rewards/0/rewardType: unknown reward type \"Teleport\""))
        << log.All();
    EXPECT_TRUE(log.Contains(
        "level_rewards.json: /basicRewardSets/1/rewards/1/vehicleGroup: unknown name \"Group_9\""))
        << log.All();
    EXPECT_TRUE(
        log.Contains("level_rewards.json: /basicRewardSets/2: expected an object, found \"not a set\""))
        << log.All();
}

// Loading reports failure through the log and not to the caller: a file that is absent and one
// that does not parse both give a table without sets.
TEST(LevelUpRewardsConfigLoadTest, UnreadableFilesGiveAnEmptyTableWithALogLine) {
    enginetest::LogCatcher log;
    storage_test::ScratchDir scratch;
    const std::filesystem::path broken = scratch.Path() / "broken.json";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the loader opens it.
    std::ofstream(broken) << "{ not json";
    struct Case {
        std::filesystem::path path;
        const char* logged;
    };
    const Case cases[] = {{scratch.Path() / "missing.json", "cannot open"}, {broken, "is not valid JSON"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const LevelUpRewardsConfig config = LevelUpRewardsConfig::LoadFromFile(c.path);
        EXPECT_TRUE(config.basicRewardSets.empty());
        // The queries must also work with no sets at all and then give their usual not-found
        // answer.
        EXPECT_EQ(config.Get_UnlockLevelForRegion(Regions::Downtown), std::make_pair(-1, false));
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// One bad field costs only that field: the reward keeps its region, and the value falls back to 0.
// Messages begin with the name of the file that was loaded, so a problem can be traced to its
// source.
TEST(LevelUpRewardsConfigLoadTest, ADamagedFileNamesTheFileAndThePathOfEachBadValue) {
    enginetest::LogCatcher log;
    storage_test::ScratchDir scratch;
    const std::filesystem::path damaged = scratch.Path() / "damaged_rewards.json";
    // Two different mistakes: a value of the wrong type, and a member name the loader does not
    // know, since the icon's member is spelled icon_name.
    std::ofstream(damaged) << R"({"basicRewardSets": [{"rewards": [
        {"rewardType": "Region", "region": "Downtown", "value": "three", "iconName": "x"}]}]})";
    const LevelUpRewardsConfig config = LevelUpRewardsConfig::LoadFromFile(damaged);
    ASSERT_EQ(config.basicRewardSets.size(), 1u);
    ASSERT_EQ(config.basicRewardSets[0].rewards.size(), 1u);
    EXPECT_EQ(config.basicRewardSets[0].rewards[0].value, 0);
    EXPECT_EQ(config.basicRewardSets[0].rewards[0].region, Regions::Downtown);
    EXPECT_TRUE(
        log.Contains("LevelUpRewardsConfig",
                     "damaged_rewards.json: /basicRewardSets/0/rewards/0/value: expected a whole number"))
        << log.All();
    EXPECT_TRUE(log.Contains("LevelUpRewardsConfig",
                             "damaged_rewards.json: /basicRewardSets/0/rewards/0/iconName: unknown member"))
        << log.All();
}

// Cut to 32 bits, 4294967297 (2^32 + 1) would turn into 1 and -2147483649 into 2147483647, both
// believable numbers. Each field must keep its default instead.
TEST(LevelUpRewardsConfigLoadTest, NumbersBeyondAnIntAreLoggedWithThePathNotWrapped) {
    enginetest::LogCatcher log;
    std::optional<nlohmann::json> json = engine::ParseJson(R"({"basicRewardSets": [{"rewards": [
        {"rewardType": "Bargain", "value": 4294967297, "displayNameLocalizationIndex": 2.0,
         "descriptionLocalizationIndex": -2147483649}]}]})",
                                                           nullptr);
    ASSERT_TRUE(json.has_value());
    const LevelUpRewardsConfig config = LevelUpRewardsConfig::FromJson(*json, "big_rewards.json");
    ASSERT_EQ(config.basicRewardSets.size(), 1u);
    ASSERT_EQ(config.basicRewardSets[0].rewards.size(), 1u);
    const RewardDefinition& reward = config.basicRewardSets[0].rewards[0];
    EXPECT_EQ(reward.value, 0);
    // Written as 2.0, yet a whole number, so it is accepted as 2.
    EXPECT_EQ(reward.displayNameLocalizationIndex, 2);
    // The default of a localization index is -1, not 0 as for the value.
    EXPECT_EQ(reward.descriptionLocalizationIndex, -1);
    EXPECT_TRUE(log.Contains("LevelUpRewardsConfig",
                             "big_rewards.json: /basicRewardSets/0/rewards/0/value: "
                             "4294967297 is outside -2147483648..2147483647"))
        << log.All();
    EXPECT_TRUE(log.Contains("LevelUpRewardsConfig",
                             "big_rewards.json: /basicRewardSets/0/rewards/0/descriptionLocalizationIndex: "
                             "-2147483649 is outside -2147483648..2147483647"))
        << log.All();
    // Exactly the two numbers out of range are reported; a third line would mean that 2.0 was
    // complained about too.
    EXPECT_EQ(log.lines.size(), 2u) << log.All();
}

// Loads the table the game itself uses, so a misspelled name or a wrong type in that data fails
// here through its log line.
TEST(LevelUpRewardsConfigLoadTest, TheShippedTableLoadsCleanly) {
    enginetest::LogCatcher log;
    const LevelUpRewardsConfig config = LevelUpRewardsConfig::LoadDefault();
    EXPECT_FALSE(config.basicRewardSets.empty());
    // An entry that is not an object loads as an empty set, so an empty set here would mean a
    // level without any reward.
    for (const LevelRewardSet& set : config.basicRewardSets) EXPECT_FALSE(set.rewards.empty());
    EXPECT_TRUE(config.Get_UnlockLevelForRegion(Regions::Downtown).second);
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

}  // namespace
