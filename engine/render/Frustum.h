#pragma once
// Frustum: the six planes of a view-projection's clip volume, for skipping what a camera (or
// the sun's shadow map) cannot see.
//
// Planes come from the matrix's rows (GL clip space, -w <= x, y, z <= w), normalised, with
// normals pointing inside. The box tests are conservative: false means the box lies wholly
// outside one plane, so it cannot reach a pixel; true may still be a box that misses the
// volume near an edge or corner. Anything not a number counts as visible.

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Frustum {
public:
    enum Side { kLeft, kRight, kBottom, kTop, kNear, kFar, kSideCount };

    // A frustum that contains everything.
    Frustum();
    static Frustum FromViewProjection(const glm::mat4& viewProjection);

    // (normal, d) with dot(normal, p) + d >= 0 on the inside; the normal is unit length, or
    // zero (an always-inside plane) where the matrix gives none.
    const glm::vec4& Plane(Side side) const { return planes_[static_cast<std::size_t>(side)]; }

    bool Contains(const glm::vec3& point) const;
    // A world-space axis-aligned box.
    bool Intersects(const Bounds& box) const;
    // A local box carried by an affine `model` matrix (tested as the oriented box it becomes).
    bool Intersects(const Bounds& localBox, const glm::mat4& model) const;

private:
    std::array<glm::vec4, kSideCount> planes_;
};

}  // namespace engine
