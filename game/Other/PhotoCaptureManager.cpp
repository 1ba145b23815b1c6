/*
 * Takes a player's car into a photo studio, photographs it and stores one picture as its ad's
 * thumbnail. SetupCar records the car's pose, parent and flags and swaps the game view for the
 * studio's; ReleaseCar undoes this from that record, and _inStudio tells whether there is anything
 * to undo. In between, Update and FixedUpdate turn the turntable from swipes, and CapturePhoto
 * renders, quantizes, crops and encodes into a list in memory. That list outlives ReleaseCar, so
 * SavePhotos can write its first picture afterwards, provided the saved car's index matches the
 * car photographed.
 */
#include "Other/PhotoCaptureManager.h"

#include <algorithm>

#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "General/SaveStatus.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Input/TouchInput.h"
#include "Location/GarageHandler.h"
#include "Other/PhotoCaptureView.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistry.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Clock.h"

namespace {

constexpr const char* kLabel = "PhotoCaptureManager";

void Write(const std::string& detail) { engine::Log::Write(kLabel, detail); }

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- names

std::string PhotoCaptureManager::AdFolderName(const VehicleRegistry& entry, int onlineAdIndex) {
    // The parts are joined without separators: manufacturer "A", vehicle "B" and ad index 3 give
    // "AB3".
    return entry.manufacturerName + entry.vehicleName + std::to_string(onlineAdIndex);
}

std::string PhotoCaptureManager::ThumbnailFileName(const VehicleRegistry& entry) {
    // The ad index is not part of this name: two ads for the same model both use "AB_0.png" and
    // are told apart by their folders, "AB3/AB_0.png" and "AB4/AB_0.png".
    return entry.manufacturerName + entry.vehicleName + "_0.png";
}

// ---------------------------------------------------------------- lifecycle

void PhotoCaptureManager::OnDestroy() {
    ReferenceManager* refs = ReferenceManager::Instance();
    // The shared slot is cleared only while it still points here, so a manager that has since
    // taken it over stays registered.
    if (refs != nullptr && refs->photoCaptureManager.Get() == this) refs->photoCaptureManager = nullptr;
}

PhotoCaptureView* PhotoCaptureManager::photoCaptureView() const { return _photoCaptureView.Get(); }

void PhotoCaptureManager::SetPhotoCaptureView(PhotoCaptureView* view) { _photoCaptureView = view; }

float PhotoCaptureManager::TurntableYaw() const {
    const engine::SceneObject* turntable = _carPosition.Get();
    return turntable != nullptr ? turntable->GetTransform().EulerAngles().y : 0.0f;
}

void PhotoCaptureManager::Update() {
    // Without a panel the last input is no longer refreshed, which is why SetupCar and ReleaseCar
    // set it to zero themselves.
    if (_photoCaptureView.Get() != nullptr) GetInput();
}

void PhotoCaptureManager::FixedUpdate() { CameraRotation(); }

void PhotoCaptureManager::GetInput() {
    const PhotoCaptureView* view = _photoCaptureView.Get();
    const TouchInput* swipe = view != nullptr ? view->GetTouchInput() : nullptr;
    // The swipe area's input is (-drag y, drag x): its second component is the horizontal swipe.
    const float horizontal = swipe != nullptr ? swipe->InputDirection().y : 0.0f;
    _horizontalInput = kSwipeFactor * horizontal * engine::Clock::FixedDeltaTime;
}

void PhotoCaptureManager::CameraRotation() {
    const float step = GetWorldRef().GetClock().DeltaTime();
    // Each step covers a fraction of the gap between the current turn and the input, which gives a
    // soft start and a run-out after the finger lifts. With a fraction of 0.25 and an input of 8,
    // the value goes 0, 2, 3.5. The clamp to 1 makes a very long step land on the input instead of
    // overshooting it.
    _horizontalValue += (_horizontalInput - _horizontalValue) * std::clamp(kSmoothing * step, 0.0f, 1.0f);
    if (engine::SceneObject* turntable = _carPosition.Get(); turntable != nullptr && _horizontalValue != 0.0f)
        turntable->GetTransform().Rotate({0.0f, _horizontalValue, 0.0f}, true);
}

// ---------------------------------------------------------------- entering and leaving

std::uint32_t PhotoCaptureManager::CarLayers(const Vehicle& vehicle) const {
    // One bit is set per layer in use: renderers on layers 3 and 8 give 8 + 256 = 264. A car
    // without renderers gives 0. Layer numbers must lie in 0 to 31 for the shift to be valid.
    std::uint32_t layers = 0;
    for (const engine::MeshRenderer* renderer :
         vehicle.GetObject().GetComponentsInChildren<engine::MeshRenderer>())
        layers |= 1u << renderer->GetObject().Layer();
    return layers;
}

void PhotoCaptureManager::ShowPlayerCars(bool shown) {
    const GarageHandler* garage = GarageHandler::Instance();
    if (garage == nullptr) return;
    for (const engine::Ref<Vehicle>& ref : garage->AllPlayerVehicles()) {
        Vehicle* car = ref.Get();
        if (car == nullptr) continue;
        const SavedVehicleData* record = car->SavedVehicleData();
        const bool onSale = record != nullptr && record->IsOnSale();
        // The two branches run in opposite order so that the stand points are switched while the
        // car object is active: after waking it when showing, before putting it to sleep when
        // hiding. A car without a saved record counts as not on sale.
        if (shown) {
            car->GetObject().SetActive(true);
            if (onSale) car->Toggle_AI_StandPoints(true);
        } else {
            if (onSale) car->Toggle_AI_StandPoints(false);
            car->GetObject().SetActive(false);
        }
    }
}

bool PhotoCaptureManager::SetupCar(Vehicle& vehicle) {
    const std::string name = vehicle.GetObject().Name();
    auto refuse = [&](const std::string& why) {
        Write("SetupCar > " + name + " " + why + "; it stays where it is");
        return false;
    };
    engine::SceneObject* turntable = _carPosition.Get();
    // All refusals come before the first change, so a refused car, the studio and the photos
    // already held are left untouched.
    if (turntable == nullptr || _targetCamera.Get() == nullptr)
        return refuse("has no studio to go to (no turntable or camera)");
    if (_inStudio) return refuse("cannot go in: another car is in the studio");
    if (!vehicle.owned || vehicle.SavedVehicleData() == nullptr)
        return refuse("is not one of the player's cars");
    if (vehicle.IsDrivenByPlayer()) return refuse("is being driven");
    if (vehicle.vehicleIsInRepairShop && vehicle.vehicleIsBusy) return refuse("is being repaired");

    // 1. Photos belong to one car: another car starts afresh.
    if (_selectedVehicle.Get() != &vehicle) ClearAllPhotosFromList();
    // ReleaseCar does not clear this, so that SavePhotos can still tell whose photos are held, and
    // the same car coming back can add to its earlier ones.
    _selectedVehicle = &vehicle;

    // 2. The player's cars are hidden; buyers' stand points of those on sale are switched off.
    engine::Transform& transform = vehicle.GetTransform();
    // The pose and parent must be read before the car is put under the turntable, since that
    // overwrites them. ReleaseCar needs them for a car on sale, or when the garage offers no
    // parent.
    _enteredAt = transform.Position();
    _enteredHeading = transform.EulerAngles();
    _previousParent = vehicle.GetObject().Parent();
    ShowPlayerCars(false);

    // 3. The car on the turntable, still, its badge and outline off, busy; the studio's view on.
    turntable->SetActive(true);
    _horizontalInput = 0.0f;
    _horizontalValue = 0.0f;
    // The body is stopped and made kinematic so that physics does not move the car off the
    // turntable. Its earlier setting is kept for ReleaseCar, as the car may have been kinematic
    // before.
    if (engine::Rigidbody* body = vehicle.GetObject().GetComponent<engine::Rigidbody>()) {
        _wasKinematic = body->isKinematic;
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->isKinematic = true;
    }
    vehicle.GetObject().SetParent(turntable, false);
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    vehicle.Change_VehicleOwnershipBadge_ActiveStatus(false);
    if (auto* renderer = GetWorldRef().GetService<engine::Renderer>()) {
        const engine::SceneObject* outlined = renderer->OutlinedObject().Get();
        if (outlined != nullptr &&
            (outlined == &vehicle.GetObject() || outlined->IsChildOf(vehicle.GetObject())))
            renderer->SetOutlinedObject(nullptr);
    }
    _wasBusy = vehicle.vehicleIsBusy;
    vehicle.vehicleIsBusy = true;
    // ShowPlayerCars has just hidden this car along with the others if the garage lists it, so it
    // has to be switched on again.
    vehicle.GetObject().SetActive(true);
    // The car's layers are kept apart from the camera's mask: the live view adds the studio layer
    // to them, while CapturePhoto uses them alone to leave the studio out of the picture.
    _photoLayers = CarLayers(vehicle);
    engine::Camera* studioCamera = _targetCamera.Get();
    studioCamera->cullingMask = _photoLayers | (1u << kLayer_photoStudio);
    studioCamera->GetObject().SetActive(true);
    // The window shows the first enabled camera: the studio's, once the main one is off.
    const ReferenceManager* refs = ReferenceManager::Instance();
    engine::Camera* mainCamera = refs != nullptr ? refs->mainCamera.Get() : nullptr;
    // The camera itself is remembered along with its state, so ReleaseCar gives back the one
    // switched off here and does not enable one that was already off.
    _mainCamera = mainCamera;
    _mainCameraWasEnabled = mainCamera != nullptr && mainCamera->IsEnabled();
    if (mainCamera != nullptr) mainCamera->SetEnabled(false);

    // 4. The player stands still, the interface goes, the studio's panel comes.
    if (PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr)
        player->ToggleMotion(false);
    SetShown(_interfaceRoot, false);
    // This must be set before the panel is loaded: if loading fails, ReleaseCar is called at once,
    // and it would return without restoring anything while the flag is false.
    _inStudio = true;
    ResourceHandler* resources = ResourceHandler::Instance();
    if (resources == nullptr || resources->Load_PhotCapture(&GetObject()) == nullptr) {
        // Without its panel the studio could not be left: everything goes back at once.
        Write("SetupCar > the studio panel did not open; " + name + " goes back");
        ReleaseCar();
        return false;
    }
    return true;
}

void PhotoCaptureManager::ReleaseCar() {
    if (!_inStudio) {
        Write("ReleaseCar > no car in the studio");
        return;
    }
    _inStudio = false;
    _horizontalInput = 0.0f;
    _horizontalValue = 0.0f;
    Vehicle* vehicle = _selectedVehicle.Get();
    if (vehicle != nullptr) {
        // 1. Back under the garage's cars, where it stood.
        const GarageHandler* garage = GarageHandler::Instance();
        // The garage's own parent is preferred; the parent the car had on entry is the fallback.
        engine::SceneObject* parent = garage != nullptr && garage->SpawnedVehicleParent() != nullptr
                                          ? garage->SpawnedVehicleParent()
                                          : _previousParent.Get();
        vehicle->GetObject().SetParent(parent, true);
        engine::Transform& transform = vehicle->GetTransform();
        const SavedVehicleData* record = vehicle->SavedVehicleData();
        // A car that is not on sale goes to its saved position, keeping only the heading of its
        // saved rotation. Without a record or a saved position it takes the pose recorded on
        // entry, as a car on sale does.
        if (record != nullptr && !record->IsOnSale() && record->vehiclePosition) {
            transform.SetPositionAndRotation(record->vehiclePosition->Get_VehiclePosition(),
                                             engine::Transform::FromEuler({0.0f, record->yEulerAngle, 0.0f}));
        } else {
            // A car on sale goes back to its bay as it stood there.
            transform.SetPositionAndRotation(_enteredAt, engine::Transform::FromEuler(_enteredHeading));
        }
        vehicle->PlaceVehicleOnGround();
        if (engine::Rigidbody* body = vehicle->GetObject().GetComponent<engine::Rigidbody>()) {
            body->isKinematic = _wasKinematic;
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    } else {
        Write("ReleaseCar > the studio's car is gone; the studio closes without it");
    }
    // 2. The player's cars come back, with their stand points.
    ShowPlayerCars(true);
    // The busy flag returns to its value on entry rather than to false, so a car that was already
    // busy for another reason stays busy.
    if (vehicle != nullptr) {
        vehicle->Change_VehicleOwnershipBadge_ActiveStatus(true);
        vehicle->vehicleIsBusy = _wasBusy;
    }
    // 3. The studio goes; the player, the main camera and the interface come back. Showing the
    // interface enables the computer's panels again (the ad editor reopens its photo picker).
    if (engine::Camera* studioCamera = _targetCamera.Get()) studioCamera->GetObject().SetActive(false);
    SetShown(_carPosition, false);
    if (engine::Camera* mainCamera = _mainCamera.Get()) mainCamera->SetEnabled(_mainCameraWasEnabled);
    const ReferenceManager* refs = ReferenceManager::Instance();
    if (PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr)
        player->ToggleMotion(true);
    SetShown(_interfaceRoot, true);
}

// ---------------------------------------------------------------- photos

engine::Bitmap PhotoCaptureManager::QuantizeTo4Bits(const engine::Bitmap& source) {
    engine::Bitmap result = source;
    // Dropping the low four bits leaves 0 to 15, and multiplying by 17 spreads that over 0 to 255
    // again: 156 becomes 9 × 17 = 153, 255 stays 255, and anything below 16 becomes 0. The size of
    // the bitmap does not change.
    for (std::uint8_t& channel : result.Pixels()) channel = static_cast<std::uint8_t>((channel >> 4) * 17);
    return result;
}

std::optional<engine::Bitmap> PhotoCaptureManager::CropTransparentAreas(const engine::Bitmap& source) const {
    return CropTransparentAreas(source, alphaThreshold, padding);
}

std::optional<engine::Bitmap> PhotoCaptureManager::CropTransparentAreas(const engine::Bitmap& source,
                                                                        float alphaThreshold, int padding) {
    const int width = source.Width();
    const int height = source.Height();
    // The box starts inside out, so the first pixel that counts sets all four sides. If none does,
    // maxX is still -1 and the result is empty; this also covers a bitmap without pixels.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Alpha must be strictly above the threshold: at 0, fully clear pixels are skipped and
            // the faintest visible one counts.
            if (static_cast<float>(source.At(x, y).a) / 255.0f <= alphaThreshold) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return std::nullopt;
    // A negative padding is treated as 0, and the margin stops at the image's edges. In an image
    // 100 wide, content from x = 3 to 20 with padding 5 gives 0 to 25, so the crop is 26 wide:
    // both ends are included.
    const int margin = std::max(padding, 0);
    minX = std::max(minX - margin, 0);
    minY = std::max(minY - margin, 0);
    maxX = std::min(maxX + margin, width - 1);
    maxY = std::min(maxY + margin, height - 1);
    engine::Bitmap cropped(maxX - minX + 1, maxY - minY + 1);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) cropped.Set(x - minX, y - minY, source.At(x, y));
    }
    return cropped;
}

