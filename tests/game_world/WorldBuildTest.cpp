// The town as shipped (assets/world/world.json) and the builder that places it: the places
// later code looks up, the region triggers, the colliders and the navigation mesh.

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "General/Enums.h"
#include "Location/Region.h"
#include "Location/SpotMarkers/BedMarker.h"
#include "Location/SpotMarkers/BusStopMarker.h"
#include "Location/SpotMarkers/MapPoint.h"
#include "Location/SpotMarkers/MeetingPointMarker.h"
#include "Location/SpotMarkers/ParkingSpotMarker.h"
#include "Location/SpotMarkers/PhotoStudioMarker.h"
#include "Location/SpotMarkers/RepairShopMarker.h"
#include "Location/SpotMarkers/SaleBayMarker.h"
#include "Location/SpotMarkers/SellerSpotMarker.h"
#include "Location/WorldLayout.h"
#include "Scene/WorldBuilder.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleReferences.h"
#include "Visuals/VisualTemplates.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "support/LogCatcher.h"

namespace {

using enginetest::LogCatcher;

// A reference whose object is gone yields the world origin instead of a crash, so a distance check
// on a dead reference would quietly measure from (0, 0, 0). Most callers therefore assert the
// reference before they ask for its position.
glm::vec3 PositionOf(const engine::Ref<engine::SceneObject>& object) {
    return object.Get() != nullptr ? object.Get()->GetTransform().Position() : glm::vec3(0.0f);
}

// The shipped world, read and built once for the whole suite (the navigation mesh of the
// town takes a moment to build).
class ShippedWorldTest : public ::testing::Test {
protected:
    // The log catcher comes first so that it records what the load and the build report. The
    // templates are registered before the build because the builder looks them up by name and
    // skips an object whose template it cannot find. If the file does not load, nothing is built
    // and navBuilt_ stays false.
    static void SetUpTestSuite() {
        log_ = std::make_unique<LogCatcher>();
        world_ = std::make_unique<engine::World>();
        VisualTemplates::RegisterAll(*world_);
        layout_ = std::make_unique<WorldLayout>();
        loaded_ = layout_->LoadFile(WorldLayout::DefaultPath());
        if (loaded_) navBuilt_ = WorldBuilder::Build(*world_, *layout_);
    }
    // The log catcher goes last, so it outlives both the world and the layout.
    static void TearDownTestSuite() {
        world_.reset();
        layout_.reset();
        log_.reset();
    }
    // A fatal failure in SetUp keeps the test body from running, so an unreadable file fails each
    // test with this message and no body looks up places in an empty world.
    void SetUp() override { ASSERT_TRUE(loaded_) << "cannot read " << WorldLayout::DefaultPath(); }

    static engine::World& W() { return *world_; }
    static engine::NavigationSystem& Nav() { return engine::Navigation(*world_); }

    // Checks that the navigation mesh gives a full walk whose last corner lies within 1 unit of
    // the target; the slack allows for the path ending on the mesh beside the point asked for. The
    // ASSERT leaves only this helper, so a caller that loops over many targets still tries the
    // remaining ones.
    static void ExpectPath(const glm::vec3& from, const glm::vec3& to, const std::string& what) {
        engine::NavPath path = Nav().FindPath(from, to);
        EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << "no walk " << what;
        ASSERT_FALSE(path.corners.empty()) << what;
        EXPECT_LT(glm::distance(path.corners.back(), to), 1.0f) << what;
    }

