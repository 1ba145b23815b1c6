#pragma once
// MapPoint: where the player arrives when travelling to a region by bus (position and
// heading of its object), e.g. "mapPoint_garage" and "mapPoint_district".

#include <string_view>

#include "General/Enums.h"
#include "engine/scene/Component.h"

class MapPoint : public engine::Component {
public:
    Regions region = Regions::none;

    std::string_view TypeName() const override;
};
