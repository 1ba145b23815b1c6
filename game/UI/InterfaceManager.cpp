/*
 * Turns the player's aim into on-screen buttons and turns button presses into panels, alerts or
 * door and car actions. Set_CurrentInteractable stores the aim and switches the buttons; Update
 * and the click handlers later act on that stored type and object. Showing a button can also
 * freeze the player and advance the tutorial, so the Change_ methods for the interact and talk
 * buttons do more than toggle visibility. A press that opens a panel loads it through
 * ResourceHandler, and a null result leads to PanelFailed, which restores the HUD, controls and
 * detection.
 */
#include "UI/InterfaceManager.h"

#include <string>

#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/AtlasTexturePull.h"
#include "Vehicle/Vehicle.h"
#include "engine/core/DeviceFacts.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"

namespace {

// Asks about the whole parent chain, whereas SetShown compares only the object's own flag. A
// button that is switched on under a hidden panel is therefore not on screen, yet SetShown(true)
// on it still reports no change.
bool OnScreen(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o != nullptr && o->IsActiveInHierarchy();
}

// Sets the state; false when the object is missing or already in it.
bool SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    engine::SceneObject* o = object.Get();
    if (o == nullptr || o->IsActiveSelf() == shown) return false;
    o->SetActive(shown);
    return true;
}

// The talk and interact lists share no type, so an aim brings up at most one of the two buttons. A
// type in neither list brings up none.
bool IsTalkType(InteractableObjectType type) {
    return type == InteractableObjectType::AI_Vendor || type == InteractableObjectType::AI_Buyer ||
           type == InteractableObjectType::AI_RepairManager;
}

bool IsInteractType(InteractableObjectType type) {
    return type == InteractableObjectType::Vehicle || type == InteractableObjectType::Computer ||
           type == InteractableObjectType::Door;
}

}  // namespace

void InterfaceManager::OnCreate() {
    instance_ = this;
    GeneralData::ScreenRect& safeArea = GeneralData::Instance().screenSafeArea;
    const auto* device = GetWorldRef().GetService<engine::DeviceFacts>();
    // The area is shared data and is filled only while both sizes are zero, so values already set
    // there are kept. Without a DeviceFacts service, the defaults of that struct are used.
    if (safeArea.width == 0.0f && safeArea.height == 0.0f) {
        const engine::DeviceFacts facts = device != nullptr ? *device : engine::DeviceFacts{};
        safeArea = {facts.safeX, facts.safeY, facts.safeWidth, facts.safeHeight};
    }
}

// The continueTutorial hook is tested once here, so it must be connected before Start runs for the
// touch lock to apply.
void InterfaceManager::Start() {
    if (engine::CanvasGroup* group = _canvasGroup_mainCanvas.Get()) group->SetEnabled(true);
    // The tutorial holds the screen until it unmasks what the player may touch; with no tutorial
    // connected a new player must still be able to touch the interface.
    if (!GeneralData::Instance().OnBoardingComplete() && continueTutorial)
        Change_GraphicRaycaster_EnabledState(false);
}

void InterfaceManager::OnDestroy() {
    // Clears the pointer only if it still names this manager, so destroying an older one does not
    // unpublish a newer one.
    if (instance_ == this) instance_ = nullptr;
}

void InterfaceManager::Update() {
    // Tab on the keyboard is the tab button, while it is on screen.
    if (GetWorldRef().GetInput().GetKeyDown("Tab") && OnScreen(_tabButton)) {
        // Returning here keeps one frame from handling both Tab and the interact key. If the tab
        // button is hidden, Tab is ignored and the interact check still runs.
        OpenTab();
        return;
    }
    if (!GetWorldRef().GetInput().IsInteractPressed()) return;  // E, or the pad's A
    // On screen, not merely set: a hidden HUD (computer open) takes no key.
    if (OnScreen(_interectButton)) {
        InteractionButtonWasClicked();
    } else if (OnScreen(_talkButton)) {
        TalkButtonClicked();
    }
}

void InterfaceManager::PlayClick() const {
    if (playClickSound) playClickSound();
}

