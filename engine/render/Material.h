#pragma once
// Material: how a surface is shaded — a name, named colour and number properties, a texture
// with tiling, and whether it is lit, opaque or see-through.
//
// Materials are shared (std::shared_ptr): every renderer with the same material changes with
// it. A renderer that needs its own copy asks MeshRenderer::GetMaterial, which makes an
// instance named "<name> (Instance)", so code that recognises materials by name keeps
// working. The shaders read:
//   "_Color"          tint (default white), alpha included
//   "_DiffuseColor"   a second tint multiplied in (paint jobs set it; default white)
//   "_EmissionColor"  light the surface gives off itself (default black)
//   "_Glossiness"     0..1 highlight strength (default 0)
// Colours cross saves and the console as "#RRGGBBAA" text (Color::Parse / ToHex).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    enum class Shading { Lit, Unlit };
    enum class Blend { Opaque, Transparent };

    explicit Material(std::string name, const Color& color = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetColor(std::string_view property, const Color& color);
    std::optional<Color> GetColor(std::string_view property) const;
    Color GetColorOr(std::string_view property, const Color& fallback) const;
    bool HasColor(std::string_view property) const { return GetColor(property).has_value(); }
    // The "#RRGGBBAA" text of a colour property, or nullopt when it is not set.
    std::optional<std::string> GetColorText(std::string_view property) const;
    // Parses "#RRGGBB[AA]"; false (property unchanged) for text that is not a colour.
    bool SetColorText(std::string_view property, std::string_view text);
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;

    // "_Color", the main tint.
    Color MainColor() const { return GetColorOr("_Color", Color()); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }

    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;
    // Draws both sides of each triangle (leaves, signs seen from behind).
    bool doubleSided = false;
    // Sampled with uv * textureScale + textureOffset; null samples plain white.
    std::shared_ptr<Texture> mainTexture;
    glm::vec2 textureScale{1.0f};
    glm::vec2 textureOffset{0.0f};

    // A copy for one renderer, named "<name> (Instance)" (an instance's copy keeps its name).
    std::shared_ptr<Material> Instantiate() const;
    bool IsInstance() const;

    // A see-through, unlit, glowing tint for marking places and objects (default soft cyan).
    static std::shared_ptr<Material> CreateHighlight(const Color& color = Color(0.3f, 0.85f, 1.0f, 0.35f));

    static constexpr std::string_view kInstanceSuffix = " (Instance)";

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
