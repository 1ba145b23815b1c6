// Scheduled meetings in the game's own scene: scheduling through the marketplace's interface and
// the console, the point search over the world's meeting points, the one meeting timer, the
// stored meetings across a restart, and the garage computer.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AI_Bots/AI_Vendor.h"
#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "General/AssetLoadHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Meeting/MeetingPoint.h"
#include "Meeting/MeetingPointsHandler.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerHandler.h"
#include "Scene/MarketplaceBuilder.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "support/GameInProcess.h"
#include "support/HeadlessGame.h"

namespace {

using Outcome = OnlinePortalManager::ScheduleOutcome;

// Returns null both when the reference no longer leads to an object and when the object has no
// children, so callers can use it to ask whether a seller or car is standing at a position.
engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& at) {
    const engine::SceneObject* object = at.Get();
    return object != nullptr && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

// Hit points of twelve undamaged parts in the form a stored meeting uses, joined by underscores.
std::string Intact12() { return "100_100_100_100_100_100_100_100_100_100_100_100"; }

// Every test gets its own running game on its own temporary folder, with the tutorial already
// done. The helpers cover two ways to schedule: through the full interface with its wait, or
// directly when a test is about what happens afterwards.
class MeetingsInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        game.UntilRunning();
        // The tutorial state matters to the timer: until it is done, a meeting is held at its last
        // minute and doesn't end.
        ASSERT_TRUE(game.Run("testpanel tutorial-done")["ok"]);
    }

    // This and the next two accessors look the instance up on every call, so a test can go on
    // using them after game.Restart() without holding a pointer from before it.
    OnlinePortalManager& Manager() { return *OnlinePortalManager::Instance(); }
    MeetingPointsHandler& Points() { return *MeetingPointsHandler::Instance(); }
    GeneralData& Data() { return GeneralData::Instance(); }
    double Now() { return game.World().GetClock().Time(); }
    // Waits to an absolute game time, so small overruns of earlier waits don't add up over a long
    // test. A time already past returns at once.
    void WaitUntil(double time) {
        if (time > Now()) game.Wait(static_cast<float>(time - Now()));
    }

    // A listing of online catalogue car `index`, as the browser draws it.
    VehicleAdData Listing(int index) {
        // The seed depends on the index alone, so calling this twice for one car gives the same
        // damage and prices.
        engine::Random random(static_cast<std::uint64_t>(index) + 11);
        return MarketplaceListings::DrawListing(
            VehicleRegistryData::Of(game.World()).vehicleRegistries[index], index, random, false);
    }
    // A meeting made at once, as the scheduling does after its wait.
    int ScheduleNow(int index) {
        VehicleAdData card = Listing(index);
        // Refusals come back as -1, so a test that asserts the returned index also notices when
        // the limit on meetings or a lack of room stopped it.
        if (!Manager().CanScheduleMeeting() || !Manager().IsMeetingPointAvailable()) return -1;
        return Manager().MeetingScheduled(card);
    }
    // Schedules through the interface and waits out the seller's answer.
    Outcome Schedule(const VehicleAdData& card) {
        Outcome result;
        bool told = false;
        EXPECT_TRUE(Manager().ScheduleMeeting(card, [&](const Outcome& o) {
            result = o;
            told = true;
        }));
        // Polls for up to 60 × 0.1 = 6 seconds, more than the 2 to 4 seconds the seller takes to
        // answer. A refusal given at once ends the loop before its first wait.
        for (int i = 0; i < 60 && !told; ++i) game.Wait(0.1f);
        EXPECT_TRUE(told);
        return result;
    }
    // Follows the record's point and location indexes to the spot. It gives null for an index
    // outside the list and for a blank entry, so a test that needs the spot after a meeting ends
    // must fetch it beforehand.
    EmptySpot* SpotOf(int meeting) {
        const std::optional<ScheduledMeeting> m = Manager().Meeting(meeting);
        if (!m || !m->IsReal()) return nullptr;
        return Points().GetMeetingPoint(m->meetingPointIndex)->SpotAt(m->locationIndex);
    }
    AI_Vendor* SellerOf(int meeting) {
        EmptySpot* spot = SpotOf(meeting);
        // The seller is found through the scene, as the first child of the spot's vendor position,
        // so null also covers a seller who hasn't arrived yet.
        engine::SceneObject* seller = spot != nullptr ? FirstChild(spot->vendorPosition) : nullptr;
        return seller != nullptr ? seller->GetComponent<AI_Vendor>() : nullptr;
    }
    // Something standing on every spot of point `point` (the loader would refuse them).
    std::vector<engine::SceneObject*> Fill(int point) {
        // A child under the vendor position is enough to make a spot count as taken; no car is
        // needed. The caller must keep the returned objects to free the spots again.
        std::vector<engine::SceneObject*> fillers;
        MeetingPoint* p = Points().GetMeetingPoint(point);
        for (int s = 0; s < p->SpotCount(); ++s)
            fillers.push_back(game.World().CreateObject("Filler", p->SpotAt(s)->vendorPosition.Get()));
        return fillers;
    }
    void Clear(std::vector<engine::SceneObject*>& fillers) {
        // Detaching the fillers empties the vendor positions without having to wait for objects to
        // be destroyed.
        for (engine::SceneObject* filler : fillers) filler->SetParent(nullptr, false);
        fillers.clear();
    }

    // Declared before the game so that it is created first and destroyed last; the game uses this
    // path for as long as it lives.
    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

