/*
 * Runs the menu shown for the car the player is currently at: drive, details, put on sale or take
 * off sale. Enabling the panel chooses the buttons from the car's sale price and region, and each
 * action looks the car up again, closing the panel if it has gone. Hide merely deactivates the
 * panel, while ClosePanel also gives the walking controls back, so actions that lead on to another
 * screen or into the car use Hide.
 */
#include "UI/VehicleInteractionView.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "General/SalePurchaseHandler.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Player_User/PlayerHandler.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr const char* kLabel = "VehicleInteractionView";

PlayerHandler* Player() {
    ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->playerHandler.Get() : nullptr;
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

bool RepairStep() { return SalePurchaseHandler::TutorialStep("repairAndTakeVehicleToGarage_InProgress"); }

}  // namespace

// Read from the player on each call and not stored, so an action applies to the car of that
// moment; null means there is none.
Vehicle* VehicleInteractionView::CurrentVehicle() {
    const PlayerHandler* player = Player();
    return player != nullptr ? player->GetVehicle() : nullptr;
}

void VehicleInteractionView::PlayClick() const {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
}

void VehicleInteractionView::Hide() { GetObject().SetActive(false); }

void VehicleInteractionView::OnEnable() {
    Vehicle* car = CurrentVehicle();
    // Without a car the buttons keep the state of the last opening; each action then closes the
    // panel by itself.
    if (car == nullptr) return;
    SetShown(_btn_detail.Get(), true);
    SetShown(_btn_removeVehicleFromSale.Get(), false);
    SetShown(_btn_putVehicleOnSale.Get(), false);
    SetShown(_btn_driveToRepairShop.Get(), false);
    if (InterfaceManager* hud = InterfaceManager::Instance(); hud != nullptr && hud->disableOutline)
        hud->disableOutline(car->GetObject());
    const SavedVehicleData* record = car->SavedVehicleData();
    // The sale check comes first: a car in the garage with a price of 5000 can only be taken off
    // sale, with a price of 0 it can be put on sale. Unlisted and outside the garage, it gets
    // neither button.
    if (record != nullptr && record->salePrice > 0) {
        SetShown(_btn_removeVehicleFromSale.Get(), true);
    } else if (car->currentRegion == Regions::Garage) {
        SetShown(_btn_putVehicleOnSale.Get(), true);
    }
    if (RepairStep()) {
        const VehiclePhysicalStatus* status = car->PhysicalStatus();
        // In the repair step a damaged car points the player to the details, whose card offers the
        // drive to repair; a car without broken pieces points to driving.
        const bool damaged = status != nullptr && status->BrokenPiecesCount() > 0;
        if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance())
            tutorial->SetMaskedObject(damaged ? _btn_detail.Get() : _btn_drive.Get());
        SalePurchaseHandler::ContinueTutorial(false);
    }
}

void VehicleInteractionView::DriveVehicle() {
    PlayerHandler* player = Player();
    if (CurrentVehicle() == nullptr || player == nullptr) {
        // Closes without a click sound, since nothing was carried out, and returns the walking
        // controls.
        ClosePanel(false);
        return;
    }
    PlayClick();
    player->InteractWithVehicle();
    if (RepairStep()) SalePurchaseHandler::ContinueTutorial(true);
    Hide();
}

void VehicleInteractionView::ShowVehicleDetail() {
    if (CurrentVehicle() == nullptr) {
        ClosePanel(false);
        return;
    }
    PlayClick();
    ResourceHandler* resources = ResourceHandler::Instance();
    InterfaceManager* hud = InterfaceManager::Instance();
    // If the deal panel fails to load, this menu stays open and the tutorial does not advance, so
    // the player can try again.
    if (resources == nullptr ||
        resources->Load_SalePurchaseHandler(hud != nullptr ? &hud->GetObject() : nullptr) == nullptr) {
        engine::Log::Write(kLabel, "ShowVehicleDetail > the deal panel did not open");
        return;
    }
    if (RepairStep()) SalePurchaseHandler::ContinueTutorial(true);
    Hide();
}

