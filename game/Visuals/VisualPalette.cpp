/*
 * Builds engine materials, either fresh through Make or kept by name in function-local static
 * maps. Each shared getter has its own map, so the same name in two of them gives two different
 * materials. The maps are not emptied here, so a shared material lives on and a change to it shows
 * wherever it is used.
 */
#include "Visuals/VisualPalette.h"

#include <map>

#include "Visuals/ProceduralTextures.h"

std::shared_ptr<engine::Material> VisualPalette::Make(std::string name, const engine::Color& color,
                                                      float gloss) {
    auto material = std::make_shared<engine::Material>(std::move(name), color);
    if (gloss > 0.0f) material->SetFloat("_Glossiness", gloss);
    return material;
}

std::shared_ptr<engine::Material> VisualPalette::Shared(const std::string& name, const engine::Color& color,
                                                        float gloss) {
    static std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> shared;
    auto& slot = shared[name];
    // The name alone is the key: a later call with another colour or gloss gets the first material
    // back unchanged.
    if (slot == nullptr) slot = Make(name, color, gloss);
    return slot;
}

std::shared_ptr<engine::Material> VisualPalette::SharedGlow(const std::string& name,
                                                            const engine::Color& color) {
    static std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> shared;
    auto& slot = shared[name];
    if (slot == nullptr) {
        slot = Make(name, color);
        slot->SetColor("_EmissionColor", color.Scaled(0.55f));
    }
    return slot;
}

std::shared_ptr<engine::Material> VisualPalette::SharedTextured(const std::string& name,
                                                                const engine::Color& tint,
                                                                const std::string& texture, float metres) {
    static std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> shared;
    auto& slot = shared[name];
    if (slot == nullptr) {
        slot = Make(name, tint);
        slot->mainTexture = ProceduralTextures::Get(texture);
        // The scale is repeats per unit, so metres = 4 gives 0.25; metres must not be zero.
        slot->textureScale = glm::vec2(1.0f / metres);
    }
    return slot;
}
