/*
 * Assembles the HUD's widgets in code and hands them to InterfaceManager and VehicleControlsView,
 * the components that work them. An object's name drives the layout: HudLayout::SlotOf turns it
 * into a slot, Place applies that slot, and AddScreenAdaptation looks the same name up again to
 * choose which way the part moves on other screens. Build needs refs.controls filled beforehand,
 * because the manager takes it and the Sprint button is parented to it. The driving controls are
 * not created by Build; it registers a template whose callback runs BuildVehicleControls on the
 * root it receives.
 */
#include "Scene/HudBuilder.h"

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "Player_User/PlayerHandler.h"
#include "Repair/RepairHandler.h"
#include "Scene/SceneHooks.h"
#include "UI/AlertsAndPopups/InsufficientCashAlertView.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/InterfaceManager.h"
#include "UI/NotchAwareUI.h"
#include "UI/UIBuilder.h"
#include "UI/UIScreenRatioAdjuster.h"
#include "UI/VehicleControlsView.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

// Colours are red, green, blue and opacity. At 0.6 opacity the game still shows faintly behind an
// open alert.
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kCard{0.12f, 0.13f, 0.16f, 0.96f};
const glm::vec4 kBarBack{0.25f, 0.27f, 0.32f, 1.0f};
// Shared by the rev bar of the driving controls and the sprint gauge, so changing it recolours
// both.
const glm::vec4 kBarFill{0.95f, 0.35f, 0.2f, 1.0f};

// Finds a button's caption through its child object named "Label". Without such a child the result
// is null, and the view field it is assigned to stays empty.
engine::UIText* LabelOf(engine::UIButton* button) {
    engine::SceneObject* label = button->GetObject().Find("Label");
    return label != nullptr ? label->GetComponent<engine::UIText>() : nullptr;
}

// Builds one box that serves both as a notice with a single button and as a yes/no question. All
// texts and buttons are created up front and handed to the view, and the whole panel starts
// hidden.
SimpleAlertView* BuildSimpleAlert(engine::World& world, engine::SceneObject& canvas) {
    engine::SceneObject* panel = UIBuilder::MakeFullPanel(world, &canvas, "Alert", &kDim);
    panel->SetActive(false);
    auto* view = panel->AddComponent<SimpleAlertView>();
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, panel, "Box", {0.5f, 0.5f}, {0, 0}, {840, 450}, &kCard);
    view->_txt_description = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, box, "Description", {0.5f, 0.0f}, {0, 150}, {780, 240}), "Text",
        "", 42);
    // Got It sits in the middle of the same row as Yes and No. Yes and No are 390 apart and 330
    // wide, which leaves a gap of 60, so the 330 wide Got It overlaps both and cannot be shown
    // together with them.
    view->_gotIt_Button =
        UIBuilder::MakeButton(world, box, "GotIt", "Got It", {0.5f, 1.0f}, {0, -82}, {330, 96});
    engine::UIButton* yes =
        UIBuilder::MakeButton(world, box, "Yes", "Yes", {0.5f, 1.0f}, {-195, -82}, {330, 96});
    engine::UIButton* no = UIBuilder::MakeButton(world, box, "No", "No", {0.5f, 1.0f}, {195, -82}, {330, 96});
    view->_yes_Button = yes;
    view->_no_Button = no;
    // The captions are handed over separately from the buttons, so the view can reword an answer
    // without searching for its text.
    view->_txt_yesButtonTitle = LabelOf(yes);
    view->_txt_noButtonTitle = LabelOf(no);
    return view;
}

