// The residential district's street sellers in the game's own scene, on the shipped world
// layout: a load places sellers beside their cars in the spots in view, a seller talks once he
// has named his price, a spot holding a car gets none, a free spot coming into view gets a
// hidden seller, and the console's `district` commands and state.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AI_Bots/AI_Vendor.h"
#include "Characters/AI/AI_Vendor_References.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "Location/ResidentialDistrict.h"
#include "Other/BoxVisibilityManager.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/HeadlessGame.h"

namespace {

using Json = nlohmann::json;

engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& at) {
    const engine::SceneObject* object = at.Get();
    return object != nullptr && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

AI_Vendor* SellerOn(const EmptySpot& spot) {
    engine::SceneObject* seller = FirstChild(spot.vendorPosition);
    return seller != nullptr ? seller->GetComponent<AI_Vendor>() : nullptr;
}

class DistrictInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        game.UntilRunning();
        ASSERT_TRUE(game.Run("testpanel tutorial-done")["ok"]);
        // At the district's bus stop, looking across the street at the north side's spots.
        ASSERT_TRUE(game.Run("goto BusStops/District")["ok"]);
        game.Wait(0.1f);
    }

    ResidentialDistrict& District() {
        ResidentialDistrict* district = ResidentialDistrict::Instance();
        EXPECT_EQ(ReferenceManager::Instance()->residentialDistrict.Get(), district);
        EXPECT_EQ(ReferenceManager::Instance()->ai_Vendor_References, district->vendorReferences);
        return *district;
    }
    PlayerHandler& Player() { return *ReferenceManager::Instance()->playerHandler.Get(); }
    std::vector<EmptySpot*> Spots() {
        std::vector<EmptySpot*> spots;
        for (const auto& ref : District()._emptySpots) spots.push_back(ref.Get());
        return spots;
    }
    // Loads the district and lets the sellers' loads finish.
    Json Load() {
        const Json answer = game.Run("district load");
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        game.Wait(0.3f);
        return answer;
    }
    int Sellers() {
        int n = 0;
        for (EmptySpot* spot : Spots()) n += SellerOn(*spot) != nullptr ? 1 : 0;
        return n;
    }
    // Puts the player `distance` behind the seller (on the side away from his car), facing him.
    void StandBehind(const AI_Vendor& seller, float distance) {
        const engine::Transform& t = seller.GetTransform();
        glm::vec3 back = -t.Forward();
        back.y = 0.0f;
        back = glm::normalize(back);
        glm::vec3 at = t.Position() + back * distance;
        at.y = Player().GetTransform().Position().y;
        Player().GetTransform().SetPositionAndRotation(at, engine::Transform::LookRotation(-back));
    }

    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

TEST_F(DistrictInTheGame, ALoadPlacesTenSellersBesideTheirCarsSpotsInViewFirst) {
    const Json answer = Load();
    EXPECT_TRUE(answer["loaded"]);
    EXPECT_TRUE(District().IsLoaded());
    ASSERT_EQ(Spots().size(), 12u);
    EXPECT_EQ(Sellers(), 10);
    int inView = 0;
    for (EmptySpot* spot : Spots()) {
        SCOPED_TRACE(spot->GetObject().Path());
        AI_Vendor* seller = SellerOn(*spot);
        EXPECT_EQ(spot->isFree, seller == nullptr);
        if (spot->GetObject().IsActiveSelf()) {
            ++inView;
            // Every spot in view comes before the hidden ones, so each one in view has a seller.
            EXPECT_NE(seller, nullptr);
        }
        if (seller == nullptr) continue;
        engine::SceneObject* car = FirstChild(spot->vehiclePosition);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(seller->Vehicle(), car->GetComponent<Vehicle>());
        EXPECT_EQ(seller->EmptySpot(), spot);
        EXPECT_EQ(seller->Vehicle()->scheduledMeetingCar, -1);
        EXPECT_FALSE(seller->Vehicle()->owned);
        // A seated seller has his chair and his hands on the targets.
        EXPECT_EQ(seller->_haveChair, FirstChild(spot->chairPosition) != nullptr);
        EXPECT_EQ(seller->_inverseKinematicsOn, seller->_haveChair);
    }
    EXPECT_GT(inView, 0);
    EXPECT_LT(inView, 12);
    // The state names each spot.
    const Json spots = game.Run("state")["district"]["spots"];
    ASSERT_EQ(spots.size(), 12u);
    int named = 0;
    for (const Json& spot : spots) named += spot["seller"].is_string() && spot["car"].is_string() ? 1 : 0;
    EXPECT_EQ(named, 10);
    // A second load changes nothing.
    Load();
    EXPECT_EQ(Sellers(), 10);
}

