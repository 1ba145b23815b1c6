/*
 * Keeps a toggle's value, checkmark and group in step. Set stores the value and updates the mark
 * before the group or a listener is told, so callbacks see the new state.
 */
#include "engine/ui/UIToggle.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

ToggleGroup* UIToggle::Group() const { return group_.Get(); }

void UIToggle::SetGroup(Ref<ToggleGroup> group) {
    if (group_ == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (ToggleGroup* now = group_.Get()) {
        now->Register(*this);
        if (isOn_) now->NotifyToggleOn(*this, true);
    }
}

void UIToggle::UpdateCheckmark() {
    if (UIGraphic* mark = checkmark_.Get()) mark->SetEnabled(isOn_);
}

void UIToggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    // Refusing leaves isOn_ as it was, and no listener runs.
    if (!on && group != nullptr && !group->AllowsSwitchOff() && !group->AnyOtherOn(*this)) return;
    isOn_ = on;
    UpdateCheckmark();
    if (on && group != nullptr) group->NotifyToggleOn(*this, notify);
    if (!notify) return;
    // The lambda reads isOn_ when it runs, so a later round delivers the newest value.
    if (!notifier_.Notify([this] { onValueChanged.Invoke(isOn_); })) {
        Log::Write("UIToggle",
                   GetObject().Path() + ": listeners keep flipping the toggle; stopped notifying");
    }
}

void UIToggle::OnTap(glm::vec2 /*position*/) {
    if (IsInteractableInHierarchy()) SetIsOn(!isOn_);
}

}  // namespace engine
