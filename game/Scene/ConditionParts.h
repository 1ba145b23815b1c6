#pragma once
// ConditionParts: the widgets of the car's condition that the deal's detail card and the
// listing detail build alike: the top view of the car with one overlay per part type and its
// cover, and the damage and dirt bars that fill from the left.

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

namespace engine {
class Image;
class SceneObject;
class World;
}  // namespace engine

namespace ConditionParts {

inline const glm::vec4 kDamage{0.9f, 0.3f, 0.25f, 1.0f};
inline const glm::vec4 kDirt{0.7f, 0.55f, 0.3f, 1.0f};
inline const glm::vec4 kCover{0.08f, 0.09f, 0.11f, 0.97f};

struct CarParts {
    engine::SceneObject* panel = nullptr;  // "CarParts"
    // "Part_<type>", hidden, indexed by VehiclePartType.
    std::array<engine::SceneObject*, 12> overlays{};
    engine::SceneObject* cover = nullptr;  // "PartsDetailLocked", a "?" over the car
};

// The car seen from above, front up, at `position` (from `parent`'s top left), 200 x 280.
CarParts BuildCarParts(engine::World& world, engine::SceneObject* parent, glm::vec2 position);

// A bar `width` wide named `name` whose "Fill" fills from the left in `colour`, empty at first.
engine::Image* Bar(engine::World& world, engine::SceneObject* parent, const char* name, glm::vec2 position,
                   float width, const glm::vec4& colour);

}  // namespace ConditionParts
