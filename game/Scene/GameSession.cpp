/*
 * Sets up the game session and builds the game scene by code. Install prepares the shared
 * services, registers the console commands and gives the world BuildGameScene under
 * GameSceneIndex, the index that Restart and WipeAndRestart load again. BuildGameScene creates the
 * ReferenceManager first, and the later steps store what they make in it, so that the player,
 * garage, interface and panels can reach each other. The parts are joined by hooks, small
 * callbacks that look up their target when they are called. Uninstall takes back the pointers that
 * Install handed out.
 */
#include "Scene/GameSession.h"

#include <functional>
#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "Characters/AI/StreetSellerContent.h"
#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "GameProgression/LevelUpRewardsConfig.h"
#include "General/AdvertisementHandler.h"
#include "General/AssetLoadHandler.h"
#include "General/CashHandler.h"
#include "General/ConnectivityChecker.h"
#include "General/ExperienceHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/LoadingConsole.h"
#include "General/OnBoardingHandler.h"
#include "General/PauseView.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "General/SaveStatus.h"
#include "General/SavedDataHandler.h"
#include "Input/TouchInput.h"
#include "Input/VirtualJoystick.h"
#include "Location/GarageHandler.h"
#include "Other/BreakableObject.h"
#include "Other/BreakableObjectsController.h"
#include "Other/Door.h"
#include "Other/HelperExtensions.h"
#include "Other/ObjectHighlightController.h"
#include "Other/PropsConsole.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerConsole.h"
#include "Player_User/PlayerHandler.h"
#include "Scene/BuyerWiring.h"
#include "Scene/ComputerPanels.h"
#include "Scene/DealPanels.h"
#include "Scene/DistrictBuilder.h"
#include "Scene/HudBuilder.h"
#include "Scene/MarketplaceBuilder.h"
#include "Scene/OwnAdsBuilder.h"
#include "Scene/PhotoStudioBuilder.h"
#include "Scene/ProgressionPanels.h"
#include "Scene/RepairShopBuilder.h"
#include "Scene/SceneHooks.h"
#include "Scene/VehiclePanels.h"
#include "Scene/WorldBuilder.h"
#include "TestTools/BuyerCommands.h"
#include "TestTools/CarScanCommands.h"
#include "TestTools/DealCommands.h"
#include "TestTools/DistrictCommands.h"
#include "TestTools/ListingCommands.h"
#include "TestTools/MeetingCommands.h"
#include "TestTools/OwnAdCommands.h"
#include "TestTools/PhotoStudioCommands.h"
#include "TestTools/RepairCommands.h"
#include "TestTools/TestPanelCommands.h"
#include "UI/AlertsAndPopups/InsufficientCashAlertView.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "UI/Chat/ConversationDialogues.h"
#include "UI/ExperiencePointsView.h"
#include "UI/FillAndSliceImage.h"
#include "UI/HudConsole.h"
#include "UI/InterfaceManager.h"
#include "UI/UIBuilder.h"
#include "UI/ValueViews.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleConsole.h"
#include "engine/automation/Console.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/DeviceFacts.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// The saved garage file's purchase: the price leaves the wallet with its animation, or straight
// from the cash when no wallet is on screen.
void SpendThroughTheWallet(int buyPrice) {
    // The test also stops a negative price, which the subtraction at the end would turn into a
    // gain: 500 - (-100) = 600.
    if (buyPrice <= 0) return;  // a free car: nothing to spend, no till to ring
    ReferenceManager* refs = ReferenceManager::Instance();
    // A missing registry and a missing wallet both give null here, so one test covers the two
    // cases and leads to the fallback.
    if (CashHandler* wallet = refs != nullptr ? refs->cashHandler.Get() : nullptr) {
        wallet->SpendCurrency(nullptr, buyPrice);
        return;
    }
    engine::Log::Write("GameSession", "VehiclePurchased > no wallet on screen; " + std::to_string(buyPrice) +
                                          " taken from the cash without its animation");
    // Without a wallet the new balance is set directly: with 5000 in cash and a price of 1200,
    // SetCash receives 3800.
    GeneralData& data = GeneralData::Instance();
    data.SetCash(data.Cash() - buyPrice);
}

// The meeting of a car bought at a meeting point ends; an ad's photos go with the ad.
void RemoveMeeting(int meetingIndex) {
    // The marketplace is asked for at the moment of the call, as this function is stored as a hook
    // and may run long after the scene was built. Without one, the meeting stays and the log says
    // so.
    if (OnlinePortalManager* marketplace = OnlinePortalManager::Instance()) {
        marketplace->RemoveMeeting(meetingIndex);
        return;
    }
    engine::Log::Write("GameSession", "VehiclePurchased > no marketplace in the scene; scheduled meeting " +
                                          std::to_string(meetingIndex) + " is not removed");
}

