/*
 * Registers two templates per catalogue model, a parked car and a drivable one, and builds the car
 * when a template is used. Build makes the visible model first, since the paint, the body parts
 * and the wheels are looked up in it by child name. It then adds the Vehicle component, whose
 * fields the helpers fill in. Both kinds share this path and differ in the component class and in
 * how the Rigidbody is set up.
 */
#include "Vehicle/VehicleTemplates.h"

#include <memory>

#include "Player_User/InteractableObject.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleOwnershipBadge.h"
#include "Vehicle/VehiclePalette.h"
#include "Vehicle/VehiclePart.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleReferences.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Visuals/CarModel.h"
#include "Visuals/CarShape.h"
#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehiclePartMarker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kDiffuse = "_DiffuseColor";

std::shared_ptr<engine::Material> SharedMaterial(const char* name, const engine::Color& color,
                                                 bool transparent) {
    auto material = VisualPalette::Shared(name, color, 0.2f);
    // The blend is written on the material itself, so everything else holding this material
    // changes with it.
    if (transparent) material->blend = engine::Material::Blend::Transparent;
    return material;
}

// One paint material per car: the colour goes in _DiffuseColor on a white base, so a paint job
// sets exactly the colour asked for. Every painted panel shares it.
std::shared_ptr<engine::Material> UnifyPaint(engine::SceneObject& root) {
    // The first material of the child named Body is taken as the paint. Without that child, its
    // renderer or its material the result is null, and the car ends up with no default material in
    // SetUpCondition.
    engine::SceneObject* body = root.Find("Body");
    engine::MeshRenderer* renderer = body != nullptr ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    std::shared_ptr<engine::Material> paint = renderer != nullptr ? renderer->GetSharedMaterial(0) : nullptr;
    if (paint == nullptr) return nullptr;
    // The order matters: the main colour has to be copied out before the next line resets it.
    paint->SetColor(kDiffuse, paint->MainColor());
    paint->SetMainColor(engine::Color());
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (int slot = 0; slot < r->MaterialCount(); ++slot) {
            std::shared_ptr<engine::Material> m = r->GetSharedMaterial(slot);
            // Materials are matched by name, so copies of the paint on other panels are replaced,
            // while glass or tyres under other names keep their own.
            if (m != nullptr && m != paint && m->Name() == paint->Name()) r->SetSharedMaterial(paint, slot);
        }
    }
    return paint;
}

void BuildBadge(engine::World& world, engine::SceneObject& root, const CarShape& shape, Vehicle& vehicle) {
    vehicle._vehicleOwnershipBadge =
        VehicleOwnershipBadge::Build(world, root, {0.0f, shape.roofY + 0.9f, 0.0f});
}

