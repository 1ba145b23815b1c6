#pragma once
// VehicleConsole: the automation console's vehicle command and state section.
//   spawn CATALOGUE_INDEX [x y z]   places the parked model of a catalogue entry (a car that
//                                   is nobody's) at the point, the origin by default
//   state -> "vehicles"             the catalogue size, every placed car and the garage

namespace engine {
class World;
class Console;
}  // namespace engine

class VehicleConsole {
public:
    static void Register(engine::World& world, engine::Console& console);
};
