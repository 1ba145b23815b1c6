/*
 * Holds the selected gear and shifts it in automatic mode. Rebuild must run before Ratio is used
 * in a forward gear, because the ratios come from there.
 */
#include "engine/physics/VehicleGearbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VehicleGearbox::Rebuild(const VehicleTuning& tuning) {
    ratios_.clear();
    for (float ratio : tuning.gearRatios) ratios_.push_back(std::fabs(ratio));
    reverseRatio_ = std::fabs(tuning.reverseGearRatio);
    automatic_ = tuning.automatic;
    built_ = true;
    // With an empty gear list a forward gear becomes neutral; neutral and reverse stay as they
    // are.
    gear_ = std::min(gear_, GearCount());
    sinceShift_ = 0.0f;
}

float VehicleGearbox::Ratio() const {
    if (gear_ < 0) return -reverseRatio_;
    if (gear_ == 0) return 0.0f;
    return ratios_[static_cast<std::size_t>(gear_ - 1)];
}

bool VehicleGearbox::SetGear(int gear) {
    if (gear < -1 || gear > GearCount()) return false;
    if (gear != gear_) sinceShift_ = 0.0f;
    gear_ = gear;
    return true;
}

void VehicleGearbox::Update(const VehicleTuning& tuning, float seconds, float wheelRpm) {
    sinceShift_ += seconds;
    if (!automatic_ || gear_ < 1 || sinceShift_ < tuning.shiftDelay) return;
    const float ratio = Ratio();
    if (wheelRpm >= tuning.shiftUpRpm && gear_ < GearCount()) {
        SetGear(gear_ + 1);
    } else if (wheelRpm <= tuning.shiftDownRpm && gear_ > 1 && ratio > 0.0f) {
        const float lower = ratios_[static_cast<std::size_t>(gear_ - 2)];
        // Going from ratio 2 to 3 at 2500 rpm would give 3750; with shiftUpRpm at 3500 the shift
        // is refused, as the automatic would then want to shift back up.
        if (wheelRpm * lower / ratio < tuning.shiftUpRpm) SetGear(gear_ - 1);
    }
}

}  // namespace engine
