#include "Vehicle/VehicleOwnershipBadge.h"

#include "General/SavedVehicleData.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleReferences.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/animation/AimConstraint.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIText.h"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::UIText>& ref, const std::string& text) {
    if (engine::UIText* field = ref.Get()) field->SetText(text);
}

}  // namespace

void VehicleOwnershipBadge::ShowOwnershipBadge(const Vehicle& vehicle) {
    SetShown(_badge_purchased, false);
    SetShown(_badge_forSale, false);
    SetShown(_badge_notForSale, false);
    if (vehicle.currentRegion == Regions::Garage) {
        const SavedVehicleData* record = vehicle.SavedVehicleData();
        SetShown(record != nullptr && record->salePrice > 0 ? _badge_forSale : _badge_notForSale, true);
    } else {
        std::string title = kPurchased;
        std::string detail = kTakeToGarage;
        if (vehicle.vehicleIsInRepairShop) {
            const VehiclePhysicalStatus* status = vehicle.PhysicalStatus();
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
    if (const VehicleRegistry* entry = vehicle.VehicleRegistry()) {
        const std::string name = engine::Format("{0}\n{1}", entry->manufacturerName, entry->vehicleName);
        for (const engine::Ref<engine::UIText>& field : _txt_vehicleNames) SetText(field, name);
    }
    if (engine::AimConstraint* aim = _aimConstraint.Get(); aim != nullptr && aim->Target() == nullptr) {
        aim->SetTarget(VehicleReferences::MainCamera(*GetWorld()));
    }
    GetObject().SetActive(true);
}

void VehicleOwnershipBadge::HideOwnershipBadge() { GetObject().SetActive(false); }

engine::SceneObject* VehicleOwnershipBadge::ShownBadge() const {
    if (!GetObject().IsActiveSelf()) return nullptr;
    for (const engine::Ref<engine::SceneObject>* badge :
         {&_badge_purchased, &_badge_forSale, &_badge_notForSale}) {
        if (engine::SceneObject* object = badge->Get(); object != nullptr && object->IsActiveSelf())
            return object;
    }
    return nullptr;
}

std::string VehicleOwnershipBadge::Title() const {
    const engine::UIText* field = _txt_purchasedTitle.Get();
    return field != nullptr ? field->Text() : std::string();
}

std::string VehicleOwnershipBadge::Detail() const {
    const engine::UIText* field = _txt_purchasedDetail.Get();
    return field != nullptr ? field->Text() : std::string();
}
