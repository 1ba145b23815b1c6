#pragma once
// OwnAdsBuilder: the player's own ads inside the marketplace browser's panel — the player's-ads
// panel (the own-ad cards, create new ad, the delete confirmation) and the ad editor (car list,
// condition and cost, photos and their picker, price and the coin pop-up), both hidden children
// of the browser. It connects the browser's own-ad hook and the post-ad button's panel, and the
// template of the editor's car buttons.

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class OnlinePortalView;
class OnlinePortal_CreateNewAd;

class OwnAdsBuilder {
public:
    OwnAdsBuilder() = delete;
    static constexpr const char* kCarButtonTemplate = "Panel/Computer/OwnAdCarButton";
    static constexpr int kPickerSlots = 6;
    static constexpr int kUploadedSlots = 4;
    static constexpr const char* kCoinAlertText = "Not enough coins to post this ad.";
    static constexpr const char* kDeleteAdText = "Delete this ad? Your car comes off sale.";
    static constexpr const char* kNoImagesText = "No photos of this car yet. Take some in the photo studio.";

    static void RegisterTemplates(engine::World& world);
    // Both panels under the browser's panel, connected to it.
    static void Build(engine::World& world, OnlinePortalView& browser);
    // Where the editor reaches the photo studio: its `studio` members call the scene's
    // PhotoCaptureManager (SetupCar, CapturedPhotos, SelectedVehicle, SavePhotos). Until the
    // studio is in the game the members stay empty: no photos are offered or written.
    static void ConnectPhotoStudio(OnlinePortal_CreateNewAd& editor);
};
