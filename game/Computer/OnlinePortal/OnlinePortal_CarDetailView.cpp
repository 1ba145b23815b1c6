/*
 * Shows one marketplace car in detail and runs what the player can do with it: schedule a meeting,
 * cancel it, inspect the car or leave. ShowCarDetail picks the card the rest works on, and that
 * card's scheduledMeetingIndex decides between the listing and the meeting state. Scheduling and
 * inspection answer through callbacks, possibly after the panel has gone, so these hold a ref and
 * test it. Pop-ups move under the computer panel while shown and come back when hidden. The
 * countdown reads the minutes left through the card and puts the buttons back when time is up.
 */
#include "Computer/OnlinePortal/OnlinePortal_CarDetailView.h"

#include <string>
#include <utility>

#include "Audio/SFXHandler_Gameplay.h"
#include "Computer/ComputerView.h"
#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "Computer/OnlinePortal/VehicleAdView.h"
#include "General/Enums.h"
#include "General/GeneralData.h"
#include "General/Money.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "Other/CoinAnimation.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

using Outcome = OnlinePortalManager::ScheduleOutcome;

SFXHandler_Gameplay* Sounds() { return SFXHandler_Gameplay::Instance.Get(); }

void SetText(const engine::Ref<engine::UIText>& text, const std::string& value) {
    if (engine::UIText* t = text.Get()) t->SetText(value);
}

void SetShown(const engine::Ref<engine::UIButton>& button, bool shown) {
    if (engine::UIButton* b = button.Get()) b->GetObject().SetActive(shown);
}

void ContinueTutorial() {
    if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance()) tutorial->Continue(true);
}

ComputerView* Computer() {
    const ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->computerView.Get() : nullptr;
}

// The card's listing as the marketplace schedules it.
VehicleAdData AdData(const VehicleAdView& card) {
    // The marketplace works on this copy, so the meeting index it sets there does not reach the
    // card; SchedulingAnswered passes it on.
    VehicleAdData ad = VehicleAdData::FromListing(card);
    ad._isVehicleDamaged = card._isVehicleDamaged;
    ad.scheduledMeetingIndex = card.scheduledMeetingIndex;
    ad.savedVehicleDataIndex = card.savedVehicleDataIndex;
    return ad;
}

}  // namespace

std::string OnlinePortal_CarDetailView::RemainingTimeText(int remainingMinutes) {
    return VehicleAdView::ExpiryText(remainingMinutes);
}

// Null before a listing was shown and after its card is gone, so callers test it each time, above
// all after a wait.
VehicleAdView* OnlinePortal_CarDetailView::Card() const { return _vehicleAdView.Get(); }

OnlinePortalView* OnlinePortal_CarDetailView::Browser() const {
    const VehicleAdView* card = Card();
    return card != nullptr ? card->browser.Get() : nullptr;
}

// CancelMeeting uses this to tell the first press, which asks, from the second, which cancels.
bool OnlinePortal_CarDetailView::MeetingAlertShowing() const {
    const engine::SceneObject* alert = _meetingScheduleAlert.Get();
    return alert != nullptr && alert->IsActiveSelf();
}

bool OnlinePortal_CarDetailView::SchedulingShown() const {
    const engine::SceneObject* panel = _schedulingMeeting.Get();
    return panel != nullptr && panel->IsActiveSelf();
}

bool OnlinePortal_CarDetailView::InspectionPopupShown() const {
    const InspectionAlertView* popup = _inspectionPopup.Get();
    return popup != nullptr && popup->GetObject().IsActiveSelf();
}

// ---------------------------------------------------------------- showing a listing

