#pragma once
// OrbitCamera: places its object (a camera) on a circle around a target. With R the rotation
// of the Euler angles `angleOffset` (degrees), the camera stands at the target's position +
// `posOffset` + R × (0, 0, −`radius`) and takes rotation R, so it looks along R's forward
// through the target (shifted by `posOffset`). Turning `angleOffset.y` walks it round the
// target. Without a target it stays where it is.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class OrbitCamera : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    float radius = 5.0f;
    glm::vec3 angleOffset{0.0f};  // Euler degrees
    glm::vec3 posOffset{0.0f};

    // Sets the heading round the target (degrees) and moves the camera there.
    void RotationAngleY(float value);
    void UpdateCameraPosition();

    std::string_view TypeName() const override { return "OrbitCamera"; }
};
