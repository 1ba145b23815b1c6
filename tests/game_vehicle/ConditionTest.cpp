// A car's condition: damage from the drivable car's collision reports, repair, the condition a
// car is placed with, and how dirt shows.

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "game_vehicle/VehicleTestSupport.h"

namespace {

// Drives damage through CollisionReported on one drivable car and reads the result in two places:
// the live parts through Part, and the saved record through Stored. A default hit takes 35 of a
// part's 100 points, and the first hit on a part adds 120 to the repair fee.
class Damage : public vehicle_test::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        TutorialDone();
        // Must be set before StartScene, which places the saved car; the static_cast below relies
        // on the drivable model having been chosen.
        drivableSaved = true;
        StartScene({vehicle_test::Record(0)});
        ASSERT_EQ(placed.size(), 1u);
        car = static_cast<ControllableVehicle*>(placed[0]);
        UntilReady(*car);
        status = car->PhysicalStatus();
        wall = world.CreateObject("Wall");  // a solid of the world, on the default layer
    }
    // The index follows the model's part order, which differs from the order in the record; go
    // through Stored to compare with saved values.
    VehiclePart& Part(std::size_t i) { return *status->VehicleParts()[i].Get(); }
    // A hit of a fast enough car on the wall.
    void Hit(std::size_t part) { car->CollisionReported(Part(part).GetObject(), wall, 8.0f, 30.0f); }
    // Finds the part by type. A missing type is reported as a failure, and the static empty part
    // gives the caller a valid reference to go on with.
    const VehiclePartIntegrity& Stored(VehiclePartType type) {
        for (const VehiclePartIntegrity& p : *saved->Get_SavedVehicleData(0)->vehiclePartsIntegrity) {
            if (p.vehiclePartType == type) return p;
        }
        static const VehiclePartIntegrity none;
        ADD_FAILURE() << "no stored part " << EnumName(type);
        return none;
    }

    ControllableVehicle* car = nullptr;
    VehiclePhysicalStatus* status = nullptr;
    engine::SceneObject* wall = nullptr;
};

TEST_F(Damage, TheControllersReportDamagesThePartAndTheRecordByPartType) {
    ASSERT_EQ(status->TotalVehicleParts(), 12);
    // 10 m/s is 36 km/h. One frame has to pass before the controller shows that speed, and a car
    // at 5 km/h or less would do no damage.
    car->GetObject().GetComponent<engine::Rigidbody>()->SetVelocity(car->GetTransform().Forward() * 10.0f);
    Frames(1);
    engine::VehicleController& controller = *car->physicsController;
    ASSERT_GT(controller.SpeedKmh(), 5.0f);
    engine::Collision collision;
    collision.object = wall;
    collision.relativeSpeed = 6.0f;
    // Calls the controller's own callback instead of CollisionReported, so the link between the
    // two is tested as well.
    controller.onCollision(Part(0).GetObject(), collision);
    EXPECT_EQ(Part(0).HitPoints(), 65);
    EXPECT_EQ(status->BrokenPiecesCount(), 1);
    EXPECT_EQ(status->DamageFixPrice(), 120);
    EXPECT_TRUE(status->VehicleGotDamaged());
    // The record lists its parts in another order than the model; the type decides.
    EXPECT_EQ(Stored(Part(0).VehiclePartType()).hitPoints, 65);
    EXPECT_EQ(Stored(Part(1).VehiclePartType()).hitPoints, 100);
}

