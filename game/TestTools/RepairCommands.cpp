/*
 * Lets automation read the repair shop and damage a car on demand. State() builds a JSON section
 * from the shop, its cars and its mechanic, while Damage() checks its whole command line first and
 * then sends the hits through the car's own condition object. Nothing is kept between calls: the
 * shop or the car is looked up afresh each time. Register() ties both to the console.
 */
#include "TestTools/RepairCommands.h"

#include <string>
#include <vector>

#include "AI_Bots/AI_RepairManager.h"
#include "General/Enums.h"
#include "General/GeneralData.h"
#include "Repair/RepairHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePart.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// The whole section is JSON null when there is no shop instance, so a reader has to test for that
// before asking for a field.
Json State() {
    RepairHandler* shop = RepairHandler::Instance();
    if (shop == nullptr) return nullptr;
    Json cars = Json::array();
    shop->NumberOfVehiclesInRepairShop();
    // An entry whose car is gone gives a null pointer and is skipped, so this list can be shorter
    // than the shop's own.
    for (const engine::Ref<Vehicle>& ref : shop->VehiclesInRepairShop()) {
        if (const Vehicle* vehicle = ref.Get()) cars.push_back(vehicle->GetObject().Path());
    }
    const Vehicle* onLift = shop->VehicleInRepair();
    const AI_RepairManager* mechanic = shop->Ai_RepairManager();
    Json mechanicState = nullptr;
    if (mechanic != nullptr) {
        mechanicState = {{"object", mechanic->GetObject().Path()},
                         {"phase", mechanic->PhaseName()},
                         {"talkable", mechanic->Talkable()},
                         {"sparks", mechanic->SparksShowing()}};
    }
    // Length and fee read 0 unless a repair is in progress, whatever the shop returns for them at
    // other times.
    return {{"vehicles", cars},
            {"repairInProgress", shop->RepairInProgress()},
            {"phase", RepairHandler::PhaseName(shop->CurrentPhase())},
            {"vehicle", onLift != nullptr ? Json(onLift->GetObject().Path()) : Json(nullptr)},
            {"timeToCompleteRepair", shop->RepairInProgress() ? shop->TimeToCompleteRepair() : 0.0f},
            {"secondsLeft", shop->SecondsLeft()},
            {"feeCharged", shop->RepairInProgress() ? shop->FeeCharged() : 0},
            {"mechanic", mechanicState}};
}

// Collects the parts for every argument before the first hit, so one bad name leaves the car
// untouched: "damage CAR all typo" returns an error and hits nothing.
CommandResult Damage(engine::World& world, const engine::Console::Args& args) {
    if (args.size() < 2) return CommandResult::Error("usage: damage TARGET PART_TYPE...");
    engine::SceneObject* object = world.Find(args[0]);
    Vehicle* vehicle = object != nullptr ? object->GetComponent<Vehicle>() : nullptr;
    if (vehicle == nullptr) return CommandResult::Error("no car at " + engine::Console::Echo(args[0]));
    VehiclePhysicalStatus* status = vehicle->PhysicalStatus();
    if (status == nullptr) return CommandResult::Error(vehicle->GetObject().Name() + " has no condition");
    if (!GeneralData::Instance().OnBoardingComplete())
        return CommandResult::Error("the tutorial is not complete: hits do not count yet");
    std::vector<VehiclePart*> targets;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::vector<VehiclePart*> named;
        // Left empty for "all", which makes the filter below accept every part that still exists.
        std::optional<VehiclePartType> type;
        if (args[i] != "all") {
            type = EnumFromName<VehiclePartType>(args[i]);
            if (!type) return CommandResult::Error("no part type " + engine::Console::Echo(args[i]));
        }
        for (const engine::Ref<VehiclePart>& ref : status->VehicleParts()) {
            VehiclePart* part = ref.Get();
            if (part != nullptr && (!type || part->VehiclePartType() == *type)) named.push_back(part);
        }
        if (named.empty())
            return CommandResult::Error(vehicle->GetObject().Name() + " has no part " +
                                        engine::Console::Echo(args[i]));
        // Repeats are kept on purpose of the count: "all all" lists each part twice and so hits it
        // twice.
        targets.insert(targets.end(), named.begin(), named.end());
    }
    for (VehiclePart* part : targets) status->VehiclePartWasHit(part->GetObject());
    // Runs once, after the last hit, so it judges the car with all the hits counted.
    status->CheckIfVehicleWasDamaged();
    Json parts = Json::array();
    // Lists all the car's parts, not just those hit, with the hit points left after the damage.
    for (const engine::Ref<VehiclePart>& ref : status->VehicleParts()) {
        if (const VehiclePart* part = ref.Get())
            parts.push_back({{"type", EnumName(part->VehiclePartType())}, {"hitPoints", part->HitPoints()}});
    }
    return CommandResult::Ok({{"object", vehicle->GetObject().Path()},
                              {"brokenPieces", status->BrokenPiecesCount()},
                              {"repairFee", status->DamageFixPrice()},
                              {"parts", parts}});
}

}  // namespace

void RepairCommands::Register(engine::World& world, engine::Console& console) {
    console.AddCommand("damage", "damage TARGET PART_TYPE...",
                       [&world](const engine::Console::Args& args) { return Damage(world, args); });
    console.AddStateSection("repair", [] { return State(); });
}
