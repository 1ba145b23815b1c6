/*
 * Lets a test or script place cars, drive them and read their state through the automation
 * console. Register binds the commands and the state section to one world and one console. The two
 * driving commands differ only in how they find a controller, by CarToDrive or by CarAt, and then
 * share Drive, which checks the inputs, sets them and may step frames. Failures come back as
 * CommandResult errors with a text for the user, and arguments are checked before the world is
 * changed.
 */
#include "Vehicle/VehicleConsole.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "Location/GarageHandler.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehiclePlacement.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Vehicle/VehicleTemplates.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// Each text serves as the command's registered help and as the usage part of its error messages,
// so the two cannot drift apart.
constexpr const char* kDriveUsage = "drive THROTTLE STEER SECONDS|hold [BRAKE [HANDBRAKE]]";
constexpr const char* kDriveCarUsage = "drivecar PATH THROTTLE STEER SECONDS|hold [BRAKE [HANDBRAKE]]";

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// How far from the world's origin a console position may lie, in metres on each axis.
constexpr float kMaxCoordinate = VehicleConsole::kMaxCoordinate;

CommandResult Spawn(engine::World& world, const engine::Console::Args& args) {
    const char* usage = "usage: spawn CATALOGUE_INDEX [x y z] [drivable]";
    engine::Console::Args words = args;
    // The optional word is taken off the end first, which leaves either the index alone (1 word)
    // or the index with a full point (4 words). A partial point such as "spawn 3 10 20" is
    // refused.
    bool drivable = !words.empty() && words.back() == "drivable";
    if (drivable) words.pop_back();
    if (words.size() != 1 && words.size() != 4) return CommandResult::Error(usage);
    int index = 0;
    if (!engine::Console::ParseInt(words[0], &index))
        return CommandResult::Error(std::string(usage) + " (the index is a whole number)");
    glm::vec3 at(0.0f);
    // Words 1 to 3 fill x, y and z, hence the i - 1. With only an index given the loop does not
    // run and the point stays at the origin.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (!engine::Console::ParseFloat(words[i], -kMaxCoordinate, kMaxCoordinate,
                                         &at[static_cast<int>(i - 1)]))
            return CommandResult::Error(std::string(usage) + " ('" + engine::Console::Echo(words[i]) +
                                        "' is not a number from -10000 to 10000)");
    }
    const VehicleRegistryData& catalogue = VehicleRegistryData::Of(world);
    // Has to come before the lookup below, since the index is whatever number the user typed,
    // negative ones included.
    if (!catalogue.IsValidIndex(index)) {
        return CommandResult::Error("no catalogue entry " + words[0] + " (the catalogue has " +
                                    std::to_string(catalogue.Count()) + ")");
    }
    const VehicleRegistry& entry = catalogue.vehicleRegistries[static_cast<std::size_t>(index)];
    // A catalogue entry that had problems keeps its index but has no template names, so a valid
    // index alone does not mean the car can be placed.
    if (!entry.vehicleAssetReference.IsValid()) {
        return CommandResult::Error("catalogue entry " + words[0] + " cannot be placed (see the log)");
    }
    // A car placed into another one would push it through the ground: find room first.
    const VehiclePlacement::Result place =
        VehiclePlacement::FindFreePlace(world, entry.vehicleType, at, 0.0f);
    // An empty position means no room was found; `why` then carries the reason for the reply.
    if (!place.position) return CommandResult::Error("spawn: " + place.why);
    // Kept because `at` is overwritten next; the reply gives both points so that a script can tell
    // where the car really stands.
    const glm::vec3 asked = at;
    at = *place.position;
    // Instantiate looks the template up by name, so the templates have to be registered by then.
    VehicleTemplates::EnsureRegistered(world);
    const std::string& templateName = drivable
                                          ? entry.vehicleAssetReference.assetReference_controllableVehicle
                                          : entry.vehicleAssetReference.assetReference_vehicle;
    // glm's quaternion constructor takes w first, so this is the identity: the car is placed
    // unrotated, matching the 0 heading used in the search for room.
    engine::SceneObject* car = world.Instantiate(templateName, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (car == nullptr) return CommandResult::Error("the template of entry " + words[0] + " is missing");
    car->MakeNameUniqueAmongSiblings();  // a second car of a model is "<model>_2", and so on
    // The path is read after the renaming, so the reply holds the final path, the one a later
    // drivecar needs.
    return CommandResult::Ok({{"object", car->Path()},
                              {"vehicleRegistryIndex", index},
                              {"name", entry.DisplayName()},
                              {"position", Vec(at)},
                              {"requestedPosition", Vec(asked)},
                              {"movedAside", place.movedAside},
                              {"drivable", drivable}});
}