void RemoveSavedFilesForCar(int registryIndex, int adIndex) {
    if (OnlinePortalManager* marketplace = OnlinePortalManager::Instance()) {
        marketplace->RemoveSavedFilesForCar(registryIndex, adIndex);
        return;
    }
    engine::Log::Write("GameSession",
                       "RemoveSavedFilesForCar > no marketplace in the scene; no photos of ad " +
                           std::to_string(adIndex) + " (catalogue entry " + std::to_string(registryIndex) +
                           ") deleted");
}

// The experience's level-up: the panel loader opens the level-up panel under `canvas`; when it
// does not, the experience is told the panel closed, so the next gain may try again.
std::function<void()> OpenLevelUpPanel(engine::SceneObject* canvas, ExperienceHandler* experience) {
    // The callback outlives this function, so it keeps Refs and asks them again through Get() when
    // it runs, instead of holding raw pointers to scene objects.
    engine::Ref<engine::SceneObject> canvasRef = canvas;
    engine::Ref<ExperienceHandler> experienceRef = experience;
    return [canvasRef, experienceRef] {
        ResourceHandler* resources = ResourceHandler::Instance();
        if (resources != nullptr) resources->Load_LevelUp(canvasRef.Get());
        // Whether the panel opened is read from the asset's loaded state after the call. A missing
        // ResourceHandler and a load that failed both fall through to the log line and to
        // LevelUpPanelClosed.
        if (resources != nullptr && resources->panel_level_up.IsLoaded()) return;
        engine::Log::Write("ExperienceHandler", "the level-up panel did not open");
        if (ExperienceHandler* handler = experienceRef.Get()) handler->LevelUpPanelClosed();
    };
}

// The highlight fill: a flat, see-through tint drawn over an object.
std::shared_ptr<engine::Material> ColorFillMaterial() {
    auto fill = engine::Material::CreateHighlight(engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    fill->SetName("ColorFill");
    return fill;
}

}  // namespace

// Runs before the game scene is loaded. The order matters at the start: SaveStatus is reset before
// it gets its data folder, so that the reset cannot undo the setting. The preferences store and
// the random generator are handed to static holders as plain pointers into the world, which is why
// Uninstall must set them to null again.
void GameSession::Install(engine::World& world, engine::Console& console) {
    engine::Log::SetPrefix(LogPrefix);
    SaveStatus::Reset();
    if (const auto* folder = world.GetService<engine::DataFolder>())
        SaveStatus::Instance().SetDataFolder(*folder);
    SaveStatus::Register(console);
    GeneralData::SetPreferences(world.GetService<engine::PreferencesStore>());
    HelperExtensions::SetRandom(&world.GetRandom());
    // The lambda is what builds the scene for this index, so a reload runs the whole of
    // BuildGameScene again on the same world.
    world.RegisterScene(GameSceneIndex, "GameSession", [](engine::World& w) { BuildGameScene(w); });
    TestPanelCommands::Register(world, console, &GameSession::WipeAndRestart);
    VehicleConsole::Register(world, console);
    LoadingConsole::Register(world, console);
    HudConsole::Register(world, console);
    PlayerConsole::Register(world, console);
    DealCommands::Register(world, console);
    DistrictCommands::Register(world, console);
    PropsConsole::Register(world, console);
    BuyerCommands::Register(world, console);
    RepairCommands::Register(world, console);
    MeetingCommands::Register(world, console);
    ListingCommands::Register(world, console);
    CarScanCommands::Register(world, console);
    PhotoStudioCommands::Register(world, console);
    OwnAdCommands::Register(world, console);
}

void GameSession::Quitting() { SaveStatus::Instance().RetryPending(); }

// The counterpart of Install, to be called while the world still exists. RefreshGeneralData comes
// first, while the preferences store is still set. The presenter is then emptied because it points
// at an alert box of the scene, and the two pointers into the world are cleared so that nothing
// static refers to it afterwards.
void GameSession::Uninstall() {
    GeneralData::RefreshGeneralData();
    SaveStatus::Instance().SetPresenter({});
    GeneralData::SetPreferences(nullptr);
    HelperExtensions::SetRandom(nullptr);
}

