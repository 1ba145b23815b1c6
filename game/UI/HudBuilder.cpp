/*
 * Builds the gameplay HUD in code and wires it to an InterfaceManager. Build adds the manager to
 * the canvas, creates the pointer, buttons and alerts, and stores them in the manager's fields.
 * The vehicle controls are registered as a world template, whose builder fills in the root object
 * it is given. Button handlers look up the manager, player or game state when clicked, while click
 * sounds and tutorial checks are handed over as plain functions.
 */
#include "UI/HudBuilder.h"

#include <string>

#include <glm/glm.hpp>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "Player_User/PlayerHandler.h"
#include "UI/AlertsAndPopups/InsufficientCashAlertView.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/InterfaceManager.h"
#include "UI/UIBuilder.h"
#include "UI/VehicleControlsView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kCard{0.12f, 0.13f, 0.16f, 0.96f};
const glm::vec4 kBarBack{0.25f, 0.27f, 0.32f, 1.0f};
const glm::vec4 kBarFill{0.95f, 0.35f, 0.2f, 1.0f};

// Relies on the button's text sitting in a child named "Label"; without it the title fields filled
// from here are null.
engine::UIText* LabelOf(engine::UIButton* button) {
    engine::SceneObject* label = button->GetObject().Find("Label");
    return label != nullptr ? label->GetComponent<engine::UIText>() : nullptr;
}

SimpleAlertView* BuildSimpleAlert(engine::World& world, engine::SceneObject& canvas) {
    engine::SceneObject* panel = UIBuilder::MakeFullPanel(world, &canvas, "Alert", &kDim);
    // Starts hidden, since the dimmed panel covers the full canvas.
    panel->SetActive(false);
    auto* view = panel->AddComponent<SimpleAlertView>();
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, panel, "Box", {0.5f, 0.5f}, {0, 0}, {560, 300}, &kCard);
    view->_txt_description = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, box, "Description", {0.5f, 0.0f}, {0, 100}, {520, 160}), "Text",
        "", 28);
    // Shares its row with Yes and No and overlaps both, so it should be shown either alone or not
    // at all.
    view->_gotIt_Button =
        UIBuilder::MakeButton(world, box, "GotIt", "Got It", {0.5f, 1.0f}, {0, -55}, {220, 64});
    // Yes and No are centred 260 apart and 220 wide, which leaves a gap of 40 between them.
    engine::UIButton* yes =
        UIBuilder::MakeButton(world, box, "Yes", "Yes", {0.5f, 1.0f}, {-130, -55}, {220, 64});
    engine::UIButton* no = UIBuilder::MakeButton(world, box, "No", "No", {0.5f, 1.0f}, {130, -55}, {220, 64});
    view->_yes_Button = yes;
    view->_no_Button = no;
    view->_txt_yesButtonTitle = LabelOf(yes);
    view->_txt_noButtonTitle = LabelOf(no);
    return view;
}

// Returns the panel and not the view, because the manager keeps this alert as a scene object.
engine::SceneObject* BuildInsufficientCashAlert(engine::World& world, engine::SceneObject& canvas) {
    engine::SceneObject* panel = UIBuilder::MakeFullPanel(world, &canvas, "InsufficientCashAlert", &kDim);
    panel->SetActive(false);
    auto* view = panel->AddComponent<InsufficientCashAlertView>();
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, panel, "Box", {0.5f, 0.5f}, {0, 0}, {560, 320}, &kCard);
    UIBuilder::MakeText(world, UIBuilder::MakePanel(world, box, "Message", {0.5f, 0.0f}, {0, 70}, {520, 90}),
                        "Text", "<b>Not enough cash</b>", 34);
    engine::UIButton* get =
        UIBuilder::MakeButton(world, box, "GetCashWithAd", "Get", {0.5f, 1.0f}, {0, -130}, {360, 70});
    view->_btn_getCashWithAd = get;
    view->_txt_getCashWithAdTitle = LabelOf(get);
    view->_btn_close = UIBuilder::MakeButton(world, box, "Close", "Close", {0.5f, 1.0f}, {0, -50}, {220, 56});
    return panel;
}

// Gives the driving buttons one shared size of 140. Neighbours placed 160 apart, such as steering
// at 110 and 270, therefore keep a gap of 20.
engine::UIButton* HoldButton(engine::World& world, engine::SceneObject* parent, const std::string& name,
                             const std::string& label, glm::vec2 anchor, glm::vec2 position) {
    return UIBuilder::MakeButton(world, parent, name, label, anchor, position, {140, 140});
}

