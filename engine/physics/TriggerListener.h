#pragma once
// TriggerListener: implemented by components that want to hear about trigger volumes.
//
// A component on either object of an overlapping pair (the collider's object, or the object
// of the Rigidbody the collider moves with) that derives from this interface is told when
// the other collider starts to overlap, keeps overlapping at each later physics step, and
// stops overlapping. Calls come after the physics step, on the main thread; see
// PhysicsWorld.h for the rules.

namespace engine {

class Collider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
