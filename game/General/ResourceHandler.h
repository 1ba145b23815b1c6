#pragma once
// ResourceHandler: loads each interface panel from the world's templates only while it is
// open. A load instantiates the panel under the caller's parent (a fresh instance, so a panel
// starts afresh at every opening); the unload destroys every instance, forgets the template and
// asks the asset loader to let go of what nothing uses. It also holds the root folder of the
// vehicle render pictures. Published as Instance when created.
//
// A path that names no template is logged and opens nothing. The no-internet and level-up
// panels exist at most once; the others add an instance at each load.
//
// Pictures by path (PNG, cached) come from the game's assets folder, then the build's baked
// folder (the car renders), then the player's data folder. A car's render k is
// "{VehicleRendersPath}/{P}/{P}{k}" with P = "{Make}_{Model}"; a missing or damaged one is logged and
// "{VehicleRendersPath}/Sample/Sample2" is shown instead.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/PictureLoader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// One loadable panel. An empty path disables it.
struct ResourceAsset {
    std::string assetPath;
    std::optional<std::string> loadedObject;  // the template's name once loaded
    std::vector<engine::Ref<engine::SceneObject>> spawnedObjects;

    ResourceAsset() = default;
    explicit ResourceAsset(std::string path) : assetPath(std::move(path)) {}
    bool IsLoaded() const { return loadedObject.has_value(); }
};

class ResourceHandler : public engine::Component {
public:
    static ResourceHandler* Instance() { return instance_; }

    ResourceAsset panel_vehicleControls;
    ResourceAsset panel_salePurchaseHandler;
    ResourceAsset panel_haggle;
    ResourceAsset panel_computer;
    ResourceAsset panel_onlinePortal;
    ResourceAsset panel_photCapture;
    ResourceAsset panel_afterDealFinalize;
    ResourceAsset panel_repair;
    ResourceAsset panel_BusTransitSystem;
    ResourceAsset panel_no_internet;
    ResourceAsset panel_level_up;
    std::string _vehicleRendersPath;

    const std::string& VehicleRendersPath() const { return _vehicleRendersPath; }

    // Each load returns the new instance, or null when nothing was opened.
    engine::SceneObject* Load_VehicleControls(engine::SceneObject* parent);
    void Unload_VehicleControls();
    engine::SceneObject* Load_SalePurchaseHandler(engine::SceneObject* parent);
    void Unload_SalePurchaseHandler();
    engine::SceneObject* Load_Haggle(engine::SceneObject* parent);
    void Unload_Haggle();
    engine::SceneObject* Load_Computer(engine::SceneObject* parent);
    // Also closes the marketplace, which lives inside the computer panel.
    void Unload_Computer();
    engine::SceneObject* Load_OnlinePortal(engine::SceneObject* parent);
    void Unload_OnlinePortal();
    engine::SceneObject* Load_PhotCapture(engine::SceneObject* parent);
    void Unload_PhotCapture();
    engine::SceneObject* Load_AfterDealFinalize(engine::SceneObject* parent);
    void Unload_AfterDealFinalize();
    engine::SceneObject* Load_Repair(engine::SceneObject* parent);
    void Unload_Repair();
    engine::SceneObject* Load_BusTransitSystem(engine::SceneObject* parent);
    void Unload_BusTransitSystem();
    engine::SceneObject* Load_No_Internet(engine::SceneObject* parent);
    void Unload_No_Internet();
    engine::SceneObject* Load_LevelUp(engine::SceneObject* parent);
    void Unload_LevelUp();

    // Also lets go of the pictures nothing shows any more.
    void UnloadUnusedAssets();

    // The picture loader, made on first use with the assets folder and the data folder.
    engine::PictureLoader& Pictures();
    // Looks pictures up in these folders instead, in order.
    void SetPictureRoots(std::vector<std::filesystem::path> roots);
    std::string VehicleRenderPath(std::string_view make, std::string_view model, int k) const;
    // Render k of a car, else the "Sample" render (the miss logged); nullopt when that is missing
    // too, so the caller keeps the picture it has.
    std::optional<engine::Sprite> LoadVehicleRender(std::string_view make, std::string_view model, int k);

    // The eleven panels with their field names, for the console.
    std::vector<std::pair<std::string_view, const ResourceAsset*>> Panels() const;

    std::string_view TypeName() const override { return "ResourceHandler"; }

protected:
    void OnCreate() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    engine::SceneObject* LoadPanel(ResourceAsset& asset, engine::SceneObject* parent, bool single,
                                   std::string_view operation);
    void UnloadPanel(ResourceAsset& asset);

    std::unique_ptr<engine::PictureLoader> pictures_;

    static inline ResourceHandler* instance_ = nullptr;
};
