#pragma once
// TestPanelCommands: the test tooling's operations and the game's sections of the console's
// state snapshot. `testpanel wipe | tutorial-done | cash N | coins N | inspection N |
// haggle N | speed 10|1 | car N [X Z HEADING]`.

#include <glm/glm.hpp>

namespace engine {
class World;
class Console;
}  // namespace engine

class TestPanelCommands {
public:
    // Where `testpanel car` puts a car by default: the main street beside the garage, facing
    // the district.
    static constexpr glm::vec3 kCarPosition{0.0f, 0.0f, 20.0f};
    static constexpr float kCarHeading = 270.0f;
    // The most frames `testpanel car` waits for its car to load.
    static constexpr int kCarLoadFrames = 120;

    // `wipeAndRestart` is what `testpanel wipe` runs: the game's delete-everything-and-restart.
    static void Register(engine::World& world, engine::Console& console,
                         void (*wipeAndRestart)(engine::World& world));
};
