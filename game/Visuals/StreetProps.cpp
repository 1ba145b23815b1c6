/*
 * Builds street props and trees from boxes, cylinders, cones and spheres. RegisterTemplates ties
 * template names to BuildProp and BuildTree, which choose what to build by name and add the parts
 * as children of the given root. Meshes come from ModelParts::Cached, so copies of a prop share
 * one shape, and materials come from VisualPalette. Inside a mesh, NextSubmesh begins the part
 * drawn with the next material in the AddMulti list, so the two orders must agree. Round and Pine
 * trees also get a collider on the crown.
 */
#include "Visuals/StreetProps.h"

#include <array>
#include <string>

#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::MeshBuilder;

// These names drive both template registration and PropNames, so a new entry also needs a branch
// in BuildProp, or its template would log and build nothing.
constexpr std::array<std::string_view, 10> kProps = {"StreetLamp",  "Bench",    "Bin",   "Hydrant",
                                                     "TrafficCone", "RoadSign", "Fence", "BusStop",
                                                     "Desk",        "Computer"};
constexpr std::array<std::string_view, 3> kTrees = {"Round", "Pine", "Bush"};

// Adds a box given by two opposite corners, turning them into the centre and size the builder
// wants. A range of 0.44 to 0.48 becomes centre 0.46 and size 0.04. The absolute value lets the
// corners come in either order.
void Span(MeshBuilder& b, const glm::vec3& lo, const glm::vec3& hi, float bevel = 0.02f) {
    b.AddChamferBox((lo + hi) * 0.5f, glm::abs(hi - lo), bevel);
}

std::shared_ptr<engine::Material> PoleMetal() {
    return VisualPalette::Shared("PoleMetal", VisualPalette::kSlate, 0.4f);
}

void Lamp(engine::SceneObject& root) {
    auto mesh = ModelParts::Cached("Prop/StreetLamp", [](MeshBuilder& b) {
        b.AddCylinder({0, 0.2f, 0}, {0, 1, 0}, 0.14f, 0.4f, 10, 0.03f);
        // Centred at 2.4 and 4.2 long, the pole runs from 0.3 to 4.5, so its foot is hidden inside
        // the base, which ends at 0.4.
        b.AddCylinder({0, 2.4f, 0}, {0, 1, 0}, 0.06f, 4.2f, 8, 0.0f);
        Span(b, {-0.04f, 4.38f, -0.04f}, {0.04f, 4.46f, 0.9f}, 0.015f);
        Span(b, {-0.18f, 4.3f, 0.7f}, {0.18f, 4.48f, 1.15f}, 0.04f);
        b.NextSubmesh();
        // The glowing panel starts 0.04 below the lamp housing and reaches 0.01 into it, so no gap
        // shows between them.
        Span(b, {-0.14f, 4.26f, 0.74f}, {0.14f, 4.31f, 1.11f}, 0.01f);
    });
    ModelParts::AddMulti(
        root, "Lamp", mesh,
        {PoleMetal(), VisualPalette::SharedGlow("LampGlow", engine::Color::FromHex(0xFFE6A8))});
}

void Bench(engine::SceneObject& root) {
    auto mesh = ModelParts::Cached("Prop/Bench", [](MeshBuilder& b) {
        for (int i = 0; i < 3; ++i) {
            // The seat slats are centred at -0.18, -0.04 and 0.10. Each is 0.11 deep, which leaves
            // gaps of 0.03.
            float z = -0.18f + 0.14f * static_cast<float>(i);
            Span(b, {-0.9f, 0.44f, z - 0.055f}, {0.9f, 0.48f, z + 0.055f}, 0.012f);
        }
        for (int i = 0; i < 2; ++i) {
            // The two back slats begin at 0.65 and 0.82 and are 0.11 high, so 0.06 stays open
            // between them.
            float y = 0.65f + 0.17f * static_cast<float>(i);
            Span(b, {-0.9f, y, -0.27f}, {0.9f, y + 0.11f, -0.23f}, 0.012f);
        }
        b.NextSubmesh();
        // At each end a leg carries the seat and an upright carries the back. The upright's front
        // face meets the rear of the slats' range at -0.22, enclosing their 0.04 thickness.
        for (float x : {-0.75f, 0.75f}) {
            Span(b, {x - 0.03f, 0, -0.22f}, {x + 0.03f, 0.44f, 0.2f}, 0.01f);
            Span(b, {x - 0.03f, 0.44f, -0.27f}, {x + 0.03f, 0.95f, -0.22f}, 0.01f);
        }
    });
    ModelParts::AddMulti(
        root, "Bench", mesh,
        {VisualPalette::SharedTextured("Planks", VisualPalette::kWood, "planks", 0.9f), PoleMetal()});
}

