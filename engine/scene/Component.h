#pragma once
// Component: behaviour attached to a scene object; the world calls its lifecycle hooks.
//
// The order of the hooks is documented in World.h. A component owns the routines it starts
// (they stop when it is disabled or destroyed) and the subscriptions made through Listen
// (they end when it is destroyed). Components that may be cloned with their object derive
// from Cloneable<Self> so the copy carries their fields.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Registered {
public:
    Component() = default;
    // Copies carry no lifecycle state: a clone is a fresh component with the same fields.
    Component(const Component& other) : Registered(), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorldRef() const { return *GetWorld(); }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    bool IsDestroyQueued() const { return destroyQueued_; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    // An inactive or disabled component cannot start routines (returns an empty handle).
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Subscribes for this component's lifetime.
    void Listen(Event& event, Event::Listener listener);

    // A copy for cloning; components that cannot be copied return null and are left out.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
    // Name of the concrete type, for logs and the automation console.
    virtual std::string_view TypeName() const { return "Component"; }

protected:
    // Lifecycle hooks; see World.h for when each one runs.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class World;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;       // OnCreate has run
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    std::size_t walkIndex_ = 0;  // its place in the world's list of components
    std::vector<Event::ScopedSubscription> subscriptions_;
};

// Gives a component a copy-based CloneComponent.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
