/*
 * Walks NavMeshAgent through stepped worlds and checks what shows from outside: position,
 * velocity, path state and remaining distance. Most tests start from the standard course, make an
 * agent, set a destination and then step frames, since a request only becomes a path during a
 * step. DestinationTest runs one check over a table of points to settle which are accepted and
 * where they land. The avoidance tests go through RunCrossing, which builds a separate world per
 * run, so runs can be compared with each other.
 */
#include <cmath>

#include <glm/glm.hpp>

#include "NavTestWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

class NavMeshAgentTest : public NavTestWorld {
protected:
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor. A failed build is therefore recorded while the test body still runs.
    NavMeshAgentTest() { EXPECT_TRUE(BuildCourse()); }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallToTheTarget) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    // SetDestination only records the request; planning waits for the next step, so there is no
    // path to follow yet.
    EXPECT_TRUE(agent->PathPending());
    EXPECT_FALSE(agent->HasPath());

    world.Step(kFrame);
    EXPECT_FALSE(agent->PathPending());
    ASSERT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    // The straight line is 12 m. Going by the wall's bare corners at (4, -1) and (4, 1) takes
    // about 6.4 + 2 + 6.4 = 14.8 m, so anything above 14 means the route really goes round.
    EXPECT_GT(agent->RemainingDistance(), 14.0f);

    Seconds(1.0f);
    // Facing where it walks.
    glm::vec3 heading = glm::normalize(glm::vec3(agent->Velocity().x, 0, agent->Velocity().z));
    // Both vectors have length 1, so the dot product is the cosine of the angle between them: 0.95
    // allows about 18 degrees. The second of walking beforehand gives the agent time to turn.
    EXPECT_GT(glm::dot(agent->GetTransform().Forward(), heading), 0.95f);

    bool crossedWall = false;
    // WalkOut looks for the wall after every step, so a short cut in mid-walk is caught too. If
    // the agent never arrives it returns slightly more than 10, which fails the next check.
    float seconds = WalkOut(*agent, 10.0f, &crossedWall);
    EXPECT_LT(seconds, 10.0f);
    EXPECT_FALSE(crossedWall);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(agent->RemainingDistance(), 0.0f, 0.01f);
    EXPECT_LT(Horizontal(agent->GetTransform().Position(), kGoal), 0.05f);
    // Compared exactly: on arrival the velocity has to be set to zero, not merely fade towards it.
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshAgentTest, SpeedAndAccelerationLimitTheWalk) {
    NavMeshAgent* agent = MakeAgent({-8, 0, -6});
    agent->SetSpeed(2.0f);
    agent->SetAcceleration(4.0f);
    ASSERT_TRUE(agent->SetDestination({8, 0, -6}));  // 16 m straight, no wall in the way
    Seconds(0.25f);
    // 0.25 s at 4 m/s² gives 1 m/s. One frame more or less changes that by 4 / 60 = 0.07, which
    // the tolerance covers.
    EXPECT_NEAR(glm::length(agent->Velocity()), 1.0f, 0.1f);  // still speeding up
    Seconds(2.0f);
    // Top speed is reached after 2 / 4 = 0.5 s, and 2.25 s have passed by now, so the agent is
    // cruising.
    EXPECT_NEAR(glm::length(agent->Velocity()), 2.0f, 1e-3f);
    // WalkOut counts from here, hence the 2.25 s added below. Each ramp lasts 0.5 s and covers 0.5
    // m, which would take 0.25 s at full speed, so the whole walk is 16 / 2 + 0.25 + 0.25 = 8.5 s.
    float seconds = WalkOut(*agent, 20.0f);
    // 16 m at 2 m/s plus the time lost speeding up and braking (0.5 s each way).
    EXPECT_NEAR(seconds + 2.25f, 8.5f, 0.1f);
}

TEST_F(NavMeshAgentTest, StopsShortByTheStoppingDistance) {
    NavMeshAgent* agent = MakeAgent({-8, 0, -6});
    agent->SetStoppingDistance(1.5f);
    ASSERT_TRUE(agent->SetDestination({8, 0, -6}));
    EXPECT_LT(WalkOut(*agent, 10.0f), 10.0f);
    // The goal at x = 8 less the 1.5 m gives 6.5. The remaining distance is still measured to the
    // destination itself, so it ends at 1.5 and not at 0.
    EXPECT_NEAR(agent->GetTransform().Position().x, 6.5f, 0.05f);
    EXPECT_NEAR(agent->RemainingDistance(), 1.5f, 0.05f);
}

