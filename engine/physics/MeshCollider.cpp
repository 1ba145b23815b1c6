/*
 * Stores each new triangle set behind a shared pointer to const data, so a clone or shape holding
 * the earlier set is unaffected by SetMesh.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    mesh_ = std::move(mesh);
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.center = center;
    shape.mesh = mesh_;
    return shape;
}

}  // namespace engine
