#pragma once
// ReferenceManager: the registry through which the game's parts reach the scene's managers,
// panels and markers. References only; the few operations below act on them.
// Published as Instance when its object is created.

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
class ObjectHighlightController;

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
    // Loaded panels
    engine::Ref<VehicleControlsView> vehicleControlsView;  // set while the driving controls exist
    // Indicators
    engine::Ref<engine::SceneObject> offScreenIndicator_garage;
    engine::Ref<ObjectHighlightController> doorHighlighter;  // the garage door's highlight
    // Materials
    std::shared_ptr<engine::Material> mat_colorFill;  // the highlight fill, copied per highlight
    // Layers
    int layer_lightEnabled = 8;
    int layer_vehicleInspection = 15;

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
