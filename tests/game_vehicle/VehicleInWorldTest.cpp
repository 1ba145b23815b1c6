// The car in the world: regions, the ownership badge, the drivable car's engine and camera,
// and the identity a car has from the moment it is created.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Vehicle/VehicleOwnershipBadge.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/UIText.h"
#include "game_vehicle/VehicleTestSupport.h"

namespace {

// A scene with two regions and an owned drivable car in neither: the regions are centred on x 0
// and x 100 with a size of 20, and the car waits at x -60. Tests move the car between these places
// and compare its own region with the player's.
class Regions_ : public vehicle_test::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        TutorialDone();
        StartScene();
        marker = world.CreateObject("OffScreenIndicator_Garage");
        refs->offScreenIndicator_garage = marker;
        garageRegion = AddRegion("GarageRegion", Regions::Garage, {0.0f, 1.0f, 0.0f}, {20.0f, 6.0f, 20.0f});
        AddRegion("DistrictRegion", Regions::District, {100.0f, 1.0f, 0.0f}, {20.0f, 6.0f, 20.0f});
        // The cast is unchecked and relies on the true argument, which asks for the drivable
        // model. Passing false gives a parked car, which is not a ControllableVehicle.
        car = static_cast<ControllableVehicle*>(PlaceOwned(0, -1, true, {-60.0f, 0.0f, 0.0f}));
        UntilReady(*car);
    }
    // Sets both halves of driving, the car's controls and the manager's flag, without going
    // through the steps of getting in.
    void Drive() {
        car->physicsController->canControl = true;
        manager->SetDrivingVehicle(true);
    }
    // The car jumps instead of driving, and two frames then pass so that entering or leaving a
    // region is noticed before the test looks.
    void MoveTo(Vehicle& vehicle, glm::vec3 at) {
        vehicle.GetTransform().SetPosition(at);
        Frames(2);
    }

    engine::SceneObject* marker = nullptr;
    engine::SceneObject* garageRegion = nullptr;
    ControllableVehicle* car = nullptr;
};

// Walks the car through garage, open ground, district and open ground again. Entering the district
// makes its load pending and leaving it takes that back.
TEST_F(Regions_, TheDrivenCarCarriesThePlayerIntoARegion) {
    Drive();
    MoveTo(*car, {0.0f, 0.5f, 0.0f});
    EXPECT_EQ(car->currentRegion, Regions::Garage);
    EXPECT_EQ(General().currentRegion, Regions::Garage);
    EXPECT_FALSE(marker->IsActiveSelf());
    MoveTo(*car, {-60.0f, 0.5f, 0.0f});
    EXPECT_EQ(car->currentRegion, Regions::none);
    EXPECT_EQ(General().currentRegion, Regions::none);
    EXPECT_TRUE(marker->IsActiveSelf()) << "outside the garage the marker shows the way back";
    MoveTo(*car, {100.0f, 0.5f, 0.0f});
    EXPECT_EQ(General().currentRegion, Regions::District);
    EXPECT_TRUE(manager->IsDistrictLoadPending());
    MoveTo(*car, {-60.0f, 0.5f, 0.0f});
    EXPECT_FALSE(manager->IsDistrictLoadPending());
}

// A car keeps track of its own region whoever drives it, but passes it on to the player only when
// it is the one being driven. The manager's flag alone is not enough: in the second half the
// player is driving, yet the parked car that enters the garage must change nothing.
TEST_F(Regions_, ACarNobodyDrivesLeavesThePlayersRegionAlone) {
    General().currentRegion = Regions::District;
    MoveTo(*car, {0.0f, 0.5f, 0.0f});
    EXPECT_EQ(car->currentRegion, Regions::Garage);
    EXPECT_EQ(General().currentRegion, Regions::District);
    // Driving, but another car: a parked car placed in the garage.
    Drive();
    Vehicle* parked = PlaceOwned(1, -1, false, {-80.0f, 0.0f, 0.0f});
    UntilReady(*parked);
    // Set again so that the check depends only on the move that follows.
    General().currentRegion = Regions::District;
    MoveTo(*parked, {2.0f, 0.0f, 0.0f});
    EXPECT_EQ(parked->currentRegion, Regions::Garage);
    EXPECT_EQ(General().currentRegion, Regions::District);
}

// Leaving clears the player's region only if it is still the region being left. Here the car
// leaves the garage while the player is recorded at the meeting point, so the value must not fall
// back to none.
TEST_F(Regions_, LeavingARegionThePlayerIsNotInChangesNothing) {
    Drive();
    MoveTo(*car, {0.0f, 0.5f, 0.0f});
    General().currentRegion = Regions::MeetingPoint;  // the bus moved the player meanwhile
    MoveTo(*car, {-60.0f, 0.5f, 0.0f});
    EXPECT_EQ(General().currentRegion, Regions::MeetingPoint);
}

// ---- The badge ----

class Badge : public vehicle_test::VehicleTest {};

