#pragma once
// VehicleHooks: the steps the cars and the garage hand to parts of the game that join them
// later — the content loader, the player controller, the street sellers, the marketplace's
// meetings and the sound effects. GarageHandler holds the one set (`hooks`); an empty hook skips its step,
// and where skipping would leave the world wrong (a sold car left standing) the caller says so in the log and
// does the least that keeps the world right.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "General/Enums.h"
#include "General/SavedVehicleData.h"

namespace engine {
class SceneObject;
}
class Vehicle;

struct VehicleHooks {
    // What a scheduled meeting's record says about its car.
    struct MeetingCarCondition {
        int dirtyValue = 0;
        bool vehicleInspected = false;
        std::vector<VehiclePartIntegrity> vehiclePartsIntegrity;
    };
    using ObjectCallback = std::function<void(engine::SceneObject&)>;

    // ---- Content loader ----
    // Queues a saved car for placement at start-up (null parent: under the garage).
    std::function<void(int savedIndex, int registryIndex, engine::SceneObject* parent)> addVehicleForSpawn;
    // Places a buyer of template `buyerTemplate` at `position`, coming for `vehicle`.
    std::function<void(const std::string& buyerTemplate, Vehicle& vehicle, glm::vec3 position,
                       BuyerType type)>
        loadAndInstantiateBuyer;
    // Places the parked model of a saved car (a drivable car put on sale) and calls back.
    std::function<void(int savedIndex, int registryIndex, glm::vec3 position, glm::vec3 eulerAngles,
                       ObjectCallback callback)>
        loadAndInstantiateVehicle;
    // Releases and destroys a car or a buyer the loader placed.
    ObjectCallback unloadVehicle;
    ObjectCallback unloadAIBuyer;
    // A car the player bought becomes a garage car (out of its seller's record).
    ObjectCallback vehiclePurchasedByPlayer;

    // ---- Street sellers ----
    // The seller of a car the player bought closes the deal.
    std::function<void(Vehicle& vehicle)> vehicleDealClosed;

    // ---- Player controller ----
    // The player lets go of every character and car it holds.
    std::function<void()> dropAllRef;

    // ---- Marketplace meetings ----
    // The record of scheduled meeting `meetingIndex`, or nullopt when there is none.
    std::function<std::optional<MeetingCarCondition>(int meetingIndex)> scheduledMeetingCondition;

    // ---- Sound effects ----
    std::function<void()> playShutterSound;
};
