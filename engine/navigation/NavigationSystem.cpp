/*
 * Answers path and position queries from one mesh held for the world, and gives an empty answer
 * while there is none. BuildFromScene hashes the collected geometry and the build settings into a
 * key, then tries the process-wide mesh, the shipped files and the cache file under that key, and
 * builds only when all of them miss. The mesh, its key and its origin change together, because
 * MeshKey and Origin report the last two as facts about the first. Agents are held as Refs, so an
 * entry may outlive its agent and is checked when it is used.
 */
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

// The old mesh goes even when the builder returns null. The key becomes 0 because geometry handed
// in directly has not been hashed; BuildFromScene puts its own key in afterwards.
bool NavigationSystem::Build(const NavMeshGeometry& geometry) {
    mesh_ = builder_.Build(geometry);
    key_ = 0;
    meshOrigin_ = NavMeshOrigin::Built;
    if (mesh_ != nullptr) {
        Log::Write("Navigation", "navigation mesh built: " + std::to_string(mesh_->PolygonCount()) +
                                     " polygons from " + std::to_string(geometry.TriangleCount()) +
                                     " triangles");
    }
    return mesh_ != nullptr;
}

// Null changes nothing, so BuildFromScene can pass the result of Recall straight in and read the
// answer as hit or miss.
bool NavigationSystem::TakeMesh(std::unique_ptr<NavMesh> mesh, NavMeshKey key, NavMeshOrigin origin) {
    if (mesh == nullptr) return false;
    mesh_ = std::move(mesh);
    key_ = key;
    meshOrigin_ = origin;
    return true;
}

bool NavigationSystem::LoadFile(const std::filesystem::path& path, NavMeshKey key, NavMeshOrigin origin) {
    NavMeshFileRead read = NavMeshStore::Read(path, key);
    if (read.status == NavMeshFileStatus::Loaded) {
        // The polygon count is read here because the next step moves the mesh out of `read`.
        Log::Write("Navigation", "navigation mesh loaded from " + path.string() + ": " +
                                     std::to_string(read.mesh->PolygonCount()) + " polygons");
        return TakeMesh(std::move(read.mesh), key, origin);
    }
    if (read.status != NavMeshFileStatus::Missing) {
        Log::Write("Navigation", "passing over the navigation mesh " + path.string() + " (" +
                                     (read.status == NavMeshFileStatus::Stale ? "stale: " : "damaged: ") +
                                     read.detail + ")");
    }
    return false;
}

NavMeshGeometry NavigationSystem::CollectSceneGeometry() const {
    NavMeshGeometry geometry;
    for (const NavMeshSource* source : world_.FindObjectsOfType<NavMeshSource>()) {
        // Geometry of an object about to be destroyed would stay in the mesh after the object is
        // gone, and it would change the key too.
        if (source->IsEnabled() && !source->GetObject().IsDestroyQueued()) source->CollectInto(geometry);
    }
    return geometry;
}

bool NavigationSystem::BuildFromScene() {
    const NavMeshGeometry geometry = CollectSceneGeometry();
    // Settings count only if SetBuildSettings was called before this point.
    const NavMeshKey key = NavMeshStore::KeyFor(geometry, builder_.Settings());
    if (TakeMesh(NavMeshStore::Recall(key), key, NavMeshOrigin::Reused)) return true;
    bool loaded = false;
    for (const std::filesystem::path& path : meshFiles_.shipped) {
        if ((loaded = LoadFile(path, key, NavMeshOrigin::Shipped))) break;
    }
    if (!loaded && !meshFiles_.cache.empty()) loaded = LoadFile(meshFiles_.cache, key, NavMeshOrigin::Cached);
    if (!loaded) {
        // A failed build returns before the cache or the process-wide mesh is touched, so both
        // keep what they had.
        if (!Build(geometry)) return false;
        // Build has just set key_ to 0, so the real key must be stored after it.
        key_ = key;
        // A cache that cannot be written does not fail the call; the mesh in hand is still used.
        if (!meshFiles_.cache.empty() && NavMeshStore::Write(meshFiles_.cache, key, *mesh_)) {
            Log::Write("Navigation", "navigation mesh kept in " + meshFiles_.cache.string());
        }
    }
    // Meshes read from a file are remembered as well, so the next load of the same scene skips the
    // files.
    NavMeshStore::Remember(key, *mesh_);
    return true;
}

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
    // An agent added twice keeps its first place, which preserves the order of enabling.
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

// The mesh remembered in NavMeshStore is left alone, so loading the scene again can recall it.
// key_ may keep its old value, since MeshKey answers 0 while mesh_ is null.
void NavigationSystem::OnSceneUnloading() {
    mesh_.reset();
    meshOrigin_ = NavMeshOrigin::None;
    agents_.clear();
}

}  // namespace engine