TEST_F(DistrictInTheGame, ASellerCanBeTalkedToOnlyOnceHeHasNamedHisPrice) {
    game.Run("district load");
    game.Wait(0.3f);
    AI_Vendor* seller = nullptr;
    for (EmptySpot* spot : Spots()) {
        if (AI_Vendor* s = SellerOn(*spot); s != nullptr && spot->GetObject().IsActiveSelf()) seller = s;
    }
    ASSERT_NE(seller, nullptr);
    engine::SceneObject* trigger = seller->_interaction.Get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->Name(), "Interaction");
    EXPECT_EQ(trigger->GetComponent<InteractableObject>()->_interactableObjectType,
              InteractableObjectType::AI_Vendor);
    // Not priced yet: his trigger is off, and aiming at him by name shows no Talk.
    EXPECT_FALSE(seller->Priced());
    EXPECT_FALSE(trigger->IsActiveSelf());
    EXPECT_TRUE(Player().AimAt(trigger));
    EXPECT_EQ(Player().Ai(), nullptr);
    EXPECT_TRUE(game.Run("state")["player"]["buttons"].empty());
    Player().DropAllRef();

    game.Wait(1.0f);
    ASSERT_TRUE(seller->Priced());
    EXPECT_TRUE(seller->Talkable());
    EXPECT_TRUE(trigger->IsActiveSelf());
    EXPECT_EQ(seller->updatedOffer, seller->initialPrice);
    EXPECT_GT(seller->finalPriceForHaggle, 0);
    EXPECT_LT(seller->finalPriceForHaggle, seller->initialPrice);

    // The player's own aim finds him and the Talk button shows.
    StandBehind(*seller, 2.0f);
    game.Wait(0.1f);
    const Json player = game.Run("state")["player"];
    EXPECT_EQ(player["aimedType"], "AI_Vendor") << player.dump();
    EXPECT_EQ(player["aimed"], trigger->Path());
    EXPECT_EQ(player["buttons"], Json::array({"talk"}));
    EXPECT_EQ(Player().Ai(), seller);
}

