// The interface manager's other switches: the tab button, touches while the tutorial holds the
// screen, the waking-up fade, sprint, the mini-map button and the stored safe area.

#include "UI/AtlasTexturePull.h"
#include "engine/core/DeviceFacts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "game_hud/HudTestSupport.h"

namespace {

// Drives one switch of the interface manager per test and reads the result from the objects,
// components or saved data it changes. The fixture's manager is already set up, so tests about
// start-up build further managers in the same world, and the second one replaces the first as
// InterfaceManager::Instance(). The canvas group, the sprint filler and the mini-map button are
// built inside the tests and assigned to the manager's fields before the switch is used.
class InterfaceStateTest : public hud_test::HudTest {};

TEST_F(InterfaceStateTest, TheTabButtonOpensTheComputerFromAnywhere) {
    ASSERT_TRUE(Button("Canvas/HUD/Tab")->Click());
    EXPECT_TRUE(PanelOpen(resources->panel_computer));
    EXPECT_FALSE(Shown(hudPanel));
    EXPECT_FALSE(FpsShown());
    EXPECT_EQ(clicks, 1);
    hud->Change_TabButton_ActiveState(false);
    EXPECT_FALSE(Shown(hud->_tabButton.Get()));
}

TEST_F(InterfaceStateTest, TouchesStayOffUntilTheTutorialAllowsThem) {
    EXPECT_TRUE(hud->_canvas->IsTouchEnabled()) << "tutorial done: the HUD takes touches";

    // Cleared before the second manager is built: with onboarding complete the touches are on, as
    // the check above shows.
    General().SetOnBoardingComplete(false);
    engine::SceneObject* secondCanvas =
        &UIBuilder::MakeCanvas(world, "TutorialCanvas", {1280, 720})->GetObject();
    engine::SceneObject* secondHud = UIBuilder::MakeFullPanel(world, secondCanvas, "HUD");
    InterfaceManager* second = HudBuilder::Build(world, *secondCanvas, *secondHud, *refs);
    // Set before the first frame runs, because a connected tutorial is what keeps the touches off;
    // the third manager below has none and takes them.
    second->continueTutorial = [](bool) {};  // a tutorial is running
    Frames(1);
    EXPECT_EQ(InterfaceManager::Instance(), second);
    EXPECT_FALSE(second->_canvas->IsTouchEnabled());
    second->Change_GraphicRaycaster_EnabledState(true);
    EXPECT_TRUE(second->_canvas->IsTouchEnabled());

    // With no tutorial connected a new player can still touch the interface.
    engine::SceneObject* thirdCanvas = &UIBuilder::MakeCanvas(world, "PlainCanvas", {1280, 720})->GetObject();
    InterfaceManager* third =
        HudBuilder::Build(world, *thirdCanvas, *UIBuilder::MakeFullPanel(world, thirdCanvas, "HUD"), *refs);
    Frames(1);
    EXPECT_TRUE(third->_canvas->IsTouchEnabled());
}

TEST_F(InterfaceStateTest, TheMainCanvasFadesInAfterTheDelayThenStopsDimming) {
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    // Switched off first, so the next check proves that the call itself enables the group.
    group->SetEnabled(false);
    hud->_canvasGroup_mainCanvas = group;
    hud->Change_MainCanvas_Alpha(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(group->IsEnabled());
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    // One second of waiting and one of fading: at 0.8 s the alpha is still 0, at 1.5 s it is
    // partway, and at 2.2 s it is 1.
    Seconds(0.8);
    EXPECT_EQ(group->GetAlpha(), 0.0f) << "still waiting out the delay";
    Seconds(0.7);
    EXPECT_GT(group->GetAlpha(), 0.0f);
    EXPECT_LT(group->GetAlpha(), 1.0f);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_FALSE(group->IsEnabled());

    // Fading out starts from the current alpha.
    hud->Change_MainCanvas_Alpha(0.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    // Wait and fade come to 0.5 s together, so 0.6 s is past the end.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);

    hud->_canvasGroup_mainCanvas.Reset();
    hud->Change_MainCanvas_Alpha(1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(log.Contains("InterfaceManager", "Change_MainCanvas_Alpha > no canvas group set"));
}

TEST_F(InterfaceStateTest, SprintSetsTheFlagAndSwapsTheButtonsLook) {
    engine::SceneObject* sprint =
        UIBuilder::MakePanel(world, refs->controls.Get(), "Sprint", {1, 1}, {0, 0}, {90, 90});
    auto* image = sprint->AddComponent<engine::Image>();
    auto* pull = sprint->AddComponent<AtlasTexturePull>();
    pull->SetAtlas(UIBuilder::GameSprites());
    hud->_sprintFiller = image;
    hud->_atlasTexturePull_sprintFiller = pull;
    // The look is chosen by sprite name, so both names must exist in the atlas and differ for the
    // swap to show.
    hud->_sprintButtonName_normal = "White";
    hud->_sprintButtonName_pressed = "Money";

    hud->Toggle_Sprint(true);
    EXPECT_TRUE(manager->sprint);
    ASSERT_TRUE(image->GetSprite().has_value());
    EXPECT_EQ(image->GetSprite()->name, "Money");
    hud->Toggle_Sprint(false);
    EXPECT_FALSE(manager->sprint);
    EXPECT_EQ(image->GetSprite()->name, "White");

    hud->SetSprintButton_FillAmont(0.25f);
    EXPECT_FLOAT_EQ(hud->SprintButton_FillAmont(), 0.25f);
    hud->_sprintFiller.Reset();
    // Without the filler image the getter answers 0 instead of the 0.25 set before.
    EXPECT_EQ(hud->SprintButton_FillAmont(), 0.0f);
}

TEST_F(InterfaceStateTest, TheMiniMapButtonIsSwitchedWhileItsObjectStays) {
    engine::UIButton* minimap =
        UIBuilder::MakeButton(world, hudPanel, "Minimap", "", {0, 1}, {90, -90}, {160, 160});
    hud->_minimap = minimap;
    EXPECT_EQ(hud->MinimapButton(), &minimap->GetObject());
    hud->Change_MiniMap_EnabledState(false);
    // The component is disabled, not the object, so the button's object stays active but refuses
    // the click.
    EXPECT_FALSE(minimap->IsEnabled());
    EXPECT_TRUE(Shown(&minimap->GetObject()));
    EXPECT_FALSE(minimap->Click());
    hud->Change_MiniMap_EnabledState(true);
    EXPECT_TRUE(minimap->IsEnabled());
}

TEST_F(InterfaceStateTest, TheSafeAreaIsStoredOnlyWhileStillEmpty) {
    // The fixture's world has no device facts: the desktop default was stored.
    const GeneralData::ScreenRect stored = General().screenSafeArea;
    const engine::DeviceFacts desktop;
    EXPECT_EQ(stored.width, desktop.safeWidth);
    EXPECT_EQ(stored.height, desktop.safeHeight);

    engine::DeviceFacts phone;
    phone.safeX = 40;
    phone.safeWidth = 1200;
    world.SetService<engine::DeviceFacts>(&phone);
    // Emptied again, since a manager stores the area only when it finds none. The store happens
    // while the component is being added; no frame runs before the check.
    General().screenSafeArea = {};
    world.CreateObject("SecondHud")->AddComponent<InterfaceManager>();
    EXPECT_EQ(General().screenSafeArea.x, 40.0f);
    EXPECT_EQ(General().screenSafeArea.width, 1200.0f);

    phone.safeWidth = 900;
    world.CreateObject("ThirdHud")->AddComponent<InterfaceManager>();
    EXPECT_EQ(General().screenSafeArea.width, 1200.0f) << "a stored safe area is kept";
    // The world was given a pointer to the local phone and outlives it, so the service is removed
    // before the test returns.
    world.SetService<engine::DeviceFacts>(nullptr);
}

}  // namespace
