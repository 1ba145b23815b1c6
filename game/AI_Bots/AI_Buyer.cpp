/*
 * Drives one buyer from its arrival in the world to its removal: it walks to a stand point at the
 * car, waits there on a patience timer and walks off once Refused runs. Initialize has to come
 * before Start, or the buyer unloads itself. Each trip is a queue of waypoints that TravelTo fills
 * and Update works through; Arrive then uses _walkingToVehicle to choose between starting the wait
 * and dismissing the buyer. _refused, _dismissed and _reacting keep the ending steps from running
 * twice, as timers, animation events and other objects can all lead to them.
 */
#include "AI_Bots/AI_Buyer.h"

#include <glm/gtc/quaternion.hpp>

#include "AI_Bots/BuyerRoute.h"
#include "AI_Bots/BuyerSpeechOverlay.h"
#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/SavedVehicleData.h"
#include "Location/GarageHandler.h"
#include "Other/ObjectHighlightController.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleReferences.h"
#include "Vehicle/VehicleRegistry.h"
#include "Visuals/PersonPose.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kLabel = "AI_Buyer";
// Each buyer takes its own number in Start, which later serves as the id of its turning tween.
int nextInstanceId = 1;

void Write(const std::string& detail) { engine::Log::Write(kLabel, detail); }

PlayerHandler* Player() {
    const ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->playerHandler.Get() : nullptr;
}

bool Talking() {
    const GamePlayManager* manager = GamePlayManager::Instance();
    return manager != nullptr && manager->talkingToAI;
}

}  // namespace

// Builds the state graph: Idle and Walk follow the Walk flag, while a reaction can start from any
// state, its clip picked by AnimationNumber. The Deal trigger with AnimationNumber 1 enters
// Deal_1. Refused puts the same state names together for its fallback, so the two must stay in
// step.
engine::AnimatorController AI_Buyer::Controller(float reactionSeconds) {
    engine::AnimatorController c;
    c.AddBool("Walk")
        .AddBool("IsMale", true)
        .AddInt("AnimationNumber")
        .AddTrigger("Deal")
        .AddTrigger("NoDeal");
    c.AddTrigger("Offer").AddLayer("Talk", 0.0f);
    c.AddState("Idle", "Idle", 3.0f, true).AddState("Walk", "Walk", 1.1f, true);
    for (const char* reaction : {"Deal", "NoDeal"}) {
        for (int variant = 0; variant < 2; ++variant) {
            const std::string state = std::string(reaction) + "_" + std::to_string(variant);
            c.AddState(state, state, reactionSeconds);
            c.AddEvent(state, "ReactionEnd", 1.0f);
            c.AddAnyStateTransition(state).OnTrigger(reaction).When(
                "AnimationNumber", engine::AnimatorConditionMode::Equals, static_cast<float>(variant));
            // A reaction leads straight into walking once Leave has set the flag, without passing
            // through Idle.
            c.AddTransition(state, "Walk").When("Walk", engine::AnimatorConditionMode::True);
        }
    }
    c.AddTransition("Idle", "Walk").When("Walk", engine::AnimatorConditionMode::True).Blend(0.2f);
    c.AddTransition("Walk", "Idle").When("Walk", engine::AnimatorConditionMode::False).Blend(0.2f);
    return c;
}

// ---------------------------------------------------------------- start

void AI_Buyer::Initialize(Vehicle& vehicle, BuyerType buyerType) {
    _vehicle = &vehicle;
    _buyerType = buyerType;
    _initialized = true;
}

