#pragma once
// World: the scene runtime. It owns the scene tree, the registry behind every Ref, the two
// clocks, the routine scheduler and the engine systems (tweens, physics ...), and runs the
// frame loop; the frame loop is the only loop of the game.
//
// Lifecycle of a component:
//   OnCreate   once, when its object first becomes active in the hierarchy (at once when it
//              is created or added active; when first shown if it was created hidden).
//              While a scene or a template is being built nothing runs; when the build is
//              over every new active object is created in tree order (parent first, and
//              components in the order they were added), each component's OnCreate directly
//              followed by its OnEnable.
//   OnEnable   each time it becomes enabled and active in the hierarchy.
//   OnDisable  each time it stops being so (disabled, its object or an ancestor hidden, or
//              before OnDestroy). Its routines stop. Hiding walks children before parents,
//              and components in reverse order.
//   Start      once, before its first frame: at the next start flush after the code that
//              created it returns (fields set right after Instantiate are seen by Start).
//              Never while it is hidden or disabled: it then waits until it is shown.
//   FixedUpdate / Update / LateUpdate   only after Start, while enabled and active.
//   OnDestroy  when a queued destruction is carried out, after OnDisable, children first;
//              only for components that had OnCreate.
//   OnApplicationFocus / OnApplicationPause   to every enabled active component.
//
// One frame, Step(realSeconds), in this order:
//   1. clocks advance; input takes the keys pressed since the last frame; start flush
//   2. physics: for each fixed step of 0.02 s game time that is due (none at time scale 0):
//      FixedUpdate of every component, the systems' physics step, routines waiting for a
//      physics step
//   3. start flush; Update of every component
//   4. routines due this frame (next frame, game/real seconds, predicates); systems' frame
//      work (tweens and delayed calls)
//   5. start flush; LateUpdate of every component
//   6. routines waiting for the end of the frame; systems' end of frame
//   7. queued destructions, then a queued scene load
// Components are visited in creation order, so the scene's declaration order is its order
// of start: managers that must be ready first are declared first.
//
// Walks: the FixedUpdate, Update and LateUpdate passes and the focus and pause calls each walk
// the component list. The list is never compacted under a walk: FlushDestroyed called during
// one is carried out when that walk ends, and LoadSceneNow called during one is queued like
// LoadScene (built in step 7). Starting a walk inside another, or calling Step inside Step or
// inside a walk, is a programmer error and stops the process (ENGINE_ASSERT).
//
// Destroying the world tears the scene down like an unload (OnDisable, OnDestroy), then the
// systems. Destroy queues; the object stays readable until step 7, but takes part in no further
// update. Refs to it then read as none. Routines, tweens, delayed calls and Listen
// subscriptions of a destroyed component or object end with it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

namespace engine {

// An engine service the world drives at fixed points of the frame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhysicsStep(float /*fixedSeconds*/) {}
    virtual void OnFrame() {}
    virtual void OnEndOfFrame() {}
    // Called for each component and object just before it is deleted.
    virtual void OnDestroyed(const Registered& /*dying*/) {}
    // The scene is being torn down for a reload.
    virtual void OnSceneUnloading() {}
};

