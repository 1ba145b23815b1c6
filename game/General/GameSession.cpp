/*
 * Connects the game to an engine world and builds its scene. Install hands the world's preferences
 * and random source to process-wide holders and registers BuildGameScene as the scene's builder;
 * Uninstall takes them back. The builder fills the ReferenceManager, through which the other
 * classes find the player, the controls and the pause view. GeneralData outlives a scene, so a
 * restart drops its instance before the scene is loaded again, and a wipe ends in that same
 * restart.
 */
#include "General/GameSession.h"

#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/PauseView.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Other/HelperExtensions.h"
#include "Player_User/PlayerHandler.h"
#include "TestTools/TestPanelCommands.h"
#include "UI/UIBuilder.h"
#include "Visuals/VisualShowcase.h"
#include "engine/automation/Console.h"
#include "engine/core/DeviceFacts.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"

void GameSession::Install(engine::World& world, engine::Console& console) {
    engine::Log::SetPrefix(LogPrefix);
    // This must come before anything asks GeneralData for a value: without an injected store it
    // works on a fallback in memory, and what it has read stays cached.
    GeneralData::SetPreferences(world.GetService<engine::PreferencesStore>());
    HelperExtensions::SetRandom(&world.GetRandom());
    world.RegisterScene(GameSceneIndex, "GameSession", [](engine::World& w) { BuildGameScene(w); });
    TestPanelCommands::Register(world, console);
}

void GameSession::Uninstall() {
    // The refresh goes first because it tries once more to write refused values, and for that the
    // world's store must still be injected. After the next line they would go to the memory
    // fallback.
    GeneralData::RefreshGeneralData();
    GeneralData::SetPreferences(nullptr);
    HelperExtensions::SetRandom(nullptr);
}

void GameSession::BuildGameScene(engine::World& world) {
    // Declaration order is start order: the registry first, then the saved garage file,
    // then the game manager that waits for both.
    auto* refs = world.CreateObject("ReferenceManager")->AddComponent<ReferenceManager>();
    refs->savedDataHandler = world.CreateObject("SavedDataHandler")->AddComponent<SavedDataHandler>();
    world.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
    refs->playerHandler = world.CreateObject("Player")->AddComponent<PlayerHandler>();
    refs->playerHandler->GetObject().SetTag("Player");

    engine::SceneObject* marker = world.CreateObject("OffScreenIndicator_Garage");
    // Starts hidden, in line with GamePlayManager's drivingVehicle_, which starts false.
    marker->SetActive(false);
    refs->offScreenIndicator_garage = marker;

    VisualShowcase::Build(world);
    BuildInterface(world, *refs);
}

void GameSession::BuildInterface(engine::World& world, ReferenceManager& refs) {
    const auto* device = world.GetService<engine::DeviceFacts>();
    glm::vec2 screen =
        device != nullptr ? glm::vec2(device->screenWidth, device->screenHeight) : glm::vec2(1280, 720);
    engine::SceneObject* canvas = &UIBuilder::MakeCanvas(world, "Canvas", screen)->GetObject();
    engine::SceneObject* hud = UIBuilder::MakeFullPanel(world, canvas, "HUD");
    // LockPlayerMovement hides this panel on foot. The Pause button is a child of the HUD and not
    // of this panel, so it stays on screen while movement is locked.
    refs.controls = UIBuilder::MakeFullPanel(world, hud, "Controls");

    const glm::vec4 dim{0.0f, 0.0f, 0.0f, 0.6f};
    const glm::vec4 card{0.12f, 0.13f, 0.16f, 0.96f};
    engine::SceneObject* pausePanel = UIBuilder::MakeFullPanel(world, canvas, "PauseView", &dim);
    // Switched off before PauseView is added, so the component joins an inactive object and the
    // panel stays closed until the Pause button activates it.
    pausePanel->SetActive(false);
    auto* pause = pausePanel->AddComponent<PauseView>();
    refs.pauseView = pause;
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, pausePanel, "Box", {0.5f, 0.5f}, {0, 0}, {420, 300}, &card);
    UIBuilder::MakeText(world, UIBuilder::MakePanel(world, box, "Title", {0.5f, 0.0f}, {0, 50}, {380, 60}),
                        "Title", "Paused", 36);

    // The click handlers keep Refs and resolve them at each click, so a click after the panel is
    // gone does nothing.
    engine::Ref<PauseView> pauseRef = pause;
    engine::Ref<engine::SceneObject> panelRef = pausePanel;
    UIBuilder::MakeButton(world, hud, "Pause", "Pause", {1.0f, 0.0f}, {-80, 40}, {120, 52})
        ->onClick.Subscribe([panelRef] {
            if (engine::SceneObject* panel = panelRef.Get()) panel->SetActive(true);
        });
    UIBuilder::MakeButton(world, box, "Resume", "Resume", {0.5f, 0.5f}, {0, 10}, {280, 64})
        ->onClick.Subscribe([pauseRef] {
            if (PauseView* view = pauseRef.Get()) view->ResumeGame();
        });
    UIBuilder::MakeButton(world, box, "Restart", "Restart", {0.5f, 0.5f}, {0, 90}, {280, 64})
        ->onClick.Subscribe([pauseRef] {
            if (PauseView* view = pauseRef.Get()) view->RestartGame();
        });
}

void GameSession::Restart(engine::World& world) {
    // Without this the new scene would go on with the cached values of the old one instead of
    // reading the store.
    GeneralData::RefreshGeneralData();
    world.LoadScene(GameSceneIndex);
}

void GameSession::WipeAndRestart(engine::World& world) {
    if (auto* preferences = world.GetService<engine::PreferencesStore>()) preferences->DeleteAll();
    if (auto* folder = world.GetService<engine::DataFolder>()) {
        // The preferences database and the log stay open: they are emptied, not deleted.
        for (const std::string& name : folder->ListDirectory("")) {
            // rfind with position 0 matches only at the start of the name, so a file that adds a
            // suffix to the preferences file's name is kept too. The log must match in full.
            if (name.rfind(PreferencesFileName, 0) == 0 || name == LogFileName) continue;
            if (folder->DirectoryExists(name)) {
                folder->DeleteDirectory(name);
            } else {
                folder->DeleteFile(name);
            }
        }
    }
    engine::Log::Write("TestPanel", "wiped the player's data");
    // Comes after the deletion, since the scene it loads reads the saved data again.
    Restart(world);
}
