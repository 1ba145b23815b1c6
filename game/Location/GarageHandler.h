#pragma once
// GarageHandler: the player's garage — the list of the player's placed cars, the sale bays,
// the rotation of buyer templates and the door shutter. Published as Instance.
//
// It also joins the cars to the saved garage file: ConnectSavedDataHooks (done when the garage
// is created, for the scene's SavedDataHandler) fills the file's world-side steps that concern
// the garage and its cars — queueing saved cars for placement, a purchase, putting a car on
// sale and taking it off, a price change, a sale and the renumbering after it. `hooks` holds
// the steps that belong to parts that join later (content loader, player, street sellers,
// meetings, sound).
//
// A bay is addressed by its index in _vehicleBays; indices outside the list (-1 included) name
// no bay. The car list may hold cars destroyed since; lookups skip them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Vehicle/VehicleHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SceneObject;
}
class SavedDataHandler;
class Vehicle;
class VehicleBay;

class GarageHandler : public engine::Component {
public:
    static GarageHandler* Instance() { return instance_; }

    static constexpr float kShutterSeconds = 1.0f;
    static constexpr float kShutterOpenDelay = 2.0f;  // real seconds after start

    VehicleHooks hooks;

    // ---- Scene set-up ----
    engine::Ref<engine::SceneObject> _spawnedVehicleParent;
    std::vector<engine::Ref<VehicleBay>> _vehicleBays;
    // Buyer character templates (world template names).
    std::vector<std::string> _assetReferences_buyersToSpawn;
    engine::Ref<engine::SceneObject> _shutterObject;

    engine::SceneObject* SpawnedVehicleParent() const { return _spawnedVehicleParent.Get(); }
    int TotalVehicleBays() const { return static_cast<int>(_vehicleBays.size()); }
    const std::vector<engine::Ref<Vehicle>>& AllPlayerVehicles() const { return _allPlayerVehicles; }

    // ---- Counters ----
    int NumberOfVehiclesOnSale = 0;
    int numberOfBuyersTillNow = 0;
    int NumberOfBuyersInGarage() const { return _numberOfBuyersInGarage; }
    // Negative values are ignored.
    void SetNumberOfBuyersInGarage(int value);

    // ---- Cars ----
    // Queues saved car `savedDataIndex` with the content loader; a record naming no catalogue
    // entry is skipped (logged) and stays in the file.
    void AddVehicleForSpawn(int savedDataIndex);
    void AddPlayerVehicle(Vehicle& vehicle);
    void RemovePlayerVehicle(Vehicle& vehicle, bool wasVehicleSold);
    Vehicle* GetvehicleFromSavedDataIndex(int savedDataIndex) const;
    // Lowers by one the saved index of every car above the removed one.
    void RefreshSavedVehicleIndexOfRemainingVehicles(int indexOfVehicleSold);

    // ---- Bays ----
    VehicleBay* Get_VehicleBay(int index) const;
    int Get_VehicleBayIndex(const VehicleBay& vehicleBay) const;
    // The first open bay holding no car but `currentVehicleInside`, or -1.
    int GetFreeVehicleBay(const Vehicle* currentVehicleInside) const;
    void PutVehicleInsideGarage(Vehicle& vehicle, bool vehicleTowedMessage);
    void VehicleWasPutOnSale(Vehicle& vehicle);

    // ---- Buyers ----
    // The next buyer template of the shuffled rotation; none when there are no templates.
    std::optional<std::string> GetBuyerToSpawn();

    // ---- Shutter ----
    void Toggle_Shutter_ActiveState(bool activeState);
    bool ShutterOpen() const { return _shutterOpen; }

    // ---- Saved garage file ----
    void ConnectSavedDataHooks(SavedDataHandler& saved);

    std::string_view TypeName() const override { return "GarageHandler"; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The saved file's steps, in the file's words.
    void MarkedForSale(int savedIndex);
    void RemovedFromSale(int savedIndex, int previousBay);
    void SalePriceChanged(int savedIndex);
    void VehiclePurchased(int savedIndex, engine::SceneObject& vehicleObject);
    void VehicleSold(int savedIndex);
    void PrepareShutter();

    static inline GarageHandler* instance_ = nullptr;
    int _maxBuyersAllowedToSpawn = 0;
    int _buyerAssetReferenceIndex = -1;
    bool _shutterOpen = false;
    int _numberOfBuyersInGarage = 0;
    std::vector<engine::Ref<Vehicle>> _allPlayerVehicles;
    engine::TweenHandle _shutterHeight;
    engine::TweenHandle _shutterScale;
};
