/*
 * Builds one of several small houses from a table row that sets its colours, size and window
 * count. Build clamps the variant, reads its row and adds walls, roof and front to the root, each
 * mesh cached under a key that holds the variant. Storeys, door position and window spacing are
 * derived from the row, so a new style mostly needs a new row. RegisterTemplates registers one
 * template per variant, named by TemplateName.
 */
#include "Visuals/HouseModel.h"

#include <algorithm>
#include <cmath>

#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "engine/render/MeshBatch.h"
#include "engine/scene/World.h"

namespace {

using engine::MeshBuilder;

struct HouseStyle {
    engine::Color wall;
    engine::Color roof;
    float width;
    float depth;
    float wallHeight;
    int windowsPerFloor;
};

// Indexed by variant. Raising kVariants without adding a row would still compile, but leave a
// house with zero sizes.
const HouseStyle kStyles[HouseModel::kVariants] = {
    {VisualPalette::kSand, VisualPalette::kTerracotta, 7.0f, 6.0f, 3.0f, 2},
    {VisualPalette::kPeach, VisualPalette::kSlate, 6.0f, 6.5f, 5.6f, 2},
    {VisualPalette::kMint, VisualPalette::kTerracotta, 8.5f, 6.0f, 3.0f, 3},
    {VisualPalette::kLilac, VisualPalette::kSlate, 6.5f, 6.0f, 5.6f, 2},
};

void Span(MeshBuilder& b, const glm::vec3& lo, const glm::vec3& hi, float bevel = 0.02f) {
    b.AddChamferBox((lo + hi) * 0.5f, glm::abs(hi - lo), bevel);
}

}  // namespace

std::string HouseModel::TemplateName(int variant) { return "Visual/House/" + std::to_string(variant); }

