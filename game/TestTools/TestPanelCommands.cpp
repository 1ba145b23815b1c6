/*
 * Gives automation shortcuts into the game's progress: it changes the player's balances, ends the
 * tutorial, sets the clock's speed, adds a car or starts over. Register() installs one command
 * whose first word picks the operation, and four state sections that read the live singletons at
 * the time of asking. Balance changes go to AddAmount() and cars to AddCar(), which steps frames
 * itself until its load ends or its limit is reached. Operations that need the garage or the
 * content loader answer with an error while these are not there.
 */
#include "TestTools/TestPanelCommands.h"

#include <climits>
#include <memory>
#include <string>

#include "General/AssetLoadHandler.h"
#include "General/CashHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/Money.h"
#include "General/PauseView.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleConsole.h"
#include "Vehicle/VehiclePlacement.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// Adds a signed amount to one of four balances and answers with the balance read back afterwards,
// under the same name as the operation.
CommandResult AddAmount(const std::string& what, const engine::Console::Args& args) {
    int amount = 0;
    if (args.size() != 2 || !engine::Console::ParseInt(args[1], &amount)) {
        return CommandResult::Error("usage: testpanel " + what + " N (a whole number)");
    }
    GeneralData& data = GeneralData::Instance();
    int now = 0;
    if (what == "cash") {
        // Through the wallet when it is there, so the bills fly and the counter counts.
        ReferenceManager* refs = ReferenceManager::Instance();
        CashHandler* wallet = refs != nullptr ? refs->cashHandler.Get() : nullptr;
        // Zero takes neither wallet branch: it falls to the plain setter below, which leaves the
        // sum as it was.
        if (wallet != nullptr && amount > 0) {
            wallet->EarnCurrency(glm::vec2(0.0f), nullptr, amount);
        } else if (wallet != nullptr && amount < 0) {
            // The wallet takes the amount to spend as a positive number. Negating INT_MIN would
            // overflow an int, so -2147483648 is spent as 2147483647.
            wallet->SpendCurrency(nullptr, amount == INT_MIN ? INT_MAX : -amount);
        } else {
            // Without a wallet the balance is set directly, and the sum stops at the int limits
            // where a plain addition would overflow.
            data.SetCash(SaturatingAdd(data.Cash(), amount));
        }
        now = data.Cash();
    } else if (what == "coins") {
        data.SetCoins(SaturatingAdd(data.Coins(), amount));
        now = data.Coins();
    } else if (what == "inspection") {
        data.SetInspectionTickets(SaturatingAdd(data.InspectionTickets(), amount));
        now = data.InspectionTickets();
    } else {
        // Only "haggle" gets here, as the caller passes just the four names; a new balance needs
        // its own branch above this one.
        data.SetHaggleTickets(SaturatingAdd(data.HaggleTickets(), amount));
        now = data.HaggleTickets();
    }
    return CommandResult::Ok({{what, now}});
}

