// The garage computer in the game's scene: opened by the HUD's Tab (button or key), its tabs,
// and leaving it with the walk, the view and the aim given back.

#include "ComputerTestSupport.h"

#include "Computer/ComputerTab.h"
#include "General/GamePlayManager.h"
#include "Player_User/PlayerHandler.h"
#include "UI/InterfaceManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIToggle.h"

namespace computertest {
namespace {

// Drives the garage computer in the running game and checks what opening, switching tabs and
// leaving do to the rest of the scene. Input goes in as commands through Run or by setting a tab's
// toggle, and the results are read from the reference manager, the HUD panels and the player. The
// fixture starts a game for each test, so none depends on what another left behind. Frames are run
// after an input, since panels and browsers come and go with the game's loop. References held
// across such a change read null once their object is destroyed, which is how the tests tell a new
// browser from a reused one.
bool Shown(const engine::Ref<engine::SceneObject>& object) {
    return object.Get() != nullptr && object->IsActiveInHierarchy();
}

TEST_F(ComputerInTheGame, TabOpensTheComputerWithTheMarketplaceAndExitGivesTheWalkBack) {
    InterfaceManager* hud = InterfaceManager::Instance();
    PlayerHandler* player = refs->playerHandler.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(refs->vc_computer.Get(), nullptr) << "the desk has the computer's view";
    ASSERT_EQ(refs->computerView.Get(), nullptr);

    OpenWithTab();
    ComputerView* computer = refs->computerView.Get();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(Computers(), 1);
    EXPECT_FALSE(Shown(hud->_mainGameplayPanel));
    EXPECT_FALSE(Shown(hud->_controls_fps));
    EXPECT_FALSE(player->CanDetectInteractables());
    EXPECT_FALSE(refs->mainCamera->IsEnabled());
    // The marketplace tab is on: its browser sits in the content area, the placeholder is hidden.
    OnlinePortalView* browser = refs->onlinePortalView.Get();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetObject().Parent(), computer->RightContainer());
    EXPECT_FALSE(computer->_comingSoonObject->IsActiveSelf());

    // Held as a Ref and not as the raw pointer, so that it reads null after the exit has destroyed
    // the browser.
    engine::Ref<OnlinePortalView> first = browser;
    // Raises the desk camera's priority by hand, so that the 0 expected after the exit shows a
    // real reset.
    refs->Toggle_ComputerCamera(true);
    ASSERT_TRUE(Run("tap Exit")["ok"].get<bool>());
    Run("frames 2");
    EXPECT_EQ(refs->computerView.Get(), nullptr);
    EXPECT_EQ(Computers(), 0);
    EXPECT_EQ(first.Get(), nullptr) << "the browser goes with the computer";
    EXPECT_EQ(refs->onlinePortalView.Get(), nullptr);
    EXPECT_TRUE(Shown(hud->_mainGameplayPanel));
    EXPECT_TRUE(Shown(hud->_controls_fps));
    EXPECT_TRUE(refs->mainCamera->IsEnabled());
    EXPECT_EQ(refs->vc_computer->Priority(), 0);
    EXPECT_FALSE(GamePlayManager::Instance()->openPutOnSalePanelDirectly);
    EXPECT_FALSE(player->CanDetectInteractables()) << "the aim comes back after a second";
    // Together with the two frames already run, 1.2 s passes the one-second delay with a little to
    // spare.
    Run("wait 1.2");
    EXPECT_TRUE(player->CanDetectInteractables());

    // The Tab key opens it again, with a browser of its own.
    ASSERT_TRUE(Run("key Tab")["ok"].get<bool>());
    Run("frames 2");
    ASSERT_NE(refs->computerView.Get(), nullptr);
    ASSERT_NE(refs->onlinePortalView.Get(), nullptr);
    EXPECT_NE(refs->onlinePortalView.Get(), first.Get());
}

TEST_F(ComputerInTheGame, TabsWithoutContentShowThePlaceholderAndTheMarketplaceComesBackFresh) {
    OpenWithTab();
    ComputerView* computer = refs->computerView.Get();
    ASSERT_NE(computer, nullptr);
    engine::Ref<OnlinePortalView> first = refs->onlinePortalView;
    ASSERT_NE(first.Get(), nullptr);
    engine::SceneObject& panel = computer->GetObject();
    // Gives null both for a missing object and for an object without the component, so the loop
    // asserts the result before using it.
    auto tab = [&panel](const std::string& name) {
        engine::SceneObject* object = panel.Find("Tabs/" + name);
        return object != nullptr ? object->GetComponent<ComputerTab>() : nullptr;
    };
    for (const char* name : {"Tab_CoinStore", "Tab_ImportVehicles", "Tab_ExportVehicles"}) {
        SCOPED_TRACE(name);
        ComputerTab* view = tab(name);
        ASSERT_NE(view, nullptr);
        // Sets the toggle itself, so the tab has to react to the change of value and not to a tap.
        view->_toggleComponent->SetIsOn(true);
        Run("frames 2");
        EXPECT_TRUE(computer->_comingSoonObject->IsActiveInHierarchy());
        EXPECT_EQ(refs->onlinePortalView.Get(), nullptr);
        EXPECT_EQ(Browsers(), 0);
        EXPECT_TRUE(view->_activeObject->IsActiveSelf());
        EXPECT_TRUE(view->CanPlayClickSound());
    }
    tab("Tab_OnlinePortal")->_toggleComponent->SetIsOn(true);
    Run("frames 2");
    EXPECT_FALSE(computer->_comingSoonObject->IsActiveSelf());
    EXPECT_NE(refs->onlinePortalView.Get(), nullptr);
    // The old reference is null while a browser exists again, so the marketplace was built anew
    // and not just hidden and shown.
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(Browsers(), 1);
    // Only the tab that is on shows its highlight.
    EXPECT_FALSE(tab("Tab_ExportVehicles")->_activeObject->IsActiveSelf());
    EXPECT_TRUE(tab("Tab_OnlinePortal")->_activeObject->IsActiveSelf());
}

TEST_F(ComputerInTheGame, ComputerCameraFacesTheDeskFromTheRoom) {
    engine::VirtualCamera* view = refs->vc_computer.Get();
    ASSERT_NE(view, nullptr);
    const engine::SceneObject* desk = Find("Garage/ComputerDesk");
    ASSERT_NE(desk, nullptr);
    const glm::vec3 eye = view->GetTransform().Position();
    const glm::vec3 toDesk = desk->GetTransform().Position() - eye;
    // In the garage (inside its side walls), above the desk top, looking at it.
    EXPECT_LT(eye.x, 5.875f);
    EXPECT_GT(eye.y, 0.75f);
    // The dot product of two unit vectors is the cosine of the angle between them, so more than
    // 0.5 means the desk's position lies within 60 degrees of the view direction.
    EXPECT_GT(glm::dot(glm::normalize(toDesk), view->GetTransform().Forward()), 0.5f);
    // The camera can be switched on without the computer being open; this test does not open it.
    refs->Toggle_ComputerCamera(true);
    EXPECT_EQ(view->Priority(), ReferenceManager::kComputerCameraPriority);
}

}  // namespace
}  // namespace computertest
