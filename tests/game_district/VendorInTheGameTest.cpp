// A street seller in the game's own scene: how he prices his car, answers haggles, takes the
// player's offer, and leaves once the car is bought — at once when seated, when his "Deal"
// reaction ends when standing, and by the fallback when that reaction never plays.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AI_Bots/AI_Vendor.h"
#include "General/AssetLoadHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Location/ResidentialDistrict.h"
#include "Location/SpotMarkers/MeetingPointMarker.h"
#include "Other/BoxVisibilityManager.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePart.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Visuals/PersonPose.h"
#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/HeadlessGame.h"

namespace {

// Runs sellers inside a headless game and checks them through the spots, cars and managers they
// touch. Place asks the content loader for a seller and polls until he hangs under the spot's
// vendorPosition and his car is ready. The tests then change what he reads, such as the car's
// parts, the region or the findMeeting lookup, and step the game with Wait. A purchase goes
// through SavedDataHandler, after which the spot, the box manager and the loader's records show
// whether he has left. Pricing and animations take game time, so the waits before a check are part
// of it.
engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& at) {
    const engine::SceneObject* object = at.Get();
    return object != nullptr && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

// Gives null both for an empty spot and for a first child without an AI_Vendor, so it can be
// polled while the loader is still at work.
AI_Vendor* SellerOn(const EmptySpot& spot) {
    engine::SceneObject* seller = FirstChild(spot.vendorPosition);
    return seller != nullptr ? seller->GetComponent<AI_Vendor>() : nullptr;
}

bool HasBoxAt(const BoxVisibilityManager& manager, glm::vec3 center) {
    for (const auto& box : manager.boxes) {
        if (glm::distance(box.center, center) < 1e-4f) return true;
    }
    return false;
}

class VendorInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        game.UntilRunning();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs in a game
        // that did not reach the district.
        ASSERT_TRUE(game.Run("testpanel tutorial-done")["ok"]);
        ASSERT_TRUE(game.Run("goto BusStops/District")["ok"]);
        game.Wait(0.1f);
    }

    AssetLoadHandler& Loader() { return *ReferenceManager::Instance()->assetLoadHandler.Get(); }
    ResidentialDistrict& District() { return *ResidentialDistrict::Instance(); }
    // A meeting point's first seller spot (never one of the district's).
    EmptySpot& MeetingSpot(int point) {
        for (MeetingPointMarker* marker : game.World().FindObjectsOfType<MeetingPointMarker>(true)) {
            if (marker->index == point) return *marker->spots[0].Get();
        }
        // A reference has to be returned, so a missing point marks the test as failed and hands
        // back a district spot to go on with.
        ADD_FAILURE() << "no meeting point " << point;
        return *District()._emptySpots[0].Get();
    }
    // A seller placed on `spot` through the content loader, once he and his car stand there.
    AI_Vendor* Place(EmptySpot& spot, int registryIndex, bool sitting, int meeting = -1) {
        Loader().LoadAndInstantiateVendor(registryIndex, spot, sitting, false, meeting);
        // Allows up to 40 steps of 0.05 s, about two seconds of game time. The seller, his car and
        // the car's readiness are tested in that order because each check dereferences the one
        // before.
        for (int i = 0; i < 40; ++i) {
            AI_Vendor* seller = SellerOn(spot);
            if (seller != nullptr && seller->Vehicle() != nullptr && seller->Vehicle()->VehicleReady())
                return seller;
            game.Wait(0.05f);
        }
        ADD_FAILURE() << "no seller came to " << spot.GetObject().Path();
        return nullptr;
    }
    // Every part of the seller's car at `hitPoints`, the condition counted again.
    static void Condition(AI_Vendor& seller, int hitPoints) {
        for (VehiclePart* part : seller.Vehicle()->GetObject().GetComponentsInChildren<VehiclePart>(true))
            part->SetHitPoints(hitPoints);
        seller.Vehicle()->PhysicalStatus()->CheckDamagedPartsAndCalculateRepairFee();
    }
    // The player buys the seller's car, as the deal panel's settlement does.
    void Buy(AI_Vendor& seller) {
        ASSERT_GE(SavedDataHandler::Instance->VehiclePurchased(*seller.Vehicle(), seller.updatedOffer), 0);
    }

    // Declared before the game, so it outlives the world that reads it.
    VehicleRegistryData catalogue;
    // Members are built in this order and destroyed in reverse, so the directory object exists
    // before the game is given its path and outlives the game.
    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

