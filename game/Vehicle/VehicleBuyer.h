#pragma once
// VehicleBuyer: what a car on sale needs of the buyers it sends for. The buyer character
// derives from it; the defaults do nothing, so a car works with any buyer that registers.
//
// A buyer registers with its car when it starts (Vehicle::AddBuyerRef) and unregisters when it
// is dismissed (Vehicle::RemoveAndDeleteBuyer); being sent away does not unregister it, it
// first walks off.

#include "AI_Bots/AI.h"

class VehicleBuyer : public AI {
public:
    // Sent away: the car was taken off sale, sold, or its price changed. Called once or more.
    virtual void Refused() {}
    // The car's stand points are about to be hidden: remember where the buyer was heading.
    virtual void Remember_NavigationDestination() {}
    // The car was sold to this buyer.
    virtual void VehiclePurchased() {}

    std::string_view TypeName() const override { return "VehicleBuyer"; }
};
