/*
 * Runs Recast's stages in a fixed order: triangles become a height field, obstacle volumes are
 * filled into it, spans no agent can use are filtered out, and the rest is reduced to regions,
 * contours, polygons and height detail for Detour to pack into one tile. Each stage reads what an
 * earlier one produced, so the order matters. Build works from a single rcConfig that holds the
 * settings converted to cells. A stage that fails logs its name and ends the build with null,
 * while the Owned wrappers free the intermediates on every way out.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Detour's query filters test polygon flags against a mask, so a polygon without a flag would be
// passed over by path queries.
constexpr unsigned short kWalkFlag = 0x01;
// Six is also Detour's own limit; dtCreateNavMeshData rejects polygons with more vertices.
constexpr int kVertsPerPoly = 6;

// Sends Recast's warnings and errors to our log.
class LogContext : public rcContext {
public:
    // The base class calls doLog only while logging is on, hence true.
    LogContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_PROGRESS) return;
        // A negative length would become a huge size_t, so it is clamped to zero first.
        Log::Write("Navigation", std::string(message, static_cast<std::size_t>(std::max(length, 0))));
    }
};

// Owns one Recast intermediate and frees it with the matching function.
template <class T, void (*Free)(T*)>
struct Owned {
    // Null when the allocation failed, so test the wrapper before using operator*.
    T* value;
    explicit Owned(T* v) : value(v) {}
    ~Owned() { Free(value); }
    // A copy would free the same pointer a second time.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T& operator*() const { return *value; }
    explicit operator bool() const { return value != nullptr; }
};

bool Fail(const char* stage) {
    Log::Write("Navigation", std::string("navigation mesh build failed: ") + stage);
    return false;
}

// Recast counts region sizes in cells. With 0.2 m cells, 2 square metres are 2 / 0.04 = 50 cells
// and 16 are 400; rounding absorbs the float error of the division, and negative settings become
// 0.
int CellsForArea(float squareMetres, float cellSize) {
    return std::max(0, static_cast<int>(std::lround(squareMetres / (cellSize * cellSize))));
}

// Voxelises one obstacle shape on its own, over just the columns it covers, and blocks each
// covered column of `solid` from the shape's lowest voxel to its highest.
bool AddSolidObstacle(rcContext& ctx, const rcConfig& cfg, const NavMeshGeometry& geometry,
                      const NavMeshGeometry::Shape& shape, rcHeightfield& solid) {
    const std::vector<glm::vec3>& vertices = geometry.Vertices();
    const int* tris = geometry.Indices().data() + 3 * shape.firstTriangle;
    // Needs at least one triangle, which holds because AddTriangles records no empty shapes.
    glm::vec3 lo = vertices[static_cast<std::size_t>(tris[0])];
    glm::vec3 hi = lo;
    for (int i = 0; i < 3 * shape.triangleCount; ++i) {
        lo = glm::min(lo, vertices[static_cast<std::size_t>(tris[i])]);
        hi = glm::max(hi, vertices[static_cast<std::size_t>(tris[i])]);
    }
    // A point on the far border falls one column past the end: with cells of 0.5 and 4 columns, an
    // offset of 2.0 gives 4, which is clamped to 3.
    auto column = [&](float world, float origin, int cells) {
        return std::clamp(static_cast<int>(std::floor((world - origin) / cfg.cs)), 0, cells - 1);
    };
    const int x0 = column(lo.x, cfg.bmin[0], cfg.width);
    const int x1 = column(hi.x, cfg.bmin[0], cfg.width);
    const int z0 = column(lo.z, cfg.bmin[2], cfg.height);
    const int z1 = column(hi.z, cfg.bmin[2], cfg.height);
    // Both end columns are covered, so columns 3 to 5 make a width of 3.
    const int w = x1 - x0 + 1;
    const int h = z1 - z0 + 1;
    // Same grid and the same base height as the main field, so spans line up.
    const float bmin[3] = {cfg.bmin[0] + static_cast<float>(x0) * cfg.cs, cfg.bmin[1],
                           cfg.bmin[2] + static_cast<float>(z0) * cfg.cs};
    const float bmax[3] = {cfg.bmin[0] + static_cast<float>(x1 + 1) * cfg.cs, cfg.bmax[1],
                           cfg.bmin[2] + static_cast<float>(z1 + 1) * cfg.cs};
    // A separate field keeps the shape's spans apart from the floor's; read from the main field,
    // the lowest and highest voxel could belong to something else.
    Owned<rcHeightfield, rcFreeHeightField> part(rcAllocHeightfield());
    if (!part || !rcCreateHeightfield(&ctx, *part, w, h, bmin, bmax, cfg.cs, cfg.ch)) return false;
    // Only the heights of these spans are read below, so the area chosen here has no effect on the
    // result.
    std::vector<unsigned char> marks(static_cast<std::size_t>(shape.triangleCount), RC_WALKABLE_AREA);
    // Reads the vertex list as a flat float array, three per vertex. The whole list is passed
    // because the indices refer to it, not to the shape alone.
    const float* verts = &vertices.front().x;
    if (!rcRasterizeTriangles(&ctx, verts, static_cast<int>(vertices.size()), tris, marks.data(),
                              shape.triangleCount, *part, 0)) {
        return false;
    }
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; ++x) {
            // Spans in a column are linked from bottom to top, so the first one holds the lowest
            // voxel.
            const rcSpan* span = (*part).spans[x + z * w];
            if (span == nullptr) continue;
            const unsigned short bottom = static_cast<unsigned short>(span->smin);
            unsigned short top = static_cast<unsigned short>(span->smax);
            // Gaps between spans are swallowed: a hollow box with a base at 0 to 1 and a lid at 20
            // to 21 becomes one block from 0 to 21.
            for (; span != nullptr; span = span->next)
                top = std::max(top, static_cast<unsigned short>(span->smax));
            // rcAddSpan merges this block with the spans it touches. With a threshold of 0, a
            // floor whose top is below the block's loses its walkable area.
            if (!rcAddSpan(&ctx, solid, x0 + x, z0 + z, bottom, top, RC_NULL_AREA, 0)) return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshGeometry& geometry) const {
    const NavMeshBuildSettings& s = settings_;
    // Written as negated comparisons so that NaN fails too. Cell sizes are divisors further down.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f)) {
        Fail("cell sizes and agent height must be positive");
        return nullptr;
    }
    // A walkable triangle also guarantees that the vertex list isn't empty, which front() below
    // relies on.
    const bool hasFloor = std::find(geometry.Areas().begin(), geometry.Areas().end(), NavArea::Walkable) !=
                          geometry.Areas().end();
    if (!hasFloor) {
        Fail("no walkable geometry");
        return nullptr;
    }

    const std::vector<glm::vec3>& vertices = geometry.Vertices();
    const float* verts = &vertices.front().x;
    const int vertCount = static_cast<int>(vertices.size());
    const int* tris = geometry.Indices().data();
    const int triCount = geometry.TriangleCount();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    // Recast compares a face normal's upward part with the cosine of this angle. Below 90 degrees
    // the cosine stays positive, so vertical and downward faces can't pass.
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.9f);
    // Height and radius round up and climb rounds down, so the voxel agent is never more capable
    // than the real one. The defaults give 18 cells of height, 4 of climb and 2 of radius.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
    cfg.maxEdgeLen = std::max(0, static_cast<int>(s.maxEdgeLength / cfg.cs));
    cfg.maxSimplificationError = std::max(0.0f, s.maxEdgeError);
    cfg.minRegionArea = CellsForArea(s.minRegionArea, cfg.cs);
    cfg.mergeRegionArea = CellsForArea(s.mergeRegionArea, cfg.cs);
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // Sampling distance is given in cells and turned into world units: 6 cells of 0.2 m are 1.2 m.
    // Below 0.9 it becomes 0, which turns sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * std::max(0.0f, s.detailMaxError);
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    // Head room above the highest surface, so a flat floor still has a height field.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    LogContext ctx;
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Fail("height field");
        return nullptr;
    }

    // Walkable triangles get the walkable area where their slope allows; obstacles none.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    // Marked one triangle at a time because floor and obstacle triangles share the index list. A
    // walkable triangle that is too steep keeps RC_NULL_AREA.
    for (int i = 0; i < triCount; ++i) {
        if (geometry.Areas()[static_cast<std::size_t>(i)] != NavArea::Walkable) continue;
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris + 3 * i, 1,
                                &areas[static_cast<std::size_t>(i)]);
    }
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris, areas.data(), triCount, *solid,
                              cfg.walkableClimb)) {
        Fail("rasterising");
        return nullptr;
    }
    // Filling comes after all floors are rasterised, so it covers them whatever order shapes were
    // added in, and before the filters, so they see obstacles as solid.
    for (const NavMeshGeometry::Shape& shape : geometry.Shapes()) {
        if (shape.area == NavArea::Obstacle && !AddSolidObstacle(ctx, cfg, geometry, shape, *solid)) {
            Fail("filling an obstacle");
            return nullptr;
        }
    }
    // This filter can make spans walkable again when they are a small step above a walkable one,
    // so it runs before the two that remove ledges and low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        Fail("compact height field");
        return nullptr;
    }
    // Polygons describe where an agent's centre may be, so walls can be ignored at query time: 2
    // cells of 0.2 m keep it 0.4 m away.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        Fail("eroding by the agent radius");
        return nullptr;
    }
    // The regions grow from the distance field, so it has to exist first. The border size is 0
    // because there is a single tile with no neighbours.
    if (!rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail("regions");
        return nullptr;
    }

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        Fail("contours");
        return nullptr;
    }
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        Fail("polygons");
        return nullptr;
    }
    // Recast treats an empty mesh as success. A strip 3 cells wide, for instance, vanishes when 2
    // cells are eroded from each side.
    if ((*polys).npolys == 0) {
        Fail("no floor is left where an agent fits");
        return nullptr;
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        Fail("height detail");
        return nullptr;
    }

    rcPolyMesh& pm = *polys;
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // Zeroed fields leave the tile at grid position 0, 0 without off-mesh connections.
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    rcPolyMeshDetail& dm = *detail;
    params.detailMeshes = dm.meshes;
    params.detailVerts = dm.verts;
    params.detailVertsCount = dm.nverts;
    params.detailTris = dm.tris;
    params.detailTriCount = dm.ntris;
    // Detour wants these three in world units, not the cell counts from cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // Polygon vertices are whole cells counted from bmin, so bounds and cell sizes must match the
    // ones they were built with.
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Fail("Detour tile data (too many vertices for one tile?)");
        return nullptr;
    }
    return NavMesh::FromTileData(data, dataSize);
}

}  // namespace engine