// Returns the panel object and not its view, because the manager keeps this alert as an object,
// unlike the simple alert, which it keeps as a view.
engine::SceneObject* BuildInsufficientCashAlert(engine::World& world, engine::SceneObject& canvas) {
    engine::SceneObject* panel = UIBuilder::MakeFullPanel(world, &canvas, "InsufficientCashAlert", &kDim);
    panel->SetActive(false);
    auto* view = panel->AddComponent<InsufficientCashAlertView>();
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, panel, "Box", {0.5f, 0.5f}, {0, 0}, {840, 480}, &kCard);
    UIBuilder::MakeText(world,
                        UIBuilder::MakePanel(world, box, "Message", {0.5f, 0.0f}, {0, 105}, {780, 135}),
                        "Text", "<b>Not enough cash</b>", 51);
    // Both buttons are anchored to the bottom edge of the box, where a more negative y is higher
    // up: Get at -195 stands above Close at -75.
    engine::UIButton* get =
        UIBuilder::MakeButton(world, box, "GetCashWithAd", "Get", {0.5f, 1.0f}, {0, -195}, {540, 105});
    view->_btn_getCashWithAd = get;
    view->_txt_getCashWithAdTitle = LabelOf(get);
    view->_btn_close = UIBuilder::MakeButton(world, box, "Close", "Close", {0.5f, 1.0f}, {0, -75}, {330, 84});
    view->playClickSound = &SFXHandler_Gameplay::PlayClick;
    return panel;
}

// The pedals and steering buttons share one size, 210 square. No click handler is attached here;
// the view gets the buttons themselves and works with them directly.
engine::UIButton* HoldButton(engine::World& world, engine::SceneObject* parent, const std::string& name,
                             const std::string& label, glm::vec2 anchor, glm::vec2 position) {
    return UIBuilder::MakeButton(world, parent, name, label, anchor, position, {210, 210});
}

// Moves each of `elements` by `offset` on screens of `category`.
void AddNudges(UIScreenRatioAdjuster& adjuster, DeviceCategory category,
               const std::vector<engine::SceneObject*>& elements, glm::vec2 offset) {
    for (engine::SceneObject* element : elements) {
        // A missing element is skipped, so callers can pass the result of ObjectOf or a search
        // without checking it first.
        if (element == nullptr) continue;
        LayoutAdjustmentProfile profile;
        profile.category = category;
        // The profile keeps the element's rect, so a nudge applies to that one object and has to
        // be added again for an object built later.
        profile.targetUI = element->GetComponent<engine::UIRect>();
        profile.positionOffset = offset;
        adjuster._layoutProfiles.push_back(profile);
    }
}

// Passes null through, which AddNudges then skips.
engine::SceneObject* ObjectOf(engine::UIButton* button) {
    return button != nullptr ? &button->GetObject() : nullptr;
}

// The tutorial handler is looked up on every call, so a handler that appears or goes away later is
// respected. With no handler, no step counts as in progress.
bool TutorialStepInProgress(std::string_view step) {
    const OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    return tutorial != nullptr && tutorial->IsStepInProgress(step);
}