void OnlinePortal_CarDetailView::ShowCarDetail(VehicleAdView& vehicleAdView) {
    // The later actions have no card parameter and work on this one. An outcome kept from an
    // earlier listing no longer applies to it.
    _vehicleAdView = &vehicleAdView;
    hasOutcome_ = false;
    // A card without a catalogue entry still gets its price and buttons; only the catalogue texts
    // and the pictures are left out.
    const VehicleRegistry* entry =
        VehicleRegistryData::Of(GetWorldRef()).Get(vehicleAdView.vehicleRegistryIndex, kLabel);
    if (entry != nullptr) {
        SetText(_txt_name, entry->vehicleName);
        SetText(_txt_modelYear, std::to_string(entry->modelYear));
        SetText(_txt_mileage, engine::Format("{0:N0} km", {entry->mileage}));
        SetText(_txt_vehicleType, Description(entry->vehicleType));
    } else {
        engine::Log::Write(kLabel, "ShowCarDetail > the card has no catalogue car; its texts stay empty");
    }
    SetText(_txt_price, engine::Format("${0:N0}", {vehicleAdView.initialPrice}));
    // Every car costs the same to meet, whatever its tier.
    const int meetingPrice = OnlinePortalManager::GetNumberOfCoinsToScheduleMeeting(VehiclePriceTier::Tier_1);
    SetText(_txt_coinAmount, engine::Format("{0}x", {meetingPrice}));
    if (entry != nullptr) LoadImages(entry->manufacturerName + "_" + entry->vehicleName);
    // A disable stops routines, so the panel is made active before the countdown is started.
    GetObject().SetActive(true);
    ShowCarPartsDetail();
    // A negative index is a listing that can be scheduled; 0 and above is the index of a meeting,
    // which can be cancelled.
    if (vehicleAdView.scheduledMeetingIndex < 0) {
        SetShown(_btn_cancelMeeting, false);
        SetShown(_scheduleMeetingButton, true);
        // A countdown left from an earlier meeting reads whichever card is current. It would take
        // this listing, which has no time left, for an expired meeting.
        StopCountdown();
        SetText(_txt_remainingTime, "");
    } else {
        SetShown(_scheduleMeetingButton, false);
        // An earlier countdown may have switched the button off when its meeting ran out.
        if (engine::UIButton* cancel = _btn_cancelMeeting.Get()) cancel->SetInteractable(true);
        StartCountdown();
        SetShown(_btn_cancelMeeting, true);
    }
}

void OnlinePortal_CarDetailView::OnDisable() {
    ClearImages();
    // The panel can be opened again before the seller has answered. The waiting mark goes, while
    // the manager's SchedulingInProgress still blocks a second scheduling until the first is done.
    waitingForSeller_ = false;
}

// ---------------------------------------------------------------- pop-ups

void OnlinePortal_CarDetailView::ShowPopup(engine::SceneObject* popup) {
    if (popup == nullptr) return;
    ComputerView* computer = Computer();
    // Under the computer the pop-up covers the whole screen of it, not only this detail. It is
    // then no longer a child of the detail, so hiding the detail does not hide it.
    popup->SetParent(computer != nullptr ? &computer->GetObject() : &GetObject(), false);
    popup->SetAsLastSibling();
    // Has to follow SetParent, since the pop-up is stretched over its new parent.
    if (engine::UIRect* rect = popup->GetComponent<engine::UIRect>()) rect->Stretch();
    popup->SetActive(true);
}

void OnlinePortal_CarDetailView::HidePopup(engine::SceneObject* popup) {
    if (popup == nullptr) return;
    // Undoes the move made by ShowPopup, so that the pop-up belongs to the detail again.
    popup->SetParent(&GetObject(), false);
    popup->SetActive(false);
}

// One alert panel serves the scheduled, refused and cancel messages. Setting all five buttons on
// each use keeps a button of the previous message from staying.
void OnlinePortal_CarDetailView::ShowAlertButtons(bool close, bool noThanks, bool exitComputer,
                                                  bool cancelMeeting, bool buyCoins) {
    SetShown(_meetingAlert_closeButton, close);
    SetShown(_meetingAlert_noThanksButton, noThanks);
    SetShown(_meetingAlert_exitComputerButton, exitComputer);
    SetShown(_meetingAlert_cancelMeetingButton, cancelMeeting);
    SetShown(_meetingAlert_buyCoinsButton, buyCoins);
}

