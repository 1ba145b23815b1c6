#pragma once
// Fixture for the navigation tests: a world stepped at 60 frames a second, a log sink, and
// the standard course: a 20 x 20 floor at y = 0 with a wall (an obstacle box 8 wide, 2 high,
// 2 deep) across its middle, so a walk from z = -6 to z = +6 must go round one end.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/World.h"
#include "support/LogCatcher.h"

namespace engine {

class NavTestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr glm::vec3 kStart{0.0f, 0.0f, -6.0f};
    static constexpr glm::vec3 kGoal{0.0f, 0.0f, 6.0f};

    static NavMeshGeometry Course() {
        NavMeshGeometry g;
        g.AddPlane({0, 0, 0}, {20, 20});
        g.AddBox({0, 1, 0}, {8, 2, 2}, NavArea::Obstacle);
        return g;
    }
    bool BuildCourse() { return nav.Build(Course()); }

    // Whether a world point stands on the wall's footprint.
    static bool InsideWall(const glm::vec3& p) {
        return p.x > -4.0f && p.x < 4.0f && p.z > -1.0f && p.z < 1.0f;
    }
    static float Horizontal(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    NavMeshAgent* MakeAgent(const glm::vec3& at, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject("Walker", parent);
        o->GetTransform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Steps until the agent has neither a path nor a pending one, up to `maxSeconds`;
    // returns the seconds taken (or more than maxSeconds if it never got there).
    float WalkOut(const NavMeshAgent& agent, float maxSeconds, bool* crossedWall = nullptr) {
        int frames = 0;
        const int limit = static_cast<int>(maxSeconds * 60.0f);
        while ((agent.HasPath() || agent.PathPending()) && frames <= limit) {
            world.Step(kFrame);
            ++frames;
            if (crossedWall != nullptr && InsideWall(agent.GetTransform().Position())) *crossedWall = true;
        }
        return static_cast<float>(frames) / 60.0f;
    }

    World world;
    NavigationSystem& nav = Navigation(world);
    enginetest::LogCatcher log;
};

}  // namespace engine
