/*
 * Drives a complete car on flat ground through its public inputs (throttle, brake, steering, gear
 * and fuel) and checks how it moves over simulated seconds. The main fixture builds the car and
 * lets it settle before a test starts; the collision tests build their own so that they can change
 * it before the first step. Inputs keep their value until a test changes them, so each phase of a
 * test starts from the pedals and speed the previous one left. A final scripted drive runs in two
 * separate worlds and must end in identical states.
 */
#include <cmath>
#include <functional>

#include "PhysicsTestWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehiclePartMarker.h"

namespace {

using engine::VehicleController;
using enginetest::PhysicsTest;

// Builds a car at `at` facing +Z: a body box, bumpers marked as parts, default tuning.
engine::SceneObject* MakeCar(engine::World& world, const glm::vec3& at, const std::string& name = "Car") {
    // The body box spans y from -0.1 to 0.5 around the car's origin, which keeps its underside
    // clear of the ground at the starting height of 0.8. The bumpers sit at z = ±2.1, the box's
    // end faces, and have no colliders, so contacts occur on the body box and a bumper only marks
    // a place.
    engine::SceneObject* car = world.CreateObject(name);
    car->GetTransform().SetPosition(at);
    auto* body = car->AddComponent<engine::BoxCollider>();
    body->size = {1.8f, 0.6f, 4.2f};
    body->center = {0.0f, 0.2f, 0.0f};
    car->AddComponent<VehicleController>();
    for (float z : {2.1f, -2.1f}) {
        engine::SceneObject* bumper = world.CreateObject(z > 0.0f ? "FrontBumper" : "RearBumper", car);
        bumper->GetTransform().SetLocalPosition({0.0f, 0.1f, z});
        bumper->AddComponent<engine::VehiclePartMarker>()->partName = bumper->Name();
    }
    return car;
}

class VehicleTest : public PhysicsTest {
protected:
    // The car starts above its resting height and drops onto its springs here, so tests begin with
    // it standing still and with one second of simulation already behind it.
    VehicleTest() {
        Ground(0.0f, 4000.0f);
        car = MakeCar(world, {0.0f, 0.8f, 0.0f});
        vehicle = car->GetComponent<VehicleController>();
        Seconds(1.0f);  // settle on the springs
    }
    float Heading() const { return car->GetTransform().EulerAngles().y; }

