#pragma once
// OnlinePortal_CarDetailView: the listing detail of the marketplace browser, opened by tapping a
// card. It shows the card's car — pictures, name, model year, mileage, type and asking price —
// and, once the car is inspected (or inspection is unlocked for the player), its damaged parts,
// damage and dirt counting up and the ideal (the seller's lowest price + 1) and market prices.
// Until then a cover hides the parts, both percentages read "?" and the prices stay hidden.
//
// Its button schedules a meeting with the seller: with too few coins it says so at once and
// offers coins for a rewarded grant; otherwise a waiting panel covers the computer for 2 to 4 s
// while the marketplace contacts the seller, then an alert names the meeting point, or says why
// no meeting was made. Coins are charged only once the meeting exists, and a second press while
// the seller is contacted does nothing. On a card with a meeting the button cancels instead
// (pressed twice: once to ask, once to confirm; the coins are not refunded) and the minutes the
// meeting has left count down every 10 s, turning the detail back to scheduling when it ends.
//
// Every pop-up (the meeting alert, the waiting panel, the inspection pop-up) is moved under the
// computer panel while shown, so it covers the whole computer, and back under the detail when
// hidden. The detail is part of the browser's panel and lives as long as it; the card it shows
// is held by handle, all listing values are read from it.

#include <functional>
#include <string>
#include <vector>

#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "UI/ConditionReadout.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
class UIButton;
class UIText;
}  // namespace engine
class InspectionAlertView;
class OnlinePortalView;
class VehicleAdView;
enum class VehiclePartType;

class OnlinePortal_CarDetailView : public engine::Component {
public:
    static constexpr const char* kLabel = "OnlinePortal_CarDetailView";
    static constexpr const char* kCountdownRoutine = "RemainingTimeCountdown";
    static constexpr float kMeetingAlertDelay = 0.6f;
    static constexpr float kCountdownSeconds = 10.0f;
    static constexpr float kPriceGrowScale = 1.2f;
    static constexpr float kPriceGrowSeconds = 0.25f;
    static constexpr float kPriceCountSeconds = 1.0f;
    static constexpr const char* kCancelTitle = "Cancel Meeting";
    static constexpr const char* kCancelDescription = "Do you want to cancel the scheduled meeting?";
    static constexpr const char* kUnknown = "?";

    // Pictures of the car (slot i shows render i + 1) and their shadows, in parallel.
    std::vector<engine::Ref<engine::Image>> _allImages;
    std::vector<engine::Ref<engine::Image>> _allShadows;

    engine::Ref<engine::UIText> _txt_name, _txt_modelYear, _txt_mileage, _txt_price, _txt_vehicleType;
    engine::Ref<engine::UIText> _txt_damagePercentage, _txt_dirtyPercentage;
    engine::Ref<engine::UIText> _txt_marketPrice, _txt_idealPrice;
    engine::Ref<engine::UIText> _txt_coinAmount, _txt_remainingTime;
    engine::Ref<engine::Image> _img_damageBarFilled, _img_dirtyBarFilled;

    // The car outline and one overlay per part type, shown for a damaged part.
    engine::Ref<engine::SceneObject> _carParts;
    engine::Ref<engine::SceneObject> _img_frontBumper, _img_rearBumper, _img_bonnet, _img_diggi;
    engine::Ref<engine::SceneObject> _img_frontLeftFender, _img_frontRightFender, _img_rearLeftFender,
        _img_rearRightFender;
    engine::Ref<engine::SceneObject> _img_frontLeftDoor, _img_frontRightDoor, _img_rearLeftDoor,
        _img_rearRightDoor;

    engine::Ref<engine::SceneObject> _partsDetailLocked;  // cover while the car is not inspected
    engine::Ref<engine::SceneObject> _bottomLayerObject;  // the price row, shown once inspected
    engine::Ref<engine::SceneObject> _inspectButton;

    engine::Ref<engine::UIButton> _scheduleMeetingButton, _btn_cancelMeeting, _exitComputerButton;