// A named recipe that builds an object tree (with its own root pose) into `root`.
using TemplateBuilder = std::function<void(SceneObject& root)>;
// Builds a whole scene: creates its root objects in scene order.
using SceneBuilder = std::function<void(World& world)>;

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- frame loop ---
    void Step(float realSeconds);
    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    RoutineScheduler& Routines() { return routines_; }
    Input& GetInput() { return input_; }
    Random& GetRandom() { return random_; }
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);

    // --- objects ---
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Carries out queued destructions now (the frame does this in step 7); during a walk, as
    // soon as the walk ends.
    void FlushDestroyed();
    SceneObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // Every T in the scene, depth first in scene order. The answer is kept until the tree
    // changes (an object or component added, removed, queued for destruction, shown, hidden,
    // moved in the tree), so asking each frame walks the tree only after a change.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Counts the changes to the tree that FindObjectsOfType's answers depend on.
    std::uint64_t TreeGeneration() const { return treeGeneration_; }
    // Calls `visit` for every object, depth first in scene order.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

    // --- templates ---
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    // At the template's own pose, local to `parent` (or at the root).
    SceneObject* Instantiate(std::string_view templateName, SceneObject* parent = nullptr);
    // At a world pose, under `parent` (or at the root).
    SceneObject* Instantiate(std::string_view templateName, const glm::vec3& position,
                             const glm::quat& rotation, SceneObject* parent = nullptr);
    // A copy of a live object with its cloneable components, at its local pose under `parent`.
    SceneObject* Clone(const SceneObject& original, SceneObject* parent = nullptr);

    // --- scenes ---
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Queued: the current scene is torn down and the new one built at the end of the frame.
    // `betweenScenes`, when given, runs after the old scene is gone and before the new one is
    // built (work the old scene must not see, such as emptying the data it would save); every
    // one queued before the load runs, in order.
    void LoadScene(int buildIndex, std::function<void()> betweenScenes = {});
    // Builds a scene now (at start-up, or between frames); during a walk it is queued as
    // LoadScene does. False (logged) when no scene has that index.
    bool LoadSceneNow(int buildIndex, std::function<void()> betweenScenes = {});
    // True inside Step: a scene load asked for now is better queued to the frame's end.
    bool IsInFrame() const { return stepping_; }
    int ActiveSceneIndex() const { return activeScene_; }
    int SceneLoadCount() const { return sceneLoads_; }

    // --- systems ---
    // Systems run in the order they were added; one of each type (adding again returns the
    // first). A system may be added while the systems are being walked.
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    // --- services ---
    // Process-wide services (data folder, preferences, device facts ...) the world's
    // components reach by type; the world does not own them.
    template <class T>
    void SetService(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* GetService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it != services_.end() ? static_cast<T*>(it->second) : nullptr;
    }

    // Registry behind Ref; also used by handles of the systems.
    Registered* Lookup(SlotId slot) const;

private:
    friend class SceneObject;
    friend class Component;
    struct Slot {
        Registered* occupant = nullptr;
        std::uint32_t generation = 1;
    };
    void Register(Registered& item);
    void Unregister(Registered& item);
    void OnComponentAttached(Component& component);
    void PropagateActive(SceneObject& object, bool parentActive);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void ComponentEnabledChanged(Component& component);
    void QueueStart(Component& component);
    void FlushStarts();
    void BeginBuild();
    void EndBuild();
    void CreateTree(SceneObject& object);
    void MarkDestroyQueued(SceneObject& object);
    void TearDown(SceneObject& object);
    void DeleteComponent(Component& component);
    void ForgetTree(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void Attach(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void UnloadScene();
    void CompactComponents();
    template <class F>
    void ForEachLiveComponent(F&& call);
    void CloneInto(const SceneObject& original, SceneObject& copy);
    // Takes a component out of the walks (its slot in components_ is emptied until compacted).
    void LeaveWalks(Component& c);
    void TreeChanged() { ++treeGeneration_; }

    Clock clock_;
    RoutineScheduler routines_;
    Input input_;
    Random random_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;  // creation order; null once deleted
    bool componentsDirty_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<SceneObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    int buildDepth_ = 0;
    bool stepping_ = false;        // inside Step
    bool walking_ = false;         // inside a walk over components_
    bool flushPostponed_ = false;  // FlushDestroyed was called during the walk
    std::vector<Ref<SceneObject>> builtRoots_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    struct SceneDefinition {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneDefinition> scenes_;
    std::optional<int> pendingScene_;
    std::vector<std::function<void()>> betweenScenes_;  // run by the next scene load
    int activeScene_ = -1;
    int sceneLoads_ = 0;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    std::map<std::type_index, void*> services_;
    std::uint64_t treeGeneration_ = 1;
    struct FoundOfType {
        std::uint64_t generation = 0;
        std::vector<void*> found;  // T*
    };
    mutable std::map<std::pair<std::type_index, bool>, FoundOfType> foundOfType_;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : roots_) {
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    FoundOfType& kept = foundOfType_[{std::type_index(typeid(T)), includeInactive}];
    std::vector<T*> found;
    if (kept.generation == treeGeneration_) {
        found.reserve(kept.found.size());
        for (void* t : kept.found) found.push_back(static_cast<T*>(t));
        return found;
    }
    for (const auto& root : roots_) {
        std::vector<T*> more = root->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    kept.generation = treeGeneration_;
    kept.found.assign(found.begin(), found.end());
    return found;
}

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
    if (T* existing = GetSystem<T>()) return *existing;  // one system of each type
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
    return ref;
}

template <class T>
T* World::GetSystem() const {
    for (const auto& [type, system] : systems_) {
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    }
    return nullptr;
}

}  // namespace engine
