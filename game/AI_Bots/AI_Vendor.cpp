/*
 * Runs a seller from placement to departure. Initialize ties him to a car and a spot and starts a
 * delayed routine that sets his prices, from the scheduled meeting if there is one and otherwise
 * from the car's registry entry. He becomes talkable only once that has given a price above zero.
 * An accepted proposal plays a gesture, and a closed deal leads to Leave, at once or through the
 * animator. Flags record this progress, so a deal is closed and a departure made only once.
 * Initialize has to come first, because pricing and talkability depend on what it sets.
 */
#include "AI_Bots/AI_Vendor.h"

#include <string>

#include "General/AssetLoadHandler.h"
#include "General/GeneralData.h"
#include "General/Money.h"
#include "General/ReferenceManager.h"
#include "Location/SpotMarkers/MeetingPointMarker.h"
#include "Meeting/MeetingPoint.h"
#include "Other/BoxVisibilityManager.h"
#include "Other/HelperExtensions.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLabel = "AI_Vendor";
constexpr const char* kIsMale = "IsMale";
constexpr const char* kSitting = "Sitting";
constexpr const char* kAnimationNumber = "AnimationNumber";
// The same string names both the trigger and the state it starts, and OnStateEnd finds the state
// by it, so a rename has to go through this constant.
constexpr const char* kOffer = "Offer";
constexpr const char* kDeal = "Deal";

void Write(const std::string& detail) { engine::Log::Write(kLabel, detail); }

}  // namespace

// Sitting alone moves him between Idle and Sit, while Offer and Deal can cut in from any state.
// Offer ends in whichever pose Sitting calls for; Deal gets no transition out, since the seller
// leaves after it. The gesture layer starts at weight zero and is raised in ProposalAccepted.
engine::AnimatorController AI_Vendor::Controller() {
    engine::AnimatorController c;
    c.AddBool(kIsMale, true).AddBool(kSitting).AddInt(kAnimationNumber).AddTrigger(kOffer).AddTrigger(kDeal);
    c.AddLayer("Gestures", 0.0f);
    c.AddState("Idle", "Idle", 4.0f, true)
        .AddState("Sit", "Sit", 4.0f, true)
        .AddState(kOffer, kOffer, 1.6f)
        .AddState(kDeal, kDeal, 2.2f);
    c.AddTransition("Idle", "Sit").When(kSitting, engine::AnimatorConditionMode::True);
    c.AddTransition("Sit", "Idle").When(kSitting, engine::AnimatorConditionMode::False);
    c.AddAnyStateTransition(kOffer).OnTrigger(kOffer).Blend(0.2f);
    c.AddAnyStateTransition(kDeal).OnTrigger(kDeal).Blend(0.2f);
    c.AddTransition(kOffer, "Sit").AtExitTime(1.0f).When(kSitting, engine::AnimatorConditionMode::True);
    c.AddTransition(kOffer, "Idle").AtExitTime(1.0f).When(kSitting, engine::AnimatorConditionMode::False);
    // The end of the thanks-and-goodbye: the seller walks off with his money.
    c.AddEvent(kDeal, kLeaveEvent, 1.0f);
    return c;
}

engine::Animator* AI_Vendor::GetAnimator() const { return GetObject().GetComponent<engine::Animator>(); }

::EmptySpot* AI_Vendor::EmptySpot() const {
    // Climbs two levels, from the seller to his position and on to the spot object, at each call,
    // so the answer follows him when he is moved.
    const engine::SceneObject* position = GetObject().Parent();
    const engine::SceneObject* spotObject = position != nullptr ? position->Parent() : nullptr;
    if (spotObject != nullptr) {
        if (::EmptySpot* spot = spotObject->GetComponent<::EmptySpot>()) return spot;
    }
    return _emptySpot.Get();
}

::Vehicle* AI_Vendor::Vehicle() const { return _vehicle.Get(); }

bool AI_Vendor::IsMeetingSeller() const {
    const ::Vehicle* car = _vehicle.Get();
    // Index 0 is a real meeting; only a negative index marks a seller without one.
    return car != nullptr && car->scheduledMeetingCar >= 0;
}

bool AI_Vendor::Talkable() const { return _initialized && Priced() && !_dealClosed && !_left; }

