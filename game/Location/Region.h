#pragma once
// Region: marks a trigger volume as one of the game's regions. Cars and the player read its
// name when they enter or leave it.

#include <string_view>

#include "General/Enums.h"
#include "engine/scene/Component.h"

class Region : public engine::Component {
public:
    Region() = default;
    explicit Region(Regions regionName);

    Regions RegionName() const { return _regionName; }
    void SetRegionName(Regions regionName) { _regionName = regionName; }

    std::string_view TypeName() const override { return "Region"; }

private:
    Regions _regionName = Regions::none;
};
