/*
 * Checks how the resource handler opens and closes panels and how it finds the pictures of cars.
 * The panel tests share a fixture with small templates and follow each panel through the handler's
 * own record, the canvas's children and the asset loader's count of unload requests. The picture
 * tests write tiny images into a scratch folder and recognise them by their width. Closing a panel
 * updates the handler's record at once, while the tests run another frame before they look at the
 * objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "General/GameAssets.h"
#include "General/ResourceHandler.h"
#include "engine/assets/AssetLoader.h"
#include "engine/image/Png.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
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
        // No template is registered under this name, which gives the tests a panel that has a path
        // but cannot be opened.
        resources->panel_repair.assetPath = "Panels/NotThere";
        resources->_vehicleRendersPath = "VehicleRenders";
        canvas = world.CreateObject("Canvas");
        world.Step(kFrame);
    }
    void Frame() { world.Step(kFrame); }

    // The log is declared first, so it is already listening when the world and the handler are
    // created.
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
    // Unload requests are counted from here, so the check below sees the one that closing this
    // panel adds, whatever came before.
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
    // A new object may be given the memory of the destroyed one, so equal addresses would prove
    // nothing; the references are compared instead.
    EXPECT_FALSE(engine::Ref<engine::SceneObject>(second) == firstRef);
    EXPECT_EQ(second->GetComponent<PanelState>()->typed, 0);
}

TEST_F(ResourceHandlerTest, MostPanelsStackButNoInternetAndLevelUpOpenOnce) {
    ASSERT_NE(resources->Load_Haggle(canvas), nullptr);
    ASSERT_NE(resources->Load_Haggle(canvas), nullptr);
    EXPECT_EQ(resources->panel_haggle.spawnedObjects.size(), 2u);
    // One unload closes every copy: both panels opened above are gone from the canvas after the
    // frame.
    resources->Unload_Haggle();
    Frame();
    EXPECT_EQ(canvas->ChildCount(), 0u);

    ASSERT_NE(resources->Load_LevelUp(canvas), nullptr);
    // The second request returns null and adds nothing while the first panel is open, so a caller
    // has to expect null here even though the path is good.
    EXPECT_EQ(resources->Load_LevelUp(canvas), nullptr);
    EXPECT_EQ(resources->panel_level_up.spawnedObjects.size(), 1u);
    resources->Unload_LevelUp();
    EXPECT_NE(resources->Load_LevelUp(canvas), nullptr);  // closed, so it opens again
}

TEST_F(ResourceHandlerTest, ClosingTheComputerClosesTheMarketplaceInsideIt) {
    engine::SceneObject* computer = resources->Load_Computer(canvas);
    ASSERT_NE(computer, nullptr);
    // The marketplace is opened inside the computer panel, so its object would go with its parent
    // in any case. Its own record has to be cleared as well, or the handler would still report it
    // as loaded.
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
    // The count stays at the one line logged for the unresolved path, so the empty path added
    // none.
    EXPECT_EQ(log.CountUnder("ResourceHandler"), 1u);
    const int requests = engine::AssetLoader::Of(world).UnloadRequests();
    resources->Unload_BusTransitSystem();
    resources->Unload_Repair();
    EXPECT_EQ(engine::AssetLoader::Of(world).UnloadRequests(), requests);  // nothing to let go of
}

}  // namespace

namespace {

TEST(ResourceHandlerPictures, CarRendersFollowThePathRuleAndFallBackToTheSample) {
    storage_test::ScratchDir dir;
    engine::World world;
    auto* resources = world.CreateObject("ResourceHandler")->AddComponent<ResourceHandler>();
    resources->_vehicleRendersPath = "VehicleRenders";
    // The scratch folder becomes the only place searched, so pictures shipped with the game cannot
    // answer for files the test leaves out.
    resources->SetPictureRoots({dir.Path()});
    EXPECT_EQ(resources->VehicleRenderPath("Tallow", "Roadster", 2),
              "VehicleRenders/Tallow_Roadster/Tallow_Roadster2");

    // The width tells the pictures apart later on: 7 is the car's own render and 5 is the sample.
    // The folders are created first because the path is nested.
    auto write = [&](const std::string& path, int width) {
        std::filesystem::create_directories((dir.Path() / path).parent_path());
        std::vector<std::uint8_t> png = engine::EncodePng(engine::Bitmap(width, 1, {9, 9, 9, 255}));
        storage_test::WriteRaw(dir.Path() / path, std::string(png.begin(), png.end()));
    };
    write("VehicleRenders/Tallow_Roadster/Tallow_Roadster2.png", 7);
    enginetest::LogCatcher log;
    std::optional<engine::Sprite> render = resources->LoadVehicleRender("Tallow", "Roadster", 2);
    ASSERT_TRUE(render.has_value());
    EXPECT_EQ(render->texture->width, 7);
    // A second request returns the very same texture, so the picture is shared and not decoded
    // again.
    EXPECT_EQ(resources->LoadVehicleRender("Tallow", "Roadster", 2)->texture, render->texture);
    EXPECT_TRUE(log.lines.empty()) << log.All();

    // Missing, with no sample either: logged, and nothing to show (the card keeps its picture).
    EXPECT_FALSE(resources->LoadVehicleRender("Tallow", "Roadster", 3).has_value());
    EXPECT_TRUE(
        log.Contains("Image VehicleRenders/Tallow_Roadster/Tallow_Roadster3 not found in Resources folder"))
        << log.All();

    write("VehicleRenders/Sample/Sample2.png", 5);
    // This file exists but is not a PNG, so picture 4 tests a failed decode where picture 3 tests
    // a missing file. Both have to end at the same sample, which shows that its name does not
    // follow the requested number.
    storage_test::WriteRaw(dir.Path() / "VehicleRenders/Tallow_Roadster/Tallow_Roadster4.png", "broken");
    for (int k : {3, 4}) {
        SCOPED_TRACE(k);
        // The log is cleared for each picture, so the check for exactly one line applies to each
        // of them separately.
        log.Clear();
        std::optional<engine::Sprite> sample = resources->LoadVehicleRender("Tallow", "Roadster", k);
        ASSERT_TRUE(sample.has_value());
        EXPECT_EQ(sample->texture->width, 5) << "the sample render";
        EXPECT_EQ(log.lines.size(), 1u) << log.All();
        EXPECT_TRUE(log.Contains("Image VehicleRenders/Tallow_Roadster/Tallow_Roadster" + std::to_string(k)))
            << log.All();
    }
    // Unloading lets go of the pictures nobody shows.
    EXPECT_TRUE(resources->Pictures().IsCached("VehicleRenders/Sample/Sample2"));
    // `render` still shares the car's texture and has to let go before the unload, or that picture
    // would count as in use and stay cached. The sample's holders already ended with the loop.
    render.reset();
    resources->UnloadUnusedAssets();
    EXPECT_FALSE(resources->Pictures().IsCached("VehicleRenders/Tallow_Roadster/Tallow_Roadster2"));
    EXPECT_FALSE(resources->Pictures().IsCached("VehicleRenders/Sample/Sample2"));
}

TEST(ResourceHandlerPictures, PicturesComeFromTheAssetsFolderThenTheBakedFolderThenTheDataFolder) {
    storage_test::ScratchDir dir;
    // The folder is declared before the world, so it outlives the world that keeps a pointer to
    // it.
    engine::DataFolder data(dir.Path());
    engine::World world;
    world.SetService<engine::DataFolder>(&data);
    auto* resources = world.CreateObject("ResourceHandler")->AddComponent<ResourceHandler>();
    const std::vector<std::filesystem::path>& roots = resources->Pictures().Roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0], std::filesystem::path(USEDCARS_ASSETS_DIR));
    EXPECT_EQ(roots[1], GameAssets::BakedRoot()) << "the car renders are drawn at build time";
    EXPECT_EQ(roots[2], dir.Path());
    std::vector<std::uint8_t> png = engine::EncodePng(engine::Bitmap(2, 2, {1, 1, 1, 255}));
    ASSERT_TRUE(data.WriteBytes("photos/ad0.png", png));
    // The picture is asked for without its extension, and it was written to the data folder alone,
    // so the search has to get as far as the third root to find it.
    std::optional<engine::Sprite> photo = resources->Pictures().Find("photos/ad0");
    ASSERT_TRUE(photo.has_value());
    EXPECT_EQ(photo->texture->width, 2);
}

}  // namespace
