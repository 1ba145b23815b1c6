/*
 * Registers one world template per look and, when a template is run, assembles a complete buyer
 * under the given root. Register stores builders under the names from TemplateName; Build adds the
 * body, movement, talk trigger, camera and bubble, then hands these parts to the AI_Buyer
 * component. Timing and speech texts come from the shared BuyerContent.
 */
#include "AI_Bots/BuyerTemplates.h"

#include "AI_Bots/AI_Buyer.h"
#include "AI_Bots/BuyerContent.h"
#include "AI_Bots/BuyerSpeechOverlay.h"
#include "Other/ObjectHighlightController.h"
#include "Player_User/InteractableObject.h"
#include "Visuals/PersonModel.h"
#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr float kWalkingSpeed = 1.6f;  // metres per second
// Puts the bubble above the talk trigger, whose top is at 1.8.
constexpr float kBubbleHeight = 2.15f;

}  // namespace

// Register and TemplateNames both go through here, so the listed names match the registered ones.
std::string BuyerTemplates::TemplateName(int look) { return "Buyer/" + std::to_string(look); }

std::vector<std::string> BuyerTemplates::TemplateNames() {
    std::vector<std::string> names;
    for (int look = 0; look < kLooks; ++look) names.push_back(TemplateName(look));
    return names;
}

void BuyerTemplates::Register(engine::World& world) {
    for (int look = 0; look < kLooks; ++look) {
        // `look` is captured by value because the builder runs after the loop variable is gone.
        world.RegisterTemplate(TemplateName(look), [look](engine::SceneObject& root) { Build(root, look); });
    }
}

void BuyerTemplates::Build(engine::SceneObject& root, int look) {
    // The root must already belong to a world; the pointer is used unchecked.
    engine::World& world = *root.GetWorld();
    const BuyerContent& content = BuyerContent::Default();
    // A name without the template's slash, so console paths can reach the buyer.
    root.SetName("Buyer_" + std::to_string(look));
    PersonModel::Build(root, look);
    // The controller gets the same reactionSeconds as the buyer below; changing one alone would
    // put animation and behaviour out of step.
    root.AddComponent<engine::Animator>(AI_Buyer::Controller(content.reactionSeconds));
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(kWalkingSpeed);
    agent->SetAcceleration(6.0f);
    agent->SetAngularSpeed(300.0f);
    agent->SetRadius(0.3f);
    agent->SetAvoidance(true);

    // The talk trigger: what the player's aim ray finds, naming the buyer.
    engine::SceneObject* trigger = world.CreateObject("Interaction", &root);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.7f, 1.8f, 0.6f};
    // Half the height, so the box stands on the ground and spans 0 to 1.8.
    box->center = {0.0f, 0.9f, 0.0f};
    auto* interactable = trigger->AddComponent<InteractableObject>();
    interactable->_interactableObjectType = InteractableObjectType::AI_Buyer;
    // The collider sits on a child object, so this reference leads from a hit back to the buyer
    // itself.
    interactable->_referencedObjects = {engine::Ref<engine::SceneObject>(&root)};

    engine::SceneObject* cameraObject = world.CreateObject("ConversationCamera", &root);
    // In front of the buyer at 1.5, slightly to one side, and looking at a point 1.55 up, near the
    // face.
    cameraObject->GetTransform().SetLocalPosition({0.35f, 1.65f, 1.5f});
    auto* camera = cameraObject->AddComponent<engine::VirtualCamera>(AI_Buyer::kIdleCameraPriority);
    camera->SetLookAt(&root, {0.0f, 1.55f, 0.0f});

    root.AddComponent<ObjectHighlightController>();
    // Added after the other root components; the assignments that follow connect it to the parts
    // made above.
    auto* buyer = root.AddComponent<AI_Buyer>();
    // Even looks are male, odd ones are not, so a new look has to fit this pattern.
    buyer->_isMale = look % 2 == 0;
    buyer->reactionSeconds = content.reactionSeconds;
    buyer->_objectCollider = box;
    buyer->_interactable = interactable;
    buyer->_vc_ai = camera;
    // Build takes the texts by value, so each buyer owns a copy and the shared content stays
    // untouched.
    buyer->_buyerSpeechOverlay =
        BuyerSpeechOverlay::Build(world, root, {0.0f, kBubbleHeight, 0.0f}, content.speechTexts);
}