struct DestinationCase {
    const char* name;
    glm::vec3 point;
    bool accepted;
    glm::vec3 snapped;  // where the destination lands, when accepted
};

class DestinationTest : public NavMeshAgentTest, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(DestinationTest, SnapsOntoTheMeshOrIsRefused) {
    const DestinationCase& c = GetParam();
    NavMeshAgent* agent = MakeAgent(kStart);
    // Gives the refused cases something to lose: a refusal must leave this request as it was.
    ASSERT_TRUE(agent->SetDestination({5, 0, -6}));  // an earlier destination
    EXPECT_EQ(agent->SetDestination(c.point), c.accepted);
    if (c.accepted) {
        EXPECT_LT(Horizontal(agent->Destination(), c.snapped), 0.25f);
        EXPECT_NEAR(agent->Destination().y, c.snapped.y, 0.25f);
    } else {
        // The earlier request stands, and the refusal is reported.
        EXPECT_LT(Horizontal(agent->Destination(), {5, 0, -6}), 0.05f);
        // No step has run since the first request, so it is still waiting to be planned.
        EXPECT_TRUE(agent->PathPending());
        EXPECT_TRUE(log.Contains("is not near the navigation mesh"));
    }
}

// The expected points are the course outline pulled in by 0.4: the floor edge at 10 becomes 9.6,
// and the wall face at z = 1 becomes 1.4, the nearer side for a point at z = 0.5. FarBelow lies
// under real floor, so only its height can get it refused. The names end up in the test names,
// where googletest accepts just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Points, DestinationTest,
    ::testing::Values(DestinationCase{"OnTheFloor", {3, 0, 7}, true, {3, 0, 7}},
                      DestinationCase{"AboveTheFloor", {3, 2.5f, 7}, true, {3, 0, 7}},
                      DestinationCase{"JustPastTheEdge", {10.5f, 0, 0}, true, {9.6f, 0, 0}},
                      DestinationCase{"InsideTheWall", {2, 1, 0.5f}, true, {2, 0, 1.4f}},
                      DestinationCase{"FarOff", {40, 0, 0}, false, {}},
                      DestinationCase{"FarBelow", {0, -20, -6}, false, {}}),
    [](const ::testing::TestParamInfo<DestinationCase>& param) { return std::string(param.param.name); });

TEST_F(NavMeshAgentTest, WithoutAMeshDestinationsAreRefused) {
    // The fixture's constructor has already built the course, so the mesh has to be dropped before
    // the agent is made.
    nav.Clear();
    NavMeshAgent* agent = MakeAgent(kStart);
    EXPECT_FALSE(agent->SetDestination(kGoal));
    EXPECT_FALSE(agent->PathPending());
    EXPECT_FALSE(agent->Warp(kGoal));
    EXPECT_TRUE(log.Contains("no navigation mesh"));
}

TEST_F(NavMeshAgentTest, StopHaltsAndResumeKeepsThePath) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    Seconds(1.0f);
    float remaining = agent->RemainingDistance();
    glm::vec3 held = agent->GetTransform().Position();

    agent->SetStopped(true);
    Seconds(1.0f);
    // Exact equality, since a halted agent must not creep or coast to a stop over the second.
    EXPECT_EQ(agent->GetTransform().Position(), held);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FLOAT_EQ(agent->RemainingDistance(), remaining);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));

    // No new SetDestination here: the walk has to finish on the path that was kept.
    agent->SetStopped(false);
    bool crossedWall = false;
    EXPECT_LT(WalkOut(*agent, 10.0f, &crossedWall), 10.0f);
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(Horizontal(agent->GetTransform().Position(), kGoal), 0.05f);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesTheAgent) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    Seconds(1.0f);
    glm::vec3 held = agent->GetTransform().Position();

    // The 120 steps below still run, but with no scaled time passing. The exact comparison would
    // also fail on a NaN, which dividing by a zero frame time could produce.
    world.GetClock().SetTimeScale(0.0f);
    Seconds(2.0f);
    EXPECT_EQ(agent->GetTransform().Position(), held);
    EXPECT_TRUE(agent->HasPath());

    world.GetClock().SetTimeScale(1.0f);
    EXPECT_LT(WalkOut(*agent, 10.0f), 10.0f);
    EXPECT_LT(Horizontal(agent->GetTransform().Position(), kGoal), 0.05f);
}

