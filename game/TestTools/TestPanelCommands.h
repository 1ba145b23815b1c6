#pragma once
// TestPanelCommands: the test tooling's operations and the game's sections of the console's
// state snapshot. `testpanel wipe | tutorial-done | cash N | coins N | inspection N |
// haggle N | speed 10|1`.

namespace engine {
class World;
class Console;
}  // namespace engine

class TestPanelCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
};
