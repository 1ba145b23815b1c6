#include "General/GameSession.h"

#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/PauseView.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Player_User/PlayerHandler.h"
#include "Other/HelperExtensions.h"
#include "TestTools/TestPanelCommands.h"
#include "Visuals/VisualShowcase.h"
#include "engine/automation/Console.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace {

engine::UIButton* AddButton(engine::World& world, engine::SceneObject* parent, const char* name, const char* label) {
    engine::SceneObject* object = world.CreateObject(name, parent);
    auto* button = object->AddComponent<engine::UIButton>();
    world.CreateObject("Label", object)->AddComponent<engine::UIText>()->SetText(label);
    return button;
}

}  // namespace

void GameSession::Install(engine::World& world, engine::Console& console) {
    engine::Log::SetPrefix(LogPrefix);
    GeneralData::SetPreferences(world.GetService<engine::PreferencesStore>());
    HelperExtensions::SetRandom(&world.GetRandom());
    world.RegisterScene(GameSceneIndex, "GameSession", [](engine::World& w) { BuildGameScene(w); });
    TestPanelCommands::Register(world, console);
}

void GameSession::Uninstall() {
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
    marker->SetActive(false);
    refs->offScreenIndicator_garage = marker;

    engine::SceneObject* canvas = world.CreateObject("Canvas");
    engine::SceneObject* hud = world.CreateObject("HUD", canvas);
    refs->controls = world.CreateObject("Controls", hud);

    engine::SceneObject* pausePanel = world.CreateObject("PauseView", canvas);
    pausePanel->SetActive(false);
    auto* pause = pausePanel->AddComponent<PauseView>();
    refs->pauseView = pause;
    engine::Ref<PauseView> pauseRef = pause;
    engine::Ref<engine::SceneObject> panelRef = pausePanel;
    AddButton(world, hud, "Pause", "Pause")->onClick.Subscribe([panelRef] {
        if (engine::SceneObject* panel = panelRef.Get()) panel->SetActive(true);
    });
    AddButton(world, pausePanel, "Resume", "Resume")->onClick.Subscribe([pauseRef] {
        if (PauseView* view = pauseRef.Get()) view->ResumeGame();
    });
    AddButton(world, pausePanel, "Restart", "Restart")->onClick.Subscribe([pauseRef] {
        if (PauseView* view = pauseRef.Get()) view->RestartGame();
    });
    VisualShowcase::Build(world);
}

void GameSession::Restart(engine::World& world) {
    GeneralData::RefreshGeneralData();
    world.LoadScene(GameSceneIndex);
}

void GameSession::WipeAndRestart(engine::World& world) {
    if (auto* preferences = world.GetService<engine::PreferencesStore>()) preferences->DeleteAll();
    if (auto* folder = world.GetService<engine::DataFolder>()) {
        // The preferences database and the log stay open: they are emptied, not deleted.
        for (const std::string& name : folder->ListDirectory("")) {
            if (name.rfind(PreferencesFileName, 0) == 0 || name == LogFileName) continue;
            if (folder->DirectoryExists(name)) {
                folder->DeleteDirectory(name);
            } else {
                folder->DeleteFile(name);
            }
        }
    }
    engine::Log::Write("TestPanel", "wiped the player's data");
    Restart(world);
}
