/*
 * Passes a component's enabled changes and routine calls on to its world, using the component
 * itself as the owner key. The routine methods other than StartRoutine go straight to the world,
 * so they need a component that is already in one.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so the world sees the new value; without an object or world,
    // storing it is all that happens.
    if (object_ != nullptr && GetWorld() != nullptr) GetWorld()->ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    // Reads enableCalled_ rather than enabled_, so the answer follows the OnEnable and OnDisable
    // calls, not the raw flag.
    return enableCalled_ && !destroyQueued_ && object_ != nullptr && object_->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    // A refused routine is destroyed without running any of its body, because routines start
    // suspended.
    if (!IsActiveAndEnabled()) return {};
    return GetWorld()->Routines().Start(std::move(routine), this, std::move(name));
}

void Component::StopRoutine(std::string_view name) { GetWorld()->Routines().StopByName(this, name); }

void Component::StopRoutine(RoutineHandle handle) { GetWorld()->Routines().Stop(handle); }

void Component::StopAllRoutines() { GetWorld()->Routines().StopByOwner(this); }

bool Component::IsRoutineRunning(std::string_view name) const {
    return GetWorld()->Routines().IsRunning(this, name);
}

void Component::Listen(Event& event, Event::Listener listener) {
    subscriptions_.push_back(event.Connect(std::move(listener)));
}

}  // namespace engine