// The controller of the car the player drives, or null when the player is on foot.
engine::VehicleController* PlayersCar() {
    // Follows the chain from the managers to the player, the car and its controller, and gives
    // null at the first missing link. DrivingVehicle is asked as well, because holding a car is
    // not the same as driving it.
    const GamePlayManager* manager = GamePlayManager::Instance();
    const ReferenceManager* refs = ReferenceManager::Instance();
    const PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
    if (manager == nullptr || !manager->DrivingVehicle() || player == nullptr) return nullptr;
    const Vehicle* vehicle = player->GetVehicle();
    const ControllableVehicle* drivable = vehicle != nullptr ? vehicle->Controllable() : nullptr;
    return drivable != nullptr ? drivable->physicsController.Get() : nullptr;
}

// The controller `drive` takes: the player's car, or else the one drivable car in the world.
engine::VehicleController* CarToDrive(engine::World& world, std::string* error) {
    // The player's car wins even when other drivable cars exist; the search below runs only
    // without it.
    if (engine::VehicleController* car = PlayersCar()) return car;
    engine::VehicleController* found = nullptr;
    for (ControllableVehicle* car : world.FindObjectsOfType<ControllableVehicle>()) {
        // Cars about to be destroyed or without a controller are passed over, so they do not make
        // the choice ambiguous either.
        if (car->IsDestroyQueued() || car->physicsController.Get() == nullptr) continue;
        // A second usable car ends the search with an error rather than driving whichever came
        // first.
        if (found != nullptr) {
            *error = "the player is not driving and there are several drivable cars: drivecar PATH ...";
            return nullptr;
        }
        found = car->physicsController.Get();
    }
    if (found == nullptr) *error = "no drivable car in the world (spawn N x y z drivable)";
    return found;
}

// The controller of the drivable car at `path`, or null with *error set.
engine::VehicleController* CarAt(engine::World& world, const std::string& path, std::string* error) {
    engine::SceneObject* object = world.Find(path);
    if (object == nullptr) {
        *error = "no object " + engine::Console::Echo(path);
        return nullptr;
    }
    // Being found is not enough: the object also needs the drivable component and a live
    // controller. Both lacks give the same message, distinct from the one for an unknown path.
    const ControllableVehicle* car = object->GetComponent<ControllableVehicle>();
    engine::VehicleController* controller = car != nullptr ? car->physicsController.Get() : nullptr;
    if (controller == nullptr) *error = engine::Console::Echo(path) + " is not a drivable car";
    return controller;
}

