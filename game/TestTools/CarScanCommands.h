#pragma once
// CarScanCommands: the automation console's view of the car's detail card and inspection.
//   state -> "inspection"   the inspection sequence's step (0: none runs) and, while the deal
//                           panel is open, its detail card: the car, its texts, both bars, the
//                           shown part markers, and whether the covers and buttons show;
//                           the scanner (path, shown, position) and the card's car body
//                           (path, layer, material names)

namespace engine {
class World;
class Console;
}  // namespace engine

class CarScanCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
};
