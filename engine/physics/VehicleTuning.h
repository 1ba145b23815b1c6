#pragma once
// VehicleTuning: every number that makes one car drive the way it does, in one place.
//
// Units are SI unless the name says otherwise (rpm, km/h, degrees, litres). The controller
// reads the tuning at every physics step, so most values may be changed while driving; the
// gear list and gearbox mode take effect on VehicleController::RebuildGears(), and a change in
// the number of wheels rebuilds the wheels at the next step. Wheel positions are local to the
// car's object (+X right, +Y up, +Z forward) and give the wheel centre with the suspension at
// its rest length.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct VehicleTuning {
    struct Wheel {
        glm::vec3 position{0.0f};
        bool steered = false;
        bool driven = false;
        bool handbrake = false;  // held by the handbrake
    };

    // Body
    float mass = 1200.0f;                       // kg
    glm::vec3 centerOfMass{0.0f, -0.3f, 0.0f};  // local; low keeps the car on its wheels

    // Engine
    // The torque curve: engineTorque at maxTorqueRpm, rising to it from idle and falling from
    // it towards the rev limit (see VehicleEngine).
    float engineTorque = 200.0f;   // N·m at full throttle, at maxTorqueRpm
    float minEngineRpm = 900.0f;   // idle
    float maxTorqueRpm = 4500.0f;  // engine speed of the greatest torque
    float maxEngineRpm = 6500.0f;  // no torque at or above (rev limiter)
    float engineBraking = 40.0f;   // N·m held against the wheels when off the throttle in gear

    // Gearbox
    bool automatic = true;
    std::vector<float> gearRatios{3.6f, 2.1f, 1.4f, 1.05f, 0.85f};  // first gear first
    float reverseGearRatio = 3.4f;
    float finalDrive = 3.9f;
    float shiftUpRpm = 5800.0f;    // automatic: shift up at or above
    float shiftDownRpm = 2400.0f;  // automatic: shift down at or below
    float shiftDelay = 0.4f;       // automatic: seconds between two shifts
    // Automatic: the brake pressed anew at a standstill selects reverse, where it drives the car
    // backwards and the throttle brakes; the throttle at a standstill selects drive again.
    bool brakeReverses = false;

    // Brakes (torque per braked wheel at full pedal)
    float brakeTorque = 1000.0f;
    float handbrakeTorque = 1500.0f;
    float rollingResistance = 0.015f;  // share of the car's weight that resists rolling
    float airDrag = 0.4f;              // N per (m/s)² against the car's velocity

    // Steering
    float maxSteeringAngle = 32.0f;  // degrees at full lock
    float steeringSpeed = 160.0f;    // degrees per second the wheels turn towards the input

    // Suspension (stiffness and damping per kilogram of car, as the raycast vehicle takes them)
    float suspensionStiffness = 30.0f;
    float suspensionDamping = 3.5f;      // while extending
    float suspensionCompression = 2.5f;  // while compressing
    float suspensionRestLength = 0.35f;  // m from the mounting point to the wheel centre
    float suspensionTravel = 0.25f;      // m the wheel may move either way from rest
    float rollInfluence = 0.1f;          // 0 keeps side forces at the centre of mass height

    // Wheels
    float wheelRadius = 0.33f;
    float tireGrip = 2.0f;  // friction slip of the raycast vehicle
    std::vector<Wheel> wheels{
        {{-0.8f, -0.1f, 1.3f}, true, false, false},
        {{0.8f, -0.1f, 1.3f}, true, false, false},
        {{-0.8f, -0.1f, -1.3f}, false, true, true},
        {{0.8f, -0.1f, -1.3f}, false, true, true},
    };

    // Limits and fuel
    float speedLimitKmh = 0.0f;  // 0: none
    float fuelTankLitres = 50.0f;
    float fuelConsumption = 30.0f;     // litres per hour at full throttle and maximum rpm
    float idleFuelConsumption = 0.8f;  // litres per hour while the engine idles
};

}  // namespace engine