// Sets the inputs of `controller` from THROTTLE STEER SECONDS|hold [BRAKE [HANDBRAKE]]. For
// SECONDS it holds them while that many seconds of frames pass, then lets go of the pedals and
// the wheel; with `hold` no frame passes and the inputs stay until the car is driven again.
CommandResult Drive(engine::Console& console, engine::VehicleController* controller, const std::string& usage,
                    const engine::Console::Args& args) {
    // This check must stay ahead of any use of `controller`: the drive command passes null when it
    // got fewer than three arguments and relies on being turned away here.
    if (args.size() < 3 || args.size() > 5) return CommandResult::Error("usage: " + usage);
    const bool hold = args[2] == "hold";
    // THROTTLE and STEER from -1 to 1, SECONDS from 0, BRAKE and HANDBRAKE from 0 to 1.
    struct Range {
        float min, max;
        const char* what;
    };
    // Row i belongs to argument i, and the size check above keeps i within the five rows. A new
    // argument needs its row at the same place.
    static constexpr Range kRanges[] = {{-1.0f, 1.0f, "from -1 to 1"},
                                        {-1.0f, 1.0f, "from -1 to 1"},
                                        {0.0f, VehicleConsole::kMaxDriveSeconds, "from 0 to 600 seconds"},
                                        {0.0f, 1.0f, "from 0 to 1"},
                                        {0.0f, 1.0f, "from 0 to 1"}};
    std::vector<float> v;
    for (std::size_t i = 0; i < args.size(); ++i) {
        float value = 0.0f;
        // The word "hold" is no number, but a 0 is stored for it so that v keeps the positions of
        // args and v[3] is still the brake.
        if (hold && i == 2) {
            v.push_back(0.0f);
            continue;
        }
        if (!engine::Console::ParseFloat(args[i], kRanges[i].min, kRanges[i].max, &value))
            return CommandResult::Error("usage: " + usage + " ('" + engine::Console::Echo(args[i]) +
                                        "' is not a number " + kRanges[i].what + ")");
        v.push_back(value);
    }
    // A test helper: it takes the wheel as the player would when getting in.
    controller->canControl = true;
    // Reached only once every argument has parsed, so a mistyped command leaves the car's inputs
    // as they were.
    if (!controller->IsEngineRunning()) controller->StartEngine();
    controller->throttle = v[0];
    controller->steering = v[1];
    // A pedal left out is set to 0 rather than left alone, so a plain "drive 1 0 2" also releases
    // a handbrake pulled by an earlier command.
    controller->brake = v.size() > 3 ? v[3] : 0.0f;
    controller->handbrake = v.size() > 4 ? v[4] : 0.0f;
    if (!hold) {
        // Frames run the game, which may destroy the car meanwhile. The Ref shows that afterwards,
        // where the raw pointer would dangle.
        engine::Ref<engine::VehicleController> held = controller;
        // Rounds up to whole frames. The small subtraction stops float error from adding one: with
        // 0.02 s frames, 0.5 s may come out as 25.000002 and would give 26, but gives 25. SECONDS
        // 0 steps no frame.
        console.StepFrames(static_cast<int>(std::ceil(v[2] / console.FrameSeconds() - 1e-4f)));
        controller = held.Get();
        if (controller == nullptr) return CommandResult::Error("the car went away while driving");
        // Pedals and wheel are let go; a pulled handbrake stays pulled.
        controller->throttle = 0.0f;
        controller->steering = 0.0f;
        controller->brake = 0.0f;
    }
    // No frame passes between letting go and this reply, so speed, gear and rpm are those at the
    // end of the drive. With `hold` they are from before the new inputs have acted.
    return CommandResult::Ok({{"object", controller->GetObject().Path()},
                              {"held", hold},
                              {"speedKmh", controller->SpeedKmh()},
                              {"gear", controller->Gear()},
                              {"engineRpm", controller->EngineRpm()},
                              {"position", Vec(controller->GetTransform().Position())}});
}