// A free car of catalogue entry N in the player's garage file, placed on the main street in
// front of the garage (or at X Z facing HEADING), so driving can be tried before any deal; a
// place another car takes moves it to the nearest free one beside (or refuses). The
// car is placed first and then bought for nothing through the purchase itself, so its record is
// what a purchase writes (every body part included) and it joins the garage the same way. The
// command waits the few frames the load takes, to answer with the saved index.
CommandResult AddCar(engine::World& world, engine::Console& console, const engine::Console::Args& args) {
    using engine::Console;
    const char* usage =
        "usage: testpanel car N [X Z HEADING] [paid PRICE] (X and Z from -10000 to 10000, HEADING from -360 "
        "to "
        "360 degrees, PRICE paid from the wallet, 0 to 10000000)";
    int registryIndex = 0;
    // The defaults stand unless a place is given. Only X and Z can be typed, so the height handed
    // to the search for room is that of kCarPosition.
    glm::vec3 at = TestPanelCommands::kCarPosition;
    float heading = TestPanelCommands::kCarHeading;
    int paid = 0;
    constexpr float kMax = VehicleConsole::kMaxCoordinate;
    const std::size_t n = args.size();
    // The count includes the word "car" itself. "car 5 paid 1000" has 4 arguments and "car 5 10 20
    // 90 paid 1000" has 7; taking off the last two leaves 2 or 5, the same counts as without a
    // price.
    const bool withPaid = (n == 4 || n == 7) && args[n - 2] == "paid";
    const std::size_t placeArgs = withPaid ? n - 2 : n;
    // The count is tested first because the tests after it index into args: a bare "car" has one
    // argument and is refused before args[1] is read.
    if ((placeArgs != 2 && placeArgs != 5) || !Console::ParseInt(args[1], &registryIndex) ||
        (placeArgs == 5 && (!Console::ParseFloat(args[2], -kMax, kMax, &at.x) ||
                            !Console::ParseFloat(args[3], -kMax, kMax, &at.z) ||
                            !Console::ParseFloat(args[4], -360.0f, 360.0f, &heading))) ||
        (withPaid && !Console::ParseInt(args.back(), 0, 10'000'000, &paid))) {
        return CommandResult::Error(usage);
    }
    const VehicleRegistry* entry = VehicleRegistryData::Of(world).Get(registryIndex, "testpanel car");
    if (entry == nullptr) return CommandResult::Error("no catalogue entry " + args[1]);
    // The garage file is read at start; a record added before that would be dropped.
    const GamePlayManager* manager = GamePlayManager::Instance();
    if (manager == nullptr || !manager->AreInitialVehiclesSpawned())
        return CommandResult::Error("the garage is still loading; wait until the game runs");
    SavedDataHandler* saved = SavedDataHandler::Instance;
    ReferenceManager* refs = ReferenceManager::Instance();
    AssetLoadHandler* loader = refs != nullptr ? refs->assetLoadHandler.Get() : nullptr;
    if (saved == nullptr || loader == nullptr)
        return CommandResult::Error("no garage file or content loader");

    // Placed into another car, the older one would be pushed through the ground: find room.
    const VehiclePlacement::Result place =
        VehiclePlacement::FindFreePlace(world, entry->vehicleType, at, heading);
    if (!place.position) return CommandResult::Error("testpanel car: " + place.why);
    // From here on this is the place actually found, so both the load and the answer use it even
    // when the car was moved aside.
    at = *place.position;

    // What the load callbacks tell the waiting loop. An index still at -1 once done is set means
    // that no car was bought.
    struct Outcome {
        bool done = false;
        int savedIndex = -1;
    };
    // Shared with the callbacks because the load may outlast this command; a local object would be
    // gone when a late callback writes to it.
    auto outcome = std::make_shared<Outcome>();
    // The callback can also run after the garage file's object has gone, so it goes through a
    // reference that it tests.
    engine::Ref<SavedDataHandler> garageFile(saved);
    loader->LoadAndInstantiateVehicle(
        -1, registryIndex, at, {0.0f, heading, 0.0f},
        [outcome, garageFile, paid](engine::SceneObject& car) {
            // Set before the checks, so the loop ends even if the loaded object has no Vehicle or
            // the garage file is gone; the index then stays at -1.
            outcome->done = true;
            Vehicle* vehicle = car.GetComponent<Vehicle>();
            SavedDataHandler* handler = garageFile.Get();
            if (vehicle != nullptr && handler != nullptr)
                outcome->savedIndex = handler->VehiclePurchased(*vehicle, paid);
        },
        [outcome] { outcome->done = true; });
    // Loading needs frames to pass, and this command holds up its caller, so it steps them itself,
    // one at a time, to stop in the frame the load ends.
    for (int frame = 0; frame < TestPanelCommands::kCarLoadFrames && !outcome->done; ++frame)
        console.StepFrames(1);
    // Giving up the wait does not cancel the load: the callback still buys the car when it
    // arrives, so repeating the command here can add a second one.
    if (!outcome->done)
        return CommandResult::Error("the car is still loading; it joins the garage when placed");
    // Covers a failed load as well as a car that loaded but was not taken into the garage.
    if (outcome->savedIndex < 0) return CommandResult::Error("the car could not be placed");
    return CommandResult::Ok({{"savedVehicleDataIndex", outcome->savedIndex},
                              {"name", entry->DisplayName()},
                              {"position", Json::array({at.x, at.y, at.z})},
                              {"movedAside", place.movedAside}});
}

