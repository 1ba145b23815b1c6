#pragma once
// PhotoStudioMarker: the photo studio — the turntable a car is put on, the studio camera and
// its lights. All three start hidden; the studio shows them while it is in use.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

class PhotoStudioMarker : public engine::Component {
public:
    engine::Ref<engine::SceneObject> turntable;
    engine::Ref<engine::SceneObject> studioCamera;
    engine::Ref<engine::SceneObject> lights;

    std::string_view TypeName() const override;
};
