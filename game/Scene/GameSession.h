#pragma once
// GameSession: installs the game into a world: the game scene (its managers declared in
// their order of start), the automation console's game commands and state sections, and
// the restart that every "start again" path shares.
// Every hook of the game, where it is filled and which stay empty on purpose: README.md in
// this folder.

namespace engine {
class World;
class Console;
class SceneObject;
}  // namespace engine
class ReferenceManager;
class GarageHandler;
class SavedDataHandler;
class PlayerHandler;
class TouchInput;
class VirtualJoystick;

class GameSession {
public:
    static constexpr int GameSceneIndex = 0;
    static constexpr const char* LogFileName = "usedcars.log";
    static constexpr const char* PreferencesFileName = "preferences.sqlite";
    static constexpr const char* LogPrefix = "ZR_Pellory: > ";

    // Registers the scene and the console commands; the caller then loads the scene.
    static void Install(engine::World& world, engine::Console& console);
    // The game is about to end (the world still stands): unsaved changes are written again.
    static void Quitting();
    // Lets go of the services Install handed to the process-wide settings object.
    static void Uninstall();
    static void BuildGameScene(engine::World& world);
    // The player's body (character controller) and eyes (the walking view's virtual camera).
    static void BuildPlayer(engine::World& world, PlayerHandler& player);
    // Points the garage at its places in the world (bays, shutter, parent of placed cars) and
    // at the player and the sound it acts on.
    static void ConnectGarage(engine::World& world, GarageHandler& garage);
    // The saved garage file's steps outside the garage: the wallet, meetings, ad photos.
    static void ConnectSavedData(SavedDataHandler& saved);
    // The panel loader with the template name of each panel.
    static void BuildResourceHandler(engine::World& world);
    // The HUD and the panels that live in the scene (the pause panel).
    static void BuildInterface(engine::World& world, ReferenceManager& refs);
    // The floating on-screen stick in the walking controls.
    static VirtualJoystick* BuildJoystick(engine::World& world, engine::SceneObject* controls);
    // The drag-to-look area over the rest of the walking controls.
    static TouchInput* BuildLookArea(engine::World& world, engine::SceneObject* controls);
    // The HUD's cash, coin and level displays and the wallet that animates them.
    static void BuildWallet(engine::World& world, engine::SceneObject* canvas, engine::SceneObject* hud,
                            ReferenceManager& refs);
    // Discards the settings object and reloads the game scene at the end of the frame.
    static void Restart(engine::World& world);
    // Tears the scene down, deletes the player's data (files and preferences) and builds the
    // scene again: at once between frames (a console command), at the frame's end inside one.
    static void WipeAndRestart(engine::World& world);
};
