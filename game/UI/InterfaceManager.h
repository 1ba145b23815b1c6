#pragma once
// InterfaceManager: the heads-up display of the walking and driving game. It owns the buttons
// that are always present (interact, talk, tab), the centre pointer, the pre-built alerts and
// the shared alert box. The player controller reports what the player aims at through
// Set_CurrentInteractable; the matching button follows the newest aim, and its handler (or the
// E key) opens the right panel through the panel loader and hands the conversation to the game
// manager. Published as Instance when created.
//
// A panel the loader cannot open (missing or failed) leaves nothing hidden: the HUD, the
// controls and the aim come back, and the failure is logged.
//
// Parts of the game that are not here yet are reached through the hooks below; an empty hook
// does nothing (or answers "no").

#include <functional>
#include <string>
#include <string_view>

#include "General/Enums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class UIButton;
}  // namespace engine
class AtlasTexturePull;
class SimpleAlertView;

class InterfaceManager : public engine::Component {
public:
    static InterfaceManager* Instance() { return instance_; }

    static constexpr float kDoorDetectionPause = 2.0f;
    static constexpr float kPointerTweenSeconds = 0.2f;

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Canvas> _graphicRaycaster;  // the canvas whose touches are switched
    engine::Ref<engine::Image> _centerPointer;
    engine::Ref<engine::SceneObject> _mainGameplayPanel;
    engine::Ref<engine::SceneObject> _alert_insufficientCash;
    engine::Ref<engine::SceneObject> _alert_haggle;
    engine::Ref<engine::SceneObject> _interectButton;
    engine::Ref<engine::SceneObject> _talkButton;
    engine::Ref<engine::SceneObject> _tabButton;
    engine::Ref<engine::UIButton> _minimap;
    engine::Ref<engine::Image> _sprintFiller;
    engine::Ref<AtlasTexturePull> _atlasTexturePull_sprintFiller;
    std::string _sprintButtonName_normal;
    std::string _sprintButtonName_pressed;
    engine::Ref<engine::SceneObject> _controls_fps;
    engine::Ref<engine::SceneObject> _vehicleInteractionView;  // the owned-car panel
    engine::Ref<SimpleAlertView> simpleAlertView;
    engine::Ref<engine::CanvasGroup> _canvasGroup_mainCanvas;

    engine::SceneObject* InterectButton() const { return _interectButton.Get(); }
    engine::SceneObject* TalkButton() const { return _talkButton.Get(); }
    engine::SceneObject* MinimapButton() const;
    // Fill of the sprint button's image (0 when there is none).
    float SprintButton_FillAmont() const;
    void SetSprintButton_FillAmont(float amount);

    // ---- Hooks ----
    // Button-click sound at volume scale 1 (SFXHandler).
    std::function<void()> playClickSound;
    // Player controller: pause interactable detection for `seconds` (-1: until resumed).
    std::function<void(float seconds)> pauseInteractableDetection;
    // Player controller: detect interactables again at once (after a panel failed to open).
    std::function<void()> resumeInteractableDetection;
    // Player controller: stop the player's motion; turn toward the aimed object for the tutorial.
    std::function<void()> stopPlayerMotion;
    std::function<void(InteractableObjectType type, engine::SceneObject* object)> turnPlayerToward;
    // Door: toggles the door on `object`; false when it carries none.
    std::function<bool(engine::SceneObject& object)> toggleDoor;
    std::function<void()> hideDoorHighlight;
    // Player controller: get into the held car. Interact on a car uses it while no vehicle
    // interaction panel is set, so the car can still be driven.
    std::function<void()> driveHeldVehicle;
    // Switches the outline of the aimed object off when talking.
    std::function<void(engine::SceneObject& object)> disableOutline;
    // Repair shop: cars standing in it, and broken pieces of the car to repair.
    std::function<int()> numberOfVehiclesInRepairShop;
    std::function<int()> brokenPiecesOfVehicleToRepair;
    // Deal: pause the aimed buyer's wait timer before the deal panel opens.
    std::function<void(engine::SceneObject& buyer)> toggleBuyerWaitTimer;
    // Tutorial sequencer: whether a step flag (by its field name) is set; advance it.
    std::function<bool(std::string_view step)> isTutorialStepInProgress;
    std::function<void(bool)> continueTutorial;

    // ---- Aim (reported by the player controller) ----
    // The newest aim; the buttons follow it at once. Null or type none hides both.
    void Set_CurrentInteractable(InteractableObjectType type, engine::SceneObject* object);
    InteractableObjectType CurrentInteractableType() const { return _currentType; }
    engine::SceneObject* CurrentInteractable() const { return _currentObject.Get(); }

    // ---- Interface ----
    void Change_InteractButton_ActiveState(bool activeState);
    void Change_TalkButton_ActiveState(bool activeState);
    void Change_FPS_Controls_ActiveState(bool activeState);
    void Change_MainGameplayPanel_ActiveState(bool activeState);
    void Change_VehicleInteractionPanel_ActiveState(bool activeState);
    void Change_TabButton_ActiveState(bool activeState);
    void Change_MiniMap_EnabledState(bool state);
    void Change_GraphicRaycaster_EnabledState(bool state);
    void Change_CenterPointerColor(bool isPointingAtInteractable);
    // Fades the main canvas group to `newAlpha` (from 0 unless the target is 0), then disables it.
    void Change_MainCanvas_Alpha(float newAlpha, float duration, float delay);
    void Toggle_Sprint(bool sprintState);
    void Show_InsufficientCashAlert();
    void Show_HaggleAlert();
    void InteractionButtonWasClicked();
    void TalkButtonClicked();
    void OpenTab();

    std::string_view TypeName() const override { return "InterfaceManager"; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void PlayClick() const;
    void EnterTalk();
    void ShowSimpleAlert(const char* text);
    bool TutorialStep(std::string_view step) const;
    // Pause detection, hide the on-screen controls and stop the player for a tutorial step.
    void FreezeForTutorial();
    // Opens the computer panel, then hides the HUD and the controls; when the panel does not
    // open nothing is hidden and what a tutorial step froze is given back.
    void OpenComputer(std::string_view operation);
    // Undoes entering talk when the talk's panel did not open: the player walks and aims again.
    void TalkPanelFailed(std::string_view operation, InteractableObjectType type,
                         engine::SceneObject* object);
    // Logs a panel that did not open and gives the HUD, the controls and detection back.
    void PanelFailed(std::string_view operation, std::string_view panel);
    engine::SceneObject* AimedVehicleIfBusy() const;

    static inline InterfaceManager* instance_ = nullptr;
    InteractableObjectType _currentType = InteractableObjectType::none;
    engine::Ref<engine::SceneObject> _currentObject;
};
