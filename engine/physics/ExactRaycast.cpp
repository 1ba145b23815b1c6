/*
 * Walks Bullet's broadphase along a ray and tests each object the callback accepts. Visitor
 * receives the candidates and splits compounds into children, and TestShape sends boxes to the
 * slab test and other shapes to Bullet. Accepted hits shrink the caller's closest fraction, which
 * is shared by all the tests so that later ones can discard anything farther. Fractions run from 0
 * at the start of the ray to 1 at its end.
 */
#include "engine/physics/ExactRaycast.h"

#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

namespace {

using RayCallback = btCollisionWorld::RayResultCallback;

// Where the segment from..to enters a box of `half` extents placed at `box`; false when it
// misses, or starts inside or on the surface.
bool HitBox(const btVector3& half, const btTransform& box, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
    // In the box's own frame the faces lie at plus and minus `half` on each axis, so a rotated box
    // needs no special handling.
    const btTransform toLocal = box.inverse();
    const btVector3 a = toLocal * from;
    const btVector3 d = toLocal * to - a;
    btScalar enter = 0;
    btScalar leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // The segment runs parallel to this pair of faces, so dividing by d[i] would be
        // meaningless. It misses if it lies outside them; otherwise this axis sets no limit.
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        // With half 1, a -3 and d 4, near is 0.5 and far is 1: the segment enters halfway along
        // and leaves at its end.
        btScalar near = (-half[i] - a[i]) / d[i];
        btScalar far = (half[i] - a[i]) / d[i];
        btScalar face = -1;  // entering through the face on the negative side
        if (near > far) {
            std::swap(near, far);
            face = 1;
        }
        // The strict test against an initial 0 is what rejects a start inside or on the box: near
        // is then never positive, and axis stays -1.
        if (near > enter) {
            enter = near;
            axis = i;
            side = face;
        }
        if (far < leave) leave = far;
        if (enter > leave) return false;
    }
    if (axis < 0) return false;
    fraction = enter;
    btVector3 n(0, 0, 0);
    n[axis] = side;
    // Only the rotation applies to a direction, so the box's position is left out.
    normal = box.getBasis() * n;
    return true;
}

void Report(RayCallback& callback, const btCollisionObject* object, int child, btScalar fraction,
            const btVector3& normal) {
    if (fraction >= callback.m_closestHitFraction) return;
    // The child index travels in the triangle field. A shape outside a compound passes no info at
    // all.
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult result(object, child >= 0 ? &info : nullptr, normal, fraction);
    callback.addSingleResult(result, true);
}

// Passes Bullet's hits on a compound child to the caller's callback with the child's index.
struct ChildHits : RayCallback {
    ChildHits(RayCallback& user, int child) : user_(user), child_(child) {
        // Bullet's test reads the limit and flags from this wrapper, so it must start with the
        // caller's values.
        m_closestHitFraction = user.m_closestHitFraction;
        m_flags = user.m_flags;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info{-1, child_};
        result.m_localShapeInfo = &info;
        const btScalar value = user_.addSingleResult(result, normalInWorldSpace);
        // Copied back because the caller may reject a hit or leave its limit unchanged to collect
        // more.
        m_closestHitFraction = user_.m_closestHitFraction;
        return value;
    }
    RayCallback& user_;
    int child_;
};

void TestShape(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& placed,
               int child, const btVector3& from, const btVector3& to, RayCallback& callback) {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btScalar fraction = 0;
        btVector3 normal;
        const auto* box = static_cast<const btBoxShape*>(shape);
        if (HitBox(box->getHalfExtentsWithMargin(), placed, from, to, fraction, normal)) {
            Report(callback, object, child, fraction, normal);
        }
        return;
    }
    const btTransform start(btQuaternion(0, 0, 0, 1), from);
    const btTransform end(btQuaternion(0, 0, 0, 1), to);
    if (child < 0) {
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(object), shape, placed,
                                        callback);
        return;
    }
    ChildHits hits(callback, child);
    btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(object), shape, placed, hits);
}

struct Visitor : btBroadphaseRayCallback {
    Visitor(const btVector3& a, const btVector3& b, RayCallback& c) : from(a), to(b), callback(c) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero. The broadphase
            // reads these inverses, the signs and the length below when it tests bounding boxes.
            m_rayDirectionInverse[i] =
                direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (callback.m_closestHitFraction == btScalar(0)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!callback.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                TestShape(object, compound->getChildShape(i),
                          object->getWorldTransform() * compound->getChildTransform(i), i, from, to,
                          callback);
            }
        } else {
            TestShape(object, shape, object->getWorldTransform(), -1, from, to, callback);
        }
        return true;
    }
    btVector3 from;
    btVector3 to;
    RayCallback& callback;
};

}  // namespace

void ExactRaycast::Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                        RayCallback& callback) {
    // A ray without length has no direction to normalise.
    if ((to - from).length2() <= btScalar(0)) return;
    // Bullet's default convex test is off by a millimetre or so on round shapes; its GJK cast
    // is closer.
    const unsigned int flags = callback.m_flags;
    // Set before the walk, since ChildHits copies the flags during it, and restored afterwards
    // because the callback belongs to the caller.
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    Visitor visitor(from, to, callback);
    world.getBroadphase()->rayTest(from, to, visitor);
    callback.m_flags = flags;
}

}  // namespace engine
