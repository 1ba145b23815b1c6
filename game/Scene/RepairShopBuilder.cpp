/*
 * Equips the world's repair shop and connects it to the rest of the game. Build starts from the
 * RepairShopMarker: it adds a RepairHandler to the marker's object, dresses the lift's columns,
 * sets up trigger and sound, then creates the mechanic with his talk trigger, camera, label and
 * sparks. Mechanic and interface learn about the shop through callbacks that look the handler up
 * at call time, so they cope with its absence. BuildPanel runs separately, when the panel's
 * template is instantiated, and fills a RepairView with a car drawing, fee and buttons.
 */
#include "Scene/RepairShopBuilder.h"

#include <string>

#include <glm/glm.hpp>

#include "AI_Bots/AI_RepairManager.h"
#include "General/Enums.h"
#include "General/ReferenceManager.h"
#include "Location/SpotMarkers/RepairShopMarker.h"
#include "Other/LightSparkEffect.h"
#include "Player_User/InteractableObject.h"
#include "Repair/RepairHandler.h"
#include "Repair/RepairSounds.h"
#include "Repair/RepairView.h"
#include "UI/InterfaceManager.h"
#include "UI/UIBuilder.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Visuals/ModelParts.h"
#include "Visuals/PersonModel.h"
#include "Visuals/VisualPalette.h"
#include "engine/animation/AimConstraint.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

constexpr const char* kLabel = "RepairShopBuilder";
constexpr int kMechanicLook = 2;
constexpr float kWalkingSpeed = 1.5f;  // m/s
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kCard{0.12f, 0.13f, 0.16f, 0.96f};
const glm::vec4 kCarBody{0.30f, 0.33f, 0.38f, 1.0f};
const glm::vec4 kDamaged{0.90f, 0.22f, 0.20f, 0.95f};
const glm::vec4 kPartSlot{0.42f, 0.46f, 0.52f, 1.0f};

// A column of the lift: a yellow post; its arm (the first child) a fork of two tines reaching
// under the car from the column's side.
void DressColumn(engine::SceneObject& column, float inward) {
    // `inward` is -1 or 1 and mirrors the arm along x: Build passes -1 for the first lift base and
    // 1 for the second.
    auto post = ModelParts::Cached("Repair/Column", [](engine::MeshBuilder& b) {
        b.AddChamferBox({0.0f, 1.25f, 0.0f}, {0.3f, 2.5f, 0.4f}, 0.03f);
        b.AddChamferBox({0.0f, 0.03f, 0.0f}, {0.55f, 0.06f, 0.7f}, 0.01f);
    });
    auto yellow = VisualPalette::Shared("LiftYellow", VisualPalette::kSignYellow, 0.5f);
    auto steel = VisualPalette::Shared("LiftSteel", VisualPalette::kSlate, 0.4f);
    // Checked before the post is added: the arm is taken as child 0, and on a bare column a post
    // added first would be counted as a child and mistaken for the arm.
    if (column.ChildCount() == 0) {
        engine::Log::Write(kLabel, column.Name() + " has no arm; one is made");
        ModelParts::AddEmpty(column, "Arm", {0.45f * inward, 0.0f, 0.0f});
    }
    engine::SceneObject* arm = column.Child(0);
    ModelParts::Add(column, "Post", post, yellow);
    // The fork's shape depends on the side, so each side needs a cache key of its own; with a
    // shared key the second column would get the first one's fork. For -1 the tines are centred at
    // x = -0.35 and reach from -0.7 to 0.
    const std::string key = inward > 0.0f ? "Repair/ArmRight" : "Repair/ArmLeft";
    auto fork = ModelParts::Cached(key, [inward](engine::MeshBuilder& b) {
        // Below the arm's origin, so a car set on the arm rests on the tines' top.
        b.AddChamferBox({0.0f, -0.04f, 0.0f}, {0.25f, 0.08f, 0.5f}, 0.01f);
        for (float z : {-1.1f, 1.1f})
            b.AddChamferBox({0.35f * inward, -0.04f, z}, {0.7f, 0.06f, 0.18f}, 0.01f);
    });
    // Attached to the arm and not to the column, so the fork moves with the arm while the post
    // stands still.
    ModelParts::Add(*arm, "Fork", fork, steel);
}

