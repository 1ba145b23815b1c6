#pragma once
// PlayerVehicleEntry: the car half of the player — getting into one of the player's cars (a
// parked car is swapped for its drivable model first, and taken off sale when it was on sale)
// and out of it onto the first free place beside it. The PlayerHandler members that do it
// (InteractWithVehicle, GetIn, GetOut, SwapToDrivable, SwapFailed, ControllableVehicleLoaded,
// ExitVehicle, GetPositionFromAllPossiblePositions) are defined in PlayerVehicleEntry.cpp; the
// places tried on the way out, in the order tried, are the table below.

#include <array>

#include <glm/glm.hpp>

namespace engine {
class BoxCollider;
}

namespace PlayerVehicleEntry {

// One place to get out at, around the car's boundary box centre: `side` times the side
// distance (half the box's width plus a little, plus the player's half width) along the box's
// right; `along` times the box's length along its forward, plus `beyondEnd` times the player's
// half width.
struct ExitPlace {
    float side = 0.0f;
    float along = 0.0f;
    float beyondEnd = 0.0f;
};

// Left side front to back, then the right side, then behind and in front of the car.
inline constexpr std::array<ExitPlace, 12> kExitPlaces = {{
    {-1.0f, 0.0f, 0.0f},
    {-1.0f, -0.25f, 0.0f},
    {-1.0f, -0.5f, 0.0f},
    {-1.0f, 0.25f, 0.0f},
    {-1.0f, 0.5f, 0.0f},
    {1.0f, 0.0f, 0.0f},
    {1.0f, -0.25f, 0.0f},
    {1.0f, -0.5f, 0.0f},
    {1.0f, 0.25f, 0.0f},
    {1.0f, 0.5f, 0.0f},
    {0.0f, -0.5f, -1.0f},
    {0.0f, 0.5f, 1.0f},
}};

// The world point of exit place `counter` beside `box` for a player of scale `playerScale`;
// the zero vector past the end of the table.
glm::vec3 ExitPlacePosition(const engine::BoxCollider& box, float playerScale, int counter);

}  // namespace PlayerVehicleEntry