void BuildShadow(engine::SceneObject& root, VehicleType type, const CarShape& shape, Vehicle& vehicle) {
    // The mesh is cached per vehicle type, which works because its size depends on nothing but
    // that type's shape.
    auto mesh = ModelParts::Cached("Vehicle/Shadow/" + EnumName(type), [&shape](engine::MeshBuilder& b) {
        // Raised 0.02 above the car's origin so that it does not lie in the same plane as the
        // ground and flicker.
        b.AddGroundQuad({0.0f, 0.02f, 0.0f}, {shape.width + 0.3f, shape.length + 0.3f});
    });
    auto material = VisualPalette::Make("Shadow", engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    material->blend = engine::Material::Blend::Transparent;
    material->shading = engine::Material::Shading::Unlit;
    engine::SceneObject* shadow = ModelParts::Add(root, "Shadow", mesh, material);
    auto* renderer = shadow->GetComponent<engine::MeshRenderer>();
    // The quad already stands for the car's shadow, so it must not cast one too.
    renderer->castShadows = false;
    vehicle._vehicleShadow = renderer;
}

void BuildStandPoints(engine::SceneObject& root, const CarShape& shape, Vehicle& vehicle) {
    engine::SceneObject* points = ModelParts::AddEmpty(root, "StandPoints");
    // Points stand 1.1 out from the body's sides: a car 1.8 wide puts them at x = -2.0 and 2.0.
    const float side = shape.width * 0.5f + 1.1f;
    // Even indices are on the -x side and odd ones on the +x side, the first pair at z 0.6 and the
    // second at -1.0. The list in the vehicle keeps this order.
    const glm::vec3 places[VehicleTemplates::kStandPoints] = {
        {-side, 0.0f, 0.6f}, {side, 0.0f, 0.6f}, {-side, 0.0f, -1.0f}, {side, 0.0f, -1.0f}};
    for (int i = 0; i < VehicleTemplates::kStandPoints; ++i) {
        engine::SceneObject* point =
            ModelParts::AddEmpty(*points, "StandPoint_" + std::to_string(i), places[i]);
        // Aims at the centre line at the point's own z, so whoever stands there faces the car
        // squarely. The target is converted to world space through the root.
        point->GetTransform().LookAt(root.GetTransform().TransformPoint({0.0f, 0.0f, places[i].z}));
        vehicle._ai_standPoints.emplace_back(point);
    }
}

void SetUpCondition(engine::SceneObject& root, const std::shared_ptr<engine::Material>& paint,
                    Vehicle& vehicle) {
    auto* status = root.AddComponent<VehiclePhysicalStatus>();
    status->defaultMat = paint;
    status->crashedMat = SharedMaterial("Crashed", engine::Color(0.82f, 0.8f, 0.78f), false);
    // Alpha 0 makes the dirt invisible to begin with.
    status->dirtyMat = SharedMaterial("Dirty", engine::Color(0.36f, 0.29f, 0.2f, 0.0f), true);
    status->windowMat = VisualPalette::Shared("Glass", VisualPalette::kGlass, 0.95f);
    status->windowMat_for_screenCapture =
        SharedMaterial("PhotoWindow", engine::Color(0.55f, 0.62f, 0.7f), false);
    status->_vehicleColors = VehiclePalette::Default();
    vehicle._physicalStatus = status;
    engine::SceneObject* parts = root.Find("BodyParts");
    // A model without BodyParts simply gets no parts, as the null test sits in the loop condition.
    for (std::size_t i = 0; parts != nullptr && i < parts->ChildCount(); ++i) {
        engine::SceneObject* child = parts->Child(i);
        VehiclePartType type{};
        // Children whose names are not part types stay plain scenery, without either component.
        if (!VehiclePart::PartTypeFromName(child->Name(), type)) continue;
        child->AddComponent<VehiclePart>(type);
        child->AddComponent<engine::VehiclePartMarker>()->partName = child->Name();
    }
}

void SetUpController(engine::SceneObject& root, const CarShape& shape, ControllableVehicle& car) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->mass = 1300.0f;
    auto* controller = root.AddComponent<engine::VehicleController>();
    // A new car does not answer to driving input until something sets this.
    controller->canControl = false;
    engine::VehicleTuning& tuning = controller->tuning;
    // Taken from the body so that the two masses cannot differ.
    tuning.mass = body->mass;
    // Just above the underside of the body; a low centre of mass makes the car harder to roll
    // over.
    tuning.centerOfMass = {0.0f, shape.floorY + 0.1f, 0.0f};
    tuning.wheelRadius = shape.wheelRadius;
    tuning.brakeReverses = true;  // the driving controls have no gear selector
    // Puts the outer face of the wheel 0.07 beyond the body's side: with width 1.8 and wheelWidth
    // 0.2, x is 0.87 and the face is at 0.97. The height of one wheel radius sets the bottom of
    // the wheel level with the car's origin.
    const float x = shape.width * 0.5f - shape.wheelWidth * 0.5f + 0.07f;
    const float y = shape.wheelRadius;
    // The front pair comes first, then the rear pair, each with -x before +x.
    tuning.wheels = {{{-x, y, shape.axleFrontZ}, true, false, false},
                     {{x, y, shape.axleFrontZ}, true, false, false},
                     {{-x, y, shape.axleRearZ}, false, true, true},
                     {{x, y, shape.axleRearZ}, false, true, true}};
    car.physicsController = controller;
    car._arrowPointerPosition = ModelParts::AddEmpty(root, "ArrowPointer", {0.0f, shape.roofY + 1.5f, 0.0f});
}

}  // namespace

void VehicleTemplates::Register(engine::World& world) {
    const VehicleRegistryData& catalogue = VehicleRegistryData::Of(world);
    for (int i = 0; i < catalogue.Count(); ++i) {
        const VehicleAssetReference& models =
            catalogue.vehicleRegistries[static_cast<std::size_t>(i)].vehicleAssetReference;
        if (!models.IsValid()) continue;
        // The lambdas hold the index, not the entry, and Build looks the entry up again when the
        // template is used. The world's catalogue must therefore keep its order after
        // registration.
        world.RegisterTemplate(models.assetReference_vehicle,
                               [i](engine::SceneObject& root) { Build(root, i, false); });
        world.RegisterTemplate(models.assetReference_controllableVehicle,
                               [i](engine::SceneObject& root) { Build(root, i, true); });
    }
}