// Builds the scene from the bottom up, and many steps rely on earlier ones. The registry must
// exist before anything is stored in it, WorldBuilder must run before the lookups by path such as
// "Garage/Building/Door", and the player must be there before BuildInterface hands him his look
// area.
void GameSession::BuildGameScene(engine::World& world) {
    // Declaration order is start order: the registry first, then the saved garage file,
    // then the game manager that waits for both.
    auto* refs = world.CreateObject("ReferenceManager")->AddComponent<ReferenceManager>();
    refs->mat_colorFill = ColorFillMaterial();
    world.CreateObject("SFXHandler")->AddComponent<SFXHandler_Gameplay>();
    auto* saved = world.CreateObject("SavedDataHandler")->AddComponent<SavedDataHandler>();
    auto* garage = world.CreateObject("GarageHandler")->AddComponent<GarageHandler>();
    world.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
    world.CreateObject("OnBoardingHandler")->AddComponent<OnBoardingHandler>();
    // After the garage and the game manager: it connects itself to both when created.
    refs->assetLoadHandler = world.CreateObject("AssetLoadHandler")->AddComponent<AssetLoadHandler>();
    BuildResourceHandler(world);
    ProgressionPanels::RegisterTemplates(world);
    DealPanels::RegisterTemplates(world);
    ComputerPanels::RegisterTemplates(world);
    OwnAdsBuilder::RegisterTemplates(world);
    // Loaded once per scene build and shared as pointers to const, so readers can keep them
    // without a copy and cannot change them.
    refs->conversationDialogues =
        std::make_shared<const ConversationDialogues>(ConversationDialogues::LoadDefault());
    refs->levelUpRewardsConfig =
        std::make_shared<const LevelUpRewardsConfig>(LevelUpRewardsConfig::LoadDefault());
    refs->playerHandler = world.CreateObject("Player")->AddComponent<PlayerHandler>();
    refs->playerHandler->GetObject().SetTag("Player");
    BuildPlayer(world, *refs->playerHandler);

    engine::SceneObject* marker = world.CreateObject("OffScreenIndicator_Garage");
    // The marker exists from the start but is inactive, so the registry can already refer to it
    // before it is needed.
    marker->SetActive(false);
    refs->offScreenIndicator_garage = marker;

    // From here on the world's objects can be found by path. The steps below look up the bays,
    // seller spots, door and main camera, and most of them just skip what they do not find, so
    // moving one above this line would lose its wiring with little notice.
    WorldBuilder::Build(world);
    ComputerPanels::BuildComputerCamera(world, *refs);
    ConnectGarage(world, *garage);
    BuyerWiring::Connect(world, *garage, refs->assetLoadHandler.Get());
    ConnectSavedData(*saved);
    DistrictBuilder::Build(world, *refs, StreetSellerContent::Default());
    MarketplaceBuilder::Build(world, *refs, *garage);
    VehiclePanels::BuildInspectionContent(world, *refs);
    // Without a door in the world doorHighlighter stays unset; the hideDoorHighlight hook in
    // BuildInterface tests for that.
    if (engine::SceneObject* door = world.Find("Garage/Building/Door")) {
        door->AddComponent<Door>();
        door->AddComponent<InteractableObject>()->_interactableObjectType = InteractableObjectType::Door;
        refs->doorHighlighter = door->AddComponent<ObjectHighlightController>();
    }
    // The main camera follows the live virtual camera: the player's eyes, or the driven car's.
    if (engine::SceneObject* mainCamera = world.Find("MainCamera")) {
        mainCamera->AddComponent<engine::CameraBrain>();
        refs->playerHandler->mainCamera = mainCamera;
        refs->mainCamera = mainCamera->GetComponent<engine::Camera>();
    }
    BuildInterface(world, *refs);
    RepairShopBuilder::Build(world, *refs);
    // BuildInterface returns nothing, so its manager is searched for here. That makes the photo
    // studio depend on the interface being built first; with no manager it is given null.
    auto* hudManager = world.FindObjectOfType<InterfaceManager>(true);
    PhotoStudioBuilder::Build(world, *refs, hudManager != nullptr ? &hudManager->GetObject() : nullptr);
}

