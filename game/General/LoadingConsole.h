#pragma once
// LoadingConsole: the automation console's view of loaded content and a placing helper.
//   state -> "loaded"   every instance the content loader placed (cars, buyers, sellers with
//                       their cars and chairs) with the status of its load handle, the loads
//                       in flight, the loader's live handles, and the open panels
//   goto PATH           puts the object "Player" in front of the object at PATH, facing it

namespace engine {
class World;
class Console;
}  // namespace engine

class LoadingConsole {
public:
    static constexpr float kGotoDistance = 3.0f;

    static void Register(engine::World& world, engine::Console& console);
};