    // Static because gtest creates a new fixture object for each test, while the built world has
    // to survive between them. All tests of the suite see the same world, so a test that moved,
    // removed or activated something would change the result of those that run after it.
    static std::unique_ptr<LogCatcher> log_;
    static std::unique_ptr<engine::World> world_;
    static std::unique_ptr<WorldLayout> layout_;
    static bool loaded_;
    static bool navBuilt_;
};

std::unique_ptr<LogCatcher> ShippedWorldTest::log_;
std::unique_ptr<engine::World> ShippedWorldTest::world_;
std::unique_ptr<WorldLayout> ShippedWorldTest::layout_;
// Both flags start as false, so a set-up that never reaches the load counts as a failed one.
bool ShippedWorldTest::loaded_ = false;
bool ShippedWorldTest::navBuilt_ = false;

TEST_F(ShippedWorldTest, FileReadsCleanAndNamesOnlyExistingTemplates) {
    EXPECT_EQ(layout_->ProblemCount(), 0) << "the content file has problems (see the log)";
    // The names come from the layout and are checked against the world's registered templates, so
    // a misspelled template in the file fails here under its own name. An empty list would pass
    // the loop without checking anything, hence the check before it.
    const std::vector<std::string> names = layout_->TemplateNames();
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_TRUE(W().HasTemplate(name)) << name;
    // The log has been recording since the suite was set up, so these two lines cover the single
    // build that all the tests share.
    EXPECT_FALSE(log_->ContainsAll({"WorldBuilder", "no template"}));
    EXPECT_FALSE(log_->ContainsAll({"WorldBuilder", "has no '"}));
}

TEST_F(ShippedWorldTest, RootObjectsForCameraLightAndEnvironment) {
    for (const char* name : {"MainCamera", "Sun", "Environment", "Regions"}) {
        EXPECT_NE(W().Find(name), nullptr) << name;
    }
    engine::SceneObject* camera = W().Find(WorldBuilder::kCameraName);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->CompareTag("MainCamera"));
    EXPECT_NE(camera->GetComponent<engine::Camera>(), nullptr);
    // The start view looks at the garage from its forecourt (the wake-up view has its own eye
    // point at the bed).
    engine::SceneObject* garage = W().Find("Garage/Building");
    ASSERT_NE(garage, nullptr);
    // The dot product of two unit vectors is the cosine of the angle between them. 0.95 allows
    // about 18 degrees between the camera's forward direction and the line to the building's
    // origin, so the camera may be shifted a little without breaking the test.
    const glm::vec3 toGarage =
        glm::normalize(garage->GetTransform().Position() - camera->GetTransform().Position());
    EXPECT_GT(glm::dot(toGarage, camera->GetTransform().Forward()), 0.95f);
    EXPECT_NE(W().Find("Garage/Bed/WakeUpView"), nullptr);
}

TEST_F(ShippedWorldTest, EachRegionHasATaggedTriggerUnderRegions) {
    engine::SceneObject* regions = W().Find(WorldBuilder::kRegionsName);
    ASSERT_NE(regions, nullptr);
    // The loop runs over the enum itself, so a tag added to RegionTags fails here until the world
    // file has a trigger for it. The value none stands for no region and is left out.
    for (const auto& entry : EnumEntries<RegionTags>()) {
        if (entry.value == RegionTags::none) continue;
        const std::string tag(entry.name);
        SCOPED_TRACE(tag);
        engine::SceneObject* found = nullptr;
        // Only direct children are searched, so a trigger placed deeper in the tree would not be
        // found.
        for (std::size_t i = 0; i < regions->ChildCount(); ++i) {
            if (regions->Child(i)->CompareTag(tag)) found = regions->Child(i);
        }
        ASSERT_NE(found, nullptr);
        auto* region = found->GetComponent<Region>();
        ASSERT_NE(region, nullptr);
        // The object's tag and the region stored in its component are two separate records of the
        // same fact, and this holds them together. The enum's spelling has to match the tag letter
        // for letter.
        EXPECT_EQ(EnumName(region->RegionName()), tag);
        auto* box = found->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
    }
}

