#pragma once
// BreakableObject: a street prop that stands still until the player's car comes near, falls
// over when the car hits it, and then sinks away.
//
// Its body stays kinematic (nothing moves it, the walking player cannot shove it) until the
// player's breakable zone (BreakableObjectsController) reaches it and makes it dynamic; the
// zone leaving makes it kinematic again once it has come to rest (a prop another prop sent
// rocking settles first instead of freezing at a slant). A hit by a collider whose object
// carries a car's aim marker (an InteractableObject of type Vehicle, on the car or under the
// body it moves with) while the prop is dynamic knocks it over: it goes to
// `_ignoreCameraLayer`, its body's constraints are released, it is tipped from the top, and
// 5 s of game time later SinkIntoGround turns its colliders into triggers so it drops through
// the ground; 3 s of real time after that the object is deactivated. A knocked-over prop no
// longer answers the zone. A kinematic prop is never knocked over: only a car driven up to
// it, whose zone made it dynamic, can do that.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/CollisionListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class BreakableObject : public engine::Component, public engine::CollisionListener {
public:
    // The layer the world's breakable props stand on, where the breakable zone looks.
    static constexpr int kLayer_breakable = 12;
    static constexpr float kSinkDelaySeconds = 5.0f;        // game time, after the hit
    static constexpr float kDeactivateDelaySeconds = 3.0f;  // real time, after sinking starts
    // Hit speeds (m/s) between which the tipping push grows with the hit.
    static constexpr float kMinTippingSpeed = 0.1f;
    static constexpr float kMaxTippingSpeed = 6.0f;
    // The share of the prop's momentum at the hit speed passed on at its top.
    static constexpr float kTippingShare = 0.65f;
    // m/s and rad/s under which a loose prop counts as at rest.
    static constexpr float kRestSpeed = 0.05f;

    engine::Ref<engine::Rigidbody> _body;
    int _ignoreCameraLayer = 6;
    // Every collider under the object when left empty.
    std::vector<engine::Ref<engine::Collider>> _childColliders;

    engine::Rigidbody* PhysicsBody() const;
    bool HasBeenTriggered() const { return _hasBeenTriggered; }
    bool IsSinking() const { return _sinking; }

    // Dynamic / kinematic body, unless the prop has been knocked over; a moving body turns
    // kinematic when it has settled (below kRestSpeed).
    void EnablePhysics();
    void DisablePhysics();
    bool IsSettling() const { return _settling; }
    // Colliders become triggers, so the prop falls through the ground; deactivated 3 s later.
    void SinkIntoGround();

    void OnCollisionEnter(const engine::Collision& collision) override;

    std::string_view TypeName() const override { return "BreakableObject"; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void CollectParts();
    // `hitVelocity`: the hitter's velocity relative to the prop at the contact (m/s).
    void KnockOver(const glm::vec3& hitVelocity);

    bool _hasBeenTriggered = false;
    bool _sinking = false;
    bool _settling = false;  // to turn kinematic once at rest
    bool _collected = false;
};
