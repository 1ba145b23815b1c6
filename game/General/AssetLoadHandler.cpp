/*
 * Loads car, seller and buyer templates in the background, places them in the scene and keeps the
 * load handle beside the instance it backs, so that both are let go together. Handles for cars and
 * buyers wait in _pendingLoads, then move with the instance into _vehicles or _vehicle_buyers; a
 * seller's handles sit in a shared record from the start, along with the flag that stops its
 * routine. Buying a car moves its handle from the seller's record to _vehicles. The garage and the
 * game manager call in through hooks joined in OnCreate. Saved cars have to be queued before
 * SpawnListedVehicles starts.
 */
#include "General/AssetLoadHandler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "General/GamePlayManager.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLabel = "AssetLoadHandler";

void Write(const std::string& detail) { engine::Log::Write(kLabel, detail); }

// Snaps a freshly placed child onto its parent's pose, discarding whatever offset, turn or scale
// its template carried. The glm::quat constructor takes w first, so (1, 0, 0, 0) is the identity
// rotation.
void ResetLocal(engine::SceneObject& object) {
    engine::Transform& t = object.GetTransform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
}

// An empty or dead reference counts as having no children, so callers that must tell a missing
// position from a free one have to test for null first, as LoadAndInstantiateVendor does.
bool HasChildren(const engine::Ref<engine::SceneObject>& ref) {
    const engine::SceneObject* object = ref.Get();
    return object != nullptr && object->ChildCount() > 0;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void AssetLoadHandler::OnCreate() {
    // Joins whichever of the two singletons exists at this moment. One that is not there yet is
    // passed over without a message, and its hooks are left as they were.
    if (GarageHandler* garage = GarageHandler::Instance()) ConnectGarageHooks(*garage);
    if (GamePlayManager* manager = GamePlayManager::Instance()) ConnectGameManager(*manager);
}

void AssetLoadHandler::OnDestroy() {
    // The scene goes with us: let go of every handle and instance, destroy nothing.
    engine::AssetLoader& loader = Loader();
    // Loads still under way belong to no list of placed objects, so this is where their handles
    // are let go.
    for (engine::LoadOperation& handle : _pendingLoads) loader.Release(handle);
    _pendingLoads.clear();
    for (VendorList* list : {&_vendors, &_vendors_meetingPoint}) {
        for (const auto& record : *list) {
            // A VendorRoutine shares this record and may be waiting on a load; the flag makes it
            // stop at its next check instead of placing something after the lists are gone.
            record->cancelled = true;
            for (engine::LoadOperation* h :
                 {&record->operationHandle_vendor, &record->operationHandle_vehicle,
                  &record->operationHandle_chair}) {
                loader.Release(*h);
            }
            for (const auto* object : {&record->vendor, &record->vehicle, &record->chair}) {
                if (object->Get() != nullptr) loader.ReleaseInstance(**object);
            }
        }
        list->clear();
    }
    // Passing false releases the handle and the instance but leaves the object itself to the
    // scene.
    for (auto* list : {&_vehicles, &_vehicle_buyers}) {
        for (GeneralLoadedObject& object : *list) UnloadGeneralLoadedObject(object, false);
        list->clear();
    }
}

// The hooks live in the garage and can outlast this handler, so they capture a Ref and resolve it
// at the time of the call; once the handler is gone they do nothing. A raw `this` would dangle.
// Results are dropped on the way: the garage does not learn from the purchase hook whether a car
// was moved, and the vehicle hook passes no failure callback.
void AssetLoadHandler::ConnectGarageHooks(GarageHandler& garage) {
    engine::Ref<AssetLoadHandler> self(this);
    garage.hooks.addVehicleForSpawn = [self](int savedIndex, int registryIndex, engine::SceneObject* parent) {
        if (AssetLoadHandler* handler = self.Get())
            handler->AddVehicleForSpawn(savedIndex, registryIndex, parent);
    };
    garage.hooks.loadAndInstantiateBuyer = [self](const std::string& buyerTemplate, Vehicle& vehicle,
                                                  glm::vec3 pos, BuyerType type) {
        if (AssetLoadHandler* handler = self.Get()) {
            handler->LoadAndInstantiateBuyer(engine::AssetReference(buyerTemplate), vehicle, pos, type);
        }
    };
    garage.hooks.loadAndInstantiateVehicle = [self](int savedIndex, int registryIndex, glm::vec3 pos,
                                                    glm::vec3 angle, VehicleHooks::ObjectCallback callback) {
        if (AssetLoadHandler* handler = self.Get()) {
            handler->LoadAndInstantiateVehicle(savedIndex, registryIndex, pos, angle, std::move(callback));
        }
    };
    garage.hooks.unloadVehicle = [self](engine::SceneObject& object) {
        if (AssetLoadHandler* handler = self.Get()) handler->Unload_Vehicle(object);
    };
    garage.hooks.unloadAIBuyer = [self](engine::SceneObject& object) {
        if (AssetLoadHandler* handler = self.Get()) handler->Unload_AI_Buyer(object);
    };
    garage.hooks.vehiclePurchasedByPlayer = [self](engine::SceneObject& object) {
        if (AssetLoadHandler* handler = self.Get()) handler->VehiclePurchasedByPlayer(object);
    };
}

void AssetLoadHandler::ConnectGameManager(GamePlayManager& manager) {
    engine::Ref<AssetLoadHandler> self(this);
    manager.spawnListedVehicles = [self] {
        if (AssetLoadHandler* handler = self.Get()) handler->SpawnListedVehicles();
    };
}

engine::AssetLoader& AssetLoadHandler::Loader() const { return engine::AssetLoader::Of(*GetWorld()); }

// Null when there is no garage. Callers hand that straight on as the parent, so they must not
// dereference the result.
engine::SceneObject* AssetLoadHandler::SpawnedVehicleParent() const {
    const GarageHandler* garage = GarageHandler::Instance();
    return garage != nullptr ? garage->SpawnedVehicleParent() : nullptr;
}

// Takes a finished load off the pending list. It has to run before the handle is released or
// handed to a placed object, otherwise OnDestroy would find the same handle in two places and
// release it twice. Returns false when the handle was not listed.
bool AssetLoadHandler::ForgetPending(const engine::LoadOperation& handle) {
    auto it = std::find(_pendingLoads.begin(), _pendingLoads.end(), handle);
    if (it == _pendingLoads.end()) return false;
    _pendingLoads.erase(it);
    return true;
}

// ---------------------------------------------------------------- start-up

void AssetLoadHandler::AddVehicleForSpawn(int savedDataIndex, int vehicleRegistryIndex,
                                          engine::SceneObject* parent) {
    // The entry is only queued here. The spawn routine counts the queue when it starts and empties
    // it at its end, so an entry added in between is dropped without being placed.
    _vehiclesToSpawn.push_back({savedDataIndex, vehicleRegistryIndex, parent});
}

void AssetLoadHandler::SpawnListedVehicles() { StartRoutine(SpawnListedVehiclesRoutine(), kSpawnRoutine); }

// Places the queued cars strictly one after another: the next load starts when the previous one
// has finished and been placed or skipped. One bad entry costs only itself, since the failures
// inside the loop log and move on.
engine::Routine AssetLoadHandler::SpawnListedVehiclesRoutine() {
    const std::size_t count = _vehiclesToSpawn.size();
    const VehicleRegistryData& catalogue = VehicleRegistryData::Of(*GetWorld());
    std::size_t started = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced: the queue can grow while this routine is suspended on a load,
        // and a reallocation would leave a reference dangling.
        const SpawnEntry entry = _vehiclesToSpawn[i];
        const std::string which = "saved car " + std::to_string(entry.savedDataIndex);
        // `started` counts loads begun, not cars placed, so a failed load uses up a place while an
        // entry skipped before its load does not. The message counts the current entry as well:
        // with 10 queued and the limit reached at i = 6, it reports 10 - 6 = 4 cars left out.
        if (started == kMaxSavedVehiclesPlaced) {
            Write("SpawnListedVehicles > one start places at most " +
                  std::to_string(kMaxSavedVehiclesPlaced) + " saved cars; " + std::to_string(count - i) +
                  " more, from " + which + " on, are not placed; their records stay in the file");
            break;
        }
        const SavedVehicleData* record = SavedDataHandler::RecordAt(entry.savedDataIndex);
        // A missing record is let through here, because an entry with a parent can be placed
        // without one; PlaceSavedVehicle rejects it if the record turns out to be needed. The
        // message reads keptMembers.front(), so a record that is not placeable must hold at least
        // one kept member.
        if (record != nullptr && !record->IsPlaceable()) {
            Write("SpawnListedVehicles > " + which + " holds a value this build cannot use (" +
                  record->keptMembers.front().name + "); not placed, its record stays");
            continue;
        }
        const VehicleRegistry* registry = catalogue.Get(entry.vehicleRegistryIndex, kLabel);
        if (registry == nullptr) {
            Write("SpawnListedVehicles > " + which + " names catalogue entry " +
                  std::to_string(entry.vehicleRegistryIndex) +
                  ", which does not exist; skipped, its record stays");
            continue;
        }
        ++started;
        engine::LoadOperation handle =
            Loader().Load(engine::AssetReference(registry->vehicleAssetReference.assetReference_vehicle));
        // Listed for the length of the wait so that OnDestroy can release it if the scene ends
        // before the load does.
        _pendingLoads.push_back(handle);
        co_await handle.UntilDone();
        ForgetPending(handle);
        if (!handle.Succeeded()) {
            Write("SpawnListedVehicles > " + which + " did not load (" +
                  std::string(engine::LoadStatusText(handle.Status())) + "); skipped, its record stays");
            Loader().Release(handle);
            continue;
        }
        // On success the handle is now held in _vehicles; on false it was recorded nowhere and is
        // still ours to release.
        if (!PlaceSavedVehicle(entry, handle)) Loader().Release(handle);
    }
    co_await engine::Wait::Seconds(kInitialSpawnedDelay);
    // The manager is told after the delay however many cars were placed, even when the queue was
    // empty or every load failed, so its own start-up does not hang on a bad save.
    if (GamePlayManager* manager = GamePlayManager::Instance()) {
        manager->InitialVehiclesSpawned();
    } else {
        Write("SpawnListedVehicles > no game manager to tell that the saved cars are placed");
    }
    co_await engine::Wait::Seconds(kQueueClearDelay);
    // The queue stays readable until this second delay has passed. clear() alone keeps the
    // capacity, so shrink_to_fit asks for the memory back as well.
    _vehiclesToSpawn.clear();
    _vehiclesToSpawn.shrink_to_fit();
}

