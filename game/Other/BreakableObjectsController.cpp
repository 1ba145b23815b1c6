/*
 * Keeps a list of the props its sphere trigger has loosened, so they can be frozen again. Trigger
 * entries add to the list and exits remove from it, both finding the prop through BreakableOf.
 * DeactivateZone releases whatever is left before the object goes inactive.
 */
#include "Other/BreakableObjectsController.h"

#include <algorithm>

#include "Other/BreakableObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void BreakableObjectsController::Start() { TakeTrigger(); }

void BreakableObjectsController::TakeTrigger() {
    if (_triggerTaken) return;
    // Taken once only: were Start to run after ActivateZone, a second reading would store that
    // call's radius as the default.
    _triggerTaken = true;
    if (_triggerCollider.Get() == nullptr)
        _triggerCollider = GetObject().GetComponent<engine::SphereCollider>();
    if (const engine::SphereCollider* sphere = _triggerCollider.Get()) _defaultRadius = sphere->radius;
}

void BreakableObjectsController::ActivateZone(const glm::vec3& position, float radius) {
    // Must come before the radius is overwritten, so that the default is the sphere's original
    // radius.
    TakeTrigger();
    GetTransform().SetPosition(position);
    if (engine::SphereCollider* sphere = _triggerCollider.Get())
        sphere->radius = radius > 0.0f ? radius : _defaultRadius;
    // Switched on last, with position and radius already set, so the zone does not start at its
    // previous place.
    GetObject().SetActive(true);
}

void BreakableObjectsController::DeactivateZone() {
    std::vector<engine::Ref<BreakableObject>> inside;
    // The list is emptied first, so an exit arriving during the loop cannot alter the vector being
    // walked.
    inside.swap(_inside);
    for (const engine::Ref<BreakableObject>& prop : inside) {
        if (BreakableObject* p = prop.Get()) p->DisablePhysics();
    }
    GetObject().SetActive(false);
}

bool BreakableObjectsController::IsZoneActive() const { return GetObject().IsActiveInHierarchy(); }

float BreakableObjectsController::Radius() const {
    const engine::SphereCollider* sphere = _triggerCollider.Get();
    return sphere != nullptr ? sphere->radius : _defaultRadius;
}

BreakableObject* BreakableObjectsController::BreakableOf(engine::Collider& other) const {
    // Masking with 31 keeps the shift within 32 bits; layer 12 tests bit 4096. A mask of zero
    // accepts no collider.
    if ((_breakableLayerMask & (1u << (other.GetObject().Layer() & 31))) == 0) return nullptr;
    if (BreakableObject* prop = other.GetObject().GetComponent<BreakableObject>()) return prop;
    // Covers a collider on a child object, whose prop component sits with the body.
    const engine::Rigidbody* body = other.AttachedRigidbody();
    return body != nullptr ? body->GetObject().GetComponent<BreakableObject>() : nullptr;
}

void BreakableObjectsController::OnTriggerEnter(engine::Collider& other) {
    BreakableObject* prop = BreakableOf(other);
    if (prop == nullptr) return;
    prop->EnablePhysics();
    // A prop with several colliders can enter several times but is listed once.
    if (std::none_of(_inside.begin(), _inside.end(), [prop](const auto& r) { return r.Get() == prop; }))
        _inside.emplace_back(prop);
}

void BreakableObjectsController::OnTriggerExit(engine::Collider& other) {
    BreakableObject* prop = BreakableOf(other);
    if (prop == nullptr) return;
    prop->DisablePhysics();
    // Entries whose prop no longer exists are dropped in the same pass.
    std::erase_if(_inside, [prop](const auto& r) { return r.Get() == nullptr || r.Get() == prop; });
}
