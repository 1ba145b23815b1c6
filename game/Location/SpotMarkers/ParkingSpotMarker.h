#pragma once
// ParkingSpotMarker: a place inside the garage where one of the player's own cars is parked.
// The index is the spot's position in the garage's list of spots, counted in layout order.

#include <string_view>

#include "engine/scene/Component.h"

class ParkingSpotMarker : public engine::Component {
public:
    int index = -1;

    std::string_view TypeName() const override;
};
