#pragma once
// AI_RepairManager: the mechanic of the repair shop. He waits at his idle point, facing his
// post, where the player can talk to him (once the tutorial is complete and no repair is
// running); sent to work, he walks to his repair point, fires "Repair", shows the welding
// sparks and tells the shop to start; sent back, he walks to his idle point and turns to his
// post again.
//
// Animation parameters: "IsMale", "Mechanic", "Walk" (bools), the trigger "Repair"; layer 1
// carries his idle gestures. The shop is reached through hooks so the characters do not
// depend on it: `startRepairing` when he reaches the car, `shopBusy` while a repair runs.

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "AI_Bots/AI.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class AimConstraint;
class BoxCollider;
class NavMeshAgent;
class VirtualCamera;
class SceneObject;
}  // namespace engine
class PersonPose;

class AI_RepairManager : public AI {
public:
    static constexpr float kArrivalDistance = 0.5f;  // m
    static constexpr float kFirstIdleDelay = 3.0f;   // game seconds after the start
    static constexpr float kTurnSeconds = 1.0f;
    static constexpr int kTalkCameraPriority = 2;
    static constexpr int kIdleCameraPriority = -10;

    engine::Ref<engine::AimConstraint> object_aimConstraint;
    engine::Ref<engine::SceneObject> _idleStandPoint;
    engine::Ref<engine::SceneObject> _repairing_standPoint;
    engine::Ref<engine::SceneObject> _info_Object;
    engine::Ref<engine::BoxCollider> _objectCollider;
    engine::Ref<engine::SceneObject> _ligthSparkEffectAndParticle;
    engine::Ref<engine::VirtualCamera> _vc_ai;  // on while the player talks to him

    // The shop starts its repair (he stands at the car).
    std::function<void()> startRepairing;
    // A repair is running: he stays untalkable at his post until it is handed back.
    std::function<bool()> shopBusy;

    static engine::AnimatorController Controller();

    void GoAndStandAtIdlePoint();
    void GoAndRepairVehicle();
    void Toggle_HUD(bool activeStatus);
    void Change_ObjectCollider_EnabledState(bool activeState);
    // At his post again after a repair was handed back: talkable when the tutorial allows.
    void RefreshTalkable();
    void Set_VC_ActiveState(bool active) override;

    bool IsRepairing() const { return _isRepairing; }
    bool TravelFinished() const { return _travelFinished; }
    bool Talkable() const;
    bool SparksShowing() const;
    // "idle", "walkingToCar", "repairing" or "walkingBack".
    std::string_view PhaseName() const;

    std::string_view TypeName() const override { return "AI_RepairManager"; }

protected:
    void Start() override;
    void Update() override;

private:
    void WalkTo(engine::SceneObject& point);
    void Arrived();
    void LookTowardsTargetDirection(float delay);
    void SetWalk(bool walk);
    void ShowSparks(bool show);
    float DistanceTo(const engine::SceneObject& point) const;

    bool _isRepairing = false;
    bool _travelFinished = true;
    bool _atPost = false;
    engine::Ref<engine::SceneObject> _destinationPoint;
    engine::Ref<engine::NavMeshAgent> _navigationAgent;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<PersonPose> _pose;
};
