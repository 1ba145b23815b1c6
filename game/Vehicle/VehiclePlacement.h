#pragma once
// VehiclePlacement: finds room for a car before it is placed, and puts back on the ground a car
// that fell through it.
//
// A car placed into another one is pushed out by the physics, and a drivable car pushed
// downwards goes through the thin ground and falls for ever. So a car is only placed where
// nothing solid fills its body's box (a little larger than the body, lifted off the ground):
// at the point asked for when that is free, else at the nearest free place in the rows of
// car-sized places beside and along it (up to kSearchRings rows out) that has ground under it,
// else nowhere, with the reason. A car found below the world's floor (WorldExtent) is put on
// the nearest road or parking spot with room for it, standing upright and at rest.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "General/Enums.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class Vehicle;

class VehiclePlacement {
public:
    static constexpr const char* kLabel = "VehiclePlacement";
    // The group of the road floors in the world layout.
    static constexpr const char* kRoadsName = "Roads";
    // Room kept free around a placed car's body, in metres, on each side.
    static constexpr float kClearance = 0.25f;
    // Rows of places looked at around a taken one.
    static constexpr int kSearchRings = 3;
    // How far below the floor a car's origin must be to count as fallen, in metres.
    static constexpr float kFallDepth = 0.5f;

    struct Result {
        std::optional<glm::vec3> position;  // where the car goes; none: nowhere (see why)
        bool movedAside = false;            // the point asked for was taken
        std::string why;                    // why there is no place
    };

    // A place for a car of `type` facing `heading` degrees about +Y, as near `at` as there is
    // room. `ignore` (and its children) does not count as in the way: the car being moved.
    static Result FindFreePlace(engine::World& world, VehicleType type, const glm::vec3& at, float heading,
                                const engine::SceneObject* ignore = nullptr);
    // The path of something solid in the room a car of `type` takes at `at`, or empty.
    static std::string Obstacle(engine::World& world, VehicleType type, const glm::vec3& at, float heading,
                                const engine::SceneObject* ignore = nullptr);
    // Whether a car at `position` has fallen below the world's floor (or off every number).
    static bool HasFallen(engine::World& world, const glm::vec3& position);
    // Puts the car on the nearest road or parking spot with room for it, upright and at rest,
    // and logs it. False (logged) when no place was found; the car is left where it is.
    static bool PutBack(Vehicle& vehicle);
};
