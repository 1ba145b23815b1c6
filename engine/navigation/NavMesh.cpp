/*
 * Wraps a Detour mesh and answers nearest-point, path and slide queries on it. FromTileData and
 * Share hand out a NavMesh only after InitQuery has succeeded, so the other methods use the mesh
 * and query without checking them. The position queries first snap their start with Nearest, where
 * a zero polygon ref means "off the mesh", then pass the ref and snapped point on to Detour.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A search that runs out of nodes still yields a route to the best polygon found, which FindPath
// then reports as Partial.
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
constexpr int kMaxVisited = 16;

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

float NavPath::Length() const {
    float length = 0.0f;
    // Starting at 1 makes an empty or one-corner path 0 long. Corners (0,0,0), (3,0,0), (3,0,4)
    // give 3 + 4 = 7.
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

struct NavMesh::Impl {
    // Shared by every NavMesh made with Share; queries only read it.
    std::shared_ptr<const dtNavMesh> mesh;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;

    // The body runs before the members are destroyed, so the query is freed while its mesh is
    // still held. It also cleans up after a failed InitQuery.
    ~Impl() { dtFreeNavMeshQuery(query); }

    // A query of its own on `mesh`; false (logged) when Detour cannot set one up.
    bool InitQuery() {
        query = dtAllocNavMeshQuery();
        if (query == nullptr || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
            Log::Write("Navigation", "the navigation query could not be set up");
            return false;
        }
        // A polygon passes when it has at least one included flag and no excluded one, so a
        // polygon whose flags are all zero is never walked on.
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
        return true;
    }

    dtPolyRef Nearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3* onMesh) const {
        dtPolyRef ref = 0;
        float nearest[3] = {point.x, point.y, point.z};
        const float center[3] = {point.x, point.y, point.z};
        const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
        // Detour reports success with a zero ref when the box holds no polygon, so both results
        // are tested.
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0)
            return 0;
        // Detour clamps the search box into the mesh bounds, so a point far above or below
        // the mesh can still find a polygon: keep only answers inside the box.
        glm::vec3 gap = glm::abs(ToVec(nearest) - point);
        // The slack absorbs rounding at the box edge: with a half extent of 2, a gap of 2.0005 is
        // kept and one of 2.5 is rejected.
        if (glm::any(glm::greaterThan(gap, halfExtents + glm::vec3(1e-3f)))) return 0;
        if (onMesh != nullptr) *onMesh = ToVec(nearest);
        return ref;
    }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

NavMesh::~NavMesh() = default;

// The data must come from Detour's allocator, because it is released with dtFree, here on failure
// or later by the mesh.
std::unique_ptr<NavMesh> NavMesh::FromTileData(unsigned char* data, int size) {
    dtNavMesh* mesh = dtAllocNavMesh();
    if (mesh == nullptr) {
        dtFree(data);
        return nullptr;
    }
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        Log::Write("Navigation", "the navigation mesh data was refused");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // From here the shared pointer owns the mesh, so a failed InitQuery releases mesh and data by
    // itself. The cast is needed because the mesh is held as const but dtFreeNavMesh takes a
    // mutable pointer.
    impl->mesh = std::shared_ptr<const dtNavMesh>(
        mesh, [](const dtNavMesh* m) { dtFreeNavMesh(const_cast<dtNavMesh*>(m)); });
    if (!impl->InitQuery()) return nullptr;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

std::unique_ptr<NavMesh> NavMesh::Share() const {
    auto impl = std::make_unique<Impl>();
    // Only the pointer is copied; the mesh lives until the last NavMesh holding it is gone.
    impl->mesh = impl_->mesh;
    if (!impl->InitQuery()) return nullptr;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

// The span points into the mesh's own memory, so it must not outlive the last NavMesh sharing that
// mesh.
std::span<const unsigned char> NavMesh::TileData() const {
    const dtMeshTile* tile = impl_->mesh->getTile(0);
    if (tile == nullptr || tile->data == nullptr) return {};
    return {tile->data, static_cast<std::size_t>(tile->dataSize)};
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, const glm::vec3& halfExtents) const {
    glm::vec3 onMesh(0.0f);
    if (impl_->Nearest(point, halfExtents, &onMesh) == 0) return std::nullopt;
    return onMesh;
}

NavPath NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, const glm::vec3& halfExtents) const {
    NavPath path;
    glm::vec3 from(0.0f);
    glm::vec3 to(0.0f);
    dtPolyRef startRef = impl_->Nearest(start, halfExtents, &from);
    dtPolyRef endRef = impl_->Nearest(end, halfExtents, &to);
    // The early returns hand back a default NavPath, which is Invalid with no corners.
    if (startRef == 0 || endRef == 0) return path;

    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int polyCount = 0;
    dtStatus status = impl_->query->findPath(startRef, endRef, &from.x, &to.x, &impl_->filter, polys.data(),
                                             &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path;

    // When the goal cannot be reached, Detour ends the route at another polygon. A route through
    // 5, 9, 12 with end polygon 20 is therefore partial, as is one cut off at kMaxPathPolys.
    bool partial = polys[static_cast<std::size_t>(polyCount - 1)] != endRef;
    if (partial) {
        // Head for the point of the last reachable polygon nearest to the destination.
        glm::vec3 closest = to;
        if (dtStatusSucceed(impl_->query->closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)],
                                                             &to.x, &closest.x, nullptr))) {
            to = closest;
        }
    }

    // Detour writes corners as a flat run of floats, so corner i starts at index i * 3.
    std::array<float, kMaxCorners * 3> corners{};
    int cornerCount = 0;
    status = impl_->query->findStraightPath(&from.x, &to.x, polys.data(), polyCount, corners.data(), nullptr,
                                            nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) return path;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVec(&corners[static_cast<std::size_t>(i) * 3]));
    // A full corner buffer counts as success with a detail bit set, so the corners are usable but
    // may stop short of the end.
    path.status = partial || dtStatusDetail(status, DT_BUFFER_TOO_SMALL) ? NavPathStatus::Partial
                                                                         : NavPathStatus::Complete;
    return path;
}

std::optional<glm::vec3> NavMesh::MoveAlongSurface(const glm::vec3& from, const glm::vec3& to,
                                                   const glm::vec3& halfExtents) const {
    glm::vec3 start(0.0f);
    dtPolyRef startRef = impl_->Nearest(from, halfExtents, &start);
    if (startRef == 0) return std::nullopt;
    glm::vec3 result = start;
    std::array<dtPolyRef, kMaxVisited> visited{};
    int visitedCount = 0;
    // The target is passed as given, not snapped; only the start has to lie on the mesh.
    if (dtStatusFailed(impl_->query->moveAlongSurface(startRef, &start.x, &to.x, &impl_->filter, &result.x,
                                                      visited.data(), &visitedCount, kMaxVisited))) {
        return std::nullopt;
    }
    // The slide keeps the start height; lift the result onto the polygon it ended on.
    if (visitedCount > 0) {
        float height = result.y;
        // The visited list runs from the start polygon onwards. If the height lookup fails, the
        // height from the slide stays.
        dtPolyRef last = visited[static_cast<std::size_t>(visitedCount - 1)];
        if (dtStatusSucceed(impl_->query->getPolyHeight(last, &result.x, &height))) result.y = height;
    }
    return result;
}

int NavMesh::PolygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Unused tile slots have no header and add nothing to the count.
        if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
    }
    return count;
}

glm::vec3 NavMesh::BoundsMin() const {
    const dtMeshTile* tile = impl_->mesh->getTile(0);
    // A mesh without a usable first tile reports zero bounds.
    return tile != nullptr && tile->header != nullptr ? ToVec(tile->header->bmin) : glm::vec3(0.0f);
}

glm::vec3 NavMesh::BoundsMax() const {
    const dtMeshTile* tile = impl_->mesh->getTile(0);
    return tile != nullptr && tile->header != nullptr ? ToVec(tile->header->bmax) : glm::vec3(0.0f);
}

}  // namespace engine
