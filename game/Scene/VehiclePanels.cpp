/*
 * Builds the car's detail card, the owned-car button panel and the scene objects of an inspection.
 * The two panel builders lay out labels, bars and buttons, store them in the fields of a view, and
 * bind the clicks to that view's methods through an engine::Ref. The detail card fills a given
 * slot while its inspection alert hangs under the deal root, yet both lead back to the same
 * VehicleDetailView. The deal panel's close button, the garage computer and the seller spots are
 * looked up here, so they have to stand first.
 */
#include "Scene/VehiclePanels.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "General/Enums.h"
#include "General/ReferenceManager.h"
#include "General/SalePurchaseHandler.h"
#include "Scene/ConditionParts.h"
#include "Scene/PanelParts.h"
#include "Scene/SceneHooks.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "UI/Chat/ChatView.h"
#include "UI/UIBuilder.h"
#include "UI/VehicleDetailView.h"
#include "UI/VehicleInteractionView.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleReferences.h"
#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/image/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

using ConditionParts::kCover;
using ConditionParts::kDamage;
using ConditionParts::kDirt;
using PanelParts::kCard;
using PanelParts::Label;
using PanelParts::OnClick;

const glm::vec4 kTitleGrey{0.62f, 0.70f, 0.78f, 1.0f};

// A price row: its title and value; the value text's grandparent is the row.
engine::UIText* PriceRow(engine::World& world, engine::SceneObject* card, const char* name, const char* title,
                         float y) {
    // Rows are 54 high and the card places them 60 apart, which leaves 6 units between neighbours.
    // Title and value are each 300 wide and sit 150 in from opposite ends of the 600 wide row, so
    // each has its own half.
    engine::SceneObject* row = UIBuilder::MakePanel(world, card, name, {0.5f, 0.0f}, {0, y}, {600, 54});
    Label(world, row, "Title", {0.0f, 0.5f}, {150, 0}, {300, 50}, title, 33)->SetColor(kTitleGrey);
    return Label(world, row, "Value", {1.0f, 0.5f}, {-150, 0}, {300, 50}, "", 36);
}

// The view on the panel holds the alert's parts, while the clicks go to the detail card, which
// carries out the inspection. The card comes as a Ref because the clicks fire long after this
// returns.
InspectionAlertView* BuildInspectionAlert(engine::World& world, engine::SceneObject& root,
                                          engine::Ref<VehicleDetailView> card) {
    const PanelParts::TicketAlert alert =
        PanelParts::BuildTicketAlert(world, root, "InspectionAlert", "Inspect the vehicle's condition",
                                     "Inspection tickets:", "Inspect", "Inspect");
    auto* view = alert.panel->AddComponent<InspectionAlertView>();
    view->_txt_inpectionTicketsAvailable = alert.tickets;
    view->_inspectWithTicketButton = &alert.withTicket->GetObject();
    view->_inspectWithAdButton = &alert.withAd->GetObject();
    view->_btn_getMoreInpections = alert.withAd;
    view->showRewardedGrant = SceneHooks::RewardedGrant();
    OnClick(alert.withTicket, card, &VehicleDetailView::InspectVehicle);
    OnClick(alert.withAd, card, &VehicleDetailView::InspectVehicleWithAd);
    OnClick(alert.close, card, &VehicleDetailView::CloseInspectionPopup);
    return view;
}

// One cell of the scanning grid: a faint tint inside, a bright line along two edges.
std::shared_ptr<engine::Texture> GridTexture() {
    constexpr int kSize = 16;
    engine::Bitmap cell(kSize, kSize, {60, 140, 160, 50});
    // Brightens row 0 and column 0, 31 of the 256 texels since they share a corner. The far edges
    // stay tinted because, with Repeat wrapping, the next cell's own row or column 0 closes them;
    // lines on all four edges would come out two texels thick.
    for (int i = 0; i < kSize; ++i) {
        cell.Set(i, 0, {230, 255, 255, 255});
        cell.Set(0, i, {230, 255, 255, 255});
    }
    return std::make_shared<engine::Texture>("GridCell", std::move(cell), engine::Texture::Wrap::Repeat);
}

}  // namespace

