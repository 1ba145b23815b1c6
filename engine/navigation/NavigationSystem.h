#pragma once
// NavigationSystem: the world's navigation mesh and the queries agents make on it.
//
// A scene builds its mesh once as it loads, with BuildFromScene (from the NavMeshSource
// components of its shown objects) or Build (from geometry given directly). The mesh lives
// until the next build, Clear, or the scene unloading. Points are snapped onto the mesh
// within SearchExtents (half sizes of a box around the point). The system also keeps the
// list of enabled agents, in the order they were enabled, for their mutual avoidance.
// Get it with Navigation(world), which adds it on first use.

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class NavMeshAgent;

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

    World& world_;
    NavMeshBuilder builder_;
    std::unique_ptr<NavMesh> mesh_;
    glm::vec3 searchExtents_{2.0f, 4.0f, 2.0f};
    std::vector<Ref<NavMeshAgent>> agents_;
};

NavigationSystem& Navigation(World& world);

}  // namespace engine