void AI_Buyer::Start() {
    _instanceID_object = nextInstanceId++;
    if (_vc_ai.Get() == nullptr) _vc_ai = GetObject().GetComponentInChildren<engine::VirtualCamera>(true);
    Vehicle* vehicle = _vehicle.Get();
    if (!_initialized || vehicle == nullptr) {
        Write(GetObject().Name() + " > no car to come for; unloaded");
        UnloadSelf();
        return;
    }
    vehicle->AddBuyerRef(*this);
    _animator = GetObject().GetComponent<engine::Animator>();
    _navigationAgent = GetObject().GetComponent<engine::NavMeshAgent>();
    _speaker = GetObject().GetComponent<engine::AudioSource>();
    _pose = GetObject().GetComponent<PersonPose>();
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("IsMale", _isMale);
        // A reaction's end event sends the buyer home.
        engine::Ref<AI_Buyer> self(this);
        // The listener holds a Ref and checks it on each event, in case the buyer is already gone.
        animator->onEvent.AddListener([self](const engine::AnimatorEvent& event) {
            AI_Buyer* buyer = self.Get();
            if (buyer != nullptr && event.name == "ReactionEnd") buyer->ReactionEnded();
        });
    }
    isMale = _isMale;
    // The collider stays off during the walk; Arrive turns it on.
    SetTalkable(false);
    GarageHandler* garage = GarageHandler::Instance();
    if (garage != nullptr) ++garage->numberOfBuyersTillNow;
    _buyerNumber = garage != nullptr ? garage->numberOfBuyersTillNow : 1;
    // The order matters: SelectBuyer reads _buyerNumber and sets the floor and ceiling factors,
    // from which SetInitialBid then makes the prices.
    SelectBuyer();
    SetInitialBid();
    TravelToStandPoint();
    if (BuyerSpeechOverlay* overlay = _buyerSpeechOverlay.Get()) overlay->SetSpeechText(-1);
}

BuyerCarCondition AI_Buyer::CarCondition() const {
    const Vehicle* vehicle = _vehicle.Get();
    const VehiclePhysicalStatus* status = vehicle != nullptr ? vehicle->PhysicalStatus() : nullptr;
    // Without a car or a status the default condition is used.
    if (status == nullptr) return {};
    return {status->BrokenPiecesCount() >= 1, status->DirtyValue() >= 1};
}

void AI_Buyer::SelectBuyer() {
    const BuyerCarCondition car = CarCondition();
    // Any type but Economy is kept as given and marks the buyer as special. Economy means that the
    // class is still open, and the draw below may replace it.
    if (_buyerType != BuyerType::Economy) {
        _specielBuyer = true;
    } else {
        GeneralData& data = GeneralData::Instance();
        const BuyerClassRules rules{data.CanEconomyBuyersSpawn(), data.CanLuxuryBuyersSpawn(),
                                    data.CanLuxuryPlusBuyersSpawn(), data.LuxuryCustomerThreshold(),
                                    data.LuxuryPlusCustomerThreshold()};
        RandomBuyerDraws draws(GetWorldRef().GetRandom());
        _buyerType = DrawBuyerClass(car, rules, _buyerNumber, draws);
    }
    // Keeps a pointer into the world's table of ranges, so that table has to outlive its use here.
    _buyerExpense = &BuyerExpenseRanges::Of(GetWorldRef()).Of(_buyerType);
    const Vehicle* vehicle = _vehicle.Get();
    const ::VehicleRegistry* entry = vehicle != nullptr ? vehicle->VehicleRegistry() : nullptr;
    // A car without a registry entry is treated as the first price tier.
    const VehiclePriceTier tier = entry != nullptr ? entry->vehiclePriceTier : VehiclePriceTier::Tier_1;
    const BuyerPriceFactors factors =
        PriceFactorsFor(_buyerExpense->Range(tier), car, _buyerType, _specielBuyer);
    _floorPrice = factors.floorPrice;
    _ceilingPrice = factors.ceilingPrice;
    _haggleChances = _buyerExpense->haggleChances;
}

void AI_Buyer::SetInitialBid() {
    const Vehicle* vehicle = _vehicle.Get();
    const ::SavedVehicleData* record = vehicle != nullptr ? vehicle->SavedVehicleData() : nullptr;
    // The prices then stay at their defaults of 0, and the buyer still walks to the car.
    if (record == nullptr) {
        Write(GetObject().Name() + " > the car has no saved record; the buyer bids nothing");
        return;
    }
    GeneralData& data = GeneralData::Instance();
    RandomBuyerDraws draws(GetWorldRef().GetRandom());
    const BuyerBid bid = FirstBid({_floorPrice, _ceilingPrice}, record->currentMarketValue, record->salePrice,
                                  data.HaggleRange(), data.OnBoardingComplete(), draws);
    initialPrice = bid.initialPrice;
    finalPriceForHaggle = bid.finalPriceForHaggle;
    _haggleAllowed = bid.haggleAllowed;
    updatedOffer = initialPrice;
}

