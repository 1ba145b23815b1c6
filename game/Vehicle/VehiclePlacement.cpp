/*
 * Tests a car-shaped box against the physics world to decide where a car fits, and uses that test
 * to rescue cars that dropped out of the world. FindFreePlace asks Obstacle about the wanted point
 * first, then about a grid of places around it, and answers with a position or a reason. PutBack
 * runs FindFreePlace from road points and parking spots in order of distance, moves the car to the
 * first that works, stops it and saves the new pose. HasFallen gives the verdict alone and moves
 * nothing.
 */
#include "Vehicle/VehiclePlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "General/SavedDataHandler.h"
#include "Location/SpotMarkers/ParkingSpotMarker.h"
#include "Location/WorldExtent.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleRegistry.h"
#include "Visuals/CarShape.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

void Log(const std::string& detail) { engine::Log::Write(VehiclePlacement::kLabel, detail); }

std::string Text(const glm::vec3& p) {
    char text[96];
    // Very large floats can need 43 characters each, so three of them may not fit; snprintf then
    // cuts the text short but still terminates it.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

bool IsGround(const engine::SceneObject& object) { return object.CompareTag(EnumName(GeneralTags::Ground)); }

bool IsPartOf(const engine::SceneObject& object, const engine::SceneObject* ignore) {
    return ignore != nullptr && (&object == ignore || object.IsChildOf(*ignore));
}

// Yaw is the one angle passed in, so a car given this rotation stands upright whatever tilt it had
// before.
glm::quat Heading(float degrees) { return engine::Transform::FromEuler({0.0f, degrees, 0.0f}); }

// The top of the highest ground under (x, z), looked for from `above` down; none off the ground.
std::optional<float> GroundUnder(engine::World& world, float x, float z, float above) {
    std::optional<float> top;
    // The ray ends at the world's floor: from 5.4 down to a floor at -1 it is 6.4 long.
    for (const engine::RaycastHit& hit : engine::Physics(world).RaycastAll(
             {x, above, z}, {0.0f, -1.0f, 0.0f}, above - WorldExtent::Of(world).Floor())) {
        const engine::SceneObject* object = hit.object.Get();
        // Hits without the Ground tag are passed over. Comparing heights makes the answer
        // independent of the order in which the hits arrive.
        if (object != nullptr && IsGround(*object) && (!top || hit.point.y > *top)) top = hit.point.y;
    }
    return top;
}

// A place a fallen car may go back to: a point on a road or a parking spot.
struct Refuge {
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    std::string name;
    float distance = 0.0f;
};

// The road points and parking spots nearest to `from` (in the ground plane) first; a road's
// point is the nearest one on it where a car of `halfWidth` fits.
std::vector<Refuge> RefugesNear(engine::World& world, const glm::vec3& from, float heading, float halfWidth) {
    std::vector<Refuge> refuges;
    const glm::vec2 flat(from.x, from.z);
    if (engine::SceneObject* roads = world.Find(VehiclePlacement::kRoadsName)) {
        for (const engine::BoxCollider* box : roads->GetComponentsInChildren<engine::BoxCollider>()) {
            if (box->isTrigger) continue;
            const engine::Transform& t = box->GetTransform();
            const glm::vec3 half = box->size * 0.5f;
            // Opposite infinities let the first corner set both bounds.
            glm::vec3 low(INFINITY), high(-INFINITY);
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of the counter pick the signs: corner 5 (binary 101) is +x, -y,
                // +z. All eight are needed because a rotated box can have its world extremes at
                // any corner.
                const glm::vec3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                                     (corner & 4) != 0 ? 1.0f : -1.0f);
                const glm::vec3 p = t.TransformPoint(box->center + sign * half);
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
            glm::vec2 point;
            for (int axis = 0; axis < 2; ++axis) {
                // Pulls both edges in by halfWidth and clamps to what is left. For a road from 0
                // to 10 and a halfWidth of 1.15, a car at 12 gets 8.85. On a road from 0 to 2 the
                // edges cross (1.15 and 0.85), which std::clamp does not allow, so the middle,
                // 1.0, is taken.
                const float a = (axis == 0 ? low.x : low.z) + halfWidth;
                const float b = (axis == 0 ? high.x : high.z) - halfWidth;
                point[axis] = a <= b ? std::clamp(flat[axis], a, b) : (a + b) * 0.5f;
            }
            // A road point takes the yaw passed in and the top of the bounds as its height; a
            // parking spot, below, brings its own yaw and height.
            refuges.push_back(
                {{point.x, high.y, point.y}, heading, box->GetObject().Path(), glm::distance(flat, point)});
        }
    }
    for (const ParkingSpotMarker* spot : world.FindObjectsOfType<ParkingSpotMarker>()) {
        const engine::Transform& t = spot->GetTransform();
        const glm::vec3 p = t.Position();
        refuges.push_back(
            {p, t.EulerAngles().y, spot->GetObject().Path(), glm::distance(flat, glm::vec2(p.x, p.z))});
    }
    // Being stable, the sort keeps roads ahead of parking spots at equal distance.
    std::stable_sort(refuges.begin(), refuges.end(),
                     [](const Refuge& a, const Refuge& b) { return a.distance < b.distance; });
    return refuges;
}

}  // namespace

