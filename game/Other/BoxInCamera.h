#pragma once
// BoxInCamera: whether one axis-aligned box in the world reaches the view of a camera (the
// main camera unless one is set). The frustum is the camera's at the screen's shape.

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Frustum;
class World;
}  // namespace engine

class BoxInCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    glm::vec3 worldCenter{0.0f};
    glm::vec3 halfSize{0.5f};

    // False without a camera.
    bool IsInView();
    // The six planes of the camera's view as (inward normal, d), as last computed.
    const std::array<glm::vec4, 6>& Planes() const { return _planes; }

    // The view volume of `camera` at the world's screen shape (16:9 when the world knows none).
    static engine::Frustum CameraFrustum(const engine::World& world, const engine::Camera& camera);

    std::string_view TypeName() const override { return "BoxInCamera"; }

protected:
    void OnCreate() override;

private:
    std::array<glm::vec4, 6> _planes{};
};
