// One scene frame through the headless (OSMesa) context: 3,072 boxes on a 320 m x 240 m grid
// around a camera that sees 80 m ahead, so most of them are out of view and out of the sun's
// shadow volume. Run with frustum culling off (0) and on (1) to see what culling saves.
//
// And the game's start view (the scene `usedcars` builds, with its interface) captured at
// 1280 x 720 off-screen, at each graphics quality (0 low, 1 medium, 2 high), with a game frame
// stepped before each picture as in the window; and the same over a car park of 60 saved cars
// seen from its far end, with 20 of them driven round in circles (1) or all standing (0).
//
// And the garage forecourt seen from the main street with N buyers walking across it to a car on
// sale (BM_BuyersInView/N), at medium quality, captured the same way.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "BuyerCrowd.h"
#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "Player_User/PlayerHandler.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int kColumns = 64;
constexpr int kRows = 48;
constexpr float kSpacing = 5.0f;
constexpr int kWidth = 320;
constexpr int kHeight = 180;

void BuildField(engine::World& world) {
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    const glm::vec3 sizes[] = {{1.8f, 1.4f, 4.2f}, {1.0f, 3.0f, 1.0f}, {2.5f, 0.8f, 2.5f}};
    for (const glm::vec3& size : sizes) {
        engine::MeshBuilder builder;
        builder.AddBox({0, size.y * 0.5f, 0}, size);
        meshes.push_back(builder.Build("Block"));
    }
    std::vector<std::shared_ptr<engine::Material>> materials = {
        std::make_shared<engine::Material>("Red", engine::Color::FromHex(0xC04030)),
        std::make_shared<engine::Material>("Blue", engine::Color::FromHex(0x3060C0)),
        std::make_shared<engine::Material>("Sand", engine::Color::FromHex(0xD8C8A0)),
        std::make_shared<engine::Material>("Grey", engine::Color::FromHex(0x909090))};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            engine::SceneObject* block = world.CreateObject("Block");
            block->GetTransform().SetPosition({(static_cast<float>(column) - kColumns * 0.5f) * kSpacing,
                                               0.0f, (static_cast<float>(row) - kRows * 0.5f) * kSpacing});
            block->GetTransform().SetEulerAngles(
                {0.0f, static_cast<float>((row * 37 + column * 11) % 360), 0.0f});
            auto index = static_cast<std::size_t>(row * kColumns + column);
            block->AddComponent<engine::MeshRenderer>(meshes[index % meshes.size()],
                                                      materials[index % materials.size()]);
        }
    }
    engine::MeshBuilder ground;
    ground.AddBox({0, -0.1f, 0}, {kColumns * kSpacing, 0.2f, kRows * kSpacing});
    world.CreateObject("Ground")->AddComponent<engine::MeshRenderer>(ground.Build("Ground"), materials[3]);

    engine::SceneObject* sun = world.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun->AddComponent<engine::Light>();
    world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>();
}

