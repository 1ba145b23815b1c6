#pragma once
// VehicleEngine: whether the engine runs, how fast it turns, and the fuel it burns.
//
// In gear the engine turns with the wheels (never below idle: the clutch slips); in neutral
// it revs freely towards the throttle. Its torque follows a curve over the engine speed: a
// share kIdleTorqueShare of the full torque at idle, rising (eased) to the full torque at
// maxTorqueRpm, then falling to kLimitTorqueShare at the rev limit, and none at or above the
// limit; times the throttle, and none while stopped. A maxTorqueRpm outside idle..limit is
// taken as the nearer end. It burns idleFuelConsumption at
// idle, rising with throttle and rpm to fuelConsumption; when the tank runs dry it stops and
// will not start until there is fuel again. A new engine runs, with an unset (full) tank.

#include "engine/physics/VehicleTuning.h"

namespace engine {

class VehicleEngine {
public:
    static constexpr float kIdleTorqueShare = 0.6f;
    static constexpr float kLimitTorqueShare = 0.7f;

    // The share (0..1) of engineTorque the curve gives at `rpm`.
    static float TorqueShare(const VehicleTuning& tuning, float rpm);

    bool IsRunning() const { return running_; }
    // False when there is no fuel.
    bool Start(const VehicleTuning& tuning);
    void Stop();

    float Rpm() const { return rpm_; }
    float Fuel(const VehicleTuning& tuning) const { return fuel_ < 0.0f ? tuning.fuelTankLitres : fuel_; }
    // Clamped to 0..tank.
    void SetFuel(const VehicleTuning& tuning, float litres);

    // One step. `wheelRpm` is the speed the wheels impose through the gearbox, or negative
    // in neutral.
    void Update(const VehicleTuning& tuning, float seconds, float throttle, float wheelRpm);
    // Flywheel torque (N·m) for this throttle at the current rpm.
    float Torque(const VehicleTuning& tuning, float throttle) const;

private:
    bool running_ = true;
    float rpm_ = 0.0f;
    float fuel_ = -1.0f;  // negative: the tank as full as the tuning says
};

}  // namespace engine
