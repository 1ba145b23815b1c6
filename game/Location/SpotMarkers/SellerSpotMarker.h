#pragma once
// SellerSpotMarker: a parked-car place with room for a seller beside it, next to the spot's
// EmptySpot. A district spot has meetingPointIndex -1; a spot of a meeting point carries that
// point's index. The index counts the spots of the same district or meeting point.

#include <string_view>

#include "General/Enums.h"
#include "engine/scene/Component.h"

class SellerSpotMarker : public engine::Component {
public:
    int index = -1;
    Regions region = Regions::none;
    int meetingPointIndex = -1;

    std::string_view TypeName() const override;
};