void HouseModel::Build(engine::SceneObject& root, int variant) {
    // Drawn merged by material while its parts stand still.
    root.AddComponent<engine::MeshBatch>();
    // Out-of-range variants get the nearest row: -1 builds the first house. The mesh keys and
    // material names below use the clamped value, so they match the row in use.
    int v = std::clamp(variant, 0, kVariants - 1);
    const HouseStyle& s = kStyles[v];
    const float w = s.width * 0.5f;
    const float d = s.depth * 0.5f;
    const float top = s.wallHeight;
    const float rise = 2.0f;
    const std::string key = "House/" + std::to_string(v) + "/";
    // Taken from the wall height: 3.0 gives one storey and 5.6 gives two.
    const int floors = top > 4.0f ? 2 : 1;

    auto walls = ModelParts::Cached(key + "Walls", [&](MeshBuilder& b) {
        // The gable profile below is in (z, y) and is extruded along X. It starts 0.01 inside the
        // wall box to leave no seam, and its peak stays 0.12 under the ridge so that it does not
        // poke through the roof.
        Span(b, {-w, 0, -d}, {w, top, d}, 0.05f);
        // The gable ends under the roof.
        b.AddExtrusion({{-d, top - 0.01f}, {d, top - 0.01f}, {0.0f, top + rise - 0.12f}}, -w, w, 0.0f);
    });
    ModelParts::Add(root, "Walls", walls, VisualPalette::Shared("HouseWall" + std::to_string(v), s.wall));

    auto roof = ModelParts::Cached(key + "Roof", [&](MeshBuilder& b) {
        // The eaves hang out by this much and drop 0.2 below the wall top. At a depth of 6.0 the
        // slab's underside still passes about 0.03 above the wall's edge, and at 6.5 about 0.01; a
        // deeper house would need less drop or more rise.
        const float over = 0.35f;
        const float t = 0.16f;
        // Two sloping slabs meeting at the ridge.
        b.AddExtrusion({{-d - over, top - 0.2f},
                        {0.0f, top + rise},
                        {0.0f, top + rise + t},
                        {-d - over, top - 0.2f + t}},
                       -w - over, w + over, 0.03f);
        b.AddExtrusion(
            {{0.0f, top + rise}, {d + over, top - 0.2f}, {d + over, top - 0.2f + t}, {0.0f, top + rise + t}},
            -w - over, w + over, 0.03f);
        b.NextSubmesh();
        // The chimney starts below the sloping slab, so its base is hidden, and ends 0.7 above the
        // ridge line. The cap is 0.06 wider on each side.
        Span(b, {w * 0.45f, top + rise * 0.4f, -d * 0.4f},
             {w * 0.45f + 0.6f, top + rise + 0.7f, -d * 0.4f + 0.6f}, 0.03f);
        Span(b, {w * 0.45f - 0.06f, top + rise + 0.7f, -d * 0.4f - 0.06f},
             {w * 0.45f + 0.66f, top + rise + 0.82f, -d * 0.4f + 0.66f}, 0.02f);
    });
    ModelParts::AddMulti(root, "Roof", roof,
                         {VisualPalette::Shared("HouseRoof" + std::to_string(v), s.roof, 0.15f),
                          VisualPalette::SharedTextured("Brick", VisualPalette::kBrick, "brick", 1.2f)});

    // With three windows the door takes the middle slot; otherwise it sits left of centre, at
    // -1.35 for a width of 6.0.
    const float doorX = s.windowsPerFloor == 3 ? 0.0f : -w * 0.45f;
    auto front = ModelParts::Cached(key + "Front", [&](MeshBuilder& b) {
        // Submesh 0: white frames, sills, step; 1: glass; 2: door; 3: flowers.
        auto windowAt = [&](float x, float y, int part) {
            const float ww = 0.9f;
            const float wh = 1.1f;
            if (part == 0) {
                Span(b, {x - ww * 0.5f - 0.08f, y - wh * 0.5f - 0.1f, d - 0.02f},
                     {x + ww * 0.5f + 0.08f, y - wh * 0.5f, d + 0.16f});
                Span(b, {x - ww * 0.5f - 0.08f, y + wh * 0.5f, d - 0.02f},
                     {x + ww * 0.5f + 0.08f, y + wh * 0.5f + 0.08f, d + 0.08f});
                Span(b, {x - ww * 0.5f - 0.08f, y - wh * 0.5f, d - 0.02f},
                     {x - ww * 0.5f, y + wh * 0.5f, d + 0.08f});
                Span(b, {x + ww * 0.5f, y - wh * 0.5f, d - 0.02f},
                     {x + ww * 0.5f + 0.08f, y + wh * 0.5f, d + 0.08f});
                Span(b, {x - 0.03f, y - wh * 0.5f, d}, {x + 0.03f, y + wh * 0.5f, d + 0.06f});
            } else if (part == 1) {
                Span(b, {x - ww * 0.5f, y - wh * 0.5f, d - 0.02f}, {x + ww * 0.5f, y + wh * 0.5f, d + 0.02f},
                     0.0f);
            } else if (part == 3 && y < 2.0f) {
                // Only ground-floor windows, at y = 1.55, get a flower box. It fills 0.7 to 0.9,
                // directly under the sill, and juts out further than the sill does.
                Span(b, {x - ww * 0.5f, y - wh * 0.5f - 0.3f, d + 0.02f},
                     {x + ww * 0.5f, y - wh * 0.5f - 0.1f, d + 0.24f});
            }
        };
        // One pass over all windows per material, because a submesh cannot be returned to once
        // NextSubmesh has been called. Each pass must open its submesh even if it adds little, or
        // the later materials would shift.
        for (int part = 0; part < 4; ++part) {
            if (part > 0) b.NextSubmesh();
            for (int floor = 0; floor < floors; ++floor) {
                // Window centres: 1.55 on the ground floor and 4.15 on the upper one.
                float y = 1.55f + 2.6f * static_cast<float>(floor);
                for (int i = 0; i < s.windowsPerFloor; ++i) {
                    // Centres the windows in equal slots: two on a width of 6.0 stand at -1.5 and
                    // 1.5.
                    float x =
                        -w + s.width * (static_cast<float>(i) + 0.5f) / static_cast<float>(s.windowsPerFloor);
                    if (floor == 0 && std::abs(x - doorX) < 0.9f) x += x <= doorX ? -0.4f : 1.4f;
                    // The door stands in this slot, so the ground floor keeps only the two outer
                    // windows.
                    if (floor == 0 && s.windowsPerFloor == 3 && i == 1) continue;
                    windowAt(x, y, part);
                }
            }
            if (part == 0) {
                Span(b, {doorX - 0.65f, 0, d}, {doorX + 0.65f, 0.15f, d + 0.6f}, 0.03f);  // step
                Span(b, {doorX - 0.62f, 2.15f, d}, {doorX + 0.62f, 2.3f, d + 0.12f});
            }
            if (part == 2)
                Span(b, {doorX - 0.5f, 0.12f, d - 0.02f}, {doorX + 0.5f, 2.15f, d + 0.06f}, 0.015f);
        }
    });
    ModelParts::AddMulti(
        root, "Front", front,
        {VisualPalette::Shared("HouseTrim", VisualPalette::kWhite, 0.1f),
         VisualPalette::Shared("Glass", VisualPalette::kGlass, 0.95f),
         VisualPalette::Shared("HouseDoor" + std::to_string(v % 2),
                               v % 2 == 0 ? VisualPalette::kSignBlue : VisualPalette::kWood, 0.3f),
         VisualPalette::Shared("Flowers", engine::Color::FromHex(0xE2607A), 0.1f)});
}

void HouseModel::RegisterTemplates(engine::World& world) {
    for (int v = 0; v < kVariants; ++v) {
        // The variant is captured by value so that each template keeps its own number after the
        // loop has moved on.
        world.RegisterTemplate(TemplateName(v), [v](engine::SceneObject& root) { Build(root, v); });
    }
}
