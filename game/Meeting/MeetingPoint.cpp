/*
 * Finds a free seller spot at this place and puts the marker over it. CheckForFreeLocation tries
 * the spots in random order with IsSpotFree, which asks the scene tree, the spotReserved hook and
 * then a physics query for cars. The index it finds is kept in _freeLocationIndex, which
 * GetLocation(-1) and the marker then use, so a spot has to be chosen before either has one to
 * work with.
 */
#include "Meeting/MeetingPoint.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// A reference that is not set counts as holding nothing, so it does not block a spot.
bool HoldsChild(const engine::Ref<engine::SceneObject>& at) {
    const engine::SceneObject* object = at.Get();
    return object != nullptr && object->ChildCount() > 0;
}

}  // namespace

EmptySpot* MeetingPoint::SpotAt(int index) const {
    if (index < 0 || index >= SpotCount()) return nullptr;
    return _emptySpots[static_cast<std::size_t>(index)].Get();
}

EmptySpot* MeetingPoint::GetLocation(int index) {
    if (index != -1) _freeLocationIndex = index;
    return SpotAt(_freeLocationIndex);
}

int MeetingPoint::NumberOfCarsOnLocation(const EmptySpot& emptySpot) const {
    engine::World* world = GetWorld();
    if (world == nullptr) return 0;
    const glm::vec3 center = emptySpot.VehicleBoxCenter();
    const glm::vec3 half = emptySpot.VehicleBoxSize() * 0.5f;
    const engine::SceneObject* at = emptySpot.vehiclePosition.Get();
    // The box turns with the car position, or with the spot's own object when no such position is
    // set.
    const glm::quat rotation = (at != nullptr ? at : &emptySpot.GetObject())->GetTransform().Rotation();
    // A set, because one car can have several colliders in the box: three hits on the same Vehicle
    // count as one car.
    std::set<const Vehicle*> found;
    for (const engine::Ref<engine::Collider>& collider :
         engine::Physics(*world).OverlapBox(center, half, rotation, layerMask_vehicle)) {
        const engine::Collider* c = collider.Get();
        const engine::SceneObject* object = c != nullptr ? &c->GetObject() : nullptr;
        // The collider may sit on a part below the object that carries Vehicle, so the search
        // climbs through the parents and stops at the first Vehicle.
        for (int depth = 0; object != nullptr && depth < kVehicleSearchDepth; ++depth) {
            if (const Vehicle* vehicle = object->GetComponent<Vehicle>()) {
                found.insert(vehicle);
                break;
            }
            object = object->Parent();
        }
    }
    return static_cast<int>(found.size());
}

bool MeetingPoint::IsSpotFree(const EmptySpot& emptySpot) const {
    if (HoldsChild(emptySpot.vendorPosition) || HoldsChild(emptySpot.vehiclePosition)) return false;
    // The hook may be unset, and calling an empty std::function throws, hence the test before the
    // call.
    if (spotReserved && spotReserved(emptySpot)) return false;
    return NumberOfCarsOnLocation(emptySpot) == 0;
}

bool MeetingPoint::CheckForFreeLocation() {
    // Indices are shuffled and not _emptySpots itself, so a spot's index keeps its meaning.
    // Without a world the order stays 0, 1, 2 and so on.
    std::vector<int> order(_emptySpots.size());
    std::iota(order.begin(), order.end(), 0);
    if (engine::World* world = GetWorld()) world->GetRandom().Shuffle(order.begin(), order.end());
    for (int index : order) {
        const EmptySpot* spot = SpotAt(index);
        if (spot == nullptr || !IsSpotFree(*spot)) continue;
        _freeLocationIndex = index;
        return true;
    }
    return false;
}

void MeetingPoint::SetOffScreenIconActiveState(bool state) {
    engine::SceneObject* icon = _offScreenIcon.Get();
    if (icon == nullptr) return;
    if (state) {
        if (const EmptySpot* spot = SpotAt(_freeLocationIndex)) {
            const engine::SceneObject* car = spot->vehiclePosition.Get();
            const glm::vec3 over = (car != nullptr ? car : &spot->GetObject())->GetTransform().Position();
            glm::vec3 position = icon->GetTransform().Position();
            position.x = over.x;
            position.z = over.z;
            icon->GetTransform().SetPosition(position);
        }
    }
    // Comes after the move, so the marker is not switched on at its old place. Hiding leaves its
    // position alone.
    icon->SetActive(state);
}

bool MeetingPoint::OffScreenIconShown() const {
    const engine::SceneObject* icon = _offScreenIcon.Get();
    return icon != nullptr && icon->IsActiveSelf();
}
