/*
 * Works in two phases that share a queue of events. Gather reads the contact points Bullet holds
 * after a step, reduces them to one entry per pair of colliders, compares those with the pairs
 * kept from the previous call and queues the differences. Deliver then takes the queue and calls
 * the listeners, first for side a of a pair and then for side b. Both kept lists must stay sorted
 * by key, because the comparison walks or searches them in that order. A listener can change the
 * scene, so handles and liveness are checked again between calls.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Solid contacts count from this separation down; Bullet keeps points a little apart too.
constexpr float kTouchDistance = 0.005f;

// The index fills the high half, so keys sort by slot first and by generation second: index 2 with
// generation 5 gives 0x200000005.
std::uint64_t SlotKey(SlotId slot) { return (std::uint64_t{slot.index} << 32) | slot.generation; }

bool IsLive(const Collider& collider) { return collider.IsActiveAndEnabled(); }

// The collider's object, then the object of the Rigidbody it moves with when that differs.
std::vector<Ref<SceneObject>> Receivers(const Collider& collider) {
    std::vector<Ref<SceneObject>> objects{&collider.GetObject()};
    if (Rigidbody* body = collider.AttachedRigidbody();
        body != nullptr && &body->GetObject() != &collider.GetObject()) {
        objects.emplace_back(&body->GetObject());
    }
    return objects;
}

// Calls `call` on each live component of `object` that implements Listener, while `stillWanted` holds.
template <class Listener, class Call, class Wanted>
void CallListeners(SceneObject& object, Call&& call, Wanted&& stillWanted) {
    // Targets are collected before the first call, since a listener that adds or removes
    // components would otherwise change the list being walked.
    std::vector<Ref<Component>> targets;
    for (const auto& component : object.Components()) {
        if (dynamic_cast<Listener*>(component.get()) != nullptr) targets.emplace_back(component.get());
    }
    for (const Ref<Component>& ref : targets) {
        if (!stillWanted()) return;
        // An earlier listener in this loop may have destroyed or disabled this component, so its
        // handle is resolved only now.
        Component* component = ref.Get();
        if (component == nullptr || !component->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<Listener*>(component));
    }
}

}  // namespace

// Puts the smaller key first, so a pair gets the same key whichever way round Bullet reports it:
// slots keyed 9 and 4 give {4, 9} in both cases.
ContactTracker::Key ContactTracker::MakeKey(SlotId a, SlotId b) {
    std::uint64_t ka = SlotKey(a);
    std::uint64_t kb = SlotKey(b);
    return ka < kb ? Key{ka, kb} : Key{kb, ka};
}

void ContactTracker::SortUnique(std::vector<Pair>& pairs) {
    // Distance breaks ties, so the first entry of each run of equal keys is the deepest: of -0.02
    // and 0.001, the -0.02 entry survives the erase below.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.distance < y.distance;
    });
    // Keeps the deepest contact of each pair.
    pairs.erase(
        std::unique(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        pairs.end());
}

void ContactTracker::Gather(PhysicsScene& scene) {
    std::vector<Pair> triggers;
    std::vector<Pair> solids;
    btDispatcher& dispatcher = *scene.Dynamics().getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* body0 = manifold.getBody0();
        const btCollisionObject* body1 = manifold.getBody1();
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            ColliderRecord* c0 = scene.Resolve(body0, point.m_index0);
            ColliderRecord* c1 = scene.Resolve(body1, point.m_index1);
            // Points that resolve to no collider, or to the same one on both sides, make no pair.
            if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
            const float distance = point.getDistance();
            Pair pair;
            pair.key = MakeKey(c0->collider.Slot(), c1->collider.Slot());
            pair.distance = distance;
            // Sides a and b must follow the key's order, not Bullet's. If c0 has key 9 and c1 has
            // key 4, key.a is 4, so the colliders swap and the normal and velocity below change
            // sign with them.
            const bool swapped = pair.key.a != SlotKey(c0->collider.Slot());
            pair.a = swapped ? c1->collider : c0->collider;
            pair.b = swapped ? c0->collider : c1->collider;
            if (c0->builtTrigger || c1->builtTrigger) {
                // Triggers need real overlap: a point 0.003 apart counts as touching for two
                // solids but not for a trigger.
                if (distance <= 0.0f) triggers.push_back(pair);
                continue;
            }
            if (distance > kTouchDistance) continue;
            const btVector3 at = point.getPositionWorldOnB();
            // Bullet's normal points from body1 towards body0.
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            // Velocities come from before the step, because the solver has already altered the
            // current ones to stop the approach.
            glm::vec3 relative =
                ToGlm(scene.VelocityBeforeStep(body0, at) - scene.VelocityBeforeStep(body1, at));
            pair.point = ToGlm(at);
            pair.normal = swapped ? -normal : normal;
            pair.relativeVelocity = swapped ? -relative : relative;
            solids.push_back(pair);
        }
    }
    SortUnique(triggers);
    SortUnique(solids);

    std::vector<Event> exits;
    std::vector<Event> enters;
    std::vector<Event> stays;
    std::size_t i = 0;
    std::size_t j = 0;
    // Merges two sorted lists. With old keys {1,2}, {1,5} and new keys {1,2}, {1,7}, the first is
    // a stay, {1,5} an exit and {1,7} an enter. Each end test comes before the element read it
    // protects.
    while (i < triggers_.size() || j < triggers.size()) {
        if (j == triggers.size() || (i < triggers_.size() && triggers_[i].key < triggers[j].key)) {
            exits.push_back({Kind::TriggerExit, triggers_[i++]});
        } else if (i == triggers_.size() || triggers[j].key < triggers_[i].key) {
            enters.push_back({Kind::TriggerEnter, triggers[j++]});
        } else {
            stays.push_back({Kind::TriggerStay, triggers[j++]});
            ++i;
        }
    }
    triggers_ = std::move(triggers);
    for (auto* group : {&exits, &enters, &stays})
        pending_.insert(pending_.end(), group->begin(), group->end());

    std::vector<Key> touching;
    touching.reserve(solids.size());
    for (const Pair& pair : solids) {
        touching.push_back(pair.key);
        // The search relies on touching_ being sorted, which holds because it is copied from the
        // sorted solids. A pair missing for one step is dropped from the list, so it enters again
        // when it returns.
        if (!std::binary_search(touching_.begin(), touching_.end(), pair.key)) {
            pending_.push_back({Kind::CollisionEnter, pair});
        }
    }
    touching_ = std::move(touching);
}

void ContactTracker::Deliver() {
    std::vector<Event> events;
    // Swapping the queue out lets a listener cause Clear or a new Gather without disturbing the
    // loop over these events.
    events.swap(pending_);
    for (const Event& event : events) {
        Collider* a = event.pair.a.Get();
        Collider* b = event.pair.b.Get();
        if (a == nullptr || b == nullptr || !IsLive(*a) || !IsLive(*b)) continue;
        if (event.kind == Kind::CollisionEnter) {
            DeliverCollision(event.pair, true);
            if (IsLive(*a) && IsLive(*b)) DeliverCollision(event.pair, false);
        } else {
            DeliverTrigger(event.kind, *a, *b);
            if (IsLive(*a) && IsLive(*b)) DeliverTrigger(event.kind, *b, *a);
        }
    }
}

void ContactTracker::DeliverTrigger(Kind kind, Collider& receiver, Collider& other) {
    Ref<Collider> receiverRef = &receiver;
    Ref<Collider> otherRef = &other;
    // The handles are tested first, so the short circuit keeps IsLive away from a collider that is
    // already destroyed.
    auto wanted = [&] { return receiverRef && otherRef && IsLive(receiver) && IsLive(other); };
    for (const Ref<SceneObject>& object : Receivers(receiver)) {
        if (!object || !wanted()) return;
        CallListeners<TriggerListener>(
            *object,
            [&](TriggerListener& listener) {
                switch (kind) {
                    case Kind::TriggerEnter:
                        listener.OnTriggerEnter(other);
                        break;
                    case Kind::TriggerStay:
                        listener.OnTriggerStay(other);
                        break;
                    default:
                        listener.OnTriggerExit(other);
                        break;
                }
            },
            wanted);
    }
}

void ContactTracker::DeliverCollision(const Pair& pair, bool toA) {
    Collider* receiver = (toA ? pair.a : pair.b).Get();
    Collider* other = (toA ? pair.b : pair.a).Get();
    Collision collision;
    collision.object = &other->GetObject();
    collision.collider = other;
    collision.rigidbody = other->AttachedRigidbody();
    collision.thisCollider = receiver;
    collision.point = pair.point;
    // The stored normal points from b towards a, so each side receives one that points towards
    // itself. The velocity flips the same way, while the speed is equal for both.
    collision.normal = toA ? pair.normal : -pair.normal;
    collision.relativeVelocity = toA ? pair.relativeVelocity : -pair.relativeVelocity;
    collision.relativeSpeed = glm::length(pair.relativeVelocity);
    Ref<Collider> receiverRef = receiver;
    Ref<Collider> otherRef = other;
    auto wanted = [&] { return receiverRef && otherRef && IsLive(*receiver) && IsLive(*other); };
    for (const Ref<SceneObject>& object : Receivers(*receiver)) {
        if (!object || !wanted()) return;
        CallListeners<CollisionListener>(
            *object, [&](CollisionListener& listener) { listener.OnCollisionEnter(collision); }, wanted);
    }
}

// Erasing keeps the order of what remains, so both lists stay sorted. Events already queued are
// left alone; Deliver drops them if the collider is no longer live.
void ContactTracker::Forget(SlotId collider) {
    const std::uint64_t key = SlotKey(collider);
    auto involves = [key](const Key& k) { return k.a == key || k.b == key; };
    std::erase_if(triggers_, [&](const Pair& pair) { return involves(pair.key); });
    std::erase_if(touching_, involves);
}

// With the kept pairs gone, whatever still touches at the next Gather is reported as a new enter.
void ContactTracker::Clear() {
    triggers_.clear();
    touching_.clear();
    pending_.clear();
}

}  // namespace engine
