/*
 * Keeps the cars standing in the world in step with the saved car records, and runs the bays, the
 * shutter and the rotation of buyers. The saved data handler reports changes through the hooks
 * connected in OnCreate, passing a record index; the methods here find the matching car in
 * _allPlayerVehicles by its savedVehicleDataIndex and then move, swap or remove it. That index is
 * the only link between the two sides, so it has to be renumbered whenever a record is removed.
 * Loading and unloading of cars goes out through this class's own hooks, each of which is tested
 * before use because it may be unset.
 */
#include "Location/GarageHandler.h"

#include <algorithm>

#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Other/HelperExtensions.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleBuyer.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Vehicle/VehicleTemplates.h"
#include "engine/core/Log.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr const char* kLabel = "GarageHandler";

void Write(const std::string& detail) { engine::Log::Write(kLabel, detail); }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void GarageHandler::OnCreate() {
    instance_ = this;
    VehicleTemplates::EnsureRegistered(*GetWorld());
    // The file loads in its Start, which runs after every OnCreate of the scene.
    SavedDataHandler* saved = SavedDataHandler::Instance;
    // Instance may still be unset at this point, so the scene is searched as well; without the
    // hooks connected here, no saved car would be queued for placing.
    if (saved == nullptr) saved = GetWorld()->FindObjectOfType<SavedDataHandler>(true);
    if (saved != nullptr) ConnectSavedDataHooks(*saved);
}

void GarageHandler::OnDestroy() {
    // The pointer is cleared only if it still names this object, so a garage created later that
    // has already taken it over stays registered.
    if (instance_ == this) instance_ = nullptr;
}

void GarageHandler::Start() {
    _maxBuyersAllowedToSpawn = static_cast<int>(_assetReferences_buyersToSpawn.size());
    // GetBuyerToSpawn walks this list in order, so the order left by the shuffle is the order in
    // which buyers turn up.
    HelperExtensions::ShuffleArray(_assetReferences_buyersToSpawn);
    PrepareShutter();
    if (GeneralData::Instance().OnBoardingComplete()) {
        // The delayed call holds a Ref instead of a bare pointer, so it does nothing if the garage
        // is gone when the delay ends.
        engine::Ref<GarageHandler> self(this);
        engine::Tweens(*GetWorld())
            .DelayedCall(
                kShutterOpenDelay,
                [self] {
                    if (GarageHandler* garage = self.Get()) garage->Toggle_Shutter_ActiveState(true);
                },
                engine::TimeMode::Real, &GetObject(), "OpenShutter");
    } else {
        // Until onboarding is complete, Start leaves the shutter as it stands and switches the bay
        // indicators off.
        for (const engine::Ref<VehicleBay>& ref : _vehicleBays) {
            if (VehicleBay* bay = ref.Get()) bay->Set_AreaIndicator_ActiveState(false);
        }
    }
}

void GarageHandler::SetNumberOfBuyersInGarage(int value) {
    // A negative count is ignored and the previous one stays.
    if (value >= 0) _numberOfBuyersInGarage = value;
}

// ---------------------------------------------------------------- shutter

void GarageHandler::PrepareShutter() {
    engine::SceneObject* shutter = _shutterObject.Get();
    if (shutter == nullptr) return;
    engine::TweenManager& tweens = engine::Tweens(*GetWorld());
    glm::vec3 raised = shutter->GetTransform().LocalPosition();
    // Only y differs from the shutter's present pose: opening takes the local height to 0 and the
    // local y scale to 0.5, while x and z are carried over unchanged.
    raised.y = 0.0f;
    glm::vec3 rolled = shutter->GetTransform().LocalScale();
    rolled.y = 0.5f;
    // Auto-kill is off because the same two tweens are kept for the garage's whole life and played
    // forwards to open and backwards to close; a tween removed at its end could not be played
    // back.
    _shutterHeight = tweens.MoveLocal(*shutter, raised, kShutterSeconds)
                         .SetEase(engine::Ease::Linear)
                         .SetAutoKill(false)
                         .SetOwner(&GetObject());
    _shutterScale = tweens.Scale(*shutter, rolled, kShutterSeconds)
                        .SetEase(engine::Ease::Linear)
                        .SetAutoKill(false)
                        .SetOwner(&GetObject());
    // Both tweens wait here, so the shutter does not move until Toggle_Shutter_ActiveState plays
    // them.
    _shutterHeight.Pause();
    _shutterScale.Pause();
}