TEST_F(DistrictInTheGame, ASpotWhereACarStandsGetsNoSellerAndTheLoadIsOneSellerShort) {
    EmptySpot* spot = Spots()[3];
    const glm::vec3 at = spot->vehiclePosition->GetTransform().Position();
    const Json spawned =
        game.Run("spawn 0 " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
    ASSERT_TRUE(spawned["ok"]) << spawned.dump();
    game.Wait(0.3f);
    ASSERT_EQ(District().NumberOfVehiclesOnSpot(*spot), 1);
    EXPECT_EQ(District().NumberOfVehiclesOnSpot(*Spots()[4]), 0);
    Load();
    EXPECT_EQ(SellerOn(*spot), nullptr);
    EXPECT_TRUE(spot->isFree);
    EXPECT_TRUE(spot->GetObject().IsActiveSelf()) << "a spot holding a car takes no part in the moving";
    EXPECT_EQ(Sellers(), 9);
}

TEST_F(DistrictInTheGame, OnALowMemoryDeviceSixSellersAndSixKindsOfSeller) {
    GeneralData::Instance().ramSize = 3000;
    Load();
    EXPECT_EQ(Sellers(), 6);
    EXPECT_EQ(District().vendorReferences->_maxVendorsAllowedToSpawn, 6);
    std::set<std::string> kinds;
    for (EmptySpot* spot : Spots()) {
        if (engine::SceneObject* seller = FirstChild(spot->vendorPosition)) kinds.insert(seller->Name());
    }
    EXPECT_LE(kinds.size(), 6u);
    // Only the first six templates of the shuffled list come round.
    std::set<std::string> firstSix;
    for (int i = 0; i < 6; ++i)
        firstSix.insert(District().vendorReferences->allVendors[static_cast<std::size_t>(i)].templateName);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(firstSix.contains(District().vendorReferences->GetVendor().templateName));
}

TEST_F(DistrictInTheGame, AFreeSpotComingIntoViewGetsTheSellerOfASpotOutOfView) {
    // From the far end of the street, so most spots are out of view when the sellers come.
    Player().GetTransform().SetPositionAndRotation({-112.0f, Player().GetTransform().Position().y, 22.0f},
                                                   engine::Transform::LookRotation({-1.0f, 0.0f, 0.0f}));
    game.Wait(0.1f);
    Load();
    EmptySpot* target = nullptr;
    std::set<engine::SceneObject*> hidden;
    for (EmptySpot* spot : Spots()) {
        if (spot->GetObject().IsActiveSelf()) continue;
        if (spot->isFree) {
            target = target != nullptr ? target : spot;
        } else if (engine::SceneObject* seller = FirstChild(spot->vendorPosition)) {
            hidden.insert(seller);
        }
    }
    ASSERT_NE(target, nullptr) << "no free spot out of view";
    ASSERT_FALSE(hidden.empty()) << "no seller out of view";

    // Turn to the free spot, from across the street.
    const glm::vec3 spotAt = target->GetTransform().Position();
    const float across = spotAt.z < 22.0f ? 20.0f : 24.0f;
    const glm::vec3 eye{spotAt.x, Player().GetTransform().Position().y, across};
    Player().GetTransform().SetPositionAndRotation(eye, engine::Transform::LookRotation(spotAt - eye));
    game.Wait(0.2f);

    EXPECT_TRUE(target->GetObject().IsActiveSelf());
    EXPECT_FALSE(target->isFree);
    engine::SceneObject* seller = FirstChild(target->vendorPosition);
    ASSERT_NE(seller, nullptr);
    EXPECT_TRUE(hidden.contains(seller));
    EXPECT_EQ(seller->GetTransform().LocalPosition(), glm::vec3(0.0f));
    AI_Vendor* vendor = seller->GetComponent<AI_Vendor>();
    ASSERT_NE(vendor, nullptr);
    EXPECT_EQ(vendor->EmptySpot(), target);
    ASSERT_NE(FirstChild(target->vehiclePosition), nullptr);
    EXPECT_EQ(FirstChild(target->vehiclePosition)->GetComponent<Vehicle>(), vendor->Vehicle());
    EXPECT_EQ(FirstChild(target->chairPosition) != nullptr, vendor->_haveChair);
    // The spot he came from is free and empty now; he names his price once he shows.
    int freeEmpty = 0;
    for (EmptySpot* spot : Spots()) {
        freeEmpty += spot->isFree && FirstChild(spot->vendorPosition) == nullptr ? 1 : 0;
    }
    EXPECT_EQ(freeEmpty, 2);
    EXPECT_EQ(Sellers(), 10);
    game.Wait(1.2f);
    EXPECT_TRUE(vendor->Talkable());
}

TEST_F(DistrictInTheGame, AnUnloadReleasesEverySellerAndShowsEverySpotAgain) {
    Load();
    ASSERT_EQ(Sellers(), 10);
    const BoxVisibilityManager* manager = ReferenceManager::Instance()->boxVisibilityManager.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsEnabled());
    EXPECT_EQ(manager->boxes.size(), 12u);
    const Json answer = game.Run("district unload");
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_FALSE(answer["loaded"]);
    game.Wait(0.1f);
    EXPECT_EQ(Sellers(), 0);
    EXPECT_FALSE(manager->IsEnabled());
    EXPECT_TRUE(manager->boxes.empty());
    for (EmptySpot* spot : Spots()) {
        EXPECT_TRUE(spot->isFree);
        EXPECT_TRUE(spot->GetObject().IsActiveSelf());
        EXPECT_EQ(FirstChild(spot->vehiclePosition), nullptr) << "the sellers' cars go with them";
        EXPECT_FALSE(static_cast<bool>(spot->OnVisibilityChange));
    }
    EXPECT_FALSE(game.Run("district sideways")["ok"]);
}

TEST_F(DistrictInTheGame, UnloadingAllButOneSellerKeepsHimAndTheDistrictLoaded) {
    Load();
    engine::SceneObject* kept = nullptr;
    for (EmptySpot* spot : Spots()) kept = kept != nullptr ? kept : FirstChild(spot->vendorPosition);
    ASSERT_NE(kept, nullptr);
    District().UnLoadVendorsExcept({kept});
    game.Wait(0.1f);
    EXPECT_TRUE(District().IsLoaded());
    EXPECT_EQ(Sellers(), 1);
    EXPECT_NE(kept->GetComponent<AI_Vendor>(), nullptr);
    EXPECT_FALSE(kept->IsDestroyQueued());
    for (EmptySpot* spot : Spots()) EXPECT_TRUE(spot->GetObject().IsActiveSelf());
    EXPECT_FALSE(ReferenceManager::Instance()->boxVisibilityManager->IsEnabled());
}

}  // namespace
