/*
 * Builds a complete HUD scene for each test and offers helpers to drive it and look at the
 * outcome. SetUp follows the dependencies: base scene, panel templates, resource handler, canvas,
 * then the HUD on top of them. Tests then act through Aim and PressE and check the result with the
 * predicates. The raw pointers refer to objects in the world and own nothing.
 */
#pragma once
// Support for the HUD tests: the vehicle tests' scene (settings on an in-memory store, the
// managers, the player, drivable cars) with the HUD built on a canvas, a panel loader whose
// panels are small stand-in templates, and aim targets for the interact and talk buttons.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AI_Bots/AI.h"
#include "General/CashHandler.h"
#include "General/ResourceHandler.h"
#include "Scene/HudBuilder.h"
#include "UI/AlertsAndPopups/InsufficientCashAlertView.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/InterfaceManager.h"
#include "UI/UIBuilder.h"
#include "UI/VehicleControlsView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game_vehicle/VehicleTestSupport.h"

namespace hud_test {

// A derived fixture that overrides SetUp must call this one first, because the pointers below stay
// null until it has run.
class HudTest : public vehicle_test::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        TutorialDone();
        StartScene();
        for (const char* name : {"Panel/Computer", "Panel/SalePurchase", "Panel/Repair"}) {
            // An empty builder is enough, since PanelOpen asks only whether an instance was
            // spawned and not what it contains.
            world.RegisterTemplate(name, [](engine::SceneObject&) {});
        }
        resources = world.CreateObject("ResourceHandler")->AddComponent<ResourceHandler>();
        resources->panel_vehicleControls = ResourceAsset("Panel/VehicleControls");
        resources->panel_computer = ResourceAsset("Panel/Computer");
        resources->panel_salePurchaseHandler = ResourceAsset("Panel/SalePurchase");
        resources->panel_repair = ResourceAsset("Panel/Repair");

        canvas = &UIBuilder::MakeCanvas(world, "Canvas", {1280, 720})->GetObject();
        hudPanel = UIBuilder::MakeFullPanel(world, canvas, "HUD");
        // Filled in before Build receives `refs`, so the controls panel is already there when the
        // HUD is put together.
        refs->controls = UIBuilder::MakeFullPanel(world, hudPanel, "Controls");
        hud = HudBuilder::Build(world, *canvas, *hudPanel, *refs);
        vehiclePanel = UIBuilder::MakeFullPanel(world, canvas, "VehicleInteraction");
        vehiclePanel->SetActive(false);
        hud->_vehicleInteractionView = vehiclePanel;
        // Both hooks capture the fixture and only record: `clicks` counts the requests, and
        // `pauses` keeps each requested length in seconds, in call order.
        hud->playClickSound = [this] { ++clicks; };
        hud->pauseInteractableDetection = [this](float seconds) { pauses.push_back(seconds); };
        alert = hud->simpleAlertView.Get();
        Frames(1);
    }

    // An object to aim at; a car is kept inactive so only its flags matter.
    engine::SceneObject* Target(const std::string& name, InteractableObjectType type, bool busy = false) {
        engine::SceneObject* object = world.CreateObject(name);
        if (type == InteractableObjectType::Vehicle) {
            object->SetActive(false);
            object->AddComponent<Vehicle>()->vehicleIsBusy = busy;
        } else if (type == InteractableObjectType::AI_Vendor || type == InteractableObjectType::AI_Buyer ||
                   type == InteractableObjectType::AI_RepairManager) {
            // Also makes this AI the player's current one, so with several AI targets the last one
            // created counts. `busy` has no effect here; it applies to vehicles only.
            player->_ai = object->AddComponent<AI>();
        }
        return object;
    }
    void Aim(InteractableObjectType type, engine::SceneObject* object) {
        hud->Set_CurrentInteractable(type, object);
    }

    // Null counts as hidden. Only the object's own flag is read, so a child of a hidden parent can
    // still count as shown.
    static bool Shown(const engine::SceneObject* object) {
        return object != nullptr && object->IsActiveSelf();
    }
    bool InteractShown() const { return Shown(hud->InterectButton()); }
    bool TalkShown() const { return Shown(hud->TalkButton()); }
    bool FpsShown() const { return Shown(refs->controls.Get()); }
    // A loaded panel instance under the canvas (the loader names it after its template).
    bool PanelOpen(const ResourceAsset& asset) const {
        for (const engine::Ref<engine::SceneObject>& o : asset.spawnedObjects) {
            // An instance already queued for destruction is skipped, so a panel counts as closed
            // as soon as its removal is requested.
            if (o.Get() != nullptr && !o->IsDestroyQueued()) return true;
        }
        return false;
    }
    engine::UIButton* Button(const std::string& path) const {
        engine::SceneObject* object = world.Find(path);
        // Null means either that the path leads nowhere or that the object there has no UIButton.
        return object != nullptr ? object->GetComponent<engine::UIButton>() : nullptr;
    }
    static std::string Label(engine::UIButton* button) {
        // Precondition: the button is not null and has a child named Label that carries a UIText.
        engine::SceneObject* label = button->GetObject().Find("Label");
        return label->GetComponent<engine::UIText>()->Text();
    }
    std::string AlertText() const {
        return world.Find("Canvas/Alert/Box/Description/Text")->GetComponent<engine::UIText>()->Text();
    }
    void PressE() {
        // The tap is only input; the frame after it lets the HUD react, so results can be checked
        // as soon as PressE returns.
        world.GetInput().TapKey("E");
        Frames(1);
    }

    ResourceHandler* resources = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* hudPanel = nullptr;
    engine::SceneObject* vehiclePanel = nullptr;
    InterfaceManager* hud = nullptr;
    SimpleAlertView* alert = nullptr;
    // gtest creates a new fixture object for each test, so the count and the list of pauses start
    // empty every time.
    int clicks = 0;
    std::vector<float> pauses;
};

}  // namespace hud_test
