#pragma once
// VehicleReferences: the scene references the cars and the garage read. They belong to the
// scene's reference registry; until it carries them, this is the one place that finds them, by
// the fixed names and layers below, so the switch is made here alone.

#include <cstdint>

#include "Visuals/StreetProps.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class VehicleReferences {
public:
    static constexpr int kLayer_vehicle = 9;
    static constexpr int kLayer_vehicleBay = 10;
    // Static shapes only cameras heed (the street props' tree crowns): nothing collides with them.
    static constexpr int kLayer_cameraObstacle = StreetProps::kLayer_cameraObstacle;
    static constexpr const char* kVehicleCameraName = "VC_Vehicle";
    // Placed by the world builder from the world layout.
    static constexpr const char* kGarageMapPointName = "MapPoints/mapPoint_garage";
    static constexpr const char* kInspectionScannerName = "InspectionScanner";
    static constexpr const char* kMainCameraName = "MainCamera";

    static constexpr std::uint32_t LayerMask_vehicle() { return 1u << kLayer_vehicle; }
    static std::uint32_t LayerMask_vehicleBay() { return 1u << kLayer_vehicleBay; }
    // The layer of the bodies lit by the scene's vehicle light.
    static int Layer_lightEnabled();

    // Each null when the scene has none.
    static engine::SceneObject* VC_Vehicle(const engine::World& world);
    static engine::SceneObject* MapPoint_garage(const engine::World& world);
    static engine::SceneObject* InspectionScanner(const engine::World& world);
    static engine::SceneObject* MainCamera(const engine::World& world);
};
