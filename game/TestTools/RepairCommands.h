#pragma once
// RepairCommands: the automation console's view of the repair shop.
//   state -> "repair"   the cars in the shop (object paths, in order of entry), whether a
//                       repair is in progress, its phase (idle, lifting, repairing, lowering),
//                       the car on the lift, the repair's length and seconds left, the fee
//                       charged, and the mechanic's phase and whether he can be talked to
//   damage TARGET PART_TYPE...
//                       hits parts of the car at the scene path TARGET through its condition's
//                       damage path, as a collision would: each named part (a VehiclePartType
//                       name, or "all" for every part) takes one hit; a name given twice hits
//                       twice. The damaged look goes on as when the player gets out. Refused
//                       while the tutorial is not complete (hits do not count then).

namespace engine {
class World;
class Console;
}  // namespace engine

class RepairCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
};