TEST_F(Badge, TellsThePlayerWhatToDoWithTheCar) {
    SavedVehicleData damaged = vehicle_test::Record(0);
    (*damaged.vehiclePartsIntegrity)[0].hitPoints = 40;
    // The three cars stand for three states: owned and intact, owned with one damaged part, and on
    // sale for 5000.
    StartScene({vehicle_test::Record(0), damaged, vehicle_test::Record(0, 5000)});
    UntilReady(*placed[2]);
    const VehicleOwnershipBadge& badge = *placed[0]->_vehicleOwnershipBadge;
    EXPECT_EQ(badge.ShownBadge(), badge._badge_purchased.Get());
    EXPECT_EQ(badge.Title(), "Purchased");
    EXPECT_EQ(badge.Detail(), "Take your vehicle to Garage");
    EXPECT_EQ(badge._txt_vehicleNames[0]->Text(), "Testmaker\nSedan");

    // The badge is asked for again after each change of state, since the text has to match the
    // state at that moment.
    placed[1]->vehicleIsInRepairShop = true;
    placed[1]->Change_VehicleOwnershipBadge_ActiveStatus(true);
    EXPECT_EQ(placed[1]->_vehicleOwnershipBadge->Title(), "Damaged");
    EXPECT_EQ(placed[1]->_vehicleOwnershipBadge->Detail(), "Talk to Repair Manager");
    // Taking off the crashed material is enough to turn "Damaged" into "Repaired" while the car is
    // still marked as being in the repair shop.
    placed[1]->PhysicalStatus()->RemoveCrashedMat();
    placed[1]->Change_VehicleOwnershipBadge_ActiveStatus(true);
    EXPECT_EQ(placed[1]->_vehicleOwnershipBadge->Title(), "Repaired");

    // The region is set by hand with the badge off, then the badge is switched on again. The same
    // region gives a different badge depending on whether the car is on sale.
    for (std::size_t i : {0u, 2u}) {
        placed[i]->Change_VehicleOwnershipBadge_ActiveStatus(false);
        placed[i]->currentRegion = Regions::Garage;
        placed[i]->Change_VehicleOwnershipBadge_ActiveStatus(true);
    }
    EXPECT_EQ(badge.ShownBadge(), badge._badge_notForSale.Get());
    const VehicleOwnershipBadge& onSale = *placed[2]->_vehicleOwnershipBadge;
    EXPECT_EQ(onSale.ShownBadge(), onSale._badge_forSale.Get());
    EXPECT_FALSE(placed[2]->_miniMapElement->IsActiveSelf()) << "no mini-map marker inside the garage";
    placed[2]->Change_VehicleOwnershipBadge_ActiveStatus(false);
    EXPECT_EQ(onSale.ShownBadge(), nullptr);
}

// ---- The drivable car ----

class Drivable : public vehicle_test::VehicleTest {};

TEST_F(Drivable, TheEngineFollowsTheCatalogueWithinTheTorqueLimits) {
    // Changed before the scene starts. Only this entry is given a top engine speed here, and the
    // other two are expected at 6500.
    catalogue.vehicleRegistries[1].maxRotation = 7200;
    StartScene();
    struct Case {
        int registry;
        float torque;
        float maxRpm;
    };
    for (const Case& c : {Case{0, 400.0f, 6500.0f}, Case{1, 350.0f, 7200.0f}, Case{2, 2000.0f, 6500.0f}}) {
        SCOPED_TRACE(c.registry);
        auto* car =
            static_cast<ControllableVehicle*>(Place(c.registry, true, {c.registry * 10.0f, 0.0f, 0.0f}));
        UntilReady(*car);
        const engine::VehicleTuning& tuning = car->physicsController->tuning;
        EXPECT_EQ(tuning.engineTorque, c.torque);
        EXPECT_EQ(tuning.speedLimitKmh, 200.0f);
        EXPECT_EQ(tuning.brakeTorque, 3000.0f);
        EXPECT_EQ(tuning.maxEngineRpm, c.maxRpm);
        // The speed of maximum torque, where the torque curve peaks, is also where it shifts up.
        EXPECT_EQ(tuning.maxTorqueRpm, c.maxRpm - 1500.0f);
        EXPECT_EQ(engine::VehicleEngine::TorqueShare(tuning, tuning.maxTorqueRpm), 1.0f);
        EXPECT_LT(engine::VehicleEngine::TorqueShare(tuning, c.maxRpm - 200.0f), 1.0f);
        EXPECT_EQ(tuning.shiftUpRpm, c.maxRpm - 1500.0f);
        // Shifting down happens at least 1000 rpm below shifting up. With 6500 rpm that is up at
        // 5000 and down at 4000 or less, so a shift up that lowers the engine speed a little does
        // not lead straight back down.
        EXPECT_LE(tuning.shiftDownRpm, c.maxRpm - 2500.0f);
        EXPECT_EQ(tuning.gearRatios.size(), 6u);
        EXPECT_EQ(car->physicsController->GearCount(), 6);
    }
}

