#pragma once
// VehicleGearbox: which gear the car is in, chosen by the driver or by the automatic.
//
// Gears are -1 (reverse), 0 (neutral) and 1..GearCount(). The ratios and the mode are copied
// from the tuning by Rebuild, so a tuning edit takes effect only when asked. The automatic
// shifts only between forward gears, by the engine speed the wheels impose: up at or above
// shiftUpRpm, down at or below shiftDownRpm (and only when the lower gear would stay under
// shiftUpRpm), at most once per shiftDelay seconds. Reverse and neutral are always chosen by
// the driver (the selector of an automatic). A new gearbox is in first gear.

#include <vector>

#include "engine/physics/VehicleTuning.h"

namespace engine {

class VehicleGearbox {
public:
    // Takes ratios and mode from the tuning; a gear that no longer exists becomes the top gear.
    void Rebuild(const VehicleTuning& tuning);
    bool IsBuilt() const { return built_; }

    bool IsAutomatic() const { return automatic_; }
    int Gear() const { return gear_; }
    int GearCount() const { return static_cast<int>(ratios_.size()); }
    // Ratio of the current gear: negative in reverse, 0 in neutral.
    float Ratio() const;

    // False, and no change, for a gear that does not exist.
    bool SetGear(int gear);
    bool ShiftUp() { return SetGear(gear_ + 1); }
    bool ShiftDown() { return SetGear(gear_ - 1); }

    // Lets the automatic pick a forward gear; `wheelRpm` is the engine speed the wheels
    // impose in the current gear. Does nothing in manual mode.
    void Update(const VehicleTuning& tuning, float seconds, float wheelRpm);

private:
    std::vector<float> ratios_;
    float reverseRatio_ = 0.0f;
    bool automatic_ = true;
    bool built_ = false;
    int gear_ = 1;
    float sinceShift_ = 0.0f;
};

}  // namespace engine