void OnlinePortal_CarDetailView::ShowMeetingScheduledAlert(const std::string& meetingPointName,
                                                           int /*localizedIndex_meetingPointName*/) {
    if (SFXHandler_Gameplay* sfx = Sounds()) sfx->Play_Gain_Something_Sound(1.0f);
    SetText(_txt_meetingAlert_title, OnlinePortalManager::MeetingScheduledTitle(meetingPointName));
    SetText(_txt_meetingAlert_description, OnlinePortalManager::kMeetingScheduledDescription);
    ShowAlertButtons(true, false, true, false, false);
    // Stopping the earlier wait first keeps a single pending alert.
    StopRoutine("ShowMeetingAlertLater");
    StartRoutine(ShowMeetingAlertLater(), "ShowMeetingAlertLater");
    if (OnBoardingHandler::StepRunning("scheduleMeeting_InProgress")) ContinueTutorial();
}

engine::Routine OnlinePortal_CarDetailView::ShowMeetingAlertLater() {
    co_await engine::Wait::Seconds(kMeetingAlertDelay);
    ShowPopup(_meetingScheduleAlert.Get());
}

void OnlinePortal_CarDetailView::ShowCannotScheduleMeetingAlert(const std::string& message,
                                                                int /*localizedIndex_message*/,
                                                                bool outOfCoins) {
    if (SFXHandler_Gameplay* sfx = Sounds()) sfx->Play_Error_Sound(1.0f);
    SetText(_txt_meetingAlert_title, OnlinePortalManager::kCannotScheduleTitle);
    SetText(_txt_meetingAlert_description, message);
    // Out of coins, the player is offered more coins in place of leaving the computer; for the
    // other refusals it is the reverse.
    ShowAlertButtons(true, false, !outOfCoins, false, outOfCoins);
    ShowPopup(_meetingScheduleAlert.Get());
}

// Only asks. The meeting goes when CancelMeeting is called again while this alert is showing.
void OnlinePortal_CarDetailView::ShowCancelScheduledMeetingAlert() {
    SetText(_txt_meetingAlert_title, kCancelTitle);
    SetText(_txt_meetingAlert_description, kCancelDescription);
    ShowAlertButtons(false, true, false, true, false);
    ShowPopup(_meetingScheduleAlert.Get());
}

void OnlinePortal_CarDetailView::CloseMeetingScheduleAlert(bool playButtonClickSound) {
    if (playButtonClickSound) SFXHandler_Gameplay::PlayClick();
    // A scheduled alert may still be waiting for its delay; without this it would open after the
    // player had closed it.
    StopRoutine("ShowMeetingAlertLater");
    HidePopup(_meetingScheduleAlert.Get());
}

// ---------------------------------------------------------------- scheduling

void OnlinePortal_CarDetailView::ScheduleMeeting() {
    SFXHandler_Gameplay::PlayClick();
    VehicleAdView* card = Card();
    OnlinePortalManager* manager = OnlinePortalManager::Instance();
    if (card == nullptr || manager == nullptr) {
        engine::Log::Write(kLabel, "ScheduleMeeting > no card or no marketplace; nothing scheduled");
        return;
    }
    // The seller is being contacted already: one scheduling, one charge.
    if (waitingForSeller_ || manager->SchedulingInProgress()) return;
    hasOutcome_ = false;
    // The answer can come seconds later, when the detail may be gone, so the callback holds a ref
    // and not the bare pointer.
    engine::Ref<OnlinePortal_CarDetailView> self = this;
    // Set before the call, because too few coins is answered inside it. SchedulingAnswered then
    // clears the mark, and the test at the end does not open a waiting panel that nothing would
    // close.
    waitingForSeller_ = true;
    const bool started = manager->ScheduleMeeting(AdData(*card), [self](const Outcome& outcome) {
        if (OnlinePortal_CarDetailView* detail = self.Get()) detail->SchedulingAnswered(outcome);
    });
    // The manager refused because a scheduling is running already. No answer will come for this
    // call, so the mark is taken back here.
    if (!started) {
        waitingForSeller_ = false;
        return;
    }
    // Too few coins is answered at once; otherwise the waiting panel stays until the seller answers.
    if (waitingForSeller_) ShowPopup(_schedulingMeeting.Get());
}

