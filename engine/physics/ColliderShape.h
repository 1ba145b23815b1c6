#pragma once
// ColliderShape: a Bullet-free description of a collider's shape in its object's local space.
//
// Each collider describes itself with one of these; the physics world compares it (and the
// object's world scale) with what it built last and rebuilds the Bullet shape only when it
// changed, so shape fields may be set at any time after AddComponent.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangles for a mesh collider: three indices per triangle into `vertices`.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box: full size along each local axis
    float radius = 0.5f;   // sphere and capsule
    float height = 2.0f;   // capsule: end to end, caps included
    int axis = 1;          // capsule: 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const TriangleMesh> mesh;

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