void GarageHandler::Toggle_Shutter_ActiveState(bool activeState) {
    // Asking for the state already set returns before the sound and the tweens. The flag changes
    // when the movement begins, not when it ends, so an opposite request halfway through is
    // accepted and turns the shutter round.
    if (activeState == _shutterOpen) return;
    _shutterOpen = activeState;
    if (hooks.playShutterSound) hooks.playShutterSound();
    for (const engine::TweenHandle& tween : {_shutterHeight, _shutterScale}) {
        if (activeState) {
            tween.PlayForward();
        } else {
            tween.PlayBackwards();
        }
    }
}

// ---------------------------------------------------------------- buyers

std::optional<std::string> GarageHandler::GetBuyerToSpawn() {
    const int available = static_cast<int>(_assetReferences_buyersToSpawn.size());
    // A limit of zero or less means no limit, and a limit above the list's size is cut to it, so
    // the index below stays inside the list even if the list has shrunk since Start.
    const int count =
        _maxBuyersAllowedToSpawn > 0 ? std::min(_maxBuyersAllowedToSpawn, available) : available;
    if (count <= 0) return std::nullopt;
    // Steps to the next buyer and wraps round: with a count of 3, index 1 goes to 2 and index 2
    // goes to 0.
    _buyerAssetReferenceIndex = (_buyerAssetReferenceIndex + 1) % count;
    // The remainder keeps the sign of the left side in C++, so a stored index of -5 with a count
    // of 3 gives -4 % 3 = -1, which would read before the start of the list.
    if (_buyerAssetReferenceIndex < 0) _buyerAssetReferenceIndex = 0;
    return _assetReferences_buyersToSpawn[static_cast<std::size_t>(_buyerAssetReferenceIndex)];
}

// ---------------------------------------------------------------- cars

void GarageHandler::AddVehicleForSpawn(int savedDataIndex) {
    const SavedVehicleData* record = SavedDataHandler::RecordAt(savedDataIndex);
    if (record == nullptr) return;
    const VehicleRegistry* entry =
        VehicleRegistryData::Of(*GetWorld()).Get(record->vehicleRegistryIndex, kLabel);
    // Only the placing is given up here. The record is left untouched, so the indexes of the other
    // saved cars do not shift.
    if (entry == nullptr || !entry->vehicleAssetReference.IsValid()) {
        Write("AddVehicleForSpawn > saved car " + std::to_string(savedDataIndex) + " names catalogue entry " +
              std::to_string(record->vehicleRegistryIndex) +
              ", which cannot be placed; it stays in the file");
        return;
    }
    if (!hooks.addVehicleForSpawn) {
        Write("AddVehicleForSpawn > no content loader; saved car " + std::to_string(savedDataIndex) +
              " is not placed");
        return;
    }
    hooks.addVehicleForSpawn(savedDataIndex, record->vehicleRegistryIndex, nullptr);
}

void GarageHandler::AddPlayerVehicle(Vehicle& vehicle) {
    // References to cars that no longer exist are dropped first, so the list does not fill up with
    // dead entries. The search after it makes adding the same car twice harmless.
    std::erase_if(_allPlayerVehicles, [](const engine::Ref<Vehicle>& v) { return v.Get() == nullptr; });
    if (std::find(_allPlayerVehicles.begin(), _allPlayerVehicles.end(), engine::Ref<Vehicle>(&vehicle)) ==
        _allPlayerVehicles.end()) {
        _allPlayerVehicles.emplace_back(&vehicle);
    }
}

void GarageHandler::RemovePlayerVehicle(Vehicle& vehicle, bool wasVehicleSold) {
    auto it = std::find(_allPlayerVehicles.begin(), _allPlayerVehicles.end(), engine::Ref<Vehicle>(&vehicle));
    if (it == _allPlayerVehicles.end()) return;
    // A sold car leaves its bay free, so the bay's indicator comes back on. Any other removal
    // leaves the indicator alone, which MarkedForSale relies on when it swaps the car for the
    // parked model.
    if (wasVehicleSold) {
        if (const SavedVehicleData* record = vehicle.SavedVehicleData()) {
            if (VehicleBay* bay = Get_VehicleBay(record->vehicleBayIndex))
                bay->Set_AreaIndicator_ActiveState(true);
        }
    }
    _allPlayerVehicles.erase(it);
}