// Takes the manager's answer, at once or after the wait. The waiting panel goes first in either
// case; a refusal then ends with its alert and leaves the buttons as they were, while a success
// turns the detail into its meeting state.
void OnlinePortal_CarDetailView::SchedulingAnswered(const Outcome& outcome) {
    waitingForSeller_ = false;
    HidePopup(_schedulingMeeting.Get());
    lastOutcome_ = outcome;
    hasOutcome_ = true;
    if (!outcome.stored)
        engine::Log::Write(kLabel,
                           "ScheduleMeeting > the meeting or its charge was not stored; the storage "
                           "alert tells the player");
    if (outcome.kind != Outcome::Kind::Scheduled) {
        ShowCannotScheduleMeetingAlert(outcome.message, -1, outcome.outOfCoins);
        return;
    }
    ShowMeetingScheduledAlert(outcome.meetingPointName, -1);
    VehicleAdView* card = Card();
    if (card != nullptr) {
        // The browser gives the meeting index to this card and to its copy in another grid.
        // Without a browser only this card is left to update.
        if (OnlinePortalView* browser = Browser()) {
            browser->NewMeetingScheduled(*card);
        } else {
            card->scheduledMeetingIndex = outcome.meetingIndex;
        }
    }
    SetShown(_scheduleMeetingButton, false);
    if (engine::UIButton* cancel = _btn_cancelMeeting.Get()) cancel->SetInteractable(true);
    // Must come after the card has its meeting index: the countdown looks the time up by it, and
    // with -1 it would end at once as expired.
    StartCountdown();
    ComputerView* computer = Computer();
    CoinAnimation* coins = computer != nullptr ? computer->GetCoinAnimation() : nullptr;
    if (coins != nullptr && _txt_coinAmount) {
        // Only the animation; the manager charged the coins when it made the meeting.
        coins->DeductCoins(outcome.card.coinAmount, CoinAnimation::PointOf(_txt_coinAmount->GetObject()));
    }
    SetShown(_btn_cancelMeeting, true);
}

// Grants the card's full coinAmount, not just what is missing, and then tries the scheduling
// again. With a price of 5 and 3 coins in hand the player has 8 before the new attempt and 3 after
// it.
void OnlinePortal_CarDetailView::GetMoreCoins() {
    SFXHandler_Gameplay::PlayClick();
    CloseMeetingScheduleAlert(false);
    const VehicleAdView* card = Card();
    // Read now, because the card may be gone by the time the grant arrives.
    const int amount = card != nullptr ? card->coinAmount : 0;
    engine::Ref<OnlinePortal_CarDetailView> self = this;
    std::function<void()> reward = [self, amount] {
        GeneralData& data = GeneralData::Instance();
        if (!data.SetCoins(SaturatingAdd(data.Coins(), amount)))
            engine::Log::Write(kLabel,
                               "GetMoreCoins > the granted coins were not stored; the storage alert "
                               "tells the player");
        // Granted after the detail went: the coins stay the player's, nothing is scheduled.
        OnlinePortal_CarDetailView* detail = self.Get();
        if (detail != nullptr && detail->IsActiveAndEnabled() && detail->Card() != nullptr)
            detail->ScheduleMeeting();
    };
    // With no grant screen connected the coins are given straight away, so the button still leads
    // to a new attempt.
    if (showRewardedGrant) {
        showRewardedGrant(std::move(reward));
    } else {
        reward();
    }
}

