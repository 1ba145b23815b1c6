#pragma once
// Fixture for the physics tests: a world advanced one physics step per frame, helpers that
// build the usual bodies, and a listener component that logs the events it is given.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace enginetest {

// Logs "enter:Other", "stay:Other", "exit:Other" and "hit:Other" with what it was told.
class EventLog : public engine::Component, public engine::TriggerListener, public engine::CollisionListener {
public:
    std::vector<std::string> lines;
    std::vector<engine::Collision> hits;
    std::vector<glm::vec3> positionsAtEvent;  // this object's position at each trigger event
    // When set, destroys the other collider's object on the first event of this kind.
    std::string destroyOtherOn;

    void OnTriggerEnter(engine::Collider& other) override { Record("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Record("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Record("exit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        hits.push_back(collision);
        lines.push_back("hit:" + collision.object->Name());
        if (destroyOtherOn == "hit") GetWorldRef().Destroy(collision.object.Get());
    }
    // The lines with repeated neighbours folded ("stay" x 5 -> "stay").
    std::vector<std::string> Folded() const {
        std::vector<std::string> folded;
        for (const std::string& line : lines) {
            if (folded.empty() || folded.back() != line) folded.push_back(line);
        }
        return folded;
    }

private:
    void Record(const std::string& kind, engine::Collider& other) {
        lines.push_back(kind + ":" + other.GetObject().Name());
        positionsAtEvent.push_back(GetTransform().Position());
        if (destroyOtherOn == kind) GetWorldRef().Destroy(&other.GetObject());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = engine::Clock::FixedDeltaTime;  // a frame of one physics step

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    // A static slab whose top face is at height `top`.
    engine::SceneObject* Ground(float top = 0.0f, float size = 400.0f) {
        return StaticBox("Ground", {0.0f, top - 0.5f, 0.0f}, {size, 1.0f, size});
    }
    engine::SceneObject* StaticBox(const std::string& name, const glm::vec3& position,
                                   const glm::vec3& size) {
        engine::SceneObject* object = world.CreateObject(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->size = size;
        return object;
    }
    engine::SceneObject* Trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        engine::SceneObject* object = StaticBox(name, position, size);
        object->GetComponent<engine::BoxCollider>()->isTrigger = true;
        return object;
    }
    engine::SceneObject* Box(const std::string& name, const glm::vec3& position,
                             const glm::vec3& size = glm::vec3(1.0f), float mass = 1.0f) {
        engine::SceneObject* object = StaticBox(name, position, size);
        object->AddComponent<engine::Rigidbody>()->mass = mass;
        return object;
    }
    static engine::Rigidbody& Body(engine::SceneObject* object) {
        return *object->GetComponent<engine::Rigidbody>();
    }
    static glm::vec3 Position(const engine::SceneObject* object) { return object->GetTransform().Position(); }

    engine::World world;
    engine::PhysicsWorld& physics = engine::Physics(world);
};

}  // namespace enginetest
