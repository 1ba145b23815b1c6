/*
 * Keeps the hit points of one body panel and decides which hits count. An accepted hit closes the
 * part to damage and schedules a delayed call that opens it again, unless the hit wrecked it.
 * Restore undoes both the damage and the pending call. The rest maps object names to part types.
 */
#include "Vehicle/VehiclePart.h"

#include <array>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr const char* kReEnable = "ReceiveDamage";

constexpr std::array<std::pair<std::string_view, VehiclePartType>, 12> kCodes{{
    {"FB", VehiclePartType::FrontBumper},
    {"BB", VehiclePartType::RearBumper},
    {"Bonnet", VehiclePartType::Bonnet},
    {"Digi", VehiclePartType::Digi},
    {"LFF", VehiclePartType::FrontLeftFender},
    {"RFF", VehiclePartType::FrontRightFender},
    {"LFR", VehiclePartType::RearLeftFender},
    {"RFR", VehiclePartType::RearRightFender},
    {"LDF", VehiclePartType::FrontLeftDoor},
    {"RDF", VehiclePartType::FrontRightDoor},
    {"LDR", VehiclePartType::RearLeftDoor},
    {"RDR", VehiclePartType::RearRightDoor},
}};

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool VehiclePart::PartWasDamaged() {
    if (!_canReceiveDamage) return false;
    _canReceiveDamage = false;
    // From 100 the loss of 35 gives 65, then 30, then -5, so the third accepted hit wrecks an
    // intact part.
    _hitPoints -= _hitPointLossOnHit;
    if (_hitPoints <= 0) {
        _wrecked = true;
        return true;
    }
    engine::SceneObject& object = GetObject();
    engine::Ref<VehiclePart> self(this);
    engine::Tweens(*GetWorld())
        .DelayedCall(
            kImmunitySeconds,
            [self] {
                // The part may be gone when the delay ends, so the callback resolves a reference
                // instead of using a raw pointer.
                if (VehiclePart* part = self.Get()) part->Set_ReceiveDamageActive();
            },
            engine::TimeMode::Game, &object, kReEnable);
    return false;
}

void VehiclePart::Set_ReceiveDamageActive() {
    if (!_wrecked) _canReceiveDamage = true;
}

void VehiclePart::Restore() {
    // A call left pending from before the repair would cut short the immunity that follows the
    // next hit.
    if (GetWorld() != nullptr) engine::Tweens(*GetWorld()).CancelDelayedCall(&GetObject(), kReEnable);
    _hitPoints = 100;
    _wrecked = false;
    _canReceiveDamage = true;
}

void VehiclePart::SetVehiclePartType() {
    ::VehiclePartType type{};
    if (PartTypeFromName(GetObject().Name(), type)) _vehiclePartType = type;
}

bool VehiclePart::PartTypeFromName(std::string_view name, ::VehiclePartType& type) {
    const std::string_view trimmed = Trim(name);
    // Codes match exactly, including case, once outer whitespace is trimmed: " FB " is the front
    // bumper, "fb" is not found here.
    for (const auto& [code, partType] : kCodes) {
        if (trimmed == code) {
            type = partType;
            return true;
        }
    }
    if (std::optional<::VehiclePartType> named = EnumFromName<::VehiclePartType>(trimmed)) {
        type = *named;
        return true;
    }
    return false;
}
