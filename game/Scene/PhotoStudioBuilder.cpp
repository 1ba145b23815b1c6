/*
 * Turns the world's photo-studio marker into a working studio and describes the panel used while
 * in it. Build registers the panel's template, makes a canvas carrying the PhotoCaptureManager,
 * and hands that manager the turntable, camera and lights found on the marker, aiming the last two
 * at one point above the turntable. BuildPanel runs separately, when the template is instantiated,
 * and fills a PhotoCaptureView with its controls before binding it. The manager reaches the rest
 * of the game through ReferenceManager, which is set as the last step.
 */
#include "Scene/PhotoStudioBuilder.h"

#include <string>

#include <glm/glm.hpp>

#include "General/ReferenceManager.h"
#include "Input/TouchInput.h"
#include "Location/SpotMarkers/PhotoStudioMarker.h"
#include "Other/PhotoCaptureManager.h"
#include "Other/PhotoCaptureView.h"
#include "UI/UIBuilder.h"
#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "engine/core/DeviceFacts.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

constexpr const char* kLabel = "PhotoStudioBuilder";
constexpr float kTurntableRadius = 3.2f;                           // m
constexpr glm::vec3 kAimPoint{0.0f, 0.65f, 0.0f};                  // above the turntable, the car's middle
constexpr float kCameraFieldOfView = 42.0f;                        // degrees: a car fills most of a photo
const engine::Color kBackdrop = engine::Color::FromHex(0xD9DDE3);  // what the view shows behind the car
const glm::vec4 kCard{0.12f, 0.13f, 0.16f, 0.92f};
const glm::vec4 kFlash{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kHint{0.10f, 0.32f, 0.55f, 0.92f};

// The turntable's disc: a low grey drum the car stands on, on the studio's layer (not in photos).
void DressTurntable(engine::SceneObject& turntable) {
    // Centred 0.06 m below the turntable's origin and 0.12 m thick, the drum has its top level
    // with that origin, so a car placed at height zero stands on the disc instead of sinking into
    // it.
    auto disc = ModelParts::Cached("PhotoStudio/Turntable", [](engine::MeshBuilder& b) {
        b.AddCylinder({0.0f, -0.06f, 0.0f}, {0.0f, 1.0f, 0.0f}, kTurntableRadius, 0.12f, 48, 0.02f);
    });
    auto grey = VisualPalette::Shared("StudioTurntable", VisualPalette::kSlate, 0.3f);
    engine::SceneObject* part = ModelParts::Add(turntable, "Disc", disc, grey);
    part->SetLayer(PhotoCaptureManager::kLayer_photoStudio);
}

}  // namespace

PhotoCaptureManager* PhotoStudioBuilder::Build(engine::World& world, ReferenceManager& refs,
                                               engine::SceneObject* interfaceRoot) {
    // Done before the marker lookup, so the panel's template exists even when the world has no
    // studio and null is returned.
    RegisterTemplates(world);
    PhotoStudioMarker* studio = world.FindObjectOfType<PhotoStudioMarker>(true);
    if (studio == nullptr) {
        engine::Log::Write(kLabel, "the world has no photo studio; cars cannot be photographed");
        return nullptr;
    }
    // Without a DeviceFacts service the canvas falls back to 1280 x 720.
    const auto* device = world.GetService<engine::DeviceFacts>();
    const glm::vec2 screen =
        device != nullptr ? glm::vec2(device->screenWidth, device->screenHeight) : glm::vec2(1280, 720);
    engine::Canvas* canvas = UIBuilder::MakeCanvas(world, kManagerName, screen);
    canvas->SetSortOrder(10);  // over the HUD's canvas, which is hidden meanwhile anyway
    auto* manager = canvas->GetObject().AddComponent<PhotoCaptureManager>();
    manager->_interfaceRoot = interfaceRoot;

    engine::SceneObject* turntable = studio->turntable.Get();
    manager->_carPosition = turntable;
    if (turntable != nullptr) DressTurntable(*turntable);
    // The shared target for camera and light: a turntable at (10, 0, 5) gives (10, 0.65, 5).
    // Without a turntable the offset itself is used, as if the turntable stood at the world's
    // origin.
    const glm::vec3 aim = turntable != nullptr ? turntable->GetTransform().Position() + kAimPoint : kAimPoint;
    // The object named by the marker must already carry a Camera; this only configures it, and the
    // manager's camera stays unset when the marker has no such object.
    if (engine::SceneObject* cameraObject = studio->studioCamera.Get()) {
        auto* camera = cameraObject->GetComponent<engine::Camera>();
        camera->fieldOfView = kCameraFieldOfView;
        camera->backgroundColor = kBackdrop;
        camera->farClip = 60.0f;
        cameraObject->GetTransform().LookAt(aim);
        manager->_targetCamera = camera;
    }
    // Lights are optional: a marker without them leaves the manager's two light fields unset and
    // is not logged below.
    if (engine::SceneObject* lights = studio->lights.Get()) {
        auto* light = lights->GetComponent<engine::Light>();
        light->color = engine::Color::FromHex(0xFFF8F0);
        light->intensity = 1.15f;
        light->shadowDistance = 15.0f;
        light->shadowStrength = 0.5f;
        lights->GetTransform().LookAt(aim);
        manager->_lights = lights;
        manager->_studioLight = light;
    }
    // Reported but not fatal: the manager is still published and returned, so callers cannot take
    // a non-null result as proof that a car can go in.
    if (!manager->_carPosition || !manager->_targetCamera)
        engine::Log::Write(kLabel, "the photo studio lacks its turntable or camera; no car can go in");
    refs.photoCaptureManager = manager;
    return manager;
}

