#pragma once
// VehicleAssetReference: the two loadable templates of one car model — the parked car, which
// can be looked at, bought, sold and repaired, and the drivable car with its physics
// controller. The names are world template names; an empty name means the model has no such
// template and nothing can place it.

#include <string>
#include <utility>

struct VehicleAssetReference {
    std::string assetReference_vehicle;
    std::string assetReference_controllableVehicle;

    VehicleAssetReference() = default;
    VehicleAssetReference(std::string vehicle, std::string controllableVehicle)
        : assetReference_vehicle(std::move(vehicle)),
          assetReference_controllableVehicle(std::move(controllableVehicle)) {}

    // Both templates are named.
    bool IsValid() const {
        return !assetReference_vehicle.empty() && !assetReference_controllableVehicle.empty();
    }

    bool operator==(const VehicleAssetReference&) const = default;
};
