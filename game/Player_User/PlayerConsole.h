#pragma once
// PlayerConsole: the automation console's hold on the player.
//   move X Y SECONDS   walks as if the joystick were held at (X right, Y forward) for SECONDS
//   look DYAW DPITCH   turns the view by the given degrees
//   aim PATH           aims at the marked object at PATH (the buttons follow)
//   enter              gets into the held car as the Interact button does (the walking controls
//                      go; a parked car is swapped for its drivable model first)
//   exit               gets out of the car being driven as the Exit button does (the driving
//                      controls go, the walking controls come back)
//   state -> "player"  aimed object, shown buttons, region, position, driving

namespace engine {
class World;
class Console;
}  // namespace engine

class PlayerConsole {
public:
    // The longest `move`, in seconds of game time, and the largest turn of one `look`, in degrees.
    static constexpr float kMaxMoveSeconds = 1'000'000.0f;
    static constexpr float kMaxLookDegrees = 3600.0f;

    static void Register(engine::World& world, engine::Console& console);
};
