#pragma once
// VisualPalette: the game's colours and the materials made from them.
//
// Every procedural model takes its colours from here so the town reads as one place: warm
// creams and terracotta for buildings, soft greens for nature, slate and asphalt greys for
// the hard surfaces, and clear, slightly muted paints for the cars. Make() creates a fresh
// material (for anything the game may repaint); Shared() hands out one material per name
// for surfaces that never change alone (asphalt, glass, tyres).

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Material.h"

class VisualPalette {
public:
    VisualPalette() = delete;

    // Nature and ground.
    static constexpr engine::Color kGrass{0.50f, 0.69f, 0.41f};
    static constexpr engine::Color kGrassDark{0.40f, 0.60f, 0.34f};
    static constexpr engine::Color kAsphalt{0.29f, 0.31f, 0.34f};
    static constexpr engine::Color kConcrete{0.79f, 0.76f, 0.72f};
    static constexpr engine::Color kKerb{0.66f, 0.64f, 0.61f};
    static constexpr engine::Color kRoadLine{0.95f, 0.90f, 0.76f};
    static constexpr engine::Color kTrunk{0.48f, 0.32f, 0.20f};
    static constexpr engine::Color kLeaf{0.37f, 0.62f, 0.31f};
    static constexpr engine::Color kLeafLight{0.47f, 0.69f, 0.35f};
    static constexpr engine::Color kLeafDark{0.27f, 0.50f, 0.29f};
    // Buildings.
    static constexpr engine::Color kCream{0.91f, 0.85f, 0.75f};
    static constexpr engine::Color kSand{0.95f, 0.77f, 0.49f};
    static constexpr engine::Color kPeach{0.91f, 0.66f, 0.49f};
    static constexpr engine::Color kMint{0.72f, 0.85f, 0.73f};
    static constexpr engine::Color kLilac{0.84f, 0.78f, 0.88f};
    static constexpr engine::Color kBrick{0.71f, 0.32f, 0.23f};
    static constexpr engine::Color kTerracotta{0.64f, 0.31f, 0.23f};
    static constexpr engine::Color kSlate{0.36f, 0.40f, 0.44f};
    static constexpr engine::Color kMetal{0.60f, 0.65f, 0.68f};
    static constexpr engine::Color kWood{0.43f, 0.29f, 0.23f};
    static constexpr engine::Color kWindow{0.33f, 0.47f, 0.60f};
    static constexpr engine::Color kWhite{0.95f, 0.95f, 0.93f};
    static constexpr engine::Color kSignBlue{0.17f, 0.38f, 0.60f};
    static constexpr engine::Color kSignYellow{0.96f, 0.74f, 0.23f};
    // Vehicles.
    static constexpr engine::Color kTrim{0.16f, 0.17f, 0.19f};
    static constexpr engine::Color kTyre{0.15f, 0.155f, 0.17f};
    static constexpr engine::Color kRim{0.79f, 0.81f, 0.83f};
    static constexpr engine::Color kChrome{0.85f, 0.87f, 0.89f};
    static constexpr engine::Color kGlass{0.20f, 0.28f, 0.36f};
    static constexpr engine::Color kHeadlight{1.0f, 0.96f, 0.85f};
    static constexpr engine::Color kTaillight{0.84f, 0.15f, 0.24f};
    static constexpr engine::Color kSkin[4] = {
        {0.95f, 0.76f, 0.60f}, {0.78f, 0.56f, 0.40f}, {0.55f, 0.36f, 0.24f}, {0.88f, 0.67f, 0.51f}};
    static constexpr engine::Color kShirt[4] = {
        {0.24f, 0.49f, 0.69f}, {0.88f, 0.48f, 0.37f}, {0.51f, 0.70f, 0.60f}, {0.95f, 0.80f, 0.56f}};
    static constexpr engine::Color kTrousers[3] = {
        {0.24f, 0.25f, 0.36f}, {0.36f, 0.33f, 0.44f}, {0.30f, 0.27f, 0.24f}};
    static constexpr engine::Color kHair[3] = {
        {0.20f, 0.14f, 0.10f}, {0.45f, 0.30f, 0.16f}, {0.12f, 0.11f, 0.11f}};

    // A new lit material of one colour; `gloss` 0..1 for a highlight.
    static std::shared_ptr<engine::Material> Make(std::string name, const engine::Color& color,
                                                  float gloss = 0.0f);
    // One shared material per name, made on first use with this colour and gloss.
    static std::shared_ptr<engine::Material> Shared(const std::string& name, const engine::Color& color,
                                                    float gloss = 0.0f);
    // A shared material that glows by itself (lamps, lights).
    static std::shared_ptr<engine::Material> SharedGlow(const std::string& name, const engine::Color& color);
    // A shared material with one of the procedural textures, repeating every `metres`.
    static std::shared_ptr<engine::Material> SharedTextured(const std::string& name,
                                                            const engine::Color& tint,
                                                            const std::string& texture, float metres);
};
