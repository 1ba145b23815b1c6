#pragma once
// VehicleEngine: whether the engine runs, how fast it turns, and the fuel it burns.
//
// In gear the engine turns with the wheels (never below idle: the clutch slips); in neutral
// it revs freely towards the throttle. It gives its full torque times the throttle below the
// rev limit and none at or above it, and none while stopped. It burns idleFuelConsumption at
// idle, rising with throttle and rpm to fuelConsumption; when the tank runs dry it stops and
// will not start until there is fuel again. A new engine runs, with an unset (full) tank.

#include "engine/physics/VehicleTuning.h"

namespace engine {

class VehicleEngine {
public:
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
