#pragma once
// ShadowMap: the depth picture of the scene seen from the sun, for soft directional shadows.
//
// Each frame the sun's orthographic view is fitted around the part of the world the camera
// looks at (a sphere shadowDistance deep in front of it) and snapped to whole texels, so
// shadows stay still while the camera moves. Lit surfaces compare against it with a 3x3
// filter.

#include <string>

#include <glm/glm.hpp>

#include "engine/render/GlApi.h"

namespace engine {

class ShadowMap {
public:
    explicit ShadowMap(const GlApi& gl) : gl_(gl) {}
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes (or remakes, at another size) the map; false with *error when GL refuses it.
    bool Create(int size, std::string* error);
    int Size() const { return size_; }
    GLuint Texture() const { return depth_; }
    GLuint Framebuffer() const { return framebuffer_; }

    // The light's view-projection for a light travelling along `lightDirection`, covering a
    // sphere of `radius` around `focus`.
    glm::mat4 Fit(const glm::vec3& lightDirection, const glm::vec3& focus, float radius) const;

private:
    const GlApi& gl_;
    int size_ = 0;
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
};

}  // namespace engine