// Chooses the place in two steps. An entry whose parent is alive goes under that parent and is not
// marked as owned; otherwise a saved index of 0 or more puts the car at its bay or saved position
// and marks it as owned. An entry with index 3, no parent and an existing bay 2 in its record
// takes the pose of bay 2. False means nothing was recorded and the caller keeps the handle.
bool AssetLoadHandler::PlaceSavedVehicle(const SpawnEntry& entry, engine::LoadOperation& handle) {
    const std::string which = "saved car " + std::to_string(entry.savedDataIndex);
    engine::SceneObject* instance = nullptr;
    bool owned = false;
    if (engine::SceneObject* parent = entry.parent.Get()) {
        instance = Loader().Instantiate(handle, parent);
    } else if (entry.savedDataIndex >= 0) {
        const SavedDataHandler* saved = SavedDataHandler::Instance;
        const SavedVehicleData* record =
            saved != nullptr ? saved->Get_SavedVehicleData(entry.savedDataIndex) : nullptr;
        if (record == nullptr) {
            Write("SpawnListedVehicles > " + which + " has no record; skipped");
            return false;
        }
        const GarageHandler* garage = GarageHandler::Instance();
        const VehicleBay* bay = garage != nullptr ? garage->Get_VehicleBay(record->vehicleBayIndex) : nullptr;
        // Fallback pose for a car without a usable bay: the saved position, or the origin if none
        // was saved, and a turn about the vertical axis only, so the car stands level.
        glm::vec3 position =
            record->vehiclePosition ? record->vehiclePosition->Get_VehiclePosition() : glm::vec3(0.0f);
        glm::quat rotation = engine::Transform::FromEuler({0.0f, record->yEulerAngle, 0.0f});
        // An existing bay overrides the saved pose completely. A negative bay index is the
        // ordinary case of a car outside the bays and is not logged; an index of 0 or more without
        // a bay is.
        if (bay != nullptr) {
            position = bay->GetTransform().Position();
            rotation = bay->GetTransform().Rotation();
        } else if (record->vehicleBayIndex >= 0) {
            Write("SpawnListedVehicles > " + which + " names bay " + std::to_string(record->vehicleBayIndex) +
                  ", which does not exist; placed at its saved position");
        }
        instance = Loader().Instantiate(handle, position, rotation, SpawnedVehicleParent());
        owned = true;
    } else {
        Write("SpawnListedVehicles > an entry with neither a parent nor a saved index; skipped");
        return false;
    }
    if (instance == nullptr) return false;
    instance->MakeNameUniqueAmongSiblings();  // two cars of one model get paths of their own
    // Recorded before the component is looked up, so an instance without a Vehicle component can
    // still be found and unloaded later.
    _vehicles.push_back({instance, handle});
    if (Vehicle* vehicle = instance->GetComponent<Vehicle>()) {
        vehicle->savedVehicleDataIndex = entry.savedDataIndex;
        vehicle->vehicleRegistryIndex = entry.vehicleRegistryIndex;
        vehicle->owned = owned;
    }
    return true;
}