TEST_F(MeetingsInTheGame, TheWorldHasThreeNamedMeetingPointsEachWithABusStopMarkerAndTwoInspectableSpots) {
    ASSERT_EQ(Points().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const MeetingPoint* point = Points().GetMeetingPoint(i);
        ASSERT_NE(point, nullptr);
        EXPECT_FALSE(point->MeetingPointName().empty());
        EXPECT_NE(point->BusStopPosition(), nullptr);
        EXPECT_NE(point->_offScreenIcon.Get(), nullptr);
        EXPECT_FALSE(point->OffScreenIconShown());
        ASSERT_GE(point->SpotCount(), 2);
        for (int s = 0; s < point->SpotCount(); ++s) {
            EXPECT_NE(point->SpotAt(s)->vc_inspect.Get(), nullptr);
            EXPECT_TRUE(point->IsSpotFree(*point->SpotAt(s)));
        }
    }
    EXPECT_EQ(Points().GetMeetingPoint(3), nullptr);
    // The test uses -2 because -1 has a meaning of its own here: it asks for the point chosen by
    // the last search.
    EXPECT_EQ(Points().GetMeetingPoint(-2), nullptr);
    // Null for index 2, together with the minimum of two checked above, fixes the first point at
    // exactly two spots. Other tests use spots 0 and 1 by number.
    EXPECT_EQ(Points().GetMeetingPoint(0)->SpotAt(2), nullptr);
    EXPECT_EQ(Points().GetMeetingPoint(0)->SpotAt(-1), nullptr);
    EXPECT_EQ(ReferenceManager::Instance()->onlinePortalManager.Get(), &Manager());
    EXPECT_EQ(ReferenceManager::Instance()->meetingPointsHandler.Get(), &Points());
}

TEST_F(MeetingsInTheGame, ThePointSearchFollowsPurchasesSkipsThePreviousPointAndWraps) {
    struct Case {
        const char* name;
        int v;
        int last;
        int full;
        int chosen;
    };
    // v is the number of cars bought from meetings and sets where the search starts; last is the
    // previous meeting's point and full a point without room, with -1 for none. In the fifth row
    // the search starts at 1, which is the previous point, finds 2 full and wraps round to 0.
    const Case cases[] = {
        {"first meeting", 0, -1, -1, 0},
        {"after a purchase", 1, -1, 1, 2},
        {"previous meeting at 0", 0, 0, -1, 1},
        {"wrap", 2, 2, -1, 0},
        {"all but the previous full", 1, 1, 2, 0},
        {"the previous point is the only one with room", 0, 2, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Data().SetVehiclesBoughtFromMeeting(c.v));
        // The handler asks this hook for the previous point. The value is copied into the lambda
        // because the hook stays in place after this row of the loop has ended.
        Points().lastScheduledMeetingPoint = [last = c.last] { return last; };
        std::vector<engine::SceneObject*> fillers;
        if (c.full >= 0) fillers = Fill(c.full);
        // This row needs points 0 and 1 both full, but the table has a single column for it.
        // Turning one side into a std::string makes the comparison one of text and not of
        // pointers.
        if (c.name == std::string("the previous point is the only one with room")) {
            auto more = Fill(1);
            fillers.insert(fillers.end(), more.begin(), more.end());
        }
        // This call runs the search and stores its result. The index and GetMeetingPoint(-1) below
        // just read that result, so they must come after it.
        EXPECT_EQ(Points().CheckForFreeMeetingPoint(), c.chosen >= 0);
        EXPECT_EQ(Points().FreeMeetingPointIndex(), c.chosen);
        if (c.chosen >= 0) {
            const MeetingPoint* point = Points().GetMeetingPoint(-1);
            ASSERT_EQ(point, Points().GetMeetingPoint(c.chosen));
            EXPECT_TRUE(point->IsSpotFree(*point->SpotAt(point->FreeLocationIndex())));
        } else {
            EXPECT_EQ(Points().GetMeetingPoint(-1), nullptr);
        }
        // All rows share one world, so fillers left behind would make points look full in the rows
        // that follow.
        Clear(fillers);
    }
    // One point only, and the previous meeting there: no room anywhere.
    auto* single = game.World().CreateObject("OnePoint")->AddComponent<MeetingPointsHandler>();
    // A second handler that knows a single point. The previous meeting was there, so the search
    // has nowhere left to go, although the point's spots are free.
    single->_meetingPoints = {Points().GetMeetingPoint(0)};
    single->lastScheduledMeetingPoint = [] { return 0; };
    ASSERT_TRUE(Data().SetVehiclesBoughtFromMeeting(0));
    EXPECT_FALSE(single->CheckForFreeMeetingPoint());
    EXPECT_EQ(single->FreeMeetingPointIndex(), -1);
}

