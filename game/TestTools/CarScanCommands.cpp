/*
 * Reports the car inspection as one JSON state section, reading the scene afresh at each request
 * and changing nothing. The card is reached from the reference manager through the deal handler,
 * and the car body through the car that card shows, so without a card there is no body either.
 * Scanner and cameras are looked up in the world, independent of the card. Whatever cannot be
 * found is reported as null, which keeps the keys of the section the same in each state.
 */
#include "TestTools/CarScanCommands.h"

#include <nlohmann/json.hpp>

#include "General/Enums.h"
#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "General/SalePurchaseHandler.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "UI/VehicleDetailView.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleReferences.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

namespace {

using Json = nlohmann::json;

// Null means there is no text object, which differs from an empty string, a text object showing
// nothing.
Json Text(const engine::Ref<engine::UIText>& text) { return text ? Json(text->Text()) : Json(nullptr); }
Json Fill(const engine::Ref<engine::Image>& image) {
    return image ? Json(image->GetFillAmount()) : Json(nullptr);
}
// Reads the object's own switch, not its parents': a button switched on under a hidden panel still
// gives true.
Json Shown(const engine::SceneObject* object) {
    return object != nullptr ? Json(object->IsActiveSelf()) : Json(nullptr);
}
// The row is two levels above its text: text, holder, row. A change to that nesting in the card
// makes this report another object, or null when a level is missing.
Json RowShown(const engine::Ref<engine::UIText>& text) {
    const engine::SceneObject* holder = text ? text->GetObject().Parent() : nullptr;
    return Shown(holder != nullptr ? holder->Parent() : nullptr);
}

// Builds the card's part of the section from its texts, bars, rows, markers and buttons. A card
// that shows no car still reports the rest, with vehicle null.
Json CardState(const VehicleDetailView& card) {
    Json markers = Json::array();
    for (std::size_t i = 0; i < card._partMarkers.size(); ++i) {
        const engine::SceneObject* marker = card._partMarkers[i].Get();
        // The marker's position in the list is its VehiclePartType value, so the list must stay in
        // the enum's order or the wrong part names are reported.
        if (marker != nullptr && marker->IsActiveSelf())
            markers.push_back(EnumName(static_cast<VehiclePartType>(i)));
    }
    const Vehicle* car = card.ShownVehicle();
    return {
        {"vehicle", car != nullptr ? Json(car->GetObject().Path()) : Json(nullptr)},
        {"name", Text(card._txt_name)},
        {"modelYear", Text(card._txt_modelYear)},
        {"mileage", Text(card._txt_mileage)},
        {"vehicleType", Text(card._txt_vehicleType)},
        {"damage", Text(card._txt_damagePercentage)},
        {"damageBar", Fill(card._img_damageBarFilled)},
        {"dirt", Text(card._txt_dirtyPercentage)},
        {"dirtBar", Fill(card._img_dirtyBarFilled)},
        {"demandPrice", Text(card._txt_demandPrice)},
        {"bestPrice", Text(card._txt_bestPrice)},
        {"retailPrice", Text(card._txt_retailPrice)},
        {"totalExpense", Text(card._txt_totalExpense)},
        {"rows",
         {{"demand", RowShown(card._txt_demandPrice)},
          {"best", RowShown(card._txt_bestPrice)},
          {"retail", RowShown(card._txt_retailPrice)},
          {"totalExpense", RowShown(card._txt_totalExpense)}}},
        {"damagedParts", markers},
        {"partsLocked", Shown(card._partsDetailLocked.Get())},
        {"lockedOverlay", Shown(card._lockedOverlay.Get())},
        {"inspectButton", Shown(card._inspectButton.Get())},
        {"driveToRepairButton", Shown(card._driveToRepairButton.Get())},
        {"crossButton", Shown(card._crossButton.Get())},
        {"inspectionAlert", Shown(card._inspectionPopup ? &card._inspectionPopup->GetObject() : nullptr)}};
}

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Assembles the section. Each link of a lookup is tested before the next is followed, since this
// may be asked at any moment, also with no deal open.
Json State(const engine::World& world) {
    const GamePlayManager* game = GamePlayManager::Instance();
    Json state = {{"step", game != nullptr ? game->InspectionStep() : 0},
                  {"running", game != nullptr && game->InspectionRunning()}};
    const ReferenceManager* refs = ReferenceManager::Instance();
    const SalePurchaseHandler* deal = refs != nullptr ? refs->salePurchaseHandler.Get() : nullptr;
    const engine::SceneObject* slot = deal != nullptr ? deal->vehicleDetailView.Get() : nullptr;
    const VehicleDetailView* card = slot != nullptr ? slot->GetComponent<VehicleDetailView>() : nullptr;
    state["card"] = card != nullptr ? CardState(*card) : Json(nullptr);
    const engine::SceneObject* scanner = world.Find(VehicleReferences::kInspectionScannerName);
    // The scanner may not be found by name from the world, so each spot is searched below itself
    // as well. The loop does not stop at a hit: with scanners under several spots, the last one
    // visited is reported.
    if (scanner == nullptr) {
        for (const EmptySpot* spot : world.FindObjectsOfType<EmptySpot>(true)) {
            const engine::SceneObject* found =
                spot->GetObject().Find(VehicleReferences::kInspectionScannerName);
            if (found != nullptr) scanner = found;
        }
    }
    state["scanner"] = scanner != nullptr ? Json{{"path", scanner->Path()},
                                                 {"shown", scanner->IsActiveInHierarchy()},
                                                 {"position", Vec(scanner->GetTransform().Position())}}
                                          : Json(nullptr);
    Json cameras = Json::array();
    for (const EmptySpot* spot : world.FindObjectsOfType<EmptySpot>(true)) {
        // A priority above 0 counts as switched on: 0 is left out, 1 is listed. More than one path
        // here means several spots have their inspection camera raised at once.
        if (spot->vc_inspect && spot->vc_inspect->Priority() > 0)
            cameras.push_back(spot->vc_inspect->GetObject().Path());
    }
    state["inspectCamerasOn"] = cameras;
    // The camera the brain really follows, which can differ from the list above, as that list
    // looks at priorities alone.
    const engine::SceneObject* mainCamera = VehicleReferences::MainCamera(world);
    const auto* brain = mainCamera != nullptr ? mainCamera->GetComponent<engine::CameraBrain>() : nullptr;
    const engine::VirtualCamera* live = brain != nullptr ? brain->ActiveCamera() : nullptr;
    state["liveCamera"] = live != nullptr ? Json(live->GetObject().Path()) : Json(nullptr);
    const Vehicle* car = card != nullptr ? card->ShownVehicle() : nullptr;
    const VehiclePhysicalStatus* status = car != nullptr ? car->PhysicalStatus() : nullptr;
    const engine::MeshRenderer* body = status != nullptr ? status->Vehicle_skinnedMesh() : nullptr;
    if (body != nullptr) {
        Json materials = Json::array();
        // An empty material slot is kept as null, so the position in the list stays the slot
        // number on the mesh.
        for (int i = 0; i < body->MaterialCount(); ++i) {
            const auto material = body->GetSharedMaterial(i);
            materials.push_back(material != nullptr ? Json(material->Name()) : Json(nullptr));
        }
        state["body"] = {{"path", body->GetObject().Path()},
                         {"layer", body->GetObject().Layer()},
                         {"materials", materials}};
    } else {
        state["body"] = nullptr;
    }
    return state;
}

}  // namespace

// The section holds a pointer to the world, so the world must outlive its use.
void CarScanCommands::Register(engine::World& world, engine::Console& console) {
    console.AddStateSection("inspection", [w = &world] { return State(*w); });
}