// The mechanic's label: a small world-space card over his head, turned to the camera.
engine::SceneObject* BuildLabel(engine::World& world, engine::SceneObject& root) {
    engine::SceneObject* label = world.CreateObject("Info", &root);
    label->GetTransform().SetLocalPosition({0.0f, 2.15f, 0.0f});
    auto* canvas = label->AddComponent<engine::Canvas>();
    canvas->SetMode(engine::CanvasMode::World);
    canvas->SetSize({500.0f, 110.0f});
    // At 0.003 m per pixel the 500 x 110 canvas is 1.5 m wide and 0.33 m high.
    canvas->SetWorldUnitsPerPixel(0.003f);
    canvas->SetDefaultFont(UIBuilder::GameFont());
    canvas->SetDefaultSpriteAsset(UIBuilder::GameSprites());
    const glm::vec4 card{0.10f, 0.12f, 0.16f, 0.88f};
    engine::SceneObject* box = UIBuilder::MakeFullPanel(world, label, "Card", &card);
    UIBuilder::MakeText(world, box, "Text", "Repair Manager", 54);
    return label;
}

// Welding sparks at the mechanic's hands: bright chips and a flickering light.
engine::SceneObject* BuildSparks(engine::World& world, engine::SceneObject& root) {
    engine::SceneObject* sparks = world.CreateObject("Sparks", &root);
    sparks->GetTransform().SetLocalPosition({0.0f, 1.6f, 0.5f});  // at the raised car's underside
    // Core and chips are baked into one mesh with one glowing material, so the whole burst is a
    // single part to draw.
    auto mesh = ModelParts::Cached("Repair/Sparks", [](engine::MeshBuilder& b) {
        // A bright core and chips flying off it.
        const glm::vec3 chips[] = {{0.12f, 0.05f, 0.03f},  {-0.1f, 0.14f, 0.02f}, {0.06f, -0.12f, 0.08f},
                                   {-0.16f, -0.05f, 0.1f}, {0.2f, 0.18f, 0.12f},  {-0.05f, 0.24f, 0.15f},
                                   {0.24f, -0.16f, 0.06f}, {-0.22f, 0.1f, 0.18f}, {0.02f, -0.22f, 0.2f}};
        for (const glm::vec3& at : chips) b.AddBox(at, glm::vec3(0.04f));
        b.AddSphere({0.0f, 0.0f, 0.0f}, glm::vec3(0.08f), 8, 6, true);
    });
    engine::SceneObject* chips = ModelParts::Add(
        *sparks, "Chips", mesh, VisualPalette::SharedGlow("WeldSpark", engine::Color(1.0f, 0.85f, 0.45f)));
    chips->GetComponent<engine::MeshRenderer>()->castShadows = false;
    auto* light = sparks->AddComponent<engine::Light>();
    light->color = engine::Color(1.0f, 0.8f, 0.5f);
    light->castShadows = false;
    light->intensity = 0.0f;
    auto* flicker = sparks->AddComponent<LightSparkEffect>();
    flicker->_light = light;
    flicker->_intensity = 0.0f;  // the sun stays the scene's light; the chips carry the glow
    sparks->SetActive(false);
    return sparks;
}