// Stays silent when no sound handler exists. It captures nothing, so it can be assigned straight
// to the views' callbacks.
void PlayClick() {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
}

// Without a tutorial handler no step counts as in progress.
bool TutorialStepInProgress(std::string_view step) {
    const OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    return tutorial != nullptr && tutorial->IsStepInProgress(step);
}

void BuildVehicleControls(engine::World& world, engine::SceneObject& root) {
    // The root needs a stretched rectangle first, because the controls below are anchored to its
    // corners and edges.
    root.AddComponent<engine::UIRect>()->Stretch();
    auto* view = root.AddComponent<VehicleControlsView>();
    view->_btn_steerLeft = HoldButton(world, &root, "SteerLeft", "<", {0.0f, 1.0f}, {110, -110});
    view->_btn_steerRight = HoldButton(world, &root, "SteerRight", ">", {0.0f, 1.0f}, {270, -110});
    view->_btn_throttle = HoldButton(world, &root, "Throttle", "Gas", {1.0f, 1.0f}, {-110, -110});
    view->_btn_brake = HoldButton(world, &root, "Brake", "Brake", {1.0f, 1.0f}, {-270, -110});
    view->_btn_handBrake = HoldButton(world, &root, "HandBrake", "Hand Brake", {1.0f, 1.0f}, {-190, -270});
    view->_btn_exitVehicle =
        UIBuilder::MakeButton(world, &root, "ExitVehicle", "Exit", {1.0f, 0.0f}, {-100, 120}, {160, 60});
    // Starts hidden; the view keeps the button so that it can be shown later.
    view->_btn_exitVehicle->GetObject().SetActive(false);

    engine::SceneObject* gauge =
        UIBuilder::MakePanel(world, &root, "Gauge", {0.5f, 1.0f}, {0, -80}, {320, 110}, &kCard);
    view->_txt_speed = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, gauge, "Speed", {0.5f, 0.0f}, {-40, 35}, {220, 60}), "Text", "0",
        44);
    view->_txt_gear = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, gauge, "Gear", {1.0f, 0.0f}, {-40, 35}, {60, 60}), "Text", "1",
        40);
    engine::SceneObject* bar =
        UIBuilder::MakePanel(world, gauge, "RpmBar", {0.5f, 1.0f}, {0, -22}, {280, 14}, &kBarBack);
    // The bar grows from the left as its fill amount rises towards 1, and starts empty. Its size
    // stays that of the backing panel, so updating it means setting the fill amount and not the
    // width.
    auto* fill = UIBuilder::MakeFullPanel(world, bar, "Fill")->AddComponent<engine::Image>();
    fill->SetSprite(UIBuilder::GameSprites()->Find("White"));
    fill->SetColor(kBarFill);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::FillOrigin::Left);
    fill->SetFillAmount(0.0f);
    view->_img_rpm_bar = fill;

    view->playClickSound = PlayClick;
    // The player is looked up on each call and not captured, so these controls can be built before
    // the player exists. With no reference manager or player the call does nothing.
    view->interactWithVehicle = [] {
        ReferenceManager* refs = ReferenceManager::Instance();
        if (PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr)
            player->InteractWithVehicle();
    };
    view->isTutorialStepInProgress = TutorialStepInProgress;
}

}  // namespace

void HudBuilder::RegisterVehicleControlsTemplate(engine::World& world) {
    // Makes repeated calls harmless: the first registration stays and later ones return at once.
    if (world.HasTemplate(kVehicleControlsTemplate)) return;
    // The builder keeps this raw pointer, so the world must outlive any use of the template.
    engine::World* w = &world;
    world.RegisterTemplate(std::string(kVehicleControlsTemplate),
                           [w](engine::SceneObject& root) { BuildVehicleControls(*w, root); });
}

