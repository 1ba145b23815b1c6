#pragma once
// Mesh: triangles built in code — positions, normals, vertex colours and texture coordinates,
// with one index list per submesh (a submesh is drawn with the renderer's material of the
// same slot).
//
// A mesh lives on the CPU and is shared between renderers (std::shared_ptr); the renderer
// uploads it on first use and again when its version changes. Triangles are wound so that
// cross(b - a, c - a) points out of the surface.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    const std::string& Name() const { return name_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    int SubmeshCount() const { return static_cast<int>(submeshes_.size()); }
    // The indices of one submesh; an empty list for a slot out of range.
    const std::vector<std::uint32_t>& Indices(int submesh) const;
    std::size_t TriangleCount() const;
    const Bounds& GetBounds() const { return bounds_; }

    // Replaces the contents; indices that point past the vertices are dropped (with their
    // triangle) so a bad mesh cannot read out of bounds on the GPU.
    void Set(std::vector<Vertex> vertices, std::vector<std::vector<std::uint32_t>> submeshes);

    std::uint64_t Id() const { return id_; }
    std::uint32_t Version() const { return version_; }

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::vector<std::uint32_t>> submeshes_;
    Bounds bounds_;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