// An empty hook answers no, so without a tutorial connected the step checks below all fail and the
// buttons just show.
bool InterfaceManager::TutorialStep(std::string_view step) const {
    return isTutorialStepInProgress && isTutorialStepInProgress(step);
}

void InterfaceManager::Set_CurrentInteractable(InteractableObjectType type, engine::SceneObject* object) {
    if (object == nullptr) type = InteractableObjectType::none;
    // Type and object are stored before any button changes, because the Change_ methods read them
    // for the busy-car check and the tutorial. Moving from a car to a vendor, for example, hides
    // the interact button, then shows the talk button with AI_Vendor already current.
    _currentType = type;
    _currentObject = object;
    // Hide first, so a button already showing for the previous aim is shown (and checked) anew.
    if (!IsInteractType(type)) Change_InteractButton_ActiveState(false);
    if (!IsTalkType(type)) Change_TalkButton_ActiveState(false);
    if (IsInteractType(type)) {
        Change_InteractButton_ActiveState(false);
        Change_InteractButton_ActiveState(true);
    } else if (IsTalkType(type)) {
        Change_TalkButton_ActiveState(false);
        Change_TalkButton_ActiveState(true);
    }
    // The pointer follows the type alone, so a busy car still turns it green although its interact
    // button stays hidden.
    Change_CenterPointerColor(type != InteractableObjectType::none);
}

// Returns the aimed object, not the Vehicle, and null when the aim is not a busy car. The aim may
// land on a child part, so the component is also looked up through the parents.
engine::SceneObject* InterfaceManager::AimedVehicleIfBusy() const {
    if (_currentType != InteractableObjectType::Vehicle) return nullptr;
    engine::SceneObject* object = _currentObject.Get();
    if (object == nullptr) return nullptr;
    const Vehicle* vehicle = object->GetComponent<Vehicle>();
    if (vehicle == nullptr) vehicle = object->GetComponentInParent<Vehicle>();
    return vehicle != nullptr && vehicle->vehicleIsBusy ? object : nullptr;
}

// The pause of -1 has no time limit, so detection stays off until something resumes it;
// PanelFailed does so when a panel cannot open.
void InterfaceManager::FreezeForTutorial() {
    if (pauseInteractableDetection) pauseInteractableDetection(-1.0f);
    if (ReferenceManager* refs = ReferenceManager::Instance()) {
        if (engine::SceneObject* controls = refs->controls.Get()) controls->SetActive(false);
    }
    if (stopPlayerMotion) stopPlayerMotion();
}

// The code past the first check runs only when the button goes from hidden to shown. Asking again
// for a state it already has neither repeats the tutorial step nor freezes the player twice, which
// is why Set_CurrentInteractable hides the button before showing it for a new aim.
void InterfaceManager::Change_InteractButton_ActiveState(bool activeState) {
    if (!SetShown(_interectButton, activeState)) return;
    if (!activeState) return;
    if (AimedVehicleIfBusy() != nullptr) {
        // A busy car cannot be used: no button and no tutorial step for it.
        SetShown(_interectButton, false);
        return;
    }
    if (GeneralData::Instance().OnBoardingComplete()) return;
    // Doors stay usable during the tutorial but never advance it.
    if (_currentType == InteractableObjectType::Door) return;
    if (!TutorialStep("scheduleMeeting_InProgress") &&
        !TutorialStep("repairAndTakeVehicleToGarage_InProgress") &&
        !TutorialStep("markFirstVehicleForSale_InProgress")) {
        return;
    }
    FreezeForTutorial();
    if (turnPlayerToward) turnPlayerToward(_currentType, _currentObject.Get());
    if (continueTutorial) continueTutorial(true);
}