Vehicle* GarageHandler::GetvehicleFromSavedDataIndex(int savedDataIndex) const {
    for (const engine::Ref<Vehicle>& ref : _allPlayerVehicles) {
        if (Vehicle* vehicle = ref.Get();
            vehicle != nullptr && vehicle->savedVehicleDataIndex == savedDataIndex) {
            return vehicle;
        }
    }
    // A record whose car is not placed also ends here, so callers must expect null for a valid
    // index.
    return nullptr;
}

// Closes the gap a removed record leaves in the numbering: after record 2 goes, cars 3 and 4
// become 2 and 3 while car 1 keeps its number. Without this, later lookups would reach the wrong
// car's record.
void GarageHandler::RefreshSavedVehicleIndexOfRemainingVehicles(int indexOfVehicleSold) {
    for (const engine::Ref<Vehicle>& ref : _allPlayerVehicles) {
        if (Vehicle* vehicle = ref.Get();
            vehicle != nullptr && vehicle->savedVehicleDataIndex > indexOfVehicleSold) {
            --vehicle->savedVehicleDataIndex;
        }
    }
}

// ---------------------------------------------------------------- bays

VehicleBay* GarageHandler::Get_VehicleBay(int index) const {
    // Records use -1 for no bay, which is turned away here along with numbers past the end. A
    // valid number can still give null when its reference is empty, so callers check the result in
    // either case.
    if (index < 0 || index >= TotalVehicleBays()) return nullptr;
    return _vehicleBays[static_cast<std::size_t>(index)].Get();
}

// A bay's number is its place in _vehicleBays, the same number Get_VehicleBay takes and the
// records store, so reordering that list would move saved cars to other bays.
int GarageHandler::Get_VehicleBayIndex(const VehicleBay& vehicleBay) const {
    for (int i = 0; i < TotalVehicleBays(); ++i) {
        if (_vehicleBays[static_cast<std::size_t>(i)].Get() == &vehicleBay) return i;
    }
    return -1;
}

int GarageHandler::GetFreeVehicleBay(const Vehicle* currentVehicleInside) const {
    for (int i = 0; i < TotalVehicleBays(); ++i) {
        const VehicleBay* bay = _vehicleBays[static_cast<std::size_t>(i)].Get();
        if (bay != nullptr && bay->NumberOfVehiclesInside(currentVehicleInside) == 0) return i;
    }
    // Reached when no bay reports itself empty; bays with an empty reference are passed over, not
    // counted as free.
    return -1;
}

void GarageHandler::PutVehicleInsideGarage(Vehicle& vehicle, bool /*vehicleTowedMessage*/) {
    engine::SceneObject& car = vehicle.GetObject();
    if (engine::SceneObject* parent = _spawnedVehicleParent.Get()) car.SetParent(parent, true);
    // The bay number comes from the car itself, not from its record. A car without a valid bay is
    // hidden, but its pose is still saved below.
    if (const VehicleBay* bay = Get_VehicleBay(vehicle.currentVehicleBayIndex)) {
        car.GetTransform().SetPositionAndRotation(bay->GetTransform().Position(),
                                                  bay->GetTransform().Rotation());
    } else {
        car.SetActive(false);
    }
    if (SavedDataHandler* saved = SavedDataHandler::Instance;
        saved != nullptr && vehicle.savedVehicleDataIndex >= 0) {
        // Fuel stays unset unless the car is drivable, ready and has a physics controller, so no
        // made-up amount is handed on for a parked model or a car still starting.
        std::optional<float> fuel;
        const ControllableVehicle* drivable = vehicle.Controllable();
        if (drivable != nullptr && vehicle.VehicleReady() && drivable->physicsController.Get() != nullptr) {
            fuel = drivable->physicsController->FuelLitres();
        }
        saved->SaveVehiclePosAndRot(vehicle.savedVehicleDataIndex, car.GetTransform().Position(),
                                    car.GetTransform().EulerAngles().y, fuel, vehicle.vehicleIsBusy, true);
    }
    if (hooks.dropAllRef) hooks.dropAllRef();
}