TEST_F(MeetingsInTheGame, ACarInASpotsBoxTakesTheSpotAndEachCarCountsOnce) {
    MeetingPoint* point = Points().GetMeetingPoint(2);
    // Places a car without a parent, moved along the spot's own forward axis. The spot therefore
    // has to notice it by its position in the box and not as a child of the spot.
    auto park = [&](const EmptySpot& spot, float along) {
        engine::SceneObject* car =
            game.World().Instantiate(VehicleRegistryData::ParkedTemplateName(1), nullptr);
        const engine::Transform& at = spot.vehiclePosition->GetTransform();
        car->GetTransform().SetPositionAndRotation(at.TransformPoint({0.0f, 0.0f, along}), at.Rotation());
        return car;
    };
    ASSERT_NE(park(*point->SpotAt(0), 0.0f), nullptr);
    game.Wait(0.1f);
    EXPECT_EQ(point->NumberOfCarsOnLocation(*point->SpotAt(0)), 1);
    EXPECT_FALSE(point->IsSpotFree(*point->SpotAt(0)));
    EXPECT_TRUE(point->IsSpotFree(*point->SpotAt(1)));
    // With two spots, one search could land on the free one by chance, so it is repeated eight
    // times.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(point->CheckForFreeLocation());
        EXPECT_EQ(point->FreeLocationIndex(), 1) << "the taken spot is never chosen";
    }
    // A second car nosing into the same box: two distinct cars.
    park(*point->SpotAt(0), 4.0f);
    game.Wait(0.1f);
    EXPECT_EQ(point->NumberOfCarsOnLocation(*point->SpotAt(0)), 2);
    park(*point->SpotAt(1), 0.0f);
    game.Wait(0.1f);
    EXPECT_FALSE(point->CheckForFreeLocation());
    EXPECT_EQ(point->FreeLocationIndex(), 1) << "unchanged when no spot is free";
    // Cars parked at point 2 must not affect the spots of another point.
    EXPECT_TRUE(Points().GetMeetingPoint(1)->CheckForFreeLocation());
}

TEST_F(MeetingsInTheGame,
       ExactlyTheMeetingPriceSchedulesAtTheNamedPointWithTheSellerBesideTheCarUnderTheMarker) {
    // Exactly the price of one meeting, so a check that demanded more than the price would refuse
    // here.
    ASSERT_TRUE(Data().SetCoins(2));
    const int total = Data().TotalMeetingsScheduled();
    VehicleAdData card = Listing(1);
    Outcome result;
    bool told = false;
    ASSERT_TRUE(Manager().ScheduleMeeting(card, [&](const Outcome& o) {
        result = o;
        told = true;
    }));
    // A second press while the seller is contacted is ignored: one meeting, one charge.
    EXPECT_FALSE(Manager().ScheduleMeeting(card, {}));
    // 1.5 seconds is below the shortest contact time and the 3 seconds after it bring the total to
    // 4.5, above the longest. In between, the coins must still be untouched, because the charge is
    // made when the meeting is made and not at the press.
    game.Wait(1.5f);
    EXPECT_FALSE(told) << "the seller is contacted for 2 to 4 s";
    EXPECT_EQ(Data().Coins(), 2);
    game.Wait(3.0f);
    ASSERT_TRUE(told);
    ASSERT_EQ(result.kind, Outcome::Kind::Scheduled);
    EXPECT_EQ(result.meetingIndex, 0);
    EXPECT_EQ(result.card.scheduledMeetingIndex, 0);
    const std::string name = Points().GetMeetingPoint(0)->MeetingPointName();
    EXPECT_EQ(result.title, "Your Meeting point is <color=#F6C603>" + name + "</color>");
    EXPECT_EQ(result.meetingPointName, name);
    EXPECT_EQ(Data().Coins(), 0);
    EXPECT_EQ(Data().TotalMeetingsScheduled(), total + 1);
    ASSERT_EQ(Manager().ScheduledMeetings().size(), 1u);
    const ScheduledMeeting m = Manager().ScheduledMeetings()[0];
    EXPECT_EQ(m.meetingPointIndex, 0);
    EXPECT_EQ(m.vehicleRegistryIndex, 1);
    EXPECT_EQ(m.initialPrice, card.initialPrice);
    EXPECT_EQ(m.bestPrice, card.bestPrice);
    EXPECT_EQ(m.remainingTime, 20);
    // The saved text has to match the list in memory straight away, since it is what a restart
    // reads.
    EXPECT_EQ(Data().ScheduledMeetings(), ScheduledMeetingsCodec::Write(Manager().ScheduledMeetings()));
    EXPECT_EQ(Manager().LastScheduledMeetingPoint(), 0);
    EXPECT_TRUE(Manager().TimerRunning());

    // The record exists before the seller does, so the scene is given time to place both seller
    // and car.
    game.Wait(2.0f);
    AI_Vendor* seller = SellerOf(0);
    ASSERT_NE(seller, nullptr);
    ASSERT_NE(seller->Vehicle(), nullptr);
    // The car carries the index of its meeting, which is how a car in the world leads back to its
    // record.
    EXPECT_EQ(seller->Vehicle()->scheduledMeetingCar, 0);
    EXPECT_EQ(&seller->Vehicle()->GetObject(), FirstChild(SpotOf(0)->vehiclePosition));
    EXPECT_EQ(seller->initialPrice, card.initialPrice);
    // The listing's best price becomes the seller's final price in haggling, while the asking
    // price is the listing's initial one.
    EXPECT_EQ(seller->finalPriceForHaggle, card.bestPrice);
    // The car carries the meeting's damage.
    ASSERT_NE(seller->Vehicle()->PhysicalStatus(), nullptr);
    EXPECT_EQ(seller->Vehicle()->PhysicalStatus()->BrokenPiecesCount(), card.DamagedPartsCount());
    const MeetingPoint* point = Points().GetMeetingPoint(0);
    ASSERT_TRUE(point->OffScreenIconShown());
    const glm::vec3 icon = point->_offScreenIcon->GetTransform().Position();
    const glm::vec3 car = SpotOf(0)->vehiclePosition->GetTransform().Position();
    // The marker is moved over the car in x and z only, so the height is checked separately.
    EXPECT_NEAR(icon.x, car.x, 1e-3f);
    EXPECT_NEAR(icon.z, car.z, 1e-3f);
    EXPECT_GT(icon.y, 2.0f) << "the marker keeps its own height";
}

