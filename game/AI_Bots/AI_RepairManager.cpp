/*
 * Drives a repair mechanic between an idle post, where the player can talk to him, and the point
 * where he works on a car. Two flags carry his state: _isRepairing says which errand he is on,
 * _travelFinished whether he has got there. An order picks _destinationPoint and normally starts a
 * walk; Update then watches the distance, and Arrived either begins the repair and calls
 * startRepairing, or settles him at his post. Talking depends on one collider, which
 * RefreshTalkable switches on only while he is at his post.
 */
#include "AI_Bots/AI_RepairManager.h"

#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "Player_User/PlayerHandler.h"
#include "Visuals/PersonPose.h"
#include "engine/animation/AimConstraint.h"
#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr const char* kLabel = "AI_RepairManager";
// Shared by every turn he makes, so a new turn or a new walk can kill the one still running.
constexpr int kTurnTweenId = 51;

}  // namespace

// The Gestures layer is the one raised and lowered elsewhere through SetLayerWeight(1, ...); it
// starts at weight 0, so it adds nothing until he stands at his post. Repair can be triggered from
// any state, but its one way out is Walk turning true, which WalkTo does when he is sent off
// again.
engine::AnimatorController AI_RepairManager::Controller() {
    engine::AnimatorController c;
    c.AddBool("Walk").AddBool("IsMale", true).AddBool("Mechanic").AddTrigger("Repair");
    c.AddLayer("Gestures", 0.0f);
    c.AddState("Idle", "Idle", 3.0f, true)
        .AddState("Walk", "Walk", 1.1f, true)
        .AddState("Repair", "Repair", 2.0f, true);
    c.AddTransition("Idle", "Walk").When("Walk", engine::AnimatorConditionMode::True).Blend(0.2f);
    c.AddTransition("Walk", "Idle").When("Walk", engine::AnimatorConditionMode::False).Blend(0.2f);
    c.AddAnyStateTransition("Repair").OnTrigger("Repair");
    c.AddTransition("Repair", "Walk").When("Walk", engine::AnimatorConditionMode::True).Blend(0.2f);
    return c;
}

void AI_RepairManager::Start() {
    _navigationAgent = GetObject().GetComponent<engine::NavMeshAgent>();
    _animator = GetObject().GetComponent<engine::Animator>();
    _pose = GetObject().GetComponent<PersonPose>();
    // He stays closed to talk until LookTowardsTargetDirection marks him at his post.
    Change_ObjectCollider_EnabledState(false);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("IsMale", isMale);
        animator->SetBool("Mechanic", true);
    }
    // Aims the constraint at the player's main camera; if any link to that camera is null, the
    // target is left as it was.
    if (engine::AimConstraint* aim = object_aimConstraint.Get()) {
        const ReferenceManager* refs = ReferenceManager::Instance();
        if (refs != nullptr && refs->playerHandler.Get() != nullptr &&
            refs->playerHandler->mainCamera.Get() != nullptr)
            aim->SetTarget(refs->playerHandler->mainCamera);
    }
    ShowSparks(false);
    engine::Ref<AI_RepairManager> self(this);
    engine::Tweens(GetWorldRef())
        .DelayedCall(
            kFirstIdleDelay,
            [self] {
                // Unless he was sent to a car meanwhile.
                AI_RepairManager* mechanic = self.Get();
                if (mechanic != nullptr && !mechanic->_isRepairing) mechanic->GoAndStandAtIdlePoint();
            },
            engine::TimeMode::Game, &GetObject(), "FirstIdle");
}

// Before the first order there is no destination, so nothing happens. Arrived sets
// _travelFinished, so it runs once per walk and startRepairing isn't called again on every frame.
void AI_RepairManager::Update() {
    if (_travelFinished) return;
    engine::SceneObject* point = _destinationPoint.Get();
    if (point == nullptr) return;
    if (DistanceTo(*point) > kArrivalDistance) return;
    Arrived();
}