// ---------------------------------------------------------------- cars

void AssetLoadHandler::LoadAndInstantiateControllableVehicle(int savedDataIndex, int vehicleRegistryIndex,
                                                             glm::vec3 pos, glm::vec3 angle,
                                                             ObjectCallback action_callback,
                                                             FailureCallback failed_callback) {
    // Differs from LoadAndInstantiateVehicle in the template it picks from the catalogue entry,
    // nothing else; both share the path below.
    LoadAndPlaceVehicle(true, savedDataIndex, vehicleRegistryIndex, pos, angle, std::move(action_callback),
                        std::move(failed_callback));
}

void AssetLoadHandler::LoadAndInstantiateVehicle(int savedDataIndex, int vehicleRegistryIndex, glm::vec3 pos,
                                                 glm::vec3 angle, ObjectCallback action_callback,
                                                 FailureCallback failed_callback) {
    LoadAndPlaceVehicle(false, savedDataIndex, vehicleRegistryIndex, pos, angle, std::move(action_callback),
                        std::move(failed_callback));
}

// Calls exactly one of the two callbacks, once, provided this handler lives until the load ends;
// if it goes first, neither is called. For a missing catalogue entry the failure callback runs
// before this method returns, so callers must have their state ready before the call.
void AssetLoadHandler::LoadAndPlaceVehicle(bool controllable, int savedDataIndex, int vehicleRegistryIndex,
                                           glm::vec3 pos, glm::vec3 angle, ObjectCallback action_callback,
                                           FailureCallback failed_callback) {
    const VehicleRegistry* registry = VehicleRegistryData::Of(*GetWorld()).Get(vehicleRegistryIndex, kLabel);
    if (registry == nullptr) {
        Write("LoadAndInstantiateVehicle > catalogue entry " + std::to_string(vehicleRegistryIndex) +
              " does not exist; nothing placed");
        if (failed_callback) failed_callback();
        return;
    }
    const VehicleAssetReference& refs = registry->vehicleAssetReference;
    engine::LoadOperation handle = Loader().Load(engine::AssetReference(
        controllable ? refs.assetReference_controllableVehicle : refs.assetReference_vehicle));
    // Listed before the completion is attached, so that ForgetPending finds the handle however
    // early the completion arrives.
    _pendingLoads.push_back(handle);
    engine::Ref<AssetLoadHandler> self(this);
    handle.OnCompleted([self, savedDataIndex, vehicleRegistryIndex, pos, angle,
                        action = std::move(action_callback),
                        failed = std::move(failed_callback)](const engine::LoadOperation& done) {
        if (AssetLoadHandler* handler = self.Get()) {
            handler->VehicleLoadCompleted(done, savedDataIndex, vehicleRegistryIndex, pos, angle, action,
                                          failed);
        }
    });
}