void GameSession::BuildPlayer(engine::World& world, PlayerHandler& player) {
    // On the garage forecourt, facing the shutter (the wake-up scene will start at the bed).
    player.GetTransform().SetPosition({-1.0f, 1.0f, 14.5f});
    player.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    auto* body = player.GetObject().AddComponent<engine::CharacterController>();
    body->radius = 0.4f;
    body->height = 1.8f;
    player._controller = body;
    // The eyes: the view pivot carries the walking view's virtual camera (below the driven car's).
    engine::SceneObject* eyes = world.CreateObject("CameraFollowPoint", &player.GetObject());
    // The offset is relative to the player's own position: he starts at a height of 1.0, which
    // puts the eyes at 1.7.
    eyes->GetTransform().SetLocalPosition({0.0f, 0.7f, 0.0f});
    eyes->AddComponent<engine::VirtualCamera>(1);
    player._camera_follow_point = eyes;
    // The breakable zone: off until the player gets into a car.
    engine::SceneObject* zoneObject = world.CreateObject("BreakableObjectsController", &player.GetObject());
    zoneObject->SetLayer(BreakableObjectsController::kLayer_breakableZone);
    engine::PhysicsWorld& physics = engine::Physics(world);
    // Goes through all 32 layers and leaves the zone colliding with the breakable layer alone.
    // Every other pair is switched off, so walls, cars and the player himself, on their own
    // layers, do not set off the trigger.
    for (int layer = 0; layer < 32; ++layer) {
        physics.SetLayerCollision(BreakableObjectsController::kLayer_breakableZone, layer,
                                  layer == BreakableObject::kLayer_breakable);
    }
    auto* sphere = zoneObject->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 4.0f;  // m around the car's centre: props turn loose a good step before the bumper
    auto* zone = zoneObject->AddComponent<BreakableObjectsController>();
    // A mask has one bit per layer, so the layer number becomes a shift: layer 3, for example,
    // would give 8. The unsigned 1u keeps the shift valid up to layer 31.
    zone->_breakableLayerMask = 1u << BreakableObject::kLayer_breakable;
    player._breakableObjectsController = zone;
    // Switched off last, after its components are in place. The player keeps the pointer to it, so
    // he can reach the zone while it is inactive.
    zoneObject->SetActive(false);
}

void GameSession::ConnectGarage(engine::World& world, GarageHandler& garage) {
    garage._spawnedVehicleParent = world.Find("Garage/SpawnedVehicles");
    garage._shutterObject = world.Find("Garage/Building/Shutter");
    // The bays enter the list in child order, and a child without a VehicleBay takes no index: for
    // bay, plain object, bay the list holds two entries, 0 and 1. Reordering the children in the
    // world therefore changes which bay an index means.
    if (engine::SceneObject* bays = world.Find("Garage/SaleBays")) {
        for (std::size_t i = 0; i < bays->ChildCount(); ++i) {
            if (auto* bay = bays->Child(i)->GetComponent<VehicleBay>()) garage._vehicleBays.emplace_back(bay);
        }
    }
    // The parent for saved cars must exist before the garage puts any of them into the scene, so a
    // new root object stands in for a missing one. The shutter has no such substitute and stays
    // unset if it is not found.
    if (!garage._spawnedVehicleParent) {
        engine::Log::Write("GameSession",
                           "the world has no Garage/SpawnedVehicles; saved cars go to the root");
        garage._spawnedVehicleParent = world.CreateObject("SpawnedVehicles");
    }
    garage.hooks.dropAllRef = SceneHooks::OnPlayer(&PlayerHandler::DropAllRef);
    garage.hooks.playShutterSound = SceneHooks::PlaySound(&SFXHandler_Gameplay::Play_Shutter_Sound, 1.0f);
}

void GameSession::ConnectSavedData(SavedDataHandler& saved) {
    // These three are free functions without captured state. They find the wallet or the
    // marketplace on each call, so it does not matter that neither has been built yet at this
    // point.
    saved.hooks.onSpendCash = SpendThroughTheWallet;
    saved.hooks.onRemoveMeeting = RemoveMeeting;
    saved.hooks.onRemoveSavedFilesForCar = RemoveSavedFilesForCar;
}

void GameSession::BuildResourceHandler(engine::World& world) {
    auto* resources = world.CreateObject("ResourceHandler")->AddComponent<ResourceHandler>();
    // Template names the panels register under; a panel whose template is not there yet logs and
    // opens nothing.
    resources->panel_vehicleControls = ResourceAsset("Panel/VehicleControls");
    // The string is the only link between a panel's asset and its template. It must equal the name
    // used at registration, here DealPanels::kSalePurchaseTemplate, so renaming a template means
    // changing both places.
    resources->panel_salePurchaseHandler = ResourceAsset("Panel/SalePurchase");
    resources->panel_haggle = ResourceAsset("Panel/Haggle");
    resources->panel_computer = ResourceAsset("Panel/Computer");
    resources->panel_onlinePortal = ResourceAsset("Panel/OnlinePortal");
    resources->panel_photCapture = ResourceAsset("Panel/PhotoCapture");
    resources->panel_afterDealFinalize = ResourceAsset("Panel/AfterDealFinalize");
    resources->panel_repair = ResourceAsset("Panel/Repair");
    resources->panel_BusTransitSystem = ResourceAsset("Panel/BusTransitSystem");
    resources->panel_no_internet = ResourceAsset("Panel/NoInternet");
    resources->panel_level_up = ResourceAsset("Panel/LevelUp");
    resources->_vehicleRendersPath = "VehicleRenders";
}

