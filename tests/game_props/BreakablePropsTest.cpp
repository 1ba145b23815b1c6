// The breakable street props in the game's own scene: a car driven into the road works'
// cones knocks one over, it sinks and is put away; a car that is not being driven leaves them
// standing; a knocked-over prop no longer answers the breakable zone.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "General/ReferenceManager.h"
#include "Other/BreakableObject.h"
#include "Other/BreakableObjectsController.h"
#include "Player_User/PlayerHandler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

namespace {

// Each test starts the complete game from a save with one parked car and steers it with console
// commands. Getting in switches on a zone around the car; props inside it lose their kinematic
// state and can be knocked over, and when the zone goes off the ones not hit are fixed again. A
// hit prop leaves this cycle for good: it falls, later sinks through the ground and is
// deactivated. The tests read these states from the prop and the zone between steps.
constexpr const char* kCar = "Garage/SpawnedVehicles/Varrow_Pipkin";
constexpr const char* kCone = "District/Breakables/Cone_0";

// One owned car on the main street, facing west; by default in the north lane of the
// district's street, before the road works' cones (the first stands 6 m ahead).
void WriteCarAt(const std::filesystem::path& dir, float x, float z) {
    // Must be written before the game starts, as the car comes from this file. The stream is a
    // temporary, so the file is complete and closed when the function returns.
    std::ofstream(dir / "TallowbyData.json")
        << R"([{"vehicleRegistryIndex":0,"vehicleBayIndex":-1,"onlineAdIndex":-1,"totalCost":1000,)"
           R"("currentMarketValue":2000,"salePrice":0,"dirtyValue":0,"vehicleWasRepaired":false,)"
           R"("vehicleWasWashed":false,"yEulerAngle":270.0,"fuelAmount":50.0,"currentColor":null,)"
           R"("vehiclePosition":{"x_value":)"
        << x << R"(,"y_value":0.0,"z_value":)" << z << R"(},"vehiclePartsIntegrity":null}])";
}

// Counts the contacts its object's body begins with one other object.
class ContactRecorder : public engine::Component, public engine::CollisionListener {
public:
    // Not owned. It has to be set before the frames in which contacts are to be counted.
    const engine::SceneObject* watched = nullptr;
    int contacts = 0;
    // The collider that was touched may sit on a child of the watched object, so the object that
    // carries the body is compared too.
    void OnCollisionEnter(const engine::Collision& collision) override {
        const engine::Rigidbody* other = collision.rigidbody.Get();
        if (collision.object.Get() == watched || (other != nullptr && &other->GetObject() == watched))
            ++contacts;
    }
};

class BreakableProps : public testing::Test {
protected:
    void SetUp() override { Start(-78.0f, 24.6f); }
    // Can be called again within a test to begin with the car elsewhere. The running game is
    // destroyed first, so two games never exist at once, and pointers taken from the earlier one
    // are no longer valid.
    void Start(float carX, float carZ) {
        game.reset();
        WriteCarAt(dir.Path(), carX, carZ);
        game = std::make_unique<testsupport::GameInProcess>(dir.Path());
        game->UntilRunning();
        game->Wait(1.0f);
    }

    // Null if there is no object at the path or it is not breakable, so tests check the result
    // first.
    BreakableObject* Prop(const char* path) {
        engine::SceneObject* object = game->World().Find(path);
        return object != nullptr ? object->GetComponent<BreakableObject>() : nullptr;
    }
    // Looked up anew on each call through the player, so it also fits the game started last.
    BreakableObjectsController* Zone() {
        PlayerHandler* player = ReferenceManager::Instance()->playerHandler.Get();
        return player != nullptr ? player->GetBreakableObjectsController() : nullptr;
    }
    // Walks to the car, looks at it, opens its panel and chooses to drive. The waits give each
    // step time to take effect, and the state is asked at the end because the zone is only on
    // while driving.
    void GetIn() {
        ASSERT_TRUE(game->Run(std::string("goto ") + kCar)["ok"]);
        game->Run("look 0 20");
        game->Wait(0.2f);
        ASSERT_TRUE(game->Run("tap Interact")["ok"]);
        ASSERT_TRUE(game->Run("tap Drive")["ok"]);  // the owned-car panel
        game->Wait(2.0f);
        ASSERT_TRUE(game->Run("state")["player"]["driving"]);
    }