TEST_F(Drivable, ItsCameraShowsWhileDrivenAndGoesWithTheCar) {
    StartScene();
    auto* car = static_cast<ControllableVehicle*>(Place(0, true));
    UntilReady(*car);
    // Held as a Ref because the test asks after the car's destruction whether the camera is gone,
    // which a plain pointer could not tell.
    engine::Ref<engine::VirtualCamera> camera = car->VirtualCamera();
    ASSERT_TRUE(camera);
    EXPECT_NE(&camera->GetObject(), &car->GetObject());
    EXPECT_EQ(camera->GetObject().Name(), "VC_Vehicle_Testmaker_Sedan");
    EXPECT_EQ(camera->FollowTarget(), &car->GetObject());
    EXPECT_EQ(camera->Priority(), 0);
    // It stays out of the world's solids and the tree crowns.
    EXPECT_EQ(camera->ObstacleLayerMask(), 1u | (1u << VehicleReferences::kLayer_cameraObstacle));
    // The car is made controllable before the toggle, which then raises the camera's priority from
    // 0 to 2.
    car->physicsController->canControl = true;
    car->ToggleVirtualCamera();
    EXPECT_EQ(camera->Priority(), 2);
    world.Destroy(&car->GetObject());
    Frames(1);
    EXPECT_FALSE(camera) << "the copied camera is destroyed with its car";
}

TEST_F(Drivable, TheWheelModelsFollowTheControllersWheels) {
    StartScene();
    engine::SceneObject* ground = world.CreateObject("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    // The box is 1 m thick and centred at y -0.5, so its top is at 0 and the car starts 0.3 m
    // above it.
    ground->AddComponent<engine::BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
    auto* car = static_cast<ControllableVehicle*>(Place(0, true, {0.0f, 0.3f, 0.0f}));
    UntilReady(*car);
    engine::VehicleController& controller = *car->physicsController;
    ASSERT_EQ(car->_wheels.size(), 4u);
    ASSERT_EQ(controller.WheelCount(), 4);
    controller.canControl = true;
    controller.StartEngine();
    controller.throttle = 0.6f;
    controller.steering = 1.0f;
    Seconds(1.0);
    // The steering has to be well away from straight, or front and rear wheels would look alike in
    // the checks below.
    ASSERT_GT(std::abs(controller.SteeringAngle()), 10.0f);
    const glm::vec3 carForward = car->GetTransform().Forward();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(car->_wheels[static_cast<std::size_t>(i)]->Name());
        const engine::Transform& wheel = car->_wheels[static_cast<std::size_t>(i)]->GetTransform();
        EXPECT_LT(glm::distance(wheel.Position(), controller.WheelPosition(i)), 1e-3f);
        // The axle (the model's X) turns with the steering on the front wheels only.
        const glm::vec3 axle = wheel.Right();
        // The angle by which the axle is off square to the car. A straight wheel's axle is at
        // right angles to forward, so the dot product is 0 and the angle 0; at 30 degrees of
        // steering the product is 0.5. The min keeps rounding just above 1 from turning asin into
        // NaN, and the sign is dropped, so it is compared with the absolute steering angle.
        const float off = glm::degrees(std::asin(std::min(1.0f, std::abs(glm::dot(axle, carForward)))));
        // Wheels 0 and 1 are the front pair and follow the steering; 2 and 3 stay straight.
        if (i < 2) {
            EXPECT_NEAR(off, std::abs(controller.SteeringAngle()), 1.0f);
        } else {
            EXPECT_LT(off, 1.0f);
        }
    }
}

// ---- Identity ----

class Identity : public vehicle_test::VehicleTest {};

// A seated seller's car is placed and its seller loaded afterwards; the car must not start up
// with another model's numbers meanwhile.
TEST_F(Identity, ACarKnowsItsCatalogueEntryFromTheMomentItIsCreated) {
    // The index and the entry are read straight after Place, before the test runs any frame. Once
    // the car is ready, the fee must use entry 2's price of 300 a piece.
    StartScene();
    Vehicle* car = Place(2);
    EXPECT_EQ(car->vehicleRegistryIndex, 2);
    ASSERT_NE(car->VehicleRegistry(), nullptr);
    EXPECT_EQ(car->VehicleRegistry()->vehicleName, "Wagon");
    UntilReady(*car);
    const VehiclePhysicalStatus& status = *car->PhysicalStatus();
    EXPECT_EQ(status.DamageFixPrice(), status.BrokenPiecesCount() * 300);
}

// The catalogue has three entries, so 99 matches none. The lookup answers null and logs the index,
// and callers have to be ready for the null.
TEST_F(Identity, AnIndexOutsideTheCatalogueIsLoggedAndAnswersNone) {
    StartScene();
    Vehicle* car = Place(0);
    car->vehicleRegistryIndex = 99;
    EXPECT_EQ(car->VehicleRegistry(), nullptr);
    EXPECT_TRUE(log.Contains("Vehicle", "index 99"));
}

}  // namespace
