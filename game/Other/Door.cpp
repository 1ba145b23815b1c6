/*
 * Swings a door between its closed rotation and a quarter turn to either side. Each toggle
 * replaces the running tween, flips the open flag and plays the matching sound; the tween's
 * completion clears the moving flag.
 */
#include "Other/Door.h"

#include "Audio/SFXHandler_Gameplay.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

void Door::ToggleDoorState(const glm::vec3& playerPosition) {
    // Two swings must not drive the same rotation.
    if (_doorIsMoving) _swing.Kill();
    engine::Ref<Door> self(this);
    auto settled = [self] {
        if (Door* door = self.Get()) door->_doorIsMoving = false;
    };
    SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get();
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    _doorIsMoving = true;
    if (_isOpen) {
        // Flipped as the swing begins, so IsOpen tells where the door is heading, not where it
        // stands.
        _isOpen = false;
        _swing = tweens.RotateLocalAtSpeed(GetObject(), _closedRotation, kCloseDegreesPerSecond)
                     .OnComplete(settled);
        if (sfx != nullptr) sfx->Play_Wooden_Door_Close_Sound(1.0f);
        return;
    }
    _isOpen = true;
    // Which side of the closed door the player stands on, in the door's closed frame.
    engine::Transform& t = GetTransform();
    const glm::vec3 hinge = t.Position();
    const glm::quat parent =
        t.Parent() != nullptr ? t.Parent()->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Uses the closed rotation, not the current one, so a half-shut door judges the side the same
    // way.
    const glm::vec3 side = glm::inverse(parent * _closedRotation) * (playerPosition - hinge);
    // A side.z of 2 gives +90; exactly 0 gives -90.
    const glm::quat open =
        _closedRotation * engine::Transform::FromEuler({0.0f, side.z > 0.0f ? 90.0f : -90.0f, 0.0f});
    _swing = tweens.RotateLocalAtSpeed(GetObject(), open, kOpenDegreesPerSecond)
                 .SetEase(engine::Ease::InOutQuart)
                 .OnComplete(settled);
    if (sfx != nullptr) sfx->Play_Wooden_Door_Open_Sound(1.0f);
}

void Door::OnCreate() { _closedRotation = GetTransform().LocalRotation(); }