    // Declared before the game and so destroyed after it: the folder outlasts the game that uses
    // it.
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::GameInProcess> game;
};

// Until a driven car comes near, props must be kinematic, so that nothing can push them out of
// place.
TEST_F(BreakableProps, TheStreetsPropsStandKinematicOnTheirLayerWithTheZoneOff) {
    engine::SceneObject* group = game->World().Find("District/Breakables");
    ASSERT_NE(group, nullptr);
    // Without a minimum count, an empty group would pass the loop below unchecked.
    ASSERT_GE(group->ChildCount(), 5u);
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
        engine::SceneObject* object = group->Child(i);
        auto* prop = object->GetComponent<BreakableObject>();
        ASSERT_NE(prop, nullptr) << object->Name();
        ASSERT_NE(prop->PhysicsBody(), nullptr) << object->Name();
        EXPECT_TRUE(prop->PhysicsBody()->isKinematic) << object->Name();
        EXPECT_EQ(object->Layer(), BreakableObject::kLayer_breakable) << object->Name();
        EXPECT_FALSE(prop->HasBeenTriggered()) << object->Name();
        EXPECT_FALSE(object->GetComponentsInChildren<engine::Collider>().empty()) << object->Name();
    }
    ASSERT_NE(Zone(), nullptr);
    EXPECT_FALSE(Zone()->IsZoneActive());
}

// Follows one cone through its whole course: hit, fall, rest, sinking and removal. The waits add
// up, so changing one of them shifts all later checks.
TEST_F(BreakableProps, ACarHitSinksAProp) {
    BreakableObject* cone = Prop(kCone);
    ASSERT_NE(cone, nullptr);
    GetIn();
    EXPECT_TRUE(Zone()->IsZoneActive());
    EXPECT_FLOAT_EQ(Zone()->Radius(), 4.0f);
    game->Run("drive 0.6 0 1.5");
    ASSERT_TRUE(cone->HasBeenTriggered());
    // The hit moves the cone from the breakable layer to another one.
    EXPECT_EQ(cone->GetObject().Layer(), cone->_ignoreCameraLayer);
    EXPECT_FALSE(cone->PhysicsBody()->isKinematic);
    EXPECT_FALSE(cone->IsSinking());
    // Knocked over: it tips well past its balance while it falls.
    float lowestUp = 1.0f;
    // The y part of the turned up vector is 1 for an upright cone and 0 for one on its side; below
    // 0.5 it leans by more than 60 degrees. The lowest value is kept because the cone may roll or
    // rock back.
    for (int i = 0; i < 60; ++i) {
        game->Run("frames 1");
        lowestUp = std::min(lowestUp, (cone->GetTransform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f)).y);
    }
    EXPECT_LT(lowestUp, 0.5f);

    game->Wait(3.0f);  // 5.5 s after the hit at most: not yet sinking
    game->Run("drive 0 0 0.5 1");
    EXPECT_TRUE(cone->GetObject().IsActiveSelf());
    // The hit fell somewhere within the 1.5 s of driving, so by now between 6 and 7.5 s have
    // passed since it, and the sinking must have begun.
    game->Wait(1.5f);
    ASSERT_TRUE(cone->IsSinking());
    // As triggers the colliders no longer rest on anything, which is what lets the cone drop
    // through the street.
    for (engine::Collider* collider : cone->GetObject().GetComponentsInChildren<engine::Collider>())
        EXPECT_TRUE(collider->isTrigger);
    const float yAtSinking = cone->GetTransform().Position().y;
    game->Wait(1.0f);
    EXPECT_LT(cone->GetTransform().Position().y, yAtSinking - 0.5f) << "falls through the ground";
    EXPECT_TRUE(cone->GetObject().IsActiveSelf());
    // Together with the second above, this is at least 3.5 s after the sinking began, past the 3 s
    // it lasts.
    game->Wait(2.5f);
    EXPECT_FALSE(cone->GetObject().IsActiveSelf()) << "put away 3 s after it began to sink";
}

