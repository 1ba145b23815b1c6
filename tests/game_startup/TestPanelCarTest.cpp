// The test panel's free car is recorded as a purchase records a car, so what happens to it is
// kept like any owned car's; and a wipe starts the game again at normal speed.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "General/GeneralData.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePart.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"
#include "support/ReadyCar.h"

namespace {

using Json = nlohmann::json;

using testsupport::ReadyCar;

// Damages one part, saves, restarts and compares the parts read back. The record must hold an
// element for each part from the start, which is checked first.
TEST(TestPanelCar, ItsRecordHoldsEveryBodyPartSoItsDamageSurvivesARestart) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path());
    game.UntilRunning();
    game.Run("testpanel tutorial-done");  // hits count once the tutorial is done
    const Json answer = game.Run("testpanel car 0");
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    Vehicle* car = ReadyCar(game, answer["savedVehicleDataIndex"]);
    ASSERT_NE(car, nullptr);
    VehiclePhysicalStatus& status = *car->PhysicalStatus();
    ASSERT_GT(status.TotalVehicleParts(), 0);

    // One element per part of the model, in its part order, intact.
    const Json record = game.Run("state")["garage"]["vehicles"][0];
    // The sizes must agree before the loop, because index i is used for both the record and the
    // model's part list.
    ASSERT_EQ(record["vehiclePartsIntegrity"].size(), static_cast<std::size_t>(status.TotalVehicleParts()));
    for (int i = 0; i < status.TotalVehicleParts(); ++i) {
        const VehiclePart& part = *status.VehicleParts()[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(record["vehiclePartsIntegrity"][i]["vehiclePartType"],
                  static_cast<int>(part.VehiclePartType()));
        EXPECT_EQ(record["vehiclePartsIntegrity"][i]["hitPoints"], 100);
    }
    EXPECT_EQ(GeneralData::Instance().Cash(), 12000) << "free";

    // A crash into the last part, then the next save (leaving the car writes one).
    VehiclePart& hit = *status.VehicleParts().back().Get();
    const VehiclePartType hitType = hit.VehiclePartType();
    status.VehiclePartWasHit(hit.GetObject());
    // Without a real loss of hit points the comparison after the restart would prove nothing. The
    // type and the remaining points are kept as plain values, and the car is looked up afresh
    // afterwards instead of through the old pointer.
    ASSERT_LT(hit.HitPoints(), 100);
    const int left = hit.HitPoints();
    const engine::Transform& t = car->GetTransform();
    // The car's own current position and heading are passed, so the save leaves it where it
    // stands.
    ASSERT_TRUE(SavedDataHandler::Instance->SaveVehiclePosAndRot(
        car->savedVehicleDataIndex, t.Position(), t.EulerAngles().y, std::nullopt, false, true));

    game.Restart();
    game.UntilRunning();
    Vehicle* again = ReadyCar(game, 0);
    ASSERT_NE(again, nullptr);
    int found = 0;
    for (const auto& ref : again->PhysicalStatus()->VehicleParts()) {
        const VehiclePart& part = *ref.Get();
        // Parts are matched by type, not by position in the list. If two parts share the type that
        // was hit, both are expected back with the reduced points and found becomes 2, which the
        // broken piece count must equal.
        EXPECT_EQ(part.HitPoints(), part.VehiclePartType() == hitType ? left : 100);
        found += part.VehiclePartType() == hitType ? 1 : 0;
    }
    EXPECT_GE(found, 1);
    EXPECT_EQ(again->PhysicalStatus()->BrokenPiecesCount(), found);
}

TEST(TestPanelCar, AWipeAtTenTimesSpeedStartsAgainAtNormalSpeed) {
    testsupport::TempDir dir;
    // The wipe is given while time runs at ten times speed, so a scale carried over into the new
    // scene would show as 10 in the last answer.
    auto a = testsupport::RunSession(dir.Path(),
                                     "testpanel speed 10\nwait 0.5\ntestpanel wipe\nframes 1\nstate\n");
    ASSERT_EQ(a.size(), 5u);
    EXPECT_TRUE(a[2]["ok"]);
    EXPECT_EQ(a[4]["sceneLoads"], 2);
    EXPECT_FLOAT_EQ(a[4]["timeScale"].get<float>(), 1.0f);
}

TEST(TestPanelCar, ABoughtTestCarIsPaidFromTheWalletAndKeepsItsCost) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path());
    game.UntilRunning();
    const int cash = GeneralData::Instance().Cash();
    struct Case {
        const char* line;
        int cost;  // -1: refused
    };
    // A price of 0 is a valid purchase. Refused are a missing, negative or too large amount, a
    // word other than paid, and a position with two of its three numbers.
    for (const Case& c : {Case{"testpanel car 0 paid 4000", 4000}, Case{"testpanel car 1 6 30 90 paid 0", 0},
                          Case{"testpanel car 0 paid", -1}, Case{"testpanel car 0 paid -1", -1},
                          Case{"testpanel car 0 paid 10000001", -1}, Case{"testpanel car 0 cost 10", -1},
                          Case{"testpanel car 0 6 30 paid 10", -1}}) {
        const Json answer = game.Run(c.line);
        ASSERT_EQ(answer["ok"].get<bool>(), c.cost >= 0) << c.line << ": " << answer.dump();
        // A refused command has no record to look up, so the index is read from accepted answers
        // alone.
        if (c.cost < 0) continue;
        const SavedVehicleData* record =
            SavedDataHandler::Instance->RecordAt(answer["savedVehicleDataIndex"]);
        ASSERT_NE(record, nullptr) << c.line;
        EXPECT_EQ(record->totalCost, c.cost) << c.line;
    }
    // The accepted cars cost 4000 + 0, so any charge made by a refused line would show here.
    EXPECT_EQ(GeneralData::Instance().Cash(), cash - 4000);
}

}  // namespace