// ---------------------------------------------------------------- cancelling and the countdown

void OnlinePortal_CarDetailView::CancelMeeting() {
    // The first call only opens the question and returns. The call made while the alert is showing
    // is the confirmation and does the cancelling.
    if (!MeetingAlertShowing()) {
        SFXHandler_Gameplay::PlayClick();
        ShowCancelScheduledMeetingAlert();
        return;
    }
    // Stopped before the meeting is removed: the blank entry reads as no time left, and the
    // countdown would handle it as an expiry.
    StopCountdown();
    VehicleAdView* card = Card();
    if (OnlinePortalManager* manager = OnlinePortalManager::Instance(); manager != nullptr && card != nullptr)
        manager->RemoveMeetingAndRemoveSeller(card->scheduledMeetingIndex);
    // The alert sits under the computer while shown, so it has to be closed here; hiding the
    // detail would leave it open.
    CloseMeetingScheduleAlert(false);
    if (OnlinePortalView* browser = Browser()) {
        // Makes the browser's next OnEnable hide the cards of meetings that are over.
        browser->refreshVehicleAds = true;
        browser->ShowAllVehicleAdsPanel();
    }
    GetObject().SetActive(false);
}

// Stopping first keeps one countdown at a time, however often the detail is shown or a meeting
// made.
void OnlinePortal_CarDetailView::StartCountdown() {
    StopCountdown();
    StartRoutine(RemainingTimeCountdown(), kCountdownRoutine);
}

void OnlinePortal_CarDetailView::StopCountdown() { StopRoutine(kCountdownRoutine); }

void OnlinePortal_CarDetailView::UpdateTimeText(int remainingTime) {
    SetText(_txt_remainingTime, RemainingTimeText(remainingTime));
}

// Counts nothing itself: each round asks the marketplace for the minutes left and waits before
// asking again. At 0 or less it switches the buttons from cancelling back to scheduling, tells the
// card and ends.
engine::Routine OnlinePortal_CarDetailView::RemainingTimeCountdown() {
    while (true) {
        // Fetched in each round, because the card can change or vanish during the wait. No card,
        // or a card without a time function, counts as 0 minutes.
        VehicleAdView* card = Card();
        const int minutes =
            card != nullptr && card->remainingTime ? card->remainingTime(card->scheduledMeetingIndex) : 0;
        if (minutes > 0) {
            UpdateTimeText(minutes);
            co_await engine::Wait::Seconds(kCountdownSeconds);
            continue;
        }
        UpdateTimeText(0);
        if (engine::UIButton* cancel = _btn_cancelMeeting.Get()) {
            // Made unusable as well as hidden; ShowCarDetail and SchedulingAnswered make it usable
            // again for the next meeting.
            cancel->SetInteractable(false);
            cancel->GetObject().SetActive(false);
        }
        SetShown(_scheduleMeetingButton, true);
        if (card != nullptr) card->MeetingTimeExpired();
        co_return;
    }
}

// ---------------------------------------------------------------- leaving

void OnlinePortal_CarDetailView::ExitComputer() {
    if (ComputerView* computer = Computer()) {
        computer->ExitComputer(true);
    } else {
        engine::Log::Write(kLabel, "ExitComputer > no computer panel is open");
    }
    // What follows belongs to the tutorial, so players who have finished it are done here.
    if (GeneralData::Instance().OnBoardingComplete()) return;
    if (OnBoardingHandler::StepRunning("scheduleMeeting_InProgress")) ContinueTutorial();
    const OnlinePortalManager* manager = OnlinePortalManager::Instance();
    // Ended meetings stay in the list as blanks, so a size of 1 means that one entry is held, not
    // that its meeting is still live. Together with no car bought yet, this limits the hint to the
    // first meeting.
    if (GeneralData::Instance().VehiclesBoughtFromMeeting() == 0 && manager != nullptr &&
        manager->ScheduledMeetings().size() == 1 && showBuyFirstVehicleOnBoarding)
        showBuyFirstVehicleOnBoarding();
}

