// Buyers in the game's own scene, on the shipped world layout: a car put on sale through the
// console's `onsale` in a garage bay, buyers walking in from the garage's map point to its stand
// points, their patience on the game clock, every way they are sent off, and what the console
// shows of them.

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AI_Bots/AI_Buyer.h"
#include "AI_Bots/BuyerExpenseRanges.h"
#include "AI_Bots/BuyerSpeechOverlay.h"
#include "AI_Bots/BuyerTemplates.h"
#include "General/AssetLoadHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Location/SpotMarkers/SaleBayMarker.h"
#include "Other/ObjectHighlightController.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerHandler.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleReferences.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

namespace {

using Json = nlohmann::json;

// Length of one stepped frame at 60 frames a second. `Until` turns seconds into a frame count with
// it, and the timing checks allow two frames, about 0.033 s, because a change is noticed no sooner
// than the frame after it happens.
constexpr float kFrame = 1.0f / 60.0f;

class BuyerInTheGame : public ::testing::Test {
protected:
    // Marks the tutorial done before a test starts, so buyers behave as in normal play; the
    // tutorial test switches it back on for itself. A failed assertion here makes GoogleTest skip
    // the test body.
    void SetUp() override {
        game.UntilRunning();
        ASSERT_TRUE(game.Run("testpanel tutorial-done")["ok"]);
    }

    GarageHandler& Garage() { return *GarageHandler::Instance(); }
    PlayerHandler& Player() { return *ReferenceManager::Instance()->playerHandler.Get(); }
    // Time on the world's clock, not wall time, so differences between two readings can be
    // compared directly with a buyer's patience.
    double Now() { return game.World().GetClock().Time(); }
    void Frames(int n) { game.Application().Console().StepFrames(n); }

    // Steps frames until `done` holds; false after `seconds` of game time.
    bool Until(const std::function<bool()>& done, float seconds) {
        // The cast drops the fraction and the added frame makes up for it: 2.5 s gives about 150
        // steps plus one. The condition is checked before each step and once more after the last,
        // so one that already holds costs no frame, and a condition that also records something,
        // as the walk-round test uses, sees every frame stepped here.
        const int frames = static_cast<int>(seconds / kFrame) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // A test car on the street, put on sale with `onsale`; its saved index.
    int CarOnSale(int price = 10000, int market = 9500) {
        // The helper returns a value, so it can't use GoogleTest's fatal assertions, which need a
        // void function. It reports failures with EXPECT and carries on; an answer without an
        // index gives -1. The car must be ready before `onsale` runs, hence the wait between the
        // two commands.
        const Json car = game.Run("testpanel car 0");
        EXPECT_TRUE(car["ok"]) << car.dump();
        const int index = car.value("savedVehicleDataIndex", -1);
        EXPECT_TRUE(Until([&] { return Car(index) != nullptr && Car(index)->VehicleReady(); }, 3.0f));
        const Json sale = game.Run("onsale " + std::to_string(index) + " " + std::to_string(price) + " " +
                                   std::to_string(market));
        EXPECT_TRUE(sale["ok"]) << sale.dump();
        return index;
    }
    // Looks the car up afresh at each call and gives null when the garage has none for this index,
    // as after a sale. A pointer kept from an earlier call is not a sign that the car still
    // exists.
    Vehicle* Car(int index) { return Garage().GetvehicleFromSavedDataIndex(index); }

    // Builds a fresh list from the car's own handles, leaving out those that are empty or not an
    // `AI_Buyer`. The result is also empty when the car itself is gone, so an empty list alone
    // doesn't prove that its buyers were unloaded. The pointers are plain ones: hold a `Ref`
    // instead when frames are stepped and the buyer may go.
    std::vector<AI_Buyer*> Buyers(int index) {
        std::vector<AI_Buyer*> buyers;
        if (Vehicle* car = Car(index)) {
            for (const engine::Ref<VehicleBuyer>& ref : car->Buyers()) {
                if (auto* buyer = dynamic_cast<AI_Buyer*>(ref.Get())) buyers.push_back(buyer);
            }
        }
        return buyers;
    }
    // Calls a buyer now and waits until it stands at the car; null when none came.
    AI_Buyer* ArrivedBuyer(int index) {
        // Counting first tells the new buyer from those already at the car: with one there, the
        // wait ends when the list holds two, and the last entry is taken as the newcomer. Two
        // calls in a row therefore give two different buyers.
        const std::size_t before = Buyers(index).size();
        EXPECT_TRUE(game.Run("buyer " + std::to_string(index))["ok"]);
        if (!Until([&] { return Buyers(index).size() > before; }, 5.0f)) return nullptr;
        // A handle rather than a pointer, since the buyer may be unloaded during the 40 s allowed
        // for the walk. The wait then ends early and the caller gets null, which is why the tests
        // check the result before using it.
        engine::Ref<AI_Buyer> buyer = Buyers(index).back();
        EXPECT_TRUE(Until([&] { return buyer.Get() == nullptr || buyer->Phase() == "waiting"; }, 40.0f));
        return buyer.Get();
    }
    // Steps until the buyer is unloaded; false when it is still there after `seconds`.
    // Takes a handle, so a buyer already unloaded while another was awaited reads as gone.
    bool UntilGone(engine::Ref<AI_Buyer> ref, float seconds) {
        return Until([&] { return ref.Get() == nullptr; }, seconds);
    }
    glm::vec3 MapPoint() {
        return VehicleReferences::MapPoint_garage(game.World())->GetTransform().Position();
    }
    // Where on the navigation mesh a buyer heads for the map point.
    glm::vec3 Home() {
        // The map point need not lie exactly on the mesh, so walk targets are compared with the
        // sampled position instead. If sampling fails the expectation records it, and the raw map
        // point is returned so that the caller can go on.
        const std::optional<glm::vec3> home = engine::Navigation(game.World()).SamplePosition(MapPoint());
        EXPECT_TRUE(home.has_value());
        return home.value_or(MapPoint());
    }

    // Declared before the game because members are built in order and destroyed in reverse: the
    // directory exists before the game receives its path and outlives it. GoogleTest makes a new
    // fixture for each test, so no saved cars or counts carry over.
    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

TEST_F(BuyerInTheGame, ABuyerWalksToAFreeStandPointTurnsToTheCarAndWaitsToBeTalkedTo) {
    const int index = CarOnSale();
    Vehicle* car = Car(index);
    ASSERT_NE(car, nullptr);
    // No `buyer` command here: this one comes from the schedule that putting the car on sale
    // started, and 12 s leaves room beyond its 8 s delay.
    ASSERT_TRUE(Until([&] { return !Buyers(index).empty(); }, 12.0f)) << "the first buyer comes after 8 s";
    AI_Buyer* buyer = Buyers(index)[0];
    EXPECT_EQ(buyer->Phase(), "walking");
    EXPECT_EQ(Garage().numberOfBuyersTillNow, 1);
    EXPECT_EQ(buyer->BuyerNumber(), 1);
    EXPECT_FALSE(buyer->_objectCollider->IsEnabled()) << "no talking to a buyer on its way";
    // Being the child of a stand point is what marks it as taken. The next free point must
    // therefore already differ while the buyer is still walking, or a second buyer could be sent
    // to the same place.
    engine::SceneObject* point = buyer->StandPoint();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(buyer->GetObject().Parent(), point) << "the buyer occupies its stand point";
    EXPECT_NE(car->Get_EmptyStandPoint(), point);
    EXPECT_LT(glm::distance(buyer->GetTransform().Position(), MapPoint()), 2.0f)
        << "it starts at the map point";

    ASSERT_TRUE(Until([&] { return buyer->Phase() == "waiting"; }, 40.0f));
    EXPECT_LE(glm::distance(buyer->GetTransform().Position(), point->GetTransform().Position()),
              AI_Buyer::kArrivalDistance + 0.05f);
    EXPECT_TRUE(buyer->_objectCollider->IsEnabled());
    EXPECT_TRUE(buyer->SpeechOverlay()->IsShowing());
    EXPECT_FALSE(std::string(buyer->SpeechOverlay()->SpeechText()).empty());
    EXPECT_EQ(Garage().NumberOfBuyersInGarage(), 1);
    // The turn begins on arrival, so it needs its full time before the direction is measured.
    // Height is removed from the vector to the car to compare headings on the ground; a dot
    // product above 0.98 means within about 11 degrees.
    game.Wait(AI_Buyer::kTurnSeconds + 0.1f);
    glm::vec3 toCar = car->GetTransform().Position() - buyer->GetTransform().Position();
    toCar.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(toCar), buyer->GetTransform().Forward()), 0.98f)
        << "it looks at the car";

