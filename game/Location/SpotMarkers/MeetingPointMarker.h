#pragma once
// MeetingPointMarker: a named place where the seller of a scheduled meeting waits. The index
// is the point's position in the fixed meeting-point order; the spots are its seller spots in
// layout order, the bus stop is where a bus trip to it arrives and the off-screen icon marks a
// meeting there.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine
class EmptySpot;

class MeetingPointMarker : public engine::Component {
public:
    int index = -1;
    std::string meetingPointName;
    engine::Ref<engine::SceneObject> busStop;
    engine::Ref<engine::SceneObject> offScreenIcon;  // hidden until a meeting here is shown
    std::vector<engine::Ref<EmptySpot>> spots;

    std::string_view TypeName() const override;
};