TEST_F(VendorInTheGame, TheAskingPriceComesFromTheCarsConditionRangeTheDistrictsOwnOrTheMeeting) {
    AI_Vendor* seller = Place(MeetingSpot(1), 3, false);
    ASSERT_NE(seller, nullptr);
    game.Wait(1.1f);
    // His own first pricing must be over, so that it cannot overwrite the values set by hand
    // below.
    ASSERT_TRUE(seller->Priced());
    // Ranges of one value each, so every price is exact.
    catalogue = VehicleRegistryData::Of(game.World());
    // Prices are changed in a copy, which then replaces the world's catalogue service; entry 3 is
    // the model this seller was placed with.
    VehicleRegistry& entry = catalogue.vehicleRegistries[3];
    entry.retailValue = 10000;
    entry.perfectPriceTag = {0.75f, 0.75f};
    entry.crashedPriceTag = {0.5f, 0.5f};
    entry.districtPriceDrop = {0.625f, 0.625f};
    entry.minPriceDrop = 0.75f;
    game.World().SetService<VehicleRegistryData>(&catalogue);

    struct Case {
        const char* name;
        int hitPoints;
        Regions region;
        bool cheap;
        std::optional<AI_Vendor::MeetingOffer> meeting;
        int initial;
        int final;
    };
    // The opening price is the retail value times a factor: 10000 * 0.75 = 7500 for a sound car,
    // 10000 * 0.5 = 5000 for a damaged one. In the district 0.625 applies to both, giving 6250,
    // and a cheap car asks a tenth less, 5625. The lowest price is 0.75 of the opening one with
    // the fraction cut off, so 6250 gives 4687.5 and then 4687. A meeting brings both prices with
    // it, unless its price is 0 or its last field is -1; then the condition decides again.
    const Case cases[] = {
        {"a sound car", 100, Regions::Garage, false, std::nullopt, 7500, 5625},
        {"a damaged car", 60, Regions::Garage, false, std::nullopt, 5000, 3750},
        {"a damaged car in the district", 60, Regions::District, false, std::nullopt, 6250, 4687},
        {"a sound car in the district", 100, Regions::District, false, std::nullopt, 6250, 4687},
        {"a cheap car in the district", 100, Regions::District, true, std::nullopt, 5625, 4218},
        {"a scheduled meeting", 60, Regions::District, false, AI_Vendor::MeetingOffer{12000, 9100, 0}, 12000,
         9100},
        {"a meeting without a price", 100, Regions::Garage, false, AI_Vendor::MeetingOffer{0, 0, 0}, 7500,
         5625},
        {"a blank meeting record", 60, Regions::Garage, false, AI_Vendor::MeetingOffer{12000, 9100, -1}, 5000,
         3750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Condition(*seller, c.hitPoints);
        GeneralData::Instance().currentRegion = c.region;
        seller->Vehicle()->cheapVehicle = c.cheap;
        seller->Vehicle()->scheduledMeetingCar = c.meeting ? 0 : -1;
        // The lookup must be asked for meeting 0, the index just put on the car, and it answers
        // with the case's own record or with none.
        seller->findMeeting = [&c](int index) -> std::optional<AI_Vendor::MeetingOffer> {
            EXPECT_EQ(index, 0);
            return c.meeting;
        };
        // Cleared so that a result left by the case before cannot pass for a new one.
        seller->initialPrice = 0;
        seller->finalPriceForHaggle = 0;
        seller->GenerateOffersAndDiscounts();
        EXPECT_EQ(seller->initialPrice, c.initial);
        EXPECT_EQ(seller->finalPriceForHaggle, c.final);
        EXPECT_EQ(seller->updatedOffer, c.initial);
    }
    seller->Vehicle()->scheduledMeetingCar = -1;
}

TEST_F(VendorInTheGame, AMeetingSellerShowsHisMeetingPointsMarkerUntilTheCarIsOwned) {
    MeetingPointMarker* point = nullptr;
    for (MeetingPointMarker* marker : game.World().FindObjectsOfType<MeetingPointMarker>(true)) {
        // Point 2 is the one named by the meeting record below, while the seller himself stands at
        // point 0: the marker follows the record and not his spot.
        if (marker->index == 2) point = marker;
    }
    ASSERT_NE(point, nullptr);
    engine::SceneObject* icon = point->offScreenIcon.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_FALSE(icon->IsActiveSelf());
    AI_Vendor* seller = Place(MeetingSpot(0), 2, false, 1);
    ASSERT_NE(seller, nullptr);
    EXPECT_TRUE(seller->IsMeetingSeller());
    // Installed right after placing, so that it is there when he prices himself during the wait;
    // an index other than 1, the meeting he was placed for, finds nothing.
    seller->findMeeting = [](int index) -> std::optional<AI_Vendor::MeetingOffer> {
        if (index != 1) return std::nullopt;
        return AI_Vendor::MeetingOffer{15000, 12500, 2};
    };
    game.Wait(1.1f);
    EXPECT_EQ(seller->initialPrice, 15000);
    EXPECT_EQ(seller->finalPriceForHaggle, 12500);
    EXPECT_TRUE(icon->IsActiveSelf());
    // Hidden while the player talks to him, back when the talk ends.
    PlayerHandler& player = *ReferenceManager::Instance()->playerHandler.Get();
    ASSERT_TRUE(player.AimAt(seller->_interaction.Get()));
    ASSERT_EQ(player.Ai(), seller);
    GamePlayManager::Instance()->Toggle_Talk_With_AI(true, false);
    EXPECT_FALSE(icon->IsActiveSelf());
    GamePlayManager::Instance()->Toggle_Talk_With_AI(false, false);
    EXPECT_TRUE(icon->IsActiveSelf());
    seller->ToggleOutOfViewMarker(false);
    EXPECT_FALSE(icon->IsActiveSelf());
    // With the icon already hidden, a request to show it must have no effect once the car has a
    // saved-data index; 0 already counts as owned.
    seller->Vehicle()->savedVehicleDataIndex = 0;  // bought
    seller->ToggleOutOfViewMarker(true);
    EXPECT_FALSE(icon->IsActiveSelf());
}

TEST_F(VendorInTheGame, HaggleLimitIsThreeOnceUnlockedElseTheModelsTries) {
    AI_Vendor* seller = Place(MeetingSpot(1), 4, false);
    ASSERT_NE(seller, nullptr);
    game.Wait(1.1f);
    const int tries = seller->Vehicle()->VehicleRegistry()->maxHaggleTries;
    GeneralData::Instance().SetHaggleUnlocked(false);
    EXPECT_EQ(seller->HaggleLimit(), tries);
    GeneralData::Instance().SetHaggleUnlocked(true);
    ASSERT_EQ(seller->HaggleLimit(), 3);
    // Three steps to his lowest price, then the same answer and no more haggling.
    const int initial = seller->initialPrice;
    const int lowest = seller->finalPriceForHaggle;
    // Runs one haggle past the limit. The third reaches the lowest price and still leaves haggling
    // allowed; the fourth repeats that price and closes it.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        seller->UserHaggled();
        EXPECT_EQ(seller->updatedOffer, CounterOfferAfter(initial, lowest, n, 3));
        EXPECT_EQ(seller->HaggleAllowed(), n <= 3);
    }
    EXPECT_EQ(seller->updatedOffer, lowest);
}

