/*
 * Gives the virtual destructor its out-of-line definition, which implementers' destructors call.
 */
#include "engine/tween/FillTarget.h"

namespace engine {

FillTarget::~FillTarget() = default;

}  // namespace engine