void InterfaceManager::Change_TalkButton_ActiveState(bool activeState) {
    if (!SetShown(_talkButton, activeState)) return;
    if (!activeState || GeneralData::Instance().OnBoardingComplete()) return;
    // Each step accepts one kind of character. During buyFirstVehicle_InProgress, aiming at an
    // AI_Buyer shows the talk button, but expected is AI_Vendor, so nothing freezes and the
    // tutorial does not advance.
    InteractableObjectType expected = InteractableObjectType::none;
    if (TutorialStep("buyFirstVehicle_InProgress")) {
        expected = InteractableObjectType::AI_Vendor;
    } else if (TutorialStep("repairAndTakeVehicleToGarage_InProgress")) {
        expected = InteractableObjectType::AI_RepairManager;
    } else if (TutorialStep("saleFirstVehicle_InProgress")) {
        expected = InteractableObjectType::AI_Buyer;
    }
    if (expected == InteractableObjectType::none || _currentType != expected) return;
    FreezeForTutorial();
    if (continueTutorial) continueTutorial(true);
}

void InterfaceManager::Change_FPS_Controls_ActiveState(bool activeState) {
    SetShown(_controls_fps, activeState);
}

void InterfaceManager::Change_MainGameplayPanel_ActiveState(bool activeState) {
    SetShown(_mainGameplayPanel, activeState);
}

void InterfaceManager::Change_VehicleInteractionPanel_ActiveState(bool activeState) {
    if (!_vehicleInteractionView) {
        engine::Log::Write("InterfaceManager",
                           "Change_VehicleInteractionPanel_ActiveState > no vehicle panel set");
        return;
    }
    SetShown(_vehicleInteractionView, activeState);
}

void InterfaceManager::Change_TabButton_ActiveState(bool activeState) { SetShown(_tabButton, activeState); }

engine::SceneObject* InterfaceManager::MinimapButton() const {
    engine::UIButton* button = _minimap.Get();
    return button != nullptr ? &button->GetObject() : nullptr;
}

float InterfaceManager::SprintButton_FillAmont() const {
    const engine::Image* filler = _sprintFiller.Get();
    return filler != nullptr ? filler->GetFillAmount() : 0.0f;
}

void InterfaceManager::SetSprintButton_FillAmont(float amount) {
    if (engine::Image* filler = _sprintFiller.Get()) filler->SetFillAmount(amount);
}

void InterfaceManager::Change_MiniMap_EnabledState(bool state) {
    if (engine::UIButton* button = _minimap.Get()) button->SetEnabled(state);
}

void InterfaceManager::Change_GraphicRaycaster_EnabledState(bool state) {
    if (engine::Canvas* canvas = _graphicRaycaster.Get()) canvas->SetTouchEnabled(state);
}

void InterfaceManager::Change_MainCanvas_Alpha(float newAlpha, float duration, float delay) {
    engine::CanvasGroup* group = _canvasGroup_mainCanvas.Get();
    if (group == nullptr) {
        engine::Log::Write("InterfaceManager", "Change_MainCanvas_Alpha > no canvas group set");
        return;
    }
    // Applied at once, not after the delay: with alpha 1, duration 0.5 and delay 1, the group sits
    // at 0 for one second and then rises over half a second. A target of 0 fades from the present
    // alpha instead.
    if (newAlpha != 0.0f) group->SetAlpha(0.0f);
    group->SetEnabled(true);
    // The callback runs after this method has returned, so it holds a Ref and checks it again
    // instead of keeping the raw pointer.
    engine::Ref<engine::CanvasGroup> ref = group;
    engine::Tweens(GetWorldRef()).Fade(*group, newAlpha, duration).SetDelay(delay).OnComplete([ref] {
        if (engine::CanvasGroup* g = ref.Get()) g->SetEnabled(false);
    });
}

void InterfaceManager::Toggle_Sprint(bool sprintState) {
    if (GamePlayManager* game = GamePlayManager::Instance()) game->sprint = sprintState;
    if (AtlasTexturePull* pull = _atlasTexturePull_sprintFiller.Get()) {
        pull->SetNewSpriteFromAtlas(sprintState ? _sprintButtonName_pressed : _sprintButtonName_normal);
    }
}