void OnlinePortal_CarDetailView::BackButtonPressed() {
    SFXHandler_Gameplay::PlayClick();
    GetObject().SetActive(false);
    // ShowCarDetail in the browser turned the listings panel off, so leaving the detail has to
    // turn it on again.
    if (OnlinePortalView* browser = Browser()) browser->ShowAllVehicleAdsPanel();
}

// ---------------------------------------------------------------- inspection

void OnlinePortal_CarDetailView::ShowInspectionPopup() {
    SFXHandler_Gameplay::PlayClick();
    InspectionAlertView* popup = _inspectionPopup.Get();
    if (popup == nullptr) return;
    ShowPopup(&popup->GetObject());
    // Refreshed at each opening, after the pop-up is active, so that it does not show what it held
    // last time.
    popup->Refresh();
}

void OnlinePortal_CarDetailView::CloseInspectionPopup() {
    SFXHandler_Gameplay::PlayClick();
    if (InspectionAlertView* popup = _inspectionPopup.Get()) HidePopup(&popup->GetObject());
}

// Tries a ticket first and falls back to InspectWithAd when none was spent. The car is marked in
// the callback, not here, so a failed attempt leaves it uninspected.
void OnlinePortal_CarDetailView::InspectCar() {
    SFXHandler_Gameplay::PlayClick();
    InspectionAlertView* popup = _inspectionPopup.Get();
    if (popup == nullptr) {
        engine::Log::Write(kLabel, "InspectCar > no inspection pop-up; nothing spent");
        return;
    }
    HidePopup(&popup->GetObject());
    // Tested before the ticket is used, so that none is spent without a car to inspect.
    if (Card() == nullptr) return;
    engine::Ref<OnlinePortal_CarDetailView> self = this;
    const bool spent = popup->InspectWithTicket([self] {
        if (OnlinePortal_CarDetailView* detail = self.Get()) detail->MarkInspected();
    });
    if (!spent) InspectWithAd();
}

void OnlinePortal_CarDetailView::MarkInspected() {
    VehicleAdView* card = Card();
    if (card == nullptr) return;
    // Set before CarWasInspected is called: that search takes the first unmarked card of this car,
    // so it must find this one marked to reach its copy.
    card->vehicleInspected = true;
    ShowCarPartsDetail();
    if (OnlinePortalView* browser = Browser()) browser->CarWasInspected(card->vehicleRegistryIndex);
    // A meeting's car keeps the inspection the player paid for.
    if (card->scheduledMeetingIndex >= 0) {
        if (OnlinePortalManager* manager = OnlinePortalManager::Instance())
            manager->SetMeetingInspected(card->scheduledMeetingIndex);
    }
}

// Reached directly or from InspectCar. In the second case the pop-up is hidden already, and hiding
// it again does no harm.
void OnlinePortal_CarDetailView::InspectWithAd() {
    SFXHandler_Gameplay::PlayClick();
    InspectionAlertView* popup = _inspectionPopup.Get();
    if (popup == nullptr) return;
    HidePopup(&popup->GetObject());
    engine::Ref<OnlinePortal_CarDetailView> self = this;
    popup->InspectWithRV([self] {
        if (OnlinePortal_CarDetailView* detail = self.Get()) detail->MarkInspected();
    });
}

void OnlinePortal_CarDetailView::AdReward_Inspect() {
    // The tickets are added first, so that InspectCar can pay with one of them and need not fall
    // back to InspectWithAd.
    InspectionAlertView::AddRewardTickets();
    InspectCar();
}