void GameSession::BuildInterface(engine::World& world, ReferenceManager& refs) {
    const auto* device = world.GetService<engine::DeviceFacts>();
    // Without device facts, as may happen when no real screen is attached, the canvas is laid out
    // for 1280 x 720.
    glm::vec2 screen =
        device != nullptr ? glm::vec2(device->screenWidth, device->screenHeight) : glm::vec2(1280, 720);
    engine::SceneObject* canvas = &UIBuilder::MakeCanvas(world, "Canvas", screen)->GetObject();
    engine::SceneObject* hud = UIBuilder::MakeFullPanel(world, canvas, "HUD");
    // Controls is made before the other HUD elements. Later siblings are drawn on top, so the
    // HUD's buttons lie over the invisible touch areas and get their presses first; made last, the
    // look area would cover them.
    refs.controls = UIBuilder::MakeFullPanel(world, hud, "Controls");
    refs.joystick = BuildJoystick(world, refs.controls.Get());
    TouchInput* lookArea = BuildLookArea(world, refs.controls.Get());
    if (PlayerHandler* player = refs.playerHandler.Get()) player->_touchInput = lookArea;
    BuildWallet(world, canvas, hud, refs);
    // The result may be null, and each use of it below is guarded, so the pause view and the
    // connectivity checker are still built without a HUD manager.
    InterfaceManager* hudManager = HudBuilder::Build(world, *canvas, *hud, refs);
    if (hudManager != nullptr) BuyerWiring::ConnectInterface(*hudManager);
    if (hudManager != nullptr)
        hudManager->_vehicleInteractionView = VehiclePanels::BuildInteractionPanel(world, *canvas);
    if (PlayerHandler* player = refs.playerHandler.Get(); player != nullptr && hudManager != nullptr) {
        // The container is set before ConnectInterface, so the player already has it when the
        // connection is made.
        player->container_vehicleControls = &hudManager->GetObject();
        player->ConnectInterface(*hudManager);
    }
    if (hudManager != nullptr) {
        // What the player must know about the saves (a failure, a damaged file kept) shows in
        // the shared alert box, once it is there.
        engine::Ref<SimpleAlertView> alerts = hudManager->simpleAlertView;
        // The Ref is copied now, so HudBuilder must have set simpleAlertView by this point; a view
        // assigned to the manager later would not be seen. The return value tells SaveStatus
        // whether the message was shown: false when the box is gone, true after ShowAlert.
        SaveStatus::Instance().SetPresenter([alerts](const std::string& message) {
            SimpleAlertView* view = alerts.Get();
            if (view == nullptr) return false;
            view->ShowAlert(message, -1);
            return true;
        });
        hudManager->hideDoorHighlight = [] {
            ReferenceManager* registry = ReferenceManager::Instance();
            if (ObjectHighlightController* door =
                    registry != nullptr ? registry->doorHighlighter.Get() : nullptr)
                door->HideHighlight();
        };
    }
    refs.advertisementHandler = ProgressionPanels::BuildAdvertisementHandler(world, *canvas);
    engine::SceneObject* cashAlert =
        hudManager != nullptr ? hudManager->_alert_insufficientCash.Get() : nullptr;
    // Each link may be missing: the HUD manager, its alert object, or the view on it. In any of
    // these cases the hook is left out and the rest of the interface is still built.
    if (auto* view = cashAlert != nullptr ? cashAlert->GetComponent<InsufficientCashAlertView>() : nullptr) {
        view->showRewardedGrant = SceneHooks::RewardedGrant();
    }

    if (hudManager != nullptr) {
        hudManager->_alert_haggle = DealPanels::BuildHaggleAlert(world, *canvas);
        // The view is used without a test, so BuildHaggleAlert must return an object that carries
        // a HaggleAlertView.
        hudManager->_alert_haggle->GetComponent<HaggleAlertView>()->showRewardedGrant =
            SceneHooks::RewardedGrant();
    }

    const glm::vec4 dim{0.0f, 0.0f, 0.0f, 0.6f};
    const glm::vec4 card{0.12f, 0.13f, 0.16f, 0.96f};
    engine::SceneObject* pausePanel = UIBuilder::MakeFullPanel(world, canvas, "PauseView", &dim);
    pausePanel->SetActive(false);
    auto* pause = pausePanel->AddComponent<PauseView>();
    refs.pauseView = pause;
    // The pause view restarts through this pointer and so needs no knowledge of GameSession.
    // Restart keeps the saved data, unlike WipeAndRestart.
    pause->reloadScene = &GameSession::Restart;
    // The box is a column that grows with its rows: the title, then the controls in order.
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, pausePanel, "Box", {0.5f, 0.5f}, {0, 0}, {630, 0}, &card);
    // The box is made with height 0 and the column sets it from the content. Title and two buttons
    // give 45 + 135 + 24 + 96 + 24 + 96 + 45 = 465, and the setting rows added further down make
    // it taller. Rows stand in the order they are created, so moving a Make call moves the row.
    auto* column = box->AddComponent<engine::VerticalLayoutGroup>();
    column->SetPadding({45, 45, 45, 45});
    column->SetSpacing(24);
    column->SetChildAlignment(engine::UIAlignment::Top);
    column->SetFitContent(false, true);
    UIBuilder::MakeText(world, UIBuilder::MakePanel(world, box, "Title", {0.5f, 0.0f}, {0, 0}, {570, 135}),
                        "Title", "<b>Paused</b>\n<size=60%><color=#9FB3C8>Time stands still</color></size>",
                        54);

    // The button handlers live as long as the buttons, so they hold Refs and do nothing if the
    // view or the panel has gone.
    engine::Ref<PauseView> pauseRef = pause;
    engine::Ref<engine::SceneObject> panelRef = pausePanel;
    HudBuilder::MakeHudButton(world, *hud, "Pause", "Pause")->onClick.Subscribe([panelRef] {
        if (engine::SceneObject* panel = panelRef.Get()) panel->SetActive(true);
    });
    UIBuilder::MakeButton(world, box, "Resume", "Resume", {0.5f, 0.0f}, {0, 0}, {420, 96})
        ->onClick.Subscribe([pauseRef] {
            if (PauseView* view = pauseRef.Get()) view->ResumeGame();
        });
    UIBuilder::MakeButton(world, box, "Restart", "Restart", {0.5f, 0.0f}, {0, 0}, {420, 96})
        ->onClick.Subscribe([pauseRef] {
            if (PauseView* view = pauseRef.Get()) view->RestartGame();
        });
    pause->BuildMouseLookSetting(world, *box);
    pause->BuildGraphicsQualitySetting(world, *box);
    HudBuilder::AddScreenAdaptation(*hud);
    // Last under the canvas, so the no-internet panel draws over everything.
    refs.connectivityChecker =
        world.CreateObject("ConnectivityChecker", canvas)->AddComponent<ConnectivityChecker>();
}

