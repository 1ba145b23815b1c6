/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

LayoutElement::~LayoutElement() = default;

}  // namespace engine