TEST_F(VendorInTheGame, AnAcceptedOfferClosesTheHagglingAndTheSellerAnswersWithHisHands) {
    for (bool sitting : {false, true}) {
        SCOPED_TRACE(sitting ? "seated" : "standing");
        AI_Vendor* seller = Place(MeetingSpot(sitting ? 2 : 1), 1, sitting);
        ASSERT_NE(seller, nullptr);
        game.Wait(1.1f);
        engine::Animator* animator = seller->GetObject().GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->GetBool("Sitting"), sitting);
        const int agreed = seller->initialPrice - 500;
        seller->ProposalAccepted(agreed);
        EXPECT_TRUE(seller->negotiationClosed);
        EXPECT_FALSE(seller->HaggleAllowed());
        EXPECT_EQ(seller->updatedOffer, agreed);
        // Layer 1 goes to full weight only for the standing seller. AnimationNumber may come out
        // as 0 or 1, so the test accepts both.
        EXPECT_FLOAT_EQ(animator->LayerWeight(1), sitting ? 0.0f : 1.0f);
        const int number = animator->GetInt("AnimationNumber");
        EXPECT_TRUE(number == 0 || number == 1);
        game.Wait(0.1f);
        EXPECT_TRUE(animator->IsInState("Offer"));
        // Long enough for the offer reaction to finish and lead back to the resting state, which
        // differs with the way he was placed.
        game.Wait(2.0f);
        EXPECT_TRUE(animator->IsInState(sitting ? "Sit" : "Idle")) << animator->CurrentStateName();
    }
}

