// The interface manager: which button follows the aim, what the interact and talk buttons (and
// the E key) open, the repair manager's alerts, busy cars and the tutorial freeze.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game_hud/HudTestSupport.h"

namespace {

using Type = InteractableObjectType;

// Aims the player at test objects and checks which button appears, what a click, the E key or the
// pad's A button then opens, and what is hidden or paused meanwhile. An aim names a type and an
// object; the manager keeps both, shows the interact button, the talk button or neither, and a
// later click acts on the object it kept. Doors, driving, the repair shop and the tutorial are
// reached through function hooks, which the tests replace with counters and fixed answers. Tests
// that loop over cases share one fixture, so their rounds put back state that an earlier round
// changed.
class InterfaceManagerTest : public hud_test::HudTest {};

TEST_F(InterfaceManagerTest, TheButtonAndPointerFollowTheAimedObjectsType) {
    struct Case {
        const char* name;
        Type type;
        bool busy;
        bool interact;
        bool talk;
    };
    const Case cases[] = {
        {"car", Type::Vehicle, false, true, false},
        {"busy car", Type::Vehicle, true, false, false},
        {"seller", Type::AI_Vendor, false, false, true},
        {"buyer", Type::AI_Buyer, false, false, true},
        {"repair", Type::AI_RepairManager, false, false, true},
        {"computer", Type::Computer, false, true, false},
        {"door", Type::Door, false, true, false},
        {"nothing", Type::none, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* target = c.type == Type::none ? nullptr : Target(c.name, c.type, c.busy);
        Aim(c.type, target);
        EXPECT_EQ(InteractShown(), c.interact);
        EXPECT_EQ(TalkShown(), c.talk);
        const glm::vec4 color = hud->_centerPointer->Color();
        // Green means that something is aimed at, not that it can be used: the busy car turns the
        // pointer green though it shows no button.
        EXPECT_EQ(color, c.type == Type::none ? glm::vec4(1, 1, 1, 1) : glm::vec4(0, 1, 0, 1));
    }
    // The pointer shrinks when nothing is aimed at and grows back when something is.
    Seconds(0.3);
    // The last case aimed at nothing, so 0.3 s later the pointer has shrunk to half size; the same
    // time is enough to grow back.
    EXPECT_FLOAT_EQ(hud->_centerPointer->GetTransform().LocalScale().x, 0.5f);
    Aim(Type::Computer, Target("pc", Type::Computer));
    Seconds(0.3);
    EXPECT_FLOAT_EQ(hud->_centerPointer->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(InterfaceManagerTest, MovingTheAimStraightToAnotherObjectUpdatesTheButton) {
    engine::SceneObject* car = Target("car", Type::Vehicle);
    engine::SceneObject* busyCar = Target("busy car", Type::Vehicle, true);
    engine::SceneObject* seller = Target("seller", Type::AI_Vendor);
    Aim(Type::Vehicle, car);
    ASSERT_TRUE(InteractShown());
    // The type stays Vehicle here, so a manager that reacted only to a change of type would leave
    // the button shown.
    Aim(Type::Vehicle, busyCar);
    EXPECT_FALSE(InteractShown()) << "the newest car decides, not the one aimed at before";
    Aim(Type::Vehicle, car);
    EXPECT_TRUE(InteractShown());
    Aim(Type::AI_Vendor, seller);
    EXPECT_FALSE(InteractShown());
    EXPECT_TRUE(TalkShown());
    Aim(Type::Vehicle, car);
    EXPECT_TRUE(InteractShown());
    EXPECT_FALSE(TalkShown());
    EXPECT_EQ(hud->CurrentInteractable(), car);
    Aim(Type::Computer, nullptr);  // a type without an object is no aim
    EXPECT_EQ(hud->CurrentInteractableType(), Type::none);
    EXPECT_FALSE(InteractShown());
}

TEST_F(InterfaceManagerTest, InteractOpensThePanelForTheAimedObject) {
    // Car: the vehicle interaction panel; the walking controls go away.
    Aim(Type::Vehicle, Target("car", Type::Vehicle));
    ASSERT_TRUE(Button("Canvas/HUD/Interact")->Click());
    EXPECT_TRUE(Shown(vehiclePanel));
    EXPECT_FALSE(FpsShown());
    EXPECT_EQ(clicks, 1);

    // Without a vehicle panel the car is got into at once, the walking controls hidden as for
    // the panel.
    int drives = 0;
    hud->driveHeldVehicle = [&drives] { ++drives; };
    // With this reference gone the click has no panel to show and goes straight to
    // driveHeldVehicle. The controls are switched on again next because the first click hid them,
    // and the check after this click has to see them hidden anew.
    hud->_vehicleInteractionView.Reset();
    refs->controls->SetActive(true);
    ASSERT_TRUE(Button("Canvas/HUD/Interact")->Click());
    EXPECT_EQ(drives, 1);
    EXPECT_FALSE(FpsShown());

    // Computer: the computer panel under the manager, the gameplay HUD hidden.
    refs->controls->SetActive(true);
    Aim(Type::Computer, Target("pc", Type::Computer));
    hud->InteractionButtonWasClicked();
    EXPECT_TRUE(PanelOpen(resources->panel_computer));
    EXPECT_EQ(resources->panel_computer.spawnedObjects[0]->Parent(), canvas);
    EXPECT_FALSE(Shown(hudPanel));
    EXPECT_FALSE(FpsShown());
}

TEST_F(InterfaceManagerTest, InteractTogglesADoorAndPausesDetectionForTwoSeconds) {
    std::vector<std::string> doors;
    int highlightHidden = 0;
    // Returns whether the object had a door to toggle. On false the manager goes no further: no
    // pause, no hidden button, no highlight call.
    hud->toggleDoor = [&doors](engine::SceneObject& object) {
        if (object.Name() == "wall") return false;
        doors.push_back(object.Name());
        return true;
    };
    hud->hideDoorHighlight = [&highlightHidden] { ++highlightHidden; };

    Aim(Type::Door, Target("wall", Type::Door));
    hud->InteractionButtonWasClicked();
    EXPECT_TRUE(doors.empty());
    EXPECT_TRUE(InteractShown()) << "an object without a door is left alone";
    EXPECT_TRUE(pauses.empty());

    Aim(Type::Door, Target("front door", Type::Door));
    hud->InteractionButtonWasClicked();
    EXPECT_EQ(doors, (std::vector<std::string>{"front door"}));
    EXPECT_EQ(pauses, (std::vector<float>{2.0f}));
    EXPECT_FALSE(InteractShown());
    EXPECT_EQ(highlightHidden, 1);
    EXPECT_TRUE(FpsShown()) << "walking controls stay at a door";
}

TEST_F(InterfaceManagerTest, TalkingToASellerOrBuyerStartsTheDeal) {
    struct Case {
        Type type;
        bool buying;
        // For a buyer the wait timer is toggled once when the talk starts; for a seller it is left
        // alone.
        int buyerTimerToggles;
    };
    for (const Case& c : {Case{Type::AI_Vendor, true, 0}, Case{Type::AI_Buyer, false, 1}}) {
        SCOPED_TRACE(EnumName(c.type));
        int timerToggles = 0;
        std::vector<std::string> outlines;
        hud->toggleBuyerWaitTimer = [&timerToggles](engine::SceneObject&) { ++timerToggles; };
        hud->disableOutline = [&outlines](engine::SceneObject& o) { outlines.push_back(o.Name()); };
        pauses.clear();
        refs->controls->SetActive(true);
        manager->talkingToAI = false;
        // Starts at the opposite of the expected value, so the check after the click cannot pass
        // on a flag left over from before.
        manager->playerIsBuyingVehicle = !c.buying;
        Aim(c.type, Target("character", c.type));
        ASSERT_TRUE(TalkShown());

        ASSERT_TRUE(Button("Canvas/HUD/Talk")->Click());
        EXPECT_TRUE(manager->talkingToAI);
        EXPECT_EQ(manager->playerIsBuyingVehicle, c.buying);
        EXPECT_EQ(timerToggles, c.buyerTimerToggles);
        EXPECT_TRUE(PanelOpen(resources->panel_salePurchaseHandler));
        EXPECT_FALSE(TalkShown());
        EXPECT_FALSE(FpsShown());
        // A talk pauses detection with -1, where a door used 2 seconds.
        EXPECT_EQ(pauses, (std::vector<float>{-1.0f}));
        EXPECT_EQ(outlines, (std::vector<std::string>{"character"}));
        // Closes the panel, so that the next round finds it open only if its own click opened it.
        resources->Unload_SalePurchaseHandler();
    }
}

TEST_F(InterfaceManagerTest, TheRepairManagerOpensTheRepairOnlyForOneDamagedCar) {
    struct Case {
        int cars;
        int broken;
        const char* alertText;  // null: the repair panel opens
    };
    // Two cars with three broken pieces get the alert about too many cars, so the car count is
    // judged before the damage. Broken pieces decide the outcome once the count is one.
    const Case cases[] = {{0, 0, "No Car in Repair Shop"},
                          {2, 3, "Only one car should be in Repair Shop"},
                          {1, 0, "Nothing to Repair"},
                          {1, 2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cars << " cars, " << c.broken << " broken");
        hud->numberOfVehiclesInRepairShop = [&c] { return c.cars; };
        hud->brokenPiecesOfVehicleToRepair = [&c] { return c.broken; };
        pauses.clear();
        refs->controls->SetActive(true);
        manager->talkingToAI = false;
        Aim(Type::AI_RepairManager, Target("mechanic", Type::AI_RepairManager));
        hud->TalkButtonClicked();
        if (c.alertText != nullptr) {
            // The alert cases stop before a talk begins: the flag, the controls and the detection
            // stay as they were.
            ASSERT_TRUE(alert->IsShowing());
            EXPECT_EQ(AlertText(), c.alertText);
            EXPECT_FALSE(PanelOpen(resources->panel_repair));
            EXPECT_TRUE(FpsShown()) << "the player keeps walking";
            EXPECT_TRUE(pauses.empty());
            EXPECT_FALSE(manager->talkingToAI);
            // An alert shown while another is up joins a queue, so this one is closed before the
            // next case reads the text.
            alert->CloseAlert();
        } else {
            EXPECT_FALSE(alert->IsShowing());
            EXPECT_TRUE(PanelOpen(resources->panel_repair));
            EXPECT_TRUE(manager->talkingToAI);
            EXPECT_FALSE(FpsShown());
        }
    }
}

TEST_F(InterfaceManagerTest, TheEKeyActsLikeTheShownButton) {
    PressE();  // nothing aimed at: nothing happens
    EXPECT_EQ(clicks, 0);

    Aim(Type::Computer, Target("pc", Type::Computer));
    PressE();
    EXPECT_TRUE(PanelOpen(resources->panel_computer));
    // The key plays the click sound too, so the count tells presses that acted from presses that
    // were ignored.
    EXPECT_EQ(clicks, 1);
    PressE();  // the HUD is hidden behind the computer
    EXPECT_EQ(clicks, 1);

    // Opening the computer hid the HUD, and the key does nothing while it is hidden, so it is
    // shown again for the next aim.
    hudPanel->SetActive(true);
    Aim(Type::AI_Vendor, Target("seller", Type::AI_Vendor));
    PressE();
    EXPECT_TRUE(PanelOpen(resources->panel_salePurchaseHandler));
    EXPECT_TRUE(manager->talkingToAI);
    EXPECT_EQ(clicks, 2);

    PressE();  // the talk button went away with the conversation
    EXPECT_EQ(clicks, 2);

    // A pad's A button does the same.
    resources->Unload_Computer();
    hudPanel->SetActive(true);
    Aim(Type::Computer, Target("pc2", Type::Computer));
    world.GetInput().TapKey("GamepadA");
    Frames(1);
    // The panel was unloaded above, so it is open here because of the pad button.
    EXPECT_TRUE(PanelOpen(resources->panel_computer));
    EXPECT_EQ(clicks, 3);
}

TEST_F(InterfaceManagerTest, ABusyCarNeverKeepsTheInteractButtonNorStartsATutorialStep) {
    General().SetOnBoardingComplete(false);
    int tutorialSteps = 0;
    // Reports one step as running; the aim has to fit that step before continueTutorial is called.
    hud->isTutorialStepInProgress = [](std::string_view step) {
        return step == "scheduleMeeting_InProgress";
    };
    hud->continueTutorial = [&tutorialSteps](bool) { ++tutorialSteps; };

    Aim(Type::Vehicle, Target("busy", Type::Vehicle, true));
    EXPECT_FALSE(InteractShown());
    EXPECT_EQ(tutorialSteps, 0);
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(Shown(refs->controls.Get()));

    // Clicking anyway (a stale button or the key) opens nothing and hides the button.
    hud->_interectButton->SetActive(true);
    // The busy state is checked again at the click, not just when the aim changes, so a button
    // left on screen cannot open the panel.
    hud->InteractionButtonWasClicked();
    EXPECT_FALSE(Shown(vehiclePanel));
    EXPECT_FALSE(InteractShown());

    // A free car during the same step freezes the player and advances the tutorial.
    Aim(Type::Vehicle, Target("free", Type::Vehicle));
    EXPECT_TRUE(InteractShown());
    // The count is 1 after both aims: the busy car added nothing and the free one advanced the
    // step once.
    EXPECT_EQ(tutorialSteps, 1);
    EXPECT_EQ(pauses, (std::vector<float>{-1.0f}));
    EXPECT_FALSE(Shown(refs->controls.Get()));
}

TEST_F(InterfaceManagerTest, TheTalkButtonAdvancesTheTutorialOnlyForTheExpectedPartner) {
    General().SetOnBoardingComplete(false);
    int tutorialSteps = 0;
    hud->isTutorialStepInProgress = [](std::string_view step) {
        return step == "buyFirstVehicle_InProgress";
    };
    hud->continueTutorial = [&tutorialSteps](bool) { ++tutorialSteps; };
    Aim(Type::AI_Buyer, Target("buyer", Type::AI_Buyer));
    EXPECT_TRUE(TalkShown());
    // The buyer gets a talk button but does not fit the purchase step, so the tutorial waits for
    // the seller.
    EXPECT_EQ(tutorialSteps, 0);
    Aim(Type::AI_Vendor, Target("seller", Type::AI_Vendor));
    EXPECT_TRUE(TalkShown());
    EXPECT_EQ(tutorialSteps, 1);
    EXPECT_EQ(pauses, (std::vector<float>{-1.0f}));
}

TEST_F(InterfaceManagerTest, TheInsufficientCashAlertOpensOverOtherPanels) {
    engine::SceneObject* late = UIBuilder::MakeFullPanel(world, canvas, "Late");
    hud->Show_InsufficientCashAlert();
    engine::SceneObject* cashAlert = hud->_alert_insufficientCash.Get();
    ASSERT_TRUE(Shown(cashAlert));
    // The late panel was added after the alert, and siblings with a higher index draw on top, so
    // opening has to move the alert past it.
    EXPECT_GT(cashAlert->GetSiblingIndex(), late->GetSiblingIndex());
    hud->Show_HaggleAlert();  // no haggle alert in this scene: logged, nothing else
    EXPECT_TRUE(Shown(cashAlert));
    EXPECT_TRUE(log.Contains("InterfaceManager", "Show_HaggleAlert > no alert set"));
}

}  // namespace
