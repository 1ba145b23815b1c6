/*
 * Tracks how many touches hold a widget and tints its target graphic to match. Each change of
 * state ends in ApplyTint, where disabled wins over pressed and pressed over normal.
 */
#include "engine/ui/UISelectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

bool UISelectable::IsInteractableInHierarchy() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetObject());
}

UIGraphic* UISelectable::TargetGraphic() const { return targetGraphic_.Get(); }

void UISelectable::SetTargetGraphic(Ref<UIGraphic> graphic) {
    // The old graphic goes back to a white tint, or it would keep the last state's colour.
    if (UIGraphic* old = targetGraphic_.Get()) old->SetTint(glm::vec4(1.0f));
    targetGraphic_ = graphic;
    ApplyTint();
}

void UISelectable::ApplyTint() {
    UIGraphic* graphic = targetGraphic_.Get();
    if (graphic == nullptr) return;
    if (!IsInteractableInHierarchy()) {
        graphic->SetTint(colors_.disabled);
    } else {
        graphic->SetTint(pressCount_ > 0 ? colors_.pressed : colors_.normal);
    }
}

void UISelectable::OnPointerPress(glm::vec2 /*position*/) {
    ++pressCount_;
    ApplyTint();
}

void UISelectable::OnPointerRelease(glm::vec2 /*position*/) {
    // OnDisable zeroes the count, so a release that arrives after re-enabling must not take it
    // below zero.
    if (pressCount_ > 0) --pressCount_;
    ApplyTint();
}

}  // namespace engine
