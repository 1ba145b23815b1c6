/*
 * Checks which trigger and collision events a listener gets, in which step, and with what data.
 * The trigger tests share a fixture with a zone and a mover, each with its own log: a test places
 * the mover through its transform, steps the world and then reads the logs, which stay as they
 * were until a step runs. The parameterised cases reuse that fixture to take the mover out of the
 * simulation while it is inside. The collision tests start from an empty world and let bodies fall
 * or fly into each other.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsTestWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using enginetest::EventLog;
using enginetest::PhysicsTest;

// A 2 m trigger zone at the origin and a kinematic 0.5 m box that starts 3.1 m to its left.
class TriggerTest : public PhysicsTest {
protected:
    // The zone is created before the mover, and the test that destroys the mover from a listener
    // relies on that order. Starting at -3.1 and moving by 0.25 keeps the positions at least 0.1 m
    // off the edges at +-1.25, so rounding can't shift an event by a step.
    TriggerTest() {
        zone = Trigger("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
        zoneLog = zone->AddComponent<EventLog>();
        mover = Box("Mover", {-3.1f, 0.0f, 0.0f}, glm::vec3(0.5f));
        Body(mover).isKinematic = true;
        moverLog = mover->AddComponent<EventLog>();
    }
    // A step follows each move, so every position on the way is tested for overlap; one jump of dx
    // * steps would leap over the zone.
    void MoveBy(float dx, int steps) {
        for (int i = 0; i < steps; ++i) {
            mover->GetTransform().SetPosition(Position(mover) + glm::vec3(dx, 0.0f, 0.0f));
            Steps(1);
        }
    }
    engine::SceneObject* zone = nullptr;
    engine::SceneObject* mover = nullptr;
    EventLog* zoneLog = nullptr;
    EventLog* moverLog = nullptr;
};

TEST_F(TriggerTest, PassingThroughGivesEnterThenStaysThenExitToBothSides) {
    MoveBy(0.25f, 26);  // from -3.1 to +3.4: in while |x| < 1.25
    using Lines = std::vector<std::string>;
    EXPECT_EQ(zoneLog->Folded(), (Lines{"enter:Mover", "stay:Mover", "exit:Mover"}));
    EXPECT_EQ(moverLog->Folded(), (Lines{"enter:Zone", "stay:Zone", "exit:Zone"}));
    // Each event comes in the step the mover's box first (or last) overlaps.
    const auto& at = moverLog->positionsAtEvent;
    // With fewer than two entries, at.size() - 2 below would wrap round.
    ASSERT_GE(at.size(), 3u);
    // -3.1 + 8 * 0.25 = -1.1 is the first position inside; the one before it, -1.35, is still 0.1
    // m short.
    EXPECT_NEAR(at.front().x, -1.1f, 1e-4f);
    EXPECT_NEAR(at[at.size() - 2].x, 1.15f, 1e-4f);  // the last stay
    EXPECT_NEAR(at.back().x, 1.4f, 1e-4f);           // out again
    // Folded() hides the number of stays, so it is checked here: moves 8 to 17 are inside, the
    // first gives the enter and the other nine a stay each.
    EXPECT_EQ(std::count(zoneLog->lines.begin(), zoneLog->lines.end(), "stay:Mover"), 9);
}

TEST_F(TriggerTest, TeleportingInsideEntersAtTheNextStep) {
    Steps(3);
    EXPECT_TRUE(zoneLog->lines.empty());
    mover->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(zoneLog->lines.empty());  // nothing before the step
    Steps(1);
    EXPECT_EQ(zoneLog->lines, std::vector<std::string>{"enter:Mover"});
    mover->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(zoneLog->lines.back(), "exit:Mover");
}

TEST_F(TriggerTest, ObjectCreatedInsideEntersAtTheNextStep) {
    engine::SceneObject* ball = world.CreateObject("Ball");
    ball->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    // The ball needs a body, since two colliders without one raise no trigger events. Without
    // gravity it stays at the origin, inside the zone.
    ball->AddComponent<engine::Rigidbody>()->useGravity = false;
    Steps(1);
    EXPECT_EQ(zoneLog->lines, std::vector<std::string>{"enter:Ball"});
}

TEST_F(TriggerTest, StaticCollidersDoNotSetOffStaticTriggers) {
    // The wall spans x = 0 to 1, well inside the zone, so it is the lack of a Rigidbody on both
    // sides that keeps the log empty.
    StaticBox("Wall", {0.5f, 0.0f, 0.0f}, glm::vec3(1.0f));
    Steps(5);
    EXPECT_TRUE(zoneLog->lines.empty());
}

// Ways for the mover to leave the simulation while inside: none of them gives an exit.
struct LeaveCase {
    const char* name;
    // Called with the mover inside the zone. The test must not touch the mover afterwards, as one
    // of the ways destroys it.
    std::function<void(engine::World&, engine::SceneObject&)> leave;
};

class TriggerLeave : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeave, GivesNoExit) {
    mover->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(3);
    ASSERT_EQ(zoneLog->Folded(), (std::vector<std::string>{"enter:Mover", "stay:Mover"}));
    // Emptied so that a line found below can only have come after the mover left.
    zoneLog->lines.clear();
    GetParam().leave(world, *mover);
    Steps(5);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(zoneLog->lines.empty()) << zoneLog->lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeave,
    ::testing::Values(LeaveCase{"Destroyed", [](engine::World& w, engine::SceneObject& o) { w.Destroy(&o); }},
                      LeaveCase{"ColliderDestroyed",
                                [](engine::World& w, engine::SceneObject& o) {
                                    w.Destroy(o.GetComponent<engine::BoxCollider>());
                                }},
                      LeaveCase{"ColliderDisabled",
                                [](engine::World&, engine::SceneObject& o) {
                                    o.GetComponent<engine::BoxCollider>()->SetEnabled(false);
                                }},
                      LeaveCase{"Hidden",
                                [](engine::World&, engine::SceneObject& o) { o.SetActive(false); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, ListenerMayDestroyTheOtherObject) {
    zoneLog->destroyOtherOn = "enter";
    // The Ref turns false once its object is gone, while the raw mover pointer would dangle; after
    // the step only the Ref is used.
    engine::Ref<engine::SceneObject> moverRef = mover;
    mover->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(1);
    // The zone (older slot) hears first and destroys the mover, which then hears nothing.
    EXPECT_EQ(zoneLog->lines, std::vector<std::string>{"enter:Mover"});
    EXPECT_FALSE(moverRef);
    Steps(3);
    EXPECT_EQ(zoneLog->lines, std::vector<std::string>{"enter:Mover"});
}

TEST_F(TriggerTest, TriggerOnAMovingBodyReportsToTheBodysObject) {
    // A sensor child on a falling body sweeps through a static box.
    engine::SceneObject* body = Box("Carrier", {5.0f, 3.0f, 0.0f}, glm::vec3(0.2f));
    // The sensor has no Rigidbody of its own, so its events go to the log on the parent that has
    // one.
    engine::SceneObject* sensor = world.CreateObject("Sensor", body);
    sensor->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(0.5f);
    auto* carrierLog = body->AddComponent<EventLog>();
    StaticBox("Block", {5.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    // The sensor's bottom starts at 2.25 and falls 1.75 m to the block's top at 0.5, which takes
    // about 0.6 s.
    Seconds(1.5f);
    ASSERT_FALSE(carrierLog->lines.empty());
    // Only the first line is checked, because the carrier's own box, with its bottom 0.65 m above
    // the sensor's, reaches the block later and can log a hit.
    EXPECT_EQ(carrierLog->lines.front(), "enter:Block");
}

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, EnterReportsTheOtherObjectPointNormalAndImpactSpeed) {
    engine::SceneObject* ground = Ground();
    auto* groundLog = ground->AddComponent<EventLog>();
    engine::SceneObject* box = Box("Box", {0.0f, 5.5f, 0.0f});  // bottom 5 m up
    auto* boxLog = box->AddComponent<EventLog>();
    // The fall takes about 1 s, which leaves 2 s at rest for the check that no second hit comes.
    Seconds(3.0f);
    ASSERT_FALSE(boxLog->hits.empty());
    EXPECT_EQ(boxLog->lines.front(), "hit:Ground");
    const engine::Collision& hit = boxLog->hits.front();
    EXPECT_EQ(hit.object.Get(), ground);
    EXPECT_EQ(hit.collider.Get(), ground->GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(hit.thisCollider.Get(), box->GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(hit.relativeSpeed, std::sqrt(2.0f * 9.81f * 5.0f), 0.5f);  // falling 5 m
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);                                // from the ground up to the box
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // The listener's own velocity relative to the other object: the box comes down at about 9.9
    // m/s, so y is negative.
    EXPECT_LT(hit.relativeVelocity.y, -9.0f);
    // The ground hears the same contact from its side.
    ASSERT_FALSE(groundLog->hits.empty());
    EXPECT_EQ(groundLog->hits.front().object.Get(), box);
    EXPECT_EQ(groundLog->hits.front().rigidbody.Get(), box->GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(groundLog->hits.front().normal.y, -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(groundLog->hits.front().relativeSpeed, hit.relativeSpeed);
    // Resting on the ground is one contact, not a stream of enters.
    EXPECT_EQ(boxLog->hits.size(), 1u);
}

TEST_F(CollisionTest, TwoMovingBodiesReportTheirClosingSpeed) {
    engine::SceneObject* a = Box("A", {-3.0f, 0.0f, 0.0f});
    engine::SceneObject* b = Box("B", {3.0f, 0.0f, 0.0f});
    for (engine::SceneObject* o : {a, b}) Body(o).useGravity = false;
    Body(a).SetVelocity({4.0f, 0.0f, 0.0f});
    Body(b).SetVelocity({-2.0f, 0.0f, 0.0f});
    auto* log = a->AddComponent<EventLog>();
    // The faces start 5 m apart and close at 6 m/s, so they meet after about 0.83 s.
    Seconds(1.5f);
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits.front().object.Get(), b);
    EXPECT_NEAR(log->hits.front().relativeSpeed, 6.0f, 1e-3f);
    // This body's velocity minus the other's: 4 - (-2) = 6.
    EXPECT_NEAR(log->hits.front().relativeVelocity.x, 6.0f, 1e-3f);
}

TEST_F(CollisionTest, ListenerMayDestroyWhatItHit) {
    Ground();
    engine::SceneObject* box = Box("Box", {0.0f, 1.0f, 0.0f});
    auto* boxLog = box->AddComponent<EventLog>();
    boxLog->destroyOtherOn = "hit";
    // The box's bottom is 0.5 m up, so it lands after about 0.32 s, within this time.
    Seconds(0.5f);
    EXPECT_EQ(boxLog->lines, std::vector<std::string>{"hit:Ground"});
    EXPECT_EQ(world.Find("Ground"), nullptr);
    // The ground left the simulation with its object: the box falls on.
    Seconds(1.0f);
    EXPECT_LT(Position(box).y, -1.0f);
}

}  // namespace
