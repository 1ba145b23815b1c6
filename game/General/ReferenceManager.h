#pragma once
// ReferenceManager: the registry through which the game's parts reach the scene's managers,
// panels and markers. References only; the few operations below act on them.
// Published as Instance when its object is created.

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Camera;
class Material;
class VirtualCamera;
}  // namespace engine

class PlayerHandler;
class GamePlayManager;
class PauseView;
class CashHandler;
class ExperienceHandler;
class AssetLoadHandler;
class VehicleControlsView;
class AdvertisementHandler;
class ConnectivityChecker;
class LevelUpRewardsConfig;
class VirtualJoystick;
class SalePurchaseHandler;
class ConversationDialogues;
class BoxVisibilityManager;
class ResidentialDistrict;
class AI_Vendor_References;
class ObjectHighlightController;
class RepairHandler;
class ComputerView;
class OnlinePortalView;
class OnlinePortalManager;
class MeetingPointsHandler;
class PhotoCaptureManager;

class ReferenceManager : public engine::Component {
public:
    static ReferenceManager* Instance() { return instance_; }

    static constexpr int kComputerCameraPriority = 10;

    // Cameras
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::VirtualCamera> vc_computer;  // none until the garage computer has its view
    // Player
    engine::Ref<PlayerHandler> playerHandler;
    // General
    engine::Ref<engine::SceneObject> controls;  // the on-screen walking controls group
    engine::Ref<VirtualJoystick> joystick;
    engine::Ref<AssetLoadHandler> assetLoadHandler;
    engine::Ref<AdvertisementHandler> advertisementHandler;
    engine::Ref<ConnectivityChecker> connectivityChecker;
    std::shared_ptr<const LevelUpRewardsConfig> levelUpRewardsConfig;  // plain data
    engine::Ref<PauseView> pauseView;
    engine::Ref<CashHandler> cashHandler;
    engine::Ref<ExperienceHandler> experienceHandler;
    // On the main camera: which of the district's seller spots are in view.
    engine::Ref<BoxVisibilityManager> boxVisibilityManager;
    // The district with its street sellers, and the sellers' templates (plain data).
    engine::Ref<ResidentialDistrict> residentialDistrict;
    engine::Ref<RepairHandler> repairHandler;
    std::shared_ptr<AI_Vendor_References> ai_Vendor_References;
    // The marketplace's meetings and the meeting points they are held at.
    engine::Ref<OnlinePortalManager> onlinePortalManager;
    engine::Ref<MeetingPointsHandler> meetingPointsHandler;
    engine::Ref<PhotoCaptureManager> photoCaptureManager;  // the photo studio
    // Loaded panels
    engine::Ref<VehicleControlsView> vehicleControlsView;  // set while the driving controls exist
    engine::Ref<SalePurchaseHandler> salePurchaseHandler;  // set while the deal panel exists
    engine::Ref<ComputerView> computerView;                // set while the computer panel is enabled
    engine::Ref<OnlinePortalView> onlinePortalView;        // the marketplace browser while it is loaded
    // Content
    std::shared_ptr<const ConversationDialogues> conversationDialogues;  // the chat's lines
    // Indicators
    engine::Ref<engine::SceneObject> offScreenIndicator_garage;
    engine::Ref<ObjectHighlightController> doorHighlighter;  // the garage door's highlight
    engine::Ref<engine::SceneObject> inspectionScanner;      // shared by the seller spots
    // Materials
    std::shared_ptr<engine::Material> mat_colorFill;  // the highlight fill, copied per highlight
    std::shared_ptr<engine::Material> mat_grid;       // the inspection's scanning grid
    // Layers
    int layer_lightEnabled = 8;
    int layer_vehicleInspection = 15;
    std::uint32_t layerMask_vehicle = 1u << 9;
    // What hides a seller spot from the eye: the town's solids (layer 0) and the tree crowns (11).
    std::uint32_t layerMask_obstacles = (1u << 0) | (1u << 11);

    // Only when the tutorial is complete, and only on a real change.
    void Change_Garage_OffScreenIndicator_ActiveState(bool activeState);
    // The computer's view shows (priority 10) or gives way (0); without one, logged and skipped.
    void Toggle_ComputerCamera(bool status);

    std::string_view TypeName() const override { return "ReferenceManager"; }

protected:
    void OnCreate() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline ReferenceManager* instance_ = nullptr;
};
