#pragma once
// Light: the scene's sun, a directional light shining along its object's +Z.
//
// The renderer uses the first enabled, active light it finds; its colour times intensity
// lights surfaces facing it, and with castShadows it throws shadows from mesh renderers
// within shadowDistance of the camera.

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class Light : public Cloneable<Light> {
public:
    Color color = Color::FromHex(0xFFF4E0);
    float intensity = 1.0f;
    bool castShadows = true;
    float shadowDistance = 40.0f;
    float shadowStrength = 0.75f;  // 0: no darkening, 1: only the ambient light in shadow

    // The direction the light travels (world space, unit length).
    glm::vec3 Direction() const;

    static Light* FindSun(const World& world);

    std::string_view TypeName() const override { return "Light"; }
};

}  // namespace engine
