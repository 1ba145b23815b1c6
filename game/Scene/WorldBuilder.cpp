/*
 * Turns a world layout into scene objects and then builds the navigation mesh over them. Sun,
 * environment and camera come first; then a single BuildPass walks the layout's nodes depth first,
 * giving each its colliders, navigation shapes and marker component before its children, and
 * linking the marker to those children afterwards. The pass's counters hand out marker indices, so
 * layout order decides the numbering. Navigation comes last because it is made from the placed
 * geometry. Problems in a node are logged and the build goes on; without a readable layout a bare
 * ground takes the town's place.
 */
#include "Scene/WorldBuilder.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "General/Enums.h"
#include "General/GameAssets.h"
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
#include "Other/BreakableObject.h"
#include "Other/GizmoCube.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleReferences.h"
#include "Visuals/VisualTemplates.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"

namespace {

// Where a seller stands and its chair goes, beside the car, in the spot's local space.
const glm::vec3 kVendorOffset{-1.9f, 0.0f, 0.4f};
// On the vendor's line but 0.4 further from the car, which puts the chair behind the vendor, who
// faces the car.
const glm::vec3 kChairOffset{-2.3f, 0.0f, 0.4f};
constexpr float kVendorHeading = 90.0f;  // facing the car
constexpr float kBreakableMass = 15.0f;  // kg, for a breakable prop that names none

void Log(const std::string& detail) { engine::Log::Write(WorldBuilder::kLabel, detail); }

// Searches depth first and returns the first match; the root's own name is not tested. A match
// deep under the first child wins over a direct second child of the same name, so names looked up
// this way should be unique below the root.
engine::SceneObject* FindByName(engine::SceneObject& root, const std::string& name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::SceneObject* child = root.Child(i);
        if (child->Name() == name) return child;
        if (engine::SceneObject* deeper = FindByName(*child, name)) return deeper;
    }
    return nullptr;
}

engine::SceneObject* MakeChild(engine::World& world, engine::SceneObject& parent, const char* name,
                               const glm::vec3& position, float heading) {
    engine::SceneObject* child = world.CreateObject(name, &parent);
    child->GetTransform().SetLocalPosition(position);
    child->GetTransform().SetLocalEulerAngles({0.0f, heading, 0.0f});
    return child;
}

engine::BoxCollider* AddBox(engine::SceneObject& object, const glm::vec3& center, const glm::vec3& size,
                            bool trigger) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->center = center;
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

// One pass over a layout: the counters that number the markers in layout order.
struct BuildPass {
    // A new pass counts from zero again, so one pass has to place the whole layout or indices
    // would repeat.
    explicit BuildPass(engine::World& w) : world(w) {}

    engine::World& world;
    int parkingSpots = 0;
    int saleBays = 0;
    int busStops = 0;
    int meetingPoints = 0;
    int districtSellerSpots = 0;
    std::map<int, int> meetingPointSpots;  // seller spots counted per meeting point

    // Places a node and its children under `parent`; `meetingPoint` is the index of the meeting
    // point the node lies in, or -1. Null when the node was left out.
    engine::SceneObject* Place(const WorldNode& node, engine::SceneObject* parent, int meetingPoint);
    void AddParts(const WorldNode& node, engine::SceneObject& object);
    void AddMarker(const WorldNode& node, engine::SceneObject& object, int meetingPoint);
    void ResolveMarker(const WorldNode& node, engine::SceneObject& object);
};