TEST_F(MeetingsInTheGame, RefusalsChargeNothingAndSayWhy) {
    // One coin: refused at once, with coins offered.
    ASSERT_TRUE(Data().SetCoins(1));
    Outcome result;
    bool told = false;
    ASSERT_TRUE(Manager().ScheduleMeeting(Listing(1), [&](const Outcome& o) {
        result = o;
        told = true;
    }));
    // No time has passed since the call, so the refusal for lack of coins arrives inside
    // ScheduleMeeting itself. The call still returns true: its result says the request was taken
    // up, and the outcome comes through the callback.
    ASSERT_TRUE(told);
    EXPECT_EQ(result.kind, Outcome::Kind::NotEnoughCoins);
    EXPECT_EQ(result.title, "Cannot Schedule Meeting");
    EXPECT_EQ(result.message, "You do not have enough coins");
    EXPECT_TRUE(result.outOfCoins);
    EXPECT_EQ(Data().Coins(), 1);
    EXPECT_FALSE(Manager().SchedulingInProgress());

    // The grant's coins, then the scheduling again: 1 + 2 = 3, and 1 left after the meeting.
    ASSERT_TRUE(Data().SetCoins(Data().Coins() + 2));
    EXPECT_EQ(Schedule(Listing(1)).kind, Outcome::Kind::Scheduled);
    EXPECT_EQ(Data().Coins(), 1);

    // The second meeting brings 10 coins down to 8, and the refused third one must leave them
    // there.
    ASSERT_TRUE(Data().SetCoins(10));
    EXPECT_EQ(Schedule(Listing(4)).kind, Outcome::Kind::Scheduled);
    EXPECT_FALSE(Manager().CanScheduleMeeting());
    // Read after two successful meetings, so it must stay the same through the third attempt.
    const int total = Data().TotalMeetingsScheduled();
    const Outcome third = Schedule(Listing(7));
    EXPECT_EQ(third.kind, Outcome::Kind::TwoMeetings);
    EXPECT_EQ(third.message,
              "You have already scheduled\n<b>two meetings</b>. Cancel a scheduled meeting or wait until it "
              "expires");
    EXPECT_FALSE(third.outOfCoins);
    EXPECT_EQ(Data().Coins(), 8);
    EXPECT_EQ(Data().TotalMeetingsScheduled(), total);
    EXPECT_EQ(Manager().ScheduledMeetings().size(), 2u);
}

TEST_F(MeetingsInTheGame, NoRoomAtAnyPointIsRefusedWithoutCharge) {
    ASSERT_TRUE(Data().SetCoins(5));
    std::vector<engine::SceneObject*> fillers;
    // Every spot of each point is taken, so the search fails wherever it starts.
    for (int p = 0; p < Points().Count(); ++p) {
        auto more = Fill(p);
        fillers.insert(fillers.end(), more.begin(), more.end());
    }
    const Outcome result = Schedule(Listing(1));
    EXPECT_EQ(result.kind, Outcome::Kind::NoFreePoint);
    EXPECT_EQ(result.message, "Car owner is not available at this moment,\nHe will be available in 20 mins");
    EXPECT_EQ(Data().Coins(), 5);
    EXPECT_TRUE(Manager().ScheduledMeetings().empty());
    EXPECT_EQ(Data().ScheduledMeetings(), "");
}