std::string VehiclePlacement::Obstacle(engine::World& world, VehicleType type, const glm::vec3& at,
                                       float heading, const engine::SceneObject* ignore) {
    const CarShape& shape = CarShape::For(type);
    // `at` is the car's origin, so the box is raised to the middle of the body: with floorY 0.2
    // and roofY 1.4 its centre is 0.8 above `at` and its half height 0.6. The clearance widens the
    // sides and ends but not the height.
    const glm::vec3 centre = at + glm::vec3(0.0f, (shape.floorY + shape.roofY) * 0.5f, 0.0f);
    const glm::vec3 half(shape.width * 0.5f + kClearance, (shape.roofY - shape.floorY) * 0.5f,
                         shape.length * 0.5f + kClearance);
    for (const engine::Ref<engine::Collider>& ref : engine::Physics(world).OverlapBox(
             centre, half, Heading(heading), engine::PhysicsWorld::AllLayers, false)) {
        const engine::Collider* collider = ref.Get();
        if (collider == nullptr) continue;
        const engine::SceneObject& object = collider->GetObject();
        // The floor under a car is no obstacle, nor is the car being moved.
        if (IsGround(object) || IsPartOf(object, ignore)) continue;
        // One obstacle is enough to refuse the place, and its path ends up in the message
        // FindFreePlace builds.
        return object.Path();
    }
    return {};
}

VehiclePlacement::Result VehiclePlacement::FindFreePlace(engine::World& world, VehicleType type,
                                                         const glm::vec3& at, float heading,
                                                         const engine::SceneObject* ignore) {
    Result result;
    WorldExtent& extent = WorldExtent::Of(world);
    if (!extent.Contains(at)) {
        const glm::vec3 low = extent.Min();
        const glm::vec3 high = extent.Max();
        result.why = Text(at) + " is outside the world (" + Text(low) + " to " + Text(high) + ")";
        return result;
    }
    // The wanted point is tested as given, at its own height; fitting to the ground is done for
    // the alternatives further down.
    const std::string taken = Obstacle(world, type, at, heading, ignore);
    if (taken.empty()) {
        result.position = at;
        return result;
    }
    // Places in rows beside and along the car, nearest first.
    const CarShape& shape = CarShape::For(type);
    const glm::quat rotation = Heading(heading);
    // One step is the width of the tested box plus 0.1, so neighbouring places do not overlap: a
    // car 1.8 wide has a box of 2.3 and a step of 2.4.
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f) * (shape.width + 2.0f * kClearance + 0.1f);
    const glm::vec3 ahead =
        rotation * glm::vec3(0.0f, 0.0f, 1.0f) * (shape.length + 2.0f * kClearance + 0.1f);
    std::vector<glm::vec3> offsets;
    // With three rings this is a 7 by 7 grid without its centre, which was tested above: 48
    // places.
    for (int i = -kSearchRings; i <= kSearchRings; ++i) {
        for (int j = -kSearchRings; j <= kSearchRings; ++j) {
            if (i != 0 || j != 0)
                offsets.push_back(right * static_cast<float>(i) + ahead * static_cast<float>(j));
        }
    }
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](const glm::vec3& a, const glm::vec3& b) { return glm::length(a) < glm::length(b); });
    // Starts the ground ray above both the wanted point and the highest ground, so that raised
    // ground beside the car is not missed.
    const float above = std::max(at.y, extent.GroundTop()) + shape.roofY + 2.0f;
    for (const glm::vec3& offset : offsets) {
        glm::vec3 place = at + offset;
        if (!extent.Contains(place)) continue;
        // While the extent is not known the ground test is skipped and the place keeps the height
        // of `at`.
        if (extent.Known()) {
            // Off the ground (or down a hole) is no place; a place on higher ground lifts the car.
            const std::optional<float> ground = GroundUnder(world, place.x, place.z, above);
            if (!ground) continue;
            // Over lower ground the car keeps the height of `at`: with `at` at 0, ground at 0.3
            // gives 0.3 and ground at -0.2 gives 0.
            place.y = std::max(place.y, *ground);
        }
        if (Obstacle(world, type, place, heading, ignore).empty()) {
            result.position = place;
            result.movedAside = true;
            return result;
        }
    }
    // The reach is measured along the car's length: a car 4.5 long steps 5.1, three steps make
    // 15.3, and the message says 15.
    const float reach = glm::length(ahead) * static_cast<float>(kSearchRings);
    char metres[32];
    std::snprintf(metres, sizeof metres, "%.0f", static_cast<double>(reach));
    result.why =
        "no room for the car at " + Text(at) + " (" + taken + " is there) nor within " + metres + " m of it";
    return result;
}

