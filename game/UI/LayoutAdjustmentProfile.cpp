/*
 * Moves the target relative to where it stands now, so each further call shifts it again.
 */
#include "UI/LayoutAdjustmentProfile.h"

bool LayoutAdjustmentProfile::Apply() const {
    engine::UIRect* rect = targetUI.Get();
    if (rect == nullptr) return false;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + positionOffset);
    return true;
}
