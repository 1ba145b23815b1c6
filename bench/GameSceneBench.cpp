// The game's own scene, headless, as usedcars builds it: GameSession's scene on the world layout
// in assets/, the player's saved cars placed by the game's own loader from a garage file in a
// temporary data folder, driven through the automation console. One iteration is one 60 Hz
// frame (World::Step(1/60) through the console), so the time column is the cost of a frame; the
// budget at 60 Hz is 16.7 ms. Counters: `pct_of_60Hz` is the mean frame in per cent of that
// budget, `worst_ms` the slowest frame and `pct_over_60Hz` the per cent of frames over it.
//
// - BM_GameFrameWithSavedCars/N: N saved cars parked in rows on the open ground north of the
//   main street, the player standing in the garage.
// - BM_GameGarageSave500: one write of the garage file holding 500 cars (ms per write).
// - BM_GameFrameCarPark/SPEED: 40 saved cars parked, 20 drivable cars spawned south of the
//   garage and driven in circles (`drivecar`), the player walking (`move`), at time scale SPEED.
// - BM_GameFrameWalkingBuyers/N: a car on sale in a garage bay (`onsale`) with N stand points
//   spread over the forecourt, and N buyers placed by the game's loader along the main street,
//   all walking to the car with their agents, avoidance on, while frames are measured.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuyerCrowd.h"
#include "General/GamePlayManager.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Location/GarageHandler.h"
#include "Vehicle/Vehicle.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/JsonRecord.h"
#include "support/HeadlessGame.h"

namespace {

using nlohmann::json;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// N owned cars, not on sale, in rows of 60 along x (3.6 m apart), 7 m between rows, from
// z = 60 northwards: open ground, clear of the houses and the street.
std::vector<SavedVehicleData> ParkedCars(int count) {
    std::vector<SavedVehicleData> cars;
    for (int i = 0; i < count; ++i) {
        SavedVehicleData record;
        record.vehicleRegistryIndex = i % 4;
        record.totalCost = 1000;
        record.fuelAmount = 40.0f;
        record.vehiclePosition =
            VehiclePosition({-106.0f + 3.6f * static_cast<float>(i % 60), 0.0f, 60.0f + 7.0f * (i / 60)});
        std::vector<VehiclePartIntegrity> parts;
        for (int t = 0; t < 12; ++t) parts.emplace_back(static_cast<VehiclePartType>(t), 100);
        record.vehiclePartsIntegrity = parts;
        cars.push_back(record);
    }
    return cars;
}

// A running game on its own temporary data folder, removed with it.
class GameScene {
public:
    GameScene(int savedCars, std::string key) : key_(std::move(key)) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const SavedVehicleData& record : ParkedCars(savedCars)) list.push_back(record.ToJson("bench"));
        std::ofstream(folder_ / "TallowbyData.json") << engine::DumpCompact(list);
        // A first session finishes the tutorial (kept in the preferences), so the measured one
        // starts as a returning player's does.
        if (!Start()) return;
        Run("testpanel tutorial-done");
        application_.reset();
        if (!Start()) return;
        for (int i = 0; i < 20000 && !Running(); ++i) Frames(1);
        running_ = Running();
        placed_ = static_cast<int>(Run("state")["vehicles"]["placed"].size());
        Frames(120);  // the cars settle and finish their start-up
    }
    ~GameScene() { application_.reset(); }  // before its folder goes
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    json Run(const std::string& line) { return json::parse(application_->Console().Execute(line)); }
    void Frames(int n) { application_->Console().StepFrames(n); }
    engine::Console& Console() { return application_->Console(); }
    bool Started() const { return running_; }
    int Placed() const { return placed_; }
    const std::string& Key() const { return key_; }

private:
    // Until the saved cars are placed and the game runs.
    static bool Running() {
        const GamePlayManager* manager = GamePlayManager::Instance();
        return manager != nullptr && manager->AreInitialVehiclesSpawned();
    }
    bool Start() {
        app::CommandLine cl = testsupport::HeadlessCommandLine(folder_.Path(), 3);
        cl.assetsDir = USEDCARS_ASSETS_DIR;
        application_ = std::make_unique<app::Application>(cl);
        return application_->Start();
    }

    std::string key_;
    testsupport::TempDir folder_;
    std::unique_ptr<app::Application> application_;
    bool running_ = false;
    int placed_ = 0;
};

// One game at a time (the game keeps its managers in singletons): a benchmark that asks for the
// scene the last one built gets it again, so Google Benchmark's repeated calls build it once.
// The last scene is ended at exit before the game's own statics go: the handler is registered
// after they were made.
GameScene* currentScene = nullptr;

GameScene& Scene(int savedCars, const std::string& key, bool* fresh) {
    *fresh = currentScene == nullptr || currentScene->Key() != key;
    if (*fresh) {
        delete currentScene;
        currentScene = new GameScene(savedCars, key);
        static const bool ended = std::atexit([] {
                                      delete currentScene;
                                      currentScene = nullptr;
                                  }) == 0;
        (void)ended;
    }
    return *currentScene;
}