void InterfaceManager::Change_CenterPointerColor(bool isPointingAtInteractable) {
    engine::Image* pointer = _centerPointer.Get();
    if (pointer == nullptr) return;
    pointer->SetColor(isPointingAtInteractable ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 1, 1, 1));
    const float scale = isPointingAtInteractable ? 1.0f : 0.5f;
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    // Ends the earlier scale tween first, so quick aim changes do not leave two tweens pulling the
    // pointer toward 0.5 and 1.
    tweens.KillByTarget(&pointer->GetObject());
    tweens.Scale(pointer->GetObject(), glm::vec3(scale), kPointerTweenSeconds);
}

void InterfaceManager::Show_InsufficientCashAlert() {
    // SetShown also returns false for an alert that is already visible; the second test limits the
    // log line to a missing one.
    if (!SetShown(_alert_insufficientCash, true) && !_alert_insufficientCash) {
        engine::Log::Write("InterfaceManager", "Show_InsufficientCashAlert > no alert set");
    }
}

void InterfaceManager::Show_HaggleAlert() {
    if (!SetShown(_alert_haggle, true) && !_alert_haggle) {
        engine::Log::Write("InterfaceManager", "Show_HaggleAlert > no alert set");
    }
}

void InterfaceManager::PanelFailed(std::string_view operation, std::string_view panel) {
    engine::Log::Write("InterfaceManager", std::string(operation) + " > the " + std::string(panel) +
                                               " panel did not open; the HUD and the controls stay");
    Change_MainGameplayPanel_ActiveState(true);
    Change_FPS_Controls_ActiveState(true);
    if (resumeInteractableDetection) resumeInteractableDetection();
}

void InterfaceManager::OpenComputer(std::string_view operation) {
    ResourceHandler* resources = ResourceHandler::Instance();
    // The panel is loaded before anything is hidden, so a null result leaves the HUD as it was.
    // The operation name is used only in the log line.
    if (resources == nullptr || resources->Load_Computer(&GetObject()) == nullptr) {
        PanelFailed(operation, "computer");
        return;
    }
    Change_MainGameplayPanel_ActiveState(false);
    Change_FPS_Controls_ActiveState(false);
}

// Reverses EnterTalk and the calls around it. The buyer's timer hook is a toggle, so this second
// call cancels the one made before loading; calling it for a talk that never toggled it would flip
// the timer the wrong way.
void InterfaceManager::TalkPanelFailed(std::string_view operation, InteractableObjectType type,
                                       engine::SceneObject* object) {
    if (GamePlayManager* game = GamePlayManager::Instance()) game->Toggle_Talk_With_AI(false, false);
    if (type == InteractableObjectType::AI_Buyer && object != nullptr && toggleBuyerWaitTimer)
        toggleBuyerWaitTimer(*object);  // the buyer waits on
    PanelFailed(operation, type == InteractableObjectType::AI_RepairManager ? "repair" : "deal");
    // Set directly: showing it through Change_TalkButton_ActiveState would run the tutorial's hook again.
    SetShown(_talkButton, object != nullptr && _currentObject.Get() == object);
}

void InterfaceManager::InteractionButtonWasClicked() {
    PlayClick();
    engine::SceneObject* object = _currentObject.Get();
    // If the aimed object is gone, the stored type no longer counts and the press only plays the
    // click.
    switch (object != nullptr ? _currentType : InteractableObjectType::none) {
        case InteractableObjectType::Door:
            // Only a door that really toggled hides the button and pauses detection, here for 2
            // seconds; with a false answer the button stays up.
            if (toggleDoor && toggleDoor(*object)) {
                if (pauseInteractableDetection) pauseInteractableDetection(kDoorDetectionPause);
                Change_InteractButton_ActiveState(false);
                if (hideDoorHighlight) hideDoorHighlight();
            }
            break;
        case InteractableObjectType::Computer:
            OpenComputer("InteractionButtonWasClicked");
            break;
        case InteractableObjectType::Vehicle:
            // Checked again at the press, because the car can become busy after its button
            // appeared.
            if (AimedVehicleIfBusy() != nullptr) {
                Change_InteractButton_ActiveState(false);
                break;
            }
            if (!_vehicleInteractionView && driveHeldVehicle) {
                engine::Log::Write("InterfaceManager",
                                   "InteractionButtonWasClicked > no vehicle panel set, getting in");
                Change_FPS_Controls_ActiveState(false);
                driveHeldVehicle();
                break;
            }
            Change_VehicleInteractionPanel_ActiveState(true);
            Change_FPS_Controls_ActiveState(false);
            break;
        default:
            break;
    }
}