// Puts body, animator and navigation agent on the root, makes the child objects, then hands these
// and the marker's stand points to the AI_RepairManager.
AI_RepairManager* BuildMechanic(engine::World& world, RepairShopMarker& shop) {
    engine::SceneObject* idle = shop.idleStandPoint.Get();
    engine::SceneObject* root = world.CreateObject(RepairShopBuilder::kMechanicName);
    // Without an idle stand point he keeps the pose of a newly created object; nothing is logged.
    if (idle != nullptr) {
        root->GetTransform().SetPositionAndRotation(idle->GetTransform().Position(),
                                                    idle->GetTransform().Rotation());
    }
    PersonModel::Build(*root, kMechanicLook);
    root->AddComponent<engine::Animator>(AI_RepairManager::Controller());
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(kWalkingSpeed);
    agent->SetAcceleration(6.0f);
    agent->SetAngularSpeed(300.0f);
    agent->SetRadius(0.3f);

    // The talk trigger: what the player's aim ray finds, naming the mechanic.
    engine::SceneObject* trigger = world.CreateObject("Interaction", root);
    // Centred at 0.9 m with a height of 1.8 m, the box runs from the ground up to 1.8 m. Being a
    // trigger, it does not block movement.
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.7f, 1.8f, 0.6f};
    box->center = {0.0f, 0.9f, 0.0f};
    auto* interactable = trigger->AddComponent<InteractableObject>();
    interactable->_interactableObjectType = InteractableObjectType::AI_RepairManager;
    // The trigger is a child object, so it names the root as the object it stands for.
    interactable->_referencedObjects = {engine::Ref<engine::SceneObject>(root)};

    engine::SceneObject* cameraObject = world.CreateObject("ConversationCamera", root);
    // Relative to the root, so the view keeps facing him wherever he walks: 1.5 m ahead, a little
    // to one side, looking at a point 1.55 m up.
    cameraObject->GetTransform().SetLocalPosition({0.35f, 1.65f, 1.5f});
    auto* camera = cameraObject->AddComponent<engine::VirtualCamera>(AI_RepairManager::kIdleCameraPriority);
    camera->SetLookAt(root, {0.0f, 1.55f, 0.0f});

    auto* mechanic = root->AddComponent<AI_RepairManager>();
    mechanic->isMale = true;
    mechanic->_idleStandPoint = shop.idleStandPoint;
    mechanic->_repairing_standPoint = shop.repairingStandPoint;
    mechanic->_objectCollider = box;
    mechanic->_vc_ai = camera;
    engine::SceneObject* label = BuildLabel(world, *root);
    auto* aim = label->AddComponent<engine::AimConstraint>();
    // Turning about the vertical axis alone keeps the card upright when the camera looks from
    // above or below.
    aim->SetVerticalAxisOnly(true);
    aim->SetAimAway(true);
    mechanic->object_aimConstraint = aim;
    mechanic->_info_Object = label;
    mechanic->_ligthSparkEffectAndParticle = BuildSparks(world, *root);
    return mechanic;
}

// A part's place on the car drawing, always shown, and the red marker over it shown while the
// part is damaged.
engine::SceneObject* Marker(engine::World& world, engine::SceneObject* car, const char* name, glm::vec2 at,
                            glm::vec2 size) {
    // The slot is the permanent part and the marker its child; only the marker is returned, so
    // hiding it leaves the grey slot in the drawing.
    engine::SceneObject* slot = UIBuilder::MakePanel(world, car, name, {0.5f, 0.5f}, at, size, &kPartSlot);
    slot->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::SceneObject* marker = UIBuilder::MakeFullPanel(world, slot, "Damaged", &kDamaged);
    marker->GetComponent<engine::Image>()->SetRaycastTarget(false);
    marker->SetActive(false);
    return marker;
}

}  // namespace