// A work desk 1.6 m wide, 0.75 m high, 0.7 m deep.
void Desk(engine::SceneObject& root) {
    auto mesh = ModelParts::Cached("Prop/Desk", [](MeshBuilder& b) {
        Span(b, {-0.8f, 0.71f, -0.35f}, {0.8f, 0.75f, 0.35f}, 0.01f);
        b.NextSubmesh();
        // The legs stop at 0.71, where the top begins, and their outer faces stay 0.03 inside its
        // edges.
        for (float x : {-0.74f, 0.74f}) {
            for (float z : {-0.29f, 0.29f})
                Span(b, {x - 0.03f, 0, z - 0.03f}, {x + 0.03f, 0.71f, z + 0.03f}, 0.008f);
        }
    });
    ModelParts::AddMulti(
        root, "Desk", mesh,
        {VisualPalette::SharedTextured("Planks", VisualPalette::kWood, "planks", 0.9f), PoleMetal()});
}

// A desktop computer standing on y = 0 (a desk top): the screen faces +Z, the keyboard before it.
void Computer(engine::SceneObject& root) {
    auto body = ModelParts::Cached("Prop/ComputerBody", [](MeshBuilder& b) {
        Span(b, {-0.12f, 0.0f, -0.17f}, {0.12f, 0.015f, -0.05f}, 0.004f);    // foot
        Span(b, {-0.025f, 0.015f, -0.14f}, {0.025f, 0.2f, -0.11f}, 0.004f);  // neck
        Span(b, {-0.3f, 0.14f, -0.12f}, {0.3f, 0.52f, -0.08f}, 0.008f);      // screen back
        Span(b, {-0.22f, 0.0f, 0.05f}, {0.22f, 0.02f, 0.2f}, 0.004f);        // keyboard
        Span(b, {0.3f, 0.0f, 0.08f}, {0.36f, 0.02f, 0.17f}, 0.006f);         // mouse
    });
    auto screen = ModelParts::Cached("Prop/ComputerScreen", [](MeshBuilder& b) {
        // The panel's rear lies 0.001 inside the screen back and its front stands 0.005 proud of
        // it. Faces in the same plane would flicker against each other.
        Span(b, {-0.28f, 0.16f, -0.081f}, {0.28f, 0.5f, -0.075f}, 0.002f);
    });
    ModelParts::Add(root, "Body", body, VisualPalette::Shared("ComputerBody", VisualPalette::kTrim, 0.5f));
    ModelParts::Add(root, "Screen", screen,
                    VisualPalette::Shared("ComputerScreen", VisualPalette::kSignBlue, 0.2f));
}

void Bin(engine::SceneObject& root) {
    auto mesh = ModelParts::Cached("Prop/Bin", [](MeshBuilder& b) {
        b.AddCylinder({0, 0.45f, 0}, {0, 1, 0}, 0.28f, 0.9f, 12, 0.03f, false);
        b.NextSubmesh();
        // The lid spans 0.89 to 0.97, overlapping the body's top by 0.01, and its radius is 0.02
        // larger so that it forms a rim.
        b.AddCylinder({0, 0.93f, 0}, {0, 1, 0}, 0.3f, 0.08f, 12, 0.02f, false);
    });
    ModelParts::AddMulti(
        root, "Bin", mesh,
        {VisualPalette::Shared("BinGreen", engine::Color::FromHex(0x3F6B4E), 0.3f), PoleMetal()});
}