// Height is dropped so that a stand point above or below his origin still counts as reached. An
// offset of (3, 0.9, 4) gives 5, whatever the middle value.
float AI_RepairManager::DistanceTo(const engine::SceneObject& point) const {
    glm::vec3 d = point.GetTransform().Position() - GetTransform().Position();
    d.y = 0.0f;
    return glm::length(d);
}

void AI_RepairManager::Arrived() {
    _travelFinished = true;
    // He counts as arrived within kArrivalDistance, which can be before the agent's path ends, so
    // the agent is halted here.
    if (engine::NavMeshAgent* agent = _navigationAgent.Get(); agent != nullptr && agent->HasPath())
        agent->SetStopped(true);
    // Has to come before the repair branch: it sets the pose to "Idle", which would overwrite
    // "Talk", and a Walk flag still true would pull the animator straight back out of Repair.
    SetWalk(false);
    if (_isRepairing) {
        LookTowardsTargetDirection(0.0f);
        if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Repair");
        if (PersonPose* pose = _pose.Get()) pose->SetState("Talk");
        ShowSparks(true);
        // Called last, so whoever listens already finds PhaseName at "repairing" and the sparks
        // on. With no callback set, he just plays the repair.
        if (startRepairing) startRepairing();
    } else {
        LookTowardsTargetDirection(0.0f);
    }
}

// Ends a repair or settles him at the start. Without an idle point only the sparks go off:
// _isRepairing and the destination keep their values.
void AI_RepairManager::GoAndStandAtIdlePoint() {
    ShowSparks(false);
    engine::SceneObject* point = _idleStandPoint.Get();
    if (point == nullptr) {
        engine::Log::Write(kLabel, "GoAndStandAtIdlePoint > no idle point; he stays where he is");
        return;
    }
    _destinationPoint = point;
    // Must be cleared before the turn or the walk, since LookTowardsTargetDirection and Arrived
    // read it to choose between post and repair.
    _isRepairing = false;
    // Already close enough, so he skips the walk and only turns, which also opens him to talk.
    if (DistanceTo(*point) <= kArrivalDistance) {
        _travelFinished = true;
        SetWalk(false);
        LookTowardsTargetDirection(0.0f);
        return;
    }
    WalkTo(*point);
}

void AI_RepairManager::GoAndRepairVehicle() {
    Change_ObjectCollider_EnabledState(false);
    // With this false, a RefreshTalkable call during the repair can't switch the collider back on.
    _atPost = false;
    if (engine::SceneObject* info = _info_Object.Get()) info->SetActive(false);
    if (engine::Animator* animator = _animator.Get()) animator->SetLayerWeight(1, 0.0f);
    engine::SceneObject* point = _repairing_standPoint.Get();
    if (point == nullptr) {
        engine::Log::Write(kLabel, "GoAndRepairVehicle > no repair point; the repair starts where he stands");
        _isRepairing = true;
        // No walk means Update would not report an arrival, so it is called directly;
        // startRepairing then runs before this method returns.
        Arrived();
        return;
    }
    _destinationPoint = point;
    _isRepairing = true;
    WalkTo(*point);
}

void AI_RepairManager::WalkTo(engine::SceneObject& point) {
    _travelFinished = false;
    _atPost = false;
    // A turn left over from the last stop would otherwise go on rotating him while he walks.
    engine::Tweens(GetWorldRef()).KillById(&GetObject(), kTurnTweenId);
    const glm::vec3 target = point.GetTransform().Position();
    engine::NavMeshAgent* agent = _navigationAgent.Get();
    if (agent != nullptr && agent->SetDestination(target)) {
        // Arrived leaves the agent stopped, so each new walk has to release it.
        agent->SetStopped(false);
    } else {
        // No way on the navigation mesh: he steps there, so the shop never waits on him.
        engine::Log::Write(kLabel, "no path to " + point.Name() + "; he steps there");
        if (agent != nullptr) agent->Warp(target);
        GetTransform().SetPosition(target);
    }
    // Set even after a step: the next Update finds him at the point and calls Arrived, so both
    // routes finish the same way.
    SetWalk(true);
}

