#pragma once
// UITextureRegistry: hands out the ids that tie a UITexture to its GPU copy. Id 0 is the
// renderer's plain white texture and is never handed out. Ids are process-wide so textures
// of different canvases and atlases never collide.

#include <cstdint>

namespace engine {

class UITextureRegistry {
public:
    UITextureRegistry() = delete;
    static std::uint32_t NewId();
};

}  // namespace engine
