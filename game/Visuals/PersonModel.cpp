/*
 * Assembles a jointed low-poly figure from a few cached meshes and per-variant materials.
 * RegisterTemplates binds each variant number to Build, which adds the parts under the given root
 * and last of all a PersonPose. That component finds the parts again by name, so the names and
 * nesting made here are what its poses depend on. The meshes are the same for all variants; the
 * materials make the difference.
 */
#include "Visuals/PersonModel.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "Visuals/ModelParts.h"
#include "Visuals/PersonPose.h"
#include "Visuals/VisualPalette.h"
#include "engine/scene/World.h"

namespace {

using engine::MeshBuilder;

std::shared_ptr<engine::Mesh> Torso() {
    return ModelParts::Cached("Person/Torso", [](MeshBuilder& b) {
        // Squashes the capsule front to back, so a radius of 0.2 becomes 0.144 in depth. The pop
        // comes before the next cylinder, which therefore stays round.
        b.PushTransform(glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.72f}));
        b.AddCapsule({0, 0.34f, 0}, 0.2f, 0.68f, 12, 8);
        b.PopTransform();
        // A collar band and a belt line, in the same cloth.
        b.AddCylinder({0, 0.66f, 0}, {0, 1, 0}, 0.075f, 0.08f, 10, 0.01f, true);
    });
}

std::shared_ptr<engine::Mesh> Head() {
    return ModelParts::Cached("Person/Head", [](MeshBuilder& b) {
        b.AddSphere({0, 0.15f, 0}, {0.125f, 0.14f, 0.13f}, 12, 8, true);
        b.AddChamferBox({0, 0.14f, 0.125f}, {0.035f, 0.05f, 0.04f}, 0.01f);    // nose
        b.AddSphere({-0.12f, 0.15f, 0}, {0.02f, 0.035f, 0.025f}, 6, 4, true);  // ears
        b.AddSphere({0.12f, 0.15f, 0}, {0.02f, 0.035f, 0.025f}, 6, 4, true);
        // The eyes form the second submesh, so they take the second material in Build's list,
        // after the skin.
        b.NextSubmesh();
        b.AddSphere({-0.045f, 0.17f, 0.118f}, glm::vec3(0.016f), 6, 4, true);  // eyes
        b.AddSphere({0.045f, 0.17f, 0.118f}, glm::vec3(0.016f), 6, 4, true);
    });
}

std::shared_ptr<engine::Mesh> Hair() {
    return ModelParts::Cached("Person/Hair", [](MeshBuilder& b) {
        b.PushTransform(glm::translate(glm::mat4(1.0f), {0, 0.17f, -0.012f}));
        b.AddSphere({0, 0, 0}, {0.135f, 0.13f, 0.135f}, 12, 6, false);
        b.PopTransform();
    });
}

std::shared_ptr<engine::Mesh> Arm() {
    return ModelParts::Cached("Person/Arm", [](MeshBuilder& b) {
        // The arm hangs below its own origin, so turning the object swings it from the shoulder.
        // Leg is laid out the same way around the hip.
        b.AddCapsule({0, -0.27f, 0}, 0.058f, 0.6f, 8, 6);
        b.NextSubmesh();
        b.AddSphere({0, -0.6f, 0}, {0.05f, 0.06f, 0.05f}, 8, 5, true);  // hand
    });
}

std::shared_ptr<engine::Mesh> Leg() {
    return ModelParts::Cached("Person/Leg", [](MeshBuilder& b) {
        b.AddCapsule({0, -0.44f, 0}, 0.078f, 0.9f, 8, 6);
        b.NextSubmesh();
        // The shoe's underside is at -0.94; with the hip at 0.95 it ends 0.01 above the ground.
        // Its centre is moved 0.04 along +Z so the toe points forward.
        b.AddChamferBox({0, -0.9f, 0.04f}, {0.11f, 0.08f, 0.25f}, 0.03f);  // shoe
    });
}

}  // namespace

std::string PersonModel::TemplateName(int variant) {
    return variant <= 0 ? "Visual/Person" : "Visual/Person/" + std::to_string(variant);
}

void PersonModel::Build(engine::SceneObject& root, int variant) {
    // Out-of-range variants are pulled to the nearest end: -1 builds 0 and 7 builds 3.
    // TemplateName has no upper limit of its own.
    int v = std::clamp(variant, 0, kVariants - 1);
    std::string tag = std::to_string(v);
    auto skin = VisualPalette::Shared("Skin" + tag, VisualPalette::kSkin[v % 4], 0.15f);
    auto shirt = VisualPalette::Shared("Shirt" + tag, VisualPalette::kShirt[v % 4], 0.1f);
    // Trousers and hair cycle through three colours, so variant 3 wears those of variant 0 and
    // differs by skin and shirt.
    auto trousers = VisualPalette::Shared("Trousers" + tag, VisualPalette::kTrousers[v % 3]);
    auto hair = VisualPalette::Shared("Hair" + tag, VisualPalette::kHair[v % 3], 0.2f);
    auto dark = VisualPalette::Shared("Eyes", VisualPalette::kTrim, 0.6f);
    auto shoes = VisualPalette::Shared("Shoes", engine::Color::FromHex(0x3A3230), 0.3f);

    engine::SceneObject* body = ModelParts::AddEmpty(root, "Body", {0, 0.95f, 0});
    ModelParts::Add(*body, "Torso", Torso(), shirt);
    engine::SceneObject* head = ModelParts::AddMulti(*body, "Head", Head(), {skin, dark}, {0, 0.68f, 0});
    ModelParts::Add(*head, "Hair", Hair(), hair);
    ModelParts::AddMulti(*body, "ArmLeft", Arm(), {shirt, skin}, {-0.26f, 0.58f, 0});
    ModelParts::AddMulti(*body, "ArmRight", Arm(), {shirt, skin}, {0.26f, 0.58f, 0});
    // The legs hang from the root and not from Body, so the lean of the upper body does not tilt
    // them.
    ModelParts::AddMulti(root, "LegLeft", Leg(), {trousers, shoes}, {-0.1f, 0.95f, 0});
    ModelParts::AddMulti(root, "LegRight", Leg(), {trousers, shoes}, {0.1f, 0.95f, 0});
    // Must follow the parts: SetState poses at once and skips any part it cannot find.
    root.AddComponent<PersonPose>()->SetState("Idle");
}

void PersonModel::RegisterTemplates(engine::World& world) {
    for (int v = 0; v < kVariants; ++v) {
        world.RegisterTemplate(TemplateName(v), [v](engine::SceneObject& root) { Build(root, v); });
    }
}
