#pragma once
// DistrictCommands: the automation console's view of the residential district.
//   state -> "district"   loaded, pending load or unload, and per spot: its path, whether it
//                         is active (in view) and free, its seller and car (object names or
//                         null), whether the seller sits and is priced, and his asking price
//   district load|unload  places or releases the district's sellers at once (a test helper;
//                         through the game manager once the tutorial is done, else directly)

namespace engine {
class World;
class Console;
}  // namespace engine

class DistrictCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
};