// The handle comes by value, which keeps it usable after ForgetPending has erased the listed copy.
// Both failure exits release it and report through failed_callback; on success it passes to
// _vehicles.
void AssetLoadHandler::VehicleLoadCompleted(engine::LoadOperation handle, int savedDataIndex,
                                            int vehicleRegistryIndex, glm::vec3 pos, glm::vec3 angle,
                                            const ObjectCallback& action_callback,
                                            const FailureCallback& failed_callback) {
    ForgetPending(handle);
    engine::World& world = *GetWorld();
    engine::SceneObject* parent = SpawnedVehicleParent();
    if (!handle.Succeeded()) {
        Write("LoadAndInstantiateVehicle > \"" + handle.RequestedName() + "\" did not load; nothing placed");
        Loader().Release(handle);
        if (failed_callback) failed_callback();
        return;
    }
    // The holder gives the new car its pose before its own set-up runs.
    engine::SceneObject* holder = world.CreateObject("VehicleHolder", parent);
    holder->GetTransform().SetPosition(pos);
    holder->GetTransform().SetEulerAngles(angle);
    engine::SceneObject* instance = Loader().Instantiate(handle, holder);
    // The holder was made for this car alone, so it has to go along with the handle when no
    // instance comes out.
    if (instance == nullptr) {
        world.Destroy(holder);
        Loader().Release(handle);
        if (failed_callback) failed_callback();
        return;
    }
    // Set again on the car itself, because the template's own local offset would otherwise shift
    // it away from the holder's pose.
    instance->GetTransform().SetPosition(pos);
    instance->GetTransform().SetEulerAngles(angle);
    // Recorded before the callback, so code run from it can already unload or swap this car.
    _vehicles.push_back({instance, handle});
    if (Vehicle* vehicle = instance->GetComponent<Vehicle>()) {
        vehicle->owned = true;
        vehicle->vehicleRegistryIndex = vehicleRegistryIndex;
        vehicle->savedVehicleDataIndex = savedDataIndex;
    }
    // The callback may destroy the car, so the pointer is not trusted afterwards and the car is
    // resolved again through this Ref. During the callback the car still hangs under the holder
    // and may yet be renamed, so its parent and path must not be remembered there.
    engine::Ref<engine::SceneObject> placed(instance);
    if (action_callback) action_callback(*instance);
    if (engine::SceneObject* car = placed.Get()) {
        // The car must leave the holder before the holder is destroyed below, or it would go down
        // with it.
        car->SetParent(parent, true);
        car->MakeNameUniqueAmongSiblings();
    }
    world.Destroy(holder);
}

// Replaces a recorded car by the other or the same model of its catalogue entry, keeping its saved
// index. False means nothing was begun and neither callback will run. True means the request was
// passed on, not that the new car stands: the outcome comes through the callbacks, and for a
// missing catalogue entry failed_callback has already run by then.
bool AssetLoadHandler::SwapVehicle(engine::SceneObject& vehicleObject, bool controllable, glm::vec3 pos,
                                   glm::vec3 angle, ObjectCallback action_callback,
                                   FailureCallback failed_callback) {
    auto it = std::find_if(
        _vehicles.begin(), _vehicles.end(),
        [&vehicleObject](const GeneralLoadedObject& o) { return o.mainObject == &vehicleObject; });
    const Vehicle* vehicle = vehicleObject.GetComponent<Vehicle>();
    if (it == _vehicles.end() || vehicle == nullptr) {
        Write("SwapVehicle > " + vehicleObject.Name() + " is not a recorded car; nothing swapped");
        return false;
    }
    engine::Ref<engine::SceneObject> old(&vehicleObject);
    engine::Ref<AssetLoadHandler> self(this);
    // The old car is hidden but stays recorded until its successor is placed, which is what lets
    // the failure path bring it back.
    vehicleObject.SetActive(false);
    auto placed = [self, old, action = std::move(action_callback)](engine::SceneObject& car) {
        // The old car is unloaded before the caller's action runs, so that the action finds just
        // the new one in _vehicles under this saved index. If the old car has vanished meanwhile,
        // the new one is kept all the same.
        if (AssetLoadHandler* handler = self.Get(); handler != nullptr && old.Get() != nullptr) {
            handler->Unload_Vehicle(*old.Get());
        }
        if (action) action(car);
    };
    auto failed = [old, failedCall = std::move(failed_callback)] {
        if (engine::SceneObject* car = old.Get()) car->SetActive(true);
        Write("SwapVehicle > the new model did not load; the old car is back");
        if (failedCall) failedCall();
    };
    LoadAndPlaceVehicle(controllable, vehicle->savedVehicleDataIndex, vehicle->vehicleRegistryIndex, pos,
                        angle, std::move(placed), std::move(failed));
    return true;
}

