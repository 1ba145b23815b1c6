#pragma once
// ProceduralTextures: small tiling textures made in code — asphalt grain, grass, brick
// courses, the ribs of a roller shutter, paving slabs — so the ground and walls are not flat
// fills and no image files are needed. Each is made once from a fixed seed and shared; the
// pixels are close to white so the material's tint keeps the colour.

#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

class ProceduralTextures {
public:
    ProceduralTextures() = delete;

    // "asphalt", "grass", "brick", "shutter", "paving", "planks"; unknown names get plain white
    // (logged).
    static std::shared_ptr<engine::Texture> Get(std::string_view name);
};
