/*
 * Gives the automation console a command that switches one object's highlight and a state section
 * that describes the props. Both look objects up in the world on each call, so nothing is cached
 * between calls and the answers follow objects that come and go.
 */
#include "Other/PropsConsole.h"

#include <string>

#include "General/ReferenceManager.h"
#include "Other/BreakableObject.h"
#include "Other/BreakableObjectsController.h"
#include "Other/ObjectHighlightController.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

Json State(const engine::World& world) {
    // Stays null when the world has no zone controller, which a reader can tell apart from an
    // inactive zone.
    Json zone = nullptr;
    if (const auto* controller = world.FindObjectOfType<BreakableObjectsController>(true)) {
        zone = {{"active", controller->IsZoneActive()}, {"radius", controller->Radius()}};
    }
    Json props = Json::array();
    for (const BreakableObject* prop : world.FindObjectsOfType<BreakableObject>(true)) {
        const engine::Rigidbody* body = prop->PhysicsBody();
        // A prop without a body is reported as kinematic, since no physics moves it. The active
        // value is the prop's own flag and ignores its parents.
        props.push_back({{"path", prop->GetObject().Path()},
                         {"kinematic", body == nullptr || body->isKinematic},
                         {"knockedOver", prop->HasBeenTriggered()},
                         {"sinking", prop->IsSinking()},
                         {"active", prop->GetObject().IsActiveSelf()}});
    }
    Json highlights = Json::array();
    for (const ObjectHighlightController* highlight :
         world.FindObjectsOfType<ObjectHighlightController>(true)) {
        // Only lit highlights are listed, by path; an empty array means none is shown.
        if (highlight->IsHighlightActive()) highlights.push_back(highlight->GetObject().Path());
    }
    return {{"zone", zone}, {"breakables", props}, {"highlights", highlights}};
}

CommandResult Highlight(engine::World& world, const engine::Console::Args& args) {
    // The count is tested first, so args[1] is read only when it exists.
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off"))
        return CommandResult::Error("usage: highlight PATH on|off");
    engine::SceneObject* object = world.Find(args[0]);
    if (object == nullptr) return CommandResult::Error("no object at '" + args[0] + "'");
    auto* highlight = object->GetComponent<ObjectHighlightController>();
    if (highlight == nullptr) return CommandResult::Error("'" + args[0] + "' has no highlight");
    if (args[1] == "on") {
        highlight->ShowHighlight();
    } else {
        highlight->HideHighlight();
    }
    // The shown value is read back from the controller, not echoed from the argument.
    return CommandResult::Ok({{"object", object->Path()}, {"shown", highlight->IsHighlightActive()}});
}

}  // namespace

void PropsConsole::Register(engine::World& world, engine::Console& console) {
    // The handlers copy this pointer, so the world must outlive the console's use of them.
    engine::World* w = &world;
    console.AddCommand("highlight", "highlight PATH on|off",
                       [w](const engine::Console::Args& args) { return Highlight(*w, args); });
    console.AddStateSection("props", [w] { return State(*w); });
}
