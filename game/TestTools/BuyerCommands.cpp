/*
 * Puts garage cars on and off sale, calls their next buyer and reports the cars on sale with their
 * buyers, all through the automation console. The three commands share one lookup, which turns the
 * first argument into a saved index and then into the placed Vehicle; when it finds none, its
 * error text becomes the reply. A sale is held in two places, the bay number on the live Vehicle
 * and the record kept by SavedDataHandler, and both are written together. The commands build on
 * each other: offsale needs a record that is on sale, and buyer needs a running buyer schedule.
 */
#include "TestTools/BuyerCommands.h"

#include <string>

#include "AI_Bots/AI_Buyer.h"
#include "Computer/OnlinePortal/OnlinePortal_CreateNewAd.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/Money.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Location/GarageHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// Result of the lookup. A null vehicle means failure, and error then holds the reason; savedIndex
// may already be set in that case, so callers test vehicle and not the index.
struct CarArg {
    int savedIndex = -1;
    Vehicle* vehicle = nullptr;
    std::string error;
};

// The placed car of the saved record named by `text`.
CarArg FindCar(const std::string& text) {
    CarArg car;
    SavedDataHandler* saved = SavedDataHandler::Instance;
    GarageHandler* garage = GarageHandler::Instance();
    // Both are needed: the saved data bounds the index and the garage maps it to a car. Callers
    // that get a vehicle back can therefore use either singleton without testing it again.
    if (saved == nullptr || garage == nullptr) {
        car.error = "no garage file or garage";
        return car;
    }
    // Parsing comes first, so the range tests look at a parsed number. With 3 saved records, 0 to
    // 2 pass, while 3, -1 and a word that is no number all get this error.
    if (!engine::Console::ParseInt(text, &car.savedIndex) || car.savedIndex < 0 ||
        car.savedIndex >= saved->SavedVehiclesCount()) {
        car.error = "no saved car " + text + " (the garage file holds " +
                    std::to_string(saved->SavedVehiclesCount()) + ")";
        return car;
    }
    car.vehicle = garage->GetvehicleFromSavedDataIndex(car.savedIndex);
    if (car.vehicle == nullptr) car.error = "saved car " + text + " is not placed in the world";
    return car;
}

// Refuses in turn a bad price, an unknown car, one already on sale, one the player drives and a
// garage without a free bay. The car and its record are written after all these checks, so a
// refused command leaves both as they were.
CommandResult OnSale(const engine::Console::Args& args) {
    const char* usage = "usage: onsale SAVED_INDEX PRICE [MARKET_VALUE]";
    int price = 0;
    int market = 0;
    // The count is tested first because args[1] and args[2] may be read only when they exist.
    if ((args.size() != 2 && args.size() != 3) || !engine::Console::ParseInt(args[1], &price) ||
        (args.size() == 3 && !engine::Console::ParseInt(args[2], &market))) {
        return CommandResult::Error(usage);
    }
    if (price <= 0) return CommandResult::Error("the asking price must be above 0");
    CarArg car = FindCar(args[0]);
    if (car.vehicle == nullptr) return CommandResult::Error(car.error);
    const SavedVehicleData* record = car.vehicle->SavedVehicleData();
    if (record != nullptr && record->IsOnSale())
        return CommandResult::Error("saved car " + args[0] + " is already on sale");
    if (car.vehicle->IsDrivenByPlayer()) return CommandResult::Error("the player is driving that car");
    GarageHandler* garage = GarageHandler::Instance();
    // A car whose bay index names an existing bay keeps that bay. Otherwise the garage is asked
    // for a free one, and a negative answer means there is none.
    int bay = car.vehicle->currentVehicleBayIndex;
    if (garage->Get_VehicleBay(bay) == nullptr) bay = garage->GetFreeVehicleBay(car.vehicle);
    if (bay < 0) return CommandResult::Error("no free sale bay in the garage");
    if (args.size() == 2) market = BuyerCommands::MarketValue(*car.vehicle);
    // The live car and its saved record must name the same bay, so both are set before the ad is
    // posted.
    car.vehicle->currentVehicleBayIndex = bay;
    SavedDataHandler* saved = SavedDataHandler::Instance;
    saved->AssignVehicleBay(car.savedIndex, bay);
    saved->OnlineAdPosted(car.savedIndex, price, market);
    return CommandResult::Ok(
        {{"savedIndex", car.savedIndex}, {"salePrice", price}, {"currentMarketValue", market}, {"bay", bay}});
}

CommandResult OffSale(const engine::Console::Args& args) {
    if (args.size() != 1) return CommandResult::Error("usage: offsale SAVED_INDEX");
    CarArg car = FindCar(args[0]);
    if (car.vehicle == nullptr) return CommandResult::Error(car.error);
    const SavedVehicleData* record = car.vehicle->SavedVehicleData();
    if (record == nullptr || !record->IsOnSale())
        return CommandResult::Error("saved car " + args[0] + " is not on sale");
    // The saved data can still refuse after the checks above, so its answer decides between error
    // and success.
    if (!SavedDataHandler::Instance->RemoveVehicleFromSale(car.savedIndex))
        return CommandResult::Error("the garage file did not take the car off sale (see the log)");
    return CommandResult::Ok({{"savedIndex", car.savedIndex}});
}

