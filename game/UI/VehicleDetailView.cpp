/*
 * Fills the car card in one of two modes, buying or showing, which Start picks from the running
 * talk. Both modes store the car first, because the inspection check, the inspection callback and
 * the redraw after a scan work on that stored car. An inspection goes from InspectVehicle to the
 * pop-up, which receives the callback made by StartInspection; running it marks the car and starts
 * the scan, and VehicelScanComplete then draws the buying card again, this time with the inspected
 * details. Prices go through Highlight, which counts them up while their row swells and shrinks.
 */
#include "UI/VehicleDetailView.h"

#include <string>

#include "AI_Bots/AI.h"
#include "Audio/SFXHandler_Gameplay.h"
#include "General/Enums.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/SalePurchaseHandler.h"
#include "Player_User/PlayerHandler.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

constexpr const char* kLabel = "VehicleDetailView";

// This helper and the two below ignore null, so a card with some widgets unset still fills in the
// others.
void SetText(engine::UIText* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

void SetFill(engine::Image* image, float amount) {
    if (image != nullptr) image->SetFillAmount(amount);
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A price row is its text's grandparent.
engine::SceneObject* Row(engine::UIText* text) {
    engine::SceneObject* holder = text != nullptr ? text->GetObject().Parent() : nullptr;
    return holder != nullptr ? holder->Parent() : nullptr;
}

// Switches the whole row rather than just the number; a text without a grandparent is skipped.
void ShowRow(engine::UIText* text, bool shown) { SetShown(Row(text), shown); }

// Also handed to the count-up in Highlight as its formatter, so counted prices look the same as
// those written directly.
std::string Amount(int amount) { return engine::Format("<sprite=0> {0:N0}", {amount}); }

}  // namespace

void VehicleDetailView::PlayClick() const {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
}

// In a talk the car comes from the talk partner's deal; otherwise it is the player's own current
// car. Without a car the card is left as it is and only a log line is written.
void VehicleDetailView::Start() {
    const GamePlayManager* game = GamePlayManager::Instance();
    if (game != nullptr && game->talkingToAI) {
        // During a talk the card has no cross button; opened on an owned car it gets one further
        // down.
        SetShown(_crossButton.Get(), false);
        AI* partner = SalePurchaseHandler::TalkPartner();
        Vehicle* car = partner != nullptr ? partner->DealVehicle() : nullptr;
        if (car == nullptr) {
            engine::Log::Write(kLabel, "Start > the character of this talk has no car to show");
            return;
        }
        if (game->playerIsBuyingVehicle) {
            ShowVehicleDetailToBuy(*car);
        } else {
            ShowVehicleDetail(*car);
        }
        return;
    }
    if (engine::UIRect* rect = _mainRectTransform.Get()) {
        // At the bottom centre of the screen (the canvas counts y from the top).
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        // With y counted from the top and the pivot on the card's lower edge, -30 lifts that edge
        // 30 units above the bottom of the screen.
        rect->SetAnchoredPosition({0.0f, -kBottomMargin});
    }
    // Must come before ShowVehicleDetail, which hides the cross again during the repair step.
    SetShown(_crossButton.Get(), true);
    ReferenceManager* refs = ReferenceManager::Instance();
    PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
    Vehicle* car = player != nullptr ? player->GetVehicle() : nullptr;
    if (car == nullptr) {
        engine::Log::Write(kLabel, "Start > no current car to show");
        return;
    }
    ShowVehicleDetail(*car);
    // Runs after ShowVehicleDetail, which has just made the drive button visible, so the tutorial
    // masks an object that is on screen.
    if (SalePurchaseHandler::TutorialStep("repairAndTakeVehicleToGarage_InProgress")) {
        if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance())
            tutorial->SetMaskedObject(_driveToRepairButton.Get());
        SalePurchaseHandler::ContinueTutorial(false);
    }
}

void VehicleDetailView::IdentityLines(const Vehicle& vehicle) {
    const ::VehicleRegistry* entry = vehicle.VehicleRegistry();
    // Without a registry entry the four lines keep the text they had.
    if (entry == nullptr) return;
    SetText(_txt_name.Get(), entry->vehicleName);
    SetText(_txt_modelYear.Get(), std::to_string(entry->modelYear));
    SetText(_txt_mileage.Get(), engine::Format("{0:N0} km", {entry->mileage}));
    SetText(_txt_vehicleType.Get(), Description(entry->vehicleType));
}

