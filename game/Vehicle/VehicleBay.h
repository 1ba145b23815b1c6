#pragma once
// VehicleBay: one marked sale bay inside the garage, where a car on sale stands. The floor
// markings show while the bay is free. A closed bay holds no car: it is never free and never
// found as the bay a car stands in.

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine
class Vehicle;

class VehicleBay : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> _areaIndicatorSpriteObjetcs;
    engine::Ref<engine::BoxCollider> _boundryBox;

    bool IsOpen() const { return _isOpen; }
    void SetOpen(bool open) { _isOpen = open; }

    // Shows or hides the floor markings (their common parent); nothing when there are none.
    void Set_AreaIndicator_ActiveState(bool state);
    bool AreaIndicatorShown() const;
    // The cars standing in the bay's box, each counted once, leaving out `currentVehicleInside`;
    // -1 for a closed bay.
    int NumberOfVehiclesInside(const Vehicle* currentVehicleInside) const;

    std::string_view TypeName() const override { return "VehicleBay"; }

private:
    engine::SceneObject* IndicatorParent() const;

    bool _isOpen = true;
};