// Returns the view, which lives on the slot itself. The slot needs its UIRect beforehand, as the
// view keeps it as its main rect; `chat` may be null, which leaves its hook untouched.
VehicleDetailView* VehiclePanels::BuildDetailCard(engine::World& world, engine::SceneObject& slot,
                                                  engine::SceneObject& dealRoot, ChatView* chat) {
    slot.AddComponent<engine::Image>()->SetColor(kCard);
    auto* card = slot.AddComponent<VehicleDetailView>();
    card->_mainRectTransform = slot.GetComponent<engine::UIRect>();
    card->_txt_name = Label(world, &slot, "Name", {0.5f, 0.0f}, {0, 50}, {600, 60}, "", 45);
    card->_txt_modelYear = Label(world, &slot, "ModelYear", {0.5f, 0.0f}, {-200, 110}, {190, 45}, "", 30);
    card->_txt_mileage = Label(world, &slot, "Mileage", {0.5f, 0.0f}, {0, 110}, {210, 45}, "", 30);
    card->_txt_vehicleType = Label(world, &slot, "VehicleType", {0.5f, 0.0f}, {200, 110}, {190, 45}, "", 30);
    for (engine::UIText* t :
         {card->_txt_modelYear.Get(), card->_txt_mileage.Get(), card->_txt_vehicleType.Get()})
        t->SetColor(kTitleGrey);

    const ConditionParts::CarParts parts = ConditionParts::BuildCarParts(world, &slot, {140, 300});
    card->_carParts = parts.panel;
    card->_partShowAnimation = parts.panel->AddComponent<engine::UIEffect>();
    // Copied in the order of `parts.overlays`, so an index means the same part in both lists.
    card->_partMarkers.assign(parts.overlays.begin(), parts.overlays.end());
    card->_partsDetailLocked = parts.cover;

    engine::SceneObject* condition =
        UIBuilder::MakePanel(world, &slot, "Condition", {0.0f, 0.0f}, {450, 300}, {400, 280});
    Label(world, condition, "DamageTitle", {0.0f, 0.0f}, {100, 40}, {200, 45}, "Damage", 30)
        ->SetColor(kTitleGrey);
    card->_txt_damagePercentage =
        Label(world, condition, "DamagePercentage", {0.0f, 0.0f}, {320, 40}, {120, 45}, "", 33);
    card->_img_damageBarFilled = ConditionParts::Bar(world, condition, "DamageBar", {200, 90}, 360, kDamage);
    Label(world, condition, "DirtTitle", {0.0f, 0.0f}, {100, 160}, {200, 45}, "Dirt", 30)
        ->SetColor(kTitleGrey);
    card->_txt_dirtyPercentage =
        Label(world, condition, "DirtyPercentage", {0.0f, 0.0f}, {320, 160}, {120, 45}, "", 33);
    card->_img_dirtyBarFilled = ConditionParts::Bar(world, condition, "DirtyBar", {200, 210}, 360, kDirt);
    engine::SceneObject* overlay = UIBuilder::MakeFullPanel(world, condition, "LockedOverlay", &kCover);
    Label(world, overlay, "Text", {0.5f, 0.5f}, {0, 0}, {380, 120}, "Inspect to see the condition", 30);
    card->_lockedOverlay = overlay;

    card->_txt_demandPrice = PriceRow(world, &slot, "DemandRow", "Asking price", 500);
    card->_txt_bestPrice = PriceRow(world, &slot, "BestPriceRow", "Best price", 560);
    card->_txt_retailPrice = PriceRow(world, &slot, "RetailRow", "Market value", 620);
    card->_txt_totalExpense = PriceRow(world, &slot, "TotalExpenseRow", "Total expense", 680);

    engine::Ref<VehicleDetailView> ref = card;
    // This button and the repair one below share the same anchor and offset, so they would overlap
    // if both were shown. Both start inactive, and the view holds their objects to switch them on.
    engine::UIButton* inspect =
        UIBuilder::MakeButton(world, &slot, "Inspect", "Inspect", {0.5f, 1.0f}, {0, -60}, {330, 90});
    inspect->GetObject().SetActive(false);
    card->_inspectButton = &inspect->GetObject();
    OnClick(inspect, ref, &VehicleDetailView::ShowVehicleInspectionPopup);
    engine::UIButton* repair = UIBuilder::MakeButton(
        world, &slot, "DriveToRepairShop", "Drive to repair shop", {0.5f, 1.0f}, {0, -60}, {450, 90});
    repair->GetObject().SetActive(false);
    card->_driveToRepairButton = &repair->GetObject();
    OnClick(repair, ref, &VehicleDetailView::DriveToRepairShop);
    // Borrows the deal panel's close button, so the SalePurchaseHandler must be on `dealRoot` with
    // `_closeButton` set before this runs. Otherwise `_crossButton` stays unset, without a log
    // line.
    if (auto* deal = dealRoot.GetComponent<SalePurchaseHandler>(); deal != nullptr && deal->_closeButton)
        card->_crossButton = &deal->_closeButton->GetObject();

    card->_inspectionPopup = BuildInspectionAlert(world, dealRoot, ref);
    card->vehicleInspected = [](Vehicle& vehicle) {
        // Looked up at each call, so the card can be built before the marketplace exists. Meeting
        // cars count from 0; a negative `scheduledMeetingCar` means there is no meeting to mark.
        OnlinePortalManager* marketplace = OnlinePortalManager::Instance();
        if (marketplace != nullptr && vehicle.scheduledMeetingCar >= 0)
            marketplace->SetMeetingInspected(vehicle.scheduledMeetingCar);
    };
    if (chat != nullptr) {
        // Captures the Ref and not the raw pointer, so a chat that outlives the card finds null
        // here and does nothing.
        chat->showVehicleDemand = [ref] {
            if (VehicleDetailView* c = ref.Get()) c->ShowVehicleDemand();
        };
    }
    return card;
}

