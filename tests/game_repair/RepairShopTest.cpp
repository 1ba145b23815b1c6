// The repair shop in the game's own scene: the cars its trigger lists, the Talk button's three
// alerts, the repair time by broken parts, paying (short of cash, and once), the repair recorded
// at the payment, one repair at a time, the car held from preparation to hand-back, and a car
// that goes in the middle of its repair.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AI_Bots/AI_RepairManager.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ResourceHandler.h"
#include "General/SavedDataHandler.h"
#include "Repair/RepairHandler.h"
#include "Repair/RepairView.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleOwnershipBadge.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/HeadlessGame.h"
#include "support/SavedGameFixture.h"

namespace {

// The bay of the shop, in the world: a car placed there stands inside the shop's trigger.
const std::string kInShop = "-18.6 0.3 0";
// The text is X, Z and heading, with no height: this spot is x = -6, z = 12, well clear of the
// shop's trigger.
const std::string kOutside = "-6 12 0";
const std::string kPanelPay = "Canvas/RepairPanel/Dim/Box/RepairWithCash";
constexpr float kWholeSequence = 45.0f;  // game seconds: walk, 8 s repair, lowering, slack

class RepairShop : public ::testing::Test {
protected:
    void SetUp() override {
        game.UntilRunning();
        // The tutorial can change the shop's rules, such as how long a repair takes, so it is
        // finished before a test begins.
        ASSERT_TRUE(game.Run("testpanel tutorial-done")["ok"]);
        shop = RepairHandler::Instance();
        ASSERT_NE(shop, nullptr);
    }

    // A free car of catalogue entry 0 at X Z HEADING; its path.
    Vehicle* PlaceCar(const std::string& where) {
        // The command answers with the index of the saved record, not with an object, so the car
        // is then searched for in the world by that index. When none is found the failure is
        // recorded and null returned, so callers assert on the result before using it.
        nlohmann::json placed = game.Run("testpanel car 0 " + where);
        EXPECT_TRUE(placed["ok"]) << placed.dump();
        // Gives the physics time to report the new car to the shop's trigger before a test counts
        // cars.
        game.Wait(0.3f);
        const int index = placed["savedVehicleDataIndex"].get<int>();
        for (Vehicle* vehicle : game.World().FindObjectsOfType<Vehicle>(true)) {
            // A car already queued for destruction can still turn up in the search, so it is
            // passed over.
            if (vehicle->savedVehicleDataIndex == index && !vehicle->IsDestroyQueued()) return vehicle;
        }
        ADD_FAILURE() << "no car of record " << index;
        return nullptr;
    }

    // Takes part names separated by spaces, or "all". The answer is handed back because it carries
    // the number of broken pieces.
    nlohmann::json Damage(Vehicle& car, const std::string& parts) {
        nlohmann::json answer = game.Run("damage " + car.GetObject().Path() + " " + parts);
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        return answer;
    }

    // Talks to the mechanic the way the player does: aim, then the Talk button.
    nlohmann::json Talk() {
        nlohmann::json aimed = game.Run("aim RepairManager/Interaction");
        // When the aim fails its answer is returned in place of the tap's, so a caller checking
        // "ok" notices a failure of either step.
        if (!aimed["ok"].get<bool>()) return aimed;
        return game.Run("tap Talk");
    }

    bool PanelOpen() { return ResourceHandler::Instance()->panel_repair.IsLoaded(); }

    std::string AlertShown() {
        nlohmann::json alerts = game.Run("alerts");
        // An empty text stands for no alert on screen.
        return alerts["shown"].is_null() ? std::string() : alerts["shown"]["text"].get<std::string>();
    }

    // Reads the garage file from disk rather than the game's memory, so it proves that the save
    // was written. Parsing without exceptions turns a missing or broken file into a value that is
    // not an array, and the caller then gets a null record, as it does for an index past the end.
    nlohmann::json SavedRecord(int index) {
        std::ifstream in(dir.Path() / gametest::kGarageFileName);
        nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        return file.is_array() && index < static_cast<int>(file.size()) ? file[index] : nlohmann::json();
    }