TEST_F(VendorInTheGame, ASeatedSellerSitsWithHisHandsOnTheirTargetsAStandingOneTalksWithThem) {
    AI_Vendor* seated = Place(MeetingSpot(1), 0, true);
    AI_Vendor* standing = Place(MeetingSpot(2), 0, false);
    ASSERT_NE(seated, nullptr);
    ASSERT_NE(standing, nullptr);
    game.Wait(0.2f);
    const PersonPose* seatedPose = seated->GetObject().GetComponent<PersonPose>();
    ASSERT_NE(seatedPose, nullptr);
    EXPECT_EQ(seatedPose->State(), "Sit");
    ASSERT_TRUE(seated->_inverseKinematicsOn);
    ASSERT_NE(FirstChild(MeetingSpot(1).chairPosition), nullptr) << "he sits on his chair";
    for (auto [arm, target] : {std::pair{"Body/ArmRight", seated->_ik_rightHand.Get()},
                               std::pair{"Body/ArmLeft", seated->_ik_leftHand.Get()}}) {
        SCOPED_TRACE(arm);
        ASSERT_NE(target, nullptr);
        const engine::Transform& t = seated->GetObject().Find(arm)->GetTransform();
        // The arm's own down axis is turned into world space and compared with the direction from
        // the arm's origin to the target. For unit vectors a dot product above 0.999 means an
        // angle below about 2.6 degrees.
        const glm::vec3 hanging = t.Rotation() * glm::vec3(0.0f, -1.0f, 0.0f);
        const glm::vec3 toward = glm::normalize(target->GetTransform().Position() - t.Position());
        EXPECT_GT(glm::dot(hanging, toward), 0.999f) << "the arm points at its hand's target";
    }
    // Standing, his hands are free: idle, and talking with them while he answers an offer.
    const engine::Animator* animator = standing->GetObject().GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(animator->HandIkWeight(engine::AvatarHand::Right), 0.0f);
    const PersonPose* standingPose = standing->GetObject().GetComponent<PersonPose>();
    EXPECT_EQ(standingPose->State(), "Idle");
    // With the 0.2 s above this gives him time to price himself before initialPrice is used as the
    // offer.
    game.Wait(1.0f);
    standing->ProposalAccepted(standing->initialPrice);
    game.Wait(0.1f);
    EXPECT_EQ(standingPose->State(), "Talk");
}