// ---------------------------------------------------------------- sellers

bool AssetLoadHandler::SpotReserved(const EmptySpot& spot) const {
    // Covers the gap between a request and its first placed child. While templates load, the
    // spot's positions are still empty and HasChildren would call it free, so a second request
    // would fill it twice. Both lists are searched because ordinary and meeting-point sellers can
    // ask for the same spot.
    for (const VendorList* list : {&_vendors, &_vendors_meetingPoint}) {
        for (const auto& record : *list) {
            if (record->inFlight && record->spot == &spot) return true;
        }
    }
    return false;
}

void AssetLoadHandler::LoadAndInstantiateVendor(int vehicleRegistryIndex, EmptySpot& emptySpot, bool sitting,
                                                bool cheapVehicle, int scheduledMeetingCar) {
    if (emptySpot.vendorPosition.Get() == nullptr || emptySpot.vehiclePosition.Get() == nullptr) {
        Write("LoadAndInstantiateVendor > spot " + emptySpot.GetObject().Name() +
              " lacks a seller or car position");
        return;
    }
    if (HasChildren(emptySpot.vendorPosition) || HasChildren(emptySpot.vehiclePosition) ||
        SpotReserved(emptySpot)) {
        return;  // the spot is taken or being filled
    }
    // Shared between the list and the routine: unloading can take the record off its list while
    // the routine is suspended, and the routine still needs it to read the cancelled flag.
    auto record = std::make_shared<VendorLoadedObject>();
    // Set, with the spot, before the routine starts, so the spot is reserved from this call on. A
    // scheduledMeetingCar of -1 marks an ordinary seller; other values go to the meeting-point
    // list.
    record->inFlight = true;
    record->spot = &emptySpot;
    (scheduledMeetingCar == -1 ? _vendors : _vendors_meetingPoint).push_back(record);
    StartRoutine(VendorRoutine(record, vehicleRegistryIndex, sitting, cheapVehicle, scheduledMeetingCar));
}

