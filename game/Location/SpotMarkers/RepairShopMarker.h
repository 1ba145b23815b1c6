#pragma once
// RepairShopMarker: the repair shop next to the garage — its bay, the trigger volume cars
// drive into, the two lift columns (each with its arm as first child) and the mechanic's
// idle and working stand points.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine
class VehicleBay;

class RepairShopMarker : public engine::Component {
public:
    engine::Ref<VehicleBay> bay;
    engine::Ref<engine::SceneObject> trigger;
    engine::Ref<engine::SceneObject> liftBase1;
    engine::Ref<engine::SceneObject> liftBase2;
    engine::Ref<engine::SceneObject> idleStandPoint;
    engine::Ref<engine::SceneObject> repairingStandPoint;

    std::string_view TypeName() const override;
};
