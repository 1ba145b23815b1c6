#pragma once
// BusModel: the town bus ("Visual/Bus") — a long two-tone body with a band of side windows,
// folding doors on the kerb side (+X), a lit destination board, and two axles of large wheels
// under dark arches. Faces +Z, stands on y = 0; about 11 m long.

#include "engine/scene/SceneObject.h"

namespace engine {
class World;
}

class BusModel {
public:
    BusModel() = delete;
    static constexpr const char* kTemplate = "Visual/Bus";

    static void Build(engine::SceneObject& root);
    static void RegisterTemplates(engine::World& world);
};