// ---------------------------------------------------------------- walking

void AI_Buyer::SendAgentTo(const glm::vec3& point) {
    engine::NavMeshAgent* agent = _navigationAgent.Get();
    _travelTarget = point;
    if (agent != nullptr && agent->SetDestination(point)) {
        // The agent may settle on a slightly different point than the one asked for. Update
        // measures arrival against _travelTarget, so keeping the asked point could leave the buyer
        // standing just out of reach for good.
        _travelTarget = agent->Destination();
        agent->SetStopped(false);
        return;
    }
    // No way there (no navigation mesh near it): the buyer is put there, and arrives at once.
    Write(GetObject().Name() + " > no path to the destination; the buyer is put there");
    // An old path would otherwise lead the agent away from the spot where it is put.
    if (agent != nullptr && agent->HasPath()) agent->ResetPath();
    GetTransform().SetPosition(point);
}

// Snaps the target to the navigation mesh, or keeps it as it is when no point is found, then
// queues the corners needed to get round the car, followed by the goal itself.
void AI_Buyer::TravelTo(const glm::vec3& target) {
    const glm::vec3 goal = engine::Navigation(GetWorldRef()).SamplePosition(target).value_or(target);
    _goal = goal;
    // Drops the remaining legs of an earlier trip.
    _waypoints.clear();
    const Vehicle* vehicle = _vehicle.Get();
    const engine::BoxCollider* box = vehicle != nullptr ? vehicle->_boundaryBox.Get() : nullptr;
    if (box != nullptr) {
        const engine::Transform& car = box->GetTransform();
        // The route is worked out in the box's own space, where the footprint lies along the axes
        // however the car is turned. A box of 2 by 4.5 is passed as half sizes 1 and 2.25.
        const glm::vec3 from = car.InverseTransformPoint(GetTransform().Position());
        const glm::vec3 to = car.InverseTransformPoint(goal);
        for (const glm::vec2& corner : BuyerRoute::AroundFootprint(
                 {box->center.x, box->center.z}, {box->size.x * 0.5f, box->size.z * 0.5f}, {from.x, from.z},
                 {to.x, to.z}, kCarClearance)) {
            glm::vec3 point = car.TransformPoint({corner.x, to.y, corner.y});
            // The corners are flat points, so each takes its height from the goal.
            point.y = goal.y;
            _waypoints.push_back(point);
        }
    }
    // The goal is always queued last, which also makes front() valid when there are no corners or
    // no car.
    _waypoints.push_back(goal);
    SendAgentTo(_waypoints.front());
    _waypoints.pop_front();
}

void AI_Buyer::TravelToStandPoint() {
    Vehicle* vehicle = _vehicle.Get();
    engine::SceneObject* point = vehicle != nullptr ? vehicle->Get_EmptyStandPoint() : nullptr;
    if (point == nullptr) {
        Write(GetObject().Name() + " > no free stand point at the car; the buyer goes home at once");
        DismissBuyer();
        return;
    }
    // The buyer becomes a child of the point, keeping its place in the world, and is therefore
    // hidden and shown together with it. Refused detaches it again.
    GetObject().SetParent(point, true);
    _standPoint = point;
    _walkingToVehicle = true;
    _travelFinished = false;
    TravelTo(point->GetTransform().Position());
    SetWalk(true);
}

void AI_Buyer::Update() {
    // Runs before the early returns, so the pose also follows the animator while the buyer stands
    // and reacts.
    SyncPose();
    if (_travelFinished || _dismissed) return;
    const engine::NavMeshAgent* agent = _navigationAgent.Get();
    if (agent != nullptr && agent->PathPending()) return;
    // Arrival is judged by distance to the current leg's target rather than by the agent's state,
    // so a buyer that was put in place without a path arrives too.
    if (glm::distance(GetTransform().Position(), _travelTarget) > kArrivalDistance) return;
    if (!_waypoints.empty()) {
        SendAgentTo(_waypoints.front());
        _waypoints.pop_front();
        return;
    }
    Arrive();
}

