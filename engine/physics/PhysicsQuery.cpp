/*
 * Answers ray, overlap and sweep queries against the Bullet world, turning Bullet's results back
 * into colliders. Each query filters in two stages: needsCollision discards whole objects cheaply,
 * and where layers matter, addSingleResult resolves the exact collider and checks its liveness and
 * layer. The character helpers Sweep and Depenetration use the scene's CanTouch rule in place of a
 * layer mask. Bullet reports casts as fractions, which are multiplied by the length cast to give
 * distances.
 */
#include "engine/physics/PhysicsQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/ExactRaycast.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr float kFarDistance = 10000.0f;  // rays asked to reach further stop here

// Layers outside 0..31 pass whatever the mask, which also keeps the shift within range. A mask of
// 5 admits layers 0 and 2 but not 1.
bool InMask(std::uint32_t mask, int layer) { return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0; }

// Whether a query may report the collider: one destroyed or hidden since the last sync is still
// in Bullet until the next one, but is not there for the game.
bool Live(const ColliderRecord& record) {
    const Collider* collider = record.collider.Get();
    return collider != nullptr && collider->IsActiveAndEnabled();
}

struct FoundHit {
    float fraction = 1.0f;
    btVector3 normal{0, 1, 0};
};

// Collects ray hits that pass the layer mask and trigger choice, per compound child.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(PhysicsScene& s, std::uint32_t m, bool t, bool a) : scene(s), mask(m), triggers(t), all(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ProxyInfo* info = scene.InfoOf(object);
        // Objects the scene has no info for are invisible to queries.
        if (info == nullptr) return false;
        if (info->trigger && !triggers) return false;
        // Bodies are filtered per child in addSingleResult.
        return static_cast<ProxyKind>(object->getUserIndex()) == ProxyKind::Body || InMask(mask, info->layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = scene.Resolve(object, child);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so a
        // collider behind a filtered one can still be found.
        if (record == nullptr || !Live(*record) || !InMask(mask, scene.LayerOf(*record)))
            return m_closestHitFraction;
        FoundHit hit;
        hit.fraction = result.m_hitFraction;
        hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (!all) {
            // Keeps the nearest only; Bullet offers only hits nearer than the last one kept.
            records.clear();
            hits.clear();
        }
        // Both vectors grow and clear together, so an index into one is valid for the other.
        records.push_back(record);
        hits.push_back(hit);
        // The limit stays as it was, so Bullet goes on offering farther hits as well as nearer
        // ones.
        if (all) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = object;
        return result.m_hitFraction;
    }

    PhysicsScene& scene;
    std::uint32_t mask;
    bool triggers;
    bool all;
    std::vector<FoundHit> hits;
    std::vector<ColliderRecord*> records;
};

// Expects a unit direction, since the point is computed as origin plus direction times distance.
// The record's collider must still exist; the collectors check that with Live.
RaycastHit MakeHit(const ColliderRecord& record, const glm::vec3& origin, const glm::vec3& direction,
                   float distance, const btVector3& normal) {
    RaycastHit hit;
    hit.distance = distance;
    hit.point = origin + direction * distance;
    glm::vec3 n = ToGlm(normal);
    const float length = glm::length(n);
    // A zero normal cannot be normalised, so the hit faces straight back along the ray instead.
    n = length > 0.0f ? n / length : -direction;
    if (glm::dot(n, direction) > 0.0f) n = -n;  // back faces of meshes
    hit.normal = n;
    hit.collider = record.collider;
    hit.object = &record.collider->GetObject();
    hit.rigidbody = record.collider->AttachedRigidbody();
    return hit;
}

}  // namespace

std::vector<RaycastHit> PhysicsQuery::Ray(const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                                          bool all) const {
    std::vector<RaycastHit> out;
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN fails them too and gives an empty result.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return out;
    const glm::vec3 dir = direction / length;
    const float reach = std::min(maxDistance, kFarDistance);
    RayCollector collector(scene_, layerMask, hitTriggers, all);
    ExactRaycast::Cast(scene_.Dynamics(), ToBullet(origin), ToBullet(origin + dir * reach), collector);
    if (collector.hits.empty()) return out;
    if (!all) {
        // The fraction is relative to the clamped reach, not to maxDistance: a hit at 0.25 of a 40
        // unit reach is 10 units away.
        out.push_back(MakeHit(*collector.records.front(), origin, dir,
                              collector.hits.front().fraction * reach, collector.hits.front().normal));
        return out;
    }
    // Sorts indices rather than hits, which keeps hits and records matched: fractions 0.5 and 0.2
    // give the order 1, 0. The stable sort leaves equal fractions in the order they were found.
    std::vector<std::size_t> order(collector.hits.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return collector.hits[a].fraction < collector.hits[b].fraction;
    });
    std::vector<const ColliderRecord*> seen;
    for (std::size_t i : order) {
        const ColliderRecord* record = collector.records[i];
        // A ray can hit one collider several times, as with the triangles of a mesh. Going through
        // the hits from near to far, the first one seen is the nearest, and the rest are skipped.
        if (std::find(seen.begin(), seen.end(), record) != seen.end()) continue;
        seen.push_back(record);
        out.push_back(
            MakeHit(*record, origin, dir, collector.hits[i].fraction * reach, collector.hits[i].normal));
    }
    return out;
}

