// Getting into a parked car (swapped for its drivable model), driving into a region, getting
// out, and a swap whose drivable model fails to load.

#include "General/ResourceHandler.h"
#include "Location/Region.h"
#include "Player_User/InteractableObject.h"
#include "Vehicle/ControllableVehicle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/VehicleController.h"
#include "game_loading/LoadingTestSupport.h"

namespace {

// Follows a saved car through its swap: the player aims at the parked model, interacts, and over
// several frames a drivable model takes its place with the player attached and the controls
// opened. The same call then lets the player out. Two tests break a step on purpose, the drivable
// model or the controls, and check what the player is left with; the last blocks the places to get
// out. Each test starts through one helper, which returns null if no car appears.
class PlayerVehicleTest : public loading_test::LoadingTest {
protected:
    // A saved parked car of catalogue entry `registry` in front of the player.
    Vehicle* StartWithCar(int registry, int salePrice = 0) {
        // A bare named object is enough for a panel here: the tests look at whether it was opened,
        // not at what is in it.
        world.RegisterTemplate("Panel/VehicleControls",
                               [](engine::SceneObject& root) { root.SetName("VehicleControls"); });
        StartScene({loading_test::Record(registry, {3.0f, 0.0f, 3.0f}, 30.0f, -1, salePrice)});
        resources = world.CreateObject("ResourceHandler")->AddComponent<ResourceHandler>();
        resources->panel_vehicleControls = ResourceAsset("Panel/VehicleControls");
        refs->assetLoadHandler = loader;
        player = refs->playerHandler.Get();
        // Loading runs over several frames, so this waits for it. A timeout and an empty list both
        // give null, which callers must check before using the car.
        if (!StepUntil([&] { return manager->AreInitialVehiclesSpawned(); }) || loader->Vehicles().empty()) {
            return nullptr;
        }
        Frames(2);
        return loader->Vehicles()[0].mainObject->GetComponent<Vehicle>();
    }
    void AddRegionAt(const std::string& name, Regions region, glm::vec3 at) {
        engine::SceneObject* object = world.CreateObject(name);
        object->GetTransform().SetPosition(at);
        auto* box = object->AddComponent<engine::BoxCollider>();
        // Ten units wide around its centre, so a region at x = 30 covers 25 to 35 and a car parked
        // at x = 3 starts outside it.
        box->size = {10.0f, 400.0f, 10.0f};  // tall: the car in this scene has no ground under it
        box->isTrigger = true;
        object->AddComponent<Region>(region);
    }
    Vehicle* Held() const { return player->GetVehicle(); }
    bool ControlsLoaded() const {
        for (const engine::Ref<engine::SceneObject>& o : resources->panel_vehicleControls.spawnedObjects) {
            // A panel on its way out still exists until its destruction is carried out, so one
            // already queued counts as closed.
            if (o.Get() != nullptr && !o->IsDestroyQueued()) return true;
        }
        return false;
    }