bool PhotoCaptureManager::CapturePhoto() {
    if (!_canTakePhotos || _imageCount >= _maxImages) {
        Write("CapturePhoto > " + std::to_string(_maxImages) + " photos taken already; no more");
        return false;
    }
    Vehicle* vehicle = _selectedVehicle.Get();
    engine::Camera* camera = _targetCamera.Get();
    auto* renderer = GetWorldRef().GetService<engine::Renderer>();
    if (!_inStudio || vehicle == nullptr || camera == nullptr || renderer == nullptr) {
        Write(std::string("CapturePhoto > ") +
              (!_inStudio || vehicle == nullptr ? "no car in the studio"
               : camera == nullptr              ? "the studio has no camera"
                                                : "no renderer") +
              "; no photo taken");
        return false;
    }

    // The studio look: photo glass, the studio's lights, only the car's layers.
    VehiclePhysicalStatus* status = vehicle->PhysicalStatus();
    // This call flips the glass, so it needs its partner after the capture. The mask and the
    // lights are also put back before the result is checked, so a failed render leaves the studio
    // as it was.
    if (status != nullptr) status->ToggleGlassMaterialForVehicleRender();
    SetShown(_lights, true);
    const std::uint32_t viewLayers = camera->cullingMask;
    camera->cullingMask = _photoLayers;
    engine::CaptureOptions options;
    options.width = captureWidth;
    options.height = captureHeight;
    options.transparentBackground = true;
    // The light is looked at after _lights is shown, since that can change whether it is active.
    // An inactive one is passed as null.
    const engine::Light* light = _studioLight.Get();
    options.light = light != nullptr && light->IsActiveAndEnabled() ? light : nullptr;
    engine::CaptureResult result = renderer->Capture(GetWorldRef(), *camera, options);
    camera->cullingMask = viewLayers;
    SetShown(_lights, false);
    if (status != nullptr) status->ToggleGlassMaterialForVehicleRender();

    if (!result.Ok()) {
        Write("CapturePhoto > the studio could not render (" + result.error + "); no photo taken");
        return false;
    }
    // Quantizing comes before cropping, so an alpha below 16 has already become 0 and a faint haze
    // at the edges does not widen the crop.
    const engine::Bitmap photo = QuantizeTo4Bits(*result.image);
    std::optional<engine::Bitmap> cropped = CropTransparentAreas(photo);
    if (!cropped) Write(kNoContentWarning);
    std::string error;
    // When no pixel passes the threshold, the whole photo is kept after the warning and still
    // counts as taken.
    std::vector<std::uint8_t> png = engine::EncodePng(cropped ? *cropped : photo, &error);
    if (png.empty()) {
        Write("CapturePhoto > the photo could not be encoded (" + error + "); no photo taken");
        return false;
    }
    // Only a photo that was rendered and encoded reaches this point, so failures do not use up any
    // of the allowed number.
    _capturedPhotos.push_back(std::move(png));
    ++_imageCount;
    if (_imageCount >= _maxImages) _canTakePhotos = false;
    return true;
}

