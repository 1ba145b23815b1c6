/*
 * Hands out texture ids from one atomic counter starting at 1.
 */
#include "engine/ui/UITextureRegistry.h"

#include <atomic>

namespace engine {

std::uint32_t UITextureRegistry::NewId() {
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1);
}

}  // namespace engine