    ResourceHandler* resources = nullptr;
    PlayerHandler* player = nullptr;
};

TEST_F(PlayerVehicleTest, EnterDriveIntoARegionAndExit) {
    Vehicle* parked = StartWithCar(0);
    ASSERT_NE(parked, nullptr);
    ASSERT_TRUE(parked->owned);
    // Taken before the swap because the parked car is destroyed by it; the plain pointer must not
    // be used once driving has begun.
    engine::Ref<engine::SceneObject> parkedObject(&parked->GetObject());
    auto* marker = parked->GetObject().AddComponent<InteractableObject>();
    // The type on this marker is what lets the aim take the object for a vehicle.
    marker->_interactableObjectType = InteractableObjectType::Vehicle;
    ASSERT_TRUE(player->AimAt(&parked->GetObject()));
    ASSERT_EQ(Held(), parked);

    // One call for both directions: on foot it starts getting in, and while driving it gets the
    // player out. Detection goes off at once, though the swap itself takes some frames.
    player->InteractWithVehicle();
    EXPECT_FALSE(player->CanDetectInteractables());
    ASSERT_TRUE(StepUntil([&] { return manager->DrivingVehicle(); }));
    EXPECT_EQ(parkedObject.Get(), nullptr);  // the parked instance is gone
    Vehicle* drivable = Held();
    ASSERT_NE(drivable, nullptr);
    ASSERT_NE(drivable->Controllable(), nullptr);
    EXPECT_TRUE(drivable->Controllable()->physicsController->canControl);
    EXPECT_EQ(player->GetObject().Parent(), &drivable->GetObject());
    EXPECT_TRUE(ControlsLoaded());
    // The drivable car has to stand where the parked one did, not at some default place.
    EXPECT_NEAR(drivable->GetTransform().Position().x, 3.0f, 0.3f);
    EXPECT_NEAR(drivable->GetTransform().Position().z, 3.0f, 0.3f);
    // Detection comes back a second after getting in.
    Seconds(1.2);
    EXPECT_TRUE(player->CanDetectInteractables());

    // Drive (carry the car) into the district trigger.
    AddRegionAt("Regions/District", Regions::District, {30.0f, 1.0f, 3.0f});
    Frames(2);
    drivable->GetTransform().SetPosition({30.0f, 0.5f, 3.0f});
    // The car is moved in one jump, so a few frames are needed for the trigger to notice it.
    Frames(4);
    EXPECT_EQ(drivable->currentRegion, Regions::District);
    EXPECT_EQ(GeneralData::Instance().currentRegion, Regions::District);

    // Leave: out of the car, walking again, the pose saved.
    player->InteractWithVehicle();
    EXPECT_FALSE(manager->DrivingVehicle());
    EXPECT_EQ(player->GetObject().Parent(), nullptr);
    EXPECT_FALSE(drivable->Controllable()->physicsController->canControl);
    EXPECT_GT(glm::distance(player->GetTransform().Position(), drivable->GetTransform().Position()), 0.5f);
    // Getting out never puts the player lower than 1.15; the small margin allows for float
    // rounding.
    EXPECT_GE(player->GetTransform().Position().y, 1.15f - 1e-4f);
    const SavedVehicleData& record = saved->SavedVehicles()[0];
    ASSERT_TRUE(record.vehiclePosition.has_value());
    EXPECT_NEAR(record.vehiclePosition->x_value, drivable->GetTransform().Position().x, 0.01f);
}

TEST_F(PlayerVehicleTest, AFailedSwapPutsTheParkedCarBackAndGivesBackControl) {
    // Entry 2's drivable model does not exist.
    Vehicle* parked = StartWithCar(2);
    ASSERT_NE(parked, nullptr);
    auto* marker = parked->GetObject().AddComponent<InteractableObject>();
    marker->_interactableObjectType = InteractableObjectType::Vehicle;
    ASSERT_TRUE(player->AimAt(&parked->GetObject()));
    player->InteractWithVehicle();
    // The aim lets go of the car meanwhile; the swap keeps its own reference.
    player->DropAllRef();
    // Detection is off during the swap and returns when the failure has been dealt with, so it
    // marks the end of the recovery.
    ASSERT_TRUE(StepUntil([&] { return player->CanDetectInteractables(); }));
    // It must be the very same object, active again. A swap may therefore not destroy the parked
    // car before the drivable model has loaded.
    EXPECT_TRUE(parked->GetObject().IsActiveSelf());
    EXPECT_EQ(Held(), parked);
    EXPECT_FALSE(manager->DrivingVehicle());
    EXPECT_FALSE(ControlsLoaded());
    ASSERT_EQ(loader->Vehicles().size(), 1u);
    EXPECT_EQ(loader->Vehicles()[0].mainObject.Get(), &parked->GetObject());
    EXPECT_TRUE(LogHas("the parked car is back"));
}

TEST_F(PlayerVehicleTest, DrivingControlsThatDoNotOpenLeaveThePlayerOnFoot) {
    Vehicle* parked = StartWithCar(0);
    ASSERT_NE(parked, nullptr);
    // Set after the helper, which puts in the working panel.
    resources->panel_vehicleControls = ResourceAsset("Panel/NoSuchControls");
    auto* marker = parked->GetObject().AddComponent<InteractableObject>();
    marker->_interactableObjectType = InteractableObjectType::Vehicle;
    ASSERT_TRUE(player->AimAt(&parked->GetObject()));
    player->InteractWithVehicle();
    // Waits for the message, since driving never begins here and can't be waited for.
    ASSERT_TRUE(StepUntil([&] { return LogHas("the driving controls did not open"); }));
    Seconds(1.2);
    // This failure doesn't undo the swap: the drivable car stays and is still held, but nobody
    // drives it.
    Vehicle* drivable = Held();
    ASSERT_NE(drivable, nullptr);
    ASSERT_NE(drivable->Controllable(), nullptr);
    EXPECT_FALSE(manager->DrivingVehicle());
    EXPECT_FALSE(drivable->Controllable()->physicsController->canControl);
    EXPECT_EQ(player->GetObject().Parent(), nullptr) << "the player was left inside a car with no way out";
    if (auto* walker = player->GetObject().GetComponent<engine::CharacterController>()) {
        EXPECT_TRUE(walker->IsEnabled()) << "the player cannot walk";
    }
    EXPECT_TRUE(player->CanDetectInteractables());
    EXPECT_FALSE(ControlsLoaded());
}

TEST_F(PlayerVehicleTest, NoFreePlaceToLeaveKeepsThePlayerLevelledWhereItIs) {
    Vehicle* parked = StartWithCar(0);
    ASSERT_NE(parked, nullptr);
    auto* marker = parked->GetObject().AddComponent<InteractableObject>();
    marker->_interactableObjectType = InteractableObjectType::Vehicle;
    ASSERT_TRUE(player->AimAt(&parked->GetObject()));
    player->InteractWithVehicle();
    ASSERT_TRUE(StepUntil([&] { return manager->DrivingVehicle(); }));
    Vehicle* drivable = Held();
    // A wall all round the car, on a layer of its own that the exit test looks at.
    engine::SceneObject* wall = world.CreateObject("Wall");
    wall->SetLayer(3);
    wall->GetTransform().SetPosition(drivable->GetTransform().Position());
    // Reaches 20 units to each side of the car, far beyond any place beside, behind or in front of
    // it.
    wall->AddComponent<engine::BoxCollider>()->size = {40.0f, 6.0f, 40.0f};
    // Bit 3 alone, matching the wall's layer, so nothing on another layer can decide the outcome.
    player->layerMask_exitFromVehicle = 1u << 3;
    const glm::vec3 before = player->GetTransform().Position();
    player->InteractWithVehicle();
    EXPECT_FALSE(manager->DrivingVehicle());
    EXPECT_EQ(player->GetObject().Parent(), nullptr);
    // Leaving still goes through when every place is blocked: the player is detached on the spot,
    // and pitch and roll are set level so that it doesn't keep the car's tilt.
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), before), 0.0f, 0.05f);
    EXPECT_NEAR(player->GetTransform().EulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(player->GetTransform().EulerAngles().z, 0.0f, 0.01f);
}

}  // namespace
