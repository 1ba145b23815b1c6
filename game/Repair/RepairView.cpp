/*
 * Fills the repair panel from the shop's first car and turns a press of the pay button into a
 * repair. Bind connects the buttons, and Start reads the car once, storing the fee that the
 * payment later checks, spends and passes on. A payment goes through RepairVehicle, which closes
 * the panel before it tells the shop. Two flags keep the order: _shown stops the car being read
 * again, and _closed makes the closing steps run once and later payments do nothing.
 */
#include "Repair/RepairView.h"

#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/CashHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "Player_User/PlayerHandler.h"
#include "Repair/RepairHandler.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePart.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace {

constexpr const char* kLabel = "RepairView";
constexpr const char* kTutorialRepairStep = "repairAndTakeVehicleToGarage_InProgress";
constexpr float kDetectionPause = 1.0f;

bool TutorialRepairStep() {
    const OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    return tutorial != nullptr && tutorial->IsStepInProgress(kTutorialRepairStep);
}

}  // namespace

// Returns a reference to the member itself, so callers can assign a marker as well as read it. The
// rear right door leaves the switch and is returned below it, which also gives the function a
// result for a value outside the listed cases.
engine::Ref<engine::SceneObject>& RepairView::Marker(VehiclePartType type) {
    switch (type) {
        case VehiclePartType::FrontBumper:
            return _frontBumper;
        case VehiclePartType::RearBumper:
            return _rearBumper;
        case VehiclePartType::Bonnet:
            return _bonnet;
        case VehiclePartType::Digi:
            return _diggi;
        case VehiclePartType::FrontLeftFender:
            return _frontLeftFender;
        case VehiclePartType::FrontRightFender:
            return _frontRightFender;
        case VehiclePartType::RearLeftFender:
            return _rearLeftFender;
        case VehiclePartType::RearRightFender:
            return _rearRightFender;
        case VehiclePartType::FrontLeftDoor:
            return _frontLeftDoor;
        case VehiclePartType::FrontRightDoor:
            return _frontRightDoor;
        case VehiclePartType::RearLeftDoor:
            return _rearLeftDoor;
        case VehiclePartType::RearRightDoor:
            break;
    }
    return _rearRightDoor;
}

void RepairView::PlayClick() const {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
}

void RepairView::Start() {
    if (!_shown) ShowCarToRepair();
}

void RepairView::Bind() {
    // The handlers hold a handle and not a bare this, so a click that arrives after the view is
    // gone finds null and does nothing.
    engine::Ref<RepairView> self(this);
    if (engine::UIButton* pay = _btn_repairWithCash.Get()) {
        pay->onClick.Subscribe([self] {
            if (RepairView* view = self.Get()) view->RepairVehicleWithCash();
        });
    }
    if (engine::UIButton* ad = _btn_repairWithAd.Get()) {
        ad->onClick.Subscribe([self] {
            if (RepairView* view = self.Get()) view->RepairVehicleWithAd();
        });
    }
    if (engine::UIButton* close = _btn_close.Get()) {
        close->onClick.Subscribe([self] {
            if (RepairView* view = self.Get()) view->ClosePanel(true);
        });
    }
}