TEST_F(ShippedWorldTest, RegionTriggersHoldTheirPlaces) {
    struct Case {
        const char* path;
        const char* region;
    };
    // Each place is listed with the one region that must contain it. The two map points lie under
    // MapPoints and not under their region, so their position alone decides the result, not their
    // place in the object tree.
    const Case cases[] = {{"Garage/Bed", "Garage"},
                          {"Garage/SaleBays/SaleBay_0", "Garage"},
                          {"Garage/RepairShop/Bay", "Garage"},
                          {"District/SellerSpots/SellerSpot_0", "District"},
                          {"MapPoints/mapPoint_district", "District"},
                          {"MapPoints/mapPoint_garage", "Garage"},
                          {"BusStops/Downtown", "Downtown"}};
    engine::PhysicsWorld& physics = engine::Physics(W());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::SceneObject* place = W().Find(c.path);
        ASSERT_NE(place, nullptr);
        // A set of tags is compared with a set of exactly one. A place outside its region gives an
        // empty or different set, and a place where two regions overlap gives two tags, so all of
        // these fail.
        std::set<std::string> inside;
        // The probe is a small box 1 unit above the place's origin, which keeps it off the floor.
        // The region volumes are triggers, so the query has to report triggers for the set to
        // fill.
        for (const auto& collider :
             physics.OverlapBox(place->GetTransform().Position() + glm::vec3(0, 1, 0), glm::vec3(0.1f),
                                glm::quat(1, 0, 0, 0), engine::PhysicsWorld::AllLayers, true)) {
            if (engine::Collider* col = collider.Get()) {
                // Other colliders at the same spot, such as a bay's own box, have no Region
                // component on their object and are passed over.
                if (col->GetObject().GetComponent<Region>() != nullptr) inside.insert(col->GetObject().Tag());
            }
        }
        EXPECT_EQ(inside, std::set<std::string>{c.region});
    }
}

TEST_F(ShippedWorldTest, GarageHasParkingSpotsAndSaleBaysWithStandPoints) {
    engine::SceneObject* garage = W().Find("Garage");
    ASSERT_NE(garage, nullptr);
    std::vector<ParkingSpotMarker*> spots = garage->GetComponentsInChildren<ParkingSpotMarker>(true);
    ASSERT_FALSE(spots.empty());
    // The indices must run 0, 1, 2 and so on in the order the search returns the markers, with no
    // gap or repeat. Reordering the spots in the world file without renumbering them breaks this.
    for (std::size_t i = 0; i < spots.size(); ++i) EXPECT_EQ(spots[i]->index, static_cast<int>(i));

    std::vector<SaleBayMarker*> bays = garage->GetComponentsInChildren<SaleBayMarker>(true);
    ASSERT_GE(bays.size(), 2u);
    for (std::size_t i = 0; i < bays.size(); ++i) {
        SCOPED_TRACE(bays[i]->GetObject().Path());
        EXPECT_EQ(bays[i]->index, static_cast<int>(i));
        auto* bay = bays[i]->GetObject().GetComponent<VehicleBay>();
        ASSERT_NE(bay, nullptr);
        // The box is asserted before it is used, because the next line reads through the
        // reference.
        ASSERT_NE(bay->_boundryBox.Get(), nullptr);
        EXPECT_TRUE(bay->_boundryBox.Get()->isTrigger);
        EXPECT_EQ(bays[i]->GetObject().Layer(), VehicleReferences::kLayer_vehicleBay)
            << "where a parked car looks for its bay";
        // The freshly built world has no vehicle in any bay, and the bay's own parts must not be
        // counted as one.
        EXPECT_EQ(bay->NumberOfVehiclesInside(nullptr), 0);
        // With no stand points the loop below would check nothing and pass.
        ASSERT_GE(bays[i]->standPoints.size(), 1u);
        for (const auto& point : bays[i]->standPoints) {
            ASSERT_NE(point.Get(), nullptr);
            // Near the car, but outside its bay.
            const float d = glm::distance(PositionOf(point), bays[i]->GetTransform().Position());
            EXPECT_GT(d, 2.5f);
            EXPECT_LT(d, 6.0f);
        }
    }
}

