#pragma once
// VehiclePartMarker: marks a child object of a car as a part that collisions are reported on
// (a bumper, a door, a wing). VehicleController passes the marked object nearest to the
// contact point to its collision hook.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class VehiclePartMarker : public Cloneable<VehiclePartMarker> {
public:
    std::string partName;  // free text for the game (which part to dent, which to price)

    std::string_view TypeName() const override { return "VehiclePartMarker"; }
};

}  // namespace engine