VirtualJoystick* GameSession::BuildJoystick(engine::World& world, engine::SceneObject* controls) {
    const glm::vec4 ring{1.0f, 1.0f, 1.0f, 0.35f};
    const glm::vec4 thumb{1.0f, 1.0f, 1.0f, 0.55f};
    // The touch area is the lower left of the screen; the stick floats to where it is pressed.
    engine::SceneObject* area = world.CreateObject("JoystickArea", controls);
    auto* areaRect = area->AddComponent<engine::UIRect>();
    // The vertical anchors count from the top, so 0.45 to 1.0 is the lower part. With no size
    // delta the area is just what the anchors span: on a canvas of 1920 x 1080 that is 768 x 594.
    areaRect->SetAnchors({0.0f, 0.45f}, {0.4f, 1.0f});
    areaRect->SetSizeDelta(glm::vec2(0.0f));
    area->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));  // invisible, takes the touches
    engine::SceneObject* base =
        UIBuilder::MakePanel(world, area, "Base", {0.5f, 0.6f}, {0, 0}, {270, 270}, &ring);
    // Ring and knob let touches through to the area behind them, because the VirtualJoystick sits
    // on the area. If they took the touch themselves, a press on the visible stick would not land
    // on the area's image.
    base->GetComponent<engine::Image>()->SetRaycastTarget(false);
    base->GetComponent<engine::Image>()->SetSprite(UIBuilder::GameSprites()->Find("Ring"));
    engine::SceneObject* knob =
        UIBuilder::MakePanel(world, base, "Knob", {0.5f, 0.5f}, {0, 0}, {114, 114}, &thumb);
    knob->GetComponent<engine::Image>()->SetRaycastTarget(false);
    knob->GetComponent<engine::Image>()->SetSprite(UIBuilder::GameSprites()->Find("Disc"));
    auto* stick = area->AddComponent<VirtualJoystick>();
    stick->baseImage = base->GetComponent<engine::UIRect>();
    stick->knob = knob->GetComponent<engine::UIRect>();
    return stick;
}