// One car's entry in the state section. It takes a const car and only reads, so asking for the
// state does not disturb a test.
Json VehicleState(const Vehicle& vehicle) {
    Json state = {{"object", vehicle.GetObject().Path()},
                  {"vehicleRegistryIndex", vehicle.vehicleRegistryIndex},
                  {"savedVehicleDataIndex", vehicle.savedVehicleDataIndex},
                  {"scheduledMeetingCar", vehicle.scheduledMeetingCar},
                  {"owned", vehicle.owned},
                  {"vehicleInspected", vehicle.vehicleInspected},
                  {"drivable", vehicle.Controllable() != nullptr},
                  {"ready", vehicle.VehicleReady()},
                  {"currentRegion", EnumName(vehicle.currentRegion)},
                  {"currentVehicleBayIndex", vehicle.currentVehicleBayIndex},
                  {"position", Vec(vehicle.GetTransform().Position())},
                  {"spawningBuyers", vehicle.SpawningBuyers()},
                  {"nextCustomerSpawnTime", vehicle.NextCustomerSpawnTime()},
                  {"buyers", vehicle.NumberOfBuyers()},
                  {"vehicleIsBusy", vehicle.vehicleIsBusy},
                  {"vehicleIsInRepairShop", vehicle.vehicleIsInRepairShop}};
    // These keys appear only for a car that has a physical status; whoever reads the state has to
    // treat them as optional.
    if (const VehiclePhysicalStatus* status = vehicle.PhysicalStatus()) {
        state["brokenPieces"] = status->BrokenPiecesCount();
        state["repairFee"] = status->DamageFixPrice();
        state["damagedLook"] = status->CrashedMaterialInPlace();
        state["dirtyValue"] = status->DirtyValue();
        state["color"] = status->VehicleColor().ToHex();
    }
    return state;
}

Json VehiclesSection(const engine::World& world) {
    Json placed = Json::array();
    for (const Vehicle* vehicle : world.FindObjectsOfType<Vehicle>(true)) {
        // A destroyed car may still be found until its removal is carried out; leaving it out
        // keeps the list to cars that will stay.
        if (!vehicle->IsDestroyQueued()) placed.push_back(VehicleState(*vehicle));
    }
    Json section = {{"catalogue", VehicleRegistryData::Of(world).Count()}, {"placed", placed}};
    if (const GarageHandler* garage = GarageHandler::Instance()) {
        section["garage"] = {{"bays", garage->TotalVehicleBays()},
                             {"playerVehicles", garage->AllPlayerVehicles().size()},
                             {"vehiclesOnSale", garage->NumberOfVehiclesOnSale},
                             {"buyersTillNow", garage->numberOfBuyersTillNow},
                             {"buyersInGarage", garage->NumberOfBuyersInGarage()},
                             {"shutterOpen", garage->ShutterOpen()}};
    } else {
        // The key is written as null rather than dropped, so a script can tell that there is no
        // garage.
        section["garage"] = nullptr;
    }
    return section;
}

}  // namespace

void VehicleConsole::Register(engine::World& world, engine::Console& console) {
    // The lambdas outlive this call and keep these pointers, so world and console must both live
    // as long as the commands can be run.
    engine::World* w = &world;
    engine::Console* c = &console;
    console.AddCommand("drive", kDriveUsage, [w, c](const engine::Console::Args& args) {
        std::string error;
        // With too few arguments no car is looked for, so the user sees the usage text from Drive
        // and not a complaint about a missing car.
        engine::VehicleController* car = args.size() >= 3 ? CarToDrive(*w, &error) : nullptr;
        if (args.size() >= 3 && car == nullptr) return CommandResult::Error(error);
        return Drive(*c, car, kDriveUsage, args);
    });
    console.AddCommand("drivecar", kDriveCarUsage, [w, c](const engine::Console::Args& args) {
        // One more than Drive's own minimum, because PATH comes first. The check also guards
        // args[0] below.
        if (args.size() < 4) return CommandResult::Error(std::string("usage: ") + kDriveCarUsage);
        std::string error;
        engine::VehicleController* car = CarAt(*w, args[0], &error);
        if (car == nullptr) return CommandResult::Error(error);
        // PATH is cut off so that Drive sees THROTTLE at index 0, as it does for the plain drive
        // command.
        return Drive(*c, car, kDriveCarUsage, engine::Console::Args(args.begin() + 1, args.end()));
    });
    console.AddCommand("spawn", "spawn CATALOGUE_INDEX [x y z] [drivable]",
                       [w](const engine::Console::Args& args) { return Spawn(*w, args); });
    console.AddStateSection("vehicles", [w] { return VehiclesSection(*w); });
}
