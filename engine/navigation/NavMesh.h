#pragma once
// NavMesh: a built navigation mesh and the queries on it, in world space.
//
// It wraps the Detour mesh and one query object behind a pimpl so game code never sees the
// third-party types. Points are snapped onto the mesh by looking for the nearest polygon
// within a box of half extents around them. Queries are synchronous and deterministic: the
// same mesh and inputs always give the same corners. A query object keeps scratch state,
// so a NavMesh is used from the game thread only. Share gives another NavMesh on the same
// (read-only) Detour mesh with a query of its own, so a loaded mesh can serve the next scene
// load without being built or read again.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class NavPathStatus {
    Complete,  // reaches the destination
    Partial,   // ends at the reachable point closest to the destination
    Invalid,   // no path (start or end off the mesh)
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // Straight-line corners from the start to the end, both included.
    std::vector<glm::vec3> corners;
    float Length() const;
};

class NavMesh {
public:
    // Takes the serialised Detour tile data made by NavMeshBuilder (owned from then on).
    // Null when Detour refuses the data.
    static std::unique_ptr<NavMesh> FromTileData(unsigned char* data, int size);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The point on the mesh nearest to `point`, searching within `halfExtents`.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, const glm::vec3& halfExtents) const;
    NavPath FindPath(const glm::vec3& start, const glm::vec3& end, const glm::vec3& halfExtents) const;
    // Slides from `from` towards `to` over the mesh surface, stopping at walls; the result is
    // on the mesh. None when `from` is off the mesh.
    std::optional<glm::vec3> MoveAlongSurface(const glm::vec3& from, const glm::vec3& to,
                                              const glm::vec3& halfExtents) const;
    int PolygonCount() const;
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    // The serialised tile this mesh was made from (what FromTileData took), for storing it.
    std::span<const unsigned char> TileData() const;
    // A NavMesh on the same mesh data, with its own query state.
    std::unique_ptr<NavMesh> Share() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