void AI_Buyer::Arrive() {
    _travelFinished = true;
    if (engine::NavMeshAgent* agent = _navigationAgent.Get(); agent != nullptr && agent->HasPath())
        agent->SetStopped(true);
    SetWalk(false);
    // The flag tells the two trips apart: the one to the car starts the wait, the one that Leave
    // begins ends in dismissal.
    if (_walkingToVehicle) {
        _walkingToVehicle = false;
        LookAtVehicle(0.0f);
        StartWaitTimer();
        SetTalkable(true);
    } else {
        DismissBuyer();
    }
}

void AI_Buyer::SetWalk(bool walk) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool("Walk", walk);
    SyncPose();
}

// The procedural person shows the animator's state.
void AI_Buyer::SyncPose() {
    const engine::Animator* animator = _animator.Get();
    PersonPose* pose = _pose.Get();
    if (animator == nullptr || pose == nullptr) return;
    const std::string& state = animator->CurrentStateName();
    // Idle with the Walk flag set already counts as walking, so the pose does not lag behind
    // SetWalk until the animator changes state. States such as Deal_0 are shown as Talk.
    const bool walking = state == "Walk" || (state == "Idle" && animator->GetBool("Walk"));
    const char* wanted = walking ? "Walk" : (state == "Idle" || state.empty() ? "Idle" : "Talk");
    if (pose->State() != wanted) pose->SetState(wanted);
}

void AI_Buyer::SetTalkable(bool talkable) {
    if (engine::Collider* collider = _objectCollider.Get()) collider->SetEnabled(talkable);
}

// ---------------------------------------------------------------- at the car

void AI_Buyer::LookAtVehicle(float delay) {
    if (_refused) return;
    if (conversationCameraActive) Set_VC_ActiveState(false);
    const Vehicle* vehicle = _vehicle.Get();
    if (vehicle == nullptr) return;
    glm::vec3 look = vehicle->GetTransform().Position() - GetTransform().Position();
    // Only the heading should change, so the height difference is dropped and the buyer does not
    // tilt.
    look.y = 0.0f;
    // A buyer right above or below the car's origin has no direction to turn to.
    if (glm::dot(look, look) < 1e-8f) return;
    const glm::vec3 own = GetTransform().EulerAngles();
    const float heading = engine::Transform::ToEuler(engine::Transform::LookRotation(look)).y;
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    // Stops an earlier turn, which would otherwise pull the rotation against the new one.
    tweens.KillById(&GetObject(), _instanceID_object);
    engine::Ref<engine::SceneObject> self(&GetObject());
    tweens.Rotate(GetObject(), engine::Transform::FromEuler({own.x, heading, own.z}), kTurnSeconds)
        .SetDelay(delay)
        .SetId(_instanceID_object)
        .SetOwner(&GetObject())
        .OnComplete([self] {
            PlayerHandler* player = Player();
            if (player != nullptr && !Talking()) player->DropAIRef(self.Get());
        });
}

float AI_Buyer::WaitSeconds() const {
    // StartWaitTimer stores the total, which from then on is fixed; 0 means that the wait has not
    // begun and the time is worked out from the current settings.
    if (_waitSeconds > 0.0f) return _waitSeconds;
    const Vehicle* vehicle = _vehicle.Get();
    return static_cast<float>(GeneralData::Instance().Get_WaitTimeForBuyer() +
                              (vehicle != nullptr ? vehicle->ExtraDelayTime() : 0));
}

float AI_Buyer::PatienceLeft() const {
    const BuyerSpeechOverlay* overlay = _buyerSpeechOverlay.Get();
    const engine::Image* filler = overlay != nullptr ? overlay->timerFiller.Get() : nullptr;
    if (_refused) return 0.0f;
    if (!_waitTimer.IsActive() || filler == nullptr) return WaitSeconds();
    // The timer runs by emptying the filler image, so its fill is the share of time left: 0.25 of
    // a 60 second wait is 15 seconds.
    return filler->GetFillAmount() * WaitSeconds();
}