// Lifts both locks even when the car has no status; the parts are then shown in their reset state.
// Callers decide beforehand whether the player may see the condition.
void VehicleDetailView::ShowCondition(const Vehicle& vehicle) {
    const VehiclePhysicalStatus* status = vehicle.PhysicalStatus();
    if (status == nullptr) {
        ResetDamagedPartData();
    } else {
        LoadDamagedPartData(status->PartsIntegrity(), status->DirtyValue());
    }
    SetShown(_partsDetailLocked.Get(), false);
    SetShown(_lockedOverlay.Get(), false);
}

void VehicleDetailView::PlayReveal() {
    engine::UIEffect* effect = _partShowAnimation.Get();
    if (effect == nullptr) return;
    // Starts from 1 on every call, so a repeated reveal plays in full, down to 0 within a second.
    effect->SetDissolveAmount(1.0f);
    // The tween works through a reference instead of the raw pointer, so if the effect goes away
    // first, the getter gives 0 and the setter does nothing.
    engine::Ref<engine::UIEffect> ref = effect;
    engine::Tweens(GetWorldRef())
        .To([ref] { return ref ? ref->DissolveAmount() : 0.0f; },
            [ref](float v) {
                if (engine::UIEffect* e = ref.Get()) e->SetDissolveAmount(v);
            },
            0.0f, kRevealSeconds)
        .SetOwner(&GetObject());
}

// Used for a sale and for a look at an owned car. The two differ in the asking price row, which
// appears only in a talk. A car without a saved record shows 0 for its amounts.
void VehicleDetailView::ShowVehicleDetail(Vehicle& vehicle) {
    _vehicle = &vehicle;
    IdentityLines(vehicle);
    const ::SavedVehicleData* record = vehicle.SavedVehicleData();
    SetText(_txt_totalExpense.Get(), Amount(record != nullptr ? record->totalCost : 0));
    SetText(_txt_retailPrice.Get(), Amount(record != nullptr ? record->currentMarketValue : 0));
    ShowRow(_txt_totalExpense.Get(), true);
    ShowRow(_txt_retailPrice.Get(), true);
    ShowRow(_txt_bestPrice.Get(), false);
    const GamePlayManager* game = GamePlayManager::Instance();
    const bool selling = game != nullptr && game->talkingToAI;
    ShowRow(_txt_demandPrice.Get(), selling);
    if (selling) {
        // Stored in the member because ShowVehicleDemand takes no argument and counts up to
        // whatever is there.
        _vehiclePriceDemand = record != nullptr ? record->salePrice : 0;
        ShowVehicleDemand();
    }
    SetShown(_inspectButton.Get(), false);
    PlayReveal();
    if (SalePurchaseHandler::TutorialStep("repairAndTakeVehicleToGarage_InProgress")) {
        // In the repair step the drive button replaces the cross, which leaves the card no cross
        // to close it with.
        SetShown(_driveToRepairButton.Get(), true);
        SetShown(_crossButton.Get(), false);
    }
    ShowCondition(vehicle);
}

// Runs when the card opens and again after a scan. The first call on an uninspected car normally
// ends in the locked card; the second finds vehicleInspected set and takes the open branch.
void VehicleDetailView::ShowVehicleDetailToBuy(Vehicle& vehicle) {
    _vehicle = &vehicle;
    IdentityLines(vehicle);
    ShowRow(_txt_bestPrice.Get(), true);
    ShowRow(_txt_demandPrice.Get(), true);
    ShowRow(_txt_retailPrice.Get(), false);
    ShowRow(_txt_totalExpense.Get(), false);
    const AI* seller = SalePurchaseHandler::TalkPartner();
    // Kept even when the card stays locked and shows question marks; ShowVehicleDemand can count
    // to it later.
    _vehiclePriceDemand = seller != nullptr ? seller->InitialPrice() : 0;
    if (GeneralData::Instance().InspectionUnlocked() || vehicle.vehicleInspected) {
        SetShown(_inspectButton.Get(), false);
        PlayReveal();
        ShowCondition(vehicle);
        // The figure shown is one above the seller's final price: 8999 is displayed as 9000.
        // Without a seller it is 0.
        ShowBestPrice(seller != nullptr ? seller->FinalPrice() + 1 : 0);
        return;
    }
    const bool tutorialBuy = SalePurchaseHandler::TutorialStep("buyFirstVehicle_InProgress");
    // Inspection is offered only once onboarding is complete, and not during the first purchase
    // step.
    SetShown(_inspectButton.Get(), GeneralData::Instance().OnBoardingComplete() && !tutorialBuy);
    // The reset comes first; the question marks and empty bars below then replace whatever it left
    // in those widgets.
    ResetDamagedPartData();
    SetShown(_partsDetailLocked.Get(), true);
    SetShown(_lockedOverlay.Get(), true);
    for (engine::UIText* text : {_txt_demandPrice.Get(), _txt_retailPrice.Get(), _txt_bestPrice.Get(),
                                 _txt_dirtyPercentage.Get(), _txt_damagePercentage.Get()})
        SetText(text, "?");
    SetFill(_img_damageBarFilled.Get(), 0.0f);
    SetFill(_img_dirtyBarFilled.Get(), 0.0f);
}

