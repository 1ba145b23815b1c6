#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine {

NavigationSystem& Navigation(World& world) {
    if (NavigationSystem* system = world.GetSystem<NavigationSystem>()) return *system;
    return world.AddSystem<NavigationSystem>(world);
}

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::Build(const NavMeshGeometry& geometry) {
    mesh_ = builder_.Build(geometry);
    if (mesh_ != nullptr) {
        Log::Write("Navigation", "navigation mesh built: " + std::to_string(mesh_->PolygonCount()) +
                                     " polygons from " + std::to_string(geometry.TriangleCount()) +
                                     " triangles");
    }
    return mesh_ != nullptr;
}

NavMeshGeometry NavigationSystem::CollectSceneGeometry() const {
    NavMeshGeometry geometry;
    for (const NavMeshSource* source : world_.FindObjectsOfType<NavMeshSource>()) {
        if (source->IsEnabled() && !source->GetObject().IsDestroyQueued()) source->CollectInto(geometry);
    }
    return geometry;
}

bool NavigationSystem::BuildFromScene() { return Build(CollectSceneGeometry()); }

std::optional<glm::vec3> NavigationSystem::SamplePosition(const glm::vec3& point) const {
    if (mesh_ == nullptr) return std::nullopt;
    return mesh_->SamplePosition(point, searchExtents_);
}

NavPath NavigationSystem::FindPath(const glm::vec3& start, const glm::vec3& end) const {
    if (mesh_ == nullptr) return {};
    return mesh_->FindPath(start, end, searchExtents_);
}

std::optional<glm::vec3> NavigationSystem::MoveAlongSurface(const glm::vec3& from,
                                                            const glm::vec3& to) const {
    if (mesh_ == nullptr) return std::nullopt;
    return mesh_->MoveAlongSurface(from, to, searchExtents_);
}

std::vector<NavMeshAgent*> NavigationSystem::Agents() const {
    std::vector<NavMeshAgent*> live;
    live.reserve(agents_.size());
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.Get()) live.push_back(agent);
    }
    return live;
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    Ref<NavMeshAgent> ref(&agent);
    if (std::find(agents_.begin(), agents_.end(), ref) == agents_.end()) agents_.push_back(ref);
}

void NavigationSystem::RemoveAgent(const NavMeshAgent& agent) {
    // Dead entries go too, so the list cannot grow with destroyed agents.
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                                 [&](const Ref<NavMeshAgent>& ref) {
                                     const NavMeshAgent* a = ref.Get();
                                     return a == nullptr || a == &agent;
                                 }),
                  agents_.end());
}

void NavigationSystem::OnSceneUnloading() {
    mesh_.reset();
    agents_.clear();
}

}  // namespace engine