// Turns the player to the garage computer, levels the view, then switches to the computer camera
// and opens its panel after a further delay.
void VehicleInteractionView::PutVehicleOnSale() {
    if (CurrentVehicle() == nullptr) {
        ClosePanel(false);
        return;
    }
    PlayClick();
    // Set right away, so it is already in place when the computer panel loads after both delays.
    if (GamePlayManager* game = GamePlayManager::Instance()) game->openPutOnSalePanelDirectly = true;
    InterfaceManager* hud = InterfaceManager::Instance();
    if (hud != nullptr) {
        hud->Change_MainGameplayPanel_ActiveState(false);
        hud->Change_FPS_Controls_ActiveState(false);
    }
    Hide();
    PlayerHandler* player = Player();
    if (player != nullptr) player->PauseInteractableDetection(-1.0f);
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    if (player != nullptr) {
        if (const engine::SceneObject* computer = _computer.Get()) {
            glm::vec3 to = computer->GetTransform().Position() - player->GetTransform().Position();
            // Height is dropped so that the player turns only about the vertical axis and does not
            // tilt towards the screen.
            to.y = 0.0f;
            // Standing right at the computer there is no direction to turn to, so the turn is left
            // out.
            if (glm::length(to) > 1e-4f) {
                // Measured from the z axis towards x: an offset of (3, 0, 0) gives 90 degrees, (2,
                // 0, 2) gives 45.
                const float yaw = glm::degrees(std::atan2(to.x, to.z));
                tweens.Rotate(player->GetObject(), glm::quat(glm::radians(glm::vec3(0.0f, yaw, 0.0f))),
                              kTurnSeconds);
            }
        } else {
            engine::Log::Write(kLabel, "PutVehicleOnSale > no garage computer to turn to");
        }
        if (engine::SceneObject* follow = player->Camera_follow_point()) {
            const glm::vec3 euler = follow->GetTransform().LocalEulerAngles();
            // Only the pitch goes to zero, so the view ends level while its other two angles stay.
            tweens.RotateLocal(*follow, glm::quat(glm::radians(glm::vec3(0.0f, euler.y, euler.z))),
                               kTurnSeconds);
        }
    }
    // Captures nothing from this panel, which is already hidden and may be gone when the turn
    // ends; everything needed is looked up again at each stage.
    tweens.DelayedCall(kTurnSeconds, [] {
        ReferenceManager* refs = ReferenceManager::Instance();
        if (refs == nullptr) return;
        refs->Toggle_ComputerCamera(true);
        engine::Tweens(refs->GetWorldRef()).DelayedCall(kComputerPanelDelay, [] {
            ResourceHandler* resources = ResourceHandler::Instance();
            InterfaceManager* interface = InterfaceManager::Instance();
            if (resources == nullptr ||
                resources->Load_Computer(interface != nullptr ? &interface->GetObject() : nullptr) == nullptr)
                engine::Log::Write(kLabel, "PutVehicleOnSale > the computer panel did not open");
        });
    });
}

void VehicleInteractionView::RemoveVehicleFromSale() {
    if (CurrentVehicle() == nullptr) {
        ClosePanel(false);
        return;
    }
    PlayClick();
    InterfaceManager* hud = InterfaceManager::Instance();
    SimpleAlertView* alert = hud != nullptr ? hud->simpleAlertView.Get() : nullptr;
    if (alert == nullptr) {
        engine::Log::Write(kLabel, "RemoveVehicleFromSale > no alert box; nothing removed");
        return;
    }
    // The answer can come after the panel has gone; the reference then yields null and nothing is
    // removed.
    engine::Ref<VehicleInteractionView> self = this;
    alert->ShowConfirmationAlert(kRemoveQuestion, "Remove", "No", [self] {
        if (VehicleInteractionView* view = self.Get()) view->RemoveVehicleFromSaleCallBack();
    });
}

// Runs once the player confirms. The car is looked up again because time has passed since the
// question, and the panel closes whether or not the removal worked.
void VehicleInteractionView::RemoveVehicleFromSaleCallBack() {
    Vehicle* car = CurrentVehicle();
    SavedDataHandler* saved = SavedDataHandler::Instance;
    if (car != nullptr && saved != nullptr && !saved->RemoveVehicleFromSale(car->savedVehicleDataIndex))
        engine::Log::Write(kLabel, "RemoveVehicleFromSaleCallBack > the car was not taken off sale");
    ClosePanel(false);
}

void VehicleInteractionView::ClosePanel(bool playClickSound) {
    if (playClickSound) PlayClick();
    Hide();
    // Comes after hiding, so the walking controls return once the menu is out of the way.
    if (InterfaceManager* hud = InterfaceManager::Instance()) hud->Change_FPS_Controls_ActiveState(true);
}
