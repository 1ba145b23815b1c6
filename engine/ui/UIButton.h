#pragma once
// UIButton: a pressable interface element. Listeners run when it is clicked (tapped, or
// Click() from code and the automation console) while it is interactable, enabled and shown
// and no canvas group above it is non-interactable.

#include "engine/core/Event.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class UIButton : public UISelectable {
public:
    Event onClick;
    // A click by the player (a tap, or the automation console); false if it was not taken.
    bool Click();

    bool TakesTaps() const override { return true; }
    void OnTap(glm::vec2 /*position*/) override { Click(); }
    std::string_view TypeName() const override { return "UIButton"; }
};

}  // namespace engine
