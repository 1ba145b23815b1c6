// How the district draws its sellers' cars from the catalogue's four groups: the group table,
// the percentage each seller draws by, and the walk that hands out each group's cars.

#include <array>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "Characters/AI/StreetSellerContent.h"
#include "General/GeneralData.h"
#include "Location/ResidentialDistrict.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferences.h"

namespace {

using Lists = ResidentialDistrict::GroupLists;

// Group g's list: catalogue indices 100 * (g + 1) + i, `count` of them.
std::vector<int> GroupOf(int g, int count) {
    std::vector<int> list;
    for (int i = 0; i < count; ++i) list.push_back(100 * (g + 1) + i);
    return list;
}

int GroupOfIndex(int index) { return index / 100; }  // 1..4

// Draws `n` sellers' cars the way one load does; how many came from each group (1..4).
std::map<int, int> Draw(const std::array<int, 4>& ratios, const Lists& lists, int n,
                        std::vector<int>* drawn = nullptr) {
    std::vector<ResidentialDistrict::GroupRecord> table =
        ResidentialDistrict::BuildGroupTable(ratios[0], ratios[1], ratios[2], ratios[3]);
    engine::Random random(7);
    std::map<int, int> counts;
    for (int m = 0; m < n; ++m) {
        const int k = ResidentialDistrict::PickVehicleIndex(ResidentialDistrict::SellerPercentage(m, n),
                                                            table, lists, random);
        ++counts[GroupOfIndex(k)];
        if (drawn != nullptr) drawn->push_back(k);
    }
    return counts;
}

Lists Plenty() { return {GroupOf(0, 10), GroupOf(1, 10), GroupOf(2, 10), GroupOf(3, 10)}; }

TEST(DistrictGroupTable, IsSortedByRatioAndSummedInThatOrder) {
    const auto table = ResidentialDistrict::BuildGroupTable(40, 30, 20, 10);
    ASSERT_EQ(table.size(), 4u);
    const char* names[] = {"Group_4", "Group_3", "Group_2", "Group_1"};
    const int sums[] = {10, 30, 60, 100};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(table[i].groupName, names[i]);
        EXPECT_EQ(table[i].cumulativeRatio, sums[i]);
        EXPECT_EQ(table[i].nextIndex, 0);
    }
    // Equal shares keep the group order.
    const auto even = ResidentialDistrict::BuildGroupTable(25, 25, 25, 25);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(even[i].groupName, ResidentialDistrict::kGroupNames[i]);
        EXPECT_EQ(even[i].cumulativeRatio, 25 * static_cast<int>(i + 1));
    }
}