TEST_F(NavMeshAgentTest, KeepsToItsWorldPathUnderAMovingParent) {
    SceneObject* truck = world.CreateObject("Truck");
    NavMeshAgent* agent = MakeAgent(kStart, truck);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    bool crossedWall = false;
    // WalkOut cannot be used, because the parent must move before each step. In 600 frames it
    // slides almost 12 m and turns 30 degrees a second, so an agent that kept its local position
    // would be dragged off the path. PathPending is in the condition because HasPath is still
    // false before the first step.
    for (int frame = 0; frame < 600 && (agent->HasPath() || agent->PathPending()); ++frame) {
        // The parent drives off sideways and turns while the agent walks.
        truck->GetTransform().SetPosition({frame * 0.02f, 0, 0});
        truck->GetTransform().SetEulerAngles({0, frame * 0.5f, 0});
        world.Step(kFrame);
        if (InsideWall(agent->GetTransform().Position())) crossedWall = true;
    }
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(Horizontal(agent->GetTransform().Position(), kGoal), 0.05f);

    // With its walk over, the agent is carried by its parent again.
    glm::vec3 before = agent->GetTransform().Position();
    // A pure shift of the parent moves the child by the same amount whatever the parent's
    // rotation. The agent's own Position() has to follow as well, or its next walk would start
    // from the old spot.
    truck->GetTransform().SetPosition(truck->GetTransform().Position() + glm::vec3(1, 0, 0));
    world.Step(kFrame);
    EXPECT_NEAR(agent->GetTransform().Position().x, before.x + 1.0f, 1e-4f);
    EXPECT_NEAR(agent->Position().x, before.x + 1.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, HiddenAgentWaitsAndResumesWhenShown) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    Seconds(1.0f);
    glm::vec3 held = agent->GetTransform().Position();
    float remaining = agent->RemainingDistance();

    agent->GetObject().SetActive(false);
    Seconds(2.0f);
    EXPECT_EQ(agent->GetTransform().Position(), held);
    EXPECT_TRUE(agent->HasPath());

    agent->GetObject().SetActive(true);
    // One frame is enough to bring the distance down, so the agent carries on at once when shown.
    world.Step(kFrame);
    EXPECT_LT(agent->RemainingDistance(), remaining);
    EXPECT_LT(WalkOut(*agent, 10.0f), 10.0f);
    EXPECT_LT(Horizontal(agent->GetTransform().Position(), kGoal), 0.05f);
}

TEST_F(NavMeshAgentTest, DestinationSetWhileHiddenIsPlannedWhenShown) {
    NavMeshAgent* agent = MakeAgent(kStart);
    agent->GetObject().SetActive(false);
    // Accepting a destination needs the mesh but not an active object; only the planning waits
    // until the agent is shown.
    ASSERT_TRUE(agent->SetDestination(kGoal));
    Seconds(1.0f);
    EXPECT_TRUE(agent->PathPending());
    agent->GetObject().SetActive(true);
    EXPECT_LT(WalkOut(*agent, 10.0f), 10.0f);
    EXPECT_LT(Horizontal(agent->GetTransform().Position(), kGoal), 0.05f);
}

