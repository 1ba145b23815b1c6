/*
 * Switches a prop's body between kinematic and dynamic, and runs its one-way path from a vehicle
 * hit to deactivation. EnablePhysics and DisablePhysics work only until _hasBeenTriggered is set;
 * a body still moving when disabled is left to FixedUpdate, which freezes it once at rest.
 * OnCollisionEnter filters hits and hands accepted ones to KnockOver, whose delayed call leads to
 * SinkIntoGround.
 */
#include "Other/BreakableObject.h"

#include <algorithm>

#include "Player_User/InteractableObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace {

bool IsCarMarker(const InteractableObject* marker) {
    return marker != nullptr && marker->GetInteractableObjectType() == InteractableObjectType::Vehicle;
}

// The hitting collider's own object, or the body it moves with (a car's aim marker sits on a
// child of the car's body).
bool HitByVehicle(const engine::Collision& collision) {
    if (const engine::SceneObject* object = collision.object.Get()) {
        if (IsCarMarker(object->GetComponent<InteractableObject>())) return true;
    }
    const engine::Rigidbody* body = collision.rigidbody.Get();
    if (body == nullptr) return false;
    // The search starts at the body's object, so a marker on a sibling of the hitting collider is
    // found too.
    for (const InteractableObject* marker : body->GetObject().GetComponentsInChildren<InteractableObject>()) {
        if (IsCarMarker(marker)) return true;
    }
    return false;
}

}  // namespace

void BreakableObject::Start() { CollectParts(); }

engine::Rigidbody* BreakableObject::PhysicsBody() const { return _body.Get(); }

void BreakableObject::CollectParts() {
    // The public entry points call this as well as Start, so a prop reached before its Start still
    // has its parts; the flag makes the gathering happen once.
    if (_collected) return;
    _collected = true;
    if (_childColliders.empty()) {
        for (engine::Collider* collider : GetObject().GetComponentsInChildren<engine::Collider>(true))
            _childColliders.emplace_back(collider);
    }
    if (_body.Get() == nullptr) _body = GetObject().GetComponentInChildren<engine::Rigidbody>(true);
}

void BreakableObject::EnablePhysics() {
    CollectParts();
    if (_hasBeenTriggered) return;
    // Cancels a pending freeze, or FixedUpdate would turn the body kinematic again while it is
    // wanted loose.
    _settling = false;
    if (engine::Rigidbody* body = _body.Get()) {
        body->isKinematic = false;
        body->WakeUp();
    }
}

void BreakableObject::DisablePhysics() {
    CollectParts();
    if (_hasBeenTriggered) return;
    engine::Rigidbody* body = _body.Get();
    if (body == nullptr || body->isKinematic) return;
    // Both speeds must be low: a prop spinning on the spot at 1 rad/s is not at rest although its
    // linear speed is zero.
    const bool atRest =
        glm::length(body->Velocity()) < kRestSpeed && glm::length(body->AngularVelocity()) < kRestSpeed;
    _settling = !atRest;
    if (atRest) body->isKinematic = true;
}

void BreakableObject::FixedUpdate() {
    if (!_settling) return;
    engine::Rigidbody* body = _body.Get();
    // A knock-over or a lost body ends the wait without freezing anything.
    if (_hasBeenTriggered || body == nullptr) {
        _settling = false;
        return;
    }
    if (body->IsSleeping() ||
        (glm::length(body->Velocity()) < kRestSpeed && glm::length(body->AngularVelocity()) < kRestSpeed)) {
        _settling = false;
        body->isKinematic = true;
    }
}

void BreakableObject::OnCollisionEnter(const engine::Collision& collision) {
    CollectParts();
    engine::Rigidbody* body = _body.Get();
    // The triggered flag makes later hits harmless, so the sink delay is started by the first
    // accepted hit alone.
    if (_hasBeenTriggered || body == nullptr || body->isKinematic) return;
    if (!HitByVehicle(collision)) return;
    // KnockOver takes the hitter's velocity relative to the prop, which is the reported relative
    // velocity with its sign turned.
    KnockOver(-collision.relativeVelocity);
}

void BreakableObject::KnockOver(const glm::vec3& hitVelocity) {
    _hasBeenTriggered = true;
    _settling = false;
    GetObject().SetLayer(_ignoreCameraLayer);
    if (engine::Rigidbody* body = _body.Get()) {
        body->constraints = engine::Rigidbody::FreezeNone;
        // Our cars are boxes that meet a prop flat on, which would shove it along upright:
        // the hit is passed on high up the prop, as a bumper and a bonnet would, so it tips.
        const glm::vec3 flat(hitVelocity.x, 0.0f, hitVelocity.z);
        const float speed = glm::length(flat);
        // Also keeps the division by speed below away from zero, as when the hit is purely
        // vertical.
        if (speed > kMinTippingSpeed) {
            const engine::Transform& t = GetTransform();
            // Twice the centre of mass stands for the top: a centre at local (0, 0.5, 0) puts the
            // push 1 unit along the prop's own up axis, even when it leans.
            const glm::vec3 top = t.Position() + t.Rotation() * (body->centerOfMass * 2.0f);
            // With a mass of 10 and a hit at 8 m/s, the speed is capped at 6 and the impulse is 10
            // * 6 * 0.65 = 39.
            body->AddForceAtPosition(
                flat / speed * (body->mass * std::min(speed, kMaxTippingSpeed) * kTippingShare), top,
                engine::ForceMode::Impulse);
        }
    }
    engine::Ref<BreakableObject> self(this);
    engine::Tweens(GetWorldRef())
        .DelayedCall(
            kSinkDelaySeconds,
            [self] {
                if (BreakableObject* prop = self.Get()) prop->SinkIntoGround();
            },
            engine::TimeMode::Game, &GetObject(), "SinkIntoGround");
}

void BreakableObject::SinkIntoGround() {
    CollectParts();
    // A second call would otherwise schedule a second deactivation.
    if (_sinking) return;
    _sinking = true;
    for (const engine::Ref<engine::Collider>& collider : _childColliders) {
        if (engine::Collider* c = collider.Get()) c->isTrigger = true;
    }
    if (engine::Rigidbody* body = _body.Get()) {
        // A kinematic body ignores gravity, so a prop sunk without having been knocked over must
        // be made dynamic to fall.
        body->isKinematic = false;
        body->WakeUp();
    }
    engine::Ref<engine::SceneObject> object(&GetObject());
    engine::Tweens(GetWorldRef())
        .DelayedCall(
            kDeactivateDelaySeconds,
            [object] {
                if (engine::SceneObject* o = object.Get()) o->SetActive(false);
            },
            engine::TimeMode::Real, &GetObject(), "DeactivateSunkProp");
}
