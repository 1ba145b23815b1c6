/*
 * Derives a model's prices from its factors; a product of 499.5 becomes 499.
 */
#include "Vehicle/VehicleRegistry.h"

#include "General/GeneralData.h"
#include "General/Money.h"

int VehicleRegistry::RetailValueTimes(float factor) const { return MoneyProduct(retailValue, factor); }

int VehicleRegistry::FinalPriceForHaggle(int initialPrice) const {
    return MoneyProduct(initialPrice, minPriceDrop);
}

int VehicleRegistry::HaggleSliderFloor(int initialPrice) const {
    return MoneyProduct(initialPrice, maxPriceDrop);
}

float VehicleRegistry::MarketValueFactor() const {
    return GeneralData::ValueIncreasePercentageForMarket(vehiclePriceTier, retailValue);
}

// The factor depends on this entry's tier and retailValue, never on baseValue, which is just the
// amount being multiplied.
int VehicleRegistry::MarketValue(int baseValue) const { return MoneyProduct(baseValue, MarketValueFactor()); }
