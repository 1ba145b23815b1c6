/*
 * Registers the "alerts" console command, which finds the alert box, then describes its current
 * alert and its waiting queue as JSON, or returns an error if there is no box.
 */
#include "UI/HudConsole.h"

#include <nlohmann/json.hpp>

#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/InterfaceManager.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// Prefers the box the manager is wired to; the scene search covers a missing manager or an unset
// reference.
SimpleAlertView* FindAlertView(engine::World& world) {
    if (InterfaceManager* hud = InterfaceManager::Instance()) {
        if (SimpleAlertView* view = hud->simpleAlertView.Get()) return view;
    }
    return world.FindObjectOfType<SimpleAlertView>(true);
}

// A confirmation lists its yes title before its no title; any other alert gets the one fixed
// label.
nlohmann::ordered_json Describe(const SimpleAlertView::AlertRequest& alert) {
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    if (alert.confirmation) {
        buttons.push_back(alert.yesTitle);
        buttons.push_back(alert.noTitle);
    } else {
        buttons.push_back("Got It");
    }
    return {{"text", alert.description}, {"confirmation", alert.confirmation}, {"buttons", buttons}};
}

}  // namespace

void HudConsole::Register(engine::World& world, engine::Console& console) {
    // The command keeps this pointer, so the world must outlive its registration.
    engine::World* w = &world;
    console.AddCommand("alerts", "alerts", [w](const engine::Console::Args& args) {
        if (!args.empty()) return engine::CommandResult::Error("usage: alerts");
        SimpleAlertView* view = FindAlertView(*w);
        if (view == nullptr) return engine::CommandResult::Error("no alert box in the scene");
        nlohmann::ordered_json data = {{"showing", view->IsShowing()}};
        // Current() is read only while an alert shows; otherwise "shown" is JSON null. With one
        // alert showing and two waiting, "pending" is 2.
        data["shown"] = view->IsShowing() ? Describe(view->Current()) : nlohmann::ordered_json();
        data["pending"] = view->Pending().size();
        nlohmann::ordered_json queue = nlohmann::ordered_json::array();
        for (const SimpleAlertView::AlertRequest& alert : view->Pending()) queue.push_back(Describe(alert));
        data["queue"] = queue;
        return engine::CommandResult::Ok(std::move(data));
    });
}