void PhotoStudioBuilder::RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kPanelTemplate, [&world](engine::SceneObject& root) { BuildPanel(world, root); });
}

void PhotoStudioBuilder::BuildPanel(engine::World& world, engine::SceneObject& root) {
    root.SetName("PhotoCaptureView");
    root.AddComponent<engine::UIRect>()->Stretch();
    auto* view = root.AddComponent<PhotoCaptureView>();

    // The swipe area under everything: dragging sideways turns the turntable.
    engine::SceneObject* swipe = UIBuilder::MakeFullPanel(world, &root, "SwipeArea");
    swipe->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));  // invisible, takes the touches
    auto* touch = swipe->AddComponent<TouchInput>();
    touch->_keepInertia = false;  // the turntable's smoothing eases it out
    view->touchInput = touch;

    engine::SceneObject* counter =
        UIBuilder::MakePanel(world, &root, "PhotosTaken", {0.5f, 0.0f}, {0, 80}, {420, 90}, &kCard);
    view->_txt_photosTaken = UIBuilder::MakeText(world, counter, "Text", "Photos: 0/6", 44);
    UIBuilder::MakeText(world,
                        UIBuilder::MakePanel(world, &root, "SwipeHint", {0.5f, 1.0f}, {0, -70}, {900, 60}),
                        "Text", "<color=#3A4350>Swipe to turn the car</color>", 34);

    view->_btn_back = UIBuilder::MakeButton(world, &root, "Back", "Back", {0.0f, 0.0f}, {130, 80}, {200, 90});
    view->_btn_takePhoto =
        UIBuilder::MakeButton(world, &root, "TakePhoto", "Take Photo", {1.0f, 0.5f}, {-190, 0}, {300, 150});

    engine::SceneObject* full =
        UIBuilder::MakePanel(world, &root, "MemoryFull", {0.5f, 0.5f}, {0, -300}, {1000, 110}, &kCard);
    // The banner lies over the swipe area, so it must let touches through, or a drag starting on
    // it would not turn the car.
    full->GetComponent<engine::Image>()->SetRaycastTarget(false);
    UIBuilder::MakeText(world, full, "Text", "<color=#FF6B5E>Memory full!</color> No more photos of this car",
                        40);
    full->SetActive(false);
    view->_memoryFullObject = full;

    engine::SceneObject* hint = UIBuilder::MakePanel(world, &root, "OnBoardingInstruction", {0.5f, 0.0f},
                                                     {0, 210}, {1100, 110}, &kHint);
    hint->GetComponent<engine::Image>()->SetRaycastTarget(false);
    UIBuilder::MakeText(world, hint, "Text", "Take at least 4 photos of your car, then go back", 40);
    hint->SetActive(false);
    view->_onBoardingInstruction = hint;

    // The flash over everything; it takes no touches.
    engine::SceneObject* flash = UIBuilder::MakeFullPanel(world, &root, "CameraShutterEffect", &kFlash);
    // Made last so that it draws over the other children. The view is given the Image itself, not
    // the object that holds it.
    auto* flashImage = flash->GetComponent<engine::Image>();
    flashImage->SetRaycastTarget(false);
    flash->SetActive(false);
    view->_cameraShutterEffectObject = flashImage;
    // Comes after all the assignments above, so the view has its buttons, texts and touch input
    // when it binds.
    view->Bind();
}