TEST_F(NavMeshAgentTest, WarpPlacesOnTheMeshAndDropsThePath) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    Seconds(0.5f);
    // The point is 3 m above the floor, so the warp also has to bring the agent down onto the
    // mesh.
    ASSERT_TRUE(agent->Warp({6, 3, 6}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    EXPECT_LT(Horizontal(agent->GetTransform().Position(), {6, 0, 6}), 0.05f);
    EXPECT_NEAR(agent->GetTransform().Position().y, 0.0f, 0.25f);
    // Half a second more shows that the dropped destination no longer pulls the agent away.
    Seconds(0.5f);
    EXPECT_LT(Horizontal(agent->GetTransform().Position(), {6, 0, 6}), 0.05f);
    EXPECT_FALSE(agent->Warp({40, 0, 40}));
}

TEST_F(NavMeshAgentTest, UnreachableDestinationGivesAPartialPath) {
    NavMeshGeometry g = Course();
    // The island spans x = 27 to 33, leaving a 17 m gap after the course's edge at x = 10. The
    // destination therefore snaps onto real mesh and is accepted, though no route leads there.
    g.AddPlane({30, 0, 0}, {6, 6});  // an island with no way onto it
    ASSERT_TRUE(nav.Build(g));
    NavMeshAgent* agent = MakeAgent({6, 0, 0});
    nav.SetSearchExtents({2, 4, 2});
    ASSERT_TRUE(agent->SetDestination({30, 0, 0}));
    world.Step(kFrame);
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Partial);
    WalkOut(*agent, 10.0f);
    // It ends at the reachable floor nearest to the island: the east edge of the course.
    EXPECT_NEAR(agent->GetTransform().Position().x, 10.0f - nav.BuildSettings().agentRadius, 0.25f);
}

// Two agents walking head-on along the same line.
struct Crossing {
    // Starts far above any real distance, so the first frame's value replaces it.
    float closest = 1e9f;
    glm::vec3 endA{0.0f};
    glm::vec3 endB{0.0f};
    bool arrived = false;
};

// Sends two agents to each other's starting point, 12 m apart on one line, and records the closest
// they came and where they ended. The world is local, so each call starts afresh.
Crossing RunCrossing(bool avoid) {
    enginetest::LogCatcher quiet;
    World w;
    NavigationSystem& n = Navigation(w);
    NavMeshGeometry floor;
    floor.AddPlane({0, 0, 0}, {20, 20});
    EXPECT_TRUE(n.Build(floor));
    auto make = [&](const glm::vec3& at) {
        SceneObject* o = w.CreateObject("Walker");
        o->GetTransform().SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->SetAvoidance(avoid);
        return agent;
    };
    NavMeshAgent* a = make({0, 0, -6});
    NavMeshAgent* b = make({0, 0, 6});
    a->SetDestination({0, 0, 6});
    b->SetDestination({0, 0, -6});
    Crossing result;
    // Stops after 15 s at the latest; if an agent still has its path then, arrived stays false.
    for (int frame = 0; frame < 900 && (a->HasPath() || b->HasPath() || a->PathPending()); ++frame) {
        w.Step(1.0f / 60.0f);
        glm::vec3 pa = a->GetTransform().Position();
        glm::vec3 pb = b->GetTransform().Position();
        // Sampled once a frame, so agents that walk through each other may never read exactly 0.
        // That is why the run without avoidance is checked against 0.1.
        result.closest = std::min(result.closest, glm::length(glm::vec2(pa.x - pb.x, pa.z - pb.z)));
    }
    result.arrived = !a->HasPath() && !b->HasPath();
    result.endA = a->GetTransform().Position();
    result.endB = b->GetTransform().Position();
    return result;
}

TEST(NavMeshAvoidanceTest, AvoidingAgentsPassEachOtherAndStillArrive) {
    // Shows that the two do meet when nothing steers them apart; otherwise the avoiding run would
    // prove nothing.
    Crossing blind = RunCrossing(false);
    EXPECT_LT(blind.closest, 0.1f);  // without avoidance they walk through each other

    Crossing avoiding = RunCrossing(true);
    EXPECT_TRUE(avoiding.arrived);
    // The bound permits up to 0.2 of overlap at the tightest moment rather than demanding the full
    // 0.8.
    EXPECT_GT(avoiding.closest, 0.6f);  // two radii of 0.4 would touch at 0.8
    EXPECT_LT(glm::length(glm::vec2(avoiding.endA.x, avoiding.endA.z - 6.0f)), 0.05f);
    EXPECT_LT(glm::length(glm::vec2(avoiding.endB.x, avoiding.endB.z + 6.0f)), 0.05f);
}

TEST(NavMeshAvoidanceTest, RunsAreRepeatable) {
    Crossing first = RunCrossing(true);
    Crossing second = RunCrossing(true);
    // Exact float comparison on purpose: the two runs have separate worlds, so any difference
    // would come from state carried between runs or from an order that is not fixed.
    EXPECT_EQ(first.closest, second.closest);
    EXPECT_EQ(first.endA, second.endA);
    EXPECT_EQ(first.endB, second.endB);
}

}  // namespace
}  // namespace engine