TEST(DistrictGroupTable, EachSellerDrawsByHisShareOfTheLoad) {
    const int expected[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    for (int m = 0; m < 10; ++m) EXPECT_EQ(ResidentialDistrict::SellerPercentage(m, 10), expected[m]);
    EXPECT_EQ(ResidentialDistrict::SellerPercentage(0, 0), 0);
    EXPECT_EQ(ResidentialDistrict::SellerPercentage(0, 3), 33);   // truncated
    EXPECT_EQ(ResidentialDistrict::SellerPercentage(5, 3), 100);  // never above all of them
}

TEST(DistrictGroupTable, TheSellersCarsFollowTheGroupsShares) {
    struct Case {
        const char* name;
        std::array<int, 4> ratios;
        int sellers;
        std::map<int, int> perGroup;
    };
    const Case cases[] = {
        {"40/30/20/10", {40, 30, 20, 10}, 10, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
        {"the default 25 each", {25, 25, 25, 25}, 10, {{1, 2}, {2, 3}, {3, 2}, {4, 3}}},
        {"one group only", {0, 100, 0, 0}, 6, {{2, 6}}},
        {"a low-memory load", {40, 30, 20, 10}, 6, {{1, 3}, {2, 2}, {3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draw(c.ratios, Plenty(), c.sellers), c.perGroup);
    }
}

TEST(DistrictGroupTable, AGroupHandsOutItsCarsOnceEachInListOrder) {
    std::vector<int> drawn;
    Draw({0, 0, 0, 100}, Plenty(), 10, &drawn);
    EXPECT_EQ(drawn, GroupOf(3, 10));
}

TEST(DistrictGroupTable, AShortGroupPassesTheRestOfItsShareToTheNextGroup) {
    // Group 1 has one car for its share of three: the next group in the table gives the rest.
    Lists lists = Plenty();
    lists[0] = {100};
    std::vector<int> drawn;
    const auto counts = Draw({25, 25, 25, 25}, lists, 10, &drawn);
    EXPECT_EQ(counts, (std::map<int, int>{{1, 1}, {2, 4}, {3, 2}, {4, 3}}));
    EXPECT_EQ(drawn[0], 100);
    EXPECT_EQ(drawn[1], 200);
}

TEST(DistrictGroupTable, ANegativeEntryIsUsedUpAndTheWalkGoesOn) {
    Lists lists = Plenty();
    lists[3] = {-1, 401};
    std::vector<ResidentialDistrict::GroupRecord> table = ResidentialDistrict::BuildGroupTable(0, 0, 0, 100);
    engine::Random random(1);
    // Only group 4 reaches 100 %: its negative entry sends the walk on, past the table's end, to
    // the group-1 fallback; the next draw takes group 4's next car.
    const int first = ResidentialDistrict::PickVehicleIndex(100, table, lists, random);
    EXPECT_NE(first, -1);
    EXPECT_EQ(GroupOfIndex(first), 1);
    EXPECT_EQ(ResidentialDistrict::PickVehicleIndex(100, table, lists, random), 401);
}

TEST(DistrictGroupTable, WhatNoGroupGivesComesFromGroupOneAtRandom) {
    // Shares adding up to 40: the sellers above 40 % get a random group-1 car, repeats allowed.
    Lists lists = Plenty();
    lists[0] = {100, 101};
    std::vector<int> drawn;
    const auto counts = Draw({10, 10, 10, 10}, lists, 10, &drawn);
    EXPECT_EQ(counts.at(2) + counts.at(3) + counts.at(4), 3);  // 10, 20, 30 from the table
    EXPECT_EQ(counts.at(1), 7);
    for (int m = 4; m < 10; ++m) EXPECT_TRUE(drawn[m] == 100 || drawn[m] == 101) << drawn[m];
    // With group 1 empty there is nothing to draw.
    std::vector<ResidentialDistrict::GroupRecord> table = ResidentialDistrict::BuildGroupTable(0, 0, 0, 0);
    Lists none;
    engine::Random random(1);
    EXPECT_EQ(ResidentialDistrict::PickVehicleIndex(50, table, none, random), -1);
}

TEST(DistrictGroupTable, EachGroupsShareIsTheEntryForThePlayersLevelOrTheLastOne) {
    GeneralData::ResetForTests();
    engine::MemoryPreferences prefs;
    GeneralData::SetPreferences(&prefs);
    engine::World world;
    auto* district = world.CreateObject("ResidentialDistrict")->AddComponent<ResidentialDistrict>();
    StreetSellerContent content;
    content.maxVendorsToSpawn = 7;
    content.groupRatios = {{{40, 30, 20}, {10}, {25, 25}, {}}};
    district->Configure(content);
    EXPECT_EQ(district->_maxVendorsToSpawn, 7);
    struct Case {
        int level;
        int group1;
        int group3;
    };
    for (const Case& c : {Case{0, 40, 25}, Case{1, 30, 25}, Case{2, 20, 25}, Case{9, 20, 25}}) {
        SCOPED_TRACE(c.level);
        GeneralData::Instance().SetLevelNumber(c.level);
        EXPECT_EQ(district->Group_1_ratio(), c.group1);
        EXPECT_EQ(district->Group_2_ratio(), 10);
        EXPECT_EQ(district->Group_3_ratio(), c.group3);
        EXPECT_EQ(district->Group_4_ratio(), StreetSellerContent::kDefaultRatio) << "an empty table";
    }
    GeneralData::ResetForTests();
}

}  // namespace
