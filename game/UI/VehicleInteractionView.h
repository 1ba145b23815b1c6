#pragma once
// VehicleInteractionView: the owned-car panel the Interact button opens — Drive, Car Details,
// and Put on sale (in the garage, off sale) or Remove from sale (on sale). Every button
// closes the panel silently when the player no longer holds a car.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class Vehicle;

class VehicleInteractionView : public engine::Component {
public:
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kComputerPanelDelay = 0.8f;
    static constexpr const char* kRemoveQuestion = "Are you sure you want to remove vehicle from sale?";

    engine::Ref<engine::SceneObject> _btn_drive;
    engine::Ref<engine::SceneObject> _btn_detail;
    engine::Ref<engine::SceneObject> _btn_putVehicleOnSale;
    engine::Ref<engine::SceneObject> _btn_removeVehicleFromSale;
    engine::Ref<engine::SceneObject> _btn_driveToRepairShop;
    // What the player turns to for Put on sale: the garage computer (none: no turn).
    engine::Ref<engine::SceneObject> _computer;

    void DriveVehicle();
    void ShowVehicleDetail();
    void PutVehicleOnSale();
    void RemoveVehicleFromSale();
    void RemoveVehicleFromSaleCallBack();
    void ClosePanel(bool playClickSound);

    // The car the player holds now, or null.
    static Vehicle* CurrentVehicle();

    std::string_view TypeName() const override { return "VehicleInteractionView"; }

protected:
    void OnEnable() override;

private:
    void PlayClick() const;
    void Hide();
};
