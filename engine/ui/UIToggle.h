#pragma once
// UIToggle: an on/off switch. onValueChanged fires on a real change only.

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {

class UIToggle : public Component {
public:
    Signal<bool> onValueChanged;
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        onValueChanged.Invoke(isOn_);
    }
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    std::string_view TypeName() const override { return "UIToggle"; }

private:
    bool isOn_ = false;
    bool interactable_ = true;
};

}  // namespace engine
