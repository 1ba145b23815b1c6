#pragma once
// MeshCollider: a static triangle mesh (ground, kerbs, buildings).
//
// A mesh is never simulated: it stays where its object puts it, even under a Rigidbody (it
// then follows the object like a moving static). Set the triangles with SetMesh; a shared
// TriangleMesh lets many colliders and their clones use one set of triangles (the physics
// world keeps its own scaled copy). As a trigger a mesh reports only colliders that touch its
// surface, not ones wholly inside it.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    // Three indices per triangle; indices out of range drop their triangle.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<const TriangleMesh>& Mesh() const { return mesh_; }

    ColliderShape Shape() const override;
    std::string_view TypeName() const override { return "MeshCollider"; }

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