void AI_Buyer::StartWaitTimer() {
    BuyerSpeechOverlay* overlay = _buyerSpeechOverlay.Get();
    if (overlay != nullptr) overlay->Add_AimConstraint_Target(VehicleReferences::MainCamera(GetWorldRef()));
    if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
        tutorial != nullptr && tutorial->saleFirstVehicle_InProgress) {
        // Only the first buyer moves the tutorial on; later ones during that step are merely
        // highlighted.
        if (_buyerNumber == 1) {
            tutorial->Continue(false);
            if (InteractableObject* marker = _interactable.Get()) marker->SetOutlineActive(true);
        }
        Toggle_ObjectHighlighter(true);
    }
    if (GarageHandler* garage = GarageHandler::Instance()) {
        garage->SetNumberOfBuyersInGarage(garage->NumberOfBuyersInGarage() + 1);
        // Remembers that this buyer was counted, so that Refused and DismissBuyer between them
        // take it off the count just once.
        _countedInGarage = true;
    }
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Enter_Bell_Sound(1.0f);
    if (overlay != nullptr) overlay->Set_BuyerSpeechOverlay_ActiveState(true);
    // Stored before the tween starts, so PatienceLeft multiplies by the same length that the tween
    // runs for.
    _waitSeconds = WaitSeconds();
    engine::Image* filler = overlay != nullptr ? overlay->timerFiller.Get() : nullptr;
    if (filler == nullptr) {
        Write(GetObject().Name() + " > no timer image; the buyer waits until talked to or sent away");
        return;
    }
    engine::Ref<AI_Buyer> self(this);
    // A timer left from before could otherwise still finish and call Refused too early.
    _waitTimer.Kill();
    _waitTimer = engine::Tweens(GetWorldRef())
                     .Fill(*filler, 0.0f, _waitSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetOwner(&GetObject())
                     .OnComplete([self] {
                         if (AI_Buyer* buyer = self.Get()) buyer->Refused();
                     });
    _waitTimerPaused = false;
}

// Flips the pause instead of setting it, so the effect depends on the state before the call.
// Hiding a buyer at its stand point calls this once and OnEnable calls it again. The bubble is
// only ever hidden here; whoever resumes the timer has to show it.
void AI_Buyer::ToggleWaitTimer() {
    // Stops a turn toward the car that is still running or delayed.
    engine::Tweens(GetWorldRef()).KillById(&GetObject(), _instanceID_object);
    if (_waitTimer.IsActive()) {
        _waitTimer.TogglePause();
        _waitTimerPaused = !_waitTimerPaused;
    }
    BuyerSpeechOverlay* overlay = _buyerSpeechOverlay.Get();
    if (overlay != nullptr && overlay->IsShowing()) {
        Toggle_ObjectHighlighter(false);
        overlay->Set_BuyerSpeechOverlay_ActiveState(false);
    }
}

void AI_Buyer::Toggle_ObjectHighlighter(bool status) {
    _highlighted = status;
    if (_objectHighlightController.Get() == nullptr)
        _objectHighlightController = GetObject().GetComponent<ObjectHighlightController>();
    ObjectHighlightController* highlight = _objectHighlightController.Get();
    if (highlight == nullptr) return;
    if (status) {
        highlight->ShowHighlight();
    } else {
        highlight->HideHighlight();
    }
}

void AI_Buyer::Set_VC_ActiveState(bool active) {
    AI::Set_VC_ActiveState(active);
    if (engine::VirtualCamera* camera = _vc_ai.Get())
        camera->SetPriority(active ? kTalkCameraPriority : kIdleCameraPriority);
}

// ---------------------------------------------------------------- giving up

