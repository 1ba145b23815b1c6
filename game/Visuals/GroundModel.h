#pragma once
// GroundModel: the ground of the garage's block ("Visual/Ground") — a wide lawn, the garage
// forecourt with parking bays, a street running along X with a dashed centre line, and
// pavements with kerbs on both sides.
//
// The street's centre line is at z = kStreetZ; the forecourt spans the garage's front. All
// surfaces sit a few millimetres apart in height so none of them flicker into each other.

#include "engine/scene/SceneObject.h"

namespace engine {
class World;
}

class GroundModel {
public:
    GroundModel() = delete;
    static constexpr const char* kTemplate = "Visual/Ground";
    static constexpr float kStreetZ = 22.0f;
    static constexpr float kStreetWidth = 8.0f;

    static void Build(engine::SceneObject& root);
    static void RegisterTemplates(engine::World& world);
};