TEST_F(VendorInTheGame, ABoughtCarsSellerLeavesSeatedAtOnceStandingWhenHisThanksEnd) {
    game.Run("district load");
    game.Wait(1.3f);
    BoxVisibilityManager& manager = *ReferenceManager::Instance()->boxVisibilityManager.Get();
    AI_Vendor* seated = nullptr;
    AI_Vendor* standing = nullptr;
    // Picks one talkable seller of each kind from whatever the district drew; when several
    // qualify, the last one found is kept.
    for (const auto& ref : District()._emptySpots) {
        AI_Vendor* seller = SellerOn(*ref.Get());
        if (seller == nullptr || !seller->Talkable()) continue;
        (seller->_haveChair ? seated : standing) = seller;
    }
    ASSERT_NE(seated, nullptr) << "no seated seller in view";
    ASSERT_NE(standing, nullptr) << "no standing seller in view";

    // Spot and car are fetched before the purchase, because the seller is gone right after it and
    // can no longer be asked.
    EmptySpot* seatedSpot = seated->EmptySpot();
    Vehicle* seatedCar = seated->Vehicle();
    ASSERT_TRUE(HasBoxAt(manager, seatedSpot->VehicleBoxCenter()));
    Buy(*seated);
    game.Wait(0.05f);
    EXPECT_EQ(FirstChild(seatedSpot->vendorPosition), nullptr) << "a seated seller goes at once";
    EXPECT_EQ(FirstChild(seatedSpot->chairPosition), nullptr);
    EXPECT_TRUE(seatedSpot->isFree);
    EXPECT_FALSE(HasBoxAt(manager, seatedSpot->VehicleBoxCenter()));
    EXPECT_TRUE(seatedCar->owned);
    EXPECT_EQ(seatedCar->GetObject().Parent(), GarageHandler::Instance()->SpawnedVehicleParent());

    EmptySpot* standingSpot = standing->EmptySpot();
    engine::Animator* animator = standing->GetObject().GetComponent<engine::Animator>();
    Buy(*standing);
    game.Wait(0.05f);
    // Fatal on failure, because the lines below go on using the standing seller and his animator.
    ASSERT_EQ(SellerOn(*standingSpot), standing) << "a standing seller says thanks first";
    EXPECT_TRUE(standing->DealClosed());
    EXPECT_FALSE(standing->Talkable());
    EXPECT_FALSE(standing->_interaction->IsActiveSelf()) << "he can no longer be talked to";
    EXPECT_TRUE(animator->IsInState("Deal"));
    EXPECT_FLOAT_EQ(animator->LayerWeight(1), 0.0f);
    EXPECT_FALSE(HasBoxAt(manager, standingSpot->VehicleBoxCenter()));
    game.Wait(2.5f);
    EXPECT_EQ(FirstChild(standingSpot->vendorPosition), nullptr);
    EXPECT_TRUE(standingSpot->isFree);
    // The loader keeps the bought cars and no record of either seller.
    for (const auto& record : Loader().Vendors()) {
        EXPECT_NE(record->vehicle.Get(), &seatedCar->GetObject());
        // A departed seller's reference reads null here, so this also catches a leftover record of
        // the standing seller, whose car is not compared.
        EXPECT_NE(record->vendor.Get(), nullptr);
    }
}

TEST_F(VendorInTheGame, AStandingSellerWhoseThanksNeverPlayLeavesByTheFallback) {
    AI_Vendor* seller = Place(MeetingSpot(1), 0, false);
    ASSERT_NE(seller, nullptr);
    EmptySpot& spot = MeetingSpot(1);
    game.Wait(1.1f);
    // An animator that never runs: no state is entered, no clip event comes.
    seller->GetObject().GetComponent<engine::Animator>()->SetEnabled(false);
    Buy(*seller);
    // Looks half a second before the fallback is due and, after one more second, half a second
    // past it.
    game.Wait(AI_Vendor::kDealLeaveFallback - 0.5f);
    EXPECT_EQ(SellerOn(spot), seller);
    game.Wait(1.0f);
    EXPECT_EQ(FirstChild(spot.vendorPosition), nullptr);
    EXPECT_TRUE(spot.isFree);
}

TEST_F(VendorInTheGame, ASellerPlacedWithSomethingThatIsNoCarRemovesHimself) {
    engine::SceneObject* seller = game.World().Instantiate("Seller/0");
    ASSERT_NE(seller, nullptr);
    engine::SceneObject* box = game.World().CreateObject("Crate");
    game.Wait(0.05f);
    seller->GetComponent<AI_Vendor>()->Initialize(*box, MeetingSpot(1), false, -1);
    // Initialize only queues the destruction, so the object can still be asked here; it disappears
    // during the wait that follows.
    EXPECT_TRUE(seller->IsDestroyQueued());
    game.Wait(0.05f);
    EXPECT_EQ(game.World().Find("Seller_0"), nullptr);
}

}  // namespace
