#pragma once
// VehicleConsole: the automation console's vehicle commands and state section.
//   spawn CATALOGUE_INDEX [x y z] [drivable]
//                                   places the parked (or drivable) model of a catalogue entry
//                                   (a car that is nobody's) at the point, the origin by
//                                   default; a model placed twice gets "_2", "_3", ... so each
//                                   car has its own path
//   drive THROTTLE STEER SECONDS|hold [BRAKE [HANDBRAKE]]
//                                   drives the player's car (or, with the player on foot, the
//                                   one drivable car) for SECONDS, then lets go of the pedals;
//                                   `hold` sets the inputs and keeps them, no frame passes
//   drivecar PATH THROTTLE STEER SECONDS|hold [BRAKE [HANDBRAKE]]
//                                   the same for the drivable car at PATH
//   state -> "vehicles"             the catalogue size, every placed car and the garage

namespace engine {
class World;
class Console;
}  // namespace engine

class VehicleConsole {
public:
    // How far from the world's origin a position typed into the console may lie, in metres on
    // each axis (the town spans a few hundred).
    static constexpr float kMaxCoordinate = 10000.0f;
    // The longest `drive` in seconds.
    static constexpr float kMaxDriveSeconds = 600.0f;

    static void Register(engine::World& world, engine::Console& console);
};
