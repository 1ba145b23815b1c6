/*
 * Builds sellers and their chair from parts made in code, on demand through templates registered
 * with the world. RegisterAll ties each template name to a builder; when one runs, it receives the
 * root object and furnishes it. BuildSeller puts the model first, then the shirt, the components,
 * and last the hand targets and the interaction child that AI_Vendor points to. BuildChair needs
 * only a mesh and two materials.
 */
#include "Characters/AI/VendorTemplates.h"

#include <algorithm>

#include "AI_Bots/AI_Vendor.h"
#include "Characters/AI/StreetSellerContent.h"
#include "Characters/AI/VendorPose.h"
#include "Player_User/InteractableObject.h"
#include "Visuals/ModelParts.h"
#include "Visuals/PersonModel.h"
#include "Visuals/VisualPalette.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// Does nothing when the path finds no part or the part has no renderer, so a model lacking one of
// these parts keeps its own look there.
void Repaint(engine::SceneObject& root, const char* path, int slot,
             const std::shared_ptr<engine::Material>& material) {
    engine::SceneObject* part = root.Find(path);
    auto* renderer = part != nullptr ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer != nullptr) renderer->SetSharedMaterial(material, slot);
}

// The target is a child of the seller, so the position is in his space and follows him when he
// moves or turns.
engine::SceneObject* HandTarget(engine::SceneObject& root, const char* name, const glm::vec3& at) {
    engine::SceneObject* target = root.GetWorld()->CreateObject(name, &root);
    target->GetTransform().SetLocalPosition(at);
    return target;
}

}  // namespace

void VendorTemplates::BuildSeller(engine::SceneObject& root, const SellerLook& look) {
    engine::World& world = *root.GetWorld();
    // Named like the template, without path separators, so the seller's path finds him.
    std::string name = look.templateName;
    std::replace(name.begin(), name.end(), '/', '_');
    root.SetName(name);
    PersonModel::Build(root, look.person);
    if (look.shirtRgb) {
        // The colour is part of the material's name, so different shirts do not ask for the same
        // shared material: #FF0000 asks for "SellerShirt16711680".
        auto shirt = VisualPalette::Shared("SellerShirt" + std::to_string(*look.shirtRgb),
                                           engine::Color::FromHex(*look.shirtRgb), 0.1f);
        Repaint(root, "Body/Torso", 0, shirt);
        Repaint(root, "Body/ArmLeft", 0, shirt);
        Repaint(root, "Body/ArmRight", 0, shirt);
    }
    root.AddComponent<engine::Animator>(AI_Vendor::Controller());
    root.AddComponent<VendorPose>();
    auto* vendor = root.AddComponent<AI_Vendor>();
    vendor->isMale = look.male;
    vendor->_ik_rightHand = HandTarget(root, "IK_RightHand", look.rightHand);
    vendor->_ik_leftHand = HandTarget(root, "IK_LeftHand", look.leftHand);

    // What the aim ray finds: a trigger round the body, naming the seller.
    engine::SceneObject* aim = world.CreateObject(kInteractionName, &root);
    auto* box = aim->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Centred at 0.9 with a height of 1.8, the box reaches from the ground at his feet to 1.8.
    box->size = {0.8f, 1.8f, 0.8f};
    box->center = {0.0f, 0.9f, 0.0f};
    auto* interactable = aim->AddComponent<InteractableObject>();
    interactable->_interactableObjectType = InteractableObjectType::AI_Vendor;
    interactable->_boxCollider = box;
    // The aim ray hits the child, so the child carries a reference back to the seller's root.
    interactable->_referencedObjects = {engine::Ref<engine::SceneObject>(&root)};
    vendor->_interaction = aim;
    aim->SetActive(false);  // until he is priced
}

void VendorTemplates::BuildChair(engine::SceneObject& root) {
    root.SetName("Chair");
    // The chair stands kSeatAhead behind the seller's place (the spot's chair position), so
    // the seat is under a seated person's hips; it faces +Z like him.
    constexpr float kSeatAhead = 0.4f;
    auto mesh = ModelParts::Cached("Seller/Chair", [](engine::MeshBuilder& b) {
        // Heights fit together: the legs, 0.44 high and centred at 0.22, end at 0.44, just inside
        // the seat, whose underside is at 0.435.
        b.AddChamferBox({0.0f, 0.46f, kSeatAhead + 0.02f}, {0.48f, 0.05f, 0.46f}, 0.012f);  // seat
        b.AddChamferBox({0.0f, 0.78f, kSeatAhead - 0.21f}, {0.48f, 0.36f, 0.04f}, 0.012f);  // back
        // Splits the mesh for its two materials, which are listed below in the same order: wood
        // for the seat and back, frame for the legs.
        b.NextSubmesh();
        for (float x : {-0.21f, 0.21f}) {
            for (float z : {-0.19f, 0.23f})
                b.AddChamferBox({x, 0.22f, kSeatAhead + z}, {0.04f, 0.44f, 0.04f}, 0.006f);
        }
    });
    ModelParts::AddMulti(root, "Chair", mesh,
                         {VisualPalette::Shared("ChairWood", VisualPalette::kTrunk, 0.7f),
                          VisualPalette::Shared("ChairFrame", VisualPalette::kTrim, 0.4f)});
}

void VendorTemplates::RegisterAll(engine::World& world, const StreetSellerContent& content) {
    for (const SellerLook& look : content.sellers) {
        // The look is captured by value, so the builder can run after the content it came from is
        // gone.
        world.RegisterTemplate(look.templateName,
                               [look](engine::SceneObject& root) { BuildSeller(root, look); });
    }
    world.RegisterTemplate(content.chairTemplate, [](engine::SceneObject& root) { BuildChair(root); });
}