// Returns the panel still hidden. One table drives the four action buttons; Close is made apart
// because its action takes an argument.
engine::SceneObject* VehiclePanels::BuildInteractionPanel(engine::World& world, engine::SceneObject& canvas) {
    engine::SceneObject* panel =
        UIBuilder::MakePanel(world, &canvas, "VehicleInteractionView", {0.5f, 1.0f}, {0, -150}, {1500, 150});
    panel->SetActive(false);
    auto* view = panel->AddComponent<VehicleInteractionView>();
    engine::Ref<VehicleInteractionView> ref = view;
    struct Entry {
        const char* name;
        const char* label;
        float x;
        engine::Ref<engine::SceneObject> VehicleInteractionView::*slot;
        void (VehicleInteractionView::*action)();
    };
    // Centres lie 360 apart and buttons are 330 wide, which leaves a gap of 30. The two sale
    // buttons share x = 180, so one of them has to be hidden whenever the other shows; Close takes
    // the next place at 540.
    const Entry entries[] = {
        {"Drive", "Drive", -540, &VehicleInteractionView::_btn_drive, &VehicleInteractionView::DriveVehicle},
        {"Detail", "Car Details", -180, &VehicleInteractionView::_btn_detail,
         &VehicleInteractionView::ShowVehicleDetail},
        {"PutOnSale", "Put on sale", 180, &VehicleInteractionView::_btn_putVehicleOnSale,
         &VehicleInteractionView::PutVehicleOnSale},
        {"RemoveFromSale", "Remove from sale", 180, &VehicleInteractionView::_btn_removeVehicleFromSale,
         &VehicleInteractionView::RemoveVehicleFromSale},
    };
    for (const Entry& e : entries) {
        engine::UIButton* button =
            UIBuilder::MakeButton(world, panel, e.name, e.label, {0.5f, 0.5f}, {e.x, 0}, {330, 110});
        view->*e.slot = &button->GetObject();
        OnClick(button, ref, e.action);
    }
    engine::UIButton* close =
        UIBuilder::MakeButton(world, panel, "Close", "X", {0.5f, 0.5f}, {540, 0}, {110, 110});
    close->onClick.Subscribe([ref] {
        if (VehicleInteractionView* v = ref.Get()) v->ClosePanel(true);
    });
    // Found once, by its path, so the garage must be placed before this panel is built, and
    // renaming either object breaks the link.
    view->_computer = world.Find("Garage/Computer");
    return panel;
}

// Run this after the world is built: it gives cameras to the seller spots that stand at that
// moment, and a spot added later gets none here.
void VehiclePanels::BuildInspectionContent(engine::World& world, ReferenceManager& refs) {
    auto grid = std::make_shared<engine::Material>("mat_grid", engine::Color(0.2f, 0.9f, 1.0f, 0.8f));
    grid->shading = engine::Material::Shading::Unlit;
    grid->blend = engine::Material::Blend::Transparent;
    grid->mainTexture = GridTexture();
    grid->textureScale = glm::vec2(0.0f);
    refs.mat_grid = grid;

    // The scanner: a see-through sheet across the car, over the car's middle, that sweeps along it.
    engine::SceneObject* scanner = world.CreateObject(VehicleReferences::kInspectionScannerName);
    auto sheet = ModelParts::Cached("InspectionScannerSheet", [](engine::MeshBuilder& mesh) {
        mesh.AddBox(glm::vec3(0.0f), {0.03f, 2.6f, 2.6f});
    });
    // Created on the first run and kept for the life of the program, so a later scene reuses the
    // same material.
    static const auto kSheet = engine::Material::CreateHighlight(engine::Color(0.3f, 0.95f, 1.0f, 0.45f));
    ModelParts::Add(*scanner, "Sheet", sheet, kSheet, {0.0f, 0.0f, 1.5f}, glm::vec3(0.0f));
    scanner->SetActive(false);
    refs.inspectionScanner = scanner;

    // Each seller spot looks at its car from the front right, above.
    for (EmptySpot* spot : world.FindObjectsOfType<EmptySpot>(true)) {
        if (spot->vc_inspect) continue;
        engine::SceneObject* camera = world.CreateObject("VC_Inspect", &spot->GetObject());
        // Local to the spot, so the view turns with it. With the car at the spot's origin the
        // camera is about 7.2 away on the ground and 2.0 above the point it looks at (2.6 - 0.6),
        // a downward tilt of roughly 16 degrees.
        camera->GetTransform().SetLocalPosition({6.5f, 2.6f, 3.0f});
        auto* virtualCamera = camera->AddComponent<engine::VirtualCamera>(0);
        engine::SceneObject* target =
            spot->vehiclePosition ? spot->vehiclePosition.Get() : &spot->GetObject();
        virtualCamera->SetLookAt(target, {0.0f, 0.6f, 0.0f});
        spot->vc_inspect = virtualCamera;
    }
}