TEST_F(Damage, APartTakesOneHitPerImmunityWindowUntilItIsWrecked) {
    Hit(0);
    Hit(0);
    EXPECT_EQ(Part(0).HitPoints(), 65);
    Seconds(0.1);
    Hit(0);
    EXPECT_EQ(Part(0).HitPoints(), 65) << "still inside the 0.2 s after the hit";
    // 0.1 + 0.15 = 0.25 s since the hit that counted, so the part can be hit again. It also shows
    // that the ignored hit at 0.1 s did not restart the window, for only 0.15 s have passed since
    // then.
    Seconds(0.15);
    Hit(0);
    EXPECT_EQ(Part(0).HitPoints(), 30);
    Seconds(0.25);
    Hit(0);
    // 100, 65, 30, -5: the points are not cut off at zero, and a part below zero counts as
    // wrecked.
    EXPECT_EQ(Part(0).HitPoints(), -5);
    EXPECT_TRUE(Part(0).IsWrecked());
    Seconds(0.25);
    Hit(0);
    EXPECT_EQ(Part(0).HitPoints(), -5) << "a wrecked part is no longer reported";
    Hit(1);
    EXPECT_EQ(Part(1).HitPoints(), 65) << "the other parts still are";
    // Each part counts once in the fee, from its first hit.
    EXPECT_EQ(status->BrokenPiecesCount(), 2);
    EXPECT_EQ(status->DamageFixPrice(), 240);
}

TEST_F(Damage, TheFirstHitsOfThreePartsMakeTheFee) {
    // Three parts hit in the same frame all take damage, because the immunity belongs to the part
    // and not to the car. 3 x 120 = 360, and second hits add nothing to it.
    for (std::size_t i : {0u, 4u, 7u}) Hit(i);
    EXPECT_EQ(status->DamageFixPrice(), 360);
    Seconds(0.25);
    for (std::size_t i : {0u, 4u, 7u}) Hit(i);
    EXPECT_EQ(status->DamageFixPrice(), 360);
    EXPECT_EQ(Part(4).HitPoints(), 30);
}

TEST_F(Damage, OnlyHardImpactsOnDamagingLayersDoDamage) {
    struct Case {
        const char* what;
        float relativeSpeed;
        float ownSpeedKmh;
        bool onCarItself;
        int otherLayer;  // -1: the other object is gone
        bool damages;
    };
    const int vehicleLayer = VehicleReferences::kLayer_vehicle;
    // The limits differ at their edge: an impact of exactly 5.0 counts, while the car's own speed
    // must be above 5.0, as 5.0 fails and 5.1 passes. Its sign does not matter, so reversing at
    // -20 does damage.
    const Case cases[] = {
        {"gentle bump", 4.9f, 30.0f, false, 0, false},
        {"car barely moving", 8.0f, 5.0f, false, 0, false},
        {"reversing into it", 8.0f, -20.0f, false, 0, true},
        {"the body, no panel", 8.0f, 30.0f, true, 0, false},
        {"at the limits", 5.0f, 5.1f, false, 0, true},
        {"another car", 8.0f, 30.0f, false, vehicleLayer, true},
        {"a layer that does no damage", 8.0f, 30.0f, false, 7, false},
        {"layer 2, even when listed as damaging", 8.0f, 30.0f, false, ControllableVehicle::kNoDamageLayer,
         false},
        {"something already gone", 8.0f, 30.0f, false, -1, false},
    };
    // Puts the layer into the mask on purpose, so the case below proves that its exclusion wins
    // over the mask.
    car->_damagingLayers |= 1u << ControllableVehicle::kNoDamageLayer;
    std::size_t part = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* other = nullptr;
        if (c.otherLayer >= 0) {
            other = world.CreateObject(c.what);
            other->SetLayer(c.otherLayer);
        }
        // Each case uses a fresh part, so neither earlier damage nor an immunity window can blur
        // the result. There are nine cases for twelve parts; more than twelve would run past the
        // list.
        engine::SceneObject& target = c.onCarItself ? car->GetObject() : Part(part).GetObject();
        car->CollisionReported(target, other, c.relativeSpeed, c.ownSpeedKmh);
        EXPECT_EQ(Part(part).HitPoints(), c.damages ? 65 : 100);
        ++part;
    }
}

