#pragma once
// NavMeshBuilder: turns walkable triangle geometry into a navigation mesh with Recast.
//
// The build voxelises the triangles, keeps the floor an agent of the given size can stand
// on (clearance, ledge and slope limits), shrinks it by the agent radius away from walls
// and obstacles, and hands the resulting polygons to Detour as one tile. It is meant for a
// scene load, not for every frame: a showroom floor takes a few milliseconds. Distances
// are in world units (metres); cell sizes trade accuracy for build time.

#include <memory>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;         // highest step an agent walks up
    float agentMaxSlope = 45.0f;        // degrees
    float cellSize = 0.2f;              // horizontal voxel size
    float cellHeight = 0.1f;            // vertical voxel size
    float minRegionArea = 2.0f;         // square metres; smaller islands are dropped
    float mergeRegionArea = 16.0f;      // square metres; smaller regions merge into neighbours
    float maxEdgeLength = 12.0f;        // longest polygon edge along a border
    float maxEdgeError = 1.3f;          // in cells: how far borders may stray from the voxels
    float detailSampleDistance = 6.0f;  // in cells; 0 for no height detail
    float detailMaxError = 1.0f;        // in cell heights
};

class NavMeshBuilder {
public:
    explicit NavMeshBuilder(NavMeshBuildSettings settings = {}) : settings_(settings) {}

    const NavMeshBuildSettings& Settings() const { return settings_; }
    void SetSettings(const NavMeshBuildSettings& settings) { settings_ = settings; }

    // Null (with a log line saying why) when the geometry holds no walkable floor or a
    // build stage fails.
    std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry) const;

private:
    NavMeshBuildSettings settings_;
};

}  // namespace engine
