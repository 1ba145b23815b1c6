#pragma once
// EmptySpot: a parking spot outside the garage where a seller shows a car (the residential
// district and the meeting points), with the places for the seller, the car and the seller's
// chair, and the camera and scanner set-up the inspection runs from.

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SceneObject;
class VirtualCamera;
}  // namespace engine
class GizmoCube;

class EmptySpot : public engine::Component {
public:
    static constexpr int kInspectPriority = 10;

    engine::Ref<engine::SceneObject> vendorPosition;
    engine::Ref<engine::SceneObject> vehiclePosition;
    engine::Ref<engine::SceneObject> chairPosition;
    static inline const glm::vec3 kDefaultVehicleBox{2.4f, 1.8f, 5.2f};

    // The box that marks where the car stands, on vehiclePosition (its centre half its height
    // above the ground); without one, a box of kDefaultVehicleBox there.
    engine::Ref<GizmoCube> vehiclePositionGizmo;
    engine::Ref<engine::VirtualCamera> vc_inspect;
    bool isFree = true;
    // Told, with the spot, when the spot comes into view.
    std::function<void(EmptySpot&)> OnVisibilityChange;
    int vendorType = 3;

    void VisibilityChanged(bool state);
    // The car box in the world: its centre and size; it turns with the spot.
    glm::vec3 VehicleBoxCenter() const;
    glm::vec3 VehicleBoxSize() const;
    // Turns the inspection camera on or off. Switched on, it sets the shared scanner up over
    // the spot and prepares the scan's movement paused (ScannerTween) for the inspection to
    // play, killing the previous one.
    void Toggle_InspectCamera(bool status);
    engine::TweenHandle ScannerTween() const { return _scannerTween; }

    std::string_view TypeName() const override { return "EmptySpot"; }

private:
    engine::TweenHandle _scannerTween;
};