// Expects the canvas object to carry its engine::Canvas already, because the component is looked
// up here and not added. The manager is created first so that the widgets below can be stored in
// it and their handlers can refer to it.
InterfaceManager* HudBuilder::Build(engine::World& world, engine::SceneObject& canvas,
                                    engine::SceneObject& hud, ReferenceManager& refs) {
    auto* manager = canvas.AddComponent<InterfaceManager>();
    manager->_canvas = canvas.GetComponent<engine::Canvas>();
    // The canvas also serves as the raycaster, so both fields point to the same component.
    manager->_graphicRaycaster = manager->_canvas;
    manager->_mainGameplayPanel = &hud;
    manager->_controls_fps = refs.controls;
    manager->playClickSound = PlayClick;
    // The tutorial's step flags; Continue is connected with the chapter sequencer, which also
    // takes the touches over (until then a new player keeps them).
    manager->isTutorialStepInProgress = TutorialStepInProgress;

    const glm::vec4 white{1.0f};
    auto* pointer = UIBuilder::MakePanel(world, &hud, "CenterPointer", {0.5f, 0.5f}, {0, 0}, {14, 14}, &white)
                        ->GetComponent<engine::Image>();
    // The pointer sits in the middle of the screen and would otherwise take touches meant for what
    // lies behind it.
    pointer->SetRaycastTarget(false);
    // Halves the drawn size, so the 14 by 14 panel shows as 7 by 7.
    pointer->GetObject().GetTransform().SetLocalScale(glm::vec3(0.5f));
    manager->_centerPointer = pointer;

    // Interact and Talk occupy the same place and both start hidden, so only one should be shown
    // at a time.
    engine::UIButton* interact =
        UIBuilder::MakeButton(world, &hud, "Interact", "Interact", {1.0f, 1.0f}, {-120, -330}, {180, 70});
    engine::UIButton* talk =
        UIBuilder::MakeButton(world, &hud, "Talk", "Talk", {1.0f, 1.0f}, {-120, -330}, {180, 70});
    interact->GetObject().SetActive(false);
    talk->GetObject().SetActive(false);
    manager->_interectButton = &interact->GetObject();
    manager->_talkButton = &talk->GetObject();
    // The handlers share this Ref and check it on each click, so a click after the manager is gone
    // does not reach it.
    engine::Ref<InterfaceManager> ref = manager;
    interact->onClick.Subscribe([ref] {
        if (InterfaceManager* m = ref.Get()) m->InteractionButtonWasClicked();
    });
    talk->onClick.Subscribe([ref] {
        if (InterfaceManager* m = ref.Get()) m->TalkButtonClicked();
    });

    // Sprint: a toggle among the walking controls; its filler is the sprint gauge.
    engine::SceneObject* controls = refs.controls.Get() != nullptr ? refs.controls.Get() : &hud;
    // Placed under the walking controls so that it is shown and hidden with them; without such
    // controls it goes on the HUD itself.
    engine::UIButton* sprint =
        UIBuilder::MakeButton(world, controls, "Sprint", "Sprint", {1.0f, 1.0f}, {-120, -190}, {130, 130});
    auto* sprintFill =
        UIBuilder::MakeFullPanel(world, &sprint->GetObject(), "Fill")->AddComponent<engine::Image>();
    // Added after the button's label, so it is moved to the front of the sibling order to be drawn
    // beneath the text.
    sprintFill->GetObject().SetAsFirstSibling();
    sprintFill->SetSprite(UIBuilder::GameSprites()->Find("White"));
    sprintFill->SetColor(kBarFill);
    // The fill covers the whole button and would otherwise take its touches.
    sprintFill->SetRaycastTarget(false);
    sprintFill->SetType(engine::Image::Type::Filled);
    sprintFill->SetFillMethod(engine::Image::FillMethod::Vertical);
    sprintFill->SetFillOrigin(engine::Image::FillOrigin::Bottom);
    // Starts full and drains towards the bottom as the amount falls.
    sprintFill->SetFillAmount(1.0f);
    manager->_sprintFiller = sprintFill;
    sprint->onClick.Subscribe([ref] {
        PlayClick();
        const GamePlayManager* game = GamePlayManager::Instance();
        // Asks for the opposite of the current sprint state. Without a GamePlayManager there is no
        // state to invert, so sprint is requested on.
        if (InterfaceManager* m = ref.Get()) m->Toggle_Sprint(game == nullptr || !game->sprint);
    });

    engine::UIButton* tab =
        UIBuilder::MakeButton(world, &hud, "Tab", "Tab", {1.0f, 0.0f}, {-220, 40}, {120, 52});
    manager->_tabButton = &tab->GetObject();
    tab->onClick.Subscribe([ref] {
        if (InterfaceManager* m = ref.Get()) m->OpenTab();
    });

    // Both alerts are parented to the canvas and not to the HUD panel, so hiding that panel does
    // not hide them.
    manager->simpleAlertView = BuildSimpleAlert(world, canvas);
    manager->_alert_insufficientCash = BuildInsufficientCashAlert(world, canvas);
    RegisterVehicleControlsTemplate(world);
    return manager;
}
