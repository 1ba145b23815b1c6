/*
 * Stores a material's colours and numbers by property name and makes per-renderer copies. The
 * colour getters and setters all go through GetColor and SetColor, so text and typed access see
 * the same values.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, const Color& color) : name_(std::move(name)) { SetMainColor(color); }

void Material::SetColor(std::string_view property, const Color& color) {
    // The map's transparent comparator allows lookup by string_view; a std::string is built only
    // when a property is set for the first time.
    auto it = colors_.find(property);
    if (it != colors_.end()) {
        it->second = color;
    } else {
        colors_.emplace(std::string(property), color);
    }
}

std::optional<Color> Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

Color Material::GetColorOr(std::string_view property, const Color& fallback) const {
    return GetColor(property).value_or(fallback);
}

std::optional<std::string> Material::GetColorText(std::string_view property) const {
    std::optional<Color> color = GetColor(property);
    if (!color) return std::nullopt;
    return color->ToHex();
}

// Parsing comes before any write, so bad text leaves the property as it was.
bool Material::SetColorText(std::string_view property, std::string_view text) {
    std::optional<Color> color = Color::Parse(text);
    if (!color) return false;
    SetColor(property, *color);
    return true;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(property), value);
    }
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? it->second : fallback;
}

bool Material::IsInstance() const {
    // The length test comes first because the subtraction would wrap around for a name shorter
    // than the suffix.
    return name_.size() >= kInstanceSuffix.size() &&
           std::string_view(name_).substr(name_.size() - kInstanceSuffix.size()) == kInstanceSuffix;
}

// Properties are copied and can then change independently, but mainTexture is a shared pointer, so
// both materials still sample the same texture object. The suffix is added once: copying "Red
// (Instance)" keeps that name.
std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    if (!IsInstance()) copy->name_ += kInstanceSuffix;
    return copy;
}

std::shared_ptr<Material> Material::CreateHighlight(const Color& color) {
    auto material = std::make_shared<Material>("Highlight", color);
    material->shading = Shading::Unlit;
    material->blend = Blend::Transparent;
    material->doubleSided = true;
    return material;
}

}  // namespace engine
