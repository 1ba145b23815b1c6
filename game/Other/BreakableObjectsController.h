#pragma once
// BreakableObjectsController: the breakable zone, a sphere trigger on a child of the player
// that travels with the player's car while it is driven. A breakable prop (a collider on a
// layer of `_breakableLayerMask` whose object, or whose body's object, carries a
// BreakableObject) entering the sphere turns dynamic, so the car can knock it over; leaving it
// turns it kinematic again. The zone is switched on when the player gets into a car and off
// when the player gets out; switching it off also turns the props still inside it kinematic
// again (a hidden trigger reports no exits), so a parked car never stands among loose props.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SphereCollider;
}
class BreakableObject;

class BreakableObjectsController : public engine::Component, public engine::TriggerListener {
public:
    // The zone's own layer, which meets the breakable layer only: it moves with the car's body,
    // so any trigger it touched (a region's) would be reported to the car as the car's own.
    static constexpr int kLayer_breakableZone = 13;

    std::uint32_t _breakableLayerMask = 0;
    // The sphere trigger on this object (found when first needed).
    engine::Ref<engine::SphereCollider> _triggerCollider;
    // The sphere's radius once the trigger is found.
    float _defaultRadius = 4.0f;

    // Moves the zone to `position` (world), sets the sphere to `radius` (the default radius
    // when it is not positive) and switches it on.
    void ActivateZone(const glm::vec3& position, float radius);
    void DeactivateZone();
    bool IsZoneActive() const;
    float Radius() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::string_view TypeName() const override { return "BreakableObjectsController"; }

protected:
    void Start() override;

private:
    void TakeTrigger();
    BreakableObject* BreakableOf(engine::Collider& other) const;

    bool _triggerTaken = false;
    // Props made dynamic by the zone and not yet let go.
    std::vector<engine::Ref<BreakableObject>> _inside;
};