// Brings in the seller, then the car, then the chair if the seller sits, and checks for
// cancellation after each wait. A part that fails is logged and left out while the rest still
// comes, so a spot can end up with a car and no seller; the deal is set up only when both stand.
engine::Routine AssetLoadHandler::VendorRoutine(std::shared_ptr<VendorLoadedObject> record,
                                                int vehicleRegistryIndex, bool sitting, bool cheapVehicle,
                                                int scheduledMeetingCar) {
    const VehicleRegistry* registry = VehicleRegistryData::Of(*GetWorld()).Get(vehicleRegistryIndex, kLabel);
    // A record cancelled within this first frame ends here, before a load has begun for it.
    co_await engine::Wait::NextFrame();
    if (record->cancelled) co_return;

    // Loads one template into `handle`, waits, and places it under the spot's position; returns
    // the instance or null. A cancelled record releases what it loaded.
    auto loadPart = [this, record](engine::LoadOperation& handle, const engine::AssetReference& reference,
                                   engine::Ref<engine::SceneObject> EmptySpot::*position,
                                   engine::Ref<engine::SceneObject> VendorLoadedObject::*slot, bool reset,
                                   std::string what) -> engine::Routine {
        if (!reference.IsSet()) {
            Write("LoadAndInstantiateVendor > no " + what + " template; none placed");
            co_return;
        }
        // `handle` refers to a member of the record, so the load is reachable for release from the
        // moment it starts, without passing through _pendingLoads.
        handle = Loader().Load(reference);
        co_await handle.UntilDone();
        if (record->cancelled) {
            Loader().Release(handle);
            co_return;
        }
        // Looked up after the wait, not before, since the spot or its position can disappear while
        // the template loads. In the message a missing position takes precedence over the load
        // status.
        EmptySpot* spot = record->spot.Get();
        engine::SceneObject* at = spot != nullptr ? (spot->*position).Get() : nullptr;
        if (!handle.Succeeded() || at == nullptr) {
            Write("LoadAndInstantiateVendor > " + what + " \"" + reference.templateName + "\" not placed (" +
                  (at == nullptr ? std::string("spot gone")
                                 : std::string(engine::LoadStatusText(handle.Status()))) +
                  ")");
            Loader().Release(handle);
            co_return;
        }
        engine::SceneObject* instance = Loader().Instantiate(handle, at);
        // Seller and car are snapped to their position. The chair is not, because FitChairToVendor
        // builds on the scale its template brings. If no instance was made the slot becomes null,
        // while the handle stays in the record and is released with it.
        if (instance != nullptr && reset) ResetLocal(*instance);
        (*record).*slot = instance;
    };

    // Without the hook the reference stays unset, and loadPart logs that no seller was placed.
    const engine::AssetReference vendorTemplate =
        hooks.getVendor ? hooks.getVendor() : engine::AssetReference();
    // loadPart takes the handle and the template by reference and suspends, so it must be awaited
    // on the spot, while those objects and the lambda itself live in this routine's frame. Left to
    // run on its own it would read dead objects.
    co_await loadPart(record->operationHandle_vendor, vendorTemplate, &EmptySpot::vendorPosition,
                      &VendorLoadedObject::vendor, true, "seller");
    if (record->cancelled) co_return;
    // An unknown catalogue entry gives an unset reference, so the seller still comes and the car
    // is reported as missing.
    const engine::AssetReference carTemplate =
        registry != nullptr ? engine::AssetReference(registry->vehicleAssetReference.assetReference_vehicle)
                            : engine::AssetReference();
    co_await loadPart(record->operationHandle_vehicle, carTemplate, &EmptySpot::vehiclePosition,
                      &VendorLoadedObject::vehicle, true, "car");
    if (record->cancelled) co_return;
    if (sitting) {
        co_await loadPart(record->operationHandle_chair, hooks.chair, &EmptySpot::chairPosition,
                          &VendorLoadedObject::chair, false, "chair");
        if (record->cancelled) co_return;
        FitChairToVendor(*record);
    }
    // From here on the children under the spot's positions show that it is taken, and if nothing
    // was placed it is free again. The cancelled exits leave the flag set, which has no effect
    // because a cancelled record is off the lists that SpotReserved searches.
    record->inFlight = false;

    engine::SceneObject* vendor = record->vendor.Get();
    engine::SceneObject* car = record->vehicle.Get();
    Vehicle* vehicle = car != nullptr ? car->GetComponent<Vehicle>() : nullptr;
    // Also ends here when the car's template has no Vehicle component, or when the car was taken
    // over while the chair was loading.
    if (vendor == nullptr || vehicle == nullptr) co_return;
    vehicle->vehicleRegistryIndex = vehicleRegistryIndex;
    vehicle->cheapVehicle = cheapVehicle;
    EmptySpot* spot = record->spot.Get();
    if (!hooks.initializeVendor || spot == nullptr) {
        Write("LoadAndInstantiateVendor > no seller set-up joined; " + vendor->Name() +
              " stands without a deal");
        co_return;
    }
    hooks.initializeVendor(*vendor, *car, *spot, sitting, scheduledMeetingCar);
}

// Scales the chair's height to the seller's root bone. The bone's local height minus
// kChairHeightOffset is the factor: if the offset were 0.2, a bone at 0.7 would give 0.5, and a
// chair with a y scale of 2 would end at 1.
void AssetLoadHandler::FitChairToVendor(VendorLoadedObject& record) {
    engine::SceneObject* chair = record.chair.Get();
    engine::SceneObject* vendor = record.vendor.Get();
    // Characters without a skeleton (no root-bone lookup) sit on the chair as it is.
    if (chair == nullptr || vendor == nullptr || !hooks.findRootBone) return;
    engine::SceneObject* bone = hooks.findRootBone(*vendor);
    if (bone == nullptr) {
        Write("LoadAndInstantiateVendor > " + vendor->Name() +
              " has no root bone; the chair keeps its scale");
        return;
    }
    const float height = bone->GetTransform().LocalPosition().y;
    // A bone at or above the limit needs no fitting, and the chair keeps its template's scale.
    if (height >= kChairHeightLimit) return;
    const float factor = height - kChairHeightOffset;
    // Written as a negated comparison so that NaN is caught along with zero and negative factors,
    // which would flatten or invert the chair.
    if (!(factor > 0.0f)) {
        Write("LoadAndInstantiateVendor > root bone height " + std::to_string(height) +
              " gives no usable chair scale; the chair keeps its scale");
        return;
    }
    glm::vec3 scale = chair->GetTransform().LocalScale();
    // Multiplied, not assigned, so the template's own proportions stay in the result; x and z are
    // untouched.
    scale.y *= factor;
    chair->GetTransform().SetLocalScale(scale);
}

// ---------------------------------------------------------------- buyers

