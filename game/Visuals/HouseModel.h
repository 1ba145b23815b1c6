#pragma once
// HouseModel: the town's houses — a rendered box with a gable roof, chimney, front door with
// a step and lamp, and framed windows with flower boxes. Variants change the wall and roof
// colours and the number of floors, so a street of them looks lived in, not copied.
//
// Faces +Z, stands on y = 0. Templates "Visual/House/0" .. "/3".

#include <string>

#include "engine/scene/SceneObject.h"

namespace engine {
class World;
}

class HouseModel {
public:
    HouseModel() = delete;
    static constexpr int kVariants = 4;

    static std::string TemplateName(int variant);
    static void Build(engine::SceneObject& root, int variant);
    static void RegisterTemplates(engine::World& world);
};
