/*
 * Holds the interface's out-of-line destructor, which has nothing to release.
 */
#include "engine/ui/UIPointerTarget.h"

namespace engine {

UIPointerTarget::~UIPointerTarget() = default;

}  // namespace engine