void Hydrant(engine::SceneObject& root) {
    auto mesh = ModelParts::Cached("Prop/Hydrant", [](MeshBuilder& b) {
        b.AddCylinder({0, 0.05f, 0}, {0, 1, 0}, 0.17f, 0.1f, 10, 0.02f, false);
        b.AddCylinder({0, 0.4f, 0}, {0, 1, 0}, 0.12f, 0.65f, 10, 0.0f, false);
        b.AddSphere({0, 0.72f, 0}, glm::vec3(0.13f), 10, 5, false);
        // One cylinder along x passes right through the barrel and makes both side outlets: it
        // reaches 0.2 each way, 0.08 beyond the barrel's radius of 0.12.
        b.AddCylinder({0, 0.5f, 0}, {1, 0, 0}, 0.05f, 0.4f, 8, 0.01f, false);
        b.AddCylinder({0, 0.5f, 0.1f}, {0, 0, 1}, 0.065f, 0.12f, 8, 0.01f, false);
    });
    ModelParts::Add(root, "Hydrant", mesh,
                    VisualPalette::Shared("HydrantRed", engine::Color::FromHex(0xC8362D), 0.5f));
}

void Cone(engine::SceneObject& root) {
    auto mesh = ModelParts::Cached("Prop/TrafficCone", [](MeshBuilder& b) {
        // The cone starts at 0.04, the top of the base plate added last.
        b.AddCone({0, 0.04f, 0}, 0.17f, 0.7f, 12);
        b.NextSubmesh();
        // At this height the cone's radius is about 0.092, so a band of radius 0.1 shows just
        // outside it.
        b.AddCylinder({0, 0.36f, 0}, {0, 1, 0}, 0.1f, 0.09f, 12, 0.0f, false);
        b.NextSubmesh();
        Span(b, {-0.23f, 0, -0.23f}, {0.23f, 0.04f, 0.23f}, 0.015f);
    });
    ModelParts::AddMulti(root, "Cone", mesh,
                         {VisualPalette::Shared("ConeOrange", engine::Color::FromHex(0xEE7A2E), 0.2f),
                          VisualPalette::Shared("FenceWhite", VisualPalette::kWhite, 0.1f),
                          VisualPalette::Shared("Trim", VisualPalette::kTrim, 0.25f)});
}

void RoadSign(engine::SceneObject& root) {
    auto mesh = ModelParts::Cached("Prop/RoadSign", [](MeshBuilder& b) {
        b.AddCylinder({0, 1.2f, 0}, {0, 1, 0}, 0.04f, 2.4f, 8, 0.0f);
        b.NextSubmesh();
        b.AddCylinder({0, 2.3f, 0.05f}, {0, 0, 1}, 0.36f, 0.04f, 16, 0.01f, false);
        b.NextSubmesh();
        // The blue disc's front is at 0.08, 0.01 ahead of the red one's, and its radius is 0.06
        // smaller, which leaves the red visible as a ring.
        b.AddCylinder({0, 2.3f, 0.07f}, {0, 0, 1}, 0.3f, 0.02f, 16, 0.0f, false);
    });
    ModelParts::AddMulti(
        root, "Sign", mesh,
        {PoleMetal(), VisualPalette::Shared("SignRed", engine::Color::FromHex(0xC8362D), 0.3f),
         VisualPalette::Shared("SignBlue", VisualPalette::kSignBlue, 0.3f)});
}

void Fence(engine::SceneObject& root) {
    auto mesh = ModelParts::Cached("Prop/Fence", [](MeshBuilder& b) {
        for (int i = 0; i < 9; ++i) {
            // Nine pickets stand 0.5 apart from -2 to 2. With half a picket's width at each end
            // the panel is 4.1 wide, which the rails below match.
            float x = -2.0f + 0.5f * static_cast<float>(i);
            // The outline is the picket seen from its side, with a peak at 0.95, and it is
            // extruded along x over the picket's width of 0.1.
            b.AddExtrusion({{-0.03f, 0}, {0.03f, 0}, {0.03f, 0.85f}, {0.0f, 0.95f}, {-0.03f, 0.85f}},
                           x - 0.05f, x + 0.05f, 0.01f);
        }
        // The rails end at z -0.03, the back face of the pickets, so they touch without cutting
        // through to the front.
        for (float y : {0.3f, 0.7f}) Span(b, {-2.05f, y, -0.06f}, {2.05f, y + 0.08f, -0.03f}, 0.01f);
    });
    ModelParts::Add(root, "Fence", mesh, VisualPalette::Shared("FenceWhite", VisualPalette::kWhite, 0.1f));
}