void PhotoCaptureManager::ClearAllPhotosFromList() {
    _capturedPhotos.clear();
    _imageCount = 0;
    _canTakePhotos = true;
}

bool PhotoCaptureManager::SavePhotos(int savedVehicleDataIndex) {
    const SavedVehicleData* record = SavedDataHandler::RecordAt(savedVehicleDataIndex);
    const VehicleRegistry* entry =
        record != nullptr ? VehicleRegistryData::Of(GetWorldRef()).Get(record->vehicleRegistryIndex, kLabel)
                          : nullptr;
    const auto* folder = GetWorldRef().GetService<engine::DataFolder>();
    if (entry == nullptr || folder == nullptr) {
        Write("SavePhotos > no saved car " + std::to_string(savedVehicleDataIndex) +
              " with a catalogue entry, or no data folder; no thumbnail written");
        return false;
    }
    const std::string directory = AdFolderName(*entry, record->onlineAdIndex);
    const std::string file = directory + "/" + ThumbnailFileName(*entry);
    // Photos of another car are not this ad's: they stay for that car.
    const Vehicle* owner = _selectedVehicle.Get();
    // The index ties the photos to the car last taken into the studio. If that car no longer
    // exists, the photos count as belonging to another.
    const bool ofThisCar = owner != nullptr && owner->savedVehicleDataIndex == savedVehicleDataIndex;
    if (!_capturedPhotos.empty() && !ofThisCar)
        Write("SavePhotos > the photos held are of another car; none written for saved car " +
              std::to_string(savedVehicleDataIndex));
    // This path ends in success although nothing is written: an ad without a picture is valid.
    // Photos of another car are left in the list.
    if (_capturedPhotos.empty() || !ofThisCar) {
        // No photo: an older thumbnail in that folder must not show on this ad.
        if (folder->FileExists(file) && !folder->DeleteFile(file)) {
            Write("SavePhotos > the old thumbnail " + file + " could not be removed");
            SaveStatus::Instance().Failed(SaveStatus::kDataFolder, "an old ad photo could not be removed");
            return false;
        }
        if (ofThisCar) ClearAllPhotosFromList();
        return true;
    }
    engine::WriteReport report;
    if (!folder->CreateDirectory(directory) || !folder->WriteBytes(file, _capturedPhotos.front(), &report)) {
        // The report stays empty when creating the folder is what failed, because the write is
        // then not tried; the folder's own account of the problem is used instead.
        const std::string reason = !report.reason.empty() ? report.reason : folder->WriteProblem();
        Write("SavePhotos > the thumbnail " + file + " could not be written" +
              (reason.empty() ? std::string() : " (" + reason + ")") + "; the photos are kept");
        SaveStatus::Instance().Failed(SaveStatus::kDataFolder,
                                      reason.empty() ? "the ad's photo could not be written" : reason);
        return false;
    }
    SaveStatus::Instance().Succeeded(SaveStatus::kDataFolder);
    // Cleared only after a successful write, so a failed save can be repeated with the same
    // photos. The pictures after the first are dropped here too, as only the front one is stored.
    ClearAllPhotosFromList();
    return true;
}