TEST_F(Damage, AHardImpactSoundsACrashAndTheSoundSwitchGatesTheReport) {
    // The silent backend needs no sound hardware, and the tests count the one-shots started
    // instead of listening.
    engine::AudioDevice device{engine::AudioBackend::Silent};
    world.SetService<engine::AudioDevice>(&device);
    engine::AudioSource* speaker = car->CollisionAudio();
    ASSERT_NE(speaker, nullptr);
    car->CollisionReported(Part(0).GetObject(), wall, 3.0f, 30.0f);
    EXPECT_EQ(speaker->OneShotCount(), 0) << "a touch makes no crash";
    engine::SceneObject* ignored = world.CreateObject("Ignored");
    ignored->SetLayer(ControllableVehicle::kNoDamageLayer);
    car->CollisionReported(Part(0).GetObject(), ignored, 9.0f, 30.0f);
    EXPECT_EQ(speaker->OneShotCount(), 1) << "an impact sounds even where it does no damage";
    EXPECT_EQ(Part(0).HitPoints(), 100);
    // The switch stops the whole report, not just the sound: the same hit that does damage further
    // down changes neither the count nor the points here.
    car->_collisionSoundEnabled = false;
    Hit(0);
    EXPECT_EQ(speaker->OneShotCount(), 1);
    EXPECT_EQ(Part(0).HitPoints(), 100) << "without the collision sound nothing is reported";
    car->_collisionSoundEnabled = true;
    // This hit counts at once, since the earlier reports did no damage and so started no immunity
    // window.
    Hit(0);
    EXPECT_EQ(speaker->OneShotCount(), 2);
    EXPECT_EQ(Part(0).HitPoints(), 65);
    // The device is a local object, so the world must let go of it before it is destroyed at the
    // end of the test.
    world.SetService<engine::AudioDevice>(nullptr);
}

TEST_F(Damage, NothingIsDamagedBeforeTheTutorialIsComplete) {
    General().SetOnBoardingComplete(false);
    Hit(0);
    EXPECT_EQ(Part(0).HitPoints(), 100);
    EXPECT_EQ(status->BrokenPiecesCount(), 0);
}

TEST_F(Damage, ARepairedCarCanBeDamagedAgainEvenWhereAPartWasWrecked) {
    // Three hits, each followed by a wait beyond the 0.2 s window, take the part from 100 to -5.
    for (int i = 0; i < 3; ++i) {
        Hit(0);
        Seconds(0.25);
    }
    ASSERT_TRUE(Part(0).IsWrecked());
    status->CheckIfVehicleWasDamaged();
    EXPECT_TRUE(status->CrashedMaterialInPlace());
    status->RemoveCrashedMat();
    EXPECT_EQ(Part(0).HitPoints(), 100);
    EXPECT_EQ(status->DamageFixPrice(), 0);
    EXPECT_FALSE(status->CrashedMaterialInPlace());
    EXPECT_EQ(status->PaintMaterial()->Name(), "Paint (Instance)");
    EXPECT_EQ(status->VehicleColor().ToHex(), "#C0C0C0FF") << "the stored colour is back on the normal paint";
    // Repair has to undo the wrecked state, the broken count and the fee together. If the part
    // still counted as wrecked or as broken, this hit would be ignored or would add no fee.
    Hit(0);
    EXPECT_EQ(Part(0).HitPoints(), 65);
    EXPECT_EQ(status->BrokenPiecesCount(), 1);
    EXPECT_EQ(status->DamageFixPrice(), 120);
}

// ---- The condition a car is placed with ----

class PlacedCondition : public vehicle_test::VehicleTest {};

TEST_F(PlacedCondition, AStreetSellersCarIsMildlyWornAtMost) {
    StartScene();
    std::vector<Vehicle*> cars;
    // 24 cars over three catalogue entries, 6 units apart. The many cars serve the last three
    // checks, which need damaged, intact and dirty cars among them.
    for (int i = 0; i < 24; ++i)
        cars.push_back(Place(i % 3, false, {static_cast<float>(i) * 6.0f, 0.0f, 0.0f}));
    UntilReady(*cars.back());
    int damaged = 0, intact = 0, dirty = 0;
    for (Vehicle* car : cars) {
        const VehiclePhysicalStatus& status = *car->PhysicalStatus();
        for (const engine::Ref<VehiclePart>& part : status.VehicleParts()) {
            EXPECT_GE(part->HitPoints(), 60);
            EXPECT_LE(part->HitPoints(), 100);
        }
        EXPECT_GE(status.DirtyValue(), 0);
        EXPECT_LE(status.DirtyValue(), 49);
        (status.BrokenPiecesCount() > 0 ? damaged : intact) += 1;
        dirty += status.DirtyValue() > 0 ? 1 : 0;
        // The fee follows from the count: two broken parts cost twice the entry's price per piece.
        EXPECT_EQ(status.DamageFixPrice(),
                  status.BrokenPiecesCount() * car->VehicleRegistry()->restorePricePerPiece);
    }
    EXPECT_GT(damaged, 0);
    EXPECT_GT(intact, 0);
    EXPECT_GT(dirty, 0);
}

