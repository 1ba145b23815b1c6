#include "Vehicle/VehicleConsole.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "Location/GarageHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Vehicle/VehicleTemplates.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const std::string& text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

CommandResult Spawn(engine::World& world, const engine::Console::Args& args) {
    const char* usage = "usage: spawn CATALOGUE_INDEX [x y z]";
    if (args.size() != 1 && args.size() != 4) return CommandResult::Error(usage);
    std::optional<int> index = ParseInt(args[0]);
    if (!index) return CommandResult::Error(std::string(usage) + " (the index is a whole number)");
    glm::vec3 at(0.0f);
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::optional<float> value = ParseFloat(args[i]);
        if (!value) return CommandResult::Error(std::string(usage) + " ('" + args[i] + "' is not a number)");
        at[static_cast<int>(i - 1)] = *value;
    }
    const VehicleRegistryData& catalogue = VehicleRegistryData::Of(world);
    if (!catalogue.IsValidIndex(*index)) {
        return CommandResult::Error("no catalogue entry " + args[0] + " (the catalogue has " +
                                    std::to_string(catalogue.Count()) + ")");
    }
    const VehicleRegistry& entry = catalogue.vehicleRegistries[static_cast<std::size_t>(*index)];
    if (!entry.vehicleAssetReference.IsValid()) {
        return CommandResult::Error("catalogue entry " + args[0] + " cannot be placed (see the log)");
    }
    VehicleTemplates::EnsureRegistered(world);
    engine::SceneObject* car = world.Instantiate(entry.vehicleAssetReference.assetReference_vehicle, at,
                                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (car == nullptr) return CommandResult::Error("the template of entry " + args[0] + " is missing");
    return CommandResult::Ok({{"object", car->Path()},
                              {"vehicleRegistryIndex", *index},
                              {"name", entry.DisplayName()},
                              {"position", Vec(at)}});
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
    console.AddCommand("spawn", "spawn CATALOGUE_INDEX [x y z]",
                       [w](const engine::Console::Args& args) { return Spawn(*w, args); });
    console.AddStateSection("vehicles", [w] { return VehiclesSection(*w); });
}