RepairHandler* RepairShopBuilder::Build(engine::World& world, ReferenceManager& refs) {
    RegisterTemplates(world);
    RepairShopMarker* shop = world.FindObjectOfType<RepairShopMarker>(true);
    if (shop == nullptr) {
        engine::Log::Write(kLabel, "the world has no repair shop");
        return nullptr;
    }
    auto* handler = shop->GetObject().AddComponent<RepairHandler>();
    handler->_vehicleBay = shop->bay;
    handler->_forkliftBase_1 = shop->liftBase1;
    handler->_forkliftBase_2 = shop->liftBase2;
    if (engine::SceneObject* column = shop->liftBase1.Get()) DressColumn(*column, -1.0f);
    if (engine::SceneObject* column = shop->liftBase2.Get()) DressColumn(*column, 1.0f);
    if (engine::SceneObject* trigger = shop->trigger.Get()) {
        trigger->AddComponent<RepairShopTrigger>()->repairHandler = handler;
    } else {
        engine::Log::Write(kLabel, "the repair shop has no trigger; no car will be seen in it");
    }
    auto* speaker = shop->GetObject().AddComponent<engine::AudioSource>();
    speaker->SetGroup("SFX");
    handler->_audioSource_repair = speaker;
    handler->_repair_start = RepairSounds::Start();
    handler->_repair_loop = RepairSounds::Loop();
    handler->_repair_end = RepairSounds::End();
    engine::SceneObject* marker = world.CreateObject("OffScreenIndicator_RepairShop", &shop->GetObject());
    marker->GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    marker->SetActive(false);
    handler->_offScreenIndicator = marker;

    AI_RepairManager* mechanic = BuildMechanic(world, *shop);
    handler->_ai_RepairManager = mechanic;
    // The callbacks hold a Ref, not the raw pointer, because the mechanic is an object of his own
    // and may outlast the shop. Once the handler is gone, starting a repair does nothing and the
    // shop reports that it is not busy.
    engine::Ref<RepairHandler> handlerRef = handler;
    mechanic->startRepairing = [handlerRef] {
        if (RepairHandler* repair = handlerRef.Get()) repair->StartRepairing();
    };
    mechanic->shopBusy = [handlerRef] {
        const RepairHandler* repair = handlerRef.Get();
        return repair != nullptr && repair->RepairInProgress();
    };
    // Published only after the handler has its bay, lift, sounds and mechanic, so other code
    // reading it from here finds it set up.
    refs.repairHandler = handler;
    // If the interface has not been created yet, its two hooks stay as they are, and
    // ConnectInterface has to be called once it exists.
    if (auto* hud = world.FindObjectOfType<InterfaceManager>(true)) ConnectInterface(*hud);
    return handler;
}

// Both hooks fetch the handler on each call instead of capturing it, so they may be set before a
// shop exists and answer 0 until then.
void RepairShopBuilder::ConnectInterface(InterfaceManager& hud) {
    // While a repair runs the shop counts as busy: the Talk button then opens nothing.
    hud.numberOfVehiclesInRepairShop = [] {
        RepairHandler* shop = RepairHandler::Instance();
        return shop != nullptr ? shop->NumberOfVehiclesInRepairShop() : 0;
    };
    hud.brokenPiecesOfVehicleToRepair = [] {
        RepairHandler* shop = RepairHandler::Instance();
        // A car with three broken pieces counts as 3 here while it waits, and as 0 while its
        // repair is in progress.
        if (shop == nullptr || shop->RepairInProgress()) return 0;
        const Vehicle* vehicle = shop->Get_VehicleToRepair();
        // Each link may be missing: no car in the shop, or a car without a physical status, also
        // gives 0.
        const VehiclePhysicalStatus* status = vehicle != nullptr ? vehicle->PhysicalStatus() : nullptr;
        return status != nullptr ? status->BrokenPiecesCount() : 0;
    };
}

void RepairShopBuilder::RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kPanelTemplate, [&world](engine::SceneObject& root) { BuildPanel(world, root); });
}