TEST_F(MeetingsInTheGame, TheTimerCountsDownEachMinuteAndEndsTheMeetingWithItsSellerAtItsLastMinute) {
    const double start = Now();
    ASSERT_EQ(ScheduleNow(1), 0);
    // The first tick is due one minute after the meeting that starts the timer.
    ASSERT_NEAR(Manager().NextTickAt(), start + 60.0, 0.05);
    WaitUntil(start + 60.5);
    EXPECT_EQ(Manager().ScheduledMeetings()[0].remainingTime, 19);
    WaitUntil(start + 61.5);
    // Scheduled after the first tick, so this meeting joins the running timer and misses one
    // minute that the first meeting has already counted.
    ASSERT_EQ(ScheduleNow(4), 1);
    const int otherPoint = Manager().ScheduledMeetings()[1].meetingPointIndex;
    // The first meeting was at point 0, and the search passes over the previous meeting's point.
    EXPECT_NE(otherPoint, 0);
    EXPECT_FALSE(Manager().CanScheduleMeeting());
    // The ending tick must fall between this time and one second later. The first tick comes at 60
    // seconds and nineteen more must follow, which works out at about 61 seconds each: 60 + 19 ×
    // 61 = 1219.
    WaitUntil(start + 1218.5);
    ASSERT_TRUE(Manager().ScheduledMeetings()[0].IsReal());
    EXPECT_EQ(Manager().ScheduledMeetings()[0].remainingTime, 1);
    EXPECT_TRUE(Points().GetMeetingPoint(0)->OffScreenIconShown());
    // Kept now, because SpotOf gives null once the record is blank and the emptied positions
    // couldn't be checked.
    EmptySpot* spot = SpotOf(0);
    ASSERT_NE(FirstChild(spot->vendorPosition), nullptr);

    WaitUntil(start + 1219.5);
    ASSERT_EQ(Manager().ScheduledMeetings().size(), 2u);
    // The ended meeting is blanked in place and the list keeps its size. Erasing it would shift
    // meeting 1 and break the index its car carries.
    EXPECT_FALSE(Manager().ScheduledMeetings()[0].IsReal());
    game.Wait(0.1f);
    EXPECT_EQ(FirstChild(spot->vendorPosition), nullptr) << "the seller left";
    EXPECT_EQ(FirstChild(spot->vehiclePosition), nullptr) << "the car left";
    EXPECT_FALSE(Points().GetMeetingPoint(0)->OffScreenIconShown());
    // The other meeting keeps its index and its minute.
    const ScheduledMeeting other = Manager().ScheduledMeetings()[1];
    EXPECT_EQ(other.meetingPointIndex, otherPoint);
    // It saw nineteen of the twenty ticks, so it went from 20 down to 1.
    EXPECT_EQ(other.remainingTime, 1);
    EXPECT_EQ(SellerOf(1)->Vehicle()->scheduledMeetingCar, 1);
    EXPECT_TRUE(Manager().CanScheduleMeeting());
    // Blanks are left out of the saved text, so a meeting's index can change across a restart
    // although it doesn't within a run.
    EXPECT_EQ(Data().ScheduledMeetings(), ScheduledMeetingsCodec::Write({other}));
}

TEST_F(MeetingsInTheGame, AStoredMeetingComesBackWithItsMinutesAndItsSellerAfterThreeSeconds) {
    ASSERT_EQ(ScheduleNow(4), 0);
    // Just over a minute, so exactly one tick passes and the stored minutes differ from the
    // starting 20. A restart that reset them would show.
    game.Wait(61.0f);
    const ScheduledMeeting kept = Manager().ScheduledMeetings()[0];
    ASSERT_EQ(kept.remainingTime, 19);
    // A blank before it, and junk after it: the next start reads only the meeting.
    ASSERT_TRUE(Data().SetScheduledMeetings("&" + Data().ScheduledMeetings() + "&9,0,1,5000,0,False," +
                                            Intact12() + ",20,4350"));
    game.Restart();
    game.UntilRunning();
    // The meeting was second in the text but comes back as entry 0, which the seller's car must
    // carry as well.
    ASSERT_EQ(Manager().ScheduledMeetings().size(), 1u);
    EXPECT_EQ(Manager().ScheduledMeetings()[0], kept);
    EXPECT_EQ(Manager().LastScheduledMeetingPoint(), kept.meetingPointIndex);
    EXPECT_TRUE(Manager().TimerRunning());
    game.Wait(3.5f);
    AI_Vendor* seller = SellerOf(0);
    ASSERT_NE(seller, nullptr);
    ASSERT_NE(seller->Vehicle(), nullptr);
    EXPECT_EQ(seller->Vehicle()->vehicleRegistryIndex, kept.vehicleRegistryIndex);
    EXPECT_EQ(seller->Vehicle()->scheduledMeetingCar, 0);
    // The seller's price is checked later than the seller's presence, as it isn't expected to be
    // set at the moment the seller appears.
    game.Wait(1.2f);
    EXPECT_EQ(seller->initialPrice, kept.initialPrice);
}