TouchInput* GameSession::BuildLookArea(engine::World& world, engine::SceneObject* controls) {
    // Beside the joystick's corner, from top to bottom; the HUD's buttons lie over it.
    engine::SceneObject* area = world.CreateObject("LookArea", controls);
    auto* rect = area->AddComponent<engine::UIRect>();
    // Starts at 0.4, where the joystick area ends, so the two never compete for a touch; change
    // both values together. At 1920 x 1080 this is the right-hand 1152 units over the full height.
    rect->SetAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta(glm::vec2(0.0f));
    area->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));  // invisible, takes the touches
    return area->AddComponent<TouchInput>();
}

void GameSession::BuildWallet(engine::World& world, engine::SceneObject* canvas, engine::SceneObject* hud,
                              ReferenceManager& refs) {
    const glm::vec4 chip{0.08f, 0.09f, 0.11f, 0.78f};
    const glm::vec4 barBack{0.25f, 0.27f, 0.32f, 1.0f};
    const glm::vec4 barFill{0.99f, 0.78f, 0.22f, 1.0f};
    std::optional<engine::Sprite> money = UIBuilder::GameSprites()->Find("Money");

    // Each display in its HUD slot; the icon at the left of the chip, the value beside it.
    auto makeChip = [&](const char* name) {
        engine::SceneObject* box = UIBuilder::MakePanel(world, hud, name, {0, 0}, {0, 0}, {0, 0}, &chip);
        HudBuilder::Place(*box);
        return box;
    };
    // The panel is placed by its centre, so half the width is added to keep the text's left edge
    // at 90 whatever the width: 225 gives a centre of 202.5 and a span from 90 to 315, 125 gives
    // 152.5 and 90 to 215. The icon, centred at 45, ends before that.
    auto makeValue = [&](engine::SceneObject* box, float width) {
        return UIBuilder::MakeText(
            world, UIBuilder::MakePanel(world, box, "Value", {0, 0.5f}, {90 + width / 2, 0}, {width, 60}),
            "Text", "", 40);
    };

    // Cash: the money sprite and the counter the wallet animates.
    engine::SceneObject* cashBox = makeChip("Cash");
    auto* cashIcon = UIBuilder::MakePanel(world, cashBox, "Icon", {0, 0.5f}, {45, 0}, {60, 36})
                         ->AddComponent<engine::Image>();
    cashIcon->SetSprite(money);
    engine::UIText* cashText = makeValue(cashBox, 225);
    auto* cashView = cashBox->AddComponent<CashView>();
    cashView->SetTextField(cashText);

    // Coins: the coin sprite and the count.
    engine::SceneObject* coinBox = makeChip("Coins");
    auto* coinIcon = UIBuilder::MakePanel(world, coinBox, "Icon", {0, 0.5f}, {45, 0}, {54, 54})
                         ->AddComponent<engine::Image>();
    coinIcon->SetSprite(UIBuilder::GameSprites()->Find("Coin"));
    engine::UIText* coinText = makeValue(coinBox, 125);
    coinBox->AddComponent<CoinView>()->SetTextField(coinText);

    // Level and experience: the level number and the bar the experience animation fills.
    engine::SceneObject* levelBox = makeChip("Level");
    engine::UIText* levelText = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, levelBox, "Number", {0, 0.5f}, {45, 0}, {66, 66}), "Text", "", 40);
    levelBox->AddComponent<LevelNumberView>()->SetTextField(levelText);
    // Centred at 255 and 330 wide, the bar runs from 90 to 420, beside the level number. It covers
    // 6 to 24 below the middle line, while the points text covers the 36 units above it, so the
    // two do not overlap.
    engine::SceneObject* bar =
        UIBuilder::MakePanel(world, levelBox, "Bar", {0, 0.5f}, {255, 15}, {330, 18}, &barBack);
    auto* fill = UIBuilder::MakeFullPanel(world, bar, "Fill")->AddComponent<FillAndSliceImage>();
    fill->SetColor(barFill);
    fill->SetSprite(UIBuilder::GameSprites()->Find("White"));
    engine::UIText* xpText = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, levelBox, "Points", {0, 0.5f}, {255, -18}, {330, 36}), "Text", "",
        27);
    auto* xpView = levelBox->AddComponent<ExperiencePointsView>();
    xpView->SetTextField(xpText);
    xpView->SetImg_filledBar(fill);

    // The flying icons: bills for cash, stars (gold chips) for experience, hidden until used.
    engine::SceneObject* wallet = world.CreateObject("Wallet", canvas);
    wallet->AddComponent<engine::UIRect>()->Stretch();
    // Makes `count` icons on one spot at the centre and returns them in order for a handler to
    // animate. They ignore touches, so an icon in flight cannot block a button, and they start
    // inactive. useMoney picks the bill sprite at 60 x 36; otherwise the icon is a 33 x 33 square
    // in the colour of the experience bar.
    auto addIcons = [&](const char* name, int count, bool useMoney) {
        engine::SceneObject* parent = UIBuilder::MakePanel(world, wallet, name, {0.5f, 0.5f}, {0, 0}, {1, 1});
        std::vector<engine::Image*> icons;
        for (int i = 0; i < count; ++i) {
            auto* icon = UIBuilder::MakePanel(world, parent, "Icon" + std::to_string(i), {0.5f, 0.5f}, {0, 0},
                                              useMoney ? glm::vec2(60, 36) : glm::vec2(33, 33))
                             ->AddComponent<engine::Image>();
            if (useMoney) {
                icon->SetSprite(money);
            } else {
                icon->SetColor(barFill);
            }
            icon->SetRaycastTarget(false);
            icon->GetObject().SetActive(false);
            icons.push_back(icon);
        }
        return icons;
    };
    using SceneHooks::PlaySound;
    auto* cash = wallet->AddComponent<CashHandler>();
    cash->playCashRegisterSound = PlaySound(&SFXHandler_Gameplay::Play_Cash_Register_Sound, 1.0f);
    cash->playBillSlideSound = PlaySound(&SFXHandler_Gameplay::Play_Bill_Slide_Sound, 2.0f);
    cash->SetFlyingBillIcons(addIcons("Bills", 8, true));
    // The same CashView that sits on the HUD chip, so the wallet's animation and the chip share
    // one counter.
    cash->SetMainCashCounter(cashView);
    refs.cashHandler = cash;
    auto* experience = wallet->AddComponent<ExperienceHandler>();
    experience->playExperienceGainSound = PlaySound(&SFXHandler_Gameplay::Play_XP_Gain_Sound, 1.0f);
    experience->playBillSlideSound = PlaySound(&SFXHandler_Gameplay::Play_Bill_Slide_Sound, 2.0f);
    // The canvas is passed on because the level-up panel opens directly under it, and the handler
    // because it must be told when the panel fails to open.
    experience->load_LevelUp = OpenLevelUpPanel(canvas, experience);
    experience->SetXpIcons(addIcons("ExperienceIcons", 6, false));
    experience->SetMainExperiencePointsView(xpView);
    refs.experienceHandler = experience;
}

