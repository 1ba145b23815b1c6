#pragma once
// GarageModel: the player's garage — a cream workshop on a brick plinth with a flat slate
// roof, a roller shutter wide enough for a car, a side door, windows, a sign board and a
// small workshop inside (bench, tool wall, a stack of tyres) that shows when the shutter is up.
//
// The building faces +Z with its front wall at z = +4.5 and stands on y = 0. "Shutter" has its
// pivot at the top of the opening (scale its Y to roll it up) and "Door" at its hinge.

#include "engine/scene/SceneObject.h"

namespace engine {
class World;
}

class GarageModel {
public:
    GarageModel() = delete;
    static constexpr const char* kTemplate = "Visual/Garage";
    static constexpr float kWidth = 12.0f;
    static constexpr float kDepth = 9.0f;
    static constexpr float kHeight = 4.6f;
    static constexpr float kShutterWidth = 5.2f;
    static constexpr float kShutterHeight = 3.4f;
    static constexpr float kShutterX = -1.6f;

    static void Build(engine::SceneObject& root);
    static void RegisterTemplates(engine::World& world);
};