    engine::SceneObject* car = nullptr;
    VehicleController* vehicle = nullptr;
};

TEST_F(VehicleTest, SettlesOnItsWheels) {
    EXPECT_EQ(vehicle->WheelCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(vehicle->IsWheelGrounded(i)) << i;
    EXPECT_NEAR(vehicle->SpeedKmh(), 0.0f, 0.2f);
    EXPECT_GT(Position(car).y, 0.3f);
    EXPECT_LT(Position(car).y, 0.8f);
    // The ground is at y = 0, so a wheel resting on it has its centre one radius up.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(vehicle->WheelPosition(i).y, vehicle->tuning.wheelRadius, 0.02f) << i;
}

TEST_F(VehicleTest, ThrottleAcceleratesAndTheAutomaticShiftsUp) {
    const float startFuel = vehicle->FuelLitres();
    vehicle->throttle = 1.0f;
    float last = vehicle->SpeedKmh();
    int topGear = vehicle->Gear();
    for (int second = 0; second < 6; ++second) {
        Seconds(1.0f);
        // Sampling once a second shows steady gain: a stall or a lost shift in the middle fails
        // here, even if the final speed were high enough.
        EXPECT_GT(vehicle->SpeedKmh(), last + 5.0f) << second;
        last = vehicle->SpeedKmh();
        EXPECT_GE(vehicle->Gear(), topGear);  // never shifts down while accelerating
        topGear = vehicle->Gear();
        EXPECT_GE(vehicle->EngineRpm(), vehicle->tuning.minEngineRpm);
        EXPECT_LE(vehicle->EngineRpm(), vehicle->tuning.maxEngineRpm);
    }
    EXPECT_GT(vehicle->SpeedKmh(), 80.0f);
    EXPECT_GE(vehicle->Gear(), 3);
    EXPECT_GT(Position(car).z, 60.0f);
    EXPECT_NEAR(Position(car).x, 0.0f, 0.05f);
    EXPECT_LT(vehicle->FuelLitres(), startFuel);
}

TEST_F(VehicleTest, BrakesToAStopAndStaysStopped) {
    vehicle->throttle = 1.0f;
    Seconds(4.0f);
    ASSERT_GT(vehicle->SpeedKmh(), 60.0f);
    vehicle->throttle = 0.0f;
    vehicle->brake = 1.0f;
    Seconds(5.0f);
    EXPECT_NEAR(vehicle->SpeedKmh(), 0.0f, 0.5f);
    const glm::vec3 stopped = Position(car);
    Seconds(2.0f);
    EXPECT_LT(glm::length(Position(car) - stopped), 0.05f);  // held, not creeping back
}

struct SteerCase {
    const char* name;
    float steering;
    float minX, maxX;              // where the car may end up sideways
    float minHeading, maxHeading;  // degrees, -180..180; + is a right turn
};

class VehicleSteering : public VehicleTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(VehicleSteering, TurnsTheWayTheWheelPoints) {
    vehicle->throttle = 0.5f;
    vehicle->steering = GetParam().steering;
    Seconds(3.0f);
    EXPECT_GT(Position(car).x, GetParam().minX);
    EXPECT_LT(Position(car).x, GetParam().maxX);
    // Folds the yaw into -180..180 so that a left turn reads as negative: 350 degrees becomes -10.
    // The ranges in the table depend on this.
    const float heading = std::remainder(Heading(), 360.0f);
    EXPECT_GT(heading, GetParam().minHeading);
    EXPECT_LT(heading, GetParam().maxHeading);
    EXPECT_NEAR(vehicle->SteeringAngle(), GetParam().steering * vehicle->tuning.maxSteeringAngle, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Directions, VehicleSteering,
                         ::testing::Values(SteerCase{"Right", 1.0f, 2.0f, 100.0f, 20.0f, 180.0f},
                                           SteerCase{"Left", -1.0f, -100.0f, -2.0f, -180.0f, -20.0f},
                                           SteerCase{"Straight", 0.0f, -0.05f, 0.05f, -0.5f, 0.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

// Ways to leave the car with no drive: full throttle must then not move it, and undoing the
// cause must let it drive again.
struct NoDriveCase {
    const char* name;
    // Applied to a settled car before the throttle is pressed. The undo functions also check the
    // blocked state itself, for instance that StartEngine refuses while the tank is empty, before
    // they lift the cause.
    std::function<void(VehicleController&)> block;
    std::function<void(VehicleController&)> undo;
};

class VehicleNoDrive : public VehicleTest, public ::testing::WithParamInterface<NoDriveCase> {};

TEST_P(VehicleNoDrive, ThrottleDoesNothingUntilUndone) {
    GetParam().block(*vehicle);
    vehicle->throttle = 1.0f;
    // Taken after settling, so the 0.2 m allowed below covers only movement during the blocked
    // phase.
    const float z = Position(car).z;
    Seconds(3.0f);
    EXPECT_NEAR(vehicle->SpeedKmh(), 0.0f, 1.0f);
    EXPECT_NEAR(Position(car).z, z, 0.2f);
    EXPECT_EQ(vehicle->throttle, 1.0f);  // the input is kept as set
    GetParam().undo(*vehicle);
    Seconds(3.0f);
    EXPECT_GT(vehicle->SpeedKmh(), 20.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, VehicleNoDrive,
    ::testing::Values(NoDriveCase{"EngineStopped", [](VehicleController& v) { v.StopEngine(); },
                                  [](VehicleController& v) {
                                      EXPECT_EQ(v.EngineRpm(), 0.0f);
                                      EXPECT_TRUE(v.StartEngine());
                                  }},
                      NoDriveCase{"OutOfFuel", [](VehicleController& v) { v.SetFuelLitres(0.0f); },
                                  [](VehicleController& v) {
                                      EXPECT_FALSE(v.IsEngineRunning());
                                      EXPECT_FALSE(v.StartEngine());
                                      v.SetFuelLitres(20.0f);
                                      EXPECT_TRUE(v.StartEngine());
                                  }},
                      NoDriveCase{"CannotControl", [](VehicleController& v) { v.canControl = false; },
                                  [](VehicleController& v) { v.canControl = true; }},
                      NoDriveCase{"Neutral", [](VehicleController& v) { EXPECT_TRUE(v.SetGear(0)); },
                                  [](VehicleController& v) { EXPECT_TRUE(v.SetGear(1)); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(VehicleTest, CannotControlHoldsTheCarWithTheBrakes) {
    vehicle->throttle = 1.0f;
    Seconds(3.0f);
    ASSERT_GT(vehicle->SpeedKmh(), 40.0f);
    // The throttle stays fully pressed, so losing control has to override the pedal and apply the
    // brakes, not merely cut the engine.
    vehicle->canControl = false;
    Seconds(5.0f);
    EXPECT_NEAR(vehicle->SpeedKmh(), 0.0f, 0.5f);
}

TEST_F(VehicleTest, RunningDryStopsTheEngine) {
    vehicle->SetFuelLitres(0.005f);
    vehicle->throttle = 1.0f;
    Seconds(3.0f);
    EXPECT_EQ(vehicle->FuelLitres(), 0.0f);
    EXPECT_FALSE(vehicle->IsEngineRunning());
    const float coasting = vehicle->SpeedKmh();
    Seconds(1.0f);
    EXPECT_LT(vehicle->SpeedKmh(), coasting);
}

TEST_F(VehicleTest, SpeedLimiterCapsTheSpeed) {
    vehicle->tuning.speedLimitKmh = 40.0f;
    vehicle->throttle = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        // Checking after every step over ten seconds catches a brief overshoot that a single
        // reading at the end would miss. The lower bound then makes sure the limiter holds the car
        // near 40 rather than slowing it down.
        highest = std::max(highest, vehicle->SpeedKmh());
    }
    EXPECT_LE(highest, 40.5f);
    EXPECT_GT(vehicle->SpeedKmh(), 36.0f);
}

TEST_F(VehicleTest, ReverseGearDrivesBackwards) {
    ASSERT_TRUE(vehicle->SetGear(-1));
    vehicle->throttle = 1.0f;
    Seconds(3.0f);
    EXPECT_LT(vehicle->SpeedKmh(), -10.0f);
    EXPECT_EQ(vehicle->Gear(), -1);  // the automatic leaves the selector alone
    EXPECT_LT(Position(car).z, -3.0f);
}

TEST_F(VehicleTest, WithBrakeReversesThePedalsChooseTheDirectionAtAStandstill) {
    vehicle->tuning.brakeReverses = true;
    // Braking down to a stop holds the car there.
    vehicle->throttle = 1.0f;
    Seconds(3.0f);
    vehicle->throttle = 0.0f;
    vehicle->brake = 1.0f;
    Seconds(5.0f);
    EXPECT_NEAR(vehicle->SpeedKmh(), 0.0f, 0.5f);
    EXPECT_GE(vehicle->Gear(), 1);
    const float stoppedZ = Position(car).z;

    // Let go and press again: reverse, the brake drives backwards.
    vehicle->brake = 0.0f;
    // Five steps with both pedals up. The release is what separates holding the brake after a
    // stop, which keeps the car standing in a forward gear, from a new press at standstill, which
    // selects reverse.
    Seconds(0.1f);
    vehicle->brake = 1.0f;
    Seconds(3.0f);
    EXPECT_EQ(vehicle->Gear(), -1);
    EXPECT_LT(vehicle->SpeedKmh(), -10.0f);
    EXPECT_LT(Position(car).z, stoppedZ - 3.0f);

    // The throttle brakes the reversing car, then drives it forwards.
    vehicle->brake = 0.0f;
    vehicle->throttle = 1.0f;
    // One press covers both phases: the car first has to lose its backward speed and then pull
    // away in a forward gear.
    Seconds(5.0f);
    EXPECT_GE(vehicle->Gear(), 1);
    EXPECT_GT(vehicle->SpeedKmh(), 10.0f);

    // Off, the pedals keep their plain meaning.
    vehicle->tuning.brakeReverses = false;
    vehicle->throttle = 0.0f;
    vehicle->brake = 1.0f;
    Seconds(4.0f);
    // Repeats the same release and press that selected reverse above; with the option off, the car
    // must stay put in a forward gear.
    vehicle->brake = 0.0f;
    Seconds(0.1f);
    vehicle->brake = 1.0f;
    Seconds(2.0f);
    EXPECT_GE(vehicle->Gear(), 1);
    EXPECT_NEAR(vehicle->SpeedKmh(), 0.0f, 0.5f);
}

TEST_F(VehicleTest, ManualGearboxStaysInGearUntilShifted) {
    vehicle->tuning.automatic = false;
    // The switch to manual is handed over by rebuilding the gears, after which a car at full
    // throttle stays in first and runs up to its rev limit.
    vehicle->RebuildGears();
    EXPECT_FALSE(vehicle->IsAutomatic());
    vehicle->throttle = 1.0f;
    Seconds(5.0f);
    EXPECT_EQ(vehicle->Gear(), 1);
    EXPECT_GT(vehicle->EngineRpm(), vehicle->tuning.maxEngineRpm - 300.0f);  // on the limiter
    const float inFirst = vehicle->SpeedKmh();
    EXPECT_TRUE(vehicle->ShiftUp());
    Seconds(3.0f);
    EXPECT_EQ(vehicle->Gear(), 2);
    EXPECT_GT(vehicle->SpeedKmh(), inFirst + 10.0f);
    // Starts from second gear, so one successful shift is due for each gear from 3 to the last. No
    // steps run in between, so manual shifts are not held back by a delay, and one more shift is
    // refused.
    for (int gear = 3; gear <= vehicle->GearCount(); ++gear) EXPECT_TRUE(vehicle->ShiftUp());
    EXPECT_FALSE(vehicle->ShiftUp());
    EXPECT_EQ(vehicle->Gear(), vehicle->GearCount());
}

TEST_F(VehicleTest, RebuildGearsTakesANewGearList) {
    EXPECT_EQ(vehicle->GearCount(), 5);
    EXPECT_TRUE(vehicle->SetGear(5));
    vehicle->tuning.gearRatios = {3.0f, 1.5f, 1.0f};
    EXPECT_EQ(vehicle->GearCount(), 5);  // not before the rebuild
    // The car is in fifth when the list shrinks to three ratios, so the selected gear has to drop
    // to the new highest one.
    vehicle->RebuildGears();
    EXPECT_EQ(vehicle->GearCount(), 3);
    EXPECT_EQ(vehicle->Gear(), 3);
}

struct HitCase {
    const char* name;
    int gear;
    // Centre of a wall 1 m thick. At 12 its near face is at 11.5, which leaves the front of the
    // car, at 2.1, a run-up of 9.4 m; at -10 the rear has 7.4 m.
    float wallZ;
    bool markParts;
    const char* part;
};

class VehicleCollisionHook : public PhysicsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(VehicleCollisionHook, NamesThePartNearestTheImpact) {
    const HitCase& c = GetParam();
    Ground(0.0f, 4000.0f);
    engine::SceneObject* car = MakeCar(world, {0.0f, 0.8f, 0.0f});
    if (!c.markParts) {
        // Removes only the markers and leaves the bumper objects in place. With no marked part to
        // choose from, the report must name the car itself.
        for (auto* marker : car->GetComponentsInChildren<engine::VehiclePartMarker>()) world.Destroy(marker);
    }
    StaticBox("Wall", {0.0f, 1.5f, c.wallZ}, {10.0f, 3.0f, 1.0f});
    auto* vehicle = car->GetComponent<VehicleController>();
    std::vector<std::string> parts;
    std::vector<float> speeds;
    std::vector<std::string> others;
    // Set before the first step so that contacts while settling are recorded too. It holds
    // references to the local lists above, so it may only be called while this test body runs.
    vehicle->onCollision = [&](engine::SceneObject& part, const engine::Collision& collision) {
        parts.push_back(part.Name());
        speeds.push_back(collision.relativeSpeed);
        others.push_back(collision.object.Get() != nullptr ? collision.object->Name() : "none");
    };
    Seconds(1.0f);
    // The streamed parts.front() is evaluated only when the assertion fails, so it is not called
    // on an empty list.
    ASSERT_TRUE(parts.empty()) << parts.front();  // the wheels touch the ground, the body does not
    vehicle->SetGear(c.gear);
    vehicle->throttle = 1.0f;
    Seconds(4.0f);
    ASSERT_FALSE(parts.empty());
    // Later entries may come from bouncing or continued contact, so only the first report is
    // compared.
    EXPECT_EQ(parts.front(), c.part);
    EXPECT_GT(speeds.front(), 4.0f);
    EXPECT_EQ(others.front(), "Wall") << "the report names what the car hit";
}

INSTANTIATE_TEST_SUITE_P(Impacts, VehicleCollisionHook,
                         ::testing::Values(HitCase{"Front", 1, 12.0f, true, "FrontBumper"},
                                           HitCase{"Rear", -1, -10.0f, true, "RearBumper"},
                                           HitCase{"NoMarkedParts", 1, 12.0f, false, "Car"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Drives one car through a fixed list of inputs and returns where it ends up.
std::vector<float> DriveScript() {
    engine::World world;
    engine::Physics(world);
    engine::SceneObject* ground = world.CreateObject("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {2000.0f, 1.0f, 2000.0f};
    engine::SceneObject* car = MakeCar(world, {0.0f, 0.8f, 0.0f});
    auto* vehicle = car->GetComponent<VehicleController>();
    // Ten seconds at 60 frames a second: full throttle up to frame 399, coasting to 449, then
    // braking at 0.6. The steering swings left and right with a period of about 314 frames. Since
    // 1/60 s does not match the 0.02 s physics step, the way frames are divided into steps is
    // covered as well.
    for (int frame = 0; frame < 600; ++frame) {
        vehicle->throttle = frame < 400 ? 1.0f : 0.0f;
        vehicle->brake = frame >= 450 ? 0.6f : 0.0f;
        vehicle->steering = std::sin(static_cast<float>(frame) * 0.02f);
        world.Step(1.0f / 60.0f);
    }
    const glm::vec3 p = car->GetTransform().Position();
    const glm::quat q = car->GetTransform().Rotation();
    // The order matters to the test below, which reads index 0 as x and index 2 as z. The gear
    // needs its cast because braces do not allow an implicit int to float conversion.
    return {p.x,
            p.y,
            p.z,
            q.w,
            q.x,
            q.y,
            q.z,
            vehicle->SpeedKmh(),
            vehicle->EngineRpm(),
            static_cast<float>(vehicle->Gear()),
            vehicle->FuelLitres()};
}

TEST(VehicleDeterminism, SameInputsDriveTheSameWay) {
    const std::vector<float> first = DriveScript();
    const std::vector<float> second = DriveScript();
    // Compares every float exactly, with no tolerance; a NaN would fail too, as it never equals
    // itself.
    EXPECT_EQ(first, second);
    EXPECT_GT(std::fabs(first[0]) + std::fabs(first[2]), 20.0f);  // it did drive somewhere
}

}  // namespace