void AI_Buyer::Refused() {
    // Ends the wait, by timeout or on request. It undoes what StartWaitTimer set up, gives the
    // stand point back and then either walks off or plays a reaction first. VehiclePurchased has
    // to be called before this for the Deal reaction to be chosen.
    if (_refused || _dismissed) return;
    _refused = true;
    _switchedOff = false;  // taken off a hidden stand point, it carries on home
    SetTalkable(false);
    if (GarageHandler* garage = GarageHandler::Instance(); garage != nullptr && _countedInGarage)
        garage->SetNumberOfBuyersInGarage(garage->NumberOfBuyersInGarage() - 1);
    _countedInGarage = false;
    _waitTimer.Kill();
    Toggle_ObjectHighlighter(false);
    if (InteractableObject* marker = _interactable.Get()) marker->SetOutlineActive(false);
    if (BuyerSpeechOverlay* overlay = _buyerSpeechOverlay.Get())
        overlay->Set_BuyerSpeechOverlay_ActiveState(false);
    // Off the stand point, which is free again, and back among the world's objects.
    GetObject().SetParent(nullptr, true);
    _standPoint.Reset();
    if (conversationCameraActive) Set_VC_ActiveState(false);
    PlayerHandler* player = Player();
    // Only a talk with this very buyer is broken off; one with another character goes on.
    if (player != nullptr && Talking() && player->_ai.Get() == this) player->DropAIRef(nullptr);
    engine::Animator* animator = _animator.Get();
    if (animator != nullptr) {
        // Layer 1 is the Talk layer from Controller. Its weight goes to 0 so that it does not
        // cover the reaction or the walk on the base layer.
        animator->SetLayerWeight(1, 0.0f);
        animator->SetLayerWeight(0, 1.0f);
        // A trigger still waiting from the conversation could otherwise start a second reaction
        // later.
        for (const char* trigger : {"Deal", "NoDeal", "Offer"}) animator->ResetTrigger(trigger);
    }
    RandomBuyerDraws draws(GetWorldRef().GetRandom());
    // Has to be read before Leave, which clears _travelFinished for the trip home.
    const bool arrived = _travelFinished && !_walkingToVehicle;
    // A low draw skips the reaction, and so does being still on the way or having no animator.
    if (draws.Int(0, 10) < kLeaveAtOnceBelow || !arrived || animator == nullptr) {
        Leave();
        return;
    }
    const std::string reaction = _vehiclePurchased ? "Deal" : "NoDeal";
    // Controller defines variants 0 and 1 only, so the draw has to stay within these two.
    const int variant = draws.Int(0, 2);
    animator->SetInt("AnimationNumber", variant);
    animator->SetTrigger(reaction);
    _reacting = true;
    // The clip's end event leads on; should it never come, the clip's end or its length does.
    engine::Ref<AI_Buyer> self(this);
    animator->OnStateEnd(
        reaction + "_" + std::to_string(variant),
        [self] {
            if (AI_Buyer* buyer = self.Get()) buyer->ReactionEnded();
        },
        reactionSeconds + 0.5f);
}

void AI_Buyer::ReactionEnded() {
    // Both the clip's event and the fallback from Refused end up here. The first clears the flag
    // and sends the buyer home; the second finds it cleared and does nothing.
    if (!_reacting) return;
    _reacting = false;
    Leave();
}

void AI_Buyer::Leave() {
    if (_dismissed) return;
    _reacting = false;
    const engine::SceneObject* mapPoint = VehicleReferences::MapPoint_garage(GetWorldRef());
    if (mapPoint == nullptr) {
        Write(GetObject().Name() + " > no garage map point to walk to; dismissed where it stands");
        DismissBuyer();
        return;
    }
    glm::vec3 target = mapPoint->GetTransform().Position();
    // The buyer keeps its own height, so a map point placed higher or lower does not shift the
    // target vertically.
    target.y = GetTransform().Position().y;
    // Clearing _travelFinished sets Update going again, and with _walkingToVehicle false the next
    // arrival dismisses the buyer.
    _travelFinished = false;
    _walkingToVehicle = false;
    TravelTo(target);
    SetWalk(true);
}