// Shared start of each talk. Hiding the talk button returns before the tutorial code, and the
// stored aim is left in place so the outline can be switched off and a failed panel can compare
// against it.
void InterfaceManager::EnterTalk() {
    Change_FPS_Controls_ActiveState(false);
    if (pauseInteractableDetection) pauseInteractableDetection(-1.0f);
    Change_TalkButton_ActiveState(false);
    if (engine::SceneObject* object = _currentObject.Get(); object != nullptr && disableOutline) {
        disableOutline(*object);
    }
}

void InterfaceManager::ShowSimpleAlert(const char* text) {
    if (SimpleAlertView* alert = simpleAlertView.Get()) {
        alert->ShowAlert(text, -1);
    } else {
        engine::Log::Write("InterfaceManager", std::string("no alert box for \"") + text + "\"");
    }
}

void InterfaceManager::TalkButtonClicked() {
    PlayClick();
    // Taken before EnterTalk runs its hooks, so the failure path gets the object the player
    // pressed on.
    engine::SceneObject* object = _currentObject.Get();
    GamePlayManager* game = GamePlayManager::Instance();
    ResourceHandler* resources = ResourceHandler::Instance();
    switch (object != nullptr ? _currentType : InteractableObjectType::none) {
        case InteractableObjectType::AI_RepairManager: {
            // The shop checks come before EnterTalk, so a refused talk shows an alert and leaves
            // controls and detection alone. One car with three broken pieces opens the repair
            // panel; zero cars, two cars, or one car with no broken pieces each give their own
            // alert. An empty count hook counts as zero cars.
            const int n = numberOfVehiclesInRepairShop ? numberOfVehiclesInRepairShop() : 0;
            if (n == 0) {
                ShowSimpleAlert("No Car in Repair Shop");
            } else if (n >= 2) {
                ShowSimpleAlert("Only one car should be in Repair Shop");
            } else if (brokenPiecesOfVehicleToRepair && brokenPiecesOfVehicleToRepair() > 0) {
                EnterTalk();
                if (game != nullptr) game->Toggle_Talk_With_AI(true, false);
                if (resources == nullptr || resources->Load_Repair(&GetObject()) == nullptr)
                    TalkPanelFailed("TalkButtonClicked", _currentType, object);
            } else {
                ShowSimpleAlert("Nothing to Repair");
            }
            break;
        }
        case InteractableObjectType::AI_Buyer:
            EnterTalk();
            if (game != nullptr) {
                // Buyer and vendor talks load the same panel; this flag, set before loading,
                // records which side the player is on: false when selling to a buyer, true when
                // buying from a vendor.
                game->playerIsBuyingVehicle = false;
                game->Toggle_Talk_With_AI(true, true);
            }
            // Must stay ahead of the load, since TalkPanelFailed toggles the timer back on the
            // assumption that this call was made.
            if (toggleBuyerWaitTimer) toggleBuyerWaitTimer(*object);
            if (resources == nullptr || resources->Load_SalePurchaseHandler(&GetObject()) == nullptr)
                TalkPanelFailed("TalkButtonClicked", InteractableObjectType::AI_Buyer, object);
            break;
        case InteractableObjectType::AI_Vendor:
            EnterTalk();
            if (game != nullptr) {
                game->playerIsBuyingVehicle = true;
                game->Toggle_Talk_With_AI(true, false);
            }
            if (resources == nullptr || resources->Load_SalePurchaseHandler(&GetObject()) == nullptr)
                TalkPanelFailed("TalkButtonClicked", InteractableObjectType::AI_Vendor, object);
            break;
        default:
            break;
    }
}

// Opens the same computer panel as a Computer aim, but needs no aimed object.
void InterfaceManager::OpenTab() {
    PlayClick();
    OpenComputer("OpenTab");
}
