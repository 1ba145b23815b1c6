#include <glm/glm.hpp>

#include "NavTestWorld.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using NavMeshBuildTest = NavTestWorld;

TEST_F(NavMeshBuildTest, FloorWithWallGivesAPathAroundTheWall) {
    ASSERT_TRUE(BuildCourse());
    ASSERT_TRUE(nav.HasMesh());
    EXPECT_GT(nav.Mesh()->PolygonCount(), 1);

    NavPath path = nav.FindPath(kStart, kGoal);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);  // at least one turn round an end of the wall
    EXPECT_LT(Horizontal(path.corners.front(), kStart), 0.05f);
    EXPECT_LT(Horizontal(path.corners.back(), kGoal), 0.05f);
    // Round the end of the wall (x = +-4) and the agent radius: clearly longer than straight.
    EXPECT_GT(path.Length(), 14.0f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            EXPECT_FALSE(InsideWall(glm::mix(path.corners[i - 1], path.corners[i], t))) << "segment " << i;
        }
    }
}

TEST_F(NavMeshBuildTest, TheWallFootprintAndItsRadiusAreNotWalkable) {
    ASSERT_TRUE(BuildCourse());
    const float radius = nav.BuildSettings().agentRadius;
    // A point inside the wall snaps to the floor beside it, at least an agent radius away.
    std::optional<glm::vec3> snapped = nav.SamplePosition({0, 0, 0.2f});
    ASSERT_TRUE(snapped.has_value());
    EXPECT_FALSE(InsideWall(*snapped));
    EXPECT_GE(std::abs(snapped->z) - 1.0f, radius - nav.BuildSettings().cellSize);
    // The floor edge is pulled in by the radius too.
    std::optional<glm::vec3> edge = nav.SamplePosition({9.95f, 0, 5});
    ASSERT_TRUE(edge.has_value());
    EXPECT_LE(edge->x, 10.0f - radius + nav.BuildSettings().cellSize);
    EXPECT_NEAR(edge->y, 0.0f, 0.25f);
}

TEST_F(NavMeshBuildTest, GeometryWithoutFloorIsRefused) {
    NavMeshGeometry empty;
    EXPECT_FALSE(nav.Build(empty));
    EXPECT_FALSE(nav.HasMesh());

    NavMeshGeometry onlyObstacles;
    onlyObstacles.AddBox({0, 1, 0}, {2, 2, 2}, NavArea::Obstacle);
    EXPECT_FALSE(nav.Build(onlyObstacles));
    EXPECT_TRUE(log.Contains("no walkable geometry"));
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}).has_value());
    EXPECT_EQ(nav.FindPath(kStart, kGoal).status, NavPathStatus::Invalid);
}

TEST_F(NavMeshBuildTest, AFloorTooSmallForTheAgentLeavesNoMesh) {
    NavMeshGeometry tiny;
    tiny.AddPlane({0, 0, 0}, {0.5f, 0.5f});  // narrower than two agent radii
    EXPECT_FALSE(nav.Build(tiny));
    EXPECT_TRUE(log.Contains("no floor is left"));
}

TEST_F(NavMeshBuildTest, SteepRampIsNotWalkableGentleRampIs) {
    struct Case {
        float degrees;
        bool walkable;
    };
    for (Case c : {Case{20.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        NavMeshGeometry ramp;
        // A 6 x 6 slab tilted about X; its middle point is at the origin.
        ramp.AddPlane({0, 0, 0}, {6, 6}, NavArea::Walkable,
                      glm::angleAxis(glm::radians(c.degrees), glm::vec3(1, 0, 0)));
        EXPECT_EQ(nav.Build(ramp), c.walkable);
    }
}

TEST_F(NavMeshBuildTest, UnknownIndicesAreSkipped) {
    NavMeshGeometry g;
    int skipped = g.AddTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1, 0, 1, 7}, NavArea::Walkable);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(g.TriangleCount(), 1);
}

// Sources of the scene: a floor plane under a moved, scaled parent and a wall box.
class SceneSourcesTest : public NavTestWorld {
protected:
    SceneSourcesTest() {
        SceneObject* lot = world.CreateObject("Lot");
        lot->GetTransform().SetPosition({100, 0, 0});
        lot->GetTransform().SetLocalScale({2, 1, 2});
        SceneObject* floor = world.CreateObject("Floor", lot);
        floor->AddComponent<NavMeshSource>(
            NavMeshSource::Plane({0, 0, 0}, {10, 10}));  // 20 x 20 after scaling
        wall = world.CreateObject("Wall");
        wall->GetTransform().SetPosition({100, 1, 0});
        wall->AddComponent<NavMeshSource>(NavMeshSource::Box({0, 0, 0}, {8, 2, 2}, NavArea::Obstacle));
    }
    SceneObject* wall = nullptr;
    const glm::vec3 start{100, 0, -6};
    const glm::vec3 goal{100, 0, 6};
};

TEST_F(SceneSourcesTest, SourcesAreCollectedInWorldSpace) {
    ASSERT_TRUE(nav.BuildFromScene());
    // The floor spans x 90..110 in the world, none of it near the origin.
    EXPECT_TRUE(nav.SamplePosition({108, 0, 8}).has_value());
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}).has_value());
    NavPath path = nav.FindPath(start, goal);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GE(path.corners.size(), 3u);
}

TEST_F(SceneSourcesTest, HiddenOrDisabledSourcesAreLeftOut) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden object" : "disabled component");
        if (hide) {
            wall->SetActive(false);
        } else {
            wall->SetActive(true);
            wall->GetComponent<NavMeshSource>()->SetEnabled(false);
        }
        ASSERT_TRUE(nav.BuildFromScene());
        NavPath path = nav.FindPath(start, goal);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        EXPECT_EQ(path.corners.size(), 2u);  // straight through where the wall was
    }
}

TEST_F(SceneSourcesTest, SceneUnloadDropsTheMesh) {
    world.RegisterScene(0, "Empty", [](World&) {});
    ASSERT_TRUE(nav.BuildFromScene());
    world.LoadSceneNow(0);
    EXPECT_FALSE(nav.HasMesh());
}

}  // namespace
}  // namespace engine
