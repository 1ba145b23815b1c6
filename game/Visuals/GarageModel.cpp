/*
 * Builds a workshop building as child objects of a given root. Build works out the half sizes and
 * the edges of the two front openings once, and the walls, plinth, trim and sign measure from
 * those edges, so they stay aligned when an opening moves. Each part takes the same path: a lambda
 * fills a MeshBuilder under a cache key, then ModelParts attaches the mesh to the root with its
 * palette materials. Where a mesh has several submeshes, the materials are listed in the order the
 * lambda opens them.
 */
#include "Visuals/GarageModel.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "engine/render/MeshBatch.h"
#include "engine/scene/World.h"

namespace {

using engine::MeshBuilder;

// Wall thickness. The walls grow inwards from the footprint, so their outer faces stay at w and d
// whatever this is.
constexpr float kWall = 0.25f;
// Centre of the side door along X: with a width of 1.0 its opening runs from 3.2 to 4.2, clear of
// the shutter opening, which ends at 1.0.
constexpr float kDoorX = 3.7f;
constexpr float kDoorWidth = 1.0f;
constexpr float kDoorHeight = 2.15f;

// Adds a box from two opposite corners. They may come in either order because the size is taken
// with abs; the door leaf relies on this, going from 0 to -kDoorWidth in X.
void Span(MeshBuilder& b, const glm::vec3& lo, const glm::vec3& hi, float bevel = 0.02f) {
    b.AddChamferBox((lo + hi) * 0.5f, glm::abs(hi - lo), bevel);
}

// A window of glass in a white frame on a wall facing `normal` (+Z or +-X), centred at `c`.
void FramedWindow(MeshBuilder& frame, MeshBuilder& glass, const glm::vec3& c, const glm::vec3& normal,
                  float width, float height) {
    // The horizontal direction along the wall. The threshold only tells Z-facing walls from
    // X-facing ones, so the normal must be an axis-aligned unit vector.
    glm::vec3 across = std::abs(normal.z) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    glm::vec3 out = normal * 0.05f;
    auto box = [&](MeshBuilder& b, glm::vec3 center, float w, float h, float depth) {
        // The abs keeps the depth positive for a wall facing -X, whose normal would otherwise give
        // a negative size.
        glm::vec3 size = across * w + glm::vec3(0, h, 0) + glm::abs(normal) * depth;
        b.AddChamferBox(center, size, 0.015f);
    };
    // The pane lies on the wall's face, from 0 to 0.04 out, since the walls have no hole behind
    // it. The outer bars reach 0.1 out and so stand proud of the glass.
    box(glass, c + normal * 0.02f, width, height, 0.04f);
    float t = 0.09f;
    box(frame, c + out + glm::vec3(0, height * 0.5f, 0), width + t, t, 0.1f);
    // The side bars are centred on the window's edges, so the frame is width + t wide; the sill's
    // extra t overhangs it by t / 2 at each end. For a width of 1.1 that is 1.19 against 1.28.
    box(frame, c + out - glm::vec3(0, height * 0.5f + 0.02f, 0), width + t * 2.0f, t * 1.3f, 0.16f);  // sill
    box(frame, c + out + across * (width * 0.5f), t, height, 0.1f);
    box(frame, c + out - across * (width * 0.5f), t, height, 0.1f);
    box(frame, c + out, t * 0.6f, height, 0.06f);  // mullion
}

}  // namespace

