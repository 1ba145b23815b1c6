#include "engine/ui/UIButton.h"

namespace engine {

bool UIButton::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    onClick.Raise();
    return true;
}

}  // namespace engine
