/*
 * Finds the vehicle scene objects by fixed name on every call and keeps no pointer, so each answer
 * reflects the scene at that moment. The light layer and the scanner come from ReferenceManager
 * first.
 */
#include "Vehicle/VehicleReferences.h"

#include "General/ReferenceManager.h"
#include "engine/scene/World.h"

// Falls back to layer 8 while there is no ReferenceManager instance.
int VehicleReferences::Layer_lightEnabled() {
    const ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->layer_lightEnabled : 8;
}

engine::SceneObject* VehicleReferences::VC_Vehicle(const engine::World& world) {
    return world.Find(kVehicleCameraName);
}

engine::SceneObject* VehicleReferences::MapPoint_garage(const engine::World& world) {
    return world.Find(kGarageMapPointName);
}

engine::SceneObject* VehicleReferences::InspectionScanner(const engine::World& world) {
    // The registry's scanner wherever it is (the inspection moves it under a spot).
    const ReferenceManager* refs = ReferenceManager::Instance();
    if (refs != nullptr && refs->inspectionScanner) return refs->inspectionScanner.Get();
    // Reached when the registry is absent or its scanner reference is empty.
    return world.Find(kInspectionScannerName);
}

engine::SceneObject* VehicleReferences::MainCamera(const engine::World& world) {
    return world.Find(kMainCameraName);
}