TEST_F(PlacedCondition, AnOwnedCarTakesItsRecordAndKeepsUnlistedPartsIntact) {
    SavedVehicleData record = vehicle_test::Record(0);
    record.vehiclePartsIntegrity->pop_back();  // no entry for the front bumper
    for (VehiclePartIntegrity& p : *record.vehiclePartsIntegrity) p.hitPoints = 50;
    record.dirtyValue = 20;
    StartScene({record});
    UntilReady(*placed[0]);
    const VehiclePhysicalStatus& status = *placed[0]->PhysicalStatus();
    for (const engine::Ref<VehiclePart>& part : status.VehicleParts()) {
        // The part without an entry stays at 100. The other eleven have 50 and count as broken,
        // although they were never hit in this scene.
        EXPECT_EQ(part->HitPoints(), part->VehiclePartType() == VehiclePartType::FrontBumper ? 100 : 50);
    }
    EXPECT_EQ(status.BrokenPiecesCount(), 11);
    EXPECT_EQ(status.DirtyValue(), 20);
    EXPECT_EQ(status.VehicleColor().ToHex(), "#C0C0C0FF");
}

TEST_F(PlacedCondition, DirtShowsAtMostAsOpaqueAsThePaintAllows) {
    struct Case {
        const char* colour;
        int dirt;
        float alpha;  // negative: no overlay at all
    };
    // The same dirt of 40 shows with alpha 0.4 on white, 0.2 on black and 0.3 on mid grey. On
    // white it reaches 1.0 at dirt 100.
    const Case cases[] = {
        {"FFFFFFFF", 40, 0.4f},  {"000000FF", 40, 0.2f}, {"9E9E9EFF", 40, 0.3f},
        {"FFFFFFFF", 100, 1.0f}, {"FFFFFFFF", 0, -1.0f},
    };
    std::vector<SavedVehicleData> records;
    for (const Case& c : cases) {
        SavedVehicleData record = vehicle_test::Record(0);
        record.currentColor = c.colour;
        record.dirtyValue = c.dirt;
        records.push_back(record);
    }
    StartScene(records);
    UntilReady(*placed.back());
    // Records were added in the order of the cases, so placed[i] is the car of cases[i].
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].colour) + " dirt " + std::to_string(cases[i].dirt));
        const engine::Material* dirt = placed[i]->PhysicalStatus()->DirtMaterial();
        if (cases[i].alpha < 0.0f) {
            EXPECT_EQ(dirt, nullptr);
            continue;
        }
        ASSERT_NE(dirt, nullptr);
        EXPECT_FLOAT_EQ(dirt->MainColor().a, cases[i].alpha);
    }
    // Washing clears the overlay.
    placed[0]->PhysicalStatus()->SetDirtyValue(0);
    // The overlay material stays on the car and turns fully transparent, unlike on a car placed
    // clean, which has none.
    EXPECT_EQ(placed[0]->PhysicalStatus()->DirtMaterial()->MainColor().a, 0.0f);
}

TEST_F(PlacedCondition, ARecordColourThatDoesNotParseKeepsThePaintAndIsLogged) {
    SavedVehicleData record = vehicle_test::Record(0);
    record.currentColor = "C0C0C0FF";
    StartScene({record});
    UntilReady(*placed[0]);
    VehiclePhysicalStatus& status = *placed[0]->PhysicalStatus();
    status.ApplyColor("not a colour", false);
    // The stored colour has no leading "#" while ToHex writes one, so this is the record's colour
    // unchanged.
    EXPECT_EQ(status.VehicleColor().ToHex(), "#C0C0C0FF");
    EXPECT_TRUE(log.Contains("VehiclePhysicalStatus", "not a colour"));
}

}  // namespace
