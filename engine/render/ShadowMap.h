#pragma once
// ShadowMap: the depth picture of the scene seen from the sun, for soft directional shadows.
//
// Each frame the sun's orthographic view is fitted around the part of the world the camera
// looks at (a sphere shadowDistance deep in front of it). The view moves in steps of a margin
// of texels kept on every side of the map (a sixteenth of its size), so it holds all a view
// fitted to that frame would, on the very same texel grid, and stays put while the camera
// moves within a step: a map of what stands still can be kept for many frames. Lit surfaces
// compare against it with a 3x3 filter.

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

    // Makes (or remakes, at another size) the map: `size` texels for the fitted sphere's
    // width, plus the margin on each side; false with *error when GL refuses it.
    bool Create(int size, std::string* error);
    // The size asked of Create, without the margin.
    int FittedSize() const { return fittedSize_; }
    // Texels along each side, margin included.
    int Size() const { return size_; }
    static int MarginTexels(int size) { return size / 16; }
    GLuint Texture() const { return depth_; }
    GLuint Framebuffer() const { return framebuffer_; }

    // The light's view-projection for a light travelling along `lightDirection`, covering a
    // sphere of `radius` around `focus`, in steps of the margin (the same for every focus
    // within one step).
    glm::mat4 Fit(const glm::vec3& lightDirection, const glm::vec3& focus, float radius) const;

private:
    const GlApi& gl_;
    int fittedSize_ = 0;
    int size_ = 0;
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
};

}  // namespace engine