// The mesh lambdas capture locals by reference, so they are valid only while Build runs. The cache
// keys carry no sizes, which works because the dimensions are compile-time constants and one mesh
// per key fits any garage.
void GarageModel::Build(engine::SceneObject& root) {
    // Drawn merged by material while its parts stand still.
    root.AddComponent<engine::MeshBatch>();
    const float w = kWidth * 0.5f;
    const float d = kDepth * 0.5f;
    const float h = kHeight;
    // The openings' edges: -4.2 and 1.0 for the shutter, 3.2 and 4.2 for the door. The front wall
    // pieces need -w < sx0 < sx1 < dx0 < dx1 < w; as Span accepts swapped corners, a wrong order
    // would give overlapping boxes and no error.
    const float sx0 = kShutterX - kShutterWidth * 0.5f;
    const float sx1 = kShutterX + kShutterWidth * 0.5f;
    const float dx0 = kDoorX - kDoorWidth * 0.5f;
    const float dx1 = kDoorX + kDoorWidth * 0.5f;

    auto walls = ModelParts::Cached("Garage/Walls", [&](MeshBuilder& b) {
        Span(b, {-w, 0, -d}, {w, h, -d + kWall});                // back
        Span(b, {-w, 0, -d}, {-w + kWall, h, d});                // left
        Span(b, {w - kWall, 0, -d}, {w, h, d});                  // right
        Span(b, {-w, 0, d - kWall}, {sx0, h, d});                // front, left of the shutter
        Span(b, {sx1, 0, d - kWall}, {dx0, h, d});               // between shutter and door
        Span(b, {dx1, 0, d - kWall}, {w, h, d});                 // right of the door
        Span(b, {sx0, kShutterHeight, d - kWall}, {sx1, h, d});  // above the shutter
        Span(b, {dx0, kDoorHeight, d - kWall}, {dx1, h, d});     // above the door
    });
    ModelParts::Add(root, "Walls", walls, VisualPalette::Shared("GarageWall", VisualPalette::kCream));

    auto plinth = ModelParts::Cached("Garage/Plinth", [&](MeshBuilder& b) {
        const float p = 0.06f;
        const float top = 0.75f;
        // Each piece reaches 0.06 outside the wall and 0.1 into it. That is less than kWall, so no
        // brick shows on the inner faces.
        Span(b, {-w - p, 0, -d - p}, {w + p, top, -d + 0.1f}, 0.03f);
        Span(b, {-w - p, 0, -d - p}, {-w + 0.1f, top, d + p}, 0.03f);
        Span(b, {w - 0.1f, 0, -d - p}, {w + p, top, d + p}, 0.03f);
        // The front is split at the same edges as the wall, or the 0.75 high brick would block
        // both openings.
        Span(b, {-w - p, 0, d - 0.1f}, {sx0, top, d + p}, 0.03f);
        Span(b, {sx1, 0, d - 0.1f}, {dx0, top, d + p}, 0.03f);
        Span(b, {dx1, 0, d - 0.1f}, {w + p, top, d + p}, 0.03f);
    });
    ModelParts::Add(root, "Plinth", plinth,
                    VisualPalette::SharedTextured("Brick", VisualPalette::kBrick, "brick", 1.2f));

    auto roof = ModelParts::Cached("Garage/Roof", [&](MeshBuilder& b) {
        // The upper slab starts at h + 0.28, where the lower one ends, and is set back 0.15 all
        // round to form a step.
        Span(b, {-w - 0.45f, h, -d - 0.45f}, {w + 0.45f, h + 0.28f, d + 0.45f}, 0.06f);
        Span(b, {-w - 0.3f, h + 0.28f, -d - 0.3f}, {w + 0.3f, h + 0.45f, d + 0.3f}, 0.05f);
    });
    ModelParts::Add(root, "Roof", roof, VisualPalette::Shared("GarageRoof", VisualPalette::kSlate, 0.1f));

    auto trim = ModelParts::Cached("Garage/Trim", [&](MeshBuilder& b) {
        // A white cornice under the roof and frames round the openings.
        Span(b, {-w - 0.08f, h - 0.22f, -d - 0.08f}, {w + 0.08f, h, d + 0.08f}, 0.03f);
        // The shutter's frame reaches d + 0.07, just past the plinth's face at d + 0.06, so it
        // stays visible where the two overlap.
        Span(b, {sx0 - 0.14f, 0, d - 0.02f}, {sx0, kShutterHeight + 0.14f, d + 0.07f}, 0.02f);
        Span(b, {sx1, 0, d - 0.02f}, {sx1 + 0.14f, kShutterHeight + 0.14f, d + 0.07f}, 0.02f);
        Span(b, {sx0 - 0.14f, kShutterHeight, d - 0.02f}, {sx1 + 0.14f, kShutterHeight + 0.14f, d + 0.07f},
             0.02f);
        Span(b, {dx0 - 0.1f, 0, d - 0.02f}, {dx0, kDoorHeight + 0.1f, d + 0.06f}, 0.02f);
        Span(b, {dx1, 0, d - 0.02f}, {dx1 + 0.1f, kDoorHeight + 0.1f, d + 0.06f}, 0.02f);
        Span(b, {dx0 - 0.1f, kDoorHeight, d - 0.02f}, {dx1 + 0.1f, kDoorHeight + 0.1f, d + 0.06f}, 0.02f);
        Span(b, {dx0 - 0.25f, 0, d}, {dx1 + 0.25f, 0.12f, d + 0.5f}, 0.03f);  // door step
    });
    ModelParts::Add(root, "Trim", trim, VisualPalette::Shared("GarageTrim", VisualPalette::kWhite, 0.1f));

    engine::SceneObject* windows = ModelParts::AddEmpty(root, "Windows");
    // Frames and panes come from the same layout; each mesh keeps one of the two.
    auto layoutWindows = [w, d](MeshBuilder& frame, MeshBuilder& glass) {
        // The front window must fit between the door and the corner: its sill runs from 4.41 to
        // 5.69, while the door frame ends at 4.3 and the wall at 6.0.
        FramedWindow(frame, glass, {w - 0.95f, 2.3f, d}, {0, 0, 1}, 1.1f, 1.2f);
        FramedWindow(frame, glass, {-w, 2.4f, 0.0f}, {-1, 0, 0}, 2.2f, 1.1f);
        FramedWindow(frame, glass, {w, 2.4f, -1.0f}, {1, 0, 0}, 2.2f, 1.1f);
    };
    auto frames = ModelParts::Cached("Garage/WindowFrames", [&](MeshBuilder& b) {
        MeshBuilder unused;
        layoutWindows(b, unused);
    });
    auto panes = ModelParts::Cached("Garage/WindowGlass", [&](MeshBuilder& b) {
        MeshBuilder unused;
        layoutWindows(unused, b);
    });
    ModelParts::Add(*windows, "Frames", frames,
                    VisualPalette::Shared("GarageTrim", VisualPalette::kWhite, 0.1f));
    ModelParts::Add(*windows, "Glass", panes, VisualPalette::Shared("Glass", VisualPalette::kGlass, 0.95f));

    auto shutter = ModelParts::Cached("Garage/Shutter", [&](MeshBuilder& b) {
        // Drawn downwards from y = 0 and placed at y = 3.4, so the lower edge meets the ground and
        // a Y scale of 0.5 lifts it to 1.7. The drum box and handle belong to the same mesh and
        // scale with it.
        Span(b, {-kShutterWidth * 0.5f, -kShutterHeight, -0.04f}, {kShutterWidth * 0.5f, 0.0f, 0.04f}, 0.01f);
        b.NextSubmesh();
        Span(b, {-kShutterWidth * 0.5f - 0.05f, -0.05f, -0.02f}, {kShutterWidth * 0.5f + 0.05f, 0.3f, 0.2f},
             0.04f);  // drum box
        Span(b, {-0.25f, -kShutterHeight + 0.05f, 0.03f}, {0.25f, -kShutterHeight + 0.15f, 0.08f},
             0.02f);  // handle
    });
    ModelParts::AddMulti(root, "Shutter", shutter,
                         {VisualPalette::SharedTextured("Shutter", VisualPalette::kMetal, "shutter", 0.8f),
                          VisualPalette::Shared("GarageRoof", VisualPalette::kSlate, 0.1f)},
                         {kShutterX, kShutterHeight, d - kWall * 0.5f});

    auto door = ModelParts::Cached("Garage/Door", [&](MeshBuilder& b) {
        // The hinge is at x = 0 and the leaf extends towards -X; placed at dx1 = 4.2, it closes
        // the opening down to 3.2.
        Span(b, {0, 0, -0.03f}, {-kDoorWidth, kDoorHeight, 0.03f}, 0.01f);
        b.NextSubmesh();
        // The pane starts inside the leaf and ends 0.015 in front of its +Z face, so the two faces
        // never coincide.
        Span(b, {-kDoorWidth + 0.25f, 1.35f, 0.02f}, {-0.25f, 1.85f, 0.045f}, 0.01f);
        b.NextSubmesh();
        b.AddSphere({-kDoorWidth + 0.12f, 1.05f, 0.07f}, glm::vec3(0.04f), 8, 5, true);
    });
    ModelParts::AddMulti(root, "Door", door,
                         {VisualPalette::SharedTextured("Planks", VisualPalette::kWood, "planks", 0.9f),
                          VisualPalette::Shared("Glass", VisualPalette::kGlass, 0.95f),
                          VisualPalette::Shared("Brass", engine::Color::FromHex(0xD4A94F), 0.9f)},
                         {dx1, 0.0f, d - kWall * 0.5f});

    auto sign = ModelParts::Cached("Garage/Sign", [&](MeshBuilder& b) {
        // The board's face is at d + 0.14. The yellow pieces below start at d + 0.13, sunk into it
        // so that no gap shows behind them.
        Span(b, {sx0 + 0.2f, kShutterHeight + 0.25f, d + 0.02f},
             {sx1 - 0.2f, kShutterHeight + 1.0f, d + 0.14f}, 0.04f);
        b.NextSubmesh();
        Span(b, {sx0 + 0.35f, kShutterHeight + 0.38f, d + 0.13f},
             {sx1 - 0.35f, kShutterHeight + 0.46f, d + 0.16f}, 0.01f);
        Span(b, {sx0 + 0.35f, kShutterHeight + 0.79f, d + 0.13f},
             {sx1 - 0.35f, kShutterHeight + 0.87f, d + 0.16f}, 0.01f);
        // A little car on the board: body, cabin and two wheels.
        float cx = kShutterX;
        // Chosen to fit the car between the two stripes: the wheels reach down to 3.87, just above
        // the lower stripe's top at 3.86, and the cabin's roof meets the upper stripe at 4.19.
        float cy = kShutterHeight + 0.55f;
        Span(b, {cx - 0.55f, cy, d + 0.13f}, {cx + 0.55f, cy + 0.13f, d + 0.17f}, 0.02f);
        Span(b, {cx - 0.28f, cy + 0.13f, d + 0.13f}, {cx + 0.22f, cy + 0.24f, d + 0.17f}, 0.02f);
        for (float x : {cx - 0.32f, cx + 0.32f})
            b.AddCylinder({x, cy, d + 0.16f}, {0, 0, 1}, 0.08f, 0.03f, 10);
    });
    ModelParts::AddMulti(root, "Sign", sign,
                         {VisualPalette::Shared("SignBlue", VisualPalette::kSignBlue, 0.3f),
                          VisualPalette::Shared("SignYellow", VisualPalette::kSignYellow, 0.3f)});

    auto lamp = ModelParts::Cached("Garage/Lamp", [&](MeshBuilder& b) {
        // The arm's underside is at 2.5 and the glowing shade's top at 2.51, so the shade hangs
        // from the arm without a gap.
        Span(b, {kDoorX - 0.08f, kDoorHeight + 0.35f, d}, {kDoorX + 0.08f, kDoorHeight + 0.45f, d + 0.35f},
             0.02f);
        b.NextSubmesh();
        Span(b, {kDoorX - 0.14f, kDoorHeight + 0.22f, d + 0.2f},
             {kDoorX + 0.14f, kDoorHeight + 0.36f, d + 0.42f}, 0.03f);
    });
    ModelParts::AddMulti(root, "Lamp", lamp,
                         {VisualPalette::Shared("GarageRoof", VisualPalette::kSlate, 0.1f),
                          VisualPalette::SharedGlow("LampGlow", engine::Color::FromHex(0xFFE6A8))});

    auto floor = ModelParts::Cached("Garage/Floor", [&](MeshBuilder& b) {
        // The top at 0.03 lies above the ground model's forecourt at 0.015, so the slab covers
        // whatever ground passes under the building.
        Span(b, {-w, -0.05f, -d}, {w, 0.03f, d}, 0.0f);
    });
    ModelParts::Add(root, "Floor", floor,
                    VisualPalette::Shared("GarageFloor", engine::Color::FromHex(0x8D8F92), 0.2f));

    auto interior = ModelParts::Cached("Garage/Interior", [&](MeshBuilder& b) {
        float back = -d + kWall;
        Span(b, {-w + 0.6f, 0.9f, back}, {-w + 3.6f, 1.0f, back + 0.8f}, 0.02f);  // bench top
        for (float x : {-w + 0.7f, -w + 3.5f})
            Span(b, {x - 0.05f, 0, back + 0.1f}, {x + 0.05f, 0.9f, back + 0.7f}, 0.01f);
        Span(b, {-w + 0.6f, 1.4f, back}, {-w + 3.6f, 2.6f, back + 0.05f}, 0.01f);  // tool board
        b.NextSubmesh();
        // Four tyres with centres from y = 0.14 to 0.89. The 0.25 step is slightly more than the
        // 0.24 thickness, which leaves a thin line between them.
        for (int i = 0; i < 4; ++i)
            b.AddCylinder({w - 1.2f, 0.14f + 0.25f * static_cast<float>(i), back + 0.9f}, {0, 1, 0}, 0.36f,
                          0.24f, 16, 0.08f);
    });
    ModelParts::AddMulti(root, "Interior", interior,
                         {VisualPalette::SharedTextured("Planks", VisualPalette::kWood, "planks", 0.9f),
                          VisualPalette::Shared("Tyre", VisualPalette::kTyre, 0.1f)});
}

void GarageModel::RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kTemplate, [](engine::SceneObject& root) { Build(root); });
}
