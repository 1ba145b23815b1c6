/*
 * Lays out flat ground for the block: a lawn, a street with a forecourt, raised pavements and
 * painted lines, each a child of the given root. Everything along the street is placed from its
 * two edges, z0 = 18 and z1 = 26. The layers overlap and are kept apart only by height, so a new
 * surface needs a height of its own.
 */
#include "Visuals/GroundModel.h"

#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "engine/scene/World.h"

namespace {

using engine::MeshBuilder;

constexpr float kSize = 240.0f;
constexpr float kPavement = 3.0f;

void Span(MeshBuilder& b, const glm::vec3& lo, const glm::vec3& hi, float bevel = 0.0f) {
    b.AddChamferBox((lo + hi) * 0.5f, glm::abs(hi - lo), bevel);
}

}  // namespace

void GroundModel::Build(engine::SceneObject& root) {
    const float z0 = kStreetZ - kStreetWidth * 0.5f;
    const float z1 = kStreetZ + kStreetWidth * 0.5f;
    auto lawn = ModelParts::Cached("Ground/Lawn", [](MeshBuilder& b) {
        b.AddGroundQuad({0, 0, 0}, {kSize, kSize});
    });
    auto* lawnObject = ModelParts::Add(
        root, "Lawn", lawn, VisualPalette::SharedTextured("Grass", VisualPalette::kGrass, "grass", 6.0f));
    // Only the lawn carries this tag; the street, pavement and markings do not.
    lawnObject->SetTag("Ground");

    auto street = ModelParts::Cached("Ground/Street", [=](MeshBuilder& b) {
        // Heights run lawn 0, forecourt 0.015, street 0.02. In the forecourt's centre kPavement
        // cancels out, leaving (4.5 + z0) / 2 = 11.25; with a depth of 13.5 it spans z = 4.5 to
        // 18, and the near pavement covers its last 3 metres.
        b.AddGroundQuad({0, 0.02f, kStreetZ}, {kSize, kStreetWidth});
        // The forecourt in front of the garage, joining the street.
        b.AddGroundQuad({-1.0f, 0.015f, (4.5f + z0 - kPavement) * 0.5f + kPavement * 0.5f},
                        {16.0f, z0 - 4.5f});
    });
    ModelParts::Add(root, "Street", street,
                    VisualPalette::SharedTextured("Asphalt", VisualPalette::kAsphalt, "asphalt", 3.0f));

    auto pavement = ModelParts::Cached("Ground/Pavement", [=](MeshBuilder& b) {
        for (float z : {z0 - kPavement * 0.5f, z1 + kPavement * 0.5f}) {
            Span(b, {-kSize * 0.5f, 0.0f, z - kPavement * 0.5f}, {kSize * 0.5f, 0.14f, z + kPavement * 0.5f});
        }
        b.NextSubmesh();
        // The kerbs straddle the street's edges and rise 0.02 above the paving, so they show over
        // it.
        for (float z : {z0, z1})
            Span(b, {-kSize * 0.5f, 0.0f, z - 0.12f}, {kSize * 0.5f, 0.16f, z + 0.12f}, 0.02f);
    });
    ModelParts::AddMulti(root, "Pavement", pavement,
                         {VisualPalette::SharedTextured("Paving", VisualPalette::kConcrete, "paving", 1.5f),
                          VisualPalette::Shared("Kerb", VisualPalette::kKerb, 0.1f)});

    auto markings = ModelParts::Cached("Ground/Markings", [=](MeshBuilder& b) {
        // Dashes of 2 metres with 2 metre gaps; starting 1 metre in puts the first dash's end
        // exactly on the street's end.
        for (float x = -kSize * 0.5f + 1.0f; x < kSize * 0.5f; x += 4.0f) {
            b.AddGroundQuad({x, 0.03f, kStreetZ}, {2.0f, 0.16f});
        }
        // Parking bays on the forecourt, either side of the shutter.
        for (int i = 0; i < 3; ++i) {
            // Lines at 1.4, 4.1 and 6.8 bound two bays and stay within the forecourt, which ends
            // at x = 7.
            float x = 1.4f + 2.7f * static_cast<float>(i);
            b.AddGroundQuad({x, 0.025f, 9.0f}, {0.12f, 5.0f});
        }
    });
    ModelParts::Add(root, "Markings", markings,
                    VisualPalette::Shared("RoadLine", VisualPalette::kRoadLine, 0.1f));
}

void GroundModel::RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kTemplate, [](engine::SceneObject& root) { Build(root); });
}