TEST_F(ShippedWorldTest, DistrictHasAtLeastTenSellerSpotsBesideParkedCarPlaces) {
    engine::SceneObject* district = W().Find("District");
    ASSERT_NE(district, nullptr);
    std::vector<SellerSpotMarker*> spots = district->GetComponentsInChildren<SellerSpotMarker>(true);
    ASSERT_GE(spots.size(), 10u);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        SCOPED_TRACE(spots[i]->GetObject().Path());
        EXPECT_EQ(spots[i]->index, static_cast<int>(i));
        EXPECT_EQ(spots[i]->region, Regions::District);
        // A spot in the district belongs to no meeting point, which is marked by -1. Spots of a
        // meeting point carry that point's index from 0 upwards, as the meeting point test checks.
        EXPECT_EQ(spots[i]->meetingPointIndex, -1);
        auto* spot = spots[i]->GetObject().GetComponent<EmptySpot>();
        ASSERT_NE(spot, nullptr);
        ASSERT_NE(spot->vehiclePosition.Get(), nullptr);
        ASSERT_NE(spot->vendorPosition.Get(), nullptr);
        ASSERT_NE(spot->chairPosition.Get(), nullptr);
        // The seller has to stand outside the car's box but still beside it. Half the box's width
        // is the distance from its centre to its side: for a box 2 units wide the gap must be more
        // than 1 and less than 3.
        const float gap = glm::distance(PositionOf(spot->vendorPosition), PositionOf(spot->vehiclePosition));
        EXPECT_GT(gap, spot->VehicleBoxSize().x * 0.5f) << "the seller stands inside the car's box";
        EXPECT_LT(gap, 3.0f);
    }
}

TEST_F(ShippedWorldTest, MeetingPointsIncludeWaltonStreetWithSpotsAndBusStops) {
    std::vector<MeetingPointMarker*> points = W().FindObjectsOfType<MeetingPointMarker>(true);
    ASSERT_GE(points.size(), 2u);
    // Remembers whether the name turned up at any point in the list, so the order of the meeting
    // points does not matter. It is checked once after the loop.
    bool walton = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(points[i]->meetingPointName);
        walton = walton || points[i]->meetingPointName == "Walton Street";
        EXPECT_EQ(points[i]->index, static_cast<int>(i));
        ASSERT_GE(points[i]->spots.size(), 1u);
        // Two numberings meet here. A spot's meetingPointIndex equals the place of its meeting
        // point in the list, while its own index starts again at 0 within each point. The second
        // spot of the first point therefore has meetingPointIndex 0 and index 1.
        for (std::size_t s = 0; s < points[i]->spots.size(); ++s) {
            EmptySpot* spot = points[i]->spots[s].Get();
            ASSERT_NE(spot, nullptr);
            auto* marker = spot->GetObject().GetComponent<SellerSpotMarker>();
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->meetingPointIndex, static_cast<int>(i));
            EXPECT_EQ(marker->index, static_cast<int>(s));
            EXPECT_EQ(marker->region, Regions::MeetingPoint);
        }
        ASSERT_NE(points[i]->busStop.Get(), nullptr);
        auto* stop = points[i]->busStop.Get()->GetComponent<BusStopMarker>();
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->region, Regions::MeetingPoint);
        // The stop is a separate object that the meeting point refers to, so this distance catches
        // a reference to the stop of some other, distant place.
        EXPECT_LT(glm::distance(PositionOf(points[i]->busStop), points[i]->GetTransform().Position()), 15.0f);
        ASSERT_NE(points[i]->offScreenIcon.Get(), nullptr);
        // The icon must exist but be switched off in the built world.
        EXPECT_FALSE(points[i]->offScreenIcon.Get()->IsActiveSelf());
    }
    EXPECT_TRUE(walton);
}

TEST_F(ShippedWorldTest, MapPointsAndBusStopsOfTheRegions) {
    struct Case {
        const char* path;
        Regions region;
    };
    for (const Case& c : {Case{"MapPoints/mapPoint_garage", Regions::Garage},
                          Case{"MapPoints/mapPoint_district", Regions::District}}) {
        SCOPED_TRACE(c.path);
        engine::SceneObject* point = W().Find(c.path);
        ASSERT_NE(point, nullptr);
        ASSERT_NE(point->GetComponent<MapPoint>(), nullptr);
        EXPECT_EQ(point->GetComponent<MapPoint>()->region, c.region);
    }
    // Compares object addresses: the helper must return the very object that the path names, not
    // just one at the same place.
    EXPECT_EQ(VehicleReferences::MapPoint_garage(W()), W().Find("MapPoints/mapPoint_garage"))
        << "where buyers arrive and leave";
    // Sets drop repeats, which serves both checks below. The regions only have to appear at least
    // once, while the indices must all differ: stops numbered 0, 1, 1 would give a set of 2
    // against 3 stops.
    std::set<Regions> served;
    std::set<int> indices;
    for (BusStopMarker* stop : W().FindObjectsOfType<BusStopMarker>(true)) {
        served.insert(stop->region);
        indices.insert(stop->index);
    }
    EXPECT_TRUE(served.contains(Regions::Garage));
    EXPECT_TRUE(served.contains(Regions::District));
    EXPECT_TRUE(served.contains(Regions::Downtown));
    EXPECT_TRUE(served.contains(Regions::MeetingPoint));
    EXPECT_EQ(indices.size(), W().FindObjectsOfType<BusStopMarker>(true).size()) << "bus stop indices repeat";
}