void BM_SceneFrame(benchmark::State& state) {
    std::string error;
    std::unique_ptr<engine::OffscreenContext> context = engine::OffscreenContext::Create(&error);
    if (context == nullptr || !context->MakeCurrent()) {
        state.SkipWithError(("no headless GL context: " + error).c_str());
        return;
    }
    const engine::GlApi& gl = context->Api();
    {
        engine::GpuCache cache(gl);
        engine::SceneRenderer scene(gl, cache);
        engine::RenderTarget target(gl);
        if (!scene.Initialize(&error) || !target.Create(kWidth, kHeight, 0, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        scene.SetFrustumCulling(state.range(0) != 0);

        engine::World world;
        BuildField(world);
        engine::SceneObject* eye = world.CreateObject("Eye");
        eye->GetTransform().SetPosition({0.0f, 6.0f, 0.0f});
        eye->GetTransform().LookAt({30.0f, 0.0f, 60.0f});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->farClip = 80.0f;

        const engine::ViewTarget view{target.Framebuffer(), kWidth, kHeight, false};
        engine::RenderStats stats;
        scene.Render(world, *camera, view, engine::OutlineSettings{}, stats);  // uploads the meshes
        gl.Finish();
        for (auto _ : state) {
            stats = engine::RenderStats{};
            scene.Render(world, *camera, view, engine::OutlineSettings{}, stats);
            gl.Finish();
        }
        state.counters["drawn"] = stats.renderersDrawn;
        state.counters["culled"] = stats.renderersCulledByFrustum;
        state.counters["shadow_draws"] = stats.shadowCasters;
        state.counters["draw_calls"] = stats.drawCalls;
    }
}
BENCHMARK(BM_SceneFrame)->ArgName("culling")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The game started headless on `folder` into `game`; false (the benchmark skipped, with why)
// when there is no folder or the game does not start.
bool StartGame(benchmark::State& state, const testsupport::TempDir& folder,
               std::optional<app::Application>& game) {
    if (folder.Path().empty()) {
        state.SkipWithError("no temporary data folder");
        return false;
    }
    game.emplace(testsupport::HeadlessCommandLine(folder.Path(), 3));
    if (!game->Start()) {
        state.SkipWithError("the game did not start");
        return false;
    }
    return true;
}

void BM_StartView(benchmark::State& state) {
    const testsupport::TempDir dataDir;
    {
        std::optional<app::Application> game;
        if (!StartGame(state, dataDir, game)) return;
        app::Application& application = *game;
        const auto quality = static_cast<engine::GraphicsQuality>(state.range(0));
        engine::Renderer& renderer = application.Renderer();
        renderer.SetQuality(quality);
        engine::World& world = application.World();
        constexpr int kViewWidth = 1280;
        constexpr int kViewHeight = 720;
        engine::UIDrawList ui;
        auto frame = [&] {
            application.Console().StepFrames(1);
            engine::Renderer::CollectScreenInterface(world, glm::vec2(kViewWidth, kViewHeight), ui);
            return renderer.CaptureFrame(world, kViewWidth, kViewHeight, &ui);
        };
        engine::CaptureResult first = frame();  // uploads the meshes
        if (!first.Ok()) {
            state.SkipWithError(first.error.c_str());
            return;
        }
        int shadowRedraws = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(frame());
            shadowRedraws += renderer.LastStats().shadowMapRedrawn ? 1 : 0;
        }
        const engine::RenderStats& stats = renderer.LastStats();
        state.SetLabel(std::string(engine::QualityName(quality)));
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["drawn"] = stats.renderersDrawn;
        state.counters["shadow_redraws"] =
            benchmark::Counter(shadowRedraws, benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_StartView)->ArgName("quality")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_BuyersInView(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const testsupport::TempDir dataDir;
    std::optional<app::Application> game;
    if (!StartGame(state, dataDir, game)) return;
    app::Application& application = *game;
    engine::Console& console = application.Console();
    for (int i = 0; i < 600 && !GamePlayManager::Instance()->AreInitialVehiclesSpawned(); ++i)
        console.StepFrames(1);
    // The buyers set off from the street's far pavement, 12 to 18 m from the bays, in view.
    std::string error;
    const auto start = [](int i) {
        return glm::vec3(-9.0f + 0.9f * static_cast<float>(i % 20), 0.14f,
                         22.0f + 2.0f * static_cast<float>(i / 20));
    };
    Vehicle* vehicle = benchsupport::SendBuyerCrowd(console, count, start, &error);
    if (vehicle == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The player on the street, looking at the garage over the forecourt.
    PlayerHandler* player = ReferenceManager::Instance()->playerHandler.Get();
    player->GetTransform().SetPosition({2.0f, 1.0f, 27.0f});
    player->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    engine::Renderer& renderer = application.Renderer();
    renderer.SetQuality(engine::GraphicsQuality::Medium);
    engine::World& world = application.World();
    constexpr int kViewWidth = 1280;
    constexpr int kViewHeight = 720;
    engine::UIDrawList ui;
    auto frame = [&] {
        console.StepFrames(1);
        engine::Renderer::CollectScreenInterface(world, glm::vec2(kViewWidth, kViewHeight), ui);
        return renderer.CaptureFrame(world, kViewWidth, kViewHeight, &ui);
    };
    engine::CaptureResult first = frame();  // uploads the meshes
    if (!first.Ok()) {
        state.SkipWithError(first.error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(frame());
    const engine::RenderStats& stats = renderer.LastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["drawn"] = stats.renderersDrawn;
    state.counters["walking"] = benchsupport::WalkingBuyers(*vehicle);
}
// 60 frames, a second of game time: the nearest buyer is 7 m from its stand point.
BENCHMARK(BM_BuyersInView)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(60);

// Sixty saved cars in six rows of ten north of the main street; the first one (where the player
// is put) at the far end, so the view runs over all of them.
void WriteCarPark(const std::filesystem::path& dir) {
    nlohmann::json records = nlohmann::json::array();
    const char* colours[] = {"F2B134FF", "2E5FA8FF", "B8302AFF", "3C8C4AFF", "DDDDDDFF", "202020FF"};
    for (int i = 0; i < 60; ++i) {
        const int row = i == 0 ? 5 : (i == 55 ? 0 : i / 10);
        const int column = i == 0 ? 5 : (i == 55 ? 0 : i % 10);
        records.push_back(
            {{"vehicleRegistryIndex", i % 4},
             {"totalCost", 1000},
             {"yEulerAngle", 0.0},
             {"fuelAmount", 30.0},
             {"currentColor", colours[(i * 7) % 6]},
             {"vehiclePosition",
              {{"x_value", -18.0 + 4.0 * column}, {"y_value", 0.0}, {"z_value", 34.0 + 7.0 * row}}}});
    }
    std::ofstream(dir / "TallowbyData.json") << records.dump();
}

void BM_CarParkView(benchmark::State& state) {
    const testsupport::TempDir dataDir;
    if (!dataDir.Path().empty()) WriteCarPark(dataDir.Path());
    {
        std::optional<app::Application> game;
        if (!StartGame(state, dataDir, game)) return;
        app::Application& application = *game;
        engine::Console& console = application.Console();
        console.Execute("wait 3");
        console.Execute("testpanel tutorial-done");
        console.Execute("goto Garage/SpawnedVehicles/Varrow_Pipkin");
        if (state.range(1) != 0) {
            // Twenty drivers circling beyond the car park, each from its own start.
            for (int i = 0; i < 20; ++i) {
                const std::string at =
                    std::to_string(-45 + 10 * (i % 10)) + " 0.6 " + std::to_string(i < 10 ? 90 : 106);
                const nlohmann::json spawned = nlohmann::json::parse(
                    console.Execute("spawn " + std::to_string(i % 4) + " " + at + " drivable"));
                if (!spawned.value("ok", false)) {
                    state.SkipWithError(("spawn failed: " + spawned.dump()).c_str());
                    return;
                }
                console.Execute("wait 0.3");
                console.Execute("drivecar \"" + spawned["object"].get<std::string>() + "\" 0.5 0.4 hold");
            }
        }
        console.Execute("wait 3");
        const auto quality = static_cast<engine::GraphicsQuality>(state.range(0));
        engine::Renderer& renderer = application.Renderer();
        renderer.SetQuality(quality);
        engine::World& world = application.World();
        constexpr int kViewWidth = 1280;
        constexpr int kViewHeight = 720;
        engine::UIDrawList ui;
        auto frame = [&] {
            console.StepFrames(1);
            engine::Renderer::CollectScreenInterface(world, glm::vec2(kViewWidth, kViewHeight), ui);
            return renderer.CaptureFrame(world, kViewWidth, kViewHeight, &ui);
        };
        for (int i = 0; i < 130; ++i) {  // uploads the meshes; what stands still settles
            engine::CaptureResult first = frame();
            if (!first.Ok()) {
                state.SkipWithError(first.error.c_str());
                return;
            }
        }
        double shadowDraws = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(frame());
            shadowDraws += renderer.LastStats().shadowCasters;
        }
        const engine::RenderStats& stats = renderer.LastStats();
        state.SetLabel(std::string(engine::QualityName(quality)) +
                       (state.range(1) != 0 ? ", 20 driving" : ", parked"));
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["drawn"] = stats.renderersDrawn;
        state.counters["shadow_draws"] = benchmark::Counter(shadowDraws, benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_CarParkView)
    ->ArgNames({"quality", "driving"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
