/*
 * Runs the scene: it owns the root objects, drives components through their lifecycle calls and
 * performs each frame in a fixed order. Creation is split in two, so that a tree under
 * construction gets its callbacks only when the outermost build ends. Destruction is split as
 * well: Destroy only marks and queues, and FlushDestroyed later runs the callbacks, unhooks and
 * deletes. The flat component list is walked by index, and entries are nulled rather than removed
 * until no walk is running. Refs held in the queues resolve through generation-checked slots, so
 * an entry whose target has gone is skipped.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

Registered* LookupSlot(const World* world, SlotId slot) { return world->Lookup(slot); }

World::World(std::uint64_t seed) : routines_(clock_), random_(seed) {
    slots_.emplace_back();  // index 0 stays empty so a default SlotId never resolves
}

World::~World() {
    // A full teardown, so components clear what they published (instances, subscriptions)
    // exactly as on a scene unload; systems go last, after every component is gone.
    for (std::size_t i = roots_.size(); i-- > 0;) Destroy(roots_[i].get());
    FlushDestroyed();
    routines_.StopAll();
    pendingStarts_.clear();
    roots_.clear();
    systems_.clear();
}

// ---------------------------------------------------------------- registry

void World::Register(Registered& item) {
    std::uint32_t index;
    // Reused slots keep the generation that Unregister raised, so ids given to the former occupant
    // do not match the new one.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].occupant = &item;
    item.world_ = this;
    TreeChanged();
    item.slot_ = {index, slots_[index].generation};
}

void World::Unregister(Registered& item) {
    SlotId id = item.slot_;
    // An item that was never registered, or was already unregistered, fails this test, so a slot
    // is not put on the free list twice.
    if (id.index == 0 || id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    Slot& slot = slots_[id.index];
    slot.occupant = nullptr;
    TreeChanged();
    // Raising the generation invalidates the ids handed out so far: after slot 5 at generation 3
    // is freed, {5, 3} no longer resolves, even once the slot is occupied again. The wraparound
    // skips 0.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(id.index);
}

Registered* World::Lookup(SlotId slot) const {
    if (slot.index == 0 || slot.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot.index];
    return s.generation == slot.generation ? s.occupant : nullptr;
}

// ---------------------------------------------------------------- frame

template <class F>
void World::ForEachLiveComponent(F&& call) {
    ENGINE_ASSERT(!walking_, "a walk over the components was started from inside another walk");
    // Components added during the walk join in the next walk. Nothing compacts the list
    // while it is walked, so every index up to `count` still holds the component it held.
    walking_ = true;
    std::size_t count = components_.size();
    // Most components do nothing in a frame, so the walk is bound by fetching each one from
    // memory: ask for one a few places ahead while this one is looked at.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
#if defined(__GNUC__)
        if (i + kAhead < count) __builtin_prefetch(components_[i + kAhead]);
#endif
        Component* c = components_[i];
        // Start must have run and OnEnable must be in effect. The test is made just before the
        // call, so a component disabled or destroyed by an earlier one in the same walk is left
        // out.
        if (c != nullptr && c->started_ && c->enableCalled_ && !c->destroyQueued_) call(*c);
    }
    walking_ = false;
    // A callback asked for a flush during the walk; it is carried out now that the list may be
    // compacted.
    if (flushPostponed_) {
        flushPostponed_ = false;
        FlushDestroyed();
    }
}

// One frame: the fixed steps due, then Update, LateUpdate and the end-of-frame work. Starts are
// flushed ahead of each phase so that new components can join it. Deletions and a requested scene
// change come last, when no walk is running.
void World::Step(float realSeconds) {
    ENGINE_ASSERT(!stepping_ && !walking_, "World::Step was called from inside a frame");
    stepping_ = true;
    clock_.BeginFrame(realSeconds);
    input_.BeginFrame();
    FlushStarts();

    // May run several times or not at all in a frame, depending on the time the clock has
    // gathered. Components act first, then the systems, then the routines waiting for the physics
    // step.
    while (clock_.TakeFixedStep()) {
        ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        for (std::size_t s = 0; s < systems_.size(); ++s)
            systems_[s].second->OnPhysicsStep(Clock::FixedDeltaTime);
        routines_.ResumePhysicsStep();
        FlushStarts();
    }
    clock_.EndFixedSteps();

    FlushStarts();
    ForEachLiveComponent([](Component& c) { c.Update(); });

    routines_.ResumeFrame();
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s].second->OnFrame();

    FlushStarts();
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });

    routines_.ResumeEndOfFrame();
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s].second->OnEndOfFrame();

    FlushDestroyed();
    if (pendingScene_) {
        int index = *pendingScene_;
        // Reset before loading, so that a scene requested by a callback during the load is kept
        // for the next frame.
        pendingScene_.reset();
        LoadSceneNow(index);
    }
    stepping_ = false;
}

void World::SetApplicationFocus(bool hasFocus) {
    ForEachLiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::SetApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAttached(Component& component) {
    Register(component);
    // LeaveWalks relies on this index to find the entry without a search, so it must match the
    // place taken by the push below.
    component.walkIndex_ = components_.size();
    components_.push_back(&component);
    // Outside a build, OnCreate and OnEnable run right here. During a build they wait for
    // EndBuild, and under a hidden object until it is shown.
    if (buildDepth_ == 0 && component.object_->activeInHierarchy_) ActivateComponent(component);
}

// Brings a component as far as its state allows, and may be called again without repeating a
// callback. OnCreate runs once, even for a disabled component; OnEnable runs on each change to
// enabled and visible; Start is only queued.
void World::ActivateComponent(Component& c) {
    if (c.destroyQueued_) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    // Every condition is read after OnCreate, which may itself have disabled, hidden or destroyed
    // the component.
    if (c.enabled_ && !c.enableCalled_ && !c.destroyQueued_ && c.object_->activeInHierarchy_) {
        c.enableCalled_ = true;
        c.OnEnable();
        if (!c.started_) QueueStart(c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    // Stopped after OnDisable, so routines started by that callback end too.
    routines_.StopByOwner(&c);
}

void World::ComponentEnabledChanged(Component& c) {
    // Before OnCreate there is nothing to tell the component: ActivateComponent reads the enabled
    // flag when its turn comes.
    if (buildDepth_ > 0 || !c.object_->activeInHierarchy_ || !c.created_) return;
    if (c.enabled_) {
        ActivateComponent(c);
    } else {
        DeactivateComponent(c);
    }
}

void World::PropagateActive(SceneObject& object, bool parentActive) {
    bool active = parentActive && object.activeSelf_;
    // An unchanged result means nothing below changes either. Switching a child on under a hidden
    // parent therefore ends here.
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    TreeChanged();
    // Only the flags are updated during a build; CreateTree reads them afterwards to decide who
    // gets callbacks.
    if (buildDepth_ > 0) {
        for (auto& child : object.children_) PropagateActive(*child, active);
        return;
    }
    if (active) {
        // Parent first; a callback may hide the object again, which ends the walk.
        for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
            ActivateComponent(*object.components_[i]);
        }
        for (std::size_t i = 0; i < object.children_.size() && object.activeInHierarchy_; ++i) {
            PropagateActive(*object.children_[i], true);
        }
    } else {
        // Hiding runs in the reverse order of showing: children before their parent, last
        // component first. The index is checked again because a callback may have shortened the
        // list.
        for (std::size_t i = object.children_.size(); i-- > 0;) {
            if (i < object.children_.size()) PropagateActive(*object.children_[i], false);
        }
        for (std::size_t i = object.components_.size(); i-- > 0;) {
            if (i < object.components_.size()) DeactivateComponent(*object.components_[i]);
        }
    }
}

void World::QueueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

void World::FlushStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        // The queue is swapped out because a Start may queue more components. The outer loop picks
        // those up, so they start within the same flush.
        batch.swap(pendingStarts_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.Get();
            if (c == nullptr) continue;
            // Cleared before the test below, since QueueStart ignores a component whose flag is
            // still set.
            c->startQueued_ = false;
            // A hidden or disabled component is queued again when it is shown.
            if (c->started_ || c->destroyQueued_ || !c->enableCalled_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// ---------------------------------------------------------------- building

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    // Only the outermost EndBuild goes on, so a template instantiated inside another builder waits
    // for the whole tree.
    if (--buildDepth_ > 0) return;
    std::vector<Ref<SceneObject>> built;
    built.swap(builtRoots_);
    for (const Ref<SceneObject>& ref : built) {
        // A nested root can be reached twice, through its parent and through its own entry. The
        // second visit does nothing, because ActivateComponent checks what has already run.
        if (SceneObject* o = ref.Get(); o != nullptr && o->activeInHierarchy_) CreateTree(*o);
    }
}

void World::CreateTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
        ActivateComponent(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size() && object.activeInHierarchy_; ++i) {
        if (object.children_[i]->activeInHierarchy_) CreateTree(*object.children_[i]);
    }
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    Register(*raw);
    Attach(std::move(object), parent);
    // The flag is set directly, without PropagateActive, because a new object has no components or
    // children to notify.
    raw->activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
    TreeChanged();
    return raw;
}

// Hands ownership to the caller, who must attach the object again or let it be deleted. The object
// must be in its sibling list, as the search result is used unchecked.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& list = object.SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    object.parent_ = nullptr;
    TreeChanged();
    return owned;
}

// Links the object as last child or last root. The active flag is left to the caller.
void World::Attach(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    TreeChanged();
    object->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
}

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool World::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

SceneObject* World::Instantiate(std::string_view templateName, SceneObject* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::Write("World", "no template named " + std::string(templateName));
        return nullptr;
    }
    TemplateBuilder builder = it->second;  // a builder may register templates
    BeginBuild();
    SceneObject* root = CreateObject(std::string(templateName), parent);
    // Listed before the builder runs, so an outer root comes ahead of the roots its builder
    // instantiates and is created first.
    builtRoots_.emplace_back(root);
    builder(*root);
    EndBuild();
    return root;
}

SceneObject* World::Instantiate(std::string_view templateName, const glm::vec3& position,
                                const glm::quat& rotation, SceneObject* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::Write("World", "no template named " + std::string(templateName));
        return nullptr;
    }
    TemplateBuilder builder = it->second;
    BeginBuild();
    SceneObject* root = CreateObject(std::string(templateName), parent);
    builtRoots_.emplace_back(root);
    builder(*root);
    // The pose is in world space and replaces whatever the builder gave the root. It is set before
    // EndBuild so that OnCreate already sees it.
    root->GetTransform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return root;
}

void World::CloneInto(const SceneObject& original, SceneObject& copy) {
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    // Must be settled before the children are copied, because CreateObject derives each child's
    // flag from its parent's.
    copy.activeInHierarchy_ =
        copy.activeSelf_ && (copy.parent_ == nullptr || copy.parent_->activeInHierarchy_);
    TreeChanged();
    Transform& t = copy.GetTransform();
    t.SetLocalPosition(original.GetTransform().LocalPosition());
    t.SetLocalRotation(original.GetTransform().LocalRotation());
    t.SetLocalScale(original.GetTransform().LocalScale());
    for (const auto& component : original.components_) {
        if (component->destroyQueued_) continue;
        // A null copy means the component cannot be cloned; the rest of the object is still
        // copied.
        if (std::unique_ptr<Component> c = component->CloneComponent()) {
            copy.AttachComponent(std::move(c));
        } else {
            Log::Write("World", "clone of " + original.Path() + " leaves out a " +
                                    std::string(component->TypeName()) + " that cannot be copied");
        }
    }
    for (const auto& child : original.children_) {
        if (child->destroyQueued_) continue;
        CloneInto(*child, *CreateObject(child->name_, &copy));
    }
}

SceneObject* World::Clone(const SceneObject& original, SceneObject* parent) {
    // Holding the build open keeps callbacks back until the whole copy stands, so no OnCreate sees
    // a half-copied tree.
    BeginBuild();
    SceneObject* root = CreateObject(original.name_, parent);
    builtRoots_.emplace_back(root);
    CloneInto(original, *root);
    EndBuild();
    return root;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(SceneObject* object) {
    if (object == nullptr || object->destroyQueued_) return;
    // The whole subtree is marked at once, but only its top is queued. Marked components drop out
    // of walks and lookups immediately, while the memory stays valid until the flush.
    MarkDestroyQueued(*object);
    pendingDestroyObjects_.emplace_back(object);
}

void World::MarkDestroyQueued(SceneObject& object) {
    object.destroyQueued_ = true;
    for (auto& c : object.components_) c->destroyQueued_ = true;
    TreeChanged();
    for (auto& child : object.children_) MarkDestroyQueued(*child);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    TreeChanged();
    pendingDestroyComponents_.emplace_back(component);
}

// Runs the farewell callbacks, deepest objects first, and frees nothing, so OnDisable and
// OnDestroy still find the tree in place. A component that never had OnCreate gets no OnDestroy.
void World::TearDown(SceneObject& object) {
    for (std::size_t i = object.children_.size(); i-- > 0;) {
        if (i < object.children_.size()) TearDown(*object.children_[i]);
    }
    for (std::size_t i = object.components_.size(); i-- > 0;) {
        if (i >= object.components_.size()) continue;
        Component& c = *object.components_[i];
        DeactivateComponent(c);
        if (c.created_) {
            c.created_ = false;  // OnDestroy once
            c.OnDestroy();
        }
    }
    object.activeInHierarchy_ = false;
    TreeChanged();
}

// Cuts the links from outside into a torn-down tree. It must come before deletion, since the
// systems are handed live references; once unregistered, the ids no longer resolve.
void World::ForgetTree(SceneObject& object) {
    for (auto& child : object.children_) ForgetTree(*child);
    for (auto& c : object.components_) {
        // Stopped a second time, because OnDestroy may have started routines after
        // DeactivateComponent ended the earlier ones.
        routines_.StopByOwner(c.get());
        for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s].second->OnDestroyed(*c);
        LeaveWalks(*c);
        c->subscriptions_.clear();
        Unregister(*c);
    }
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s].second->OnDestroyed(object);
    Unregister(object);
}

void World::DeleteComponent(Component& c) {
    DeactivateComponent(c);
    if (c.created_) {
        c.created_ = false;
        c.OnDestroy();
    }
    routines_.StopByOwner(&c);
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s].second->OnDestroyed(c);
    LeaveWalks(c);
    c.subscriptions_.clear();
    Unregister(c);
    auto& list = c.object_->components_;
    // Searched only now, since the callbacks above may have changed the list.
    auto own = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (own != list.end()) list.erase(own);  // deletes it
    TreeChanged();
}

void World::FlushDestroyed() {
    if (walking_) {
        flushPostponed_ = true;  // deleting now would compact the list under the walk
        return;
    }
    // Callbacks may queue further destructions; carry them out in the same flush.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(pendingDestroyComponents_);
        for (const Ref<Component>& ref : components) {
            // A component whose object is also queued is skipped here; TearDown handles it along
            // with that object.
            if (Component* c = ref.Get(); c != nullptr && !c->object_->destroyQueued_) DeleteComponent(*c);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingDestroyObjects_);
        for (const Ref<SceneObject>& ref : objects) {
            SceneObject* o = ref.Get();
            if (o == nullptr) continue;
            TearDown(*o);
            // The order matters: callbacks while all is intact, then unhooking, and only then
            // taking the object from its parent and deleting it.
            ForgetTree(*o);
            std::unique_ptr<SceneObject> owned = Detach(*o);
            owned.reset();
        }
    }
    CompactComponents();
}

void World::CompactComponents() {
    if (!componentsDirty_) return;
    ENGINE_ASSERT(!walking_, "the component list was compacted during a walk");
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    // Removing the gaps shifts later entries, so their indices are renewed: in [A, null, C], C
    // moves from 2 to 1.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->walkIndex_ = i;
    componentsDirty_ = false;
}

void World::LeaveWalks(Component& c) {
    // Found by its place, not by a search: tearing down a big tree stays linear.
    if (c.walkIndex_ < components_.size() && components_[c.walkIndex_] == &c) {
        components_[c.walkIndex_] = nullptr;
        componentsDirty_ = true;
    }
}

// ---------------------------------------------------------------- lookup

SceneObject* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name_ != rootName || root->destroyQueued_) continue;
        if (slash == std::string_view::npos) return root.get();
        // Root names may repeat, so a failed search goes on to the next root of that name. For
        // "UI/Panel/Ok" the root is "UI" and the rest, "Panel/Ok", is searched below it.
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Visits parents before their children, including hidden objects and those queued for destruction.
// Sizes are read again at each turn, so children added by the visit are reached as well.
void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        visit(o);
        for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

// Only records the request, which Step carries out at the end of the frame. If called repeatedly,
// the last index wins, but every betweenScenes action is kept.
void World::LoadScene(int buildIndex, std::function<void()> betweenScenes) {
    pendingScene_ = buildIndex;
    if (betweenScenes) betweenScenes_.push_back(std::move(betweenScenes));
}

void World::UnloadScene() {
    // The systems hear of the unloading first, while the objects still exist.
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s].second->OnSceneUnloading();
    // Last declared first, so the managers declared first outlive the rest.
    for (std::size_t i = roots_.size(); i-- > 0;) {
        if (!roots_[i]->destroyQueued_) Destroy(roots_[i].get());
    }
    FlushDestroyed();
    routines_.StopAll();
    pendingStarts_.clear();
}

bool World::LoadSceneNow(int buildIndex, std::function<void()> betweenScenes) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Log::Write("World", "no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    if (betweenScenes) betweenScenes_.push_back(std::move(betweenScenes));
    if (walking_) {
        // Tearing the scene down now would delete the components being walked.
        pendingScene_ = buildIndex;
        // True here means accepted, not loaded: the scene still has to be picked up by Step.
        return true;
    }
    UnloadScene();
    // Taken out of the member first, so an action that requests another scene adds its own action
    // to a fresh list.
    std::vector<std::function<void()>> between = std::move(betweenScenes_);
    betweenScenes_.clear();
    for (std::function<void()>& action : between) action();
    SceneBuilder builder = it->second.builder;
    activeScene_ = buildIndex;
    ++sceneLoads_;
    BeginBuild();
    // Roots may already exist here, made by the actions above for instance. Only those the builder
    // adds are queued for creation, in the order they were declared.
    std::size_t firstRoot = roots_.size();
    builder(*this);
    for (std::size_t i = firstRoot; i < roots_.size(); ++i) builtRoots_.emplace_back(roots_[i].get());
    EndBuild();
    return true;
}

}  // namespace engine
