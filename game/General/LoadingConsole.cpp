/*
 * Two automation console entries are wired up here, one reporting loaded content as JSON and one
 * moving the player. Register hands the console two lambdas that keep a pointer to the world, so
 * the world must outlive them. The report reads the loader's counters from that world, but takes
 * its instances and panels from the ReferenceManager and ResourceHandler singletons, either of
 * which may be absent. The report changes nothing; the goto command writes the player's transform.
 */
#include "General/LoadingConsole.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "General/AssetLoadHandler.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "engine/assets/AssetLoader.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// A reference that no longer resolves gives a null path, while the handle's status is still
// reported, so an entry without an object stays visible.
Json Entry(const engine::Ref<engine::SceneObject>& object, const engine::LoadOperation& handle) {
    const engine::SceneObject* o = object.Get();
    return {{"object", o != nullptr ? Json(o->Path()) : Json(nullptr)},
            {"handle", std::string(engine::LoadStatusText(handle.Status()))}};
}

// Records are dereferenced unchecked, so the list must hold no null pointers.
Json VendorEntries(const std::vector<std::shared_ptr<VendorLoadedObject>>& records) {
    Json list = Json::array();
    for (const auto& record : records) {
        list.push_back({{"vendor", Entry(record->vendor, record->operationHandle_vendor)},
                        {"vehicle", Entry(record->vehicle, record->operationHandle_vehicle)},
                        {"chair", Entry(record->chair, record->operationHandle_chair)},
                        {"inFlight", record->inFlight}});
    }
    return list;
}

Json GeneralEntries(const std::vector<GeneralLoadedObject>& objects) {
    Json list = Json::array();
    for (const GeneralLoadedObject& o : objects) list.push_back(Entry(o.mainObject, o.operationHandle));
    return list;
}

Json Loaded(engine::World& world) {
    const engine::AssetLoader& loader = engine::AssetLoader::Of(world);
    Json state = {{"liveHandles", loader.LiveHandles()},
                  {"loadsInProgress", loader.LoadsInProgress()},
                  {"trackedInstances", loader.TrackedInstances()}};
    const ReferenceManager* refs = ReferenceManager::Instance();
    // Without the manager or its handler the five keys below are left out entirely, whereas
    // "panels" is written in either case, if only as an empty object.
    if (const AssetLoadHandler* handler = refs != nullptr ? refs->assetLoadHandler.Get() : nullptr) {
        state["vehicles"] = GeneralEntries(handler->Vehicles());
        state["buyers"] = GeneralEntries(handler->VehicleBuyers());
        state["vendors"] = VendorEntries(handler->Vendors());
        state["meetingPointVendors"] = VendorEntries(handler->MeetingPointVendors());
        state["pendingLoads"] = handler->PendingLoads();
    }
    Json panels = Json::object();
    if (const ResourceHandler* resources = ResourceHandler::Instance()) {
        for (const auto& [name, asset] : resources->Panels()) {
            // A panel is skipped only when it is both unloaded and without spawned references; one
            // whose asset is gone but still has references is listed.
            if (!asset->IsLoaded() && asset->spawnedObjects.empty()) continue;
            Json instances = Json::array();
            for (const auto& ref : asset->spawnedObjects) {
                if (const engine::SceneObject* o = ref.Get()) instances.push_back(o->Path());
            }
            panels[std::string(name)] = {
                {"template", asset->loadedObject ? Json(*asset->loadedObject) : Json(nullptr)},
                {"instances", instances}};
        }
    }
    state["panels"] = panels;
    return state;
}

CommandResult Goto(engine::World& world, const engine::Console::Args& args) {
    if (args.size() != 1) return CommandResult::Error("usage: goto PATH");
    engine::SceneObject* target = world.Find(args[0]);
    if (target == nullptr)
        return CommandResult::Error("no object at '" + engine::Console::Echo(args[0]) + "'");
    engine::SceneObject* player = world.Find("Player");
    if (player == nullptr) return CommandResult::Error("no object named 'Player'");
    const engine::Transform& t = target->GetTransform();
    glm::vec3 forward = t.Forward();
    forward.y = 0.0f;
    // Once flattened, a target facing straight up or down has almost no length left, and
    // normalizing that would divide by zero, so +Z is used instead.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
    // A target at (10, 0, 5) facing +Z puts the player at (10, 0, 8), looking along -Z. The height
    // is the target's own, with no ground check.
    const glm::vec3 at = t.Position() + forward * LoadingConsole::kGotoDistance;
    player->GetTransform().SetPositionAndRotation(at, engine::Transform::LookRotation(-forward));
    return CommandResult::Ok({{"player", Vec(at)}, {"facing", target->Path()}});
}

}  // namespace

void LoadingConsole::Register(engine::World& world, engine::Console& console) {
    engine::World* w = &world;
    console.AddCommand("goto", "goto PATH",
                       [w](const engine::Console::Args& args) { return Goto(*w, args); });
    console.AddStateSection("loaded", [w] { return Loaded(*w); });
}
