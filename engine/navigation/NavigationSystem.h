#pragma once
// NavigationSystem: the world's navigation mesh and the queries agents make on it.
//
// A scene builds its mesh once as it loads, with BuildFromScene (from the NavMeshSource
// components of its shown objects) or Build (from geometry given directly). BuildFromScene
// first looks for a mesh made from the same geometry and settings (NavMeshStore keys): the one
// this process loaded last (a scene loaded again), then the files of SetMeshFiles (meshes
// shipped with the content, then a cache); only when none fits does it build, and it then
// writes the cache. A stale or damaged file is logged and passed over. The mesh lives
// until the next build, Clear, or the scene unloading. Points are snapped onto the mesh
// within SearchExtents (half sizes of a box around the point). The system also keeps the
// list of enabled agents, in the order they were enabled, for their mutual avoidance.
// Get it with Navigation(world), which adds it on first use.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshStore.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class NavMeshAgent;

// Where BuildFromScene looks for a mesh already made, and keeps the one it builds.
struct NavMeshFiles {
    std::vector<std::filesystem::path> shipped;  // read only, tried in order
    std::filesystem::path cache;                 // read, and written after a build; empty: none
};

// Where the current mesh came from.
enum class NavMeshOrigin { None, Built, Reused, Shipped, Cached };

class NavigationSystem : public WorldSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    const NavMeshBuildSettings& BuildSettings() const { return builder_.Settings(); }
    void SetBuildSettings(const NavMeshBuildSettings& settings) { builder_.SetSettings(settings); }

    // Replaces the mesh; on failure the world has no mesh (false, and a log line).
    bool Build(const NavMeshGeometry& geometry);
    bool BuildFromScene();
    void SetMeshFiles(NavMeshFiles files) { meshFiles_ = std::move(files); }
    const NavMeshFiles& MeshFiles() const { return meshFiles_; }
    NavMeshOrigin Origin() const { return mesh_ != nullptr ? meshOrigin_ : NavMeshOrigin::None; }
    // The key of the geometry and settings the current mesh was made from (0: none).
    NavMeshKey MeshKey() const { return mesh_ != nullptr ? key_ : 0; }
    // The geometry BuildFromScene would use.
    NavMeshGeometry CollectSceneGeometry() const;
    void Clear() { mesh_.reset(); }
    bool HasMesh() const { return mesh_ != nullptr; }
    const NavMesh* Mesh() const { return mesh_.get(); }

    const glm::vec3& SearchExtents() const { return searchExtents_; }
    void SetSearchExtents(const glm::vec3& halfExtents) { searchExtents_ = glm::abs(halfExtents); }

    // These answer "none" / an invalid path while there is no mesh.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point) const;
    NavPath FindPath(const glm::vec3& start, const glm::vec3& end) const;
    std::optional<glm::vec3> MoveAlongSurface(const glm::vec3& from, const glm::vec3& to) const;

    // Agents enabled now, in the order they were enabled.
    std::vector<NavMeshAgent*> Agents() const;
    void OnSceneUnloading() override;

private:
    friend class NavMeshAgent;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(const NavMeshAgent& agent);
    bool TakeMesh(std::unique_ptr<NavMesh> mesh, NavMeshKey key, NavMeshOrigin origin);
    bool LoadFile(const std::filesystem::path& path, NavMeshKey key, NavMeshOrigin origin);

    World& world_;
    NavMeshBuilder builder_;

    std::unique_ptr<NavMesh> mesh_;
    NavMeshKey key_ = 0;
    NavMeshOrigin meshOrigin_ = NavMeshOrigin::None;
    NavMeshFiles meshFiles_;
    glm::vec3 searchExtents_{2.0f, 4.0f, 2.0f};
    std::vector<Ref<NavMeshAgent>> agents_;
};

NavigationSystem& Navigation(World& world);

}  // namespace engine