void AssetLoadHandler::LoadAndInstantiateBuyer(const engine::AssetReference& assetReference, Vehicle& vehicle,
                                               glm::vec3 pos, BuyerType buyerType) {
    engine::LoadOperation handle = Loader().Load(assetReference);
    _pendingLoads.push_back(handle);
    engine::Ref<AssetLoadHandler> self(this);
    // Held as a Ref because the car can be sold and destroyed while the buyer loads.
    engine::Ref<Vehicle> car(&vehicle);
    handle.OnCompleted([self, car, pos, buyerType](const engine::LoadOperation& done) {
        if (AssetLoadHandler* handler = self.Get()) handler->BuyerLoadCompleted(done, car, pos, buyerType);
    });
}

// Places the buyer only if there is still something to buy. The exits before the buyer is recorded
// release the handle; afterwards it belongs to _vehicle_buyers.
void AssetLoadHandler::BuyerLoadCompleted(engine::LoadOperation handle, engine::Ref<Vehicle> vehicle,
                                          glm::vec3 pos, BuyerType buyerType) {
    ForgetPending(handle);
    if (!handle.Succeeded()) {
        Write("LoadAndInstantiateBuyer > \"" + handle.RequestedName() + "\" did not load; no buyer placed");
        Loader().Release(handle);
        return;
    }
    Vehicle* car = vehicle.Get();
    const SavedVehicleData* record = car != nullptr ? car->SavedVehicleData() : nullptr;
    // The order matters: a car that is gone yields a null record, which ends the test before `car`
    // is dereferenced. A car queued for destruction can still be resolved through its Ref, hence
    // the separate check.
    if (record == nullptr || !record->IsOnSale() || car->IsDestroyQueued()) {
        Write("LoadAndInstantiateBuyer > the car was sold or taken off sale meanwhile; no buyer placed");
        Loader().Release(handle);
        return;
    }
    engine::SceneObject* buyer =
        Loader().Instantiate(handle, pos, engine::Transform::FromEuler({0.0f, 180.0f, 0.0f}), nullptr);
    if (buyer == nullptr) {
        Loader().Release(handle);
        return;
    }
    // Recorded ahead of the set-up hook, so a buyer without set-up can still be unloaded and one
    // dismissed during set-up is found.
    _vehicle_buyers.push_back({buyer, handle});
    if (hooks.initializeBuyer) {
        hooks.initializeBuyer(*buyer, *car, buyerType);
    } else {
        Write("LoadAndInstantiateBuyer > no buyer set-up joined; " + buyer->Name() + " stands idle");
    }
}

// ---------------------------------------------------------------- ownership

bool AssetLoadHandler::TakeOverCar(VendorList& list, engine::SceneObject& car, GeneralLoadedObject& out) {
    // Detaches a car from its seller's record without touching the instance. `out` is filled only
    // when the car is found, and the search stops at the first match.
    for (const auto& record : list) {
        if (record->vehicle.Get() != &car) continue;
        out.mainObject = &car;
        // The exchange leaves an empty handle behind, and the reset below empties the slot.
        // Unloading the seller later, even with deleteVehicle set, then neither releases the car's
        // template nor destroys the car.
        out.operationHandle = std::exchange(record->operationHandle_vehicle, engine::LoadOperation());
        record->vehicle.Reset();
        return true;
    }
    return false;
}

// Moves a bought car from its seller's record to _vehicles, after which Unload_Vehicle and
// SwapVehicle can find it. A repeated call for the same car returns true and changes nothing;
// false means that neither seller list knows it.
bool AssetLoadHandler::VehiclePurchasedByPlayer(engine::SceneObject& vehicleObject) {
    // A car placed as a garage car from the start (a test car) is already where it belongs.
    if (std::any_of(_vehicles.begin(), _vehicles.end(), [&vehicleObject](const GeneralLoadedObject& o) {
            return o.mainObject == &vehicleObject;
        })) {
        return true;
    }
    GeneralLoadedObject bought;
    if (!TakeOverCar(_vendors, vehicleObject, bought) &&
        !TakeOverCar(_vendors_meetingPoint, vehicleObject, bought)) {
        Write("VehiclePurchasedByPlayer > " + vehicleObject.Name() + " is no seller's car; nothing moved");
        return false;
    }
    // Taken off the spot's car position, so the car neither blocks that position nor depends on
    // the spot. The spot stays occupied while the seller still stands there.
    vehicleObject.SetParent(SpawnedVehicleParent(), true);
    _vehicles.push_back(std::move(bought));
    return true;
}

// ---------------------------------------------------------------- unloading

void AssetLoadHandler::UnloadGeneralLoadedObject(GeneralLoadedObject& object, bool destroy) {
    // The object may already have been destroyed elsewhere; its handle is released regardless, and
    // the instance steps are skipped. The entry itself stays in its list, so removing it is up to
    // the caller.
    engine::AssetLoader& loader = Loader();
    if (object.operationHandle.IsValid()) loader.Release(object.operationHandle);
    if (engine::SceneObject* main = object.mainObject.Get()) {
        loader.ReleaseInstance(*main);
        if (destroy) GetWorld()->Destroy(main);
    }
}

