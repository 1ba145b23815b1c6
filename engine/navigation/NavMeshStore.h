#pragma once
// NavMeshStore: built navigation meshes kept for reuse, so a scene load need not build again.
//
// A mesh is known by its key: a 64-bit hash of everything its build used (the geometry's
// vertices, triangles, areas and shapes, the build settings, the file format and the Detour
// data version). A mesh is reused only for the same key, so a changed world, changed settings
// or a newer program never load a mesh made from something else.
//
// A mesh file holds a header (magic "NAVM", format version, key, payload size, payload hash)
// and the Detour tile data. Reading checks all of it before Detour sees a byte: a missing
// file, a file made for another key (stale) and a damaged or foreign file are told apart, so
// the caller can log why and build instead. Files are written whole through a temporary
// file renamed over the target, so a killed writer never leaves half a mesh.
//
// Remember/Recall keep one mesh for the whole process (the last one remembered), shared
// read-only: a scene loaded again (a restart) gets its mesh back at once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace engine {

using NavMeshKey = std::uint64_t;

enum class NavMeshFileStatus { Loaded, Missing, Stale, Damaged };

struct NavMeshFileRead {
    NavMeshFileStatus status = NavMeshFileStatus::Missing;
    std::unique_ptr<NavMesh> mesh;  // set when Loaded
    std::string detail;             // why it was not loaded
};

class NavMeshStore {
public:
    NavMeshStore() = delete;

    static NavMeshKey KeyFor(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    // The whole file for `mesh`, as Write would store it.
    static std::vector<std::uint8_t> Encode(NavMeshKey key, const NavMesh& mesh);
    // The mesh in `bytes` when they are a sound file for `key`.
    static NavMeshFileRead Decode(std::span<const std::uint8_t> bytes, NavMeshKey key);
    // Reads only the header before the payload, so a stale file costs a few bytes.
    static NavMeshFileRead Read(const std::filesystem::path& path, NavMeshKey key);
    // False (logged) when the file cannot be written; an old file is then left as it was.
    static bool Write(const std::filesystem::path& path, NavMeshKey key, const NavMesh& mesh);

    // The process-wide mesh: Recall gives a share of the last mesh remembered for `key`.
    static void Remember(NavMeshKey key, const NavMesh& mesh);
    static std::unique_ptr<NavMesh> Recall(NavMeshKey key);
    static void Forget();
};

}  // namespace engine