TEST_F(ShippedWorldTest, RepairShopStudioAndBedAreWired) {
    auto* shop = W().FindObjectOfType<RepairShopMarker>(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop->bay.Get(), nullptr);
    ASSERT_NE(shop->trigger.Get(), nullptr);
    // The shop marker refers to the trigger's object, and the collider is looked up on that
    // object. A reference to a parent or child of the trigger would fail here.
    auto* trigger = shop->trigger.Get()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // Both lifts go through the same checks by way of pointers to the two references, so neither
    // reference is copied.
    for (const auto* lift : {&shop->liftBase1, &shop->liftBase2}) {
        ASSERT_NE(lift->Get(), nullptr);
        EXPECT_GE(lift->Get()->ChildCount(), 1u) << "a lift column needs its arm as first child";
    }
    EXPECT_NE(shop->idleStandPoint.Get(), nullptr);
    EXPECT_NE(shop->repairingStandPoint.Get(), nullptr);

    auto* studio = W().FindObjectOfType<PhotoStudioMarker>(true);
    ASSERT_NE(studio, nullptr);
    ASSERT_NE(studio->turntable.Get(), nullptr);
    ASSERT_NE(studio->studioCamera.Get(), nullptr);
    ASSERT_NE(studio->lights.Get(), nullptr);
    EXPECT_NE(studio->studioCamera.Get()->GetComponent<engine::Camera>(), nullptr);
    // The turntable, the camera and the lights of the studio are built but inactive. Each one has
    // its own switch, so leaving a single one active in the world file fails on its own line.
    EXPECT_FALSE(studio->turntable.Get()->IsActiveSelf());
    EXPECT_FALSE(studio->studioCamera.Get()->IsActiveSelf());
    EXPECT_FALSE(studio->lights.Get()->IsActiveSelf());

    auto* bed = W().FindObjectOfType<BedMarker>(true);
    ASSERT_NE(bed, nullptr);
    EXPECT_NE(bed->wakeUpView.Get(), nullptr);
    // These objects are looked up by their full path, so renaming or moving one in the world file
    // breaks the lookup.
    EXPECT_NE(W().Find("Garage/ComputerDesk"), nullptr);
    EXPECT_NE(W().Find("Garage/SpawnedVehicles"), nullptr);
    EXPECT_NE(W().Find("Garage/Building/Shutter")->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(W().Find("Garage/Building/Door")->GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(ShippedWorldTest, StaticCollidersCarryBodiesAndBlockWalls) {
    engine::PhysicsWorld& physics = engine::Physics(W());
    struct Case {
        glm::vec3 origin;
        glm::vec3 direction;
        float expectedDistance;  // along the ray; < 0: must hit nothing within 20
        const char* what;
    };
    // The expected distances encode surface positions. From a height of 5, the lawn is hit at
    // height 0, the street at 5 - 4.98 = 0.02 and the pavement at 5 - 4.86 = 0.14. The level rays
    // along -z meet the back wall at z = -4.25 and the shutter at z = 10 - 5.575 = 4.425. Moving
    // any of these in the world file means changing its number here.
    const Case cases[] = {
        {{-60.0f, 5.0f, 0.0f}, {0, -1, 0}, 5.0f, "the lawn"},
        {{30.0f, 5.0f, 22.0f}, {0, -1, 0}, 4.98f, "the street"},
        {{33.0f, 5.0f, 16.5f}, {0, -1, 0}, 4.86f, "the pavement"},
        {{0.0f, 1.0f, 0.0f}, {0, 0, -1}, 4.25f, "the garage's back wall from inside"},
        {{-1.6f, 1.0f, 10.0f}, {0, 0, -1}, 5.575f, "the closed shutter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<engine::RaycastHit> hit = physics.Raycast(c.origin, c.direction, 20.0f);
        ASSERT_TRUE(hit.has_value());
        // The tolerance of 0.03 is well below the 0.12 between street and pavement, so a ray that
        // lands on the wrong one of the two fails.
        EXPECT_NEAR(hit->distance, c.expectedDistance, 0.03f);
    }
}

TEST_F(ShippedWorldTest, NavMeshLinksTheGarageToTheDistrictAndTheMeetingPoints) {
    ASSERT_TRUE(navBuilt_);
    ASSERT_TRUE(Nav().HasMesh());
    // All walks to the sellers and to Walton Street start from this one spot inside the garage, so
    // they also prove that the building has a way out for someone on foot.
    const glm::vec3 inGarage = W().Find("Garage/ParkingSpots/ParkingSpot_1")->GetTransform().Position();
    for (SellerSpotMarker* spot : W().Find("District")->GetComponentsInChildren<SellerSpotMarker>(true)) {
        ExpectPath(inGarage, PositionOf(spot->GetObject().GetComponent<EmptySpot>()->vendorPosition),
                   "from the garage to " + spot->GetObject().Path());
    }
    for (MeetingPointMarker* point : W().FindObjectsOfType<MeetingPointMarker>(true)) {
        // Only Walton Street is required to be reachable here; the other meeting points are
        // skipped. That the name exists at all is checked in the meeting point test, without which
        // this loop could pass over every point.
        if (point->meetingPointName != "Walton Street") continue;
        for (const auto& spot : point->spots) {
            ExpectPath(inGarage, PositionOf(spot.Get()->vendorPosition), "from the garage to Walton Street");
        }
        // The target lies 2 units along z from the stop's origin, not at the origin itself.
        ExpectPath(inGarage, PositionOf(point->busStop) + glm::vec3(0, 0, 2), "to Walton Street's bus stop");
    }
    // Here the walk runs the other way, from the map point where buyers arrive to the places where
    // they stand beside the car.
    for (const auto& point :
         W().Find("Garage/SaleBays/SaleBay_0")->GetComponent<SaleBayMarker>()->standPoints) {
        ExpectPath(PositionOf(W().Find("MapPoints/mapPoint_garage")), PositionOf(point),
                   "to a buyer stand point");
    }
    // Both ends are moved along x away from the origins of the bed and the desk, so the walk is
    // tested between points beside the furniture. The offsets depend on how the two are turned in
    // the world file.
    const glm::vec3 bedside = W().Find("Garage/Bed")->GetTransform().Position() + glm::vec3(-1.2f, 0, 0);
    ExpectPath(bedside, W().Find("Garage/ComputerDesk")->GetTransform().Position() + glm::vec3(-1.0f, 0, 0),
               "from the bed to the computer");
}

TEST_F(ShippedWorldTest, BuildingsAreHolesInTheNavMesh) {
    ASSERT_TRUE(Nav().HasMesh());
    for (const char* path : {"District/Houses/House_S0", "Downtown/Buildings/Building_N2"}) {
        SCOPED_TRACE(path);
        const glm::vec3 centre = W().Find(path)->GetTransform().Position();
        // Two results are accepted: no mesh near the centre at all, or a nearest point more than
        // 2.5 units away. The distance ignores height, so mesh on the floor or the roof straight
        // above or below the centre gives 0 and fails.
        std::optional<glm::vec3> snapped = Nav().SamplePosition(centre);
        if (snapped) {
            EXPECT_GT(glm::distance(glm::vec2(snapped->x, snapped->z), glm::vec2(centre.x, centre.z)), 2.5f);
        }
    }
}

// The entry point the game scene calls: reads the shipped file itself, and builds afresh on
// every load of the scene (a restart reloads it).
TEST(WorldBuilderSceneTest, BuildsWhenTheSceneLoadsAndAgainOnReload) {
    LogCatcher log;
    engine::World world;
    bool built = false;
    // The callback writes to a local variable through a reference, so the flag has to outlive
    // every load of the scene in this test.
    world.RegisterScene(0, "Town", [&built](engine::World& w) { built = WorldBuilder::Build(w); });
    ASSERT_TRUE(world.LoadSceneNow(0));
    EXPECT_TRUE(built);
    // The first pass checks the first load and then asks for a reload; the second pass runs the
    // same checks on the reloaded world.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        world.Step(0.05f);
        EXPECT_TRUE(engine::Navigation(world).HasMesh());
        int cameras = 0;
        // Exactly one root camera means that the reload removed the old objects. Had they stayed,
        // the second pass would count two.
        for (const auto& root : world.Roots()) cameras += root->Name() == WorldBuilder::kCameraName ? 1 : 0;
        EXPECT_EQ(cameras, 1);
        // Dropped from height 3 inside the garage, the ray has to land on the floor at height 0.
        std::optional<engine::RaycastHit> hit =
            engine::Physics(world).Raycast({-1.6f, 3.0f, 0.0f}, {0, -1, 0}, 10.0f);
        ASSERT_TRUE(hit.has_value()) << "nothing to stand on in the garage";
        EXPECT_NEAR(hit->point.y, 0.0f, 0.01f);
        if (load == 0) {
            // The flag is cleared first, so it can only be true again if the reload has called the
            // builder. LoadScene is followed by a Step before the flag is read, unlike
            // LoadSceneNow above, whose result is checked at once.
            built = false;
            world.LoadScene(0);
            world.Step(0.05f);
            EXPECT_TRUE(built);
        }
    }
    EXPECT_FALSE(log.ContainsAll({"WorldBuilder", "no world layout"}));
}

TEST(WorldBuilderSceneTest, UnreadableLayoutLeavesABareGroundToStandOn) {
    LogCatcher log;
    engine::World world;
    // The builder returns false to say that the layout was not used, yet it still leaves a usable
    // world behind, which the checks below go through.
    EXPECT_FALSE(WorldBuilder::BuildFromFile(world, "/nonexistent/world.json"));
    EXPECT_TRUE(log.ContainsAll({"WorldLayout", "cannot read", "/nonexistent/world.json"}));
    EXPECT_TRUE(log.ContainsAll({"WorldBuilder", "no world layout"}));
    for (const char* name : {"MainCamera", "Sun", "Environment", "Ground"})
        EXPECT_NE(world.Find(name), nullptr) << name;
    EXPECT_TRUE(engine::Navigation(world).HasMesh());
    // The ray falls away from the origin, at x = 10 and z = 10, so the fallback ground must reach
    // at least that far. A hit after 5 units puts its surface at height 0.
    std::optional<engine::RaycastHit> hit =
        engine::Physics(world).Raycast({10.0f, 5.0f, 10.0f}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 5.0f, 0.01f);
}

// A small layout built on its own world, to show the builder's handling of bad content.
class WorldBuilderFixtureTest : public ::testing::Test {
protected:
    // The fixture's JSON names templates such as Visual/House/0, so they must be registered before
    // any test calls BuildText.
    WorldBuilderFixtureTest() { VisualTemplates::RegisterAll(world); }

    // Parsing must succeed even for the faulty places in these tests, because their faults only
    // show when the builder puts them together. The result is the builder's own: false when no
    // navigation mesh could be built.
    bool BuildText(const char* text) {
        EXPECT_TRUE(layout.Parse(text, "fixture.json"));
        return WorldBuilder::Build(world, layout);
    }

    // Members are created in this order and destroyed in reverse, so the log catcher is there for
    // the whole life of the world and the layout.
    LogCatcher log;
    engine::World world;
    WorldLayout layout;
};

TEST_F(WorldBuilderFixtureTest, MissingTemplateSkipsItsObjectAndGoesOn) {
    // The Ground object gives the builder a floor for the navigation mesh, so the build still
    // returns true although the Shed in the middle is skipped. The House comes after the Shed to
    // show that the builder carries on past the failure.
    EXPECT_TRUE(BuildText(R"({"objects": [
        {"name": "Ground", "floors": [{"center": [0, 0, 0], "size": [30, 30]}]},
        {"name": "Shed", "template": "Visual/Shed", "children": [{"name": "Inside"}]},
        {"name": "House", "template": "Visual/House/0", "position": [5, 0, 5]}]})"));
    EXPECT_TRUE(log.ContainsAll({"WorldBuilder", "'Shed'", "no template 'Visual/Shed'"}));
    EXPECT_EQ(world.Find("Shed"), nullptr);
    ASSERT_NE(world.Find("House"), nullptr);
    EXPECT_EQ(world.Find("House")->GetTransform().Position(), glm::vec3(5, 0, 5));
}

TEST_F(WorldBuilderFixtureTest, NoWalkableFloorMeansNoNavMesh) {
    // A solid box has a top but is not listed as a floor, and the builder makes no navigation mesh
    // from it alone.
    EXPECT_FALSE(BuildText(R"({"objects": [{"name": "Box", "solids": [{"size": [1, 1, 1]}]}]})"));
    EXPECT_FALSE(engine::Navigation(world).HasMesh());
    EXPECT_TRUE(log.ContainsAll({"WorldBuilder", "navigation mesh did not build"}));
}

TEST_F(WorldBuilderFixtureTest, IncompletePlacesAreLogged) {
    // Each object lacks one thing its marker or template calls for, and Meet lacks two. The
    // builder's result is ignored here, as only the log and the objects left behind matter.
    BuildText(R"({"objects": [
        {"name": "Ground", "floors": [{"center": [0, 0, 0], "size": [30, 30]}]},
        {"name": "Bay", "marker": "SaleBay"},
        {"name": "Meet", "marker": "MeetingPoint"},
        {"name": "Loose", "marker": "Region", "region": "District"},
        {"name": "Nowhere", "marker": "Region", "region": "MeetingPoint",
         "trigger": {"size": [1, 1, 1]}},
        {"name": "Shop", "marker": "RepairShop", "children": [{"name": "Bay", "marker": "RepairBay"}]},
        {"name": "Garage", "template": "Visual/Garage", "hide": ["Chimney"], "parts": [{"child": "Gate", "size": [1, 1, 1]}]}]})");
    EXPECT_TRUE(log.ContainsAll({"'Bay'", "sale bay without buyer stand points"}));
    EXPECT_TRUE(log.ContainsAll({"'Meet'", "meeting point without a bus stop"}));
    EXPECT_TRUE(log.ContainsAll({"'Meet'", "meeting point without seller spots"}));
    EXPECT_TRUE(log.ContainsAll({"'Loose'", "has no trigger volume"}));
    EXPECT_TRUE(log.ContainsAll({"'Nowhere'", "needs a region tag"}));
    EXPECT_TRUE(log.ContainsAll({"'Shop'", "RepairShop has no 'Lift_1'"}));
    EXPECT_TRUE(log.ContainsAll({"'Garage'", "no part 'Chimney' to hide"}));
    EXPECT_TRUE(log.ContainsAll({"'Garage'", "no part 'Gate' to give a collider"}));
    // Nowhere has a trigger volume, but its region has no tag, so it gets no Region component at
    // all. Loose is the opposite case: it has a tagged region but no volume, and it keeps both its
    // component and its tag.
    EXPECT_EQ(world.Find("Nowhere")->GetComponent<Region>(), nullptr);
    EXPECT_EQ(world.Find("Loose")->GetComponent<Region>()->RegionName(), Regions::District);
    EXPECT_TRUE(world.Find("Loose")->CompareTag("District"));
    // The shop still links what it has.
    EXPECT_NE(world.Find("Shop")->GetComponent<RepairShopMarker>()->bay.Get(), nullptr);
}

}  // namespace
