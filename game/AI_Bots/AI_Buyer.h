#pragma once
// AI_Buyer: a customer who comes for one of the player's cars on sale. Placed at the garage's
// map point by the content loader and handed its car (Initialize), it picks its class and its
// bid before its first frame, walks to a free stand point beside the car (becoming its child
// occupies the point; cars are not on the navigation mesh, so it goes round its car by the
// corners of the car's footprint when the car is in the way), turns to the car, shows its
// bubble with a patience ring and waits to be talked to. It gives up (Refused) when the ring
// runs out, when the player refuses it, or when the car is sold or taken off sale; it then
// walks back to the map point, or first plays a "Deal" or "NoDeal" reaction, and is unloaded
// there.
//
// Order of a buyer's life, all on game time:
//   Start:  registers with the car, counts itself among the garage's buyers (its number n),
//           SelectBuyer, SetInitialBid, TravelToStandPoint.
//   Update: while travelling, arrives within kArrivalDistance of the agent's destination; at
//           the car it looks at it (LookAtVehicle), starts its timer and can be talked to; back
//           at the map point it is dismissed.
//   Refused acts once, whoever calls it. A car that is gone (sold and unloaded) is never
//   touched again: the buyer then unloads itself.
//
// The car's stand points may be hidden while the photo studio works (which hides the buyers
// standing at them): the car first calls Remember_NavigationDestination, and when the buyer is
// shown again it walks on, or its timer runs on.

#include <deque>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "AI_Bots/BuyerPricing.h"
#include "General/Enums.h"
#include "Vehicle/VehicleBuyer.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Animator;
class AnimatorController;
class AudioSource;
class Collider;
class NavMeshAgent;
class SceneObject;
class VirtualCamera;
}  // namespace engine
class BuyerSpeechOverlay;
class ObjectHighlightController;
class InteractableObject;
class PersonPose;
class Vehicle;

class AI_Buyer : public VehicleBuyer {
public:
    static constexpr float kArrivalDistance = 0.5f;
    static constexpr float kTurnSeconds = 1.0f;
    // A buyer who gives up at the car draws 0 to 9: below this it leaves at once (70 %), else
    // it first plays its "Deal" or "NoDeal" reaction.
    static constexpr int kLeaveAtOnceBelow = 7;
    static constexpr int kTalkCameraPriority = 2;
    static constexpr int kIdleCameraPriority = -10;
    // How far out from its car's footprint a buyer walks round it (metres).
    static constexpr float kCarClearance = 0.6f;

    // ---- Set up with the template ----
    engine::Ref<BuyerSpeechOverlay> _buyerSpeechOverlay;
    engine::Ref<engine::Collider> _objectCollider;  // the talk trigger: on only while waiting
    engine::Ref<InteractableObject> _interactable;
    engine::Ref<engine::VirtualCamera> _vc_ai;  // the conversation camera
    bool _isMale = true;
    float reactionSeconds = 2.4f;  // one play of "Deal" or "NoDeal"

    // The buyer's car and the class it was sent with (Economy: pick one itself).
    void Initialize(Vehicle& vehicle, BuyerType buyerType);

    void SelectBuyer();
    void SetInitialBid();
    void TravelToStandPoint();
    void LookAtVehicle(float delay);
    void StartWaitTimer();
    // Pauses the patience timer, or lets it run on (the talk button, and hiding the stand points).
    void ToggleWaitTimer() override;
    void Refused() override;
    void Leave();
    void DismissBuyer();
    void VehiclePurchased() override;
    void Remember_NavigationDestination() override;
    void Toggle_ObjectHighlighter(bool status);
    int HaggleLimit() const override { return _haggleChances; }
    void Set_VC_ActiveState(bool active) override;

    // ---- Read-only state ----
    Vehicle* GetVehicle() const;
    Vehicle* DealVehicle() const override { return GetVehicle(); }
    BuyerType GetBuyerType() const { return _buyerType; }
    bool IsSpecialBuyer() const { return _specielBuyer; }
    bool IsRefused() const { return _refused; }
    bool TravelFinished() const { return _travelFinished; }
    bool WalkingToVehicle() const { return _walkingToVehicle; }
    bool IsVehiclePurchased() const { return _vehiclePurchased; }
    bool IsHighlighted() const { return _highlighted; }
    bool IsWaitTimerPaused() const { return _waitTimerPaused; }
    bool IsReacting() const { return _reacting; }
    float FloorPrice() const { return _floorPrice; }
    float CeilingPrice() const { return _ceilingPrice; }
    int BuyerNumber() const { return _buyerNumber; }
    // walking, waiting, talking, refused (reacting), leaving.
    std::string_view Phase() const;
    // Seconds of patience left; the full wait before the timer starts.
    float PatienceLeft() const;
    float WaitSeconds() const;
    engine::SceneObject* StandPoint() const { return _standPoint.Get(); }
    // Where the current walk ends (past any corners round the car).
    glm::vec3 Destination() const { return _goal; }
    engine::NavMeshAgent* Agent() const;
    BuyerSpeechOverlay* SpeechOverlay() const;

    // The animation controller every buyer template carries.
    static engine::AnimatorController Controller(float reactionSeconds);

    std::string_view TypeName() const override { return "AI_Buyer"; }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;

private:
    BuyerCarCondition CarCondition() const;
    void Arrive();
    void SendAgentTo(const glm::vec3& point);
    // Walks to the mesh point nearest `target`, round the car when the car is in the way.
    void TravelTo(const glm::vec3& target);
    void SetWalk(bool walk);
    void SyncPose();
    void ReactionEnded();
    void UnloadSelf();
    void SetTalkable(bool talkable);

    engine::Ref<Vehicle> _vehicle;
    engine::Ref<engine::NavMeshAgent> _navigationAgent;
    engine::Ref<engine::AudioSource> _speaker;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<PersonPose> _pose;
    engine::Ref<engine::SceneObject> _standPoint;
    const BuyerExpense* _buyerExpense = nullptr;
    BuyerType _buyerType = BuyerType::Economy;
    bool _initialized = false;
    bool _travelFinished = false;
    bool _specielBuyer = false;
    bool _walkingToVehicle = false;
    bool _refused = false;
    bool _vehiclePurchased = false;
    bool _dismissed = false;
    bool _reacting = false;
    bool _countedInGarage = false;
    bool _highlighted = false;
    engine::Ref<ObjectHighlightController> _objectHighlightController;  // looked up on first use
    bool _waitTimerPaused = false;
    bool _switchedOff = false;  // hidden with the stand points, to carry on when shown
    bool _hasDestination = false;
    int _instanceID_object = 0;
    int _haggleChances = 3;
    int _buyerNumber = 0;
    float _floorPrice = 1.0f;
    float _ceilingPrice = 1.0f;
    float _waitSeconds = 0.0f;
    glm::vec3 _destinationPoint{0.0f};
    glm::vec3 _travelTarget{0.0f};     // where the agent is heading now
    std::deque<glm::vec3> _waypoints;  // corners round the car still to pass, then the goal
    glm::vec3 _goal{0.0f};             // the end of the walk, on the navigation mesh
    engine::TweenHandle _waitTimer;
};
