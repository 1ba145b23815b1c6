#pragma once
// NavMeshGeometry: the world-space triangles a navigation mesh is built from.
//
// Each shape added is either walkable (agents may stand on it if its slope allows) or an
// obstacle. An obstacle shape counts as solid: wherever it covers the floor, everything from
// its lowest to its highest point is blocked, so the floor inside a hollow box is not an
// island agents could be snapped onto, while the floor under a high sign stays walkable if
// there is head room. Shapes are added in
// world space; AddTriangles takes a matrix so a component can pass its local mesh with its
// object's transform. A triangle (a, b, c) faces along cross(b - a, c - a); only faces that
// point up within the agent's slope limit are walkable. The box and plane helpers wind
// their faces outwards.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class NavArea : std::uint8_t { Walkable, Obstacle };

class NavMeshGeometry {
public:
    // A run of triangles added together, with one area.
    struct Shape {
        int firstTriangle = 0;
        int triangleCount = 0;
        NavArea area = NavArea::Walkable;
    };

    // Triangles as index triples into `vertices`, each vertex mapped through `localToWorld`.
    // Index triples that point past the vertex list are skipped (and counted in the return).
    int AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices, NavArea area,
                     const glm::mat4& localToWorld = glm::mat4(1.0f));
    // A box of `size` centred on `center`, turned by `rotation`.
    void AddBox(const glm::vec3& center, const glm::vec3& size, NavArea area,
                const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A horizontal rectangle of size.x by size.y (along X and Z) centred on `center`.
    void AddPlane(const glm::vec3& center, const glm::vec2& size, NavArea area = NavArea::Walkable,
                  const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    void Append(const NavMeshGeometry& other);
    void Clear();

    bool IsEmpty() const { return areas_.empty(); }
    int TriangleCount() const { return static_cast<int>(areas_.size()); }
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    // Three indices per triangle.
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<NavArea>& Areas() const { return areas_; }
    const std::vector<Shape>& Shapes() const { return shapes_; }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::vector<NavArea> areas_;
    std::vector<Shape> shapes_;
};

}  // namespace engine
