#pragma once
// CharacterController: an upright capsule moved by Move() rather than by forces.
//
// Move() takes effect at once: the capsule slides along what it hits, climbs steps up to
// stepOffset high and slopes up to slopeLimit degrees, and treats steeper surfaces as walls.
// It keeps skinWidth away from surfaces. The capsule never turns with its object. Setting the
// object's position teleports it. While disabled or hidden it has no collisions and Move does
// nothing. In the simulation it counts as a moving kinematic body: it sets off triggers, and
// bodies that run into it bounce off without moving it. Move stops at dynamic bodies as at
// walls (it does not shove them).

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController : public Cloneable<CharacterController, Collider> {
public:
    // Bits of what the last Move touched.
    static constexpr int CollidedNone = 0;
    static constexpr int CollidedSides = 1;
    static constexpr int CollidedAbove = 2;
    static constexpr int CollidedBelow = 4;

    float radius = 0.5f;
    float height = 2.0f;       // end to end, caps included
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;

    CharacterController() = default;
    // A copy carries the settings, not the state of the last Move.
    CharacterController(const CharacterController& other);

    // Moves by `displacement` (world metres) and returns the Collided* bits of what it touched.
    int Move(const glm::vec3& displacement);
    // Standing on a walkable surface at the end of the last Move.
    bool IsGrounded() const { return grounded_; }
    // Distance the last Move actually travelled over the game time step it was made in.
    glm::vec3 Velocity() const { return velocity_; }
    int LastCollisionFlags() const { return lastFlags_; }

    ColliderShape Shape() const override;
    std::string_view TypeName() const override { return "CharacterController"; }

protected:
    void OnDisable() override;

private:
    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
    int lastFlags_ = CollidedNone;
};

}  // namespace engine
