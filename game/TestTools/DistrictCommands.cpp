/*
 * Gives the console a command that fills or empties the residential district's seller spots and a
 * state section that reports them. Both end in the same snapshot, so the command's reply has the
 * same shape as the section. Nothing is kept between calls: the district and the game manager are
 * looked up anew each time, and a missing one is handled on the spot.
 */
#include "TestTools/DistrictCommands.h"

#include <string>

#include "AI_Bots/AI_Vendor.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "Location/ResidentialDistrict.h"
#include "Vehicle/EmptySpot.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// A spot's seller and car are looked for as children of its position objects. An unset reference
// and a position without children both give null, and later children are ignored.
engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& at) {
    const engine::SceneObject* object = at.Get();
    return object != nullptr && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

Json NameOf(const engine::SceneObject* object) {
    return object != nullptr ? Json(object->Name()) : Json(nullptr);
}

// Without a seller, or without AI_Vendor on the seller object itself, the flags read false and the
// price 0. The free flag is the spot's own and is not worked out from the children.
Json Spot(const EmptySpot& spot) {
    engine::SceneObject* seller = FirstChild(spot.vendorPosition);
    const AI_Vendor* vendor = seller != nullptr ? seller->GetComponent<AI_Vendor>() : nullptr;
    return {{"spot", spot.GetObject().Path()},
            {"active", spot.GetObject().IsActiveInHierarchy()},
            {"free", spot.isFree},
            {"seller", NameOf(seller)},
            {"car", NameOf(FirstChild(spot.vehiclePosition))},
            {"seated", vendor != nullptr && vendor->_haveChair},
            {"priced", vendor != nullptr && vendor->Priced()},
            {"talkable", vendor != nullptr && vendor->Talkable()},
            {"price", vendor != nullptr ? vendor->initialPrice : 0}};
}

Json State() {
    const ResidentialDistrict* district = ResidentialDistrict::Instance();
    if (district == nullptr) return nullptr;
    const GamePlayManager* manager = GamePlayManager::Instance();
    Json spots = Json::array();
    for (const engine::Ref<EmptySpot>& ref : district->_emptySpots) {
        // Dead references are left out, so a position in this array need not match the index in
        // _emptySpots. Tell spots apart by path.
        if (const EmptySpot* spot = ref.Get()) spots.push_back(Spot(*spot));
    }
    return {{"loaded", district->IsLoaded()},
            {"loadPending", manager != nullptr && manager->IsDistrictLoadPending()},
            {"unloadPending", manager != nullptr && manager->IsDistrictUnloadPending()},
            {"spots", spots}};
}

CommandResult District(const engine::Console::Args& args) {
    if (args.size() != 1 || (args[0] != "load" && args[0] != "unload"))
        return CommandResult::Error("usage: district load|unload");
    ResidentialDistrict* district = ResidentialDistrict::Instance();
    if (district == nullptr) return CommandResult::Error("no residential district in this scene");
    const bool load = args[0] == "load";
    GamePlayManager* manager = GamePlayManager::Instance();
    // A missing manager also takes the direct route below.
    if (manager != nullptr && GeneralData::Instance().OnBoardingComplete()) {
        if (load) {
            manager->Load_RegionVendors(Regions::District, true);
        } else {
            manager->Unload_RegionVendors(Regions::District, true);
        }
    } else if (load) {
        district->LoadVendors();
    } else {
        district->UnLoadVendors();
    }
    // Read after the call, so the pending flags tell a waiting request from a finished one.
    return CommandResult::Ok(State());
}

}  // namespace

void DistrictCommands::Register(engine::World& /*world*/, engine::Console& console) {
    console.AddCommand("district", "district load|unload",
                       [](const engine::Console::Args& args) { return District(args); });
    console.AddStateSection("district", [] { return State(); });
}