CommandResult CallBuyer(const engine::Console::Args& args) {
    if (args.size() != 1) return CommandResult::Error("usage: buyer SAVED_INDEX");
    CarArg car = FindCar(args[0]);
    if (car.vehicle == nullptr) return CommandResult::Error(car.error);
    // A car on sale is not enough here: the test is on the schedule itself, which is why the
    // message only asks about the sale.
    if (!car.vehicle->SpawningBuyers())
        return CommandResult::Error("saved car " + args[0] +
                                    " has no buyer schedule running (is it on sale?)");
    car.vehicle->SendNewBuyerRightNow();
    return CommandResult::Ok({{"savedIndex", car.savedIndex}, {"buyers", car.vehicle->NumberOfBuyers()}});
}

// One buyer as JSON. The ordered JSON type keeps the keys in the order written here, and a buyer
// without a stand point gets null there instead of losing the key.
Json BuyerState(const AI_Buyer& buyer) {
    const engine::SceneObject* point = buyer.StandPoint();
    return {{"object", buyer.GetObject().Path()},
            {"class", EnumName(buyer.GetBuyerType())},
            {"special", buyer.IsSpecialBuyer()},
            {"phase", std::string(buyer.Phase())},
            {"initialPrice", buyer.initialPrice},
            {"finalPriceForHaggle", buyer.finalPriceForHaggle},
            {"updatedOffer", buyer.updatedOffer},
            {"_haggleAllowed", buyer._haggleAllowed},
            {"haggleLimit", buyer.HaggleLimit()},
            {"patienceLeft", buyer.PatienceLeft()},
            {"standPoint", point != nullptr ? Json(point->Name()) : Json(nullptr)}};
}

// Walks the garage's cars and lists those with a record on sale, each with its schedule and
// buyers. The clock's time is put beside the next buyer's time so that a reader can compare the
// two in one snapshot.
Json BuyersSection(engine::World& world) {
    Json cars = Json::array();
    const GarageHandler* garage = GarageHandler::Instance();
    if (garage != nullptr) {
        for (const engine::Ref<Vehicle>& ref : garage->AllPlayerVehicles()) {
            const Vehicle* vehicle = ref.Get();
            // A reference whose car is gone yields null, and so does its record; both cases are
            // skipped along with cars not on sale.
            const SavedVehicleData* record = vehicle != nullptr ? vehicle->SavedVehicleData() : nullptr;
            if (record == nullptr || !record->IsOnSale()) continue;
            Json buyers = Json::array();
            for (const engine::Ref<VehicleBuyer>& b : vehicle->Buyers()) {
                // Buyers of another VehicleBuyer type lack the haggling values read by BuyerState,
                // so they are left out, as are empty references.
                if (const auto* buyer = dynamic_cast<const AI_Buyer*>(b.Get()))
                    buyers.push_back(BuyerState(*buyer));
            }
            cars.push_back({{"savedIndex", vehicle->savedVehicleDataIndex},
                            {"salePrice", record->salePrice},
                            {"currentMarketValue", record->currentMarketValue},
                            {"scheduleRunning", vehicle->SpawningBuyers()},
                            {"nextBuyerTime", vehicle->NextCustomerSpawnTime()},
                            {"now", world.GetClock().Time()},
                            {"buyerDue", vehicle->BuyerDue()},
                            {"buyers", buyers}});
        }
    }
    // Without a garage the section still has an empty carsOnSale list, but the two counters are
    // absent.
    Json section = {{"carsOnSale", cars}};
    if (garage != nullptr) {
        section["buyersTillNow"] = garage->numberOfBuyersTillNow;
        section["buyersInGarage"] = garage->NumberOfBuyersInGarage();
    }
    return section;
}

}  // namespace

// Feeds the car's total cost, its repair and wash costs, and the catalogue's tier and retail value
// to the ad editor's price rules, and takes the market price from the result. A car lacking its
// record or catalogue entry gives 0, so 0 can mean unknown.
int BuyerCommands::MarketValue(const Vehicle& vehicle) {
    const SavedVehicleData* record = vehicle.SavedVehicleData();
    const VehicleRegistry* entry = vehicle.VehicleRegistry();
    if (record == nullptr || entry == nullptr) return 0;
    return OnlinePortal_CreateNewAd::PriceRules(record->totalCost,
                                                OnlinePortal_CreateNewAd::RepairAndWashCosts(vehicle),
                                                entry->vehiclePriceTier, entry->retailValue)
        .marketPrice;
}

// The state section keeps a pointer to the world, which must outlive the section's use; the
// commands capture nothing and reach the game through its singletons.
void BuyerCommands::Register(engine::World& world, engine::Console& console) {
    engine::World* w = &world;
    console.AddCommand("onsale", "onsale SAVED_INDEX PRICE [MARKET_VALUE]",
                       [](const engine::Console::Args& args) { return OnSale(args); });
    console.AddCommand("offsale", "offsale SAVED_INDEX",
                       [](const engine::Console::Args& args) { return OffSale(args); });
    console.AddCommand("buyer", "buyer SAVED_INDEX",
                       [](const engine::Console::Args& args) { return CallBuyer(args); });
    console.AddStateSection("buyers", [w] { return BuyersSection(*w); });
}