void AI_Vendor::SetTalkable(bool talkable) {
    if (engine::SceneObject* trigger = _interaction.Get()) trigger->SetActive(talkable);
}

// ---------------------------------------------------------------- set-up

void AI_Vendor::Initialize(engine::SceneObject& vehicleObj, ::EmptySpot& emptySpot, bool haveChair,
                           int scheduledMeetingCar) {
    ::Vehicle* car = vehicleObj.GetComponent<::Vehicle>();
    // This early return leaves _initialized false, so OnEnable ignores the seller while his
    // removal is pending.
    if (car == nullptr) {
        Write("Initialize > " + vehicleObj.Name() + " is not a car; the seller " + GetObject().Name() +
              " is removed");
        GetWorldRef().Destroy(&GetObject());
        return;
    }
    _vehicle = car;
    engine::Animator* animator = GetAnimator();
    if (animator != nullptr) animator->SetBool(kIsMale, isMale);
    _haveChair = haveChair;
    if (_haveChair && animator != nullptr) {
        _inverseKinematicsOn = true;
        animator->SetBool(kSitting, true);
    }
    if (animator != nullptr) {
        for (auto [hand, target] : {std::pair{engine::AvatarHand::Right, _ik_rightHand},
                                    std::pair{engine::AvatarHand::Left, _ik_leftHand}}) {
            // A hand is pinned only when inverse kinematics is on and its target exists. Otherwise
            // the target is emptied and the weight set to 0.
            const bool pinned = _inverseKinematicsOn && target.Get() != nullptr;
            animator->SetHandIkTarget(hand, pinned ? target : engine::Ref<engine::SceneObject>());
            animator->SetHandIkWeight(hand, pinned ? 1.0f : 0.0f);
        }
        // The listener keeps a Ref and tests it instead of using this, because the event can
        // arrive when the seller is already gone.
        engine::Ref<AI_Vendor> self(this);
        animator->onEvent.AddListener([self](const engine::AnimatorEvent& event) {
            if (event.name != kLeaveEvent) return;
            if (AI_Vendor* vendor = self.Get()) vendor->Leave();
        });
    }
    _emptySpot = &emptySpot;
    // The index must be on the car before pricing runs, since Meeting and IsMeetingSeller read it
    // from there.
    car->scheduledMeetingCar = scheduledMeetingCar;
    _initialized = true;
    // Has to be set before SchedulePricing, which returns when no pricing is due. If the seller is
    // inactive now, OnEnable sees the flag and starts the wait later.
    _pricingDue = true;
    SetTalkable(false);
    SchedulePricing();
}

void AI_Vendor::SchedulePricing() {
    // A seller placed out of view is priced a second after he first shows.
    if (!_pricingDue || !IsActiveAndEnabled()) return;
    // Stopping the old routine first keeps a single wait running, so the delay counts from the
    // latest call.
    StopRoutine(kPricingRoutine);
    // The seller is passed as a parameter because a coroutine lambda's captures live in the lambda
    // object, and this temporary is gone before the wait ends.
    StartRoutine(
        [](AI_Vendor& self) -> engine::Routine {
            co_await engine::Wait::Seconds(kPricingDelay);
            self.GenerateOffersAndDiscounts();
        }(*this),
        kPricingRoutine);
}

// Does nothing until Initialize has run. Pricing starts here only if it is still due and not
// already waiting, so a wait in progress is not restarted.
void AI_Vendor::OnEnable() {
    if (!_initialized) return;
    if (_haveChair) ApplySeatedPose();
    if (_pricingDue && !IsRoutineRunning(kPricingRoutine)) SchedulePricing();
}

void AI_Vendor::ApplySeatedPose() {
    HelperExtensions::ResetLocalTransform(GetTransform(), true, true, true);
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetBool(kSitting, true);
        animator->SetBool(kIsMale, isMale);
    }
}

// ---------------------------------------------------------------- pricing

