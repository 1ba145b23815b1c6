#pragma once
// AI_Vendor: a seller who stands or sits beside his car — a street seller in the residential
// district or the seller of a scheduled meeting at a meeting point. He prices his car a second
// after he is placed (until then he cannot be talked to), answers haggles stepping toward his
// lowest price, and leaves once the car is sold: a seated seller at once, a standing one when
// his "Deal" reaction ends (its clip's "Leave" event, or a fallback timer should the clip never
// play to its end), so his spot is free again.
//
// Animation parameters: "IsMale", "Sitting" (bools), "AnimationNumber" (int), the triggers
// "Offer" and "Deal"; layer 1 carries the standing seller's gestures.

#include <functional>
#include <optional>
#include <string_view>

#include "AI_Bots/AI.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine
class EmptySpot;
class Vehicle;

class AI_Vendor : public AI {
public:
    static constexpr float kPricingDelay = 1.0f;
    static constexpr float kCheapFactor = 0.9f;
    static constexpr int kUnlockedHaggleLimit = 3;
    // Game seconds after "Deal" starts by which a standing seller leaves even without the event.
    static constexpr float kDealLeaveFallback = 4.0f;
    static constexpr const char* kLeaveEvent = "Leave";
    static constexpr const char* kPricingRoutine = "GenerateOffersAndDiscounts";

    // What a scheduled meeting says about its seller's price and place.
    struct MeetingOffer {
        int initialPrice = 0;
        int bestPrice = 0;
        int meetingPointIndex = -1;  // -1: a blank record, not a real meeting
    };

    engine::Ref<engine::SceneObject> _ik_rightHand;
    engine::Ref<engine::SceneObject> _ik_leftHand;
    bool _inverseKinematicsOn = false;
    bool _haveChair = false;
    // The trigger the player's aim finds; on only while the seller can be talked to.
    engine::Ref<engine::SceneObject> _interaction;
    // The scheduled meeting at list index `meetingIndex`, or nullopt when there is none.
    std::function<std::optional<MeetingOffer>(int meetingIndex)> findMeeting;

    // The seller's animation controller: the states, parameters, layer and "Leave" event above.
    static engine::AnimatorController Controller();

    void Initialize(engine::SceneObject& vehicleObj, EmptySpot& emptySpot, bool haveChair,
                    int scheduledMeetingCar);
    void GenerateOffersAndDiscounts();
    int HaggleLimit() const override;
    void ProposalAccepted(int agreedPrice) override;
    void VehicleDealClosed();
    void Leave();
    void ToggleOutOfViewMarker(bool state);

    // The spot the seller stands on now (he moves with his car between spots), else the one he
    // was placed on.
    ::EmptySpot* EmptySpot() const;
    ::Vehicle* Vehicle() const;
    ::Vehicle* DealVehicle() const override { return Vehicle(); }
    bool Priced() const { return initialPrice > 0; }
    bool Talkable() const;
    bool DealClosed() const { return _dealClosed; }
    bool HasLeft() const { return _left; }
    bool IsMeetingSeller() const;

    std::string_view TypeName() const override { return "AI_Vendor"; }

protected:
    void OnEnable() override;

private:
    engine::Animator* GetAnimator() const;
    void ApplySeatedPose();
    void SetTalkable(bool talkable);
    std::optional<MeetingOffer> Meeting() const;
    void SchedulePricing();

    engine::Ref<::EmptySpot> _emptySpot;
    engine::Ref<::Vehicle> _vehicle;
    bool _initialized = false;
    bool _pricingDue = false;
    bool _dealClosed = false;
    bool _left = false;
};