    AI_RepairManager& Mechanic() { return *shop->Ai_RepairManager(); }

    // Must stay above the game, whose initializer uses the path; the reverse order of destruction
    // also ends the game first.
    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
    RepairHandler* shop = nullptr;
};

// ---------------------------------------------------------------- the shop list

TEST_F(RepairShop, ACarParkedInTheBayIsListedAndLeavingUnlistsIt) {
    Vehicle* car = PlaceCar(kInShop);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(shop->NumberOfVehiclesInRepairShop(), 1);
    EXPECT_EQ(shop->Get_VehicleToRepair(), car);
    EXPECT_TRUE(car->vehicleIsInRepairShop);

    // The car is moved directly, not driven; the short wait lets the trigger notice that it has
    // left.
    car->GetTransform().SetPosition({-6.0f, 0.0f, 12.0f});
    game.Wait(0.1f);
    EXPECT_EQ(shop->NumberOfVehiclesInRepairShop(), 0);
    EXPECT_FALSE(car->vehicleIsInRepairShop);
}

TEST_F(RepairShop, OnlyATaggedColliderUpToFiveLevelsBelowACarCountsAndOnlyOnce) {
    Vehicle* car = PlaceCar(kOutside);
    ASSERT_NE(car, nullptr);
    engine::World& world = game.World();
    engine::SceneObject* at = &car->GetObject();
    // Each object is created below the one before it, which puts D four levels under the car.
    for (const char* name : {"A", "B", "C", "D"}) at = world.CreateObject(name, at);
    auto* deep = at->AddComponent<engine::BoxCollider>();
    deep->isTrigger = true;
    engine::SceneObject* plain = world.CreateObject("Plain", &car->GetObject());
    auto* untagged = plain->AddComponent<engine::BoxCollider>();
    untagged->isTrigger = true;

    // The trigger handlers are called by hand while the car stands outside, so the physics adds no
    // entries of its own to the count.
    shop->TriggerEnter(*untagged);
    EXPECT_EQ(shop->NumberOfVehiclesInRepairShop(), 0) << "an untagged collider is not a car";
    shop->TriggerEnter(*deep);
    EXPECT_EQ(shop->NumberOfVehiclesInRepairShop(), 0) << "not tagged yet";
    at->SetTag("PlayerVehicle");
    shop->TriggerEnter(*deep);
    // Entering twice lists the car once.
    shop->TriggerEnter(*deep);
    EXPECT_EQ(shop->NumberOfVehiclesInRepairShop(), 1);
    EXPECT_TRUE(car->vehicleIsInRepairShop);

    // Six levels down is beyond the search.
    engine::SceneObject* deeper = world.CreateObject("F", world.CreateObject("E", at));
    // The tag is there, so depth alone can make the lookup fail: F is six levels below the car.
    deeper->SetTag("PlayerVehicle");
    EXPECT_EQ(RepairHandler::VehicleOfCollider(*deeper->AddComponent<engine::BoxCollider>()), nullptr);

    shop->TriggerExit(*untagged);
    EXPECT_EQ(shop->NumberOfVehiclesInRepairShop(), 1);
    // One exit clears the car although it entered twice, so the list records presence and does not
    // count entries.
    shop->TriggerExit(*deep);
    EXPECT_EQ(shop->NumberOfVehiclesInRepairShop(), 0);
    EXPECT_FALSE(car->vehicleIsInRepairShop);
}

TEST_F(RepairShop, TheGuideShowsOnlyWhileThePlayerDrivesADamagedCarIn) {
    Vehicle* car = PlaceCar(kOutside);
    ASSERT_NE(car, nullptr);
    std::vector<std::string> guides;
    GamePlayManager* manager = GamePlayManager::Instance();
    // The callback holds a reference to the local list, so it is cleared at the end of the test;
    // the manager lives on after the list is gone.
    manager->showGuide = [&guides](const std::string& text) { guides.push_back(text); };
    engine::BoxCollider* body = car->_boundaryBox.Get();
    ASSERT_NE(body, nullptr);

    shop->TriggerEnter(*body);  // walking, a whole car
    shop->TriggerExit(*body);
    Damage(*car, "Bonnet");
    shop->TriggerEnter(*body);  // walking (pushed or rolling), damaged
    EXPECT_TRUE(guides.empty());
    shop->TriggerExit(*body);

    // Only the driving state is set, without anyone getting in. With the same damaged car and the
    // same collider, it is the one thing that differs from the silent entry before.
    manager->SetDrivingVehicle(true);
    shop->TriggerEnter(*body);
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0], RepairHandler::kGuideExitAndTalk);
    manager->SetDrivingVehicle(false);
    manager->showGuide = nullptr;
}

