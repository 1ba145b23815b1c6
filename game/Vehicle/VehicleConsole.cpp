#include "Vehicle/VehicleConsole.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "Location/GarageHandler.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Vehicle/VehicleTemplates.h"
#include "engine/automation/Console.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

CommandResult Spawn(engine::World& world, const engine::Console::Args& args) {
    const char* usage = "usage: spawn CATALOGUE_INDEX [x y z] [drivable]";
    engine::Console::Args words = args;
    bool drivable = !words.empty() && words.back() == "drivable";
    if (drivable) words.pop_back();
    if (words.size() != 1 && words.size() != 4) return CommandResult::Error(usage);
    int index = 0;
    if (!engine::Console::ParseInt(words[0], &index))
        return CommandResult::Error(std::string(usage) + " (the index is a whole number)");
    glm::vec3 at(0.0f);
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (!engine::Console::ParseFloat(words[i], &at[static_cast<int>(i - 1)]))
            return CommandResult::Error(std::string(usage) + " ('" + words[i] + "' is not a number)");
    }
    const VehicleRegistryData& catalogue = VehicleRegistryData::Of(world);
    if (!catalogue.IsValidIndex(index)) {
        return CommandResult::Error("no catalogue entry " + args[0] + " (the catalogue has " +
                                    std::to_string(catalogue.Count()) + ")");
    }
    const VehicleRegistry& entry = catalogue.vehicleRegistries[static_cast<std::size_t>(index)];
    if (!entry.vehicleAssetReference.IsValid()) {
        return CommandResult::Error("catalogue entry " + args[0] + " cannot be placed (see the log)");
    }
    VehicleTemplates::EnsureRegistered(world);
    const std::string& templateName = drivable
                                          ? entry.vehicleAssetReference.assetReference_controllableVehicle
                                          : entry.vehicleAssetReference.assetReference_vehicle;
    engine::SceneObject* car = world.Instantiate(templateName, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (car == nullptr) return CommandResult::Error("the template of entry " + args[0] + " is missing");
    return CommandResult::Ok({{"object", car->Path()},
                              {"vehicleRegistryIndex", index},
                              {"name", entry.DisplayName()},
                              {"position", Vec(at)},
                              {"drivable", drivable}});
}

// Holds the inputs of the drivable car for SECONDS of frames, then lets go of the throttle.
CommandResult Drive(engine::World& world, engine::Console& console, const engine::Console::Args& args) {
    const char* usage = "usage: drive THROTTLE STEER SECONDS [BRAKE [HANDBRAKE]]";
    if (args.size() < 3 || args.size() > 5) return CommandResult::Error(usage);
    std::vector<float> v;
    for (const std::string& a : args) {
        float value = 0.0f;
        if (!engine::Console::ParseFloat(a, &value))
            return CommandResult::Error(std::string(usage) + " ('" + a + "' is not a number)");
        v.push_back(value);
    }
    if (v[2] < 0.0f || v[2] > 600.0f) return CommandResult::Error(std::string(usage) + " (0 to 600 seconds)");
    ControllableVehicle* car = world.FindObjectOfType<ControllableVehicle>();
    engine::VehicleController* controller = car != nullptr ? car->physicsController.Get() : nullptr;
    if (controller == nullptr)
        return CommandResult::Error("no drivable car in the world (spawn N x y z drivable)");
    // A test helper: it takes the wheel as the player would when getting in.
    controller->canControl = true;
    if (!controller->IsEngineRunning()) controller->StartEngine();
    controller->throttle = std::clamp(v[0], -1.0f, 1.0f);
    controller->steering = std::clamp(v[1], -1.0f, 1.0f);
    controller->brake = v.size() > 3 ? std::clamp(v[3], 0.0f, 1.0f) : 0.0f;
    controller->handbrake = v.size() > 4 ? std::clamp(v[4], 0.0f, 1.0f) : 0.0f;
    engine::Ref<engine::VehicleController> held = controller;
    console.StepFrames(static_cast<int>(std::ceil(v[2] / console.FrameSeconds() - 1e-4f)));
    controller = held.Get();
    if (controller == nullptr) return CommandResult::Error("the car went away while driving");
    // Pedals and wheel are let go; a pulled handbrake stays pulled.
    controller->throttle = 0.0f;
    controller->steering = 0.0f;
    controller->brake = 0.0f;
    return CommandResult::Ok({{"object", controller->GetObject().Path()},
                              {"speedKmh", controller->SpeedKmh()},
                              {"gear", controller->Gear()},
                              {"engineRpm", controller->EngineRpm()},
                              {"position", Vec(controller->GetTransform().Position())}});
}

Json VehicleState(const Vehicle& vehicle) {
    Json state = {{"object", vehicle.GetObject().Path()},
                  {"vehicleRegistryIndex", vehicle.vehicleRegistryIndex},
                  {"savedVehicleDataIndex", vehicle.savedVehicleDataIndex},
                  {"scheduledMeetingCar", vehicle.scheduledMeetingCar},
                  {"owned", vehicle.owned},
                  {"drivable", vehicle.Controllable() != nullptr},
                  {"ready", vehicle.VehicleReady()},
                  {"currentRegion", EnumName(vehicle.currentRegion)},
                  {"currentVehicleBayIndex", vehicle.currentVehicleBayIndex},
                  {"position", Vec(vehicle.GetTransform().Position())},
                  {"spawningBuyers", vehicle.SpawningBuyers()},
                  {"nextCustomerSpawnTime", vehicle.NextCustomerSpawnTime()},
                  {"buyers", vehicle.NumberOfBuyers()}};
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
        section["garage"] = nullptr;
    }
    return section;
}

}  // namespace

void VehicleConsole::Register(engine::World& world, engine::Console& console) {
    engine::World* w = &world;
    engine::Console* c = &console;
    console.AddCommand("drive", "drive THROTTLE STEER SECONDS [BRAKE [HANDBRAKE]]",
                       [w, c](const engine::Console::Args& args) { return Drive(*w, *c, args); });
    console.AddCommand("spawn", "spawn CATALOGUE_INDEX [x y z] [drivable]",
                       [w](const engine::Console::Args& args) { return Spawn(*w, args); });
    console.AddStateSection("vehicles", [w] { return VehiclesSection(*w); });
}