// Can be reached without Refused, for example when no stand point is free, so it repeats the parts
// of the cleanup that may still be due. _countedInGarage guards against subtracting the buyer
// twice.
void AI_Buyer::DismissBuyer() {
    if (_dismissed) return;
    _dismissed = true;
    _waitTimer.Kill();
    if (BuyerSpeechOverlay* overlay = _buyerSpeechOverlay.Get())
        overlay->Set_BuyerSpeechOverlay_ActiveState(false);
    if (conversationCameraActive) Set_VC_ActiveState(false);
    if (_countedInGarage) {
        if (GarageHandler* garage = GarageHandler::Instance())
            garage->SetNumberOfBuyersInGarage(garage->NumberOfBuyersInGarage() - 1);
        _countedInGarage = false;
    }
    GetObject().SetActive(false);
    // A car that is itself about to be destroyed is not asked to remove the buyer, which then
    // unloads itself.
    if (Vehicle* vehicle = _vehicle.Get(); vehicle != nullptr && !vehicle->IsDestroyQueued()) {
        vehicle->RemoveAndDeleteBuyer(*this);
    } else {
        UnloadSelf();
    }
}

void AI_Buyer::UnloadSelf() {
    // Start comes here directly, without DismissBuyer, so the flag is set again to stop Update
    // from acting on a buyer that is being unloaded.
    _dismissed = true;
    GarageHandler* garage = GarageHandler::Instance();
    if (garage != nullptr && garage->hooks.unloadAIBuyer) {
        garage->hooks.unloadAIBuyer(GetObject());
    } else {
        Write(GetObject().Name() + " > no content loader; the buyer is destroyed directly");
        GetWorldRef().Destroy(&GetObject());
    }
}

// Only records the sale. The buyer stays until Refused runs and reads the flag.
void AI_Buyer::VehiclePurchased() { _vehiclePurchased = true; }

// ---------------------------------------------------------------- hidden with the stand points

void AI_Buyer::Remember_NavigationDestination() {
    // Only a buyer standing at (or walking to) a stand point is hidden with it.
    if (_refused || _dismissed || _switchedOff || _standPoint.Get() == nullptr) return;
    // Tells OnEnable that there is something to resume, since it also runs when the buyer was
    // never hidden.
    _switchedOff = true;
    // A buyer that has arrived needs only its timer toggled, while one still walking has to
    // remember where it was heading.
    if (_travelFinished) {
        _destinationPoint = GetTransform().Position();
        _hasDestination = false;
        ToggleWaitTimer();
    } else {
        const engine::NavMeshAgent* agent = _navigationAgent.Get();
        // This is the target of the current leg only. The later legs stay in _waypoints, so after
        // OnEnable the route goes on from there.
        _destinationPoint = agent != nullptr ? agent->Destination() : _travelTarget;
        _hasDestination = true;
    }
}

void AI_Buyer::OnEnable() {
    if (!_switchedOff) return;
    _switchedOff = false;
    // A walking buyer has no timer yet, so it only gets its destination and walk animation back.
    if (_walkingToVehicle && _hasDestination) {
        SendAgentTo(_destinationPoint);
        SetWalk(true);
        return;
    }
    ToggleWaitTimer();
    // The bubble went with the pause; it comes back with the timer.
    if (BuyerSpeechOverlay* overlay = _buyerSpeechOverlay.Get(); overlay != nullptr && !_refused)
        overlay->Set_BuyerSpeechOverlay_ActiveState(true);
}

// ---------------------------------------------------------------- console

Vehicle* AI_Buyer::GetVehicle() const { return _vehicle.Get(); }
engine::NavMeshAgent* AI_Buyer::Agent() const { return _navigationAgent.Get(); }
BuyerSpeechOverlay* AI_Buyer::SpeechOverlay() const { return _buyerSpeechOverlay.Get(); }

// Tests the last stage first, because earlier flags stay set: a dismissed buyer usually still has
// _refused true and would otherwise be reported as leaving.
std::string_view AI_Buyer::Phase() const {
    if (_dismissed) return "dismissed";
    if (_refused) return _reacting ? "refused" : "leaving";
    if (_walkingToVehicle || !_travelFinished) return "walking";
    // A paused timer normally means a conversation, but hiding the stand point toggles it as well;
    // _switchedOff keeps that case as waiting.
    return _waitTimerPaused && !_switchedOff ? "talking" : "waiting";
}
