/*
 * Exercises the gearbox and the engine on their own, without a car or a physics world, by feeding
 * them a tuning, a time step and an rpm. The gearbox has to be rebuilt from the tuning before use,
 * and then picks gears from the rpm passed to each update. The engine first takes its speed from
 * an update, and its torque and fuel use are checked against that speed.
 */
#include <gtest/gtest.h>

#include "engine/physics/VehicleEngine.h"
#include "engine/physics/VehicleGearbox.h"
#include "engine/physics/VehicleTuning.h"

namespace {

using engine::VehicleEngine;
using engine::VehicleGearbox;
using engine::VehicleTuning;

class GearboxTest : public ::testing::Test {
protected:
    GearboxTest() { gearbox.Rebuild(tuning); }
    // Runs the automatic past its shift delay at a steady rpm.
    void Hold(float rpm) { gearbox.Update(tuning, tuning.shiftDelay, rpm); }

    // Tests that change the ratios or the automatic flag here call Rebuild afterwards to hand them
    // to the gearbox.
    VehicleTuning tuning;
    VehicleGearbox gearbox;
};

TEST_F(GearboxTest, StartsInFirstWithTheTuningsRatios) {
    EXPECT_EQ(gearbox.Gear(), 1);
    EXPECT_EQ(gearbox.GearCount(), 5);
    EXPECT_TRUE(gearbox.IsAutomatic());
    EXPECT_FLOAT_EQ(gearbox.Ratio(), tuning.gearRatios[0]);
    ASSERT_TRUE(gearbox.SetGear(-1));
    // Reverse is gear -1 and has a negative ratio; neutral is gear 0 with a ratio of zero, so it
    // passes on no drive.
    EXPECT_FLOAT_EQ(gearbox.Ratio(), -tuning.reverseGearRatio);
    ASSERT_TRUE(gearbox.SetGear(0));
    EXPECT_EQ(gearbox.Ratio(), 0.0f);
}

TEST_F(GearboxTest, RefusesGearsThatDoNotExist) {
    EXPECT_FALSE(gearbox.SetGear(-2));
    EXPECT_FALSE(gearbox.SetGear(6));
    EXPECT_EQ(gearbox.Gear(), 1);
    ASSERT_TRUE(gearbox.SetGear(-1));
    EXPECT_FALSE(gearbox.ShiftDown());
}

TEST_F(GearboxTest, AutomaticShiftsUpAtTheThresholdOncePerDelay) {
    Hold(tuning.shiftUpRpm - 1.0f);
    EXPECT_EQ(gearbox.Gear(), 1);
    Hold(tuning.shiftUpRpm);
    EXPECT_EQ(gearbox.Gear(), 2);
    // The shift to second restarted the delay. Half of it is not enough, but the second half
    // completes it, so waiting time must add up across updates even while no shift happens.
    gearbox.Update(tuning, tuning.shiftDelay * 0.5f, tuning.shiftUpRpm + 500.0f);
    EXPECT_EQ(gearbox.Gear(), 2);  // too soon after the last shift
    gearbox.Update(tuning, tuning.shiftDelay * 0.5f, tuning.shiftUpRpm + 500.0f);
    EXPECT_EQ(gearbox.Gear(), 3);
    for (int i = 0; i < 5; ++i) Hold(tuning.maxEngineRpm);
    EXPECT_EQ(gearbox.Gear(), 5);  // and no further
}

TEST_F(GearboxTest, AutomaticShiftsDownOnlyWhenTheLowerGearStaysBelowShiftUp) {
    ASSERT_TRUE(gearbox.SetGear(3));
    Hold(tuning.shiftDownRpm + 1.0f);
    EXPECT_EQ(gearbox.Gear(), 3);
    Hold(tuning.shiftDownRpm);
    EXPECT_EQ(gearbox.Gear(), 2);
    // Ratios so far apart that dropping a gear would overrev: stay.
    tuning.gearRatios = {6.0f, 1.0f};
    // Dropping from second to first now multiplies the engine speed by 6 / 1, so 2000 rpm would
    // become 12000. The down-shift threshold alone must not trigger the shift.
    gearbox.Rebuild(tuning);
    ASSERT_TRUE(gearbox.SetGear(2));
    Hold(tuning.shiftDownRpm);
    EXPECT_EQ(gearbox.Gear(), 2);
}

TEST_F(GearboxTest, ManualModeAndTheReverseAndNeutralSelectorsAreLeftAlone) {
    for (int gear : {-1, 0}) {
        ASSERT_TRUE(gearbox.SetGear(gear));
        Hold(tuning.maxEngineRpm);
        EXPECT_EQ(gearbox.Gear(), gear);
    }
    tuning.automatic = false;
    gearbox.Rebuild(tuning);
    ASSERT_TRUE(gearbox.SetGear(1));
    Hold(tuning.maxEngineRpm);
    EXPECT_EQ(gearbox.Gear(), 1);
    EXPECT_TRUE(gearbox.ShiftUp());
    EXPECT_EQ(gearbox.Gear(), 2);
}

TEST(VehicleEngineTest, TorqueFollowsThrottleAndStopsAtTheRevLimit) {
    VehicleTuning tuning;
    VehicleEngine engine;
    // The last argument is the rpm the drivetrain imposes. The engine follows it between idle and
    // limit and is clamped outside that range; Torque then works from the stored speed, so Update
    // has to come first.
    engine.Update(tuning, 0.02f, 1.0f, tuning.maxTorqueRpm);
    EXPECT_EQ(engine.Rpm(), tuning.maxTorqueRpm);
    EXPECT_FLOAT_EQ(engine.Torque(tuning, 0.5f), 0.5f * tuning.engineTorque);
    engine.Update(tuning, 0.02f, 1.0f, 100.0f);
    EXPECT_EQ(engine.Rpm(), tuning.minEngineRpm);  // the clutch keeps it at idle
    engine.Update(tuning, 0.02f, 1.0f, tuning.maxEngineRpm + 500.0f);
    EXPECT_EQ(engine.Rpm(), tuning.maxEngineRpm);
    EXPECT_EQ(engine.Torque(tuning, 1.0f), 0.0f);
    engine.Stop();
    engine.Update(tuning, 0.02f, 1.0f, 3000.0f);
    EXPECT_EQ(engine.Rpm(), 0.0f);
    EXPECT_EQ(engine.Torque(tuning, 1.0f), 0.0f);
}

TEST(VehicleEngineTest, TorquePeaksAtTheSpeedOfMaximumTorque) {
    VehicleTuning tuning;
    tuning.minEngineRpm = 800.0f;
    tuning.maxTorqueRpm = 5000.0f;
    tuning.maxEngineRpm = 6500.0f;
    struct Case {
        float rpm;
        float share;
    };
    // Below the peak the gain flattens out: 2900 is halfway from 800 to 5000, giving 1 - 0.5² =
    // 0.75 of the rise and a share of 0.9. Above it the loss grows with the square: 5750 is
    // halfway to 6500, so 1 - 0.3 · 0.25 = 0.925. At the limit torque cuts to zero.
    const Case cases[] = {
        {800.0f, VehicleEngine::kIdleTorqueShare},
        {2900.0f, 0.6f + 0.4f * 0.75f},
        {5000.0f, 1.0f},
        {5750.0f, 1.0f - 0.3f * 0.25f},
        {6499.0f, 0.7f},
        {6500.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpm);
        VehicleEngine engine;
        engine.Update(tuning, 0.02f, 1.0f, c.rpm);
        ASSERT_EQ(engine.Rpm(), c.rpm);
        EXPECT_NEAR(engine.Torque(tuning, 1.0f), c.share * tuning.engineTorque, 0.002f * tuning.engineTorque);
    }
    // Moving the peak moves the curve: at 3000 rpm a low peak already gives the full torque.
    tuning.maxTorqueRpm = 3000.0f;
    EXPECT_FLOAT_EQ(VehicleEngine::TorqueShare(tuning, 3000.0f), 1.0f);
    EXPECT_LT(VehicleEngine::TorqueShare(tuning, 5000.0f), 1.0f);
    // A peak outside idle..limit is taken as the nearer end.
    tuning.maxTorqueRpm = 100.0f;
    EXPECT_FLOAT_EQ(VehicleEngine::TorqueShare(tuning, 800.0f), 1.0f);
}

TEST(VehicleEngineTest, NeutralRevsTowardsTheThrottle) {
    VehicleTuning tuning;
    VehicleEngine engine;
    // A negative rpm means that no wheels drive the engine. Four seconds is long enough to reach
    // the target, which at half throttle lies midway between idle and limit.
    for (int i = 0; i < 200; ++i) engine.Update(tuning, 0.02f, 0.5f, -1.0f);
    EXPECT_FLOAT_EQ(engine.Rpm(), 0.5f * (tuning.minEngineRpm + tuning.maxEngineRpm));
}

TEST(VehicleEngineTest, BurnsFuelByLoadAndStopsWhenDry) {
    VehicleTuning tuning;
    tuning.idleFuelConsumption = 1.8f;  // litres an hour
    VehicleEngine engine;
    EXPECT_EQ(engine.Fuel(tuning), tuning.fuelTankLitres);
    engine.SetFuel(tuning, 1.0f);
    // The hourly rate is spread over seconds: 1.8 · 2 / 3600 = 0.001 litres, leaving 0.999.
    for (int i = 0; i < 100; ++i) engine.Update(tuning, 0.02f, 0.0f, -1.0f);  // two seconds at idle
    EXPECT_NEAR(engine.Fuel(tuning), 1.0f - 1.8f * 2.0f / 3600.0f, 1e-5f);
    engine.SetFuel(tuning, 0.0005f);
    // The speed stays 1 rpm under the limit because torque is zero at the limit itself. The count
    // of 100 ends the loop even if the engine fails to run dry.
    for (int i = 0; i < 100 && engine.IsRunning(); ++i)
        engine.Update(tuning, 0.02f, 1.0f, tuning.maxEngineRpm - 1.0f);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(engine.Fuel(tuning), 0.0f);
    EXPECT_FALSE(engine.Start(tuning));
    engine.SetFuel(tuning, 500.0f);
    EXPECT_EQ(engine.Fuel(tuning), tuning.fuelTankLitres);
    EXPECT_TRUE(engine.Start(tuning));
}

}  // namespace