// Null until there is a game manager. "running" and "initialVehiclesSpawned" come from the same
// call, so the two always agree.
Json GameSection() {
    GamePlayManager* m = GamePlayManager::Instance();
    if (m == nullptr) return nullptr;
    return {{"talkingToAI", m->talkingToAI},
            {"playerIsBuyingVehicle", m->playerIsBuyingVehicle},
            {"sprint", m->sprint},
            {"DrivingVehicle", m->DrivingVehicle()},
            {"openPutOnSalePanelDirectly", m->openPutOnSalePanelDirectly},
            {"selectedVehicleForOnlineAd", m->selectedVehicleForOnlineAd},
            {"lastDealData",
             {{"greatDeal", m->lastDealData.greatDeal}, {"dealAmount", m->lastDealData.dealAmount}}},
            {"gamePaused", m->IsGamePaused()},
            {"delayToLoadLocation", m->DelayToLoadLocation()},
            {"initialVehiclesSpawned", m->AreInitialVehiclesSpawned()},
            {"running", m->AreInitialVehiclesSpawned()},
            {"districtLoaded", m->IsDistrictLoaded()},
            {"hint", m->ShownHint()}};
}

// A pause view that is missing reads the same as one that is closed: false. The test covers the
// whole hierarchy, so a hidden parent also counts as closed.
Json PanelsSection() {
    Json panels = Json::object();
    ReferenceManager* refs = ReferenceManager::Instance();
    PauseView* pause = refs != nullptr ? refs->pauseView.Get() : nullptr;
    panels["pause"] = pause != nullptr && pause->GetObject().IsActiveInHierarchy();
    return panels;
}

}  // namespace

void TestPanelCommands::Register(engine::World& world, engine::Console& console,
                                 void (*wipeAndRestart)(engine::World& world)) {
    // The handler stays with the console after this method returns and holds these plain pointers,
    // so the world must live as long as the command can be run.
    engine::World* w = &world;
    engine::Console* c = &console;
    console.AddCommand(
        "testpanel",
        "testpanel wipe|tutorial-done|cash N|coins N|inspection N|haggle N|speed 10|1|car N [X Z HEADING]",
        [w, c, wipeAndRestart](const engine::Console::Args& args) {
            if (args.empty()) return CommandResult::Error("usage: testpanel OPERATION");
            const std::string& op = args[0];
            // Operations without a value insist on being alone: "wipe now" wipes nothing and ends
            // at the error at the bottom.
            if (op == "wipe" && args.size() == 1) {
                if (wipeAndRestart == nullptr)
                    return CommandResult::Error("testpanel wipe > no restart connected");
                wipeAndRestart(*w);
                return CommandResult::Ok({{"restarting", true}});
            }
            if (op == "tutorial-done" && args.size() == 1) {
                GeneralData::Instance().SetOnBoardingComplete(true);
                return CommandResult::Ok({{"OnBoardingComplete", true}});
            }
            // The number of arguments is left to AddAmount(), which gives a usage line of its own.
            if (op == "cash" || op == "coins" || op == "inspection" || op == "haggle") {
                return AddAmount(op, args);
            }
            if (op == "car") return AddCar(*w, *c, args);
            // Compared as text, so only "10" and "1" pass; "10.0" or "2" is refused.
            if (op == "speed" && args.size() == 2 && (args[1] == "10" || args[1] == "1")) {
                w->GetClock().SetTimeScale(args[1] == "10" ? 10.0f : 1.0f);
                return CommandResult::Ok({{"timeScale", w->GetClock().TimeScale()}});
            }
            return CommandResult::Error("unknown or malformed testpanel operation '" +
                                        engine::Console::Echo(op) + "' (help testpanel)");
        });
    console.AddStateSection("settings", [] { return GeneralData::Instance().Snapshot(); });
    console.AddStateSection("game", [] { return GameSection(); });
    console.AddStateSection("garage", [] {
        SavedDataHandler* saved = SavedDataHandler::Instance;
        // Wrapped in Json because the lambda's return type is deduced and both returns must have
        // the same type.
        if (saved == nullptr) return Json(nullptr);
        Json vehicles = Json::array();
        // Entries go out in index order, so a car's place in the array is its saved index, the
        // number that "testpanel car" answers with.
        for (int i = 0; i < saved->SavedVehiclesCount(); ++i)
            vehicles.push_back(saved->Get_SavedVehicleData(i)->ToJson("state"));
        return Json{{"vehicles", vehicles},
                    {"totalOnlineAds", saved->Total_onlineAds()},
                    {"currentOnlineAdIndex", saved->CurrentOnlineAdIndex()}};
    });
    console.AddStateSection("panels", [] { return PanelsSection(); });
}
