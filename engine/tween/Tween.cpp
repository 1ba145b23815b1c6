/*
 * Restores a record's defaults but keeps its generation, which assigning a fresh Tween would set
 * back to 1.
 */
#include "engine/tween/Tween.h"

namespace engine {

void Tween::Reset() {
    std::uint32_t keep = generation;
    *this = Tween();
    generation = keep;
}

}  // namespace engine