// The order of steps matters: parts, marker, children, then links. A node that is left out takes
// its whole subtree with it, because its children are reached from here alone.
engine::SceneObject* BuildPass::Place(const WorldNode& node, engine::SceneObject* parent, int meetingPoint) {
    engine::SceneObject* object = nullptr;
    if (node.templateName.empty()) {
        object = world.CreateObject(node.name, parent);
    } else if (!world.HasTemplate(node.templateName)) {
        Log(node.where + ": no template '" + node.templateName + "'; object left out");
        return nullptr;
    } else {
        object = world.Instantiate(node.templateName, parent);
        if (object == nullptr) {
            Log(node.where + ": template '" + node.templateName + "' made nothing; object left out");
            return nullptr;
        }
        // Lookups by layout name, such as those in ResolveMarker, depend on the instance carrying
        // the node's name.
        object->SetName(node.name);
    }
    object->GetTransform().SetLocalPosition(node.position);
    object->GetTransform().SetLocalEulerAngles({0.0f, node.heading, 0.0f});
    if (!node.tag.empty()) object->SetTag(node.tag);

    AddParts(node, *object);
    // Read before AddMarker advances the counter. For the third meeting point the counter is 2:
    // its children receive 2, its marker takes index 2, and the counter moves to 3. Taken
    // afterwards, the children would point at the next meeting point. The parameter is a copy, so
    // siblings keep their own value.
    if (node.marker == "MeetingPoint") meetingPoint = meetingPoints;
    AddMarker(node, *object, meetingPoint);
    for (const WorldNode& child : node.children) Place(child, object, meetingPoint);
    ResolveMarker(node, *object);
    // Comes last, so parts, children and links are made while the object is still active.
    if (!node.active) object->SetActive(false);
    return object;
}

void BuildPass::AddParts(const WorldNode& node, engine::SceneObject& object) {
    // Each solid becomes both a collider and a navigation obstacle from the same box, so physics
    // and path finding agree on where it stands.
    for (const WorldBox& solid : node.solids) {
        AddBox(object, solid.center, solid.size, false);
        object.AddComponent<engine::NavMeshSource>(
            engine::NavMeshSource::Box(solid.center, solid.size, engine::NavArea::Obstacle));
    }
    for (const WorldFloor& floor : node.floors) {
        object.AddComponent<engine::NavMeshSource>(
            engine::NavMeshSource::Plane(floor.center, floor.size, engine::NavArea::Walkable));
        // Lowered by half the thickness so the collider's top lies level with the walkable plane.
        // A floor at y = 0 with thickness 0.5 gets its box centre at -0.25, spanning -0.5 to 0.
        // The floor's size.y runs along z.
        AddBox(object, floor.center - glm::vec3(0.0f, floor.thickness * 0.5f, 0.0f),
               {floor.size.x, floor.thickness, floor.size.y}, false);
    }
    if (node.trigger) AddBox(object, node.trigger->center, node.trigger->size, true);
    // Runs before the node's layout children are placed, so the names are matched against the
    // template's own parts and cannot hit a layout child. These boxes get no navigation shape.
    for (const WorldPartSolid& part : node.partSolids) {
        engine::SceneObject* child = FindByName(object, part.child);
        if (child == nullptr) {
            Log(node.where + ": no part '" + part.child + "' to give a collider");
            continue;
        }
        AddBox(*child, part.box.center, part.box.size, false);
    }
    for (const std::string& name : node.hiddenParts) {
        if (engine::SceneObject* child = FindByName(object, name)) {
            child->SetActive(false);
        } else {
            Log(node.where + ": no part '" + name + "' to hide");
        }
    }
}

