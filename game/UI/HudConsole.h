#pragma once
// HudConsole: automation commands for the heads-up display. `alerts` reports the alert box: the
// alert on screen (its text and buttons) and how many wait behind it. The HUD's buttons are
// reached with the built-in `ui` and `tap` commands.

namespace engine {
class World;
class Console;
}  // namespace engine

class HudConsole {
public:
    static void Register(engine::World& world, engine::Console& console);
};