TEST_F(RepairShop, ADestroyedCarDropsOffTheList) {
    Vehicle* car = PlaceCar(kInShop);
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(shop->NumberOfVehiclesInRepairShop(), 1);
    // The car is destroyed where it stands and the test sends no exit for it, so the shop has to
    // notice by itself that it is gone.
    game.World().Destroy(&car->GetObject());
    game.Wait(0.1f);
    EXPECT_EQ(shop->NumberOfVehiclesInRepairShop(), 0);
    EXPECT_EQ(shop->Get_VehicleToRepair(), nullptr);
}

// From behind the wheel the mechanic is not talked to: the car to repair is the one the player sits in.
TEST_F(RepairShop, TheMechanicOffersNoTalkToADriver) {
    game.Wait(3.5f);  // the mechanic at his post
    ASSERT_TRUE(Mechanic().Talkable());
    Vehicle* car = PlaceCar(kOutside);
    ASSERT_NE(car, nullptr);
    // The enter command that follows needs the car's interaction aimed at first.
    ASSERT_TRUE(game.Run("aim " + car->GetObject().Path() + "/Interaction")["ok"]);
    ASSERT_TRUE(game.Run("enter")["ok"]);
    game.Wait(2.0f);
    ASSERT_TRUE(game.Run("state player")["player"]["driving"]);
    const nlohmann::json aimed = game.Run("aim RepairManager/Interaction");
    ASSERT_TRUE(aimed["ok"]) << aimed.dump();
    // The aim itself succeeds; it is the list of buttons that must be empty.
    EXPECT_EQ(aimed["buttons"], nlohmann::json::array()) << aimed.dump();
    EXPECT_FALSE(game.Run("tap Talk")["ok"]);
    EXPECT_FALSE(GamePlayManager::Instance()->talkingToAI);
}

TEST_F(RepairShop, GettingOutOfACarHidesTheShopsMarker) {
    Vehicle* car = PlaceCar(kOutside);
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(game.Run("aim " + car->GetObject().Path() + "/Interaction")["ok"]);
    ASSERT_TRUE(game.Run("enter")["ok"]);
    game.Wait(2.0f);
    ASSERT_TRUE(game.Run("state player")["player"]["driving"]);
    // The marker is switched on by hand, so its being hidden afterwards must come from getting
    // out.
    shop->Change_OffScreenIndicator_ActiveState(true);
    ASSERT_TRUE(shop->_offScreenIndicator->IsActiveSelf());
    ASSERT_TRUE(game.Run("exit")["ok"]);
    EXPECT_FALSE(shop->_offScreenIndicator->IsActiveSelf());
}

// ---------------------------------------------------------------- Talk

TEST_F(RepairShop, TalkingWithNoCarTwoCarsOrAWholeCarShowsItsAlertAndNoPanel) {
    game.Wait(3.5f);  // the mechanic at his post
    ASSERT_TRUE(Mechanic().Talkable());
    ASSERT_TRUE(Talk()["ok"]);
    EXPECT_EQ(AlertShown(), "No Car in Repair Shop");
    EXPECT_FALSE(PanelOpen());
    // The alert is closed before the next talk, so that the next check reads a new one and not
    // this one.
    game.Run("tap Got It");

    Vehicle* first = PlaceCar(kInShop);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Talk()["ok"]);
    EXPECT_EQ(AlertShown(), "Nothing to Repair");
    EXPECT_FALSE(PanelOpen());
    game.Run("tap Got It");

    // With the first car damaged, "Nothing to Repair" no longer fits it, and the number of cars
    // has to decide the alert.
    Damage(*first, "Bonnet");
    // Placing refuses to overlap a car, so the second one is put on the first one's roof.
    Vehicle* second = PlaceCar(kOutside);
    ASSERT_NE(second, nullptr);
    second->GetTransform().SetPosition({-18.6f, 1.8f, 0.3f});
    game.Wait(0.3f);
    ASSERT_EQ(shop->NumberOfVehiclesInRepairShop(), 2);
    ASSERT_TRUE(Talk()["ok"]);
    EXPECT_EQ(AlertShown(), "Only one car should be in Repair Shop");
    EXPECT_FALSE(PanelOpen());
}