std::vector<Ref<Collider>> PhysicsQuery::OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents,
                                                    const glm::quat& rotation, std::uint32_t layerMask,
                                                    bool includeTriggers) const {
    // Negative extents are taken as their size, and flat ones are raised to 0.001 so the box keeps
    // some volume on each axis.
    const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(0.001f));
    btBoxShape box(ToBullet(half));
    // Keeps the collision margin small next to a thin box: half extents 1, 0.1 and 2 give 0.02,
    // while a smallest half extent of 0.2 or more gives 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    // The probe is a temporary object that is not added to the world; it only carries the shape
    // and pose for the contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(centre)));

    struct Collector : btCollisionWorld::ContactResultCallback {
        Collector(PhysicsScene& s, const btCollisionObject& p, std::uint32_t m, bool t)
            : scene(s), probe(p), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const ProxyInfo* info = scene.InfoOf(object);
            return info != nullptr && (triggers || !info->trigger);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            // Bullet also reports points that are close but still apart, and these are not
            // overlaps.
            if (point.getDistance() > 0.0f) return 0;
            // The probe can arrive on either side of the contact, so the collider is looked up on
            // the other one with that side's index.
            const bool probeIsA = a->getCollisionObject() == &probe;
            ColliderRecord* record = probeIsA ? scene.Resolve(b->getCollisionObject(), indexB)
                                              : scene.Resolve(a->getCollisionObject(), indexA);
            if (record != nullptr && Live(*record) && InMask(mask, scene.LayerOf(*record)))
                found.push_back(record->id);
            return 0;
        }
        PhysicsScene& scene;
        const btCollisionObject& probe;
        std::uint32_t mask;
        bool triggers;
        std::vector<int> found;
    };
    Collector collector(scene_, probe, layerMask, includeTriggers);
    scene_.Dynamics().contactTest(&probe, collector);
    // A collider yields one id per contact point, so the ids are sorted for unique to remove the
    // repeats. This also makes the result's order follow the ids, not Bullet's traversal.
    std::sort(collector.found.begin(), collector.found.end());
    collector.found.erase(std::unique(collector.found.begin(), collector.found.end()), collector.found.end());
    std::vector<Ref<Collider>> out;
    out.reserve(collector.found.size());
    for (int id : collector.found) out.emplace_back(scene_.ColliderRecordAt(id)->collider);
    return out;
}

std::optional<RaycastHit> PhysicsQuery::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   std::uint32_t layerMask, bool staticOnly) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    const glm::vec3 dir = direction / length;
    const float reach = std::min(maxDistance, kFarDistance);
    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        Callback(const btVector3& a, const btVector3& b, PhysicsScene& s, std::uint32_t m, bool st)
            : ClosestConvexResultCallback(a, b), scene(s), mask(m), staticOnly(st) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const ProxyInfo* info = scene.InfoOf(object);
            // Unlike Ray, this query has no option for triggers: they are skipped, as are objects
            // without contact response.
            if (info == nullptr || info->trigger || !object->hasContactResponse()) return false;
            if (staticOnly && (info->mover || info->owner >= 0 ||
                               static_cast<ProxyKind>(object->getUserIndex()) == ProxyKind::Body)) {
                return false;
            }
            // A body passes here whatever the mask, because its children can lie on different
            // layers; addSingleResult checks the layer of the child that was hit.
            return static_cast<ProxyKind>(object->getUserIndex()) == ProxyKind::Body ||
                   InMask(mask, info->layer);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            const int child =
                result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderRecord* found = scene.Resolve(result.m_hitCollisionObject, child);
            if (found == nullptr || !Live(*found) || !InMask(mask, scene.LayerOf(*found)))
                return m_closestHitFraction;
            // The record is set only together with the base class's fraction, point and normal, so
            // all of them describe the same accepted hit.
            record = found;
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        PhysicsScene& scene;
        std::uint32_t mask;
        bool staticOnly;
        ColliderRecord* record = nullptr;
    };
    btSphereShape sphere(radius);
    const btVector3 start = ToBullet(origin);
    const btVector3 end = ToBullet(origin + dir * reach);
    Callback callback(start, end, scene_, layerMask, staticOnly);
    const btQuaternion upright(0, 0, 0, 1);
    scene_.Dynamics().convexSweepTest(&sphere, btTransform(upright, start), btTransform(upright, end),
                                      callback);
    if (!callback.hasHit() || callback.record == nullptr) return std::nullopt;
    // The distance is how far the sphere's centre travels before contact, so it is shorter than
    // the way to the surface point for a head-on hit.
    RaycastHit hit = MakeHit(*callback.record, origin, dir, callback.m_closestHitFraction * reach,
                             callback.m_hitNormalWorld);
    hit.point = ToGlm(callback.m_hitPointWorld);  // on the surface, not at the sphere's centre
    return hit;
}

