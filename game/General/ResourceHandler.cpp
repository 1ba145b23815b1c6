/*
 * Opens and closes interface panels and finds the vehicle pictures. The public Load and Unload
 * methods are thin wrappers: each passes its own ResourceAsset to LoadPanel or UnloadPanel, which
 * keep the loaded template name and the list of instances in step. Closing a loaded panel ends in
 * UnloadUnusedAssets, which also trims the picture loader. That loader is made at the first
 * picture request, or earlier by SetPictureRoots, and LoadVehicleRender searches through it.
 */
#include "General/ResourceHandler.h"

#include <string>

#include "General/GameAssets.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"

// The template is checked and recorded at the first load only; later loads go straight to a new
// instance. The operation name serves the log line.
engine::SceneObject* ResourceHandler::LoadPanel(ResourceAsset& asset, engine::SceneObject* parent,
                                                bool single, std::string_view operation) {
    if (asset.assetPath.empty()) return nullptr;
    // For a single panel null also means "already open". The test looks at the loaded template,
    // not at the instances, so the panel must be unloaded before it can open again, even if its
    // object was destroyed elsewhere.
    if (single && asset.IsLoaded()) return nullptr;
    engine::World& world = *GetWorld();
    if (!asset.IsLoaded()) {
        if (!world.HasTemplate(asset.assetPath)) {
            engine::Log::Write("ResourceHandler", std::string(operation) + " > no panel template at \"" +
                                                      asset.assetPath + "\"; nothing opened");
            return nullptr;
        }
        asset.loadedObject = asset.assetPath;
    }
    engine::SceneObject* instance = world.Instantiate(*asset.loadedObject, parent);
    if (instance != nullptr) asset.spawnedObjects.emplace_back(instance);
    return instance;
}

// Instances go first, then the template, and the cleanup comes last, once this panel no longer
// holds on to anything. A second call finds both empty and does nothing.
void ResourceHandler::UnloadPanel(ResourceAsset& asset) {
    if (!asset.spawnedObjects.empty()) {
        for (const engine::Ref<engine::SceneObject>& ref : asset.spawnedObjects) {
            // An instance may already have been destroyed elsewhere; its reference then yields
            // null and is passed over.
            if (engine::SceneObject* object = ref.Get()) GetWorld()->Destroy(object);
        }
        asset.spawnedObjects.clear();
        // clear() keeps the vector's capacity, so this asks for that memory back as well.
        asset.spawnedObjects.shrink_to_fit();
    }
    if (asset.IsLoaded()) {
        asset.loadedObject.reset();
        UnloadUnusedAssets();
    }
}

void ResourceHandler::UnloadUnusedAssets() {
    engine::AssetLoader::Of(*GetWorld()).UnloadUnusedAssets();
    // Tests the pointer instead of calling Pictures(), which would create a loader just to empty
    // it.
    if (pictures_ != nullptr) pictures_->ReleaseUnused();
}

// The folders are settled at the first call: a data folder service added later is not searched
// unless SetPictureRoots is called.
engine::PictureLoader& ResourceHandler::Pictures() {
    if (pictures_ == nullptr) {
        // The card pictures are drawn at build time, into the baked folder.
        std::vector<std::filesystem::path> roots{GameAssets::Root()};
        // Skipped when both roots are the same folder, which would otherwise be listed twice.
        if (GameAssets::BakedRoot() != GameAssets::Root()) roots.push_back(GameAssets::BakedRoot());
        if (const auto* data = GetWorldRef().GetService<engine::DataFolder>()) roots.push_back(data->Root());
        pictures_ = std::make_unique<engine::PictureLoader>(std::move(roots));
    }
    return *pictures_;
}

void ResourceHandler::SetPictureRoots(std::vector<std::filesystem::path> roots) {
    // Replaces the whole loader, so a reference obtained earlier from Pictures() is no longer
    // valid; fetch it anew instead of keeping it.
    pictures_ = std::make_unique<engine::PictureLoader>(std::move(roots));
}

// The name appears twice, as folder and as file prefix. With the root "Renders", make "A", model
// "B" and k 2 the result is "Renders/A_B/A_B2".
std::string ResourceHandler::VehicleRenderPath(std::string_view make, std::string_view model, int k) const {
    const std::string name = std::string(make) + "_" + std::string(model);
    return _vehicleRendersPath + "/" + name + "/" + name + std::to_string(k);
}

std::optional<engine::Sprite> ResourceHandler::LoadVehicleRender(std::string_view make,
                                                                 std::string_view model, int k) {
    const std::string path = VehicleRenderPath(make, model, k);
    std::string error;
    // A hit returns at once, without a log line.
    if (std::optional<engine::Sprite> picture = Pictures().Find(path, &error)) return picture;
    // The loader's exact text "not found" marks a missing file; any other text is a reason, such
    // as a damaged picture, and is put into the message.
    engine::Log::Write("ResourceHandler",
                       error == "not found"
                           ? "Image " + path + " not found in Resources folder"
                           : "Image " + path + " " + error + "; the sample picture is shown");
    // The same sample serves every car, whatever k was asked for.
    const std::string fallback = _vehicleRendersPath + "/Sample/Sample2";
    std::optional<engine::Sprite> sample = Pictures().Find(fallback, &error);
    if (!sample)
        engine::Log::Write("ResourceHandler", "Image " + fallback + " " + error + "; the picture stays");
    return sample;
}