TEST_F(RepairShop, ThePanelShowsTheFeeAndAMarkerOnEachDamagedPart) {
    Vehicle* car = PlaceCar(kInShop);
    ASSERT_NE(car, nullptr);
    Damage(*car, "Bonnet RearLeftDoor Digi");
    game.Wait(3.5f);
    ASSERT_TRUE(Talk()["ok"]);
    ASSERT_TRUE(PanelOpen());
    game.Run("frames 1");
    auto* view = game.World().FindObjectOfType<RepairView>();
    ASSERT_NE(view, nullptr);
    const int fee = car->PhysicalStatus()->DamageFixPrice();
    EXPECT_GT(fee, 0);
    EXPECT_EQ(view->RepairFee(), fee);
    // All part types are walked through, so the markers of whole parts are checked to be hidden as
    // well as the three damaged ones to be shown.
    for (int t = 0; t < RepairView::kParts; ++t) {
        const auto type = static_cast<VehiclePartType>(t);
        const bool damaged = type == VehiclePartType::Bonnet || type == VehiclePartType::RearLeftDoor ||
                             type == VehiclePartType::Digi;
        engine::SceneObject* marker = view->Marker(type).Get();
        ASSERT_NE(marker, nullptr) << t;
        EXPECT_EQ(marker->IsActiveSelf(), damaged) << EnumName(type);
    }
    const nlohmann::json ui = game.Run("ui");
    int feeTexts = 0;
    for (const nlohmann::json& element : ui["elements"]) {
        // Elements without a text yield an empty string and do not match. The comparison is exact,
        // so the fee inside a longer text is not counted.
        if (element.value("text", "") == "<sprite=0> " + std::to_string(fee)) ++feeTexts;
    }
    EXPECT_EQ(feeTexts, 2) << "the fee and the pay button";

    // The talk looks at the mechanic until the panel is closed, which charges nothing.
    EXPECT_TRUE(Mechanic().conversationCameraActive);
    EXPECT_TRUE(GamePlayManager::Instance()->talkingToAI);
    const int cash = GeneralData::Instance().Cash();
    ASSERT_TRUE(game.Run("tap Canvas/RepairPanel/Dim/Box/Close")["ok"]);
    game.Run("frames 1");
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Mechanic().conversationCameraActive);
    EXPECT_FALSE(GamePlayManager::Instance()->talkingToAI);
    EXPECT_EQ(GeneralData::Instance().Cash(), cash);
    EXPECT_FALSE(shop->RepairInProgress());
}

// ---------------------------------------------------------------- repair time

struct TimeCase {
    const char* parts;
    int broken;
    // Four seconds for each broken part, with at least two parts counted: 1 part gives 2 * 4 = 8,
    // 3 give 12, 5 give 20 and 12 give 48.
    float seconds;
};