    // The meeting alert: a title, a description and five buttons shown as the case needs.
    engine::Ref<engine::SceneObject> _meetingScheduleAlert;
    engine::Ref<engine::UIText> _txt_meetingAlert_title, _txt_meetingAlert_description;
    engine::Ref<engine::UIButton> _meetingAlert_closeButton, _meetingAlert_noThanksButton,
        _meetingAlert_exitComputerButton, _meetingAlert_cancelMeetingButton, _meetingAlert_buyCoinsButton;

    engine::Ref<engine::SceneObject> _schedulingMeeting;  // the waiting panel
    engine::Ref<InspectionAlertView> _inspectionPopup;

    // The tutorial's first-purchase chapter (the chapter sequencer); empty starts nothing.
    std::function<void()> showBuyFirstVehicleOnBoarding;
    // Asks for a rewarded grant (the coins of GetMoreCoins); empty: the reward is given at once.
    std::function<void(std::function<void()> onRewarded)> showRewardedGrant;

    engine::UIButton* ScheduleMeetingButton() const { return _scheduleMeetingButton.Get(); }
    engine::UIButton* MeetingAlert_exitComputerButton() const {
        return _meetingAlert_exitComputerButton.Get();
    }
    // The card shown, or null.
    VehicleAdView* Card() const;
    engine::SceneObject* Overlay(VehiclePartType type) const;
    bool MeetingAlertShowing() const;
    bool SchedulingShown() const;
    bool InspectionPopupShown() const;
    // The last scheduling's outcome while it is the one the alert shows.
    const OnlinePortalManager::ScheduleOutcome* LastOutcome() const {
        return hasOutcome_ ? &lastOutcome_ : nullptr;
    }

    // From the browser: shows the card's listing.
    void ShowCarDetail(VehicleAdView& vehicleAdView);
    void ScheduleMeeting();
    // The detail's cancel button and the alert's confirmation: asks first, ends the meeting second.
    void CancelMeeting();
    void CloseMeetingScheduleAlert(bool playButtonClickSound);
    void ExitComputer();
    // The alert's buy-coins button: a rewarded grant of the card's meeting price, then scheduling again.
    void GetMoreCoins();
    void BackButtonPressed();
    void ShowInspectionPopup();
    void CloseInspectionPopup();
    // Spends a ticket and shows the condition and prices; with no ticket, InspectWithAd.
    void InspectCar();
    void InspectWithAd();
    // The grant of watching an ad: the reward tickets, then InspectCar.
    void AdReward_Inspect();

    // "Expires in {0:00} mins".
    static std::string RemainingTimeText(int remainingMinutes);

    std::string_view TypeName() const override { return "OnlinePortal_CarDetailView"; }

protected:
    void OnDisable() override;

private:
    OnlinePortalView* Browser() const;
    void ShowCarPartsDetail();
    void LoadDamagedPartData(const std::vector<VehiclePartIntegrity>& vehiclePartsIntegrity, int dirtyValue);
    void ResetDamagedPartData();
    void LoadImages(const std::string& carName);
    void ClearImages();
    void ShowIdealPrice();
    void ShowMeetingScheduledAlert(const std::string& meetingPointName, int localizedIndex_meetingPointName);
    void ShowCannotScheduleMeetingAlert(const std::string& message, int localizedIndex_message,
                                        bool outOfCoins);
    void ShowCancelScheduledMeetingAlert();
    void ShowAlertButtons(bool close, bool noThanks, bool exitComputer, bool cancelMeeting, bool buyCoins);
    void SchedulingAnswered(const OnlinePortalManager::ScheduleOutcome& outcome);
    void MarkInspected();
    void StartCountdown();
    void StopCountdown();
    void UpdateTimeText(int remainingTime);
    void ShowScheduleButton(bool schedule);
    engine::Routine RemainingTimeCountdown();
    engine::Routine ShowMeetingAlertLater();
    // Over the whole computer (or the detail when no computer is open), filling it.
    void ShowPopup(engine::SceneObject* popup);
    void HidePopup(engine::SceneObject* popup);
    ConditionReadout::Widgets ConditionWidgets() const;
    void CountPrice(engine::UIText* text, int amount);

    engine::Ref<VehicleAdView> _vehicleAdView;
    ConditionReadout _conditionReadout;
    OnlinePortalManager::ScheduleOutcome lastOutcome_;
    bool hasOutcome_ = false;
    bool waitingForSeller_ = false;
};