void RepairShopBuilder::BuildPanel(engine::World& world, engine::SceneObject& root) {
    root.SetName("RepairPanel");
    root.AddComponent<engine::UIRect>()->Stretch();
    engine::SceneObject* dim = UIBuilder::MakeFullPanel(world, &root, "Dim", &kDim);
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, dim, "Box", {0.5f, 0.5f}, {0, 0}, {1100, 780}, &kCard);
    auto* view = root.AddComponent<RepairView>();

    UIBuilder::MakeText(world, UIBuilder::MakePanel(world, box, "Title", {0.5f, 0.0f}, {0, 60}, {900, 80}),
                        "Text", "<b>Repair Car</b>", 54);
    // The car seen from above, front up; a red marker on each damaged part.
    engine::SceneObject* car =
        UIBuilder::MakePanel(world, box, "Car", {0.0f, 0.5f}, {260, 30}, {260, 540}, &kCarBody);
    // Offsets are from the drawing's centre, y growing downwards, and the body reaches 130 to each
    // side and 270 up and down. The front bumper, 26 high at -252, covers -265 to -239; the
    // bonnet, 110 high at -172, covers -227 to -117, which leaves a gap of 12 between them. Left
    // and right parts mirror each other through the sign of x.
    view->_frontBumper = Marker(world, car, "FrontBumper", {0, -252}, {220, 26});
    view->_bonnet = Marker(world, car, "Bonnet", {0, -172}, {150, 110});
    view->_frontLeftFender = Marker(world, car, "FrontLeftFender", {-106, -172}, {40, 110});
    view->_frontRightFender = Marker(world, car, "FrontRightFender", {106, -172}, {40, 110});
    view->_frontLeftDoor = Marker(world, car, "FrontLeftDoor", {-106, -48}, {40, 116});
    view->_frontRightDoor = Marker(world, car, "FrontRightDoor", {106, -48}, {40, 116});
    view->_rearLeftDoor = Marker(world, car, "RearLeftDoor", {-106, 76}, {40, 116});
    view->_rearRightDoor = Marker(world, car, "RearRightDoor", {106, 76}, {40, 116});
    view->_rearLeftFender = Marker(world, car, "RearLeftFender", {-106, 190}, {40, 96});
    view->_rearRightFender = Marker(world, car, "RearRightFender", {106, 190}, {40, 96});
    view->_diggi = Marker(world, car, "Diggi", {0, 190}, {150, 96});
    view->_rearBumper = Marker(world, car, "RearBumper", {0, 252}, {220, 26});

    UIBuilder::MakeText(world,
                        UIBuilder::MakePanel(world, box, "FeeLabel", {0.5f, 0.5f}, {250, -180}, {520, 60}),
                        "Text", "Repair fee", 40);
    engine::UIText* fee = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, box, "Fee", {0.5f, 0.5f}, {250, -110}, {520, 80}), "Text", "", 60);
    // The text starts empty and is filled through the view; rich text and the sprite asset let the
    // amount carry an icon.
    fee->SetRichText(true);
    fee->SetSpriteAsset(UIBuilder::GameSprites());
    view->_txt_repairFee = fee;
    UIBuilder::MakeText(world, UIBuilder::MakePanel(world, box, "Hint", {0.5f, 0.5f}, {250, -30}, {520, 60}),
                        "Text", "<color=#9FB3C8>Marked parts will be made whole</color>", 30);

    engine::UIButton* pay =
        UIBuilder::MakeButton(world, box, "RepairWithCash", "", {0.5f, 0.5f}, {250, 90}, {420, 100});
    view->_btn_repairWithCash = pay;
    // MakeButton returns only the button, so its caption is looked up by the child name "Label".
    // If that child or its text is not found, the view's caption field is not set here and the
    // button keeps its empty caption.
    if (engine::SceneObject* label = pay->GetObject().Find("Label")) {
        if (auto* text = label->GetComponent<engine::UIText>()) {
            text->SetRichText(true);
            text->SetSpriteAsset(UIBuilder::GameSprites());
            view->_txt_repairWithCashButton = text;
        }
    }
    // Built and assigned even though it is hidden, so the view's field refers to a real button
    // when Bind runs.
    view->_btn_repairWithAd =
        UIBuilder::MakeButton(world, box, "RepairWithAd", "Watch Ad", {0.5f, 0.5f}, {250, 210}, {420, 90});
    view->_btn_repairWithAd->GetObject().SetActive(false);  // no rewarded repair in this game
    view->_btn_close = UIBuilder::MakeButton(world, box, "Close", "X", {1.0f, 0.0f}, {-60, 60}, {84, 84});
    view->Bind();
}
