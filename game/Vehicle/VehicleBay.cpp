/*
 * Answers whether a sale bay is marked as free and how many cars stand in it. The markings are
 * switched through their shared parent object, while the count comes from a fresh physics query on
 * each call, so the two are independent and callers must keep the markings in step.
 */
#include "Vehicle/VehicleBay.h"

#include <algorithm>

#include "Other/HelperExtensions.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleReferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

engine::SceneObject* VehicleBay::IndicatorParent() const {
    for (const engine::Ref<engine::SceneObject>& ref : _areaIndicatorSpriteObjetcs) {
        // The first live marking stands for all of them, so they need to share one parent.
        if (const engine::SceneObject* marking = ref.Get()) return marking->Parent();
    }
    return nullptr;
}

void VehicleBay::Set_AreaIndicator_ActiveState(bool state) {
    if (engine::SceneObject* parent = IndicatorParent()) parent->SetActive(state);
}

bool VehicleBay::AreaIndicatorShown() const {
    const engine::SceneObject* parent = IndicatorParent();
    return parent != nullptr && parent->IsActiveSelf();
}

int VehicleBay::NumberOfVehiclesInside(const Vehicle* currentVehicleInside) const {
    if (!_isOpen) return -1;
    const engine::BoxCollider* box = _boundryBox.Get();
    // A bay without a box reads as empty, not as closed.
    if (box == nullptr) return 0;
    const engine::Transform& transform = GetTransform();
    std::vector<const Vehicle*> inside;
    for (const engine::Ref<engine::Collider>& ref :
         engine::Physics(*GetWorld())
             .OverlapBox(transform.Position(), box->size * 0.5f, transform.Rotation(),
                         VehicleReferences::LayerMask_vehicle(), false)) {
        const engine::Collider* collider = ref.Get();
        Vehicle* vehicle = nullptr;
        // The collider hit may sit on a child part, so the car is looked for up the parent chain.
        if (collider == nullptr ||
            !HelperExtensions::TryToGetComponentInParent(collider->GetTransform(), 5, vehicle)) {
            continue;
        }
        if (vehicle == currentVehicleInside) continue;
        if (std::find(inside.begin(), inside.end(), vehicle) == inside.end()) inside.push_back(vehicle);
    }
    return static_cast<int>(inside.size());
}