// Contact alone must not count as a hit. The cone is first loosened by the zone without being
// touched, then fixed again when the driver gets out, and only then brought against the empty car.
TEST_F(BreakableProps, AParkedCarNeverKnocksPropsOver) {
    BreakableObject* cone = Prop(kCone);
    ASSERT_NE(cone, nullptr);
    GetIn();
    // Creep up until the zone has loosened the cone, stop short of it and get out.
    for (int i = 0; i < 40 && cone->PhysicsBody()->isKinematic; ++i) game->Run("drive 0.3 0 0.1");
    game->Run("drive 0 0 1 1");
    ASSERT_FALSE(cone->PhysicsBody()->isKinematic) << "the zone reaches the cone from the car";
    ASSERT_FALSE(cone->HasBeenTriggered());
    ASSERT_TRUE(game->Run("exit")["ok"]);
    game->Wait(0.5f);
    EXPECT_FALSE(Zone()->IsZoneActive());
    EXPECT_TRUE(cone->PhysicsBody()->isKinematic) << "the zone switched off lets the cone go";

    // The cone is moved into the parked car's front, and shoves it back.
    engine::SceneObject* car = game->World().Find(kCar);
    ASSERT_NE(car, nullptr);
    // Sits on the car and counts its contacts with the cone. Without that proof the test would
    // also pass if the two never met.
    auto* recorder = car->AddComponent<ContactRecorder>();
    recorder->watched = &cone->GetObject();
    const glm::vec3 conePlace = cone->GetTransform().Position();
    for (int i = 1; i <= 20; ++i) {
        // Twenty steps of 0.15 m carry the cone 3 m east towards the car, which faces west. The
        // steps are short so that the two touch instead of the cone skipping into the car.
        cone->GetTransform().SetPosition(conePlace + glm::vec3(0.15f * static_cast<float>(i), 0.0f, 0.0f));
        game->Run("frames 1");
    }
    game->Wait(0.5f);
    EXPECT_GT(recorder->contacts, 0) << "the cone met the car";
    EXPECT_FALSE(cone->HasBeenTriggered());
    EXPECT_TRUE(cone->PhysicsBody()->isKinematic);
    EXPECT_EQ(cone->GetObject().Layer(), BreakableObject::kLayer_breakable);
}

// The zone normally frees a prop on entry and fixes it on exit. For one already hit both must do
// nothing, or it would freeze in the middle of its fall.
TEST_F(BreakableProps, AKnockedOverPropIgnoresLaterZoneEntriesAndExits) {
    BreakableObject* cone = Prop(kCone);
    ASSERT_NE(cone, nullptr);
    GetIn();
    game->Run("drive 0.6 0 1.5");
    ASSERT_TRUE(cone->HasBeenTriggered());
    // The cone flies off ahead of the braking car and out of the zone, and keeps falling.
    game->Run("drive 0 0 1 1");
    const glm::vec3 car = game->World().Find(kCar)->GetTransform().Position();
    // The cone has to be clear of the zone, with half a metre to spare, so that the check below
    // really follows an exit.
    ASSERT_GT(glm::length(car - cone->GetTransform().Position()), Zone()->Radius() + 0.5f);
    EXPECT_FALSE(cone->PhysicsBody()->isKinematic);
    // Entries and exits later on change nothing either.
    Zone()->ActivateZone(cone->GetTransform().Position(), 2.0f);
    // Gives the physics time to report what the moved zone now overlaps.
    game->Wait(0.2f);
    // Asks directly for what an exit asks for, so the result does not depend on whether the zone
    // touched the cone.
    cone->DisablePhysics();
    EXPECT_FALSE(cone->PhysicsBody()->isKinematic);
    Zone()->DeactivateZone();
    EXPECT_FALSE(cone->PhysicsBody()->isKinematic);
    // A prop that was never hit still follows the zone.
    BreakableObject* standing = Prop("District/Breakables/Bin_S0");
    // The counter-check: the same calls do change a prop that was not hit, so the cone was unmoved
    // because of its hit and not because the zone did nothing.
    ASSERT_NE(standing, nullptr);
    Zone()->ActivateZone(standing->GetTransform().Position(), 2.0f);
    game->Wait(0.1f);
    EXPECT_FALSE(standing->PhysicsBody()->isKinematic);
    Zone()->DeactivateZone();
    EXPECT_TRUE(standing->PhysicsBody()->isKinematic);
}

// Fixing a moving prop at once would leave it hanging in the air. It is marked as settling instead
// and turns kinematic when it has come to rest.
TEST_F(BreakableProps, APropLetGoWhileMovingTurnsKinematicOnceAtRest) {
    BreakableObject* bin = Prop("District/Breakables/Bin_S0");
    ASSERT_NE(bin, nullptr);
    const glm::vec3 stand = bin->GetTransform().Position();
    Zone()->ActivateZone(stand, 2.0f);
    game->Wait(0.1f);
    ASSERT_FALSE(bin->PhysicsBody()->isKinematic);
    bin->PhysicsBody()->SetVelocity({0.0f, 3.0f, 0.0f});  // sent hopping, as by another prop
    // Two frames get the bin off the ground, so that it is still moving when the zone lets go.
    game->Run("frames 2");
    Zone()->DeactivateZone();
    EXPECT_TRUE(bin->IsSettling());
    EXPECT_FALSE(bin->PhysicsBody()->isKinematic) << "not frozen in the air";
    game->Wait(3.0f);
    EXPECT_FALSE(bin->IsSettling());
    EXPECT_TRUE(bin->PhysicsBody()->isKinematic);
    // The height matches only if the bin landed before it was fixed.
    EXPECT_NEAR(bin->GetTransform().Position().y, stand.y, 0.05f) << "back on the pavement";
    EXPECT_FALSE(bin->HasBeenTriggered());
}

