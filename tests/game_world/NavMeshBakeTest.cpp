// The town's navigation mesh as the build bakes it: it is the mesh a fresh build of the shipped
// world gives, the game loads it at start instead of building, and a restart reuses the mesh
// the process already has.

#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "General/GameAssets.h"
#include "Location/SpotMarkers/BusStopMarker.h"
#include "Location/SpotMarkers/ParkingSpotMarker.h"
#include "Location/SpotMarkers/SellerSpotMarker.h"
#include "Scene/GameSession.h"
#include "Scene/WorldBuilder.h"
#include "Visuals/VisualTemplates.h"
#include "engine/navigation/NavMeshStore.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"
#include "support/LogCatcher.h"

namespace {

// Appends the positions of one marker type, so calls for several types build up a single list.
template <class Marker>
void AddPlaces(const engine::World& world, std::vector<glm::vec3>& places) {
    for (const Marker* marker : world.FindObjectsOfType<Marker>())
        places.push_back(marker->GetTransform().Position());
}

TEST(BakedNavMesh, GivesThePathsOfAFreshBuildOfTheShippedWorld) {
    enginetest::LogCatcher log;
    // The store lives as long as the process, so a mesh kept by an earlier test would otherwise be
    // reused and the origin would not be Shipped.
    engine::NavMeshStore::Forget();
    engine::World world;
    VisualTemplates::RegisterAll(world);
    ASSERT_TRUE(WorldBuilder::Build(world)) << log.All();
    const engine::NavigationSystem& nav = engine::Navigation(world);
    // The build tree's baked mesh was taken: the build made it from this very world.
    EXPECT_EQ(nav.Origin(), engine::NavMeshOrigin::Shipped) << log.All();
    EXPECT_TRUE(log.Contains("navigation mesh loaded from " +
                             GameAssets::BakedFile(WorldBuilder::kNavMeshName).string()))
        << log.All();

    const engine::NavMeshGeometry geometry = nav.CollectSceneGeometry();
    // The key is derived from the collected geometry and the build settings. Equal keys tie the
    // loaded mesh to this world as it stands now, before the paths are compared.
    EXPECT_EQ(nav.MeshKey(), engine::NavMeshStore::KeyFor(geometry, nav.BuildSettings()));
    std::unique_ptr<engine::NavMesh> fresh = engine::NavMeshBuilder(nav.BuildSettings()).Build(geometry);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(nav.Mesh()->PolygonCount(), fresh->PolygonCount());

    // Between the places people walk to: parking spots, seller spots, bus stops.
    std::vector<glm::vec3> places;
    AddPlaces<ParkingSpotMarker>(world, places);
    AddPlaces<SellerSpotMarker>(world, places);
    AddPlaces<BusStopMarker>(world, places);
    ASSERT_GE(places.size(), 6u);
    int complete = 0;
    // Pairs places from opposite ends of the list to get routes between different kinds of spot.
    // With six places the pairs are 0 and 5, 2 and 3, 4 and 1.
    for (std::size_t i = 0; i + 1 < places.size(); i += 2) {
        const glm::vec3& from = places[i];
        const glm::vec3& to = places[places.size() - 1 - i];
        engine::NavPath baked = nav.Mesh()->FindPath(from, to, nav.SearchExtents());
        engine::NavPath built = fresh->FindPath(from, to, nav.SearchExtents());
        EXPECT_EQ(baked.status, built.status) << i;
        // Stops the test on a mismatch, because the loop below indexes both corner lists by the
        // size of the first.
        ASSERT_EQ(baked.corners.size(), built.corners.size()) << i;
        for (std::size_t c = 0; c < baked.corners.size(); ++c) EXPECT_EQ(baked.corners[c], built.corners[c]);
        complete += baked.status == engine::NavPathStatus::Complete ? 1 : 0;
    }
    // Two meshes that both fail to find a route would also agree, so at least one complete path is
    // needed for the comparison to mean something.
    EXPECT_GT(complete, 0);
}

TEST(BakedNavMesh, TheGameLoadsItAtStartAndARestartReusesIt) {
    testsupport::TempDir dir;
    enginetest::LogCatcher log;
    engine::NavMeshStore::Forget();
    // Declared after the folder and the log, so it is destroyed before them and can use both until
    // its end.
    testsupport::GameInProcess game(dir.Path());
    EXPECT_EQ(engine::Navigation(game.World()).Origin(), engine::NavMeshOrigin::Shipped) << log.All();
    EXPECT_FALSE(log.Contains("navigation mesh built")) << log.All();
    // Nothing was built, so nothing is kept in the player's folder.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / WorldBuilder::kNavMeshCacheName));

    // The wipe restarts the game within the same process. The store is deliberately not forgotten
    // here, which is why the new world finds the mesh of the first one and reports Reused.
    ASSERT_TRUE(game.Run("testpanel wipe")["ok"].get<bool>());
    game.Application().Console().StepFrames(2);
    EXPECT_EQ(engine::Navigation(game.World()).Origin(), engine::NavMeshOrigin::Reused) << log.All();
    EXPECT_TRUE(engine::Navigation(game.World()).FindPath({0, 0, 0}, {5, 0, 5}).corners.size() >= 2);
    EXPECT_FALSE(log.Contains("navigation mesh built")) << log.All();
}

TEST(BakedNavMesh, WithoutABakedMeshTheWorldIsBuiltOnceAndKeptInTheDataFolder) {
    testsupport::TempDir dir;
    enginetest::LogCatcher log;
    engine::DataFolder folder(dir.Path());
    const std::filesystem::path baked = GameAssets::BakedRoot();
    // Points the lookup at a folder that does not exist, so no shipped mesh can be found. The root
    // is shared by the whole process, hence the old value is saved above and put back after the
    // loop.
    GameAssets::SetBakedRoot(dir.Path() / "nothing-baked");
    std::vector<engine::NavMeshOrigin> origins;
    for (int start = 0; start < 2; ++start) {
        engine::NavMeshStore::Forget();  // each a new process
        engine::World world;
        // Set before the build, which keeps its mesh in this folder. Both starts share it, so the
        // first one builds and saves and the second one loads the cached copy.
        world.SetService<engine::DataFolder>(&folder);
        VisualTemplates::RegisterAll(world);
        // A non-fatal check, because leaving the test here would skip restoring the baked root for
        // the tests that follow.
        EXPECT_TRUE(WorldBuilder::Build(world)) << log.All();
        origins.push_back(engine::Navigation(world).Origin());
    }
    GameAssets::SetBakedRoot(baked);
    engine::NavMeshStore::Forget();
    EXPECT_EQ(origins, (std::vector{engine::NavMeshOrigin::Built, engine::NavMeshOrigin::Cached}))
        << log.All();
    EXPECT_TRUE(folder.FileExists(WorldBuilder::kNavMeshCacheName));
    // One log spans both starts, so a count of one shows that the second start did not build
    // again.
    EXPECT_EQ(log.Count("navigation mesh built"), 1u) << log.All();
}

}  // namespace