// Fills the root of one driving controls panel. It runs from the template callback, so everything
// it makes must hang under the given root, and the view's fields must all be set here.
void BuildVehicleControls(engine::World& world, engine::SceneObject& root) {
    root.AddComponent<engine::UIRect>()->Stretch();
    auto* view = root.AddComponent<VehicleControlsView>();
    // Steering at the lower left, the pedals at the lower right, the gauge between them, the
    // exit under the HUD's top-right buttons.
    view->_btn_steerLeft = HoldButton(world, &root, "SteerLeft", "<", {0.0f, 1.0f}, {145, -145});
    // Neighbouring controls have centres 230 apart (145 to 375, and on the pedal side 375 to 605).
    // With buttons 210 wide, that leaves 20 between them.
    view->_btn_steerRight = HoldButton(world, &root, "SteerRight", ">", {0.0f, 1.0f}, {375, -145});
    view->_btn_throttle = HoldButton(world, &root, "Throttle", "Gas", {1.0f, 1.0f}, {-145, -145});
    view->_btn_brake = HoldButton(world, &root, "Brake", "Brake", {1.0f, 1.0f}, {-375, -145});
    view->_btn_handBrake = HoldButton(world, &root, "HandBrake", "Hand Brake", {1.0f, 1.0f}, {-605, -145});
    view->_btn_exitVehicle =
        UIBuilder::MakeButton(world, &root, "ExitVehicle", "Exit", {1.0f, 0.0f}, {-160, 272}, {240, 128});
    // The exit starts hidden, unlike the pedals and steering, and has to be switched on before the
    // player can use it.
    view->_btn_exitVehicle->GetObject().SetActive(false);

    engine::SceneObject* gauge =
        UIBuilder::MakePanel(world, &root, "Gauge", {0.5f, 1.0f}, {0, -120}, {440, 165}, &kCard);
    view->_txt_speed = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, gauge, "Speed", {0.5f, 0.0f}, {-50, 52}, {300, 90}), "Text", "0",
        66);
    view->_txt_gear = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, gauge, "Gear", {1.0f, 0.0f}, {-55, 52}, {90, 90}), "Text", "1",
        60);
    engine::SceneObject* bar =
        UIBuilder::MakePanel(world, gauge, "RpmBar", {0.5f, 1.0f}, {0, -33}, {390, 21}, &kBarBack);
    // The bar's back is the parent and the fill is a full-size child. It is drawn as a Filled
    // image, so the revs are shown by changing the fill amount from 0 to 1 and not by resizing the
    // rect.
    auto* fill = UIBuilder::MakeFullPanel(world, bar, "Fill")->AddComponent<engine::Image>();
    // The fill needs a sprite to cut; a plain white one lets the colour below show unchanged.
    fill->SetSprite(UIBuilder::GameSprites()->Find("White"));
    fill->SetColor(kBarFill);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::FillOrigin::Left);
    fill->SetFillAmount(0.0f);
    view->_img_rpm_bar = fill;

    view->playClickSound = &SFXHandler_Gameplay::PlayClick;
    // The view does not know the player or the shop. It calls these hooks, which are bound here
    // and must be set before a button that uses them is pressed.
    view->interactWithVehicle = SceneHooks::OnPlayer(&PlayerHandler::InteractWithVehicle);
    view->isTutorialStepInProgress = TutorialStepInProgress;
    view->hideRepairShopIndicator = [] {
        // The shop is looked up when the hook runs, and a scene without one is simply left alone.
        if (RepairHandler* shop = RepairHandler::Instance())
            shop->Change_OffScreenIndicator_ActiveState(false);
    };

    root.AddComponent<NotchAwareUI>();
    auto* adjuster = root.AddComponent<UIScreenRatioAdjuster>();
    const glm::vec2 inset{HudLayout::kTallPhoneInset, 0.0f};
    // On tall phones both sides move inwards by the same 60: the steering group goes right (+60),
    // the pedals and the exit go left (-60). The centred gauge is not nudged.
    AddNudges(*adjuster, DeviceCategory::PhoneAndroid,
              {ObjectOf(view->_btn_steerLeft.Get()), ObjectOf(view->_btn_steerRight.Get())}, inset);
    AddNudges(*adjuster, DeviceCategory::PhoneAndroid,
              {ObjectOf(view->_btn_throttle.Get()), ObjectOf(view->_btn_brake.Get()),
               ObjectOf(view->_btn_handBrake.Get()), ObjectOf(view->_btn_exitVehicle.Get())},
              -inset);
}

}  // namespace

// Searches the three lists in turn and returns the first match, so a name must be unique across
// them. Offsets follow the anchor: positive from the left and top edges, negative from the right
// and bottom ones.
std::optional<HudSlot> HudLayout::SlotOf(std::string_view name) {
    float x = kMargin;
    for (const auto& [display, width] : kDisplays) {
        if (display == name) return HudSlot{{0.0f, 0.0f}, {x, kMargin}, {width, kDisplayHeight}};
        // Each display passed over pushes the next one right by its width and a gap: Cash starts
        // at 40, Coins at 40 + 330 + 24 = 394, and Level at 394 + 230 + 24 = 648. Widening one
        // display therefore moves those after it.
        x += width + kGap;
    }
    for (std::size_t i = 0; i < kTopButtons.size(); ++i) {
        if (kTopButtons[i] != name) continue;
        // Measured to the button's right edge: Pause is at 40 and Tab at 40 + 180 + 24 = 244.
        const float fromRight = kMargin + static_cast<float>(i) * (kTopButton.x + kGap);
        return HudSlot{{1.0f, 0.0f}, {-fromRight, kMargin}, kTopButton};
    }
    // The lowest action button clears the driving controls' pedals.
    constexpr float kActionsBottom = 315.0f;
    for (const ActionButton& button : kActionButtons) {
        if (button.name != name) continue;
        // Row 0 has its lower edge 315 above the bottom of the screen, and row 1 has it at 315 +
        // 130 + 24 = 469.
        const float fromBottom = kActionsBottom + static_cast<float>(button.row) * (kActionButton.y + kGap);
        return HudSlot{{1.0f, 1.0f}, {-kMargin, -fromBottom}, kActionButton};
    }
    return std::nullopt;
}

