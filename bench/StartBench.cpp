// The game's start and restart, on the same code path as `usedcars --headless`: the scene the
// game builds on the shipped world, an empty garage in a fresh data folder.
//
// BM_StartProcess: a whole program run to the answer of `state` (then `quit`), a cold start.
// BM_StartToFirstAnswer: the same start inside this process after a first one, so what a
// process keeps once made (sound clips, fonts, car models) is kept, while the navigation mesh
// is read from its file each time as a new process reads it. BM_RestartFrame: the frame that reloads the
// scene after a restart (the pause panel's Restart; `testpanel wipe` does the same reload at once). Targets:
// a first answer under 300 ms, a restart frame under 100 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Scene/GameSession.h"
#include "app/Application.h"
#include "app/AssetsSearch.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshStore.h"
#include "support/HeadlessGame.h"

namespace {

app::CommandLine Headless(const std::filesystem::path& dataDir) {
    engine::Log::SetEcho(false);  // the game's log goes to its data folder, not over the figures
    return testsupport::HeadlessCommandLine(dataDir, 3);
}

void ReportMilliseconds(benchmark::State& state, double totalSeconds, const char* what, double budget) {
    const double ms = 1000.0 * totalSeconds / static_cast<double>(state.iterations());
    state.counters[what] = ms;
    state.SetLabel(std::string(ms <= budget ? "within " : "OVER ") +
                   std::to_string(static_cast<int>(budget)) + " ms");
}

void BM_StartToFirstAnswer(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::NavMeshStore::Forget();
        auto folder = std::make_unique<testsupport::TempDir>();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        auto application = std::make_unique<app::Application>(Headless(folder->Path()));
        if (!application->Start()) state.SkipWithError("the game did not start");
        std::string answer = application->Console().Execute("state");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        benchmark::DoNotOptimize(answer);
        state.PauseTiming();
        application.reset();
        folder.reset();
        state.ResumeTiming();
    }
    ReportMilliseconds(state, seconds, "start_ms", 300.0);
}
BENCHMARK(BM_StartToFirstAnswer)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartProcess(benchmark::State& state) {
    const std::filesystem::path program = app::ExecutableDir() / ".." / "app" / "usedcars";
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("no usedcars program next to the benchmarks");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        testsupport::TempDir folder;
        const std::string command = "printf 'state\\nquit\\n' | '" + program.string() +
                                    "' --headless --online --data-dir '" + folder.Path().string() +
                                    "' > /dev/null 2>&1";
        const auto begin = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("the program failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    ReportMilliseconds(state, seconds, "start_ms", 300.0);
}
BENCHMARK(BM_StartProcess)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_RestartFrame(benchmark::State& state) {
    testsupport::TempDir folder;
    app::Application application(Headless(folder.Path()));
    if (!application.Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    application.Console().StepFrames(5);
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        GameSession::Restart(application.World());  // asks for the reload at the frame's end
        state.ResumeTiming();
        const int loads = application.World().SceneLoadCount();
        const auto begin = std::chrono::steady_clock::now();
        application.Console().StepFrames(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (application.World().SceneLoadCount() != loads + 1)
            state.SkipWithError("the frame did not reload");
        state.PauseTiming();
        application.Console().StepFrames(2);
        state.ResumeTiming();
    }
    ReportMilliseconds(state, seconds, "frame_ms", 100.0);
}
BENCHMARK(BM_RestartFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