    // The player's aim finds it now, and the HUD offers Talk.
    const glm::vec3 from = buyer->GetTransform().Position() + 2.0f * buyer->GetTransform().Forward() +
                           glm::vec3(0.0f, 1.2f, 0.0f);
    // The ray starts two units in front of the buyer, 1.2 above its origin, and points straight
    // back at it. Its length of 3 reaches past the body. It uses the player's own layer mask, so
    // it finds what the player's aim could find.
    const auto hit =
        engine::Physics(game.World())
            .Raycast(from,
                     glm::normalize(buyer->GetTransform().Position() + glm::vec3(0.0f, 1.2f, 0.0f) - from),
                     3.0f, Player().layerMask_interactable, true);
    ASSERT_TRUE(hit.has_value());
    auto* marker = hit->object->GetComponent<InteractableObject>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetInteractableObjectType(), InteractableObjectType::AI_Buyer);
    // The object that was hit carries the marker, and the marker leads back to the buyer's root
    // object. The aim below is given the marker's object, and the player must still end up with
    // the buyer itself.
    EXPECT_EQ(marker->MainObject(), &buyer->GetObject());
    ASSERT_TRUE(Player().AimAt(&marker->GetObject()));
    EXPECT_EQ(Player().Ai(), buyer);
    EXPECT_TRUE(InterfaceManager::Instance()->TalkButton()->IsActiveSelf());
}

// Talking to a buyer shows its conversation camera; once it gives up, the player's view is back.
TEST_F(BuyerInTheGame, TheTalkShowsTheBuyersOwnCameraUntilItGivesUp) {
    const int index = CarOnSale();
    AI_Buyer* buyer = ArrivedBuyer(index);
    ASSERT_NE(buyer, nullptr);
    auto* brain = game.World().Find("MainCamera")->GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    // Remembered before the talk so that the end of the test can ask for this very camera again,
    // not merely for some camera other than the buyer's.
    engine::VirtualCamera* eyes = brain->ActiveCamera();
    ASSERT_NE(eyes, nullptr);
    ASSERT_NE(buyer->_vc_ai.Get(), nullptr);
    Player()._ai = buyer;
    GamePlayManager::Instance()->Toggle_Talk_With_AI(true, false);
    Frames(2);
    EXPECT_EQ(brain->ActiveCamera(), buyer->_vc_ai.Get());
    // Nothing here toggles the talk off: the refusal itself must make the player let go and give
    // up the buyer's camera. Just the manager's flag is reset by hand, before two more frames let
    // the camera brain choose again.
    buyer->Refused();
    EXPECT_EQ(Player().Ai(), nullptr) << "the player lets go of a buyer who gives up mid-talk";
    GamePlayManager::Instance()->talkingToAI = false;
    Frames(2);
    EXPECT_EQ(brain->ActiveCamera(), eyes);
}