TEST_F(MeetingsInTheGame, BeforeTheTutorialIsDoneTheLastMinuteHoldsThenRunsOnAfterIt) {
    ASSERT_TRUE(Data().SetOnBoardingComplete(false));
    // A stored record with one minute left, so the first tick is already the one that would end
    // the meeting.
    ASSERT_TRUE(Data().SetScheduledMeetings("0,0,1,5000,0,False," + Intact12() + ",1,4350"));
    game.Restart();
    game.UntilRunning();
    ASSERT_FALSE(Data().OnBoardingComplete());
    // Long enough for the first tick to pass. The meeting must neither end nor drop to zero
    // minutes.
    game.Wait(62.0f);
    ASSERT_EQ(Manager().ScheduledMeetings().size(), 1u);
    EXPECT_TRUE(Manager().ScheduledMeetings()[0].IsReal());
    EXPECT_EQ(Manager().ScheduledMeetings()[0].remainingTime, 1);
    EXPECT_NE(SellerOf(0), nullptr);
    ASSERT_TRUE(Data().SetOnBoardingComplete(true));
    // No restart is needed: the timer has kept running, and its next tick finds the tutorial done
    // and ends the meeting.
    game.Wait(61.0f);
    EXPECT_FALSE(Manager().ScheduledMeetings()[0].IsReal());
}

TEST_F(MeetingsInTheGame, TalkingToTheSellerPutsTheEndOffUntilTheConversationIsOver) {
    ASSERT_TRUE(Data().SetScheduledMeetings("0,1,4,9000,0,False," + Intact12() + ",1,8000"));
    game.Restart();
    game.UntilRunning();
    ASSERT_TRUE(Data().OnBoardingComplete());
    // The seller needs about three seconds after a start to appear, and a little longer to be
    // priced, which is asserted before the conversation is set up.
    game.Wait(5.0f);
    AI_Vendor* seller = SellerOf(0);
    ASSERT_NE(seller, nullptr);
    ASSERT_TRUE(seller->Priced());
    PlayerHandler* player = ReferenceManager::Instance()->playerHandler.Get();
    // The conversation is made of two parts: the player's current partner is this seller, and the
    // game is flagged as talking. Both are set before the tick that would end the meeting.
    player->_ai = seller;
    GamePlayManager::Instance()->talkingToAI = true;
    EmptySpot* spot = SpotOf(0);
    // With the 5 seconds already waited, this passes the first tick at about one minute. The same
    // seller must still be there afterwards.
    game.Wait(60.0f);
    EXPECT_TRUE(Manager().ScheduledMeetings()[0].IsReal());
    EXPECT_EQ(SellerOf(0), seller);
    GamePlayManager::Instance()->talkingToAI = false;
    // The meeting isn't ended at the moment the talk stops but at a following tick, so one more
    // timer period is waited out.
    game.Wait(61.0f);
    EXPECT_FALSE(Manager().ScheduledMeetings()[0].IsReal());
    game.Wait(0.1f);
    EXPECT_EQ(FirstChild(spot->vendorPosition), nullptr);
    EXPECT_EQ(FirstChild(spot->vehiclePosition), nullptr);
}

TEST_F(MeetingsInTheGame, APointsMarkerStaysWhileAnotherMeetingThereLives) {
    // Two meetings at spots 0 and 1 of the same point. The search avoids the previous meeting's
    // point, so scheduling them one after the other would not put them together; the stored text
    // does.
    ASSERT_TRUE(Data().SetScheduledMeetings("0,0,1,5000,0,False," + Intact12() +
                                            ",20,4350&0,1,4,9000,0,False," + Intact12() + ",20,8000"));
    game.Restart();
    game.UntilRunning();
    game.Wait(5.0f);
    ASSERT_NE(SellerOf(0), nullptr);
    ASSERT_NE(SellerOf(1), nullptr);
    MeetingPoint* point = Points().GetMeetingPoint(0);
    ASSERT_TRUE(point->OffScreenIconShown());
    // Removing a meeting hides the point's marker only if no other real meeting is left there.
    Manager().RemoveMeetingAndRemoveSeller(0);
    EXPECT_TRUE(point->OffScreenIconShown()) << "meeting 1 is still held here";
    Manager().RemoveMeetingAndRemoveSeller(1);
    EXPECT_FALSE(point->OffScreenIconShown());
    EXPECT_EQ(Data().ScheduledMeetings(), "");
    // Indexes outside the spot list give no spot, and the point keeps the one asked for.
    EXPECT_EQ(point->GetLocation(5), nullptr);
    // -1 asks again for the last location requested. That was 5, which has no spot, so the answer
    // is still null; after the request for 1 below, the same -1 gives spot 1.
    EXPECT_EQ(point->GetLocation(-1), nullptr);
    EXPECT_NE(point->GetLocation(1), nullptr);
    EXPECT_EQ(point->GetLocation(-1), point->SpotAt(1));
}

