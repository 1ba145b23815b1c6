#pragma once
// Camera: a point of view the renderer draws from — perspective, clip planes, which layers it
// sees, and the sky colour it clears to.
//
// The camera looks along its object's +Z with +Y up. An object on layer L (0..31) is drawn
// only when bit L of cullingMask is set. The main camera (what the window shows and what a
// screenshot takes) is the first enabled camera on an object tagged "MainCamera", else the
// first on an object named "MainCamera", else the first enabled camera at all.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Cloneable<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 400.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    Color backgroundColor = Color::FromHex(0xA9D3EE);  // the sky

    bool SeesLayer(int layer) const;
    // World to view space: GL's convention (looking down -Z), so +Z forward maps to -Z.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The ray from the camera through a pixel of a width x height screen (origin top-left).
    Ray ScreenPointToRay(const glm::vec2& pixel, const glm::vec2& screenSize) const;
    // Pixel coordinates (origin top-left) and the distance in front of the camera (negative
    // behind it) of a world point.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;

    static Camera* FindMain(const World& world);

    std::string_view TypeName() const override { return "Camera"; }
};

}  // namespace engine