void RepairView::ShowCarToRepair() {
    _shown = true;
    // Markers are cleared first, so that what stays lit comes from this car alone. The cast relies
    // on the part types being numbered 0 to kParts - 1.
    for (int t = 0; t < kParts; ++t) {
        if (engine::SceneObject* marker = Marker(static_cast<VehiclePartType>(t)).Get())
            marker->SetActive(false);
    }
    RepairHandler* shop = RepairHandler::Instance();
    Vehicle* vehicle = shop != nullptr ? shop->Get_VehicleToRepair() : nullptr;
    // Shop, car and status may each be missing. The fee is then 0, which RepairVehicleWithCash
    // refuses, and no marker is lit.
    const VehiclePhysicalStatus* status = vehicle != nullptr ? vehicle->PhysicalStatus() : nullptr;
    _repairFee = status != nullptr ? status->DamageFixPrice() : 0;
    const std::string fee = engine::Format("<sprite=0> {0}", {_repairFee});
    if (engine::UIText* text = _txt_repairFee.Get()) text->SetText(fee);
    if (engine::UIText* text = _txt_repairWithCashButton.Get()) text->SetText(fee);
    if (status != nullptr) {
        for (const engine::Ref<VehiclePart>& ref : status->VehicleParts()) {
            const VehiclePart* part = ref.Get();
            // A part counts as damaged below 100 hit points: 99 lights its marker, 100 does not.
            if (part == nullptr || part->HitPoints() >= 100) continue;
            if (engine::SceneObject* marker = Marker(part->VehiclePartType()).Get()) marker->SetActive(true);
        }
    }
    // Advances the tutorial first and then points its mask at the pay button, or at nothing when
    // the panel has no such button.
    if (TutorialRepairStep()) {
        if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance()) {
            tutorial->Continue(true);
            engine::UIButton* pay = _btn_repairWithCash.Get();
            tutorial->SetMaskedObject(pay != nullptr ? &pay->GetObject() : nullptr);
        }
    }
}

void RepairView::RepairVehicleWithCash() {
    PlayClick();
    if (_closed) return;
    // A press that comes before Start would still see a fee of 0 and be refused, so the car is
    // read here if it has not been yet.
    if (!_shown) ShowCarToRepair();
    RepairHandler* shop = RepairHandler::Instance();
    // The shop is asked again at the moment of payment, since cars may have entered or left while
    // the panel was open. This check comes before the cash check and before any spending.
    if (shop == nullptr || !shop->CanRepair() || _repairFee <= 0) {
        engine::Log::Write(kLabel, "RepairVehicleWithCash > the shop cannot take a car now; nothing spent");
        ClosePanel(false);
        return;
    }
    // Cash equal to the fee is enough: 500 in hand pays a fee of 500. When it falls short the
    // panel stays open, unlike the refusal above.
    if (GeneralData::Instance().Cash() < _repairFee) {
        if (InterfaceManager* hud = InterfaceManager::Instance()) hud->Show_InsufficientCashAlert();
        return;
    }
    const ReferenceManager* refs = ReferenceManager::Instance();
    if (CashHandler* wallet = refs != nullptr ? refs->cashHandler.Get() : nullptr) {
        wallet->SpendCurrency(nullptr, _repairFee);
    } else {
        GeneralData& data = GeneralData::Instance();
        data.SetCash(data.Cash() - _repairFee);
    }
    // The step is read before the repair and the tutorial moved on after it, so nothing done
    // during the repair can change the answer.
    const bool tutorialStep = TutorialRepairStep();
    RepairVehicle();
    if (tutorialStep) {
        if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance()) tutorial->Continue(true);
    }
}

void RepairView::RepairVehicleWithAd() { PlayClick(); }

void RepairView::RepairVehicle() {
    // The fee is copied first because closing ends by unloading the repair panel, and the member
    // is not read after that.
    const int fee = _repairFee;
    ClosePanel(false);
    if (RepairHandler* shop = RepairHandler::Instance()) shop->RepairPaid(fee);
}

// Ends the talk and gives the controls back to the player. The click comes before the _closed
// test, so a second call can still sound but repeats none of the steps below.
void RepairView::ClosePanel(bool playClickSound) {
    if (playClickSound) PlayClick();
    if (_closed) return;
    _closed = true;
    if (GamePlayManager* game = GamePlayManager::Instance()) {
        game->Toggle_Talk_With_AI(false, false);
        game->talkingToAI = false;
    }
    if (InterfaceManager* hud = InterfaceManager::Instance()) hud->Change_FPS_Controls_ActiveState(true);
    const ReferenceManager* refs = ReferenceManager::Instance();
    if (PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr) {
        player->PauseInteractableDetection(kDetectionPause);
        player->DropAllRef();
    }
    // Unloading comes last, after the steps that need this view's code to run on.
    if (ResourceHandler* resources = ResourceHandler::Instance()) resources->Unload_Repair();
}
