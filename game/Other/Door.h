#pragma once
// Door: a swinging door on its hinge object. Toggling a closed door swings it open away from
// the player (to +90 degrees about its hinge when the player stands on its positive local z
// side, else -90) at 50 degrees a second, in-out quartic; toggling an open door swings it shut
// to its closed pose (its local rotation when created) at 100 degrees a second. Toggling while it moves stops
// the running swing where it is and turns it round.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

class Door : public engine::Component {
public:
    static constexpr float kOpenDegreesPerSecond = 50.0f;
    static constexpr float kCloseDegreesPerSecond = 100.0f;

    // `playerPosition` (world) decides which way the door opens.
    void ToggleDoorState(const glm::vec3& playerPosition);
    bool IsOpen() const { return _isOpen; }
    bool IsMoving() const { return _doorIsMoving; }
    std::string_view TypeName() const override { return "Door"; }

protected:
    void OnCreate() override;

private:
    glm::quat _closedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isOpen = false;
    bool _doorIsMoving = false;
    engine::TweenHandle _swing;
};