std::optional<PhysicsQuery::SweepHit> PhysicsQuery::Sweep(const btConvexShape& shape, const glm::vec3& from,
                                                          const glm::vec3& direction, float distance,
                                                          const btCollisionObject& self) const {
    // The direction is not normalised here, so callers must pass a unit vector for the distances
    // to be world lengths. Zero, negative and NaN distances give no hit.
    if (!(distance > 0.0f)) return std::nullopt;
    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        Callback(const btVector3& a, const btVector3& b, const PhysicsScene& s, const btCollisionObject& o)
            : ClosestConvexResultCallback(a, b), scene(s), self(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // The swept shape usually starts where its own object stands, so without this test it
            // would hit itself at once.
            if (object == &self || !object->hasContactResponse()) return false;
            return scene.CanTouch(&self, object);
        }
        const PhysicsScene& scene;
        const btCollisionObject& self;
    };
    const btVector3 start = ToBullet(from);
    const btVector3 end = ToBullet(from + direction * distance);
    Callback callback(start, end, scene_, self);
    const btQuaternion upright(0, 0, 0, 1);
    scene_.Dynamics().convexSweepTest(&shape, btTransform(upright, start), btTransform(upright, end),
                                      callback);
    if (!callback.hasHit()) return std::nullopt;
    SweepHit hit;
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = ToGlm(callback.m_hitPointWorld);
    glm::vec3 normal = ToGlm(callback.m_hitNormalWorld);
    const float length = glm::length(normal);
    normal = length > 0.0f ? normal / length : -direction;
    // Turned against the movement, so that a caller can rely on the normal opposing the direction
    // it swept in.
    hit.normal = glm::dot(normal, direction) > 0.0f ? -normal : normal;
    return hit;
}

// Finds the offset that moves the shape out of what it overlaps, by pushing it out of the deepest
// contact and testing again from the new place. The result is zero when nothing overlaps, and the
// object itself is not moved.
glm::vec3 PhysicsQuery::Depenetration(const btConvexShape& shape, const glm::vec3& at,
                                      const btCollisionObject& self) const {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    struct Collector : btCollisionWorld::ContactResultCallback {
        Collector(const PhysicsScene& s, const btCollisionObject& p, const btCollisionObject& o)
            : scene(s), probe(p), self(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == &self || !object->hasContactResponse()) return false;
            return scene.CanTouch(&self, object);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const float depth = -point.getDistance();
            // Starting from 0, this ignores separated points, whose depth is negative, and keeps
            // only the deepest contact of the pass. Summing them all would push too far when
            // several points belong to one surface.
            if (depth <= deepest) return 0;
            deepest = depth;
            // Bullet's normal points from the second object towards the first.
            const btVector3 n =
                a->getCollisionObject() == &probe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            push = n * depth;
            return 0;
        }
        const PhysicsScene& scene;
        const btCollisionObject& probe;
        const btCollisionObject& self;
        float deepest = 0.0f;
        btVector3 push{0, 0, 0};
    };
    glm::vec3 total(0.0f);
    // Leaving one surface can press the shape into another, as in a corner, so the test is
    // repeated. After four passes the offset is returned even if some overlap remains.
    for (int pass = 0; pass < 4; ++pass) {
        probe.setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), ToBullet(at + total)));
        Collector collector(scene_, probe, self);
        scene_.Dynamics().contactTest(&probe, collector);
        // Remaining depths this small count as resolved, which saves passes spent on rounding
        // noise.
        if (collector.deepest <= 0.0001f) break;
        // The extra one percent carries the shape just past the surface: a depth of 0.1 moves it
        // by 0.101, so the next pass should not find the same contact again.
        total += ToGlm(collector.push) * 1.01f;
    }
    return total;
}

}  // namespace engine
