/*
 * Extracts six inward-facing planes from a view-projection matrix and rejects points or boxes that
 * fall outside one of them. Each test stops at the first plane that rejects; a degenerate plane
 * becomes one that accepts everything finite.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {
namespace {

glm::vec4 Normalised(const glm::vec4& plane) {
    float length = glm::length(glm::vec3(plane));
    // Written as a negated comparison so that a NaN length also takes this branch.
    if (!(length > 1e-12f)) return glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return plane / length;
}

}  // namespace

Frustum::Frustum() { planes_.fill(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)); }

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
    // glm is column-major: m[column][row].
    auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 x = row(0);
    const glm::vec4 y = row(1);
    const glm::vec4 z = row(2);
    const glm::vec4 w = row(3);
    Frustum frustum;
    // The clip condition -w <= x is w + x >= 0, so the sum of the two matrix rows is itself the
    // plane; x <= w gives the difference in the same way.
    frustum.planes_[kLeft] = Normalised(w + x);
    frustum.planes_[kRight] = Normalised(w - x);
    frustum.planes_[kBottom] = Normalised(w + y);
    frustum.planes_[kTop] = Normalised(w - y);
    frustum.planes_[kNear] = Normalised(w + z);
    frustum.planes_[kFar] = Normalised(w - z);
    return frustum;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const glm::vec4& plane : planes_) {
        // A comparison with NaN is false, so such a point is not rejected.
        if (glm::dot(glm::vec3(plane), point) + plane.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::Intersects(const Bounds& box) const { return Intersects(box, glm::mat4(1.0f)); }

bool Frustum::Intersects(const Bounds& localBox, const glm::mat4& model) const {
    const glm::vec3 half = (localBox.max - localBox.min) * 0.5f;
    const glm::vec3 centre = glm::vec3(model * glm::vec4(localBox.Center(), 1.0f));
    // The model's columns are the images of the local axes, scale included: a half size of 1 under
    // a scale of 2 reaches 2.
    const glm::vec3 axisX = glm::vec3(model[0]) * half.x;
    const glm::vec3 axisY = glm::vec3(model[1]) * half.y;
    const glm::vec3 axisZ = glm::vec3(model[2]) * half.z;
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        // How far the box reaches along the normal from its centre.
        float reach = std::abs(glm::dot(normal, axisX)) + std::abs(glm::dot(normal, axisY)) +
                      std::abs(glm::dot(normal, axisZ));
        // With a reach of 2, a centre 3 outside the plane is rejected, while one 1 outside still
        // overlaps it.
        if (glm::dot(normal, centre) + plane.w < -reach) return false;
    }
    return true;
}

}  // namespace engine
