/*
 * Tells where a car stands on a parking spot and stages the inspection camera and scanner there.
 * Both box queries prefer the gizmo and fall back to the default box. Toggle_InspectCamera leaves
 * its sweep in _scannerTween for the inspection to play.
 */
#include "Vehicle/EmptySpot.h"

#include "Other/GizmoCube.h"
#include "Other/HelperExtensions.h"
#include "Vehicle/VehicleReferences.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

void EmptySpot::VisibilityChanged(bool state) {
    GetObject().SetActive(state);
    if (state && OnVisibilityChange) OnVisibilityChange(*this);
}

glm::vec3 EmptySpot::VehicleBoxSize() const {
    const GizmoCube* gizmo = vehiclePositionGizmo.Get();
    return gizmo != nullptr ? gizmo->Size() : kDefaultVehicleBox;
}

glm::vec3 EmptySpot::VehicleBoxCenter() const {
    if (const GizmoCube* gizmo = vehiclePositionGizmo.Get()) return gizmo->WorldCenter();
    const engine::SceneObject* at = vehiclePosition.Get();
    // Without a vehiclePosition the spot itself serves; the centre is lifted 0.9, half the default
    // height of 1.8.
    const engine::Transform& t = at != nullptr ? at->GetTransform() : GetTransform();
    return t.TransformPoint({0.0f, kDefaultVehicleBox.y * 0.5f, 0.0f});
}

void EmptySpot::Toggle_InspectCamera(bool status) {
    engine::VirtualCamera* camera = vc_inspect.Get();
    if (camera != nullptr) camera->SetPriority(status ? kInspectPriority : 0);
    if (!status) return;  // switching off leaves the scanner to the inspection
    engine::SceneObject* scanner = VehicleReferences::InspectionScanner(*GetWorld());
    if (scanner == nullptr) return;
    engine::Transform& spot = GetTransform();
    engine::Transform& scan = scanner->GetTransform();
    scanner->SetParent(&GetObject(), false);
    HelperExtensions::ResetLocalTransform(scan, true, true, true);
    // The sign of the camera's x in the spot's own axes puts the scanner on the camera's side.
    const bool cameraOnRight = camera != nullptr && spot.InverseTransformPoint(camera->Position()).x > 0.0f;
    scan.SetLocalPosition({cameraOnRight ? 5.0f : -5.0f, 5.0f, 0.0f});
    scan.LookAt(spot.Position());
    // Moves 5 units along its line of sight, from (5, 5, 0) to about (1.46, 1.46, 0).
    scan.SetLocalPosition(scan.LocalPosition() + scan.LocalRotation() * glm::vec3(0.0f, 0.0f, 5.0f));
    _scannerTween.Kill();
    glm::vec3 end = scan.LocalPosition();
    end.z = -3.5f;
    // Two yoyo loops sweep z from 0 to -3.5 and back, 3 seconds each way. Without auto-kill the
    // finished tween stays available.
    _scannerTween = engine::Tweens(*GetWorld())
                        .MoveLocal(*scanner, end, 3.0f)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .SetOwner(&GetObject())
                        .SetAutoKill(false);
    _scannerTween.Pause();
}
