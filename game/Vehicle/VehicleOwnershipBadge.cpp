/*
 * Builds and fills the sign that floats at a car and tells whether it is bought, for sale or not
 * for sale. Build makes the whole badge once, as three cards stacked on one canvas, and leaves
 * everything hidden. ShowOwnershipBadge then picks one card from the car's region, sale record and
 * damage, fills in the texts and switches the badge on. Visibility has two levels, the badge
 * object and the card on it, and ShownBadge reports a card only when both are active.
 */
#include "Vehicle/VehicleOwnershipBadge.h"

#include "General/SavedVehicleData.h"
#include "UI/UIBuilder.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleReferences.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/animation/AimConstraint.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

// The badge holds its parts through Refs; a part that is gone is skipped without an error, here
// and in SetText.
void SetShown(const engine::Ref<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::UIText>& ref, const std::string& text) {
    if (engine::UIText* field = ref.Get()) field->SetText(text);
}

const glm::vec4 kPurchasedCard{0.10f, 0.12f, 0.16f, 0.88f};
const glm::vec4 kForSaleCard{0.10f, 0.45f, 0.22f, 0.9f};
const glm::vec4 kNotForSaleCard{0.28f, 0.30f, 0.34f, 0.88f};
const glm::vec4 kDetailColor{0.80f, 0.86f, 0.93f, 1.0f};

// A card stretched over the badge canvas, hidden until shown.
engine::SceneObject* AddCard(engine::World& world, engine::SceneObject& canvas, const char* name,
                             const glm::vec4& color) {
    engine::SceneObject* card = UIBuilder::MakeFullPanel(world, &canvas, name, &color);
    // The card is for display only, so it must not catch pointer rays meant for something behind
    // it.
    card->GetComponent<engine::Image>()->SetRaycastTarget(false);
    card->SetActive(false);
    return card;
}

// A line of text across the card, `top` to `top + height` pixels from its top edge.
engine::UIText* AddLine(engine::World& world, engine::SceneObject& card, const char* name, float top,
                        float height, float fontSize) {
    // The holder is placed by its centre, measured from the card's top edge: top 12 and height 76
    // put the centre at 50 and the line at 12 to 88. The width leaves 15 pixels free on either
    // side.
    engine::SceneObject* holder =
        UIBuilder::MakePanel(world, &card, name, {0.5f, 0.0f}, {0.0f, top + height * 0.5f},
                             {VehicleOwnershipBadge::kCanvasSize.x - 30.0f, height});
    return UIBuilder::MakeText(world, holder, "Text", "", fontSize);
}

}  // namespace

VehicleOwnershipBadge* VehicleOwnershipBadge::Build(engine::World& world, engine::SceneObject& parent,
                                                    const glm::vec3& localPosition) {
    engine::SceneObject* object = UIBuilder::MakeWorldBillboard(
        world, parent, "OwnershipBadge", localPosition, kCanvasSize, kWorldUnitsPerPixel);
    auto* badge = object->AddComponent<VehicleOwnershipBadge>();
    auto* aim = object->GetComponent<engine::AimConstraint>();
    // The constraint comes with the billboard. It gets its camera later, when the badge is shown.
    badge->_aimConstraint = aim;

    engine::SceneObject* purchased = AddCard(world, *object, "Purchased", kPurchasedCard);
    engine::SceneObject* forSale = AddCard(world, *object, "ForSale", kForSaleCard);
    engine::SceneObject* notForSale = AddCard(world, *object, "NotForSale", kNotForSaleCard);
    badge->_badge_purchased = purchased;
    badge->_badge_forSale = forSale;
    badge->_badge_notForSale = notForSale;
    // The lines are stacked by hand: title 12 to 88, detail 90 to 138, name 142 to 238. Raising
    // one height means moving the lines below it.
    badge->_txt_purchasedTitle = AddLine(world, *purchased, "Title", 12.0f, 76.0f, 58.0f);
    engine::UIText* detail = AddLine(world, *purchased, "Detail", 90.0f, 48.0f, 30.0f);
    detail->SetColor(kDetailColor);
    badge->_txt_purchasedDetail = detail;
    AddLine(world, *forSale, "Label", 12.0f, 100.0f, 64.0f)->SetText(kForSale);
    AddLine(world, *notForSale, "Label", 12.0f, 100.0f, 64.0f)->SetText(kNotForSale);
    // Each card has its own name field because a hidden card hides its children too; all three
    // fields are kept in one list and filled together.
    for (engine::SceneObject* card : {purchased, forSale, notForSale}) {
        engine::UIText* name = AddLine(world, *card, "Name", 142.0f, 96.0f, 34.0f);
        name->SetColor(kDetailColor);
        badge->_txt_vehicleNames.emplace_back(name);
    }
    object->SetActive(false);
    return badge;
}

