#pragma once
// PersonModel: the procedural low-poly person — a capsule body with a head, hair, arms and
// legs on their own pivots (shoulders, neck, hips) — and its PersonPose.
//
// Layout under the root (standing on y = 0, facing +Z, about 1.75 m tall):
//   Body (pivot at the hips) / Torso, Head (pivot at the neck), ArmLeft, ArmRight
//   LegLeft, LegRight (pivots at the hips)
// Variants differ in skin, hair and clothes; "Visual/Person" is variant 0 and
// "Visual/Person/1" .. "/3" the others.

#include <string>

#include "engine/scene/SceneObject.h"

namespace engine {
class World;
}

class PersonModel {
public:
    PersonModel() = delete;
    static constexpr int kVariants = 4;

    static std::string TemplateName(int variant);
    static void Build(engine::SceneObject& root, int variant);
    static void RegisterTemplates(engine::World& world);
};
