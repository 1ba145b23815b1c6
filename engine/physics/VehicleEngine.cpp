/*
 * Tracks one engine's speed, fuel and torque. Update comes first in a step: it sets the rpm that
 * Torque then reads, and stops the engine when the fuel is gone, after which Torque returns 0
 * until Start succeeds.
 */
#include "engine/physics/VehicleEngine.h"

#include <algorithm>

namespace engine {

bool VehicleEngine::Start(const VehicleTuning& tuning) {
    if (Fuel(tuning) <= 0.0f) return false;
    // Starting an engine that already runs keeps its rpm.
    if (!running_) rpm_ = tuning.minEngineRpm;
    running_ = true;
    return true;
}

void VehicleEngine::Stop() {
    running_ = false;
    rpm_ = 0.0f;
}

void VehicleEngine::SetFuel(const VehicleTuning& tuning, float litres) {
    fuel_ = std::clamp(litres, 0.0f, std::max(tuning.fuelTankLitres, 0.0f));
}

void VehicleEngine::Update(const VehicleTuning& tuning, float seconds, float throttle, float wheelRpm) {
    if (running_ && Fuel(tuning) <= 0.0f) Stop();
    if (!running_) return;
    const float idle = tuning.minEngineRpm;
    const float top = std::max(tuning.maxEngineRpm, idle);
    if (wheelRpm < 0.0f) {
        // Free revving: the needle moves at most twice the rev range a second.
        const float target = idle + throttle * (top - idle);
        const float step = 2.0f * (top - idle) * seconds;
        rpm_ = std::clamp(rpm_ + std::clamp(target - rpm_, -step, step), idle, top);
    } else {
        rpm_ = std::clamp(wheelRpm, idle, top);
    }
    const float load = top > 0.0f ? throttle * rpm_ / top : 0.0f;
    const float perHour =
        tuning.idleFuelConsumption + (tuning.fuelConsumption - tuning.idleFuelConsumption) * load;
    // Consumption is per hour: 36 litres an hour burn 0.01 litres in a second. The first pass also
    // replaces the negative full-tank marker with a real amount.
    fuel_ = std::max(0.0f, Fuel(tuning) - perHour * seconds / 3600.0f);
    if (fuel_ <= 0.0f) Stop();
}

float VehicleEngine::TorqueShare(const VehicleTuning& tuning, float rpm) {
    const float idle = tuning.minEngineRpm;
    const float top = std::max(tuning.maxEngineRpm, idle);
    if (rpm >= top) return 0.0f;
    const float peak = std::clamp(tuning.maxTorqueRpm, idle, top);
    if (rpm <= peak) {
        if (peak <= idle) return 1.0f;
        const float t = std::clamp((rpm - idle) / (peak - idle), 0.0f, 1.0f);
        // Halfway from idle to the peak, t is 0.5, eased is 0.75 and the share is 0.6 + 0.4 * 0.75
        // = 0.9.
        const float eased = t * (2.0f - t);  // steep off idle, flat at the peak
        return kIdleTorqueShare + (1.0f - kIdleTorqueShare) * eased;
    }
    // The returns above leave peak below top here, so the divisor is positive. Halfway to the
    // limit the share is 1 - 0.3 * 0.25 = 0.925.
    const float t = (rpm - peak) / (top - peak);
    return 1.0f - (1.0f - kLimitTorqueShare) * t * t;
}

float VehicleEngine::Torque(const VehicleTuning& tuning, float throttle) const {
    if (!running_) return 0.0f;
    return tuning.engineTorque * TorqueShare(tuning, rpm_) * std::clamp(throttle, 0.0f, 1.0f);
}

}  // namespace engine
