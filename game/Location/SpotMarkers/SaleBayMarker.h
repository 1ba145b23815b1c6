#pragma once
// SaleBayMarker: a sale bay in the garage where a car on sale waits for buyers. It sits next
// to the bay's VehicleBay; the index is the bay index used by the garage and the saved cars,
// and the stand points are where arriving buyers stop to look at the car.

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

class SaleBayMarker : public engine::Component {
public:
    int index = -1;
    std::vector<engine::Ref<engine::SceneObject>> standPoints;

    std::string_view TypeName() const override;
};