// The element needs both a UIRect and a listed name. If either is missing, it is left as it was
// and its path is logged.
bool HudBuilder::Place(engine::SceneObject& element) {
    auto* rect = element.GetComponent<engine::UIRect>();
    const std::optional<HudSlot> slot = HudLayout::SlotOf(element.Name());
    if (rect == nullptr || !slot) {
        engine::Log::Write("HudBuilder", "no place on the HUD for " + element.Path());
        return false;
    }
    rect->Place(slot->anchor, slot->position, slot->size);
    // With the pivot on the anchor, the offset is counted from the element's own corner. Pause,
    // with anchor {1, 0} and position {-40, 40}, has its top-right corner 40 in from both edges
    // whatever its size.
    rect->SetPivot(slot->anchor);
    return true;
}

// Sorts the slotted parts into three groups by their anchor, then gives each group its nudge.
// Grouping by anchor means a new name in the layout lists is picked up without a change here.
void HudBuilder::AddScreenAdaptation(engine::SceneObject& hud) {
    hud.AddComponent<NotchAwareUI>();
    auto* adjuster = hud.AddComponent<UIScreenRatioAdjuster>();
    std::vector<engine::SceneObject*> left;
    std::vector<engine::SceneObject*> right;
    std::vector<engine::SceneObject*> actions;
    // Slotted parts sit on the panel or on a panel of its own (the walking controls).
    std::function<void(engine::SceneObject&)> collect = [&](engine::SceneObject& panel) {
        for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
            engine::SceneObject* child = panel.Child(i);
            const std::optional<HudSlot> slot = HudLayout::SlotOf(child->Name());
            if (!slot) {
                // A child without a slot is treated as a container and searched further, which is
                // how Sprint is found inside the walking controls. A slotted child is not
                // searched, so its contents move with it and are not nudged twice.
                collect(*child);
            } else if (slot->anchor.x < 0.5f) {
                left.push_back(child);
            } else if (slot->anchor.y < 0.5f) {
                right.push_back(child);
            } else {
                // What remains is anchored at the lower right: Interact, Talk and Sprint.
                actions.push_back(child);
            }
        }
    };
    collect(hud);
    const glm::vec2 inset{HudLayout::kTallPhoneInset, 0.0f};
    AddNudges(*adjuster, DeviceCategory::PhoneAndroid, left, inset);
    AddNudges(*adjuster, DeviceCategory::PhoneAndroid, right, -inset);
    AddNudges(*adjuster, DeviceCategory::PhoneAndroid, actions, -inset);
    // A tablet held in landscape is taller: the right thumb rests higher up its side.
    AddNudges(*adjuster, DeviceCategory::TabletAndroid, actions, {0.0f, -120.0f});
}

// The parent need not be the main panel: Sprint is made on the walking controls with this same
// method. A name without a slot gives a button of zero size at the parent's centre, and Place logs
// it.
engine::UIButton* HudBuilder::MakeHudButton(engine::World& world, engine::SceneObject& hud,
                                            const std::string& name, const std::string& label) {
    engine::UIButton* button = UIBuilder::MakeButton(world, &hud, name, label, {0.5f, 0.5f}, {0, 0},
                                                     HudLayout::SlotOf(name).value_or(HudSlot{}).size);
    Place(button->GetObject());
    return button;
}

void HudBuilder::RegisterVehicleControlsTemplate(engine::World& world) {
    // Makes repeated calls harmless, so Build can run again in a world that already has the
    // template.
    if (world.HasTemplate(kVehicleControlsTemplate)) return;
    engine::World* w = &world;
    world.RegisterTemplate(std::string(kVehicleControlsTemplate),
                           [w](engine::SceneObject& root) { BuildVehicleControls(*w, root); });
}