void BusStop(engine::SceneObject& root) {
    auto frame = ModelParts::Cached("Prop/BusStop", [](MeshBuilder& b) {
        for (float x : {-1.6f, 1.6f}) {
            // The posts end at 2.5, where the roof slab starts.
            for (float z : {-0.7f, 0.5f})
                Span(b, {x - 0.05f, 0, z - 0.05f}, {x + 0.05f, 2.5f, z + 0.05f}, 0.01f);
        }
        Span(b, {-1.75f, 2.5f, -0.85f}, {1.75f, 2.62f, 0.7f}, 0.03f);
        Span(b, {-1.2f, 0.45f, -0.6f}, {1.2f, 0.5f, -0.25f}, 0.01f);
    });
    // The glass is a separate mesh and object because it needs a transparent material. There is a
    // pane at the back and one on the -x side; the front and the other side stay open.
    auto panes = ModelParts::Cached("Prop/BusStopGlass", [](MeshBuilder& b) {
        Span(b, {-1.55f, 0.15f, -0.72f}, {1.55f, 2.4f, -0.68f}, 0.0f);
        Span(b, {-1.62f, 0.15f, -0.65f}, {-1.58f, 2.4f, 0.45f}, 0.0f);
    });
    ModelParts::Add(root, "Frame", frame, PoleMetal());
    // The lambda runs once, on the first shelter built, and later shelters share the result.
    // Changing this material therefore changes the glass of them all.
    static const std::shared_ptr<engine::Material> glass = [] {
        auto m = VisualPalette::Make("ShelterGlass", engine::Color(0.75f, 0.88f, 0.95f, 0.35f), 0.9f);
        m->blend = engine::Material::Blend::Transparent;
        m->doubleSided = true;
        return m;
    }();
    ModelParts::Add(root, "Glass", panes, glass);
}

std::shared_ptr<engine::Mesh> Trunk(float height, float radius) {
    return ModelParts::Cached(
        "Tree/Trunk" + std::to_string(static_cast<int>(height * 100.0f)), [=](MeshBuilder& b) {
            // Raising the centre by half the height puts the trunk's foot at y = 0.
            b.AddCylinder({0, height * 0.5f, 0}, {0, 1, 0}, radius, height, 7, 0.0f, false);
        });
}

// The crown as a shape only cameras heed: on a layer that collides with nothing, so people and
// cars pass under and through it while a chase camera's sphere cast stops at it.
template <class Shape>
Shape* AddCrownShape(engine::SceneObject& root) {
    // The "Crown" child must have been added before this call. Without it the result is null,
    // which the callers check before setting a size.
    engine::SceneObject* crown = root.Find("Crown");
    if (crown == nullptr) return nullptr;
    engine::PhysicsWorld& physics = engine::Physics(*root.GetWorld());
    const int layer = StreetProps::kLayer_cameraObstacle;
    // Covers layer numbers 0 to 31, its own included. The setting belongs to the physics world and
    // not to one tree, so repeating it for further trees changes nothing.
    for (int other = 0; other < 32; ++other) physics.SetLayerCollision(layer, other, false);
    // Replaces the layer the crown took from its parent; the trunk keeps the parent's.
    crown->SetLayer(layer);
    return crown->AddComponent<Shape>();
}

}  // namespace

std::span<const std::string_view> StreetProps::PropNames() { return kProps; }
std::span<const std::string_view> StreetProps::TreeNames() { return kTrees; }

// The first matching name ends the call. An unknown name is logged and leaves the root as it was.
void StreetProps::BuildProp(engine::SceneObject& root, std::string_view name) {
    if (name == "StreetLamp") return Lamp(root);
    if (name == "Bench") return Bench(root);
    if (name == "Bin") return Bin(root);
    if (name == "Hydrant") return Hydrant(root);
    if (name == "TrafficCone") return Cone(root);
    if (name == "RoadSign") return RoadSign(root);
    if (name == "Fence") return Fence(root);
    if (name == "BusStop") return BusStop(root);
    if (name == "Desk") return Desk(root);
    if (name == "Computer") return Computer(root);
    engine::Log::Write("Visuals", "no street prop named '" + std::string(name) + "'");
}

