#pragma once
// BusStopMarker: a bus stop of the region map. The region is the one the stop serves; stops of
// meeting points use Regions::MeetingPoint.

#include <string>
#include <string_view>

#include "General/Enums.h"
#include "engine/scene/Component.h"

class BusStopMarker : public engine::Component {
public:
    int index = -1;
    std::string stopName;
    Regions region = Regions::none;

    std::string_view TypeName() const override;
};