void VehicleOwnershipBadge::ShowOwnershipBadge(const Vehicle& vehicle) {
    // All cards go off first, since the badge may still show the card of an earlier call and the
    // cards cover each other.
    SetShown(_badge_purchased, false);
    SetShown(_badge_forSale, false);
    SetShown(_badge_notForSale, false);
    // In the garage the sale price decides: a missing record or a price of 0 means not for sale.
    if (vehicle.currentRegion == Regions::Garage) {
        const SavedVehicleData* record = vehicle.SavedVehicleData();
        SetShown(record != nullptr && record->salePrice > 0 ? _badge_forSale : _badge_notForSale, true);
    } else {
        // The texts for a bought car outside the garage, which the repair shop case below may
        // replace.
        std::string title = kPurchased;
        std::string detail = kTakeToGarage;
        if (vehicle.vehicleIsInRepairShop) {
            const VehiclePhysicalStatus* status = vehicle.PhysicalStatus();
            // A car without a physical status counts as undamaged. Only the title changes here;
            // the advice to take the car to the garage still fits a repaired one.
            if (status == nullptr || status->BrokenPiecesCount() == 0) {
                title = kRepaired;
            } else {
                title = kDamaged;
                detail = kTalkToRepairManager;
            }
        }
        SetText(_txt_purchasedTitle, title);
        SetText(_txt_purchasedDetail, detail);
        SetShown(_badge_purchased, true);
    }
    // Without a catalogue entry the name fields keep whatever text they had.
    if (const VehicleRegistry* entry = vehicle.VehicleRegistry()) {
        const std::string name = engine::Format("{0}\n{1}", entry->manufacturerName, entry->vehicleName);
        for (const engine::Ref<engine::UIText>& field : _txt_vehicleNames) SetText(field, name);
    }
    // Set at most once while the target lives. As long as there is none, each showing tries again,
    // which covers a badge built before the camera existed.
    if (engine::AimConstraint* aim = _aimConstraint.Get(); aim != nullptr && aim->Target() == nullptr) {
        aim->SetTarget(VehicleReferences::MainCamera(*GetWorld()));
    }
    // Switched on last, when card and texts are already right.
    GetObject().SetActive(true);
}

// Only the badge object is switched off; the chosen card stays active beneath it.
void VehicleOwnershipBadge::HideOwnershipBadge() { GetObject().SetActive(false); }

engine::SceneObject* VehicleOwnershipBadge::ShownBadge() const {
    // Needed because of that leftover card: without this test a hidden badge would still report
    // one.
    if (!GetObject().IsActiveSelf()) return nullptr;
    for (const engine::Ref<engine::SceneObject>* badge :
         {&_badge_purchased, &_badge_forSale, &_badge_notForSale}) {
        if (engine::SceneObject* object = badge->Get(); object != nullptr && object->IsActiveSelf())
            return object;
    }
    return nullptr;
}

// Gives the purchased card's text whichever card is showing, so after a garage badge it may be
// left from an earlier showing. Ask ShownBadge first when that matters; the same goes for Detail.
std::string VehicleOwnershipBadge::Title() const {
    const engine::UIText* field = _txt_purchasedTitle.Get();
    return field != nullptr ? field->Text() : std::string();
}

std::string VehicleOwnershipBadge::Detail() const {
    const engine::UIText* field = _txt_purchasedDetail.Get();
    return field != nullptr ? field->Text() : std::string();
}