// The caller must have taken the record off its list first. Works on a half-filled record too: the
// flag set at the top stops a routine still loading parts, and slots not yet filled are skipped.
void AssetLoadHandler::UnloadAndDestroyVendor(VendorLoadedObject& record, bool deleteVehicle) {
    engine::AssetLoader& loader = Loader();
    engine::World& world = *GetWorld();
    record.cancelled = true;
    loader.Release(record.operationHandle_vendor);
    loader.Release(record.operationHandle_chair);
    if (engine::SceneObject* chair = record.chair.Get()) {
        loader.ReleaseInstance(*chair);
        world.Destroy(chair);
    }
    if (engine::SceneObject* vendor = record.vendor.Get()) {
        loader.ReleaseInstance(*vendor);
        world.Destroy(vendor);
    }
    engine::SceneObject* car = record.vehicle.Get();
    // With deleteVehicle set, the car goes with its seller. With it unset but no car in the slot,
    // whether not yet placed or already bought, only the record's own handle is left to release. A
    // standing car with deleteVehicle unset takes the other branch.
    if (deleteVehicle || car == nullptr) {
        loader.Release(record.operationHandle_vehicle);
        if (car != nullptr) {
            loader.ReleaseInstance(*car);
            world.Destroy(car);
        }
    } else {
        // The car outlives its seller: it stays recorded, with its handle, until unloaded.
        _vehicles.push_back({car, std::exchange(record.operationHandle_vehicle, engine::LoadOperation())});
    }
    // The routine may still hold this record, so its slots must not keep pointing at objects now
    // being destroyed.
    record.vendor.Reset();
    record.vehicle.Reset();
    record.chair.Reset();
}

// An object that is not in the list is left alone, without a message, though the sweep for unused
// assets still runs.
void AssetLoadHandler::UnloadFirst(std::vector<GeneralLoadedObject>& list, engine::SceneObject& object) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&object](const GeneralLoadedObject& o) { return o.mainObject == &object; });
    if (it != list.end()) {
        // Moved out first because erase invalidates the iterator, and the entry is off the list
        // before its object is destroyed.
        GeneralLoadedObject found = std::move(*it);
        list.erase(it);
        UnloadGeneralLoadedObject(found, true);
    }
    Loader().UnloadUnusedAssets();
}

// Matches on the seller, not the car, so a record whose seller has not been placed yet cannot be
// found this way.
void AssetLoadHandler::UnloadFirstVendor(VendorList& list, engine::SceneObject& vendorObject,
                                         bool deleteVehicle) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&vendorObject](const auto& r) { return r->vendor == &vendorObject; });
    if (it != list.end()) {
        // This copy keeps the record alive after erase drops the list's share.
        std::shared_ptr<VendorLoadedObject> record = *it;
        list.erase(it);
        UnloadAndDestroyVendor(*record, deleteVehicle);
    }
    Loader().UnloadUnusedAssets();
}

// Finds cars listed in _vehicles. A car still held by a seller's record is not among them until it
// is bought or its seller is unloaded without it.
void AssetLoadHandler::Unload_Vehicle(engine::SceneObject& vehicleObject) {
    UnloadFirst(_vehicles, vehicleObject);
}

void AssetLoadHandler::Unload_AI_Buyer(engine::SceneObject& ai_buyer_object) {
    UnloadFirst(_vehicle_buyers, ai_buyer_object);
}

// With deleteCar false, the car is left standing and becomes an ordinary entry of _vehicles, to be
// removed later through Unload_Vehicle.
void AssetLoadHandler::Unload_MeetingPointSeller(engine::SceneObject& sellerObject, bool deleteCar) {
    UnloadFirstVendor(_vendors_meetingPoint, sellerObject, deleteCar);
}

void AssetLoadHandler::Unload_vendor(engine::SceneObject& vendorObject, bool deleteVehicle) {
    UnloadFirstVendor(_vendors, vendorObject, deleteVehicle);
}

// Clears the ordinary sellers together with their unsold cars, including sellers still loading.
// Cars already bought have left these records and survive; meeting-point sellers are not touched.
void AssetLoadHandler::Unload_Vendors() {
    VendorList released = std::move(_vendors);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
    // before the records are taken apart.
    _vendors.clear();
    for (const auto& record : released) UnloadAndDestroyVendor(*record, true);
    Loader().UnloadUnusedAssets();
}

// Keeps the ordinary sellers named in `vendors` and unloads the others with their cars. With
// sellers A and B standing, a third still loading and {A} passed in, A stays, B is destroyed and
// the third is cancelled.
void AssetLoadHandler::Unload_VendorsExcept(const std::vector<engine::SceneObject*>& vendors) {
    VendorList kept;
    VendorList released;
    for (const auto& record : _vendors) {
        const engine::SceneObject* vendor = record->vendor.Get();
        // The null test comes first so that a record without a placed seller is released even if
        // the caller's list happens to contain a null pointer.
        const bool keep =
            vendor != nullptr && std::find(vendors.begin(), vendors.end(), vendor) != vendors.end();
        (keep ? kept : released).push_back(record);
    }
    _vendors = std::move(kept);
    for (const auto& record : released) UnloadAndDestroyVendor(*record, true);
    Loader().UnloadUnusedAssets();
}