// Steps one frame per iteration and reports the frame counters.
void MeasureFrames(benchmark::State& state, GameScene& scene) {
    double worst = 0.0;
    double total = 0.0;
    std::int64_t over = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Frames(1);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        worst = std::max(worst, ms);
        if (ms > kFrameBudgetMs) ++over;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["pct_of_60Hz"] = frames > 0 ? 100.0 * total / frames / kFrameBudgetMs : 0.0;
    state.counters["worst_ms"] = worst;
    state.counters["pct_over_60Hz"] = frames > 0 ? 100.0 * static_cast<double>(over) / frames : 0.0;
}

void BM_GameFrameWithSavedCars(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    bool fresh = false;
    GameScene& scene = Scene(cars, "saved/" + std::to_string(cars), &fresh);
    if (!scene.Started()) {
        state.SkipWithError("the game did not start running");
        return;
    }
    MeasureFrames(state, scene);
    state.counters["cars"] = scene.Placed();
}
BENCHMARK(BM_GameFrameWithSavedCars)
    ->Arg(0)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond);

void BM_GameGarageSave500(benchmark::State& state) {
    bool fresh = false;
    GameScene& scene = Scene(500, "saved/500", &fresh);
    SavedDataHandler* saved = SavedDataHandler::Instance;
    if (!scene.Started() || saved == nullptr) {
        state.SkipWithError("the game did not start running");
        return;
    }
    bool written = true;
    for (auto _ : state) written = saved->SaveDataToFile() && written;
    if (!written) state.SkipWithError("a save failed");
    state.counters["cars"] = saved->SavedVehiclesCount();
}
BENCHMARK(BM_GameGarageSave500)->Unit(benchmark::kMillisecond);

void BM_GameFrameCarPark(benchmark::State& state) {
    const int speed = static_cast<int>(state.range(0));
    bool fresh = false;
    GameScene& scene = Scene(40, "carpark", &fresh);
    if (!scene.Started()) {
        state.SkipWithError("the game did not start running");
        return;
    }
    if (fresh) {
        // Twenty drivers south of the garage, each circling in its own 24 m square.
        for (int i = 0; i < 20; ++i) {
            const float x = -108.0f + 24.0f * static_cast<float>(i % 10);
            const float z = i < 10 ? -30.0f : -70.0f;
            json spawned = scene.Run("spawn " + std::to_string(i % 4) + " " + std::to_string(x) + " 0.6 " +
                                     std::to_string(z) + " drivable");
            if (!spawned["ok"].get<bool>()) {
                state.SkipWithError(("spawn failed: " + spawned.dump()).c_str());
                return;
            }
            scene.Frames(1);
            json driven = scene.Run("drivecar \"" + spawned["object"].get<std::string>() + "\" 0.6 0.35 0");
            if (!driven["ok"].get<bool>()) {
                state.SkipWithError(("drivecar failed: " + driven.dump()).c_str());
                return;
            }
        }
        scene.Frames(180);
    }
    scene.Run("testpanel speed " + std::to_string(speed));
    // The player walks and turns, so the walk stays on open ground.
    scene.Run("move 0.4 1 100000");
    MeasureFrames(state, scene);
    scene.Run("testpanel speed 1");
    json state_ = scene.Run("state");
    int driving = 0;
    for (const json& car : state_["vehicles"]["placed"]) driving += car["drivable"].get<bool>() ? 1 : 0;
    state.counters["parked"] = static_cast<double>(state_["vehicles"]["placed"].size()) - driving;
    state.counters["driving"] = driving;
}
BENCHMARK(BM_GameFrameCarPark)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GameFrameWalkingBuyers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bool fresh = false;
    GameScene& scene = Scene(0, "buyers/" + std::to_string(count), &fresh);
    if (!scene.Started()) {
        state.SkipWithError("the game did not start running");
        return;
    }
    if (fresh) {
        // The buyers set off from along the main street, 60 to 100 m away.
        std::string error;
        const auto start = [](int i) {
            return glm::vec3((i % 2 == 0 ? -1.0f : 1.0f) * (60.0f + static_cast<float>(i)), 0.14f, 18.0f);
        };
        if (benchsupport::SendBuyerCrowd(scene.Console(), count, start, &error) == nullptr) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    GarageHandler* garage = GarageHandler::Instance();
    Vehicle* vehicle = garage->AllPlayerVehicles().empty() ? nullptr : garage->AllPlayerVehicles()[0].Get();
    if (vehicle == nullptr || benchsupport::WalkingBuyers(*vehicle) < count) {
        state.SkipWithError("the buyers are not all walking");
        return;
    }
    MeasureFrames(state, scene);
    state.counters["walking"] = benchsupport::WalkingBuyers(*vehicle);
}
// 15 s of game time: the nearest buyer needs over 30 s to reach the car, so all walk throughout.
BENCHMARK(BM_GameFrameWalkingBuyers)
    ->Arg(0)
    ->Arg(10)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(900);

}  // namespace