// Cars are not on the navigation mesh: buyers go round theirs, coming and going, whichever
// stand point they take.
TEST_F(BuyerInTheGame, BuyersWalkRoundTheirCarNotThroughIt) {
    const int index = CarOnSale();
    Vehicle* car = Car(index);
    const engine::BoxCollider* box = car->_boundaryBox.Get();
    ASSERT_NE(box, nullptr);
    std::vector<engine::Ref<AI_Buyer>> seen;
    int framesInside = 0;
    // Run on each frame. It collects a handle for every buyer it meets, so one that drops off the
    // car's list is still followed for as long as it exists, and empty handles are passed over.
    auto watch = [&] {
        for (AI_Buyer* buyer : Buyers(index)) {
            if (std::find(seen.begin(), seen.end(), engine::Ref<AI_Buyer>(buyer)) == seen.end())
                seen.emplace_back(buyer);
        }
        for (const engine::Ref<AI_Buyer>& ref : seen) {
            const AI_Buyer* buyer = ref.Get();
            if (buyer == nullptr) continue;
            // The position is taken into the box's own space, so the test holds however the car is
            // turned. With a box centred on x = 0 and 2 wide, a buyer at x = 0.9 is inside and one
            // at 1.1 is not. Height is ignored, and it is the buyer's origin that counts, not the
            // width of its body.
            const glm::vec3 local =
                box->GetTransform().InverseTransformPoint(buyer->GetTransform().Position());
            if (std::abs(local.x - box->center.x) < box->size.x * 0.5f &&
                std::abs(local.z - box->center.z) < box->size.z * 0.5f)
                ++framesInside;
        }
    };
    // Four buyers, two at a time: each side of the car, coming and going.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(game.Run("buyer " + std::to_string(index))["ok"]);
            // The condition returns false on purpose, so the full 2.5 s are stepped and watched;
            // the result is of no interest. The pause also puts a gap between the first buyer and
            // the second.
            Until(
                [&] {
                    watch();
                    return false;
                },
                2.5f);
        }
        ASSERT_TRUE(Until(
            [&] {
                watch();
                std::vector<AI_Buyer*> now = Buyers(index);
                // The size is checked first because the entries are indexed right after it; with
                // fewer than two buyers the expression stops there.
                return now.size() == 2 && now[0]->Phase() == "waiting" && now[1]->Phase() == "waiting";
            },
            40.0f));
        for (AI_Buyer* buyer : Buyers(index)) buyer->Refused();
        ASSERT_TRUE(Until(
            [&] {
                watch();
                return Buyers(index).empty();
            },
            40.0f));
    }
    // Guards the check below: without it, zero frames inside the box would also pass if no buyer
    // had ever been watched.
    EXPECT_GE(seen.size(), 4u);
    EXPECT_EQ(framesInside, 0);
}

TEST_F(BuyerInTheGame, PatienceRunsOutAtTheLevelsWaitPlusTheCarsExtraDelayAndTheBuyerGoesHome) {
    const int index = CarOnSale();
    // The extra delay has to be set before the buyer comes, as it goes into that buyer's patience:
    // 50 + 3 = 53 s.
    Car(index)->StartSpawningBuyers(3);  // the car's extra delay
    ASSERT_TRUE(Until([&] { return !Buyers(index).empty(); }, 15.0f));
    AI_Buyer* buyer = Buyers(index)[0];
    ASSERT_TRUE(Until([&] { return buyer->Phase() == "waiting"; }, 40.0f));
    // Read on the frame at which the waiting was noticed, so the measured patience can be off by a
    // frame or so, which the tolerance of two frames below covers.
    const double arrived = Now();
    const float patience = static_cast<float>(GeneralData::Instance().Get_WaitTimeForBuyer() + 3);
    EXPECT_FLOAT_EQ(buyer->WaitSeconds(), 53.0f) << "50 s at level 0, plus 3";
    // Stops 0.3 s short, at 52.7 s, to show the buyer is still there, then allows 0.6 s for the
    // refusal. Together they pin the moment down from both sides.
    game.Wait(patience - 0.3f);
    EXPECT_FALSE(buyer->IsRefused());
    EXPECT_NEAR(buyer->PatienceLeft(), 0.3f, 0.1f);
    ASSERT_TRUE(Until([&] { return buyer->IsRefused(); }, 0.6f));
    EXPECT_NEAR(Now() - arrived, patience, 2 * kFrame);
    // Leaving the count and being unloaded are two separate steps. The garage's number drops at
    // the refusal itself, while the loader still holds the buyer until its walk home is over.
    EXPECT_EQ(Garage().NumberOfBuyersInGarage(), 0);
    EXPECT_FALSE(buyer->SpeechOverlay()->IsShowing());
    EXPECT_FALSE(buyer->_objectCollider->IsEnabled());
    EXPECT_EQ(buyer->GetObject().Parent(), nullptr) << "its stand point is free again";
    AssetLoadHandler& loader = *ReferenceManager::Instance()->assetLoadHandler.Get();
    EXPECT_EQ(loader.VehicleBuyers().size(), 1u);
    ASSERT_TRUE(UntilGone(buyer, 40.0f)) << "it walks back to the map point and is unloaded";
    EXPECT_TRUE(Buyers(index).empty());
    EXPECT_TRUE(loader.VehicleBuyers().empty());
}