// Loads the scene again without deleting anything. GeneralData is refreshed before the load, so
// the new scene is not built on the old one's state.
void GameSession::Restart(engine::World& world) {
    GeneralData::RefreshGeneralData();
    world.LoadScene(GameSceneIndex);
}

void GameSession::WipeAndRestart(engine::World& world) {
    // Between the scenes: the old scene is torn down first, so none of its handlers (a garage
    // writing its list, a callback of a load in flight) writes into the emptied folder, and
    // the new scene is built before the next command runs.
    auto wipe = [&world] {
        // The lambda may run after this method has returned, when the load is put off. It
        // therefore captures just the world, which outlives its scenes, and fetches the services
        // when it runs; a service that is absent is skipped.
        GeneralData::RefreshGeneralData();
        if (auto* preferences = world.GetService<engine::PreferencesStore>()) preferences->DeleteAll();
        if (auto* folder = world.GetService<engine::DataFolder>()) {
            // The preferences database and the log stay open: they are emptied, not deleted.
            for (const std::string& name : folder->ListDirectory("")) {
                // The preferences name is compared as a prefix, so files that only add an ending
                // to it, such as a database's journal beside it, are kept as well. The log must
                // match exactly. Everything else at the top of the folder goes, directories
                // included.
                if (name.rfind(PreferencesFileName, 0) == 0 || name == LogFileName) continue;
                if (folder->DirectoryExists(name)) {
                    folder->DeleteDirectory(name);
                } else {
                    folder->DeleteFile(name);
                }
            }
        }
        engine::Log::Write("TestPanel", "wiped the player's data");
        world.GetClock().SetTimeScale(1.0f);  // a fresh start runs at normal speed
    };
    // Inside a frame, objects of the old scene may still be running, possibly the very one that
    // asked for the wipe, so the change is left to LoadScene. Outside a frame LoadSceneNow does it
    // at once. Both get the same wipe to run between the scenes.
    if (world.IsInFrame()) {
        world.LoadScene(GameSceneIndex, wipe);
    } else {
        world.LoadSceneNow(GameSceneIndex, wipe);
    }
}