// Picks the components by the marker's name. A node with no marker, or with one that has no branch
// here, such as StandPoint, passes through unchanged; ResolveMarker reads stand points from their
// parent's node. Fields that refer to layout children are left for ResolveMarker too.
void BuildPass::AddMarker(const WorldNode& node, engine::SceneObject& object, int meetingPoint) {
    const std::optional<Regions> named =
        node.region.empty() ? std::nullopt : EnumFromName<Regions>(node.region);
    // Kept apart from `region` so that a region left out, which gets a default by marker type,
    // differs from one given as none.
    const bool hasRegion = named.has_value();
    const Regions region = named.value_or(Regions::none);
    const std::string& label = node.label.empty() ? node.name : node.label;
    const glm::vec3 footprint = node.size;
    const bool hasFootprint = footprint.x > 0.0f && footprint.y > 0.0f && footprint.z > 0.0f;

    if (node.marker == "ParkingSpot") {
        object.AddComponent<ParkingSpotMarker>()->index = parkingSpots++;
    } else if (node.marker == "SaleBay" || node.marker == "RepairBay") {
        auto* bay = object.AddComponent<VehicleBay>();
        // Centred on the bay's origin, so half the height lies below it: the default box, 2.0
        // high, reaches from -1 to 1. A footprint counts when all three of its sides are positive.
        bay->_boundryBox =
            AddBox(object, glm::vec3(0.0f), hasFootprint ? footprint : glm::vec3(2.8f, 2.0f, 5.4f), true);
        if (node.marker == "SaleBay") {
            // On the bay layer, where a parked car looks for the bay it stands in.
            object.SetLayer(VehicleReferences::kLayer_vehicleBay);
            object.AddComponent<SaleBayMarker>()->index = saleBays++;
        }
    } else if (node.marker == "SellerSpot") {
        auto* spot = object.AddComponent<EmptySpot>();
        spot->vehiclePosition = MakeChild(world, object, "VehiclePosition", glm::vec3(0.0f), 0.0f);
        spot->vendorPosition = MakeChild(world, object, "VendorPosition", kVendorOffset, kVendorHeading);
        spot->chairPosition = MakeChild(world, object, "ChairPosition", kChairOffset, kVendorHeading);
        auto* gizmo = spot->vehiclePosition->AddComponent<GizmoCube>();
        gizmo->boxSize = hasFootprint ? footprint : EmptySpot::kDefaultVehicleBox;
        // Raised by half its height so that the box stands on the spot instead of sinking in: a
        // box 2.0 high has its centre at 1.0.
        gizmo->center = {0.0f, gizmo->boxSize.y * 0.5f, 0.0f};
        spot->vehiclePositionGizmo = gizmo;
        auto* marker = object.AddComponent<SellerSpotMarker>();
        marker->meetingPointIndex = meetingPoint;
        // Spots inside a meeting point are numbered per meeting point, the others in one run over
        // the layout. Two spots in meeting point 0 and one in meeting point 1 get 0, 1 and 0, so
        // an index means something only together with `meetingPointIndex`, which is -1 for
        // district spots.
        if (meetingPoint >= 0) {
            marker->index = meetingPointSpots[meetingPoint]++;
            marker->region = hasRegion ? region : Regions::MeetingPoint;
        } else {
            marker->index = districtSellerSpots++;
            marker->region = hasRegion ? region : Regions::District;
        }
    } else if (node.marker == "MeetingPoint") {
        auto* marker = object.AddComponent<MeetingPointMarker>();
        marker->index = meetingPoints++;
        marker->meetingPointName = label;
    } else if (node.marker == "BusStop") {
        auto* stop = object.AddComponent<BusStopMarker>();
        stop->index = busStops++;
        stop->stopName = label;
        stop->region = hasRegion ? region : (meetingPoint >= 0 ? Regions::MeetingPoint : Regions::none);
    } else if (node.marker == "MapPoint") {
        object.AddComponent<MapPoint>()->region = region;
    } else if (node.marker == "Region") {
        // The same name must exist in both enums, one for the Region component and one for the
        // object's tag. A name that only Regions knows is logged and gets neither.
        std::optional<RegionTags> tag = EnumFromName<RegionTags>(node.region);
        if (!hasRegion || !tag) {
            Log(node.where + ": a region trigger needs a region tag (Garage, District, Downtown)");
            return;
        }
        if (!node.trigger) Log(node.where + ": region '" + node.region + "' has no trigger volume");
        // Replaces any tag that Place has set from the node.
        object.SetTag(EnumName(*tag));
        object.AddComponent<Region>(region);
    } else if (node.marker == "RepairShop") {
        object.AddComponent<RepairShopMarker>();
    } else if (node.marker == "PhotoStudio") {
        object.AddComponent<PhotoStudioMarker>();
    } else if (node.marker == "Bed") {
        object.AddComponent<BedMarker>();
    } else if (node.marker == "Breakable") {
        // Its solids move with a body that stays kinematic until the player's car comes near.
        if (node.solids.empty()) Log(node.where + ": a breakable prop without solids cannot be hit");
        object.SetLayer(BreakableObject::kLayer_breakable);
        auto* body = object.AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->mass = node.mass > 0.0f ? node.mass : kBreakableMass;
        // Its weight sits in the middle of its shapes, not at its foot, so a hit tips it over.
        glm::vec3 middle(0.0f);
        // The plain average of the box centres, whatever their sizes: centres at heights 0.2 and
        // 1.0 give 0.6. Without solids the body keeps its own centre of mass, which also avoids a
        // division by zero.
        for (const WorldBox& solid : node.solids) middle += solid.center;
        if (!node.solids.empty()) body->centerOfMass = middle / static_cast<float>(node.solids.size());
        object.AddComponent<BreakableObject>()->_body = body;
    }
}

