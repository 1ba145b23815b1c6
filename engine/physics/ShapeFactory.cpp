/*
 * Turns a ColliderShape and its object's scale into a Bullet collision shape. The scale is baked
 * into the dimensions or vertices, so a changed scale needs a new build. Boxes, spheres and
 * capsules hold their own data, while a mesh shape reads the arrays kept beside it in
 * ShapeStorage, which must outlive it.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Lower limit for half extents and radii, so a zero size or scale still gives a shape with volume.
constexpr float kMinimumSize = 0.001f;
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
    // Bullet wants the distance between the cap centres: height 2 with radius 0.5 gives 1. A
    // height below the diameter gives 0, which is a sphere.
    float cylinder = std::max(0.0f, height - 2.0f * radius);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

void BuildMesh(const TriangleMesh& mesh, const glm::vec3& scale, ShapeStorage& out) {
    out.vertices.reserve(mesh.vertices.size());
    for (const glm::vec3& v : mesh.vertices) out.vertices.push_back(v * scale);
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = mesh.indices[i];
        std::uint32_t b = mesh.indices[i + 1];
        std::uint32_t c = mesh.indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        out.indices.insert(out.indices.end(),
                           {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
    }
    if (out.indices.empty()) {
        out.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Bullet keeps these pointers without copying, so neither vector may grow or change
    // afterwards. At least one valid triangle exists here, so vertices[0] does too.
    out.arrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(out.vertices.size()), &out.vertices[0].x, static_cast<int>(sizeof(glm::vec3)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.arrays.get(), true);
}

}  // namespace

ShapeStorage ShapeFactory::Build(const ColliderShape& shape, const glm::vec3& scale) {
    ShapeStorage out;
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 half = glm::max(glm::abs(shape.size * s) * 0.5f, glm::vec3(kMinimumSize));
            // Half extents of 0.2 and up get the full 0.04 margin; a smallest half extent of 0.05
            // gets 0.01.
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // The margin lies inside a box; thin boxes need a thinner one.
            box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            float radius = std::max(std::fabs(shape.radius) * std::max({s.x, s.y, s.z}), kMinimumSize);
            out.shape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(shape.axis, 0, 2);
            // Only the two axes across the capsule widen it: scale (1, 2, 3) on axis 1 gives
            // radial 3, while the height is scaled by 2.
            float radial = 0.0f;
            for (int i = 0; i < 3; ++i) {
                if (i != axis) radial = std::max(radial, s[i]);
            }
            float radius = std::max(std::fabs(shape.radius) * radial, kMinimumSize);
            float height = std::fabs(shape.height) * s[axis];
            out.shape = MakeCapsule(radius, height, axis);
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (shape.mesh) {
                BuildMesh(*shape.mesh, s, out);
            } else {
                out.shape = std::make_unique<btEmptyShape>();
            }
            break;
    }
    return out;
}

}  // namespace engine