class RepairTime : public RepairShop, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(RepairTime, GrowsWithTheBrokenPartsFromTwoPartsWorth) {
    const TimeCase& c = GetParam();
    Vehicle* car = PlaceCar(kInShop);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(Damage(*car, c.parts)["brokenPieces"], c.broken);
    // Preparing is enough to fix the repair time; no payment is needed for this check.
    ASSERT_TRUE(shop->PrepareVehicleForRepair());
    EXPECT_FLOAT_EQ(shop->TimeToCompleteRepair(), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepairTime,
    ::testing::Values(TimeCase{"Bonnet", 1, 8.0f}, TimeCase{"Bonnet Digi RearBumper", 3, 12.0f},
                      TimeCase{"Bonnet Digi RearBumper FrontBumper RearLeftDoor", 5, 20.0f},
                      TimeCase{"all", 12, 48.0f}));

TEST_F(RepairShop, TheTutorialsRepairTakesFourSecondsWhateverThePartsAre) {
    Vehicle* car = PlaceCar(kInShop);
    ASSERT_NE(car, nullptr);
    Damage(*car, "all");
    // The flag is up only while the repair is prepared. The time is read after it is lowered and
    // is still 4 s, so it was settled during preparation; without the flag, all 12 parts would
    // take 48 s.
    OnBoardingHandler::Instance()->repairAndTakeVehicleToGarage_InProgress = true;
    ASSERT_TRUE(shop->PrepareVehicleForRepair());
    OnBoardingHandler::Instance()->repairAndTakeVehicleToGarage_InProgress = false;
    EXPECT_FLOAT_EQ(shop->TimeToCompleteRepair(), 4.0f);
}

// The arguments are the broken parts, the seconds per part and whether the tutorial runs. No parts
// count as two, 2 * 4 = 8; seven give 28, or 4 in the tutorial; three at 5 s give 15.
TEST(RepairSeconds, TableOfPartsAndTheTutorial) {
    EXPECT_FLOAT_EQ(RepairHandler::RepairSeconds(0, 4, false), 8.0f);
    EXPECT_FLOAT_EQ(RepairHandler::RepairSeconds(2, 4, false), 8.0f);
    EXPECT_FLOAT_EQ(RepairHandler::RepairSeconds(7, 4, false), 28.0f);
    EXPECT_FLOAT_EQ(RepairHandler::RepairSeconds(7, 4, true), 4.0f);
    EXPECT_FLOAT_EQ(RepairHandler::RepairSeconds(3, 5, false), 15.0f);
}

// The divisor is 1.24 times the total: 3 of 12 is 3 / 14.88 = 0.2016. All 12 of 12 reach just
// 0.806, while 9 of 5 would be 1.45 and is held at 1. A total of zero yields 0 instead of a
// division by zero.
TEST(DamageFraction, DamagedPartsOverOnePointTwoFourPerPartAndNothingForNoParts) {
    struct Case {
        int damaged, total, percent;
    };
    for (const Case& c : {Case{0, 12, 0}, Case{1, 12, 6}, Case{3, 12, 20}, Case{5, 12, 33}, Case{12, 12, 80},
                          Case{0, 0, 0}, Case{3, 0, 0}, Case{9, 5, 100}}) {
        const float f = VehiclePhysicalStatus::DamageFraction(c.damaged, c.total);
        // The cast cuts off the fraction, so 1 of 12, which is 6.72 percent, is listed as 6.
        EXPECT_EQ(static_cast<int>(100.0f * f), c.percent) << c.damaged << " of " << c.total;
        EXPECT_LE(f, 1.0f);
    }
}

TEST_F(RepairShop, PreparingWithNoCarInTheShopDoesNothing) {
    EXPECT_FALSE(shop->PrepareVehicleForRepair());
    EXPECT_FALSE(shop->RepairInProgress());
    // A fee is offered, but with no car prepared the payment is refused and nothing is noted as
    // charged.
    EXPECT_FALSE(shop->RepairPaid(500));
    EXPECT_EQ(shop->FeeCharged(), 0);
}

// ---------------------------------------------------------------- paying

TEST_F(RepairShop, ShortOfCashTheAlertShowsNothingIsSpentAndThePanelStays) {
    Vehicle* car = PlaceCar(kInShop);
    ASSERT_NE(car, nullptr);
    Damage(*car, "Bonnet Digi");
    game.Wait(3.5f);
    ASSERT_TRUE(Talk()["ok"]);
    ASSERT_TRUE(PanelOpen());
    const int fee = car->PhysicalStatus()->DamageFixPrice();
    // One short of the fee is the tightest case that must still be refused.
    GeneralData::Instance().SetCash(fee - 1);
    const int costBefore = car->SavedVehicleData()->totalCost;
    ASSERT_TRUE(game.Run("tap " + kPanelPay)["ok"]);
    game.Run("frames 1");
    EXPECT_EQ(GeneralData::Instance().Cash(), fee - 1);
    EXPECT_TRUE(PanelOpen());
    EXPECT_FALSE(shop->RepairInProgress());
    EXPECT_EQ(car->SavedVehicleData()->totalCost, costBefore);
}

TEST_F(RepairShop, PayingSpendsTheFeeOnceAndRecordsTheRepairAtOnce) {
    Vehicle* car = PlaceCar(kInShop);
    ASSERT_NE(car, nullptr);
    const int index = car->savedVehicleDataIndex;
    Damage(*car, "Bonnet Digi RearBumper");
    game.Wait(3.5f);
    // The fee is read before paying, because it drops to zero once the parts are whole.
    const int fee = car->PhysicalStatus()->DamageFixPrice();
    const int cash = GeneralData::Instance().Cash();
    const int costBefore = car->SavedVehicleData()->totalCost;
    ASSERT_TRUE(Talk()["ok"]);
    ASSERT_TRUE(game.Run("tap " + kPanelPay)["ok"]);
    game.Run("frames 1");

    EXPECT_EQ(GeneralData::Instance().Cash(), cash - fee);
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(shop->RepairInProgress());
    EXPECT_EQ(shop->FeeCharged(), fee);
    // Recorded with the payment: the fee read before the repair, every part whole, the file written.
    const nlohmann::json saved = SavedRecord(index);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["totalCost"], costBefore + fee);
    for (const nlohmann::json& part : saved["vehiclePartsIntegrity"]) EXPECT_EQ(part["hitPoints"], 100);
    // The same cost is read from the running game, so the file and the memory agree.
    EXPECT_EQ(game.Run("state garage")["garage"]["vehicles"][index]["totalCost"], costBefore + fee);