// Links a marker to the children it needs, once they stand.
void BuildPass::ResolveMarker(const WorldNode& node, engine::SceneObject& object) {
    // Logs a missing child and hands back null, so the marker keeps an empty link and the build
    // goes on.
    auto need = [&](const char* name) {
        engine::SceneObject* found = FindByName(object, name);
        if (found == nullptr) Log(node.where + ": " + node.marker + " has no '" + name + "'");
        return found;
    };
    if (auto* bay = object.GetComponent<SaleBayMarker>()) {
        // Walks the layout's children rather than the object's, because the StandPoint mark exists
        // in the node alone. The points keep layout order, and a child that was left out is
        // skipped.
        for (const WorldNode& child : node.children) {
            if (child.marker != "StandPoint") continue;
            if (engine::SceneObject* point = object.Find(child.name)) bay->standPoints.emplace_back(point);
        }
        if (bay->standPoints.empty()) Log(node.where + ": sale bay without buyer stand points");
    } else if (auto* meeting = object.GetComponent<MeetingPointMarker>()) {
        for (EmptySpot* spot : object.GetComponentsInChildren<EmptySpot>(true))
            meeting->spots.emplace_back(spot);
        if (BusStopMarker* stop = object.GetComponentInChildren<BusStopMarker>(true)) {
            meeting->busStop = &stop->GetObject();
        } else {
            Log(node.where + ": meeting point without a bus stop");
        }
        // Optional, so its absence is not logged, unlike the links made through `need`.
        meeting->offScreenIcon = FindByName(object, "OffScreenIcon");
        if (meeting->spots.empty()) Log(node.where + ": meeting point without seller spots");
    } else if (auto* shop = object.GetComponent<RepairShopMarker>()) {
        if (engine::SceneObject* bayObject = need("Bay")) shop->bay = bayObject->GetComponent<VehicleBay>();
        shop->trigger = need("ShopTrigger");
        shop->liftBase1 = need("Lift_1");
        shop->liftBase2 = need("Lift_2");
        shop->idleStandPoint = need("IdleStandPoint");
        shop->repairingStandPoint = need("RepairStandPoint");
    } else if (auto* studio = object.GetComponent<PhotoStudioMarker>()) {
        studio->turntable = need("Turntable");
        if (engine::SceneObject* camera = need("StudioCamera")) {
            studio->studioCamera = camera;
            // A camera the object already has is kept with its settings; the lights below are
            // treated the same way.
            if (camera->GetComponent<engine::Camera>() == nullptr) camera->AddComponent<engine::Camera>();
        }
        if (engine::SceneObject* lights = need("Lights")) {
            studio->lights = lights;
            if (lights->GetComponent<engine::Light>() == nullptr) lights->AddComponent<engine::Light>();
        }
    } else if (auto* bed = object.GetComponent<BedMarker>()) {
        bed->wakeUpView = need("WakeUpView");
    }
}

