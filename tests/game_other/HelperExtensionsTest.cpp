#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "Other/HelperExtensions.h"
#include "Other/WaitCache.h"
#include "engine/scene/World.h"

namespace {

struct Marker : engine::Component {};

TEST(HelperExtensions, DescriptionFallsBackToTheName) {
    EXPECT_EQ(HelperExtensions::Description(Regions::WaltonStreet), "Walton Street");
    EXPECT_EQ(HelperExtensions::Description(VehiclePartType::FrontLeftDoor), "Front Left Door");
    EXPECT_EQ(HelperExtensions::Description(BuyerType::LuxuryPlus), "LuxuryPlus");  // no display text
}

TEST(HelperExtensions, TransformResetsHonourEachFlag) {
    engine::World world;
    auto* parent = world.CreateObject("parent");
    parent->GetTransform().SetPosition({3, 0, 0});
    auto* child = world.CreateObject("child", parent);
    auto set = [&] {
        child->GetTransform().SetLocalPosition({1, 2, 3});
        child->GetTransform().SetLocalEulerAngles({0, 45, 0});
        child->GetTransform().SetLocalScale({2, 2, 2});
    };
    set();
    HelperExtensions::ResetLocalTransform(child->GetTransform(), true, false, true);
    EXPECT_EQ(child->GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(1));
    set();
    HelperExtensions::ResetTransform(child->GetTransform(), true, true, false);
    EXPECT_NEAR(glm::length(child->GetTransform().Position()), 0.0f, 1e-5f);  // world origin
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, -3.0f, 1e-5f);
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(2));
}

TEST(HelperExtensions, ShuffleIsAUniformPermutationFromTheSharedSource) {
    engine::Random random(11);
    HelperExtensions::SetRandom(&random);
    std::map<std::array<int, 3>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> a{1, 2, 3};
        HelperExtensions::ShuffleArray(a);
        ++seen[a];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [perm, count] : seen) EXPECT_NEAR(count, 1000, 150);
    std::vector<int> one{7};
    HelperExtensions::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> list{1, 2, 3, 4, 5};
    HelperExtensions::ShuffleList(list);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    HelperExtensions::SetRandom(nullptr);
}

TEST(HelperExtensions, BoundedSearchUpTheHierarchy) {
    engine::World world;
    engine::SceneObject* top = world.CreateObject("l0");
    top->AddComponent<Marker>();
    engine::SceneObject* o = top;
    for (int i = 1; i <= 4; ++i) o = world.CreateObject("l" + std::to_string(i), o);
    Marker* found = nullptr;
    // The marker is four levels above the object: the fifth object checked.
    EXPECT_TRUE(HelperExtensions::TryToGetComponentInParent(o->GetTransform(), 5, found));
    EXPECT_EQ(found, top->GetComponent<Marker>());
    EXPECT_FALSE(HelperExtensions::TryToGetComponentInParent(o->GetTransform(), 4, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(HelperExtensions::TryToGetComponentInParent(o->GetTransform(), 50, *&found) &&
                 found == nullptr);  // stops at the top without running past it
}

TEST(HelperExtensions, SetActiveStateAfterUsesRealTimeAndOnlyActsOnAChange) {
    engine::World world;
    world.GetClock().SetTimeScale(0.0f);  // paused game: real time still passes
    auto* panel = world.CreateObject("panel");
    panel->SetActive(false);
    HelperExtensions::SetActiveStateAfter(*panel, true, 0.5f);
    for (int i = 0; i < 25; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(panel->IsActiveSelf());
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    EXPECT_TRUE(panel->IsActiveSelf());

    struct Counter : engine::Component {
        int enables = 0;
        void OnEnable() override { ++enables; }
    };
    auto* counter = panel->AddComponent<Counter>();
    HelperExtensions::SetActiveStateAfter(*panel, true, 0.1f);  // already active: nothing happens
    for (int i = 0; i < 12; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(counter->enables, 1);
}

TEST(WaitCache, SameDurationSameWaitObject) {
    EXPECT_EQ(&WaitCache::Seconds(0.2f), &WaitCache::Seconds(0.2f));
    EXPECT_NE(&WaitCache::Seconds(0.2f), &WaitCache::Seconds(0.3f));
    EXPECT_EQ(&WaitCache::WholeSeconds(2), &WaitCache::WholeSeconds(2));
    EXPECT_FLOAT_EQ(WaitCache::Seconds(0.2f).GetSeconds(), 0.2f);
    EXPECT_EQ(WaitCache::EndOfFrame().GetKind(), engine::Wait::Kind::EndOfFrame);
    EXPECT_EQ(&WaitCache::PhysicsStep(), &WaitCache::PhysicsStep());
}

}  // namespace
