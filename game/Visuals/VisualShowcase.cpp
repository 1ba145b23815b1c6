/*
 * Fills a world with a fixed scene laid out in code. The visual templates are registered first,
 * because the scenery is then instantiated from them by name. The sun, the environment and the
 * camera are made directly, without a parent, while the scenery goes through Place and hangs under
 * one root.
 */
#include "Visuals/VisualShowcase.h"

#include <string>

#include "General/Enums.h"
#include "Visuals/CarModel.h"
#include "Visuals/HouseModel.h"
#include "Visuals/PersonModel.h"
#include "Visuals/PersonPose.h"
#include "Visuals/VisualTemplates.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

constexpr float kPavementTop = 0.14f;

// Turns the object by heading degrees about Y and gives it its own name. The result is null when
// the template gives no object, so a caller that goes on to use it must check first.
engine::SceneObject* Place(engine::World& world, engine::SceneObject* parent, const std::string& templateName,
                           const char* name, const glm::vec3& position, float heading) {
    engine::SceneObject* object = world.Instantiate(
        templateName, position, engine::Transform::FromEuler({0.0f, heading, 0.0f}), parent);
    if (object != nullptr) object->SetName(name);
    return object;
}

}  // namespace

void VisualShowcase::Build(engine::World& world) {
    // This has to come before the first Place call, which looks its template up by name.
    VisualTemplates::RegisterAll(world);

    engine::SceneObject* sun = world.CreateObject("Sun");
    // The vector is the direction the light travels, not where the sun stands: y = -0.78 sends it
    // mostly downwards.
    sun->GetTransform().SetRotation(engine::Transform::LookRotation(glm::vec3(-0.32f, -0.78f, -0.54f)));
    sun->AddComponent<engine::Light>();
    world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>();

    engine::SceneObject* camera = world.CreateObject(kCameraName);
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({-9.0f, 2.5f, 15.0f});
    // The position is set first, since the aim is worked out from where the camera stands.
    camera->GetTransform().LookAt({0.2f, 1.2f, 6.2f});
    camera->AddComponent<engine::Camera>()->fieldOfView = 50.0f;

    engine::SceneObject* root = world.CreateObject(kRootName);
    Place(world, root, "Visual/Ground", "Ground", {0, 0, 0}, 0.0f);
    Place(world, root, "Visual/Garage", "Garage", {0, 0, 0}, 0.0f);
    Place(world, root, CarModel::TemplateName(VehicleType::Sedan), "Car", {-1.6f, 0, 8.2f}, -28.0f);
    Place(world, root, CarModel::TemplateName(VehicleType::SportsCar), "SportsCar", {2.75f, 0, 9.2f}, 186.0f);
    // Both the person and its pose component are checked, so a missing one leaves out the talking
    // pose and the rest of the scene is still built.
    if (engine::SceneObject* person =
            Place(world, root, PersonModel::TemplateName(0), "Person", {0.9f, 0, 11.3f}, -120.0f)) {
        if (auto* pose = person->GetComponent<PersonPose>()) pose->SetState("Talk");
    }
    Place(world, root, PersonModel::TemplateName(2), "Mechanic", {-3.9f, 0, 5.6f}, 40.0f);

    Place(world, root, HouseModel::TemplateName(0), "HouseWest", {-17.0f, 0, 1.0f}, 8.0f);
    Place(world, root, HouseModel::TemplateName(1), "HouseEast", {15.5f, 0, 0.5f}, -6.0f);
    // The houses at z = 33 are turned half a circle, so they look the opposite way from the two
    // near z = 0.
    Place(world, root, HouseModel::TemplateName(2), "HouseAcross", {-6.0f, 0, 33.0f}, 180.0f);
    Place(world, root, HouseModel::TemplateName(3), "HouseAcross2", {6.5f, 0, 33.5f}, 180.0f);

    struct Prop {
        const char* templateName;
        const char* name;
        glm::vec3 position;
        float heading;
    };
    // Props on the raised pavement take kPavementTop as their height, or they would sink 0.14 into
    // it. The cones, fences, plants and the bus stand at y = 0.
    const Prop props[] = {
        {"Visual/Tree/Round", "Tree1", {-9.0f, 0, 3.5f}, 0.0f},
        {"Visual/Tree/Round", "Tree2", {9.0f, 0, 2.0f}, 70.0f},
        {"Visual/Tree/Pine", "Tree3", {-10.5f, 0, -4.0f}, 0.0f},
        {"Visual/Tree/Pine", "Tree4", {10.0f, 0, -5.5f}, 30.0f},
        {"Visual/Tree/Round", "Tree5", {-24.0f, 0, 9.0f}, 10.0f},
        {"Visual/Tree/Pine", "Tree6", {22.0f, 0, 8.0f}, 0.0f},
        {"Visual/Tree/Bush", "Bush1", {-7.2f, 0, 7.5f}, 0.0f},
        {"Visual/Tree/Bush", "Bush2", {7.6f, 0, 6.0f}, 90.0f},
        {"Visual/Tree/Bush", "Bush3", {-6.8f, 0, 1.5f}, 45.0f},
        {"Visual/Prop/StreetLamp", "Lamp1", {-7.0f, kPavementTop, 16.4f}, 0.0f},
        {"Visual/Prop/StreetLamp", "Lamp2", {8.0f, kPavementTop, 16.4f}, 0.0f},
        {"Visual/Prop/Bench", "Bench", {4.0f, kPavementTop, 16.6f}, 180.0f},
        {"Visual/Prop/Bin", "Bin", {5.6f, kPavementTop, 16.7f}, 0.0f},
        {"Visual/Prop/Hydrant", "Hydrant", {-4.8f, kPavementTop, 16.9f}, 0.0f},
        {"Visual/Prop/TrafficCone", "Cone1", {-4.6f, 0, 10.5f}, 0.0f},
        {"Visual/Prop/TrafficCone", "Cone2", {-5.2f, 0, 11.3f}, 20.0f},
        {"Visual/Prop/RoadSign", "RoadSign", {-10.0f, kPavementTop, 16.8f}, 0.0f},
        {"Visual/Prop/Fence", "Fence1", {-12.5f, 0, 5.0f}, 90.0f},
        {"Visual/Prop/Fence", "Fence2", {12.0f, 0, 5.0f}, 90.0f},
        {"Visual/Prop/BusStop", "BusStop", {14.0f, kPavementTop, 27.5f}, 180.0f},
        {"Visual/Bus", "Bus", {24.0f, 0, 20.2f}, -90.0f},
    };
    // Place's result is dropped here, so an entry whose template gives null is skipped and the
    // loop goes on.
    for (const Prop& p : props) Place(world, root, p.templateName, p.name, p.position, p.heading);
}