std::optional<AI_Vendor::MeetingOffer> AI_Vendor::Meeting() const {
    const ::Vehicle* car = _vehicle.Get();
    // The hook is tested as well, since calling an empty std::function throws.
    if (car == nullptr || car->scheduledMeetingCar < 0 || !findMeeting) return std::nullopt;
    std::optional<MeetingOffer> offer = findMeeting(car->scheduledMeetingCar);
    // A blank record (no meeting point) is no meeting.
    if (!offer || offer->meetingPointIndex < 0) return std::nullopt;
    return offer;
}

void AI_Vendor::GenerateOffersAndDiscounts() {
    // Cleared before the checks, so a pricing that fails for lack of a car or a price is not tried
    // again at the next enable.
    _pricingDue = false;
    const ::Vehicle* car = _vehicle.Get();
    if (car == nullptr) {
        Write("GenerateOffersAndDiscounts > " + GetObject().Name() + " has no car; not priced");
        return;
    }
    // A nonzero meeting price is final: the region and cheap factors below apply only while
    // initialPrice is 0. A meeting whose initial price is 0 still falls through to the catalogue.
    if (std::optional<MeetingOffer> meeting = Meeting()) {
        initialPrice = meeting->initialPrice;
        finalPriceForHaggle = meeting->bestPrice;
        ToggleOutOfViewMarker(true);
    } else if (car->scheduledMeetingCar >= 0) {
        Write("GenerateOffersAndDiscounts > no meeting " + std::to_string(car->scheduledMeetingCar) +
              " to price from; " + GetObject().Name() + " prices from the catalogue");
    }
    const VehicleRegistry* entry = car->VehicleRegistry();
    if (initialPrice == 0 && entry != nullptr) {
        engine::Random& random = GetWorldRef().GetRandom();
        const VehiclePhysicalStatus* status = car->PhysicalStatus();
        // One broken piece is enough for the crashed range; a car without a status counts as
        // undamaged.
        const bool broken = status != nullptr && status->BrokenPiecesCount() > 0;
        const VehicleRegistry::FactorRange& range = broken ? entry->crashedPriceTag : entry->perfectPriceTag;
        initialPrice = entry->RetailValueTimes(random.Range(range.first, range.second));
        // In the District the price is drawn afresh from the retail value and replaces the first
        // result, so the perfect or crashed factor no longer counts.
        if (GeneralData::Instance().currentRegion == Regions::District) {
            const VehicleRegistry::FactorRange& district = entry->districtPriceDrop;
            initialPrice = entry->RetailValueTimes(random.Range(district.first, district.second));
        }
        // The cheap factor comes after the region: a price of 20000 becomes about 18000. The
        // haggle price is derived last, so it follows the reduced figure.
        if (car->cheapVehicle) initialPrice = MoneyProduct(initialPrice, kCheapFactor);
        finalPriceForHaggle = entry->FinalPriceForHaggle(initialPrice);
    }
    updatedOffer = initialPrice;
    if (!Priced()) {
        Write("GenerateOffersAndDiscounts > " + GetObject().Name() + " came to no price (" +
              std::to_string(initialPrice) + "); he cannot be talked to");
    }
    // Asks Talkable instead of passing true, so a seller without a price, or one whose deal closed
    // during the delay, stays unavailable.
    SetTalkable(Talkable());
}

// Once haggling is unlocked the fixed limit replaces the car's own. Before that, a missing car or
// registry entry allows no tries at all.
int AI_Vendor::HaggleLimit() const {
    if (GeneralData::Instance().HaggleUnlocked()) return kUnlockedHaggleLimit;
    const ::Vehicle* car = _vehicle.Get();
    const VehicleRegistry* entry = car != nullptr ? car->VehicleRegistry() : nullptr;
    return entry != nullptr ? entry->maxHaggleTries : 0;
}

// ---------------------------------------------------------------- the deal

void AI_Vendor::ProposalAccepted(int agreedPrice) {
    AI::ProposalAccepted(agreedPrice);
    engine::Animator* animator = GetAnimator();
    if (animator == nullptr) return;
    if (!_haveChair) animator->SetLayerWeight(1, 1.0f);
    animator->SetInt(kAnimationNumber, GetWorldRef().GetRandom().Range(0, 2));
    // Both triggers are cleared first, so one left over from an earlier proposal cannot start a
    // reaction of its own.
    animator->ResetTrigger(kOffer);
    animator->ResetTrigger(kDeal);
    animator->SetTrigger(kOffer);
}