// Gathered afresh for each call, so the readout works with the widgets as they are set now.
ConditionReadout::Widgets VehicleDetailView::ConditionWidgets() const {
    return {_txt_damagePercentage.Get(), _img_damageBarFilled.Get(), _txt_dirtyPercentage.Get(),
            _img_dirtyBarFilled.Get(), ConditionReadout::Overlays(_partMarkers)};
}

void VehicleDetailView::ResetDamagedPartData() { _conditionReadout.Reset(ConditionWidgets()); }

void VehicleDetailView::LoadDamagedPartData(const std::vector<VehiclePartIntegrity>& vehicleParts,
                                            int dirtyValue) {
    _conditionReadout.Load(*this, ConditionWidgets(), vehicleParts, dirtyValue);
}

// Swells the row from 1 to 1.2 in 0.25 seconds, then lets it shrink for one second while the
// number counts up, so the whole effect lasts 1.25 seconds. Without a text or row nothing is
// shown.
void VehicleDetailView::Highlight(engine::UIText* text, int amount) {
    engine::SceneObject* row = Row(text);
    if (text == nullptr || row == nullptr) return;
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    // A second call during the effect would otherwise leave two sets of tweens pulling at one row.
    // The scale is reset because a stopped tween can leave it anywhere between 1 and 1.2.
    tweens.KillByTarget(row);
    row->GetTransform().SetLocalScale(glm::vec3(1.0f));
    tweens.Scale(*row, glm::vec3(kHighlightScale), kHighlightUpSeconds).SetOwner(&GetObject());
    tweens.Scale(*row, glm::vec3(1.0f), kHighlightCountSeconds)
        .SetDelay(kHighlightUpSeconds)
        .SetOwner(&GetObject());
    // The count changes the text but is given the row as its target, so the KillByTarget above
    // stops it together with the scaling.
    ConditionReadout::CountUp(*this, text, static_cast<float>(amount), kHighlightCountSeconds,
                              kHighlightUpSeconds, Amount)
        .SetTarget(row);
}

void VehicleDetailView::ShowBestPrice(int bestPrice) {
    // Emptied before the row appears, so the question mark of a locked card does not show up in it
    // again.
    SetText(_txt_bestPrice.Get(), "");
    ShowRow(_txt_bestPrice.Get(), true);
    Highlight(_txt_bestPrice.Get(), bestPrice);
}

void VehicleDetailView::ShowVehicleDemand() { Highlight(_txt_demandPrice.Get(), _vehiclePriceDemand); }

// The gate in front of each ticket: a talk in which the player buys, a car neither owned nor
// inspected, and no scan under way. The last test requires the shown car to be the one the seller
// is offering now, in case the deal has moved on.
bool VehicleDetailView::Inspectable() const {
    const GamePlayManager* game = GamePlayManager::Instance();
    const Vehicle* car = _vehicle.Get();
    AI* seller = SalePurchaseHandler::TalkPartner();
    return game != nullptr && game->talkingToAI && game->playerIsBuyingVehicle && car != nullptr &&
           !car->owned && !car->vehicleInspected && !game->InspectionRunning() && seller != nullptr &&
           seller->DealVehicle() == car;
}

