#pragma once
// ResourceHandler: loads each interface panel from the world's templates only while it is
// open. A load instantiates the panel under the caller's parent (a fresh instance, so a panel
// starts afresh at every opening); the unload destroys every instance, forgets the template and
// asks the asset loader to let go of what nothing uses. It also holds the root folder of the
// vehicle render pictures. Published as Instance when created.
//
// A path that names no template is logged and opens nothing. The no-internet and level-up
// panels exist at most once; the others add an instance at each load.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    void UnloadUnusedAssets();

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

    static inline ResourceHandler* instance_ = nullptr;
};