void AI_Vendor::VehicleDealClosed() {
    // A second call stops here, so the reaction is not replayed and the spot's box is not removed
    // twice.
    if (_dealClosed) return;
    _dealClosed = true;
    SetTalkable(false);
    // The spot takes no more part in moving sellers into view.
    if (const ::EmptySpot* spot = EmptySpot()) {
        const ReferenceManager* refs = ReferenceManager::Instance();
        if (BoxVisibilityManager* manager = refs != nullptr ? refs->boxVisibilityManager.Get() : nullptr)
            manager->RemoveBoxData(spot->VehicleBoxCenter());
    }
    engine::Animator* animator = GetAnimator();
    // Without an animator neither the event nor the state's end could come, so he leaves at once,
    // like a seated seller.
    if (_haveChair || animator == nullptr) {
        Leave();
        return;
    }
    // Drops the gesture layer that ProposalAccepted raised, so it does not overlay the Deal
    // reaction.
    animator->SetLayerWeight(1, 0.0f);
    animator->SetLayerWeight(0, 1.0f);
    animator->ResetTrigger(kOffer);
    animator->ResetTrigger(kDeal);
    animator->SetInt(kAnimationNumber, GetWorldRef().GetRandom().Range(0, 2));
    animator->SetTrigger(kDeal);
    // The clip's "Leave" event ends the reaction; should it never come, the state's end does.
    engine::Ref<AI_Vendor> self(this);
    animator->OnStateEnd(
        kDeal,
        [self] {
            if (AI_Vendor* vendor = self.Get()) vendor->Leave();
        },
        kDealLeaveFallback);
}

void AI_Vendor::Leave() {
    // The clip's event and the OnStateEnd callback can both arrive for one deal; the first does
    // the work and the second stops here.
    if (_left) return;
    _left = true;
    SetTalkable(false);
    // The spot is looked up before unloading, while the parent links that EmptySpot climbs are
    // still in place.
    if (::EmptySpot* spot = EmptySpot()) spot->isFree = true;
    engine::SceneObject& self = GetObject();
    const ReferenceManager* refs = ReferenceManager::Instance();
    if (AssetLoadHandler* loader = refs != nullptr ? refs->assetLoadHandler.Get() : nullptr) {
        // The meeting index on the car picks the loader call, so it has to stay set until he has
        // left.
        if (IsMeetingSeller()) {
            loader->Unload_MeetingPointSeller(self, false);
        } else {
            loader->Unload_vendor(self, false);
        }
    }
    // A seller the loader does not hold goes all the same, so his spot is free.
    if (!self.IsDestroyQueued()) {
        Write("Leave > the content loader holds no record of " + self.Name() + "; removed directly");
        GetWorldRef().Destroy(&self);
    }
}

// ---------------------------------------------------------------- meeting marker

void AI_Vendor::ToggleOutOfViewMarker(bool state) {
    std::optional<MeetingOffer> meeting = Meeting();
    if (!meeting) return;
    const ::Vehicle* car = _vehicle.Get();
    // Any savedVehicleDataIndex other than -1 turns a request to show the marker into hiding it.
    const bool shown = state && car != nullptr && car->savedVehicleDataIndex == -1;
    for (MeetingPointMarker* point : GetWorldRef().FindObjectsOfType<MeetingPointMarker>(true)) {
        if (point->index != meeting->meetingPointIndex) continue;
        if (MeetingPoint* place = point->GetObject().GetComponent<MeetingPoint>()) {
            // The marker goes over this seller's car: his spot becomes the point's current one.
            for (int i = 0; shown && i < place->SpotCount(); ++i) {
                // With shown false the loop ends at once, so hiding leaves the point's current
                // spot as it was.
                if (place->SpotAt(i) == EmptySpot()) place->GetLocation(i);
            }
            place->SetOffScreenIconActiveState(shown);
        } else if (engine::SceneObject* icon = point->offScreenIcon.Get()) {
            icon->SetActive(shown);
        }
        // The first marker with the right index ends the search, so the log line below is reached
        // only when none matched.
        return;
    }
    Write("ToggleOutOfViewMarker > no meeting point " + std::to_string(meeting->meetingPointIndex));
}
