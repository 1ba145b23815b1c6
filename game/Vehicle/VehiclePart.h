#pragma once
// VehiclePart: one damageable body panel of a car (a bumper, the bonnet, a door ...).
//
// A part starts intact at 100 hit points and loses 35 for each accepted hit. After a hit it
// ignores further hits for 0.2 s of game time, so one crash that scrapes along a panel counts
// once; at 0 or below it is wrecked and takes no more hits. Restore puts it back as new: full
// hit points and able to be hit again, also after it had been wrecked.

#include <string_view>

#include "General/Enums.h"
#include "engine/scene/Component.h"

class VehiclePart : public engine::Cloneable<VehiclePart> {
public:
    static constexpr float kImmunitySeconds = 0.2f;

    VehiclePart() = default;
    explicit VehiclePart(::VehiclePartType type) : _vehiclePartType(type) {}

    ::VehiclePartType VehiclePartType() const { return _vehiclePartType; }
    void SetPartType(::VehiclePartType type) { _vehiclePartType = type; }
    int HitPoints() const { return _hitPoints; }
    void SetHitPoints(int hitPoints) { _hitPoints = hitPoints; }
    bool CanReceiveDamage() const { return _canReceiveDamage; }
    bool IsWrecked() const { return _wrecked; }

    // Takes one hit if the part can be hit now. Returns true when the part is wrecked by it.
    bool PartWasDamaged();
    // Accepts hits again (unless the part is wrecked).
    void Set_ReceiveDamageActive();
    // Back to 100 hit points, not wrecked, accepting hits; a pending re-enable is dropped.
    void Restore();
    // Takes the type from the object's trimmed name: the model codes ("FB", "LDF" ...) or the
    // type's own name ("FrontBumper"). Any other name leaves the type as it is.
    void SetVehiclePartType();

    // The part type a name stands for; false when it names none.
    static bool PartTypeFromName(std::string_view name, ::VehiclePartType& type);

    std::string_view TypeName() const override { return "VehiclePart"; }

private:
    ::VehiclePartType _vehiclePartType = ::VehiclePartType::FrontBumper;
    int _hitPoints = 100;
    int _hitPointLossOnHit = 35;
    bool _canReceiveDamage = true;
    bool _wrecked = false;
};