// Puts the manager on the canvas and fills its fields step by step, then returns it.
InterfaceManager* HudBuilder::Build(engine::World& world, engine::SceneObject& canvas,
                                    engine::SceneObject& hud, ReferenceManager& refs) {
    auto* manager = canvas.AddComponent<InterfaceManager>();
    manager->_canvas = canvas.GetComponent<engine::Canvas>();
    // The canvas component fills both roles, drawing and touch lookup.
    manager->_graphicRaycaster = manager->_canvas;
    manager->_mainGameplayPanel = &hud;
    manager->_controls_fps = refs.controls;
    manager->playClickSound = &SFXHandler_Gameplay::PlayClick;
    // The tutorial's step flags; Continue is connected with the chapter sequencer, which also
    // takes the touches over (until then a new player keeps them).
    manager->isTutorialStepInProgress = TutorialStepInProgress;

    const glm::vec4 white{1.0f};
    auto* pointer = UIBuilder::MakePanel(world, &hud, "CenterPointer", {0.5f, 0.5f}, {0, 0}, {21, 21}, &white)
                        ->GetComponent<engine::Image>();
    // The pointer lies over the middle of the screen; without this it would catch touches meant
    // for what is beneath it.
    pointer->SetRaycastTarget(false);
    // The scale halves the 21 unit square to 10.5 units on the canvas.
    pointer->GetObject().GetTransform().SetLocalScale(glm::vec3(0.5f));
    manager->_centerPointer = pointer;

    engine::UIButton* interact = MakeHudButton(world, hud, "Interact", "Interact");
    engine::UIButton* talk = MakeHudButton(world, hud, "Talk", "Talk");
    // Both buttons share row 0 of the action column, so they start hidden and at most one should
    // be shown at a time.
    interact->GetObject().SetActive(false);
    talk->GetObject().SetActive(false);
    manager->_interectButton = &interact->GetObject();
    manager->_talkButton = &talk->GetObject();
    // The click handlers hold this reference and test it on each click, so a click after the
    // manager is gone does nothing.
    engine::Ref<InterfaceManager> ref = manager;
    interact->onClick.Subscribe([ref] {
        if (InterfaceManager* m = ref.Get()) m->InteractionButtonWasClicked();
    });
    talk->onClick.Subscribe([ref] {
        if (InterfaceManager* m = ref.Get()) m->TalkButtonClicked();
    });

    // Sprint: a toggle among the walking controls; its filler is the sprint gauge.
    engine::SceneObject* controls = refs.controls.Get() != nullptr ? refs.controls.Get() : &hud;
    engine::UIButton* sprint = MakeHudButton(world, *controls, "Sprint", "Sprint");
    auto* sprintFill =
        UIBuilder::MakeFullPanel(world, &sprint->GetObject(), "Fill")->AddComponent<engine::Image>();
    // Moves the gauge ahead of the caption in child order, so the caption is not covered by it.
    sprintFill->GetObject().SetAsFirstSibling();
    sprintFill->SetSprite(UIBuilder::GameSprites()->Find("White"));
    sprintFill->SetColor(kBarFill);
    // The gauge covers the whole button, so it must let touches through to it.
    sprintFill->SetRaycastTarget(false);
    sprintFill->SetType(engine::Image::Type::Filled);
    sprintFill->SetFillMethod(engine::Image::FillMethod::Vertical);
    sprintFill->SetFillOrigin(engine::Image::FillOrigin::Bottom);
    // Starts full and empties downwards, as the fill is anchored at the bottom.
    sprintFill->SetFillAmount(1.0f);
    manager->_sprintFiller = sprintFill;
    sprint->onClick.Subscribe([ref] {
        SFXHandler_Gameplay::PlayClick();
        const GamePlayManager* game = GamePlayManager::Instance();
        // Asks for the opposite of the current state: sprinting true sends false. Without a
        // gameplay manager the request is to sprint.
        if (InterfaceManager* m = ref.Get()) m->Toggle_Sprint(game == nullptr || !game->sprint);
    });

    engine::UIButton* tab = MakeHudButton(world, hud, "Tab", "Tab");
    manager->_tabButton = &tab->GetObject();
    tab->onClick.Subscribe([ref] {
        if (InterfaceManager* m = ref.Get()) m->OpenTab();
    });

    manager->simpleAlertView = BuildSimpleAlert(world, canvas);
    manager->_alert_insufficientCash = BuildInsufficientCashAlert(world, canvas);
    // Only the recipe is registered here; no driving controls exist until the template is used.
    RegisterVehicleControlsTemplate(world);
    return manager;
}
