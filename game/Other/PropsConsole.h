#pragma once
// PropsConsole: the automation console's hold on the world props.
//   highlight PATH on|off   shows or hides the highlight of the object at PATH (it must carry an
//                           ObjectHighlightController)
//   state -> "props"        the breakable zone (active, radius), every breakable prop (path,
//                           kinematic, knocked over, sinking, active) and the shown highlights

namespace engine {
class World;
class Console;
}  // namespace engine

class PropsConsole {
public:
    static void Register(engine::World& world, engine::Console& console);
};
