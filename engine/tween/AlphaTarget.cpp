/*
 * Gives the interface's virtual destructor one out-of-line definition for its vtable.
 */
#include "engine/tween/AlphaTarget.h"

namespace engine {

AlphaTarget::~AlphaTarget() = default;

}  // namespace engine