// With a radius of 4 m the zone reaches across the 3 m to the district's edge. The region must go
// by the car's own place, or the district would be loaded too early.
TEST_F(BreakableProps, TheZoneAroundTheCarIsNotTheCarInARegion) {
    // 3 m short of the district: the zone reaches over its edge, the car does not.
    Start(-31.0f, 22.0f);
    GetIn();
    ASSERT_TRUE(Zone()->IsZoneActive());
    // Time for the overlap between zone and region to be reported, if it were going to count.
    game->Wait(0.5f);
    const auto state = game->Run("state");
    EXPECT_NE(state["vehicles"]["placed"][0]["currentRegion"], "District") << state["vehicles"].dump();
    EXPECT_FALSE(state["game"]["districtLoaded"]);
}

TEST_F(BreakableProps, ActivatingTheZoneMovesItThereWithTheGivenOrTheDefaultRadius) {
    BreakableObjectsController* zone = Zone();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(&zone->GetObject(), game->World().Find("Player/BreakableObjectsController"));
    const glm::vec3 there(-60.0f, 0.5f, 22.0f);
    zone->ActivateZone(there, 2.5f);
    EXPECT_TRUE(zone->IsZoneActive());
    EXPECT_FLOAT_EQ(zone->Radius(), 2.5f);
    EXPECT_LT(glm::length(zone->GetTransform().Position() - there), 1e-4f);
    // The radius returns to 4, not to the 2.5 set just before, so a small radius from an earlier
    // call does not stick.
    zone->ActivateZone(there, 0.0f);
    EXPECT_FLOAT_EQ(zone->Radius(), 4.0f) << "not positive: the sphere's own radius";
    zone->ActivateZone(there, -1.0f);
    EXPECT_FLOAT_EQ(zone->Radius(), 4.0f);
    zone->DeactivateZone();
    EXPECT_FALSE(zone->IsZoneActive());
}

// Each kind of prop along the street, hit head on from 6 m by a car in its line.
struct HitCase {
    const char* prop;
    // The prop's place on the ground; the car is started from it.
    float x, z;
};

class BreakablePropHit : public BreakableProps, public testing::WithParamInterface<HitCase> {
protected:
    // Replaces the default start instead of adding a second one. The car faces west, so it stands
    // 6 m to the east in the same line: the cone at x -84 puts it at -78.
    void SetUp() override { Start(GetParam().x + 6.0f, GetParam().z); }
};

TEST_P(BreakablePropHit, TipsOverWhenTheCarRunsIntoIt) {
    BreakableObject* prop = Prop(GetParam().prop);
    ASSERT_NE(prop, nullptr);
    GetIn();
    float lowestUp = 1.0f;
    // Drives in slices of 0.02 s and stops at the hit, since the props differ in size and are
    // reached at different moments. After 150 slices, 3 s in all, the check below fails instead of
    // the loop running on.
    for (int i = 0; i < 150 && !prop->HasBeenTriggered(); ++i) game->Run("drive 0.6 0 0.02");
    ASSERT_TRUE(prop->HasBeenTriggered());
    game->Run("drive 0 0 0.01 1");
    for (int i = 0; i < 90; ++i) {
        game->Run("frames 1");
        lowestUp = std::min(lowestUp, (prop->GetTransform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f)).y);
    }
    EXPECT_LT(lowestUp, 0.5f);
    // With the 90 frames above this makes about 10 s, enough for the delay before sinking and the
    // 3 s of sinking itself.
    game->Wait(8.5f);
    EXPECT_FALSE(prop->GetObject().IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Street, BreakablePropHit,
                         testing::Values(HitCase{"District/Breakables/Cone_0", -84.0f, 24.6f},
                                         HitCase{"District/Breakables/Bin_S0", -44.5f, 17.4f},
                                         HitCase{"District/Breakables/Sign_S0", -81.0f, 17.6f}),
                         [](const testing::TestParamInfo<HitCase>& p) {
                             // Test names may not contain slashes, so only the part after the last
                             // one is used, such as Cone_0. This part must differ between the
                             // cases, as the names have to be unique.
                             std::string name = p.param.prop;
                             return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