void StreetProps::BuildTree(engine::SceneObject& root, std::string_view name) {
    auto trunk = VisualPalette::Shared("Trunk", VisualPalette::kTrunk);
    if (name == "Round") {
        ModelParts::Add(root, "Trunk", Trunk(2.2f, 0.16f), trunk);
        auto crown = ModelParts::Cached("Tree/RoundCrown", [](MeshBuilder& b) {
            // SetColor applies to the shapes added after it. The greens are thus stored in the
            // mesh, and one "Foliage" material serves all three clumps.
            b.SetColor(VisualPalette::kLeaf);
            b.AddSphere({0, 3.0f, 0}, {1.35f, 1.2f, 1.35f}, 9, 6, false);
            b.SetColor(VisualPalette::kLeafLight);
            b.AddSphere({0.7f, 3.6f, 0.3f}, {0.8f, 0.75f, 0.8f}, 8, 5, false);
            b.SetColor(VisualPalette::kLeafDark);
            b.AddSphere({-0.6f, 2.5f, -0.4f}, {0.85f, 0.7f, 0.85f}, 8, 5, false);
        });
        ModelParts::Add(root, "Crown", crown, VisualPalette::Shared("Foliage", engine::Color(), 0.05f));
        if (auto* shape = AddCrownShape<engine::SphereCollider>(root)) {
            // The crown sits at the root's origin, so the centre is given in tree coordinates. The
            // sphere spans heights 1.7 to 4.4 and so covers the leaves, which lie between 1.8 and
            // 4.35.
            shape->center = {0.0f, 3.05f, 0.0f};
            shape->radius = 1.35f;
        }
    } else if (name == "Pine") {
        ModelParts::Add(root, "Trunk", Trunk(1.2f, 0.14f), trunk);
        auto crown = ModelParts::Cached("Tree/PineCrown", [](MeshBuilder& b) {
            const engine::Color shades[3] = {VisualPalette::kLeafDark, VisualPalette::kLeaf,
                                             VisualPalette::kLeafLight};
            for (int i = 0; i < 3; ++i) {
                float t = static_cast<float>(i);
                b.SetColor(shades[i]);
                // The tiers start at 1.0, 2.05 and 3.1 with radii 1.25, 0.95 and 0.65. The lowest
                // is 1.9 high, so its tip at 2.9 is hidden inside the second, and the colours
                // lighten towards the top.
                b.AddCone({0, 1.0f + t * 1.05f, 0}, 1.25f - t * 0.3f, 1.9f - t * 0.25f, 8);
            }
        });
        ModelParts::Add(root, "Crown", crown, VisualPalette::Shared("Foliage", engine::Color(), 0.05f));
        if (auto* shape = AddCrownShape<engine::CapsuleCollider>(root)) {
            shape->center = {0.0f, 2.55f, 0.0f};
            // Narrower than the lowest tier's 1.25, as the tiers taper and a capsule keeps one
            // radius.
            shape->radius = 1.05f;
            shape->height = 3.3f;
        }
    } else if (name == "Bush") {
        // A bush is a single "Bush" object with neither trunk nor crown collider.
        auto bush = ModelParts::Cached("Tree/Bush", [](MeshBuilder& b) {
            b.SetColor(VisualPalette::kLeafDark);
            b.AddSphere({0, 0.45f, 0}, {0.75f, 0.55f, 0.7f}, 8, 5, false);
            b.SetColor(VisualPalette::kLeaf);
            b.AddSphere({0.5f, 0.4f, 0.2f}, {0.5f, 0.42f, 0.5f}, 7, 4, false);
        });
        ModelParts::Add(root, "Bush", bush, VisualPalette::Shared("Foliage", engine::Color(), 0.05f));
    } else {
        engine::Log::Write("Visuals", "no tree named '" + std::string(name) + "'");
    }
}

void StreetProps::RegisterTemplates(engine::World& world) {
    for (std::string_view name : kProps) {
        world.RegisterTemplate("Visual/Prop/" + std::string(name),
                               [name](engine::SceneObject& root) { BuildProp(root, name); });
    }
    for (std::string_view name : kTrees) {
        world.RegisterTemplate("Visual/Tree/" + std::string(name),
                               [name](engine::SceneObject& root) { BuildTree(root, name); });
    }
}
