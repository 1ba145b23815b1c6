#pragma once
// BedMarker: the player's bed in the garage, where every run of the game starts asleep. The
// wake-up view is the eye point the wake-up camera sits at, looking along its forward axis.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

class BedMarker : public engine::Component {
public:
    engine::Ref<engine::SceneObject> wakeUpView;

    std::string_view TypeName() const override;
};