TEST_F(MeetingsInTheGame, NoSellerTemplatesMeansNoMeetingAndNoCharge) {
    // Availability depends on having a seller to place as well as a free spot. With this hook
    // empty, the outcome is the same as when no point has room.
    ReferenceManager::Instance()->assetLoadHandler->hooks.getVendor = nullptr;
    ASSERT_TRUE(Data().SetCoins(4));
    EXPECT_FALSE(Manager().IsMeetingPointAvailable());
    EXPECT_EQ(Schedule(Listing(1)).kind, Outcome::Kind::NoFreePoint);
    EXPECT_EQ(Data().Coins(), 4);
    EXPECT_TRUE(Manager().ScheduledMeetings().empty());
}

TEST_F(MeetingsInTheGame, BuyingTheMeetingsCarEndsTheMeetingAndCountsThePurchase) {
    ASSERT_EQ(ScheduleNow(1), 0);
    // Gives the seller time to arrive and be priced, as the purchase below uses both the car and
    // the price.
    game.Wait(2.5f);
    AI_Vendor* seller = SellerOf(0);
    ASSERT_NE(seller, nullptr);
    ASSERT_TRUE(seller->Priced());
    const int bought = Data().VehiclesBoughtFromMeeting();
    // A negative result means the purchase failed. The purchase ends the meeting by itself, which
    // is why the test makes no removal call before checking the record.
    ASSERT_GE(SavedDataHandler::Instance->VehiclePurchased(*seller->Vehicle(), seller->initialPrice), 0);
    EXPECT_FALSE(Manager().ScheduledMeetings()[0].IsReal());
    // This counter also decides where the next search for a meeting point starts.
    EXPECT_EQ(Data().VehiclesBoughtFromMeeting(), bought + 1);
    EXPECT_EQ(Data().ScheduledMeetings(), "");
    EXPECT_FALSE(Points().GetMeetingPoint(0)->OffScreenIconShown());
    EXPECT_TRUE(Manager().CanScheduleMeeting());
    // Outside the list: nothing.
    EXPECT_FALSE(Manager().RemoveMeeting(5));
    EXPECT_FALSE(Manager().RemoveMeeting(-1));
    Manager().RemoveMeetingAndRemoveSeller(7);
    // The ended meeting stays in the list as a blank, and the calls with indexes outside it add or
    // remove nothing.
    EXPECT_EQ(Manager().ScheduledMeetings().size(), 1u);
}

TEST_F(MeetingsInTheGame, AnInspectionOfTheMeetingsCarIsKeptInTheRecordAndOnTheCar) {
    ASSERT_EQ(ScheduleNow(1), 0);
    game.Wait(2.5f);
    ASSERT_NE(SellerOf(0), nullptr);
    // One call has to update three places: the record in memory, the car in the scene and the
    // saved text.
    Manager().SetMeetingInspected(0);
    EXPECT_TRUE(Manager().ScheduledMeetings()[0].isvehicleInspected);
    EXPECT_TRUE(SellerOf(0)->Vehicle()->vehicleInspected);
    // Inspected is the one true-or-false field of a record, so this text can't come from another
    // field.
    EXPECT_NE(Data().ScheduledMeetings().find(",True,"), std::string::npos);
}

TEST_F(MeetingsInTheGame, TakingAnAdDownDeletesItsPhotoFolder) {
    const auto* folder = game.World().GetService<engine::DataFolder>();
    ASSERT_NE(folder, nullptr);
    const VehicleRegistry& entry = VehicleRegistryData::Of(game.World()).vehicleRegistries[1];
    // An ad's folder is named by manufacturer, vehicle and ad number with nothing between them.
    const std::string name = entry.manufacturerName + entry.vehicleName + "3";
    EXPECT_EQ(OnlinePortalManager::AdFolderName(entry, 3), name);
    ASSERT_TRUE(folder->CreateDirectory(name));
    // A file inside means that the removal must delete the contents along with the folder.
    ASSERT_TRUE(folder->WriteText(name + "/photo_0.png", "png"));
    // The folder of another ad for the same car differs in its last digit alone, so a removal that
    // matched on the car's name would delete it too.
    ASSERT_TRUE(folder->CreateDirectory(entry.manufacturerName + entry.vehicleName + "4"));
    EXPECT_TRUE(Manager().RemoveSavedFilesForCar(1, 3));
    EXPECT_FALSE(folder->DirectoryExists(name));
    EXPECT_TRUE(folder->DirectoryExists(entry.manufacturerName + entry.vehicleName + "4"));
    EXPECT_TRUE(Manager().RemoveSavedFilesForCar(1, 3)) << "a folder that is not there is no failure";
}