// The navigation mesh is looked for as baked with the content, then in the player's data
// folder, before it is built (and kept there); each is used only if made from this geometry.
bool BuildNavigation(engine::World& world) {
    engine::NavigationSystem& navigation = engine::Navigation(world);
    engine::NavMeshFiles files;
    files.shipped.push_back(GameAssets::BakedFile(WorldBuilder::kNavMeshName));
    // When both roots are the same folder, the baked file is already in the list, so the second
    // entry is skipped.
    if (GameAssets::BakedRoot() != GameAssets::Root())
        files.shipped.push_back(GameAssets::File(WorldBuilder::kNavMeshName));
    if (const auto* folder = world.GetService<engine::DataFolder>()) {
        // Without a data folder or a resolved path, `files.cache` stays as it was and no cache
        // location is set.
        if (auto cache = folder->Resolve(WorldBuilder::kNavMeshCacheName)) files.cache = *cache;
    }
    navigation.SetMeshFiles(std::move(files));
    return navigation.BuildFromScene();
}

// A null `layout` means the bare-ground fallback, with a fixed sun direction and the default
// WorldView.
void BuildRootObjects(engine::World& world, const WorldLayout* layout) {
    engine::SceneObject* sun = world.CreateObject("Sun");
    // The direction the light travels: the fallback points down at about 51 degrees below the
    // horizon.
    const glm::vec3 sunDirection =
        layout != nullptr ? layout->SunDirection() : glm::vec3(-0.32f, -0.78f, -0.54f);
    sun->GetTransform().SetRotation(engine::Transform::LookRotation(sunDirection));
    sun->AddComponent<engine::Light>();
    world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>();

    const WorldView view = layout != nullptr ? layout->Camera() : WorldView{};
    engine::SceneObject* camera = world.CreateObject(WorldBuilder::kCameraName);
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition(view.position);
    // Needs the position set on the line before, since the rotation is worked out from there.
    camera->GetTransform().LookAt(view.lookAt);
    camera->AddComponent<engine::Camera>()->fieldOfView = view.fieldOfView;
}

}  // namespace

bool WorldBuilder::Build(engine::World& world) { return BuildFromFile(world, WorldLayout::DefaultPath()); }

// False means either that no layout could be read, although a ground to stand on was built, or
// that the navigation mesh failed. Templates are registered first because Place leaves out a node
// whose template is unknown, the fallback ground included.
bool WorldBuilder::BuildFromFile(engine::World& world, const std::string& path) {
    VisualTemplates::RegisterAll(world);
    WorldLayout layout;
    if (!layout.LoadFile(path)) {
        // Something to stand on, so the game still runs without its town.
        Log("no world layout; building a bare ground");
        BuildRootObjects(world, nullptr);
        WorldNode ground;
        ground.name = "Ground";
        ground.templateName = "Visual/Ground";
        ground.tag = EnumName(GeneralTags::Ground);
        // A square of 240 by 240 around the origin, so it ends 120 out on each side.
        ground.floors.push_back({glm::vec3(0.0f), glm::vec2(240.0f), 0.5f});
        ground.where = "fallback";
        BuildPass(world).Place(ground, nullptr, -1);
        BuildNavigation(world);
        return false;
    }
    return Build(world, layout);
}

// Does not register the templates itself, so a caller that brings its own layout must have done
// so, or the nodes that name one are left out. Returns whether navigation was built; left-out
// nodes show up in the log alone.
bool WorldBuilder::Build(engine::World& world, const WorldLayout& layout) {
    BuildRootObjects(world, &layout);
    BuildPass pass(world);
    for (const WorldNode& node : layout.Objects()) pass.Place(node, nullptr, -1);
    // After the pass each counter equals the number of markers it numbered, so it serves as the
    // total.
    Log("placed " + std::to_string(pass.parkingSpots) + " parking spots, " + std::to_string(pass.saleBays) +
        " sale bays, " + std::to_string(pass.districtSellerSpots) + " district seller spots, " +
        std::to_string(pass.meetingPoints) + " meeting points, " + std::to_string(pass.busStops) +
        " bus stops");
    const bool built = BuildNavigation(world);
    if (!built) Log("the navigation mesh did not build; characters will not find their way");
    return built;
}