// The talk button pauses the timer and the interface toggles it back when the deal panel did not
// open; hiding and showing the stand points pauses and resumes it. Neither leaves it paused for
// good nor running twice.
TEST_F(BuyerInTheGame, TalkAndHiddenStandPointsPauseThePatienceAndGiveItBack) {
    const int index = CarOnSale();
    AI_Buyer* buyer = ArrivedBuyer(index);
    ASSERT_NE(buyer, nullptr);
    InterfaceManager& hud = *InterfaceManager::Instance();
    ASSERT_TRUE(hud.toggleBuyerWaitTimer);
    game.Wait(10.0f);
    const float before = buyer->PatienceLeft();
    EXPECT_NEAR(before, 40.0f, 0.2f);

    // The same callback both pauses and resumes, depending on the buyer's state. After the first
    // call 100 s pass, twice the whole patience of 50 s, so a timer still running would have
    // refused the buyer.
    hud.toggleBuyerWaitTimer(buyer->GetObject());  // the talk begins
    EXPECT_EQ(buyer->Phase(), "talking");
    EXPECT_FALSE(buyer->SpeechOverlay()->IsShowing());
    game.Wait(100.0f);
    EXPECT_FALSE(buyer->IsRefused());
    EXPECT_FLOAT_EQ(buyer->PatienceLeft(), before);
    hud.toggleBuyerWaitTimer(buyer->GetObject());  // the panel did not open: it waits on
    game.Wait(10.0f);
    // From about 40 s left, 10 s of waiting must leave 30. Two timers running at once would have
    // left 20.
    EXPECT_NEAR(buyer->PatienceLeft(), before - 10.0f, 0.2f) << "running once, not twice";

    Vehicle* car = Car(index);
    // The buyer is a child of its stand point, so switching the points off makes it inactive along
    // with them. Again 100 s pass, more than the 30 s it has left.
    car->Toggle_AI_StandPoints(false);
    EXPECT_FALSE(buyer->GetObject().IsActiveInHierarchy());
    game.Wait(100.0f);
    EXPECT_FALSE(buyer->IsRefused());
    EXPECT_NEAR(buyer->PatienceLeft(), before - 10.0f, 0.2f);
    car->Toggle_AI_StandPoints(true);
    EXPECT_TRUE(buyer->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(buyer->Phase(), "waiting");
    EXPECT_TRUE(buyer->SpeechOverlay()->IsShowing());
    game.Wait(10.0f);
    EXPECT_NEAR(buyer->PatienceLeft(), before - 20.0f, 0.2f);
    // About 20 s are left by now; the extra half second covers the tolerances gathered on the way.
    // This shows that the timer still ends in a refusal after two pauses.
    ASSERT_TRUE(Until([&] { return buyer->IsRefused(); }, before - 20.0f + 0.5f));
}

TEST_F(BuyerInTheGame, AWalkingBuyerHiddenWithTheStandPointsWalksOnWhenShown) {
    const int index = CarOnSale();
    ASSERT_TRUE(game.Run("buyer " + std::to_string(index))["ok"]);
    ASSERT_TRUE(Until([&] { return !Buyers(index).empty(); }, 5.0f));
    AI_Buyer* buyer = Buyers(index)[0];
    game.Wait(1.0f);
    ASSERT_EQ(buyer->Phase(), "walking");
    const glm::vec3 stopped = buyer->GetTransform().Position();
    Car(index)->Toggle_AI_StandPoints(false);
    game.Wait(5.0f);
    // Exact equality is intended: a hidden buyer must not move at all in these 5 s. Once shown it
    // has to resume its walk by itself, as nothing here gives it a new target.
    EXPECT_EQ(buyer->GetTransform().Position(), stopped);
    Car(index)->Toggle_AI_StandPoints(true);
    ASSERT_TRUE(Until([&] { return buyer->Phase() == "waiting"; }, 40.0f));
    EXPECT_NEAR(buyer->PatienceLeft(), buyer->WaitSeconds(), 2 * kFrame) << "its timer starts at the car";
}

TEST_F(BuyerInTheGame, FrozenGameTimeFreezesThePatience) {
    const int index = CarOnSale();
    AI_Buyer* buyer = ArrivedBuyer(index);
    ASSERT_NE(buyer, nullptr);
    const float before = buyer->PatienceLeft();
    // With the scale at 0 the frames still run but the game clock stands still. The 6000 frames
    // would otherwise outlast the patience twice over. The scale goes back to 1 before the last
    // check, which shows that the timer picks up where it stopped.
    game.World().GetClock().SetTimeScale(0.0f);
    Frames(6000);  // 100 s of real time
    EXPECT_FLOAT_EQ(buyer->PatienceLeft(), before);
    game.World().GetClock().SetTimeScale(1.0f);
    game.Wait(5.0f);
    EXPECT_NEAR(buyer->PatienceLeft(), before - 5.0f, 0.1f);
}

// The timer, the Refuse button, a price change, the car taken off sale: one decrement of the
// garage's count and one walk home, however many of them reach the buyer.
TEST_F(BuyerInTheGame, RefusalFromEverySourceActsOnce) {
    const int index = CarOnSale();
    AI_Buyer* first = ArrivedBuyer(index);
    AI_Buyer* second = ArrivedBuyer(index);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(Garage().NumberOfBuyersInGarage(), 2);
    first->Refused();  // the Refuse button
    // Whether a refused buyer reacts first or leaves at once depends on a random draw, so the
    // outcome is recorded here, not assumed. The later refusals must change neither it nor the
    // destination; a second draw or a second walk would show up in these two values.
    const bool reacting = first->IsReacting();
    const glm::vec3 heading = first->Destination();
    // A price change spares the one being talked to; the first goes again.
    GamePlayManager::Instance()->talkingToAI = true;
    Player()._ai = second;
    // Changing the price sends away the car's buyers except the one in a running talk, which is
    // known by the flag and the player's current buyer together. Both are set just before and
    // cleared afterwards, so that `offsale` finds no one to spare.
    ASSERT_TRUE(SavedDataHandler::Instance->UpdateOnlineAd(index, 11000));
    first->Refused();
    EXPECT_FALSE(second->IsRefused());
    EXPECT_EQ(Garage().NumberOfBuyersInGarage(), 1);
    EXPECT_EQ(first->IsReacting(), reacting);
    EXPECT_EQ(first->Destination(), heading);
    GamePlayManager::Instance()->talkingToAI = false;
    Player()._ai.Reset();
    // Taken off sale: both go, the first still only once.
    ASSERT_TRUE(game.Run("offsale " + std::to_string(index))["ok"]);
    EXPECT_TRUE(second->IsRefused());
    EXPECT_EQ(Garage().NumberOfBuyersInGarage(), 0);
    const engine::Ref<AI_Buyer> firstRef = first;
    const engine::Ref<AI_Buyer> secondRef = second;
    EXPECT_TRUE(UntilGone(firstRef, 60.0f));
    EXPECT_TRUE(UntilGone(secondRef, 60.0f));
    EXPECT_EQ(Garage().NumberOfBuyersInGarage(), 0);
    // This counts buyers who came, not those present, so it stays at 2 after both have left.
    EXPECT_EQ(Garage().numberOfBuyersTillNow, 2);
}

// The same in other orders, the patience timer among the sources: whatever reaches the waiting
// buyer first, it is counted out of the garage once and walks home once.
enum class Source { Button, PriceChange, Timer, OffSale };

// The parameter is the order in which the sources reach the first buyer. After each one the test
// repeats the same checks, so an error shows at the step that caused it. The second buyer is there
// to tell a correct count from one that simply fell to zero.
class RefusalOrder : public BuyerInTheGame, public ::testing::WithParamInterface<std::vector<Source>> {};

TEST_P(RefusalOrder, CountsTheBuyerOutOnce) {
    const int index = CarOnSale();
    AI_Buyer* first = ArrivedBuyer(index);
    AI_Buyer* second = ArrivedBuyer(index);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    engine::Ref<AI_Buyer> firstRef = first;
    int price = 10000;
    std::optional<glm::vec3> heading;
    for (Source source : GetParam()) {
        switch (source) {
            case Source::Button:
                if (AI_Buyer* buyer = firstRef.Get()) buyer->Refused();
                break;
            case Source::PriceChange:
                // The player is talking to the second buyer, who is spared.
                GamePlayManager::Instance()->talkingToAI = true;
                Player()._ai = second;
                // Each change raises the price by 500 over the last one, starting from the 10000
                // the car was put on sale for, so the first gives 10500. In the last order the car
                // is already off sale by then, and the update must still succeed.
                ASSERT_TRUE(SavedDataHandler::Instance->UpdateOnlineAd(index, price += 500));
                GamePlayManager::Instance()->talkingToAI = false;
                Player()._ai.Reset();
                break;
            case Source::Timer:
                // The patience is waited out just when nothing has refused the buyer yet.
                // Otherwise a single second passes, short enough for the buyer to be still on its
                // way home at the check below the switch.
                if (!first->IsRefused()) {
                    ASSERT_TRUE(Until([&] { return first->IsRefused(); }, 60.0f));
                }
                game.Wait(1.0f);
                break;
            case Source::OffSale:
                ASSERT_TRUE(game.Run("offsale " + std::to_string(index))["ok"]);
                break;
        }
        // Has to come before the lines below, which use the plain pointer: it is valid only while
        // this handle is.
        ASSERT_NE(firstRef.Get(), nullptr) << "still on its way home";
        EXPECT_TRUE(first->IsRefused());
        // While the buyer is still reacting it has not set off, so the destination is not compared
        // yet. The first one seen after that becomes the reference for the remaining sources.
        if (!first->IsReacting()) {
            if (!heading) heading = first->Destination();
            EXPECT_EQ(first->Destination(), *heading) << "one walk home";
        }
        // The first buyer no longer counts after any source, so the number depends on the second
        // alone: 1 while it waits, 0 once it has been refused too, whether by `offsale` or by its
        // own timer.
        EXPECT_EQ(Garage().NumberOfBuyersInGarage(), second->IsRefused() ? 0 : 1);
    }
    EXPECT_TRUE(UntilGone(first, 60.0f));
}

// Each source leads one of the four orders, so each is tried as the one that really sends the
// buyer off, with the others arriving afterwards as repeats.
INSTANTIATE_TEST_SUITE_P(
    Orders, RefusalOrder,
    ::testing::Values(std::vector<Source>{Source::Timer, Source::Button, Source::PriceChange},
                      std::vector<Source>{Source::PriceChange, Source::Timer, Source::Button},
                      std::vector<Source>{Source::OffSale, Source::Button, Source::Timer},
                      std::vector<Source>{Source::Button, Source::OffSale, Source::PriceChange}));

TEST_F(BuyerInTheGame, ABuyerRefusedOnItsWayTurnsBackAtOnce) {
    const int index = CarOnSale();
    ASSERT_TRUE(game.Run("buyer " + std::to_string(index))["ok"]);
    ASSERT_TRUE(Until([&] { return !Buyers(index).empty(); }, 5.0f));
    AI_Buyer* buyer = Buyers(index)[0];
    game.Wait(1.0f);
    ASSERT_EQ(buyer->Phase(), "walking");
    // Taken before the refusal, which frees the place; the point is then asked directly whether it
    // still has a child.
    engine::SceneObject* point = buyer->StandPoint();
    // Whatever it draws, a buyer that has not arrived never stops to react.
    buyer->Refused();
    EXPECT_EQ(buyer->Phase(), "leaving");
    EXPECT_FALSE(buyer->IsReacting());
    EXPECT_EQ(point->ChildCount(), 0u);
    const glm::vec3 home = Home();
    EXPECT_LT(
        glm::distance(glm::vec2(buyer->Destination().x, buyer->Destination().z), glm::vec2(home.x, home.z)),
        0.01f);
    EXPECT_EQ(Garage().NumberOfBuyersInGarage(), 0);
    EXPECT_TRUE(UntilGone(buyer, 30.0f));
}

// With the draw forced to the reaction branch (a seed whose first 0..9 draw is 7 or more), the
// buyer plays "Deal" when the car was sold to it, "NoDeal" else, and still walks home and is
// unloaded.
class BuyerReaction : public BuyerInTheGame, public ::testing::WithParamInterface<bool> {};

TEST_P(BuyerReaction, EndsWithTheWalkHome) {
    const bool sold = GetParam();
    const int index = CarOnSale();
    AI_Buyer* buyer = ArrivedBuyer(index);
    ASSERT_NE(buyer, nullptr);
    std::uint64_t seed = 1;
    // Tries seeds on a separate generator until the first draw reaches the limit, which three of
    // the ten possible values do. The bound of 1000 keeps the loop from running forever.
    for (; seed < 1000; ++seed) {
        engine::Random probe(seed);
        if (probe.Range(0, 10) >= AI_Buyer::kLeaveAtOnceBelow) break;
    }
    // The refusal must make the first draw after this line, as that is the one the probe checked.
    // No frame is stepped in between, since any other draw from the world's generator would use it
    // up.
    game.World().GetRandom().Seed(seed);
    if (sold) buyer->VehiclePurchased();
    buyer->Refused();
    ASSERT_TRUE(buyer->IsReacting());
    EXPECT_EQ(buyer->Phase(), "refused");
    game.Wait(0.5f);
    const std::string state = buyer->GetObject().GetComponent<engine::Animator>()->CurrentStateName();
    // The part of the state name before the first underscore is compared, so variants of an
    // animation pass alike. A name without an underscore is compared whole, because `find` then
    // returns `npos`.
    EXPECT_EQ(state.substr(0, state.find('_')), sold ? "Deal" : "NoDeal") << state;
    ASSERT_TRUE(Until([&] { return buyer->Phase() == "leaving"; }, buyer->reactionSeconds + 1.0f));
    engine::Ref<AI_Buyer> ref = buyer;
    glm::vec3 last = buyer->GetTransform().Position();
    ASSERT_TRUE(Until(
        [&] {
            // Once the buyer is unloaded its position can't be read, so the last one is kept while
            // the handle is still valid. It is at most about a frame old and shows where the walk
            // ended.
            if (ref.Get() != nullptr) last = ref->GetTransform().Position();
            return ref.Get() == nullptr;
        },
        40.0f));
    const glm::vec3 home = Home();
    EXPECT_LT(glm::distance(glm::vec2(last.x, last.z), glm::vec2(home.x, home.z)),
              AI_Buyer::kArrivalDistance + 0.05f);
    EXPECT_TRUE(Buyers(index).empty()) << "its place at the car is free for the next buyer";
}

INSTANTIATE_TEST_SUITE_P(SoldOrNot, BuyerReaction, ::testing::Bool());

// A buyer answers as many haggles as its class allows, stepping from its bid to its limit; with
// none it keeps its bid and closes haggling at the first try.
class BuyerHaggles : public BuyerInTheGame, public ::testing::WithParamInterface<int> {};

TEST_P(BuyerHaggles, StepTowardTheLimitInTheClassesChances) {
    const int chances = GetParam();
    BuyerExpenseRanges table = BuyerExpenseRanges::Default();
    // All four classes get the same number of chances, so the test doesn't depend on which class
    // of buyer turns up.
    for (BuyerExpense* expense : {&table.economy, &table.average, &table.luxury, &table.luxuryPlus})
        expense->haggleChances = chances;
    // The world is given the address of a local table. It must be set before the buyer comes, and
    // is taken back at the end because the game outlives this function's variables.
    game.World().SetService<BuyerExpenseRanges>(&table);
    const int index = CarOnSale(10000, 9000);
    AI_Buyer* buyer = ArrivedBuyer(index);
    ASSERT_NE(buyer, nullptr);
    ASSERT_EQ(buyer->HaggleLimit(), chances);
    ASSERT_TRUE(buyer->_haggleAllowed);
    const int bid = buyer->initialPrice;
    const int limit = buyer->finalPriceForHaggle;
    ASSERT_LT(bid, limit);
    std::vector<int> offers;
    // One try more than the chances allow, to see what happens beyond them; the loop ends sooner
    // if haggling closes. With two chances, a bid of 9000 and a limit of 9600, the offers are
    // 9300, 9600 and again 9600. With none there is a single try and the bid stands.
    for (int haggle = 0; haggle < chances + 1 && buyer->_haggleAllowed; ++haggle) {
        buyer->UserHaggled();
        offers.push_back(buyer->updatedOffer);
    }
    EXPECT_FALSE(buyer->_haggleAllowed);
    if (chances == 0) {
        EXPECT_EQ(offers, std::vector<int>{bid});
    } else {
        ASSERT_EQ(offers.size(), static_cast<std::size_t>(chances + 1));
        // Whole-number division: from 9000 to 9100 in three steps the first offer is 9033. Adding
        // 33 three times would end at 9099, so the next check makes sure the last chance lands on
        // the limit exactly.
        EXPECT_EQ(offers[0], bid + (limit - bid) / chances);
        EXPECT_EQ(offers[static_cast<std::size_t>(chances - 1)], limit);
        EXPECT_EQ(offers.back(), limit) << "past its chances it holds its limit";
    }
    game.World().SetService<BuyerExpenseRanges>(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Chances, BuyerHaggles, ::testing::Values(0, 2, 3));

TEST_F(BuyerInTheGame, ABuyerFindingNoFreeStandPointIsUnloadedAtOnce) {
    const int index = CarOnSale();
    Vehicle* car = Car(index);
    // Any child makes a stand point count as taken, so a plain object on each one is enough to
    // leave the car without a free place.
    for (const engine::Ref<engine::SceneObject>& point : car->_ai_standPoints)
        game.World().CreateObject("Taken", point.Get());
    ASSERT_TRUE(game.Run("buyer " + std::to_string(index))["ok"]);
    AssetLoadHandler& loader = *ReferenceManager::Instance()->assetLoadHandler.Get();
    // The counter proves that a buyer really did come; without it the empty lists below would pass
    // before anyone had arrived. The single child on each point is then still the placeholder.
    ASSERT_TRUE(Until([&] { return Garage().numberOfBuyersTillNow == 1; }, 5.0f));
    Frames(2);
    EXPECT_TRUE(Buyers(index).empty());
    EXPECT_TRUE(loader.VehicleBuyers().empty());
    for (const engine::Ref<engine::SceneObject>& point : car->_ai_standPoints)
        EXPECT_EQ(point->ChildCount(), 1u);
}

// Selling the car to one buyer: the other is sent away, the record is gone from the saved file,
// and both buyers, whose car is unloaded, unload themselves.
TEST_F(BuyerInTheGame, SellingTheCarSendsTheOtherBuyerAwayAndBothGoOnceTheCarIsGone) {
    const int index = CarOnSale();
    AI_Buyer* buyer = ArrivedBuyer(index);
    AI_Buyer* other = ArrivedBuyer(index);
    ASSERT_NE(buyer, nullptr);
    ASSERT_NE(other, nullptr);
    GamePlayManager::Instance()->talkingToAI = true;
    // The sale call names no buyer. The one the player is talking to is the one who gets the car,
    // so both the flag and this pointer must be set first.
    Player()._ai = buyer;
    ASSERT_TRUE(SavedDataHandler::Instance->VehicleSold(index, buyer->updatedOffer));
    GamePlayManager::Instance()->talkingToAI = false;
    EXPECT_TRUE(buyer->IsVehiclePurchased());
    EXPECT_FALSE(other->IsVehiclePurchased());
    EXPECT_TRUE(buyer->IsRefused());
    EXPECT_TRUE(other->IsRefused());
    game.Wait(0.1f);
    EXPECT_EQ(Car(index), nullptr);
    EXPECT_EQ(SavedDataHandler::Instance->SavedVehiclesCount(), 0);
    std::ifstream in(dir.Path() / std::string(SavedDataHandler::kSaveFileName));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(Json::parse(text.str()).size(), 0u);
    // The car is gone, so `Buyers` would report an empty list whether or not they are still
    // walking. Handles follow each buyer to its end, and the loader's list confirms it.
    const engine::Ref<AI_Buyer> buyerRef = buyer;
    const engine::Ref<AI_Buyer> otherRef = other;
    EXPECT_TRUE(UntilGone(buyerRef, 40.0f));
    EXPECT_TRUE(UntilGone(otherRef, 40.0f));
    EXPECT_TRUE(ReferenceManager::Instance()->assetLoadHandler->VehicleBuyers().empty());
}

// The whole sale with a real buyer: Talk on the HUD opens the selling chat, the player taps on to
// the buyer's offer and sells; the cash comes in, the talk ends and the car leaves the garage.
TEST_F(BuyerInTheGame, TalkingToAWaitingBuyerOpensTheSellingChatAndSellSettlesTheSale) {
    const int index = CarOnSale();
    AI_Buyer* buyer = ArrivedBuyer(index);
    ASSERT_NE(buyer, nullptr);
    // The aim goes to the object carrying the buyer's collider, not to the buyer's root.
    engine::SceneObject* talk =
        buyer->_objectCollider != nullptr ? &buyer->_objectCollider->GetObject() : nullptr;
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(Player().AimAt(talk));
    ASSERT_TRUE(game.Run("tap Talk")["ok"]);
    EXPECT_TRUE(GamePlayManager::Instance()->talkingToAI);
    EXPECT_TRUE(buyer->IsWaitTimerPaused()) << "no patience lost while talking";
    // The chat runs on game time: the first wait comes before the tap to continue, the second
    // before the offer. The state is checked for the shown buttons before anything is sold, so a
    // chat that is not ready fails there and not at the sale.
    game.Wait(2.5f);
    ASSERT_TRUE(game.Run("deal continue")["ok"]);
    game.Wait(3.5f);
    const Json deal = game.Run("state deal")["deal"];
    ASSERT_EQ(deal.value("side", std::string()), "selling") << deal.dump();
    ASSERT_TRUE(deal["buttonsShown"].get<bool>()) << deal.dump();

    // Both are read before the sale, since the cash changes with it and the buyer belongs to a car
    // that is about to be unloaded.
    const int offer = buyer->updatedOffer;
    const int cash = GeneralData::Instance().Cash();
    ASSERT_TRUE(game.Run("deal sell")["ok"]);
    game.Wait(0.2f);
    EXPECT_EQ(GeneralData::Instance().Cash(), cash + offer);
    EXPECT_FALSE(GamePlayManager::Instance()->talkingToAI);
    EXPECT_EQ(Car(index), nullptr);
    EXPECT_EQ(SavedDataHandler::Instance->SavedVehiclesCount(), 0);
    EXPECT_TRUE(UntilGone(buyer, 40.0f));
}

TEST_F(BuyerInTheGame, TheTutorialsFirstBuyerBidsTheAskingPriceAndAdvancesTheSaleChapter) {
    const int index = CarOnSale(8000, 9500);
    OnBoardingHandler& tutorial = *OnBoardingHandler::Instance();
    // Undoes what `SetUp` did. Both this and the chapter flag have to be set before the buyer is
    // called, because they decide how it bids: the asking price of 8000, although the market value
    // is 9500, with its limit at the same figure and so nothing to haggle over.
    GeneralData::Instance().SetOnBoardingComplete(false);
    tutorial.saleFirstVehicle_InProgress = true;
    auto* canvas = game.World().Find("Canvas")->GetComponent<engine::Canvas>();
    // Touch has to be on at the start, or finding it off later would not show that the buyer's
    // arrival moved the chapter on.
    ASSERT_TRUE(canvas->IsTouchEnabled());
    AI_Buyer* buyer = ArrivedBuyer(index);
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(buyer->initialPrice, 8000);
    EXPECT_EQ(buyer->finalPriceForHaggle, 8000);
    EXPECT_FALSE(buyer->_haggleAllowed);
    EXPECT_FALSE(canvas->IsTouchEnabled()) << "the chapter went on";
    EXPECT_TRUE(buyer->IsHighlighted());
    auto* highlight = buyer->GetObject().GetComponent<ObjectHighlightController>();
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->IsHighlightActive()) << "the tutorial's buyer is highlighted";
    buyer->ToggleWaitTimer();
    EXPECT_FALSE(highlight->IsHighlightActive()) << "the highlight goes off when the talk starts";
}

TEST_F(BuyerInTheGame, TheNavigationMeshReachesEveryStandPointOfEveryBayFromTheMapPoint) {
    const engine::NavigationSystem& navigation = engine::Navigation(game.World());
    ASSERT_TRUE(navigation.HasMesh());
    for (int bay = 0; bay < Garage().TotalVehicleBays(); ++bay) {
        const engine::Transform& at = Garage().Get_VehicleBay(bay)->GetTransform();
        // Puts a car exactly on the bay, with the bay's position and turn, so its own stand points
        // lie where they would for a car parked there. Cars from earlier rounds stay in place;
        // they are not on the mesh and so don't block the paths.
        const Json car = game.Run("testpanel car 0 " + std::to_string(at.Position().x) + " " +
                                  std::to_string(at.Position().z) + " " + std::to_string(at.EulerAngles().y));
        ASSERT_TRUE(car["ok"]);
        const int index = car["savedVehicleDataIndex"];
        ASSERT_TRUE(Until([&] { return Car(index) != nullptr && Car(index)->VehicleReady(); }, 3.0f));
        // The car's own stand points, and those the bay marks in front of it.
        std::vector<engine::Ref<engine::SceneObject>> points = Car(index)->_ai_standPoints;
        const auto* marker = Garage().Get_VehicleBay(bay)->GetObject().GetComponent<SaleBayMarker>();
        ASSERT_NE(marker, nullptr);
        points.insert(points.end(), marker->standPoints.begin(), marker->standPoints.end());
        for (const engine::Ref<engine::SceneObject>& point : points) {
            const glm::vec3 target = point->GetTransform().Position();
            const engine::NavPath path = navigation.FindPath(MapPoint(), target);
            EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << "bay " << bay << " " << point->Name();
            ASSERT_FALSE(path.corners.empty());
            // A path may end a little short of the point, where the mesh stops. That is enough if
            // the gap is under the distance at which a walking buyer counts as arrived.
            EXPECT_LT(glm::distance(path.corners.back(), target), AI_Buyer::kArrivalDistance)
                << "bay " << bay << " " << point->Name();
        }
    }
}

TEST_F(BuyerInTheGame, TheConsoleShowsEachBuyerAndRefusesWhatCannotBeDone) {
    EXPECT_FALSE(game.Run("onsale 0 10000")["ok"]) << "no car yet";
    EXPECT_FALSE(game.Run("buyer 0")["ok"]);
    const int index = CarOnSale(10000, 9500);
    EXPECT_FALSE(game.Run("onsale " + std::to_string(index) + " 9000")["ok"]) << "already on sale";
    EXPECT_FALSE(game.Run("onsale x 9000")["ok"]);
    ASSERT_NE(ArrivedBuyer(index), nullptr);
    const Json section = game.Run("state")["buyers"];
    ASSERT_EQ(section["carsOnSale"].size(), 1u);
    const Json& car = section["carsOnSale"][0];
    EXPECT_EQ(car["savedIndex"], index);
    EXPECT_EQ(car["salePrice"], 10000);
    EXPECT_EQ(car["currentMarketValue"], 9500);
    EXPECT_TRUE(car["scheduleRunning"]);
    ASSERT_EQ(car["buyers"].size(), 1u);
    const Json& buyer = car["buyers"][0];
    // The console's figures are compared with the live buyer rather than with fixed numbers, since
    // the bid may vary. The current offer equals the first bid here because nobody has haggled
    // yet.
    const AI_Buyer* live = Buyers(index)[0];
    EXPECT_EQ(buyer["class"], EnumName(live->GetBuyerType()));
    EXPECT_EQ(buyer["phase"], "waiting");
    EXPECT_EQ(buyer["initialPrice"], live->initialPrice);
    EXPECT_EQ(buyer["finalPriceForHaggle"], live->finalPriceForHaggle);
    EXPECT_EQ(buyer["updatedOffer"], live->initialPrice);
    EXPECT_EQ(buyer["_haggleAllowed"], live->_haggleAllowed);
    EXPECT_EQ(buyer["standPoint"], live->StandPoint()->Name());
    EXPECT_EQ(game.World().Find(buyer["object"].get<std::string>()), &live->GetObject())
        << "a script can aim at the buyer by its path";
    EXPECT_GT(buyer["patienceLeft"].get<float>(), 40.0f);
    EXPECT_EQ(section["buyersTillNow"], 1);
    EXPECT_EQ(section["buyersInGarage"], 1);
    // A clean car's buyer is an Average buyer, bidding below the asking price from the market value.
    EXPECT_EQ(buyer["class"], "Average");
    EXPECT_LT(live->initialPrice, 10000);
    EXPECT_EQ(live->HaggleLimit(), 2);
    ASSERT_TRUE(game.Run("offsale " + std::to_string(index))["ok"]);
    // A second `offsale` has nothing left to do and must say so, and no buyer can be called to a
    // car that is no longer on sale, though the car itself is still there.
    EXPECT_FALSE(game.Run("offsale " + std::to_string(index))["ok"]);
    EXPECT_FALSE(game.Run("buyer " + std::to_string(index))["ok"]);
}

}  // namespace
