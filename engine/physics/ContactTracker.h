#pragma once
// ContactTracker: turns the contact manifolds of each physics step into trigger and collision
// events, and delivers them once the step is over.
//
// Pairs are pairs of colliders, keyed by their registry slots, so a collider that leaves the
// simulation (disabled, hidden, destroyed) is forgotten with no exit event, and a new collider
// reusing a slot is never taken for the old one. Each step the tracker compares the pairs it
// finds with those of the step before: trigger pairs give exit, then enter, then stay events;
// solid pairs give an enter event when they first touch. Events are delivered in that order,
// pairs sorted by slot, so the order is the same on every run. Listeners may destroy objects
// or disable colliders: an event whose collider has stopped being live is dropped, and a side
// whose object was destroyed by the other side's listener is not called. Internal to the
// physics layer.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class PhysicsScene;
class SceneObject;

class ContactTracker {
public:
    // Reads the contact manifolds of the step just taken and queues the events.
    void Gather(PhysicsScene& scene);
    // Calls the listeners of the queued events.
    void Deliver();
    // Drops every pair of this collider without events.
    void Forget(SlotId collider);
    void Clear();

private:
    enum class Kind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };
    struct Key {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        Ref<Collider> a;
        Ref<Collider> b;
        // Solid pairs: the deepest contact, its normal from b towards a, and a's velocity
        // relative to b's there.
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec3 relativeVelocity{0.0f};
        float distance = 0.0f;
    };
    struct Event {
        Kind kind;
        Pair pair;
    };

    static Key MakeKey(SlotId a, SlotId b);
    static void SortUnique(std::vector<Pair>& pairs);
    static void DeliverTrigger(Kind kind, Collider& receiver, Collider& other);
    static void DeliverCollision(const Pair& pair, bool toA);

    std::vector<Pair> triggers_;  // overlapping at the last step, sorted by key
    std::vector<Key> touching_;   // solid pairs touching at the last step, sorted
    std::vector<Event> pending_;
};

}  // namespace engine