void VehicleTemplates::EnsureRegistered(engine::World& world) {
    const VehicleRegistryData& catalogue = VehicleRegistryData::Of(world);
    for (const VehicleRegistry& entry : catalogue.vehicleRegistries) {
        if (!entry.vehicleAssetReference.IsValid()) continue;
        // The first valid entry stands for all of them, because Register adds every valid model in
        // one go. A catalogue with no valid entry registers nothing.
        if (!world.HasTemplate(entry.vehicleAssetReference.assetReference_vehicle)) Register(world);
        return;
    }
}

void VehicleTemplates::Build(engine::SceneObject& root, int vehicleRegistryIndex, bool drivable) {
    engine::World& world = *root.GetWorld();
    // An index outside the catalogue still builds a car: a sedan named, for example, Vehicle_7.
    const VehicleRegistry* entry =
        VehicleRegistryData::Of(world).Get(vehicleRegistryIndex, "VehicleTemplates");
    const VehicleType type = entry != nullptr ? entry->vehicleType : VehicleType::Sedan;
    const CarShape& shape = CarShape::For(type);
    root.SetName(entry != nullptr ? entry->manufacturerName + "_" + entry->vehicleName
                                  : "Vehicle_" + std::to_string(vehicleRegistryIndex));
    root.SetLayer(VehicleReferences::kLayer_vehicle);
    CarModel::Build(root, type);
    std::shared_ptr<engine::Material> paint = UnifyPaint(root);

    // The component must exist before the helpers below, which store what they make in its fields.
    Vehicle* vehicle = drivable ? root.AddComponent<ControllableVehicle>() : root.AddComponent<Vehicle>();
    vehicle->vehicleRegistryIndex = vehicleRegistryIndex;

    auto* box = root.AddComponent<engine::BoxCollider>();
    // Spans floorY to roofY, the same height VehiclePlacement tests, so the underside stays clear
    // of the ground.
    box->size = {shape.width, shape.roofY - shape.floorY, shape.length};
    box->center = {0.0f, (shape.roofY + shape.floorY) * 0.5f, 0.0f};
    vehicle->_boundaryBox = box;
    // The body box is the one collider the repair shop's trigger knows a car by.
    root.SetTag(EnumName(GeneralTags::PlayerVehicle));
    // What the player's aim ray finds: a trigger the size of the body on the interaction layer
    // (the body itself stays on the vehicle layer), naming the car as the object it is about.
    engine::SceneObject* aimTarget = world.CreateObject("Interaction", &root);
    auto* aimBox = aimTarget->AddComponent<engine::BoxCollider>();
    aimBox->isTrigger = true;
    // Adds 0.05 on each side, so a ray from outside meets the trigger before the body.
    aimBox->size = box->size + glm::vec3(0.1f);
    aimBox->center = box->center;
    auto* interactable = aimTarget->AddComponent<InteractableObject>();
    interactable->_interactableObjectType = InteractableObjectType::Vehicle;
    interactable->_referencedObjects = {engine::Ref<engine::SceneObject>(&root)};
    if (drivable) {
        // The cast holds because the same flag chose ControllableVehicle above. SetUpController
        // adds the Rigidbody itself, so each car gets one.
        SetUpController(root, shape, static_cast<ControllableVehicle&>(*vehicle));
    } else {
        auto* body = root.AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by forces or collisions, so a parked car stays where it
        // was put.
        body->isKinematic = true;
        body->useGravity = false;
    }
    SetUpCondition(root, paint, *vehicle);
    BuildShadow(root, type, shape, *vehicle);
    BuildStandPoints(root, shape, *vehicle);
    BuildBadge(world, root, shape, *vehicle);
    engine::SceneObject* marker =
        ModelParts::AddEmpty(root, "MiniMapElement", {0.0f, shape.roofY + 3.0f, 0.0f});
    // Hidden at first; the vehicle keeps the reference so that it can be shown later.
    marker->SetActive(false);
    vehicle->_miniMapElement = marker;
    // Wheels are listed in child order; a model without a Wheels child leaves the list empty.
    if (engine::SceneObject* wheels = root.Find("Wheels")) {
        for (std::size_t i = 0; i < wheels->ChildCount(); ++i)
            vehicle->_wheels.emplace_back(wheels->Child(i));
    }
}
