#pragma once
// LayoutAdjustmentProfile: one nudge of an interface element for one kind of device, set up in
// the scene and applied once per start by UIScreenRatioAdjuster. scaleFactor is carried with
// the profile but not applied.

#include <glm/glm.hpp>

#include "General/Enums.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIRect.h"

struct LayoutAdjustmentProfile {
    DeviceCategory category = DeviceCategory::Unknown;
    engine::Ref<engine::UIRect> targetUI;
    glm::vec2 positionOffset{0.0f, 0.0f};
    glm::vec2 scaleFactor{1.0f, 1.0f};

    // Adds positionOffset to the target's anchored position; false when the target is gone.
    bool Apply() const;
};
