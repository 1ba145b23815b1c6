/*
 * Holds triangle data behind an id and a version that caches compare to notice changes. Set is the
 * one way in for geometry: it filters the triangles, recomputes the bounds and then raises the
 * version.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Ids start at 1 and are not reused, and the atomic counter keeps them distinct when meshes are
// created on several threads.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

const std::vector<std::uint32_t>& Mesh::Indices(int submesh) const {
    // Static so that the returned reference stays valid after the call.
    static const std::vector<std::uint32_t> none;
    if (submesh < 0 || submesh >= SubmeshCount()) return none;
    return submeshes_[static_cast<std::size_t>(submesh)];
}

std::size_t Mesh::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& indices : submeshes_) count += indices.size() / 3;
    return count;
}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<std::vector<std::uint32_t>> submeshes) {
    vertices_ = std::move(vertices);
    submeshes_.clear();
    std::size_t dropped = 0;
    for (auto& indices : submeshes) {
        std::vector<std::uint32_t> kept;
        kept.reserve(indices.size());
        // Writing i + 2 < size avoids an unsigned wrap on short lists. Seven indices give
        // triangles at 0 and 3, and the leftover index counts as one dropped triangle.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (indices[i] < vertices_.size() && indices[i + 1] < vertices_.size() &&
                indices[i + 2] < vertices_.size()) {
                kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
            } else {
                ++dropped;
            }
        }
        dropped += indices.size() % 3 != 0 ? 1 : 0;
        // Pushed even when nothing was kept, so the later submeshes stay matched to their material
        // slots.
        submeshes_.push_back(std::move(kept));
    }
    if (dropped > 0) {
        Log::Write("Render", "mesh '" + name_ + "': dropped " + std::to_string(dropped) +
                                 " triangle(s) with indices past its vertices");
    }
    bounds_ = Bounds{};
    if (!vertices_.empty()) {
        // Seeded from a real vertex, as starting from zero would stretch the box to include the
        // origin.
        bounds_.min = bounds_.max = vertices_.front().position;
        for (const Vertex& v : vertices_) {
            bounds_.min = glm::min(bounds_.min, v.position);
            bounds_.max = glm::max(bounds_.max, v.position);
        }
    }
    ++version_;
}

}  // namespace engine
