#pragma once
// VendorPose: poses a procedural seller (PersonPose) from his animator: seated while
// "Sitting" is set, talking with his hands during "Offer" and "Deal" when he stands, idle
// otherwise. While the animator pins a hand to a target (a seated seller's hand IK), that arm
// is turned so the hand rests on it, after the pose of the frame is made.

#include <string_view>

#include "engine/scene/Component.h"

class VendorPose : public engine::Component {
public:
    // The pose state the animator calls for now.
    std::string_view WantedState() const;
    // Poses at once (also called every frame after the updates).
    void Apply();

    std::string_view TypeName() const override { return "VendorPose"; }

protected:
    void LateUpdate() override { Apply(); }
};
