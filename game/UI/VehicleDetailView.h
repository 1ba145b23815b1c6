#pragma once
// VehicleDetailView: the car's detail card in the deal panel. Buying, it shows the seller's
// car with its asking price and, once inspected (or with inspection unlocked), the damaged
// parts, damage and dirt and the seller's best price; selling, or opened on an owned car, the
// car's total expense, market value, condition and, in a sale, the asking price.
//
// Inspecting costs a ticket, spent and granted by the inspection pop-up (InspectionAlertView),
// and runs the game manager's inspection sequence, which ends in VehicelScanComplete. A ticket
// is spent only when no scan runs and the car is not yet inspected, so a second request (a
// second grant, a quick double tap) spends nothing.
// The condition (ConditionReadout) and the price counts run on tweens owned by the card, so they
// end with it.

#include <functional>
#include <string_view>
#include <vector>

#include "General/SavedVehicleData.h"
#include "UI/ConditionReadout.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
class UIEffect;
class UIRect;
class UIText;
}  // namespace engine
class InspectionAlertView;
class Vehicle;

class VehicleDetailView : public engine::Component {
public:
    static constexpr float kRevealSeconds = 1.0f;
    static constexpr float kHighlightScale = 1.2f;
    static constexpr float kHighlightUpSeconds = 0.25f;
    static constexpr float kHighlightCountSeconds = 1.0f;
    static constexpr float kBottomMargin = 30.0f;  // the card opened on an owned car

    engine::Ref<engine::UIRect> _mainRectTransform;
    engine::Ref<engine::UIText> _txt_name, _txt_modelYear, _txt_mileage, _txt_vehicleType;
    engine::Ref<engine::SceneObject> _lockedOverlay;
    engine::Ref<engine::Image> _img_damageBarFilled;
    engine::Ref<engine::UIText> _txt_damagePercentage;
    engine::Ref<engine::Image> _img_dirtyBarFilled;
    engine::Ref<engine::UIText> _txt_dirtyPercentage;
    engine::Ref<engine::SceneObject> _carParts;
    // One marker per part type, indexed by VehiclePartType.
    std::vector<engine::Ref<engine::SceneObject>> _partMarkers;
    engine::Ref<engine::SceneObject> _partsDetailLocked;
    engine::Ref<engine::UIEffect> _partShowAnimation;
    // Each row is the text's grandparent object.
    engine::Ref<engine::UIText> _txt_retailPrice, _txt_bestPrice, _txt_demandPrice, _txt_totalExpense;
    engine::Ref<engine::SceneObject> _inspectButton, _driveToRepairButton, _crossButton;
    engine::Ref<InspectionAlertView> _inspectionPopup;
    int _vehiclePriceDemand = 0;
    // The player paid to inspect `vehicle` (the marketplace keeps it for a meeting's car); empty
    // does nothing more.
    std::function<void(Vehicle& vehicle)> vehicleInspected;

    void ShowVehicleDetailToBuy(Vehicle& vehicle);
    void ShowVehicleDetail(Vehicle& vehicle);
    void ResetDamagedPartData();
    void LoadDamagedPartData(const std::vector<VehiclePartIntegrity>& vehicleParts, int dirtyValue);
    void ShowBestPrice(int bestPrice);
    void ShowVehicleDemand();
    void ShowVehicleInspectionPopup();
    void CloseInspectionPopup();
    void InspectVehicle();
    void InspectVehicleWithAd();
    void InspectRewardForwatchingRV();
    void VehicelScanComplete();
    void DriveToRepairShop();

    // The car the card shows (the seller's, the buyer's or the player's), or null.
    Vehicle* ShownVehicle() const { return _vehicle.Get(); }
    bool Inspectable() const;

    std::string_view TypeName() const override { return "VehicleDetailView"; }

protected:
    void Start() override;

private:
    void PlayClick() const;
    void IdentityLines(const Vehicle& vehicle);
    void ShowCondition(const Vehicle& vehicle);
    void PlayReveal();
    ConditionReadout::Widgets ConditionWidgets() const;
    // Marks the car inspected, tells vehicleInspected and starts the game manager's sequence.
    std::function<void()> StartInspection();
    void Highlight(engine::UIText* text, int amount);

    engine::Ref<Vehicle> _vehicle;
    ConditionReadout _conditionReadout;
};