TEST_F(MeetingsInTheGame, TheConsoleSchedulesShowsTheMeetingsAndStoresPreferences) {
    ASSERT_TRUE(Data().SetCoins(4));
    const auto list = game.Run("meeting list");
    ASSERT_TRUE(list["ok"]);
    int pick = -1;
    for (std::size_t i = 0; i < list["listings"].size(); ++i) {
        // There is no break, so this settles on the last listing that isn't sold out. A pick of -1
        // would mean that all of them are.
        if (!list["listings"][i]["soldOut"].get<bool>()) pick = static_cast<int>(i);
    }
    ASSERT_GE(pick, 0);
    ASSERT_TRUE(game.Run("meeting schedule " + std::to_string(pick))["ok"]);
    EXPECT_FALSE(game.Run("meeting schedule " + std::to_string(pick))["ok"]) << "one scheduling at a time";
    // Longer than the longest contact time of 4 seconds, so the meeting must be in the list by
    // now.
    game.Wait(4.5f);
    const auto meetings = game.Run("state meetings")["meetings"];
    ASSERT_EQ(meetings["entries"].size(), 1u);
    EXPECT_EQ(meetings["entries"][0]["vehicleRegistryIndex"], list["listings"][pick]["vehicleRegistryIndex"]);
    EXPECT_EQ(meetings["entries"][0]["remainingTime"], 20);
    EXPECT_EQ(meetings["entries"][0]["vehiclePartsIntegrity"].size(), 12u);
    EXPECT_EQ(meetings["stored"], Data().ScheduledMeetings());
    EXPECT_EQ(meetings["lastSchedule"]["outcome"], "scheduled");
    EXPECT_TRUE(meetings["timerRunning"]);
    EXPECT_TRUE(meetings["nextTickAt"].is_number());
    EXPECT_EQ(Data().Coins(), 2);
    game.Wait(2.0f);
    const auto points = game.Run("state meetingPoints")["meetingPoints"]["points"];
    ASSERT_EQ(points.size(), 3u);
    // The spot within a point isn't fixed, so it is read from the answer. With two spots, 1 - spot
    // is the other one.
    const int spot = meetings["entries"][0]["locationIndex"];
    EXPECT_FALSE(points[0]["spots"][spot]["free"]);
    EXPECT_TRUE(points[0]["spots"][1 - spot]["free"]);
    EXPECT_TRUE(points[0]["markerShown"]);
    EXPECT_FALSE(points[1]["markerShown"]);

    EXPECT_FALSE(game.Run("meeting schedule 99")["ok"]);
    // There is one meeting, so index 1 is just past the end.
    EXPECT_FALSE(game.Run("meeting cancel 1")["ok"]);
    ASSERT_TRUE(game.Run("meeting cancel 0")["ok"]);
    EXPECT_FALSE(Manager().ScheduledMeetings()[0].IsReal());

    const auto coins = game.Run("pref get Coins");
    EXPECT_EQ(coins["type"], "int");
    EXPECT_EQ(coins["value"], 2);
    // Coins is already stored as a whole number, so text is refused and the value isn't replaced.
    EXPECT_FALSE(game.Run("pref set Coins lots")["ok"]);
    // Text preferences are stored and echoed as they are: this record has a single part value and
    // is still accepted.
    EXPECT_EQ(game.Run("pref set ScheduledMeetings 0,0,1,5000,0,False,100,20,4350")["value"],
              "0,0,1,5000,0,False,100,20,4350");
    EXPECT_FALSE(game.Run("pref get NoSuchKey")["exists"]);
    EXPECT_FALSE(game.Run("pref nonsense")["ok"]);

    // A key not yet written takes the type its value reads as, or the one asked for.
    struct NewKey {
        const char* line;
        const char* type;
    };
    // 7 reads as a whole number, 2.5 as a float and abc as text. The digits 12 would read as a
    // whole number too, but the type given after them takes precedence.
    for (const NewKey& c :
         {NewKey{"pref set NewWhole 7", "int"}, NewKey{"pref set NewReal 2.5", "float"},
          NewKey{"pref set NewText abc", "string"}, NewKey{"pref set NewDigits 12 string", "string"}}) {
        const auto answer = game.Run(c.line);
        ASSERT_TRUE(answer["ok"]) << c.line << ": " << answer.dump();
        EXPECT_EQ(answer["type"], c.type) << c.line;
    }
    EXPECT_FALSE(game.Run("pref set NewWhole 7 bool")["ok"]);
}

TEST_F(MeetingsInTheGame, TheGarageComputerIsSomethingToInteractWith) {
    engine::SceneObject* computer = game.World().Find(MarketplaceBuilder::kComputerPath);
    ASSERT_NE(computer, nullptr);
    const InteractableObject* marker = computer->GetComponent<InteractableObject>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetInteractableObjectType(), InteractableObjectType::Computer);
    // The marker's type is checked on the component first and then again through the game's
    // aiming, which must pick the computer up at its scene path.
    const auto aimed = game.Run(std::string("aim ") + MarketplaceBuilder::kComputerPath);
    ASSERT_TRUE(aimed["ok"]) << aimed.dump();
    EXPECT_EQ(aimed["aimedType"], "Computer");
}

}  // namespace
