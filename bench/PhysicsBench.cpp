// Engine only: a car park built from engine components alone, none of the game's per-car
// work (no Vehicle, badges, triggers or ground rays; the game's own scene is GameSceneBench).
// A ground slab, 40 parked cars and 20 cars driving circles, every car a raycast vehicle with
// a body box and two marked bumpers. Reports the cost of one physics step
// (PhysicsWorld::OnPhysicsStep at 0.02 s) and of one 60 Hz frame (World::Step(1/60), which
// runs a physics step on five frames out of six). The frame budget at 60 Hz is 16.7 ms; the
// physics of this scene should take a small part of it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehiclePartMarker.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace {

engine::VehicleController* AddCar(engine::World& world, const glm::vec3& at, float headingDegrees) {
    engine::SceneObject* car = world.CreateObject("Car");
    car->GetTransform().SetPosition(at);
    car->GetTransform().SetEulerAngles({0.0f, headingDegrees, 0.0f});
    auto* body = car->AddComponent<engine::BoxCollider>();
    body->size = {1.8f, 0.6f, 4.2f};
    body->center = {0.0f, 0.2f, 0.0f};
    auto* vehicle = car->AddComponent<engine::VehicleController>();
    for (float z : {2.1f, -2.1f}) {
        engine::SceneObject* bumper = world.CreateObject("Bumper", car);
        bumper->GetTransform().SetLocalPosition({0.0f, 0.1f, z});
        bumper->AddComponent<engine::VehiclePartMarker>();
    }
    return vehicle;
}

// The scene, settled for two seconds of game time so the parked cars rest on their springs.
std::unique_ptr<engine::World> CarPark() {
    auto world = std::make_unique<engine::World>(3);
    engine::Physics(*world);
    engine::SceneObject* ground = world->CreateObject("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {1000.0f, 1.0f, 1000.0f};
    for (int i = 0; i < 40; ++i) {
        // Two rows of twenty bays, 3 m apart.
        const float x = -30.0f + 3.0f * static_cast<float>(i % 20);
        const float z = i < 20 ? -60.0f : -52.0f;
        engine::VehicleController* parked = AddCar(*world, {x, 0.8f, z}, 0.0f);
        parked->canControl = false;
        parked->StopEngine();
    }
    for (int i = 0; i < 20; ++i) {
        // Each driver circles in its own 40 m square.
        const float x = -200.0f + 40.0f * static_cast<float>(i % 10);
        const float z = i < 10 ? 40.0f : 100.0f;
        engine::VehicleController* driver = AddCar(*world, {x, 0.8f, z}, 18.0f * static_cast<float>(i));
        driver->throttle = 0.6f;
        driver->steering = 0.35f;
        driver->tuning.speedLimitKmh = 50.0f;
    }
    for (int i = 0; i < 100; ++i) world->Step(engine::Clock::FixedDeltaTime);
    return world;
}

// Mean speed of the cars that drive, to show the load is what it claims to be.
double DrivingKmh(const engine::World& world) {
    double sum = 0.0;
    int count = 0;
    for (const engine::VehicleController* car : world.FindObjectsOfType<engine::VehicleController>()) {
        if (!car->canControl) continue;
        sum += std::fabs(car->SpeedKmh());
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

void BM_PhysicsStep(benchmark::State& state) {
    std::unique_ptr<engine::World> world = CarPark();
    engine::PhysicsWorld& physics = engine::Physics(*world);
    for (auto _ : state) physics.OnPhysicsStep(engine::Clock::FixedDeltaTime);
    state.counters["driving_kmh"] = DrivingKmh(*world);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kNanosecond);

void BM_EngineOnlyFrameWithCarPark(benchmark::State& state) {
    std::unique_ptr<engine::World> world = CarPark();
    engine::PhysicsWorld& physics = engine::Physics(*world);
    const std::uint64_t before = physics.StepCount();
    for (auto _ : state) world->Step(1.0f / 60.0f);
    state.counters["steps_per_frame"] = benchmark::Counter(static_cast<double>(physics.StepCount() - before),
                                                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineOnlyFrameWithCarPark)->Unit(benchmark::kNanosecond);

// A full sync, as each physics step and SyncTransforms() run it: all 60 cars' transforms
// and settings checked.
void BM_SyncTransforms(benchmark::State& state) {
    std::unique_ptr<engine::World> world = CarPark();
    engine::PhysicsWorld& physics = engine::Physics(*world);
    for (auto _ : state) physics.SyncTransforms();
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kNanosecond);

}  // namespace