bool VehiclePlacement::HasFallen(engine::World& world, const glm::vec3& position) {
    // This has to come first: a comparison with NaN is false, so a NaN height would otherwise
    // never count as below the floor.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return true;
    WorldExtent& extent = WorldExtent::Of(world);
    // The margin is strict: with the floor at -1, a car at -1.5 has not fallen yet and one at -1.6
    // has.
    return extent.Known() && position.y < extent.Floor() - kFallDepth;
}

bool VehiclePlacement::PutBack(Vehicle& vehicle) {
    engine::World& world = *vehicle.GetWorld();
    engine::SceneObject& car = vehicle.GetObject();
    engine::Transform& transform = car.GetTransform();
    // A copy taken before the move, so the log line can still tell where the car was.
    const glm::vec3 fallenAt = transform.Position();
    const ::VehicleRegistry* entry = vehicle.VehicleRegistry();
    const VehicleType type = entry != nullptr ? entry->vehicleType : VehicleType::Sedan;
    const float yaw = std::isfinite(transform.EulerAngles().y) ? transform.EulerAngles().y : 0.0f;
    // Distances are taken in the ground plane, so a bad height alone does no harm here; a bad x or
    // z makes the search start from the world's origin.
    const glm::vec3 from =
        std::isfinite(fallenAt.x) && std::isfinite(fallenAt.z) ? fallenAt : glm::vec3(0.0f);
    for (const Refuge& refuge :
         RefugesNear(world, from, yaw, CarShape::For(type).width * 0.5f + kClearance)) {
        // The car itself is ignored, or its own colliders could block the place. The answer may
        // lie beside the refuge rather than on it.
        const Result place = FindFreePlace(world, type, refuge.position, refuge.heading, &car);
        if (!place.position) continue;
        transform.SetPositionAndRotation(*place.position, Heading(refuge.heading));
        if (engine::Rigidbody* body = car.GetComponent<engine::Rigidbody>()) {
            // Without this the car would keep the speed it gained in the fall after being moved.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
        Log(car.Path() + " fell below the world's floor at " + Text(fallenAt) + "; put back on " +
            refuge.name + " at " + Text(*place.position));
        SavedDataHandler* saved = SavedDataHandler::Instance;
        // A car without a saved record has nothing to update. The position stored is the one
        // actually used, not the refuge's own point.
        if (vehicle.owned && saved != nullptr && vehicle.savedVehicleDataIndex >= 0) {
            saved->SaveVehiclePosAndRot(vehicle.savedVehicleDataIndex, *place.position, refuge.heading,
                                        std::nullopt, vehicle.vehicleIsBusy, true);
        }
        return true;
    }
    Log(car.Path() + " fell below the world's floor at " + Text(fallenAt) +
        " and no road or parking spot has room for it; it is left there");
    return false;
}