    // Busy from preparation to hand-back: no entering, no badge, no second repair.
    EXPECT_TRUE(car->vehicleIsBusy);
    EXPECT_FALSE(car->_vehicleOwnershipBadge->GetObject().IsActiveSelf());
    EXPECT_FALSE(game.Run("aim " + car->GetObject().Path() + "/Interaction")["buttons"].dump().find(
                     "interact") != std::string::npos);
    game.Run("enter");
    EXPECT_FALSE(game.Run("state player")["player"]["driving"]) << "a busy car cannot be entered";
    EXPECT_FALSE(car->IsDestroyQueued());
    // While one repair runs the shop refuses another, and a second payment for the same car is
    // turned down as well.
    EXPECT_FALSE(shop->CanRepair());
    EXPECT_FALSE(shop->RepairPaid(fee));

    // The mechanic works, and is not talkable until the car is handed back.
    bool sparks = false;
    // The sparks do not show at once, so they are polled for up to 20 s. The loop stops at the
    // first sight of them, and the mechanic must be unavailable at each look.
    for (int i = 0; i < 40 && !sparks; ++i) {
        game.Wait(0.5f);
        sparks = Mechanic().SparksShowing();
        EXPECT_FALSE(Mechanic().Talkable());
    }
    EXPECT_TRUE(sparks);
    // Even pressed, Talk opens no panel and charges nothing while the shop is busy.
    ASSERT_TRUE(Talk()["ok"]);
    game.Run("frames 1");
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(GeneralData::Instance().Cash(), cash - fee);
    game.Run("tap Got It");

