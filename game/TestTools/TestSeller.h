#pragma once
// TestSeller: a stand-in street seller for trying the deal before the district's own sellers
// exist — a procedural person beside a catalogue car, talkable through its own interaction
// trigger, asking the car's retail value and coming down to the catalogue's limit in three
// haggles. Placed through the content loader like a street seller (DealCommands' `testseller`).

#include "AI_Bots/AI.h"
#include "engine/scene/Ref.h"

class Vehicle;
namespace engine {
class World;
}

class TestSeller : public AI {
public:
    static constexpr const char* kTemplate = "Test/Seller";
    static constexpr int kHaggleLimit = 3;

    engine::Ref<Vehicle> _vehicle;

    // Prices the car: its retail value, down to the catalogue's limit for that price.
    void Initialize(Vehicle& vehicle);

    int HaggleLimit() const override { return kHaggleLimit; }
    Vehicle* DealVehicle() const override;

    static void RegisterTemplate(engine::World& world);

    std::string_view TypeName() const override { return "TestSeller"; }
};
