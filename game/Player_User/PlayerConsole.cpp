/*
 * Lets the automation console play as the player: walk, turn, aim, and get in or out of a car.
 * Each command checks its arguments first, then looks up the current player, then acts, so a
 * malformed call changes nothing. Aim, enter and exit answer with the same snapshot that the state
 * section gives, which lets a script see the result without a second request.
 */
#include "Player_User/PlayerConsole.h"

#include <string>

#include <glm/glm.hpp>

#include "General/Enums.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerHandler.h"
#include "UI/InterfaceManager.h"
#include "UI/VehicleControlsView.h"
#include "Vehicle/Vehicle.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// Looked up on every call and null when there is no reference manager or no player, so callers
// must test it.
PlayerHandler* Player() {
    ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->playerHandler.Get() : nullptr;
}

// Without a game manager this counts as not driving.
bool Driving() {
    const GamePlayManager* manager = GamePlayManager::Instance();
    return manager != nullptr && manager->DrivingVehicle();
}

bool Shown(const engine::SceneObject* object) { return object != nullptr && object->IsActiveInHierarchy(); }

// The whole section is null without a player. Otherwise the aimed object, its type and the held
// car are null when absent, while buttons is an array that stays empty without a HUD.
Json State() {
    const PlayerHandler* player = Player();
    if (player == nullptr) return Json(nullptr);
    const InteractableObject* aimed = player->GetInteractableObject();
    const InterfaceManager* hud = InterfaceManager::Instance();
    Json buttons = Json::array();
    if (hud != nullptr && Shown(hud->InterectButton())) buttons.push_back("interact");
    if (hud != nullptr && Shown(hud->TalkButton())) buttons.push_back("talk");
    const glm::vec3 p = player->GetTransform().Position();
    const Vehicle* car = player->GetVehicle();
    return {{"aimed", aimed != nullptr ? Json(aimed->GetObject().Path()) : Json(nullptr)},
            {"aimedType",
             aimed != nullptr ? Json(std::string(EnumName(aimed->_interactableObjectType))) : Json(nullptr)},
            {"vehicle", car != nullptr ? Json(car->GetObject().Path()) : Json(nullptr)},
            {"buttons", buttons},
            {"region", std::string(EnumName(GeneralData::Instance().currentRegion))},
            {"position", Json::array({p.x, p.y, p.z})},
            {"driving", Driving()},
            {"detecting", player->CanDetectInteractables()}};
}

CommandResult Move(const engine::Console::Args& args) {
    using engine::Console;
    float x = 0.0f, y = 0.0f, seconds = 0.0f;
    // The count is tested before any argument is read. A value outside its range fails the whole
    // command: "move 0.5 2 3" is refused because Y is above 1.
    if (args.size() != 3 || !Console::ParseFloat(args[0], -1.0f, 1.0f, &x) ||
        !Console::ParseFloat(args[1], -1.0f, 1.0f, &y) ||
        !Console::ParseFloat(args[2], 0.0f, PlayerConsole::kMaxMoveSeconds, &seconds)) {
        return CommandResult::Error(
            "usage: move X Y SECONDS (X and Y from -1 to 1, SECONDS from 0 to 1000000)");
    }
    PlayerHandler* player = Player();
    if (player == nullptr) return CommandResult::Error("no player");
    // This hands the move to the player and answers at once, so the reply repeats the request and
    // does not tell where the player ended up.
    player->SetScriptedMove({x, y}, seconds);
    return CommandResult::Ok({{"move", Json::array({x, y})}, {"seconds", seconds}});
}

CommandResult Look(const engine::Console::Args& args) {
    float yaw = 0.0f, pitch = 0.0f;
    constexpr float kMax = PlayerConsole::kMaxLookDegrees;
    if (args.size() != 2 || !engine::Console::ParseFloat(args[0], -kMax, kMax, &yaw) ||
        !engine::Console::ParseFloat(args[1], -kMax, kMax, &pitch)) {
        return CommandResult::Error("usage: look DYAW DPITCH (degrees from -3600 to 3600)");
    }
    PlayerHandler* player = Player();
    if (player == nullptr) return CommandResult::Error("no player");
    player->Look(yaw, pitch);
    // The reply is the heading read from the transform, not the DYAW that was asked for.
    return CommandResult::Ok({{"yaw", player->GetTransform().EulerAngles().y}});
}

CommandResult Aim(engine::World& world, const engine::Console::Args& args) {
    if (args.size() != 1) return CommandResult::Error("usage: aim PATH");
    PlayerHandler* player = Player();
    if (player == nullptr) return CommandResult::Error("no player");
    engine::SceneObject* target = world.Find(args[0]);
    const std::string shown = engine::Console::Echo(args[0]);
    if (target == nullptr) return CommandResult::Error("no object at '" + shown + "'");
    // The path may name an existing object and still fail here, so the two errors differ.
    if (!player->AimAt(target)) return CommandResult::Error("'" + shown + "' is not interactable");
    return CommandResult::Ok(State());
}

// Serves both commands; getIn tells which one was called.
CommandResult Enter(bool getIn, const engine::Console::Args& args) {
    if (!args.empty()) return CommandResult::Error(getIn ? "usage: enter" : "usage: exit");
    PlayerHandler* player = Player();
    if (player == nullptr) return CommandResult::Error("no player");
    // Equal values mean the player is already in the wanted state: enter while driving (true,
    // true) or exit on foot (false, false).
    if (getIn == Driving()) return CommandResult::Error(getIn ? "already driving" : "not driving");
    if (player->GetVehicle() == nullptr) return CommandResult::Error("no car held; aim at one first");
    InterfaceManager* hud = InterfaceManager::Instance();
    ReferenceManager* refs = ReferenceManager::Instance();
    VehicleControlsView* controls = refs != nullptr ? refs->vehicleControlsView.Get() : nullptr;
    // Exit prefers the driving panel. Without one it falls through to the branch below, where
    // InteractWithVehicle serves both directions.
    if (!getIn && controls != nullptr) {
        // The Exit button's path: out of the car, the walking controls back, the panel gone.
        controls->ExitVehicle();
    } else {
        // The Interact button's path on a car: the walking controls go, the player gets in.
        if (hud != nullptr && getIn) hud->Change_FPS_Controls_ActiveState(false);
        // The walking controls are hidden before getting in and shown only after getting out.
        player->InteractWithVehicle();
        if (hud != nullptr && !getIn) hud->Change_FPS_Controls_ActiveState(true);
    }
    return CommandResult::Ok(State());
}

}  // namespace

// Only aim needs the world, to find its target by path, so the world must outlive that handler.
// The other handlers capture nothing and reach the player through the reference manager when they
// run.
void PlayerConsole::Register(engine::World& world, engine::Console& console) {
    engine::World* w = &world;
    console.AddCommand("move", "move X Y SECONDS",
                       [](const engine::Console::Args& args) { return Move(args); });
    console.AddCommand("look", "look DYAW DPITCH",
                       [](const engine::Console::Args& args) { return Look(args); });
    console.AddCommand("aim", "aim PATH", [w](const engine::Console::Args& args) { return Aim(*w, args); });
    console.AddCommand("enter", "enter", [](const engine::Console::Args& args) { return Enter(true, args); });
    console.AddCommand("exit", "exit", [](const engine::Console::Args& args) { return Enter(false, args); });
    console.AddStateSection("player", [] { return State(); });
}