// Turns him to the rotation of the stand point itself, not to face towards it, so the way that
// point is set in the scene decides where he looks. At his post, talk, gestures and info object
// come on at once, without waiting for the delay or the turn.
void AI_RepairManager::LookTowardsTargetDirection(float delay) {
    if (!_isRepairing) {
        _atPost = true;
        RefreshTalkable();
        if (engine::Animator* animator = _animator.Get()) animator->SetLayerWeight(1, 1.0f);
        if (engine::SceneObject* info = _info_Object.Get()) info->SetActive(true);
    }
    engine::SceneObject* point = _destinationPoint.Get();
    if (point == nullptr) return;
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    tweens.KillById(&GetObject(), kTurnTweenId);
    engine::Ref<engine::SceneObject> self(&GetObject());
    // Copied now, so the completion acts on the errand this turn was started for, even if he gets
    // another order meanwhile.
    const bool repairing = _isRepairing;
    tweens.Rotate(GetObject(), point->GetTransform().Rotation(), kTurnSeconds)
        .SetDelay(delay)
        .SetId(kTurnTweenId)
        .SetOwner(&GetObject())
        .OnComplete([self, repairing] {
            if (repairing) return;
            const ReferenceManager* refs = ReferenceManager::Instance();
            PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
            const GamePlayManager* manager = GamePlayManager::Instance();
            // Skipped during a conversation, so the end of a turn doesn't take away the person the
            // player is talking to.
            if (player != nullptr && (manager == nullptr || !manager->talkingToAI))
                player->DropAIRef(self.Get());
        });
}

// All three must hold: at his post, shop not busy, onboarding complete. An unset shopBusy counts
// as not busy. The result is not kept up to date by Update, so a change in the shop or onboarding
// shows only at the next call.
void AI_RepairManager::RefreshTalkable() {
    const bool busy = shopBusy && shopBusy();
    Change_ObjectCollider_EnabledState(_atPost && !busy && GeneralData::Instance().OnBoardingComplete());
}

void AI_RepairManager::Set_VC_ActiveState(bool active) {
    AI::Set_VC_ActiveState(active);
    if (engine::VirtualCamera* camera = _vc_ai.Get())
        camera->SetPriority(active ? kTalkCameraPriority : kIdleCameraPriority);
}

// Changes only what is displayed; whether he can be talked to stays with the collider.
void AI_RepairManager::Toggle_HUD(bool activeStatus) {
    if (engine::SceneObject* info = _info_Object.Get()) info->SetActive(activeStatus);
    if (engine::AimConstraint* aim = object_aimConstraint.Get()) aim->GetObject().SetActive(activeStatus);
}

void AI_RepairManager::Change_ObjectCollider_EnabledState(bool activeState) {
    engine::BoxCollider* collider = _objectCollider.Get();
    if (collider != nullptr && collider->IsEnabled() != activeState) collider->SetEnabled(activeState);
}

bool AI_RepairManager::Talkable() const {
    const engine::BoxCollider* collider = _objectCollider.Get();
    return collider != nullptr && collider->IsEnabled();
}

bool AI_RepairManager::SparksShowing() const {
    const engine::SceneObject* sparks = _ligthSparkEffectAndParticle.Get();
    return sparks != nullptr && sparks->IsActiveSelf();
}

// Walking is told from standing by _travelFinished alone: on a repair errand, false gives
// "walkingToCar" and true gives "repairing".
std::string_view AI_RepairManager::PhaseName() const {
    if (_isRepairing) return _travelFinished ? "repairing" : "walkingToCar";
    return _travelFinished ? "idle" : "walkingBack";
}

void AI_RepairManager::SetWalk(bool walk) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool("Walk", walk);
    if (PersonPose* pose = _pose.Get()) pose->SetState(walk ? "Walk" : "Idle");
}

void AI_RepairManager::ShowSparks(bool show) {
    if (engine::SceneObject* sparks = _ligthSparkEffectAndParticle.Get()) sparks->SetActive(show);
}