void GarageHandler::VehicleWasPutOnSale(Vehicle& vehicle) {
    if (const SavedVehicleData* record = vehicle.SavedVehicleData()) {
        if (VehicleBay* bay = Get_VehicleBay(record->vehicleBayIndex))
            bay->Set_AreaIndicator_ActiveState(false);
    }
}

// ---------------------------------------------------------------- saved garage file

namespace {

// The placed car's pose, and its parts when it was damaged since they were last stored (the
// flag is cleared then); nullopt when the car is not placed.
std::optional<SavedDataHandler::SaleSnapshot> TakeSaleSnapshot(Vehicle* vehicle) {
    if (vehicle == nullptr) return std::nullopt;
    SavedDataHandler::SaleSnapshot snapshot;
    const engine::Transform& transform = vehicle->GetTransform();
    snapshot.position = transform.Position();
    snapshot.yEulerAngle = transform.EulerAngles().y;
    if (VehiclePhysicalStatus* status = vehicle->PhysicalStatus();
        status != nullptr && status->VehicleGotDamaged()) {
        // Because the flag is cleared as the parts are read, a second snapshot without new damage
        // carries no parts; the receiver has to store the ones it gets.
        snapshot.parts = status->PartsIntegrity();
        status->SetVehicleGotDamaged(false);
    }
    return snapshot;
}

}  // namespace

void GarageHandler::ConnectSavedDataHooks(SavedDataHandler& saved) {
    // The saved data handler may outlive the garage, so each hook captures this Ref and checks it
    // on every call. Once the garage is gone, the hooks do nothing and the snapshot hook returns
    // nullopt.
    engine::Ref<GarageHandler> self(this);
    saved.hooks.onQueueVehicleForSpawn = [self](int savedIndex, int /*registryIndex*/) {
        if (GarageHandler* garage = self.Get()) garage->AddVehicleForSpawn(savedIndex);
    };
    saved.hooks.onVehicleSold = [self](int savedIndex) {
        if (GarageHandler* garage = self.Get()) garage->VehicleSold(savedIndex);
    };
    saved.hooks.onRenumberAfterRemoval = [self](int removedIndex) {
        if (GarageHandler* garage = self.Get())
            garage->RefreshSavedVehicleIndexOfRemainingVehicles(removedIndex);
    };
    saved.hooks.onTakeSaleSnapshot = [self](int savedIndex) -> std::optional<SavedDataHandler::SaleSnapshot> {
        GarageHandler* garage = self.Get();
        return garage != nullptr ? TakeSaleSnapshot(garage->GetvehicleFromSavedDataIndex(savedIndex))
                                 : std::nullopt;
    };
    saved.hooks.onMarkedForSale = [self](int savedIndex) {
        if (GarageHandler* garage = self.Get()) garage->MarkedForSale(savedIndex);
    };
    saved.hooks.onRemovedFromSale = [self](int savedIndex, int previousBay) {
        if (GarageHandler* garage = self.Get()) garage->RemovedFromSale(savedIndex, previousBay);
    };
    saved.hooks.onSalePriceChanged = [self](int savedIndex) {
        if (GarageHandler* garage = self.Get()) garage->SalePriceChanged(savedIndex);
    };
    saved.hooks.onVehiclePurchased = [self](int savedIndex, engine::SceneObject& vehicleObject) {
        if (GarageHandler* garage = self.Get()) garage->VehiclePurchased(savedIndex, vehicleObject);
    };
}

void GarageHandler::VehiclePurchased(int savedIndex, engine::SceneObject& vehicleObject) {
    Vehicle* vehicle = vehicleObject.GetComponent<Vehicle>();
    if (vehicle == nullptr) {
        Write("VehiclePurchased > " + vehicleObject.Name() + " carries no Vehicle; saved car " +
              std::to_string(savedIndex) + " shows from the next start");
        return;
    }
    vehicle->owned = true;
    // The index is set before the car joins the list, so a lookup by this record finds it from
    // then on.
    vehicle->savedVehicleDataIndex = savedIndex;
    // A car still starting (a test car placed this frame) shows its badge once it is ready,
    // when it knows the region it stands in.
    if (vehicle->VehicleReady()) vehicle->Change_VehicleOwnershipBadge_ActiveStatus(true);
    AddPlayerVehicle(*vehicle);
    if (hooks.vehiclePurchasedByPlayer) {
        hooks.vehiclePurchasedByPlayer(vehicleObject);
    } else {
        Write("VehiclePurchased > no content loader; " + vehicleObject.Name() + " stays where it was placed");
    }
    if (hooks.vehicleDealClosed) {
        hooks.vehicleDealClosed(*vehicle);
    } else {
        Write("VehiclePurchased > no street sellers in the game yet; no seller's deal to close for " +
              vehicleObject.Name());
    }
}

