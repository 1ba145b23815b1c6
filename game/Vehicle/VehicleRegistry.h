#pragma once
// VehicleRegistry: one entry of the vehicle catalogue — a car model's names and numbers, the
// factors that price it, and its two templates.
//
// A plain record. Copying shares the parts list (it is never changed after loading), so a
// duplicate is as cheap as the original. The price helpers are the catalogue's money products:
// every one goes through MoneyProduct (single precision, truncated toward zero), so the seller,
// the haggle slider and the ad all price a model the same way.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "General/Enums.h"
#include "General/SavedVehicleData.h"
#include "Vehicle/VehicleAssetReference.h"

struct VehicleRegistry {
    // A (low, high) range of factors.
    using FactorRange = std::pair<float, float>;

    std::string vehicleName;
    std::string manufacturerName;
    int modelYear = 0;
    int mileage = 0;
    bool gearboxTypeManual = false;
    int maxSpeed = 0;      // km/h, top speed of the drivable model
    int torqueOutput = 0;  // N·m, limited to 350..2000 when applied
    int minRotation = 0;   // idle rpm
    int maxRotation = 0;   // rpm limit
    int retailValue = 0;
    float minPriceDrop = 0.0f;  // share of a seller's first price he comes down to
    float maxPriceDrop = 0.0f;  // floor of the haggle slider, as a share of the first price
    FactorRange crashedPriceTag{0.0f, 0.0f};
    FactorRange perfectPriceTag{0.0f, 0.0f};
    FactorRange districtPriceDrop{0.0f, 0.0f};
    int maxHaggleTries = 0;
    int cleanFee = 0;
    int restorePricePerPiece = 0;
    std::shared_ptr<const std::vector<VehiclePartIntegrity>> vehiclePartsIntegrity;
    VehicleType vehicleType = VehicleType::none;
    VehiclePriceTier vehiclePriceTier = VehiclePriceTier::Tier_1;
    VehicleSubclass vehicleSubclass = VehicleSubclass::none;
    VehicleGroups vehicleGroup = VehicleGroups::none;
    VehicleAssetReference vehicleAssetReference;

    // "Maker Model", as lists and buttons show it.
    std::string DisplayName() const { return manufacturerName + " " + vehicleName; }

    // ---- Money products of this model ----
    // retailValue x factor (a seller's first price from one of the ranges).
    int RetailValueTimes(float factor) const;
    // The lowest price a seller asking `initialPrice` goes to (minPriceDrop).
    int FinalPriceForHaggle(int initialPrice) const;
    // The floor of the haggle slider against `initialPrice` (maxPriceDrop).
    int HaggleSliderFloor(int initialPrice) const;
    // The market value of a car on sale: the tier's market factor (which for the top tier
    // depends on retailValue) times `baseValue`.
    int MarketValue(int baseValue) const;
    float MarketValueFactor() const;
};
