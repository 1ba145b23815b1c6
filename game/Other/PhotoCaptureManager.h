#pragma once
// PhotoCaptureManager: the photo studio. An owned car is put on the studio's turntable in front
// of the studio camera, the rest of the interface and the player's other cars are hidden, and
// the player turns the car with swipes and takes up to six photos of it. A photo is rendered
// off screen at 256 x 256 on a transparent background (the studio's backdrop and turntable
// disc stay out of it), read back, reduced to 4 bits per channel, cropped to the car's outline
// with a margin and kept in memory as PNG bytes. When an ad is posted the first photo becomes
// its thumbnail in the ad's folder of the data folder.
//
// The studio's car is held by handle: a car that is gone reads as none, and "another car" is
// never a reused address. While it stands on the turntable its body is kinematic (the turntable
// carries it); ReleaseCar gives the body back as it was. A photo that cannot be rendered (no
// renderer, no GL context, no camera) is logged and leaves the photos and the count as they were.
//
// Reached through ReferenceManager::photoCaptureManager. The studio's content (turntable, lights,
// camera, the interface root to hide and the studio panel's template) is set by the scene.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/image/Bitmap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine
class PhotoCaptureView;
class Vehicle;
struct VehicleRegistry;

class PhotoCaptureManager : public engine::Component {
public:
    static constexpr const char* kNoContentWarning = "No non-transparent content found in captured image.";
    // The studio's own props (turntable disc) draw on this layer: seen in the studio's view, left
    // out of photos.
    static constexpr int kLayer_photoStudio = 14;
    // Degrees per physics step asked for per pixel of horizontal swipe per second of physics step.
    static constexpr float kSwipeFactor = -5.0f;
    static constexpr float kSmoothing = 5.0f;  // per second

    // ---- Studio content ----
    engine::Ref<engine::SceneObject> _carPosition;  // the turntable
    engine::Ref<engine::SceneObject> _lights;       // switched on only while a photo renders
    engine::Ref<engine::Light> _studioLight;        // what lights a photo
    engine::Ref<engine::Camera> _targetCamera;
    // The interface hidden while the studio is in use: the HUD canvas, with the computer panel.
    engine::Ref<engine::SceneObject> _interfaceRoot;

    int captureWidth = 256;
    int captureHeight = 256;
    float alphaThreshold = 0.01f;  // a pixel belongs to the car when its alpha is above this
    int padding = 2;               // pixels kept around the car when cropping

    // ---- For the ad editor ----
    // Puts the player's car on the turntable and opens the studio; false (logged) when the car
    // cannot go in (not the player's, driven, under repair, no studio, another car inside) or
    // the studio's panel does not open (all is then as before).
    bool SetupCar(Vehicle& vehicle);
    // Puts the car back where it stood and shows the interface again.
    void ReleaseCar();
    const std::vector<std::vector<std::uint8_t>>& CapturedPhotos() const { return _capturedPhotos; }
    // The car the photos belong to; none before the first car or once that car is gone.
    engine::Ref<Vehicle> SelectedVehicle() const { return _selectedVehicle; }
    // Writes the first photo as the thumbnail of saved record `savedVehicleDataIndex` into that
    // ad's folder, then drops the photos; with no photos of that record's car (none, or another
    // car's, which are kept) it removes an earlier thumbnail there instead. False (logged, and told to the
    // player through the save status) when the write or the removal failed or the record has no catalogue
    // entry; the photos are then kept.
    bool SavePhotos(int savedVehicleDataIndex);
    void ClearAllPhotosFromList();
    bool CanTakePhotos() const { return _canTakePhotos; }
    int ImageCount() const { return _imageCount; }
    int MaxImages() const { return _maxImages; }

    // ---- The studio ----
    // Renders, crops and keeps one photo; false (logged) when nothing could be rendered or the
    // limit is reached; the count then stays.
    bool CapturePhoto();
    // The box of pixels whose alpha is above alphaThreshold, widened by padding and clamped to
    // the image, copied out; none when no pixel counts.
    std::optional<engine::Bitmap> CropTransparentAreas(const engine::Bitmap& source) const;
    static std::optional<engine::Bitmap> CropTransparentAreas(const engine::Bitmap& source,
                                                              float alphaThreshold, int padding);
    // Every channel reduced to 4 bits (0, 17, ..., 255).
    static engine::Bitmap QuantizeTo4Bits(const engine::Bitmap& source);
    // The swipe's turning speed asked for (each frame while the panel is open).
    void GetInput();
    // The smoothed speed and the turntable's turn (each physics step).
    void CameraRotation();

    bool InStudio() const { return _inStudio; }
    float HorizontalInput() const { return _horizontalInput; }
    float HorizontalValue() const { return _horizontalValue; }
    // The turntable's heading, degrees.
    float TurntableYaw() const;
    PhotoCaptureView* photoCaptureView() const;
    void SetPhotoCaptureView(PhotoCaptureView* view);

    // The ad's folder in the data folder ("{Make}{Model}{ad number}") and its thumbnail's name.
    static std::string AdFolderName(const VehicleRegistry& entry, int onlineAdIndex);
    static std::string ThumbnailFileName(const VehicleRegistry& entry);

    std::string_view TypeName() const override { return "PhotoCaptureManager"; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // Layers a photo of the car draws: those its renderers are on.
    std::uint32_t CarLayers(const Vehicle& vehicle) const;
    void ShowPlayerCars(bool shown);

    bool _canTakePhotos = true;
    float _horizontalInput = 0.0f;
    float _horizontalValue = 0.0f;
    int _imageCount = 0;
    int _maxImages = 6;
    engine::Ref<Vehicle> _selectedVehicle;
    std::vector<std::vector<std::uint8_t>> _capturedPhotos;
    engine::Ref<PhotoCaptureView> _photoCaptureView;

    // What SetupCar changed, to give back on release.
    bool _inStudio = false;
    bool _wasKinematic = false;
    bool _wasBusy = false;
    bool _mainCameraWasEnabled = true;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::SceneObject> _previousParent;
    glm::vec3 _enteredAt{0.0f};
    glm::vec3 _enteredHeading{0.0f};
    std::uint32_t _photoLayers = 0;
};
