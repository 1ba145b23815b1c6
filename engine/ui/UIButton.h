#pragma once
// UIButton: a pressable interface element. Listeners run when it is clicked while it is
// interactable, enabled and shown.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class UIButton : public Component {
public:
    Event onClick;
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // A click by the player (a tap, or the automation console); false if it was not taken.
    bool Click();
    std::string_view TypeName() const override { return "UIButton"; }

private:
    bool interactable_ = true;
};

}  // namespace engine
