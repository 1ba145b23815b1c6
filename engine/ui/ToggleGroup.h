#pragma once
// ToggleGroup: keeps at most one of its toggles on (see UIToggle). With switching off not
// allowed, it also makes sure one is on once it starts: the first toggle, if none is.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class UIToggle;

class ToggleGroup : public Component {
public:
    bool AllowsSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const;
    bool AnyOtherOn(const UIToggle& toggle) const;
    std::vector<UIToggle*> Toggles() const;
    std::vector<UIToggle*> ActiveToggles() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // Turns the first toggle on when none is and switching off is not allowed.
    void EnsureValidState();
    std::string_view TypeName() const override { return "ToggleGroup"; }

protected:
    void Start() override { EnsureValidState(); }

private:
    friend class UIToggle;
    void Register(UIToggle& toggle);
    void Unregister(UIToggle& toggle);
    // `toggle` came on: the others go off.
    void NotifyToggleOn(UIToggle& toggle, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Ref<UIToggle>> toggles_;
};

}  // namespace engine
