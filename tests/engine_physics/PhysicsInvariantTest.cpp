#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// The physics scene keeps handles to the components registered with it; a component deleted
// without the scene being told (through the world system's OnDestroyed) leaves a dead handle,
// which the next sync must not dereference. A scene the world does not drive is such a slip.
TEST(PhysicsInvariant, ADeadHandleInTheSceneStopsTheProcessAtTheNextSync) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::World world;
            engine::PhysicsScene scene(world);  // not the world's system: never told of deaths
            engine::SceneObject* crate = world.CreateObject("Crate");
            crate->SetActive(false);  // never enabled, so it stays out of the world's own physics
            scene.AddCollider(*crate->AddComponent<engine::BoxCollider>());
            world.Destroy(crate);
            world.FlushDestroyed();
            scene.Sync();
        },
        "a collider was deleted without leaving the physics scene");
}

}  // namespace