engine::SceneObject* ResourceHandler::Load_VehicleControls(engine::SceneObject* parent) {
    return LoadPanel(panel_vehicleControls, parent, false, "Load_VehicleControls");
}
void ResourceHandler::Unload_VehicleControls() { UnloadPanel(panel_vehicleControls); }

engine::SceneObject* ResourceHandler::Load_SalePurchaseHandler(engine::SceneObject* parent) {
    return LoadPanel(panel_salePurchaseHandler, parent, false, "Load_SalePurchaseHandler");
}
void ResourceHandler::Unload_SalePurchaseHandler() { UnloadPanel(panel_salePurchaseHandler); }

engine::SceneObject* ResourceHandler::Load_Haggle(engine::SceneObject* parent) {
    return LoadPanel(panel_haggle, parent, false, "Load_Haggle");
}
void ResourceHandler::Unload_Haggle() { UnloadPanel(panel_haggle); }

engine::SceneObject* ResourceHandler::Load_Computer(engine::SceneObject* parent) {
    return LoadPanel(panel_computer, parent, false, "Load_Computer");
}
void ResourceHandler::Unload_Computer() {
    // The marketplace is unloaded first, while its parent panel still stands. Unloading the
    // computer panel alone would leave the marketplace's template marked as loaded and its
    // references in the list.
    Unload_OnlinePortal();
    UnloadPanel(panel_computer);
}

engine::SceneObject* ResourceHandler::Load_OnlinePortal(engine::SceneObject* parent) {
    return LoadPanel(panel_onlinePortal, parent, false, "Load_OnlinePortal");
}
void ResourceHandler::Unload_OnlinePortal() { UnloadPanel(panel_onlinePortal); }

engine::SceneObject* ResourceHandler::Load_PhotCapture(engine::SceneObject* parent) {
    return LoadPanel(panel_photCapture, parent, false, "Load_PhotCapture");
}
void ResourceHandler::Unload_PhotCapture() { UnloadPanel(panel_photCapture); }

engine::SceneObject* ResourceHandler::Load_AfterDealFinalize(engine::SceneObject* parent) {
    return LoadPanel(panel_afterDealFinalize, parent, false, "Load_AfterDealFinalize");
}
void ResourceHandler::Unload_AfterDealFinalize() { UnloadPanel(panel_afterDealFinalize); }

engine::SceneObject* ResourceHandler::Load_Repair(engine::SceneObject* parent) {
    return LoadPanel(panel_repair, parent, false, "Load_Repair");
}
void ResourceHandler::Unload_Repair() { UnloadPanel(panel_repair); }

engine::SceneObject* ResourceHandler::Load_BusTransitSystem(engine::SceneObject* parent) {
    return LoadPanel(panel_BusTransitSystem, parent, false, "Load_BusTransitSystem");
}
void ResourceHandler::Unload_BusTransitSystem() { UnloadPanel(panel_BusTransitSystem); }

engine::SceneObject* ResourceHandler::Load_No_Internet(engine::SceneObject* parent) {
    // True makes this a single panel: a second load before the unload returns null instead of
    // stacking another instance.
    return LoadPanel(panel_no_internet, parent, true, "Load_No_Internet");
}
void ResourceHandler::Unload_No_Internet() { UnloadPanel(panel_no_internet); }

engine::SceneObject* ResourceHandler::Load_LevelUp(engine::SceneObject* parent) {
    return LoadPanel(panel_level_up, parent, true, "Load_LevelUp");
}
void ResourceHandler::Unload_LevelUp() { UnloadPanel(panel_level_up); }

// The pointers lead into this handler, so they are good only while it lives. The list is written
// by hand: a new panel field has to be added here to show up.
std::vector<std::pair<std::string_view, const ResourceAsset*>> ResourceHandler::Panels() const {
    return {{"panel_vehicleControls", &panel_vehicleControls},
            {"panel_salePurchaseHandler", &panel_salePurchaseHandler},
            {"panel_haggle", &panel_haggle},
            {"panel_computer", &panel_computer},
            {"panel_onlinePortal", &panel_onlinePortal},
            {"panel_photCapture", &panel_photCapture},
            {"panel_afterDealFinalize", &panel_afterDealFinalize},
            {"panel_repair", &panel_repair},
            {"panel_BusTransitSystem", &panel_BusTransitSystem},
            {"panel_no_internet", &panel_no_internet},
            {"panel_level_up", &panel_level_up}};
}