void VehicleDetailView::ShowVehicleInspectionPopup() {
    PlayClick();
    if (InspectionAlertView* alert = _inspectionPopup.Get()) {
        alert->GetObject().SetActive(true);
        // Refreshed after activation on each opening, so the pop-up does not show the state of an
        // earlier visit.
        alert->Refresh();
    }
}

void VehicleDetailView::CloseInspectionPopup() {
    PlayClick();
    SetShown(_inspectionPopup ? &_inspectionPopup->GetObject() : nullptr, false);
}

void VehicleDetailView::InspectVehicle() {
    PlayClick();
    InspectionAlertView* popup = _inspectionPopup.Get();
    // Closed before the check, so the pop-up also disappears when the request is refused.
    SetShown(popup != nullptr ? &popup->GetObject() : nullptr, false);
    if (!Inspectable()) {
        engine::Log::Write(kLabel, "InspectVehicle > a scan runs or the car is inspected; nothing spent");
        return;
    }
    if (popup == nullptr) {
        engine::Log::Write(kLabel, "InspectVehicle > no inspection pop-up; nothing spent");
        return;
    }
    // The callback is only handed over here, not run. If the pop-up reports that no ticket was
    // used, the advert route takes over.
    if (!popup->InspectWithTicket(StartInspection())) InspectVehicleWithAd();
}

void VehicleDetailView::InspectVehicleWithAd() {
    PlayClick();
    InspectionAlertView* popup = _inspectionPopup.Get();
    if (popup == nullptr) {
        engine::Log::Write(kLabel, "InspectVehicleWithAd > no inspection pop-up; nothing granted");
        return;
    }
    // The grant may come late: the pop-up closes, and a ticket is spent only if the car can
    // still be inspected.
    engine::Ref<VehicleDetailView> self = this;
    // The answer decides whether the grant goes ahead. It is worked out when the reward arrives,
    // not when the advert is requested, since the card may be gone or the car inspected by then.
    popup->InspectWithRV(StartInspection(), [self] {
        VehicleDetailView* card = self.Get();
        if (card == nullptr) return false;
        SetShown(card->_inspectionPopup ? &card->_inspectionPopup->GetObject() : nullptr, false);
        if (card->Inspectable()) return true;
        engine::Log::Write(kLabel,
                           "InspectVehicleWithAd > a scan runs or the car is inspected; the tickets stay");
        return false;
    });
}

void VehicleDetailView::InspectRewardForwatchingRV() {
    InspectionAlertView::AddRewardTickets();
    // Goes through InspectVehicle, so a reward that arrives when inspection is no longer possible
    // leaves the tickets in the player's stock.
    if (GeneralData::Instance().InspectionTickets() >= 1) InspectVehicle();
}

// Only builds the callback; nothing is marked or started until it is run. It holds a reference to
// the card and reads the car at that moment, doing nothing if either is gone.
std::function<void()> VehicleDetailView::StartInspection() {
    engine::Ref<VehicleDetailView> self = this;
    return [self] {
        VehicleDetailView* card = self.Get();
        Vehicle* car = card != nullptr ? card->_vehicle.Get() : nullptr;
        GamePlayManager* game = GamePlayManager::Instance();
        if (car == nullptr || game == nullptr) return;
        // Set before the scan starts: from here on Inspectable refuses a second request, and the
        // redraw after the scan takes the inspected branch.
        car->vehicleInspected = true;
        if (card->vehicleInspected) card->vehicleInspected(*car);
        game->StartVehicleInspection();
    };
}

// The same car is shown again, now with its condition and best price.
void VehicleDetailView::VehicelScanComplete() {
    if (Vehicle* car = _vehicle.Get()) ShowVehicleDetailToBuy(*car);
}

void VehicleDetailView::DriveToRepairShop() {
    PlayClick();
    engine::Log::Write(kLabel, "DriveToRepairShop > no repair shop marker yet");
    ReferenceManager* refs = ReferenceManager::Instance();
    // The deal panel is closed before the player is sent to the car, and the tutorial moves on
    // only after both.
    if (SalePurchaseHandler* deal = refs != nullptr ? refs->salePurchaseHandler.Get() : nullptr)
        deal->ClosePanelWithOptions(false, false);
    if (PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr)
        player->InteractWithVehicle();
    if (SalePurchaseHandler::TutorialStep("repairAndTakeVehicleToGarage_InProgress"))
        SalePurchaseHandler::ContinueTutorial(true);
}
