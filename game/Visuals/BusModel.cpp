/*
 * Assembles the bus from procedural meshes laid out in vehicle coordinates, x across, y up and z
 * forward, with one set of dimensions behind them. Build puts the mesh batch on the root, then
 * hangs body, glass, trim and lights under it, each mesh requested from ModelParts by a fixed key,
 * and ends with four wheels below an empty of their own. RegisterTemplates hands the world a
 * callback that runs Build on the root it is given.
 */
#include "Visuals/BusModel.h"

#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "Visuals/WheelModel.h"
#include "engine/render/MeshBatch.h"
#include "engine/scene/World.h"

namespace {

using engine::MeshBuilder;

constexpr float kLength = 11.0f;
constexpr float kWidth = 2.5f;
constexpr float kFloor = 0.45f;
constexpr float kHeight = 3.1f;
constexpr float kWheelRadius = 0.52f;

// Takes two opposite corners. The absolute size lets them be swapped on any axis without turning
// the box inside out.
void Span(MeshBuilder& b, const glm::vec3& lo, const glm::vec3& hi, float bevel = 0.02f) {
    b.AddChamferBox((lo + hi) * 0.5f, glm::abs(hi - lo), bevel);
}

}  // namespace

void BusModel::Build(engine::SceneObject& root) {
    // Drawn merged by material while its parts stand still.
    root.AddComponent<engine::MeshBatch>();
    const float L = kLength * 0.5f;
    const float W = kWidth * 0.5f;
    auto body = ModelParts::Cached("Bus/Body", [=](MeshBuilder& b) {
        // Lower body in the livery colour, the roof band white.
        b.AddExtrusion({{-L, kFloor}, {L - 0.1f, kFloor}, {L, kFloor + 0.3f}, {L, 1.35f}, {-L, 1.35f}}, -W, W,
                       0.1f);
        // From here on the geometry goes into the second submesh, so the roof band, rear wall,
        // pillars and roof unit take the second material given to AddMulti.
        b.NextSubmesh();
        b.AddExtrusion({{-L, 2.35f}, {L - 0.05f, 2.35f}, {L - 0.25f, kHeight}, {-L + 0.15f, kHeight}}, -W, W,
                       0.12f);
        Span(b, {-W + 0.02f, 1.3f, -L}, {W - 0.02f, 2.4f, -L + 0.35f}, 0.05f);  // rear wall
        // With a half-length of 5.5 the pillars stand at z = -3.9, -2.2, -0.5, 1.2 and 2.9; the
        // next, 4.6, fails the limit of 4.5.
        for (float z = -L + 1.6f; z < L - 1.0f; z += 1.7f) {
            for (float x : {-W + 0.04f, W - 0.04f})
                Span(b, {x - 0.05f, 1.3f, z - 0.08f}, {x + 0.05f, 2.4f, z + 0.08f}, 0.02f);
        }
        Span(b, {-W + 0.6f, kHeight - 0.02f, -L + 1.5f}, {W - 0.6f, kHeight + 0.25f, -L + 3.5f},
             0.08f);  // roof unit
    });
    ModelParts::AddMulti(root, "Body", body,
                         {VisualPalette::Shared("BusLivery", VisualPalette::kSignBlue, 0.5f),
                          VisualPalette::Shared("BusRoof", VisualPalette::kWhite, 0.4f)});
    auto glass = ModelParts::Cached("Bus/Glass", [=](MeshBuilder& b) {
        // The box runs from 1.32 to 2.38, overlapping the lower body (top 1.35) and the roof band
        // (bottom 2.35) by 0.03 so no slit opens. Its sides at 1.17 lie inside the pillars' outer
        // faces at 1.26, which is how the pillars divide the band.
        Span(b, {-W + 0.08f, 1.32f, -L + 0.3f}, {W - 0.08f, 2.38f, L - 0.06f},
             0.02f);  // side band and windscreen
        Span(b, {-W + 0.25f, 1.45f, -L - 0.01f}, {W - 0.25f, 2.25f, -L + 0.05f}, 0.01f);
    });
    ModelParts::Add(root, "Glass", glass, VisualPalette::Shared("Glass", VisualPalette::kGlass, 0.95f));
    auto trim = ModelParts::Cached("Bus/Trim", [=](MeshBuilder& b) {
        for (float z : {L - 2.2f, -0.6f})
            Span(b, {W - 0.02f, kFloor + 0.05f, z - 0.6f}, {W + 0.03f, 2.3f, z + 0.6f}, 0.02f);
        Span(b, {-W - 0.03f, kFloor - 0.05f, L - 0.25f}, {W + 0.03f, kFloor + 0.25f, L + 0.08f}, 0.05f);
        Span(b, {-W - 0.03f, kFloor - 0.05f, -L - 0.08f}, {W + 0.03f, kFloor + 0.25f, -L + 0.25f}, 0.05f);
        Span(b, {-W + 0.1f, 0.2f, -L + 1.0f}, {W - 0.1f, kFloor + 0.02f, L - 1.0f}, 0.05f);
        for (float side : {-1.0f, 1.0f}) {
            // These must stay equal to the wheel positions further down: L - 2.6 + 1.0 and L - 1.6
            // both give 3.9, and the rear pair shares -3.1.
            for (float z : {L - 2.6f + 1.0f, -L + 2.4f}) {
                b.AddCylinder({side * (W + 0.01f), kWheelRadius, z}, {1, 0, 0}, kWheelRadius + 0.08f, 0.03f,
                              16, 0.0f);
            }
        }
    });
    ModelParts::Add(root, "Trim", trim, VisualPalette::Shared("Trim", VisualPalette::kTrim, 0.25f));
    auto lights = ModelParts::Cached("Bus/Lights", [=](MeshBuilder& b) {
        Span(b, {-W + 0.4f, 2.42f, L - 0.1f}, {W - 0.4f, 2.72f, L + 0.02f}, 0.02f);  // destination board
        for (float x : {-W + 0.35f, W - 0.35f})
            Span(b, {x - 0.18f, 0.8f, L - 0.05f}, {x + 0.18f, 0.95f, L + 0.02f}, 0.02f);
        b.NextSubmesh();
        for (float x : {-W + 0.3f, W - 0.3f})
            Span(b, {x - 0.12f, 0.8f, -L - 0.02f}, {x + 0.12f, 1.2f, -L + 0.05f}, 0.02f);
    });
    ModelParts::AddMulti(root, "Lights", lights,
                         {VisualPalette::SharedGlow("BusBoard", engine::Color::FromHex(0xFFD36B)),
                          VisualPalette::SharedGlow("Taillight", VisualPalette::kTaillight)});
    engine::SceneObject* wheels = ModelParts::AddEmpty(root, "Wheels");
    float x = W - 0.15f;
    WheelModel::Add(*wheels, "Wheel_FL", {-x, kWheelRadius, L - 1.6f}, kWheelRadius, 0.32f);
    WheelModel::Add(*wheels, "Wheel_FR", {x, kWheelRadius, L - 1.6f}, kWheelRadius, 0.32f);
    WheelModel::Add(*wheels, "Wheel_RL", {-x, kWheelRadius, -L + 2.4f}, kWheelRadius, 0.32f);
    WheelModel::Add(*wheels, "Wheel_RR", {x, kWheelRadius, -L + 2.4f}, kWheelRadius, 0.32f);
}

void BusModel::RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kTemplate, [](engine::SceneObject& root) { Build(root); });
}
