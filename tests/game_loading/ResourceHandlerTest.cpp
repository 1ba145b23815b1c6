#include <gtest/gtest.h>

#include <string>

#include "General/ResourceHandler.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

constexpr float kFrame = 0.05f;

// Stands for a panel's own state, which must start afresh at every opening.
class PanelState : public engine::Component {
public:
    int typed = 0;
};

class ResourceHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"Panels/Haggle", "Panels/Computer", "Panels/OnlinePortal", "Panels/LevelUp"}) {
            world.RegisterTemplate(name, [](engine::SceneObject& root) { root.AddComponent<PanelState>(); });
        }
        resources = world.CreateObject("ResourceHandler")->AddComponent<ResourceHandler>();
        resources->panel_haggle.assetPath = "Panels/Haggle";
        resources->panel_computer.assetPath = "Panels/Computer";
        resources->panel_onlinePortal.assetPath = "Panels/OnlinePortal";
        resources->panel_level_up.assetPath = "Panels/LevelUp";
        resources->panel_repair.assetPath = "Panels/NotThere";
        resources->_vehicleRendersPath = "VehicleRenders";
        canvas = world.CreateObject("Canvas");
        world.Step(kFrame);
    }
    void Frame() { world.Step(kFrame); }

    enginetest::LogCatcher log;
    engine::World world;
    ResourceHandler* resources = nullptr;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(ResourceHandlerTest, APanelOpensFreshEveryTimeAndIsDestroyedOnClose) {
    EXPECT_EQ(ResourceHandler::Instance(), resources);
    EXPECT_EQ(resources->VehicleRendersPath(), "VehicleRenders");
    engine::SceneObject* first = resources->Load_Haggle(canvas);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), canvas);
    first->GetComponent<PanelState>()->typed = 5;
    engine::Ref<engine::SceneObject> firstRef(first);
    const int requests = engine::AssetLoader::Of(world).UnloadRequests();

    resources->Unload_Haggle();
    EXPECT_FALSE(resources->panel_haggle.IsLoaded());
    EXPECT_TRUE(resources->panel_haggle.spawnedObjects.empty());
    EXPECT_EQ(engine::AssetLoader::Of(world).UnloadRequests(), requests + 1);
    Frame();
    EXPECT_EQ(firstRef.Get(), nullptr);
    EXPECT_EQ(canvas->ChildCount(), 0u);

    engine::SceneObject* second = resources->Load_Haggle(canvas);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(engine::Ref<engine::SceneObject>(second) == firstRef);
    EXPECT_EQ(second->GetComponent<PanelState>()->typed, 0);
}

TEST_F(ResourceHandlerTest, MostPanelsStackButNoInternetAndLevelUpOpenOnce) {
    ASSERT_NE(resources->Load_Haggle(canvas), nullptr);
    ASSERT_NE(resources->Load_Haggle(canvas), nullptr);
    EXPECT_EQ(resources->panel_haggle.spawnedObjects.size(), 2u);
    resources->Unload_Haggle();
    Frame();
    EXPECT_EQ(canvas->ChildCount(), 0u);

    ASSERT_NE(resources->Load_LevelUp(canvas), nullptr);
    EXPECT_EQ(resources->Load_LevelUp(canvas), nullptr);
    EXPECT_EQ(resources->panel_level_up.spawnedObjects.size(), 1u);
    resources->Unload_LevelUp();
    EXPECT_NE(resources->Load_LevelUp(canvas), nullptr);  // closed, so it opens again
}

TEST_F(ResourceHandlerTest, ClosingTheComputerClosesTheMarketplaceInsideIt) {
    engine::SceneObject* computer = resources->Load_Computer(canvas);
    ASSERT_NE(computer, nullptr);
    engine::Ref<engine::SceneObject> portal(resources->Load_OnlinePortal(computer));
    ASSERT_NE(portal.Get(), nullptr);
    resources->Unload_Computer();
    EXPECT_FALSE(resources->panel_onlinePortal.IsLoaded());
    EXPECT_FALSE(resources->panel_computer.IsLoaded());
    Frame();
    EXPECT_EQ(portal.Get(), nullptr);
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

TEST_F(ResourceHandlerTest, AnUnresolvedPathIsLoggedAndAnEmptyOneIsSilent) {
    EXPECT_EQ(resources->Load_Repair(canvas), nullptr);
    EXPECT_FALSE(resources->panel_repair.IsLoaded());
    EXPECT_TRUE(resources->panel_repair.spawnedObjects.empty());
    EXPECT_EQ(canvas->ChildCount(), 0u);
    ASSERT_EQ(log.CountUnder("ResourceHandler"), 1u);
    EXPECT_NE(log.lines.back().find("Panels/NotThere"), std::string::npos);

    EXPECT_EQ(resources->Load_BusTransitSystem(canvas), nullptr);  // no path set
    EXPECT_EQ(log.CountUnder("ResourceHandler"), 1u);
    const int requests = engine::AssetLoader::Of(world).UnloadRequests();
    resources->Unload_BusTransitSystem();
    resources->Unload_Repair();
    EXPECT_EQ(engine::AssetLoader::Of(world).UnloadRequests(), requests);  // nothing to let go of
}

}  // namespace
