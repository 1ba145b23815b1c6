/*
 * Gathers triangles as world-space vertices, index triples, one area per triangle and one run per
 * shape. Boxes and planes are turned into corners and indices and pass through AddTriangles like
 * other input, so indices are checked in one place. Append joins two geometries by shifting the
 * second one's indices and runs.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <array>

namespace engine {

int NavMeshGeometry::AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                                  NavArea area, const glm::mat4& localToWorld) {
    // Taken before the new vertices go in: with 8 already stored, local index 2 becomes 10.
    const int base = static_cast<int>(vertices_.size());
    const int count = static_cast<int>(vertices.size());
    Shape shape{TriangleCount(), 0, area};
    // Vertices are kept even if no triangle uses them, and they still widen the bounds of the
    // build.
    for (const glm::vec3& v : vertices) vertices_.emplace_back(localToWorld * glm::vec4(v, 1.0f));
    int skipped = 0;
    // One or two leftover indices at the end are ignored and don't count as skipped.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i];
        int b = indices[i + 1];
        int c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
        areas_.push_back(area);
        ++shape.triangleCount;
    }
    if (shape.triangleCount > 0) shapes_.push_back(shape);
    return skipped;
}

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::vec3& size, NavArea area,
                             const glm::quat& rotation) {
    const glm::vec3 h = size * 0.5f;
    std::vector<glm::vec3> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side of one axis: corner 6 is binary 110, so -X, +Y, +Z.
        glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corners.push_back(center + rotation * local);
    }
    // Outward faces; each quad is two triangles wound counter-clockwise seen from outside.
    static constexpr std::array<int, 36> kFaces = {
        2, 6, 7, 2, 7, 3,  // top (+Y)
        0, 1, 5, 0, 5, 4,  // bottom (-Y)
        1, 3, 7, 1, 7, 5,  // +X
        0, 4, 6, 0, 6, 2,  // -X
        4, 5, 7, 4, 7, 6,  // +Z
        0, 2, 3, 0, 3, 1,  // -Z
    };
    AddTriangles(corners, std::vector<int>(kFaces.begin(), kFaces.end()), area);
}

void NavMeshGeometry::AddPlane(const glm::vec3& center, const glm::vec2& size, NavArea area,
                               const glm::quat& rotation) {
    const glm::vec2 h = size * 0.5f;
    std::vector<glm::vec3> corners = {
        center + rotation * glm::vec3(-h.x, 0.0f, -h.y),
        center + rotation * glm::vec3(h.x, 0.0f, -h.y),
        center + rotation * glm::vec3(h.x, 0.0f, h.y),
        center + rotation * glm::vec3(-h.x, 0.0f, h.y),
    };
    // Wound to face up: for a 2 by 2 plane the first triangle has edges (2, 0, 2) and (2, 0, 0),
    // whose cross product is (0, 4, 0).
    AddTriangles(corners, {0, 2, 1, 0, 3, 2}, area);
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    // Both offsets must be read before the lists grow.
    const int base = static_cast<int>(vertices_.size());
    const int firstTriangle = TriangleCount();
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int index : other.indices_) indices_.push_back(base + index);
    areas_.insert(areas_.end(), other.areas_.begin(), other.areas_.end());
    for (Shape shape : other.shapes_) {
        shape.firstTriangle += firstTriangle;
        shapes_.push_back(shape);
    }
}

void NavMeshGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    areas_.clear();
    shapes_.clear();
}

}  // namespace engine
