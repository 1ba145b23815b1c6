#pragma once
// RepairView: the repair panel opened by talking to the mechanic — the fee of the car to
// repair, a marker on each damaged body part, and the pay button. Paying spends the fee and
// hands the car to the shop, which records the repair at once; the panel then closes and the
// talk ends. Nothing is spent when the shop cannot take the car (no car, several cars, a
// repair already running) or the cash is short (the insufficient-cash alert shows instead).

#include <array>
#include <string_view>

#include "General/Enums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class UIButton;
class UIText;
}  // namespace engine

class RepairView : public engine::Component {
public:
    static constexpr int kParts = 12;

    engine::Ref<engine::UIButton> _btn_repairWithCash;
    engine::Ref<engine::UIButton> _btn_repairWithAd;
    engine::Ref<engine::UIButton> _btn_close;
    engine::Ref<engine::UIText> _txt_repairFee;
    engine::Ref<engine::UIText> _txt_repairWithCashButton;
    // One marker per body part, by VehiclePartType.
    engine::Ref<engine::SceneObject> _bonnet, _frontBumper, _rearBumper, _diggi, _frontLeftFender,
        _frontRightFender, _rearLeftFender, _rearRightFender, _frontLeftDoor, _frontRightDoor, _rearLeftDoor,
        _rearRightDoor;

    engine::Ref<engine::SceneObject>& Marker(VehiclePartType type);
    int RepairFee() const { return _repairFee; }

    void RepairVehicleWithCash();
    void RepairVehicleWithAd();
    void RepairVehicle();
    void ClosePanel(bool playClickSound);
    // Connects the buttons (once, when the panel is built).
    void Bind();

    std::string_view TypeName() const override { return "RepairView"; }

protected:
    void Start() override;

private:
    void PlayClick() const;
    void ShowCarToRepair();

    int _repairFee = 0;
    bool _shown = false;
    bool _closed = false;
};
