// A headless frame under load: 5,000 updating components, 1,000 live routines and 1,000
// live tweens. The frame budget at 60 Hz is 16.7 ms; this load should cost well under 1 ms.

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 90.0f * GetWorld()->GetClock().DeltaTime(); }
};

engine::Routine Ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::Wait::Seconds(0.05f);
    }
}

void BM_LoadedFrame(benchmark::State& state) {
    engine::World world(7);
    auto& tweens = engine::Tweens(world);
    int ticks = 0;
    for (int i = 0; i < 5000; ++i) world.CreateObject("spinner")->AddComponent<Spinner>();
    engine::SceneObject* host = world.CreateObject("host");
    auto* owner = host->AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i) owner->StartRoutine(Ticker(&ticks));
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject* o = world.CreateObject("tweened");
        tweens.Move(*o, glm::vec3(10.0f, 0.0f, 0.0f), 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["routine_ticks"] = ticks;
}
BENCHMARK(BM_LoadedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
