#pragma once
// WorldBuilder: places the town at scene load from its WorldLayout — the garage with its
// parking spots, sale bays, repair shop, photo studio and the player's bed, the residential
// district with its seller spots, downtown, the meeting points, the street, the bus stops and
// map points, and the region triggers under "Regions" — plus the "Sun", "Environment" and
// "MainCamera" root objects.
//
// Solids become static box colliders and navigation obstacles, floors become walkable
// navigation sources with a collider slab under them, and the navigation mesh is built from
// the scene once everything stands (or loaded, when one baked or kept in the data folder was
// made from the same geometry). Markers (Location/SpotMarkers) are added where the layout
// asks for them, with their indices counted in layout order, so later code finds the places
// by type or by path. A missing template is logged and its object (with its children) left
// out; a layout that cannot be read leaves a bare ground to stand on.

#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class WorldLayout;

class WorldBuilder {
public:
    WorldBuilder() = delete;
    static constexpr const char* kLabel = "WorldBuilder";
    static constexpr const char* kCameraName = "MainCamera";
    static constexpr const char* kRegionsName = "Regions";
    // The navigation mesh baked with the content (in GameAssets' baked folder), and the one
    // built at run time, kept in the data folder.
    static constexpr const char* kNavMeshName = "world/world.navmesh";
    static constexpr const char* kNavMeshCacheName = "navmesh.cache";

    // Reads assets/world/world.json and builds it (registering the visual templates first).
    // True when the layout was read and the navigation mesh built.
    static bool Build(engine::World& world);
    // The same from another file; a file that cannot be read leaves a bare ground (false).
    static bool BuildFromFile(engine::World& world, const std::string& path);
    // Builds a layout already read; the visual templates must be registered.
    static bool Build(engine::World& world, const WorldLayout& layout);
};