void GarageHandler::MarkedForSale(int savedIndex) {
    Vehicle* vehicle = GetvehicleFromSavedDataIndex(savedIndex);
    const SavedVehicleData* record = vehicle != nullptr ? vehicle->SavedVehicleData() : nullptr;
    if (vehicle == nullptr || record == nullptr) return;
    ++NumberOfVehiclesOnSale;
    VehicleWasPutOnSale(*vehicle);
    if (vehicle->Controllable() != nullptr) {
        // The drivable car gives way to the parked model in its bay.
        const int bayIndex = record->vehicleBayIndex;
        // The catalogue number, like the bay number above, is copied out before the car is
        // unloaded, so nothing after that point needs the car or its record.
        const int registryIndex = record->vehicleRegistryIndex;
        // Taking the car off the list first stops lookups by savedIndex from finding a car that is
        // about to go. Passing false keeps the indicator off, as VehicleWasPutOnSale has just set
        // it.
        RemovePlayerVehicle(*vehicle, false);
        if (hooks.unloadVehicle) {
            hooks.unloadVehicle(vehicle->GetObject());
        } else {
            Write("MarkedForSale > no content loader; the drivable car is destroyed directly");
            GetWorld()->Destroy(&vehicle->GetObject());
        }
        const VehicleBay* bay = Get_VehicleBay(bayIndex);
        if (bay != nullptr && hooks.loadAndInstantiateVehicle) {
            hooks.loadAndInstantiateVehicle(savedIndex, registryIndex, bay->GetTransform().Position(),
                                            bay->GetTransform().EulerAngles(), nullptr);
        } else if (bay != nullptr) {
            Write("MarkedForSale > no content loader; saved car " + std::to_string(savedIndex) +
                  " shows in its bay from the next start");
        }
    } else {
        // A car that is not drivable can serve as its own display model, so the same object moves
        // into its bay. Buyers are started only once onboarding is complete.
        PutVehicleInsideGarage(*vehicle, false);
        vehicle->Change_VehicleOwnershipBadge_ActiveStatus(true);
        if (GeneralData::Instance().OnBoardingComplete()) vehicle->StartSpawningBuyers(0);
    }
    if (hooks.dropAllRef) hooks.dropAllRef();
}

void GarageHandler::RemovedFromSale(int savedIndex, int previousBay) {
    // The count stops at zero, so an unmatched removal cannot make it negative.
    if (NumberOfVehiclesOnSale > 0) --NumberOfVehiclesOnSale;
    if (Vehicle* vehicle = GetvehicleFromSavedDataIndex(savedIndex))
        vehicle->VehicleRemovedFromSale(previousBay, nullptr);
}

void GarageHandler::SalePriceChanged(int savedIndex) {
    Vehicle* vehicle = GetvehicleFromSavedDataIndex(savedIndex);
    if (vehicle == nullptr) return;
    // The present buyers are cleared before a new one is sent; in the opposite order the clearing
    // could take the new buyer too.
    vehicle->RemoveAllBuyersRef(true);
    vehicle->SendNewBuyerRightNow();
}

void GarageHandler::VehicleSold(int savedIndex) {
    // The count drops before the car is looked up, so selling a car that is not placed still
    // lowers it.
    if (NumberOfVehiclesOnSale > 0) --NumberOfVehiclesOnSale;
    Vehicle* vehicle = GetvehicleFromSavedDataIndex(savedIndex);
    if (vehicle == nullptr) return;
    const ReferenceManager* refs = ReferenceManager::Instance();
    const PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
    // The cast gives null when _ai is empty or holds something other than a VehicleBuyer, and then
    // no buyer is told of the sale.
    if (auto* buyer = player != nullptr ? dynamic_cast<VehicleBuyer*>(player->_ai.Get()) : nullptr) {
        buyer->VehiclePurchased();
    }
    // This comes last because the steps above still belong to the sale of a car that exists; the
    // vehicle pointer should not be used after it.
    vehicle->RemoveAllBuyersRefAndDeleteVehicle(true);
}
