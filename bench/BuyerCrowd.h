#pragma once
// Bench support: a crowd of buyers walking to a car on sale in the game's own scene. The car is
// a test car put on sale in a garage bay (`testpanel car 0`, `onsale`); it gets one extra stand
// point per buyer over the forecourt in front of the bays (rows of ten, 1.2 m apart), and the
// buyers are placed through the game's loader at the points `start` gives.

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "AI_Bots/AI_Buyer.h"
#include "AI_Bots/BuyerTemplates.h"
#include "Location/GarageHandler.h"
#include "Vehicle/Vehicle.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace benchsupport {

// The buyers of the car that are still walking to it.
inline int WalkingBuyers(const Vehicle& car) {
    int walking = 0;
    for (const engine::Ref<VehicleBuyer>& ref : car.Buyers()) {
        const auto* buyer = dynamic_cast<const AI_Buyer*>(ref.Get());
        if (buyer != nullptr && buyer->Phase() == "walking") ++walking;
    }
    return walking;
}

// The car on sale with `count` buyers walking to it, or null with *error set.
inline Vehicle* SendBuyerCrowd(engine::Console& console, int count,
                               const std::function<glm::vec3(int)>& start, std::string* error) {
    const nlohmann::json car = nlohmann::json::parse(console.Execute("testpanel car 0"));
    console.StepFrames(30);
    const nlohmann::json sale = nlohmann::json::parse(
        console.Execute("onsale " + std::to_string(car.value("savedVehicleDataIndex", -1)) + " 10000 9500"));
    GarageHandler* garage = GarageHandler::Instance();
    if (!car.value("ok", false) || !sale.value("ok", false) || garage == nullptr) {
        *error = "no car on sale: " + car.dump() + " " + sale.dump();
        return nullptr;
    }
    Vehicle* vehicle = garage->GetvehicleFromSavedDataIndex(sale["savedIndex"].get<int>());
    engine::World& world = vehicle->GetWorldRef();
    engine::SceneObject* points = vehicle->GetObject().Find("StandPoints");
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* point = world.CreateObject("BenchPoint_" + std::to_string(i), points);
        point->GetTransform().SetPosition(
            {-4.0f + 1.2f * static_cast<float>(i % 10), 0.0f, 11.5f + 1.2f * static_cast<float>(i / 10)});
        vehicle->_ai_standPoints.emplace_back(point);
    }
    for (int i = 0; i < count; ++i) {
        garage->hooks.loadAndInstantiateBuyer(BuyerTemplates::TemplateName(i % BuyerTemplates::kLooks),
                                              *vehicle, start(i), BuyerType::Economy);
    }
    for (int frame = 0; frame < 600 && WalkingBuyers(*vehicle) < count; ++frame) console.StepFrames(1);
    if (WalkingBuyers(*vehicle) < count) {
        *error = "the buyers are not all walking";
        return nullptr;
    }
    return vehicle;
}

}  // namespace benchsupport
