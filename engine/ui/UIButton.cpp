/*
 * Raises onClick only when the button is interactable in its hierarchy.
 */
#include "engine/ui/UIButton.h"

namespace engine {

bool UIButton::Click() {
    if (!IsInteractableInHierarchy()) return false;
    onClick.Raise();
    return true;
}

}  // namespace engine
