/*
 * Keeps references to toggles in registration order and switches them through lists of those still
 * alive. The order matters: EnsureValidState picks the first live one.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/UIToggle.h"

namespace engine {

// Returns a separate list, so callers that switch toggles do not iterate toggles_ itself, which
// registering or unregistering would change.
std::vector<UIToggle*> ToggleGroup::Toggles() const {
    std::vector<UIToggle*> live;
    for (const Ref<UIToggle>& ref : toggles_) {
        if (UIToggle* t = ref.Get()) live.push_back(t);
    }
    return live;
}

std::vector<UIToggle*> ToggleGroup::ActiveToggles() const {
    std::vector<UIToggle*> on;
    for (UIToggle* t : Toggles()) {
        if (t->IsOn()) on.push_back(t);
    }
    return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

bool ToggleGroup::AnyOtherOn(const UIToggle& toggle) const {
    for (UIToggle* t : Toggles()) {
        if (t != &toggle && t->IsOn()) return true;
    }
    return false;
}

void ToggleGroup::Register(UIToggle& toggle) {
    for (const Ref<UIToggle>& ref : toggles_) {
        // Registering twice keeps the first entry and its place.
        if (ref.Get() == &toggle) return;
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(UIToggle& toggle) {
    // Also clears out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<UIToggle>& ref) { return !ref || ref.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(UIToggle& toggle, bool notify) {
    for (UIToggle* other : Toggles()) {
        if (other != &toggle && other->IsOn()) other->Set(false, notify);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = allowSwitchOff_;
    // AllowsSwitchOff() answers true while the toggles are being set; the earlier setting is
    // restored afterwards.
    allowSwitchOff_ = true;
    for (UIToggle* t : Toggles()) t->Set(false, notify);
    allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::vector<UIToggle*> all = Toggles();
    if (!allowSwitchOff_ && !all.empty() && !AnyTogglesOn()) all.front()->SetIsOn(true);
}

}  // namespace engine
