#pragma once
// ExactRaycast: the ray test the physics layer uses instead of btCollisionWorld::rayTest.
//
// Bullet tests rays against boxes iteratively, and on large boxes (a ground slab a few hundred
// metres wide) those tests miss outright. Here boxes, alone or in a compound, are hit with an
// exact slab test; every other shape goes to Bullet's own test. Hits reach the callback as
// Bullet's would: compound hits carry the child index as the triangle index of their shape
// info, and a ray that starts inside a box does not hit it. Internal to the physics layer.

#include <btBulletDynamicsCommon.h>

namespace engine {

class ExactRaycast {
public:
    ExactRaycast() = delete;
    static void Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& callback);
};

}  // namespace engine