    // Bounded at 45 s, so a repair that gets stuck fails the assertion below instead of hanging
    // the test.
    for (int i = 0; i < 90 && shop->RepairInProgress(); ++i) {
        EXPECT_FALSE(Mechanic().Talkable() && shop->RepairInProgress());
        game.Wait(0.5f);
    }
    ASSERT_FALSE(shop->RepairInProgress());
    EXPECT_FALSE(car->vehicleIsBusy);
    EXPECT_EQ(car->PhysicalStatus()->BrokenPiecesCount(), 0);
    EXPECT_EQ(car->PhysicalStatus()->DamageFixPrice(), 0);
    EXPECT_TRUE(car->_vehicleOwnershipBadge->GetObject().IsActiveSelf());
    EXPECT_EQ(GeneralData::Instance().Cash(), cash - fee) << "charged once";
    EXPECT_EQ(SavedRecord(index)["totalCost"], costBefore + fee) << "the hand-back records nothing more";
    // The lifting arm must be all the way down again when the car is handed back.
    EXPECT_NEAR(shop->_forkliftArm_1->GetTransform().LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(car->GetObject().Parent(), &shop->_vehicleBay->GetObject()) << "handed back on the bay";
    // The mechanic and the columns are checked a little after the hand-back, not at that very
    // moment.
    game.Wait(1.5f);
    EXPECT_TRUE(Mechanic().Talkable());
    EXPECT_NEAR(shop->_forkliftBase_1->GetTransform().LocalPosition().x, RepairHandler::kColumnOutX, 1e-3f);
    // The two columns mirror each other, so their resting places differ only in sign.
    EXPECT_NEAR(shop->_forkliftBase_2->GetTransform().LocalPosition().x, -RepairHandler::kColumnOutX, 1e-3f);
}

TEST_F(RepairShop, ARestartDuringTheRepairKeepsThePaidRepair) {
    Vehicle* car = PlaceCar(kInShop);
    ASSERT_NE(car, nullptr);
    const int index = car->savedVehicleDataIndex;
    Damage(*car, "Bonnet Digi");
    game.Wait(3.5f);
    const int fee = car->PhysicalStatus()->DamageFixPrice();
    const int costBefore = car->SavedVehicleData()->totalCost;
    ASSERT_TRUE(Talk()["ok"]);
    ASSERT_TRUE(game.Run("tap " + kPanelPay)["ok"]);
    // Two broken parts take 8 s to repair, so after 2 s the work is still under way.
    game.Wait(2.0f);
    ASSERT_TRUE(shop->RepairInProgress());

    // From here on the test relies on the record index and console answers alone; the car and shop
    // pointers were taken from the world before the restart.
    game.Restart();
    game.UntilRunning();
    const nlohmann::json garage = game.Run("state garage vehicles");
    EXPECT_EQ(garage["garage"]["vehicles"][index]["totalCost"], costBefore + fee);
    for (const nlohmann::json& placed : garage["vehicles"]["placed"]) {
        if (placed["savedVehicleDataIndex"] == index) {
            EXPECT_EQ(placed["brokenPieces"], 0);
            // The car was busy when the game stopped, but that state must not come back with it,
            // or it could not be entered.
            EXPECT_FALSE(placed["vehicleIsBusy"]);
        }
    }
}

TEST_F(RepairShop, ACarThatGoesDuringItsRepairFreesTheShop) {
    Vehicle* car = PlaceCar(kInShop);
    ASSERT_NE(car, nullptr);
    Damage(*car, "Bonnet");
    // The payment is made directly on the shop, without the talk and the panel, since only the
    // repair itself matters here.
    ASSERT_TRUE(shop->RepairPaid(car->PhysicalStatus()->DamageFixPrice()));
    game.Wait(1.0f);
    ASSERT_TRUE(shop->RepairInProgress());
    game.World().Destroy(&car->GetObject());
    // Waits as long as a full repair would take, so the steps that follow have to cope with the
    // missing car and still bring the shop to rest.
    game.Wait(kWholeSequence);
    EXPECT_FALSE(shop->RepairInProgress());
    EXPECT_EQ(shop->CurrentPhase(), RepairHandler::Phase::Idle);
    EXPECT_EQ(Mechanic().PhaseName(), "idle");
    EXPECT_TRUE(Mechanic().Talkable());
    // The columns must be back out, leaving the bay open for the next car.
    EXPECT_NEAR(shop->_forkliftBase_2->GetTransform().LocalPosition().x, -RepairHandler::kColumnOutX, 1e-3f);
}

}  // namespace
