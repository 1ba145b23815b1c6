/*
 * Drives the game manager in a small world without asset loading. Callbacks on the manager stand
 * where cars, district sellers and guide texts would be handled, and they record what was asked
 * for. Delays are checked by stepping the clock to just before and just after the moment they
 * should end. The general data is shared by the whole process, so the fixture refreshes it before
 * and after every test, and tests set the tutorial state and region they need before calling the
 * manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI_Bots/AI.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "Player_User/PlayerHandler.h"
#include "engine/core/DeviceFacts.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferences.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A minimal game scene: the registry, the game manager, the player and one character.
class GameManagerFixture : public ::testing::Test {
protected:
    engine::MemoryPreferences preferences;
    engine::DeviceFacts device;
    // Declared after the preferences and the device facts so that it is destroyed before them; it
    // holds a pointer to the device facts.
    engine::World world;
    // The world owns the objects behind these pointers. After World::Destroy the matching pointer
    // must not be used any more.
    ReferenceManager* refs = nullptr;
    GamePlayManager* manager = nullptr;
    PlayerHandler* player = nullptr;
    AI* character = nullptr;
    engine::SceneObject* marker = nullptr;
    std::vector<std::string> districtCalls;

    void SetUp() override {
        // The store has to be in place before the refresh, so that the refresh works on this
        // test's own empty preferences.
        GeneralData::SetPreferences(&preferences);
        GeneralData::RefreshGeneralData();
        device.memoryMegabytes = 4096;
        // Must come before the manager is added, because the manager reads the device's memory as
        // soon as it is created.
        world.SetService<engine::DeviceFacts>(&device);
        refs = world.CreateObject("ReferenceManager")->AddComponent<ReferenceManager>();
        manager = world.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
        manager->loadRegionVendors = [this](Regions) { districtCalls.push_back("load"); };
        manager->unloadRegionVendors = [this](Regions) { districtCalls.push_back("unload"); };
        player = world.CreateObject("Player")->AddComponent<PlayerHandler>();
        refs->playerHandler = player;
        character = world.CreateObject("Seller")->AddComponent<AI>();
        marker = world.CreateObject("GarageMarker");
        marker->SetActive(false);
        refs->offScreenIndicator_garage = marker;
    }
    void TearDown() override {
        GeneralData::RefreshGeneralData();
        // The store is a member of this fixture and is about to go, so the shared data must not
        // keep its address.
        GeneralData::SetPreferences(nullptr);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest number of frames. 0.9 s is 54 frames, and without it a
        // quotient of 53.99 would be cut to 53.
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(GameManagerFixture, ReadsDeviceMemoryWhenCreatedBeforeAnyStart) {
    // No frame has been stepped yet, so the value can only come from the creation of the manager.
    EXPECT_EQ(GeneralData::Instance().ramSize, 4096);
    EXPECT_EQ(GeneralData::Instance().MaxVendorsForLowMemoryDevice(), 8);
}

TEST_F(GameManagerFixture, InitializeRunsOneSecondAfterStartAndShortensTheDistrictDelay) {
    int placements = 0;
    // Plays the part of a loader that places everything at once and reports back straight away.
    manager->spawnListedVehicles = [&] {
        ++placements;
        manager->InitialVehiclesSpawned();
    };
    Seconds(0.9f);
    EXPECT_EQ(placements, 0);
    EXPECT_EQ(manager->DelayToLoadLocation(), 6);
    // 0.9 + 0.2 = 1.1 seconds, just past the one-second mark.
    Seconds(0.2f);
    EXPECT_EQ(placements, 1);
    EXPECT_EQ(manager->DelayToLoadLocation(), 3);
    EXPECT_TRUE(manager->AreInitialVehiclesSpawned());
}

TEST_F(GameManagerFixture, DistrictSellersAreScheduledOnlyForATutorialCompletePlayer) {
    manager->spawnListedVehicles = [] {};  // the saved cars are still being placed: 6 s delay
    manager->Load_RegionVendors(Regions::District, false);
    // Longer than the 6-second delay, so a load scheduled in spite of the unfinished tutorial
    // would have shown up.
    Seconds(7.0f);
    EXPECT_TRUE(districtCalls.empty());

    GeneralData::Instance().SetOnBoardingComplete(true);
    manager->Load_RegionVendors(Regions::Garage, true);  // only the district has sellers
    EXPECT_TRUE(districtCalls.empty());
    manager->Load_RegionVendors(Regions::District, false);
    // The delay counts from the call above: nothing at 5.9 seconds, one load by 6.1.
    Seconds(5.9f);
    EXPECT_TRUE(districtCalls.empty());
    Seconds(0.2f);
    EXPECT_EQ(districtCalls, (std::vector<std::string>{"load"}));
}

TEST_F(GameManagerFixture, LeavingQuicklyCancelsThePendingLoad) {
    GeneralData::Instance().SetOnBoardingComplete(true);
    manager->Load_RegionVendors(Regions::District, false);
    Seconds(2.0f);
    manager->Unload_RegionVendors(Regions::District, false);
    EXPECT_FALSE(manager->IsDistrictLoadPending());
    EXPECT_FALSE(manager->IsDistrictUnloadPending());  // nothing was loaded, nothing to unload
    // Outlasts the delay, so a load that was merely marked as cancelled would still be caught.
    Seconds(10.0f);
    EXPECT_TRUE(districtCalls.empty());
}

TEST_F(GameManagerFixture, InstantCallsCancelPendingOnesAndActAtOnce) {
    GeneralData::Instance().SetOnBoardingComplete(true);
    manager->Load_RegionVendors(Regions::District, true);
    EXPECT_EQ(districtCalls, (std::vector<std::string>{"load"}));
    manager->Unload_RegionVendors(Regions::District, false);
    EXPECT_TRUE(manager->IsDistrictUnloadPending());
    // The district counts as loaded since the instant call, so coming back only has to stop the
    // pending unload.
    manager->Load_RegionVendors(Regions::District, false);  // back in: the unload is cancelled
    EXPECT_FALSE(manager->IsDistrictUnloadPending());
    manager->Unload_RegionVendors(Regions::District, true);
    EXPECT_EQ(districtCalls, (std::vector<std::string>{"load", "unload"}));
    // No delayed load or unload may survive the instant one; it would add a third entry within
    // this time.
    Seconds(10.0f);
    EXPECT_EQ(districtCalls.size(), 2u);
}

TEST_F(GameManagerFixture, TalkWithNoCurrentCharacterChangesNothing) {
    manager->Toggle_Talk_With_AI(true, true);
    EXPECT_FALSE(manager->talkingToAI);
}

TEST_F(GameManagerFixture, TalkWithoutFacingSwitchesTheCameraAtOnce) {
    player->_ai = character;
    manager->Toggle_Talk_With_AI(true, false);
    EXPECT_TRUE(manager->talkingToAI);
    // No frame was stepped since the call, so the camera switch cannot depend on a turn.
    EXPECT_TRUE(character->conversationCameraActive);
    manager->Toggle_Talk_With_AI(false, false);
    EXPECT_FALSE(character->conversationCameraActive);
}

TEST_F(GameManagerFixture, FacingTurnsTheCharacterFirstThenSwitchesTheCamera) {
    // The player stands in the +X direction from the character, which corresponds to a yaw of 90
    // degrees.
    player->GetTransform().SetPosition({5, 0, 0});
    character->GetTransform().SetPosition({0, 0, 0});
    player->_ai = character;
    manager->Toggle_Talk_With_AI(true, true);
    EXPECT_TRUE(manager->talkingToAI);
    EXPECT_FALSE(character->conversationCameraActive);
    // The turn is still going on at 0.1 seconds and must be over by 0.4. The talk flag is set from
    // the start; only the camera waits for the turn.
    Seconds(0.1f);
    EXPECT_FALSE(character->conversationCameraActive);
    Seconds(0.3f);
    EXPECT_TRUE(character->conversationCameraActive);
    EXPECT_NEAR(character->GetTransform().EulerAngles().y, 90.0f, 0.01f);  // facing +X, the player
    EXPECT_NEAR(character->GetTransform().Position().x, 0.0f, 1e-6f);      // only the rotation moves
}

TEST_F(GameManagerFixture, ACharacterRemovedDuringTheTurnIsNeverCalledBack) {
    player->GetTransform().SetPosition({0, 0, -5});
    player->_ai = character;
    manager->Toggle_Talk_With_AI(true, true);
    // Strikes while the turn is under way. The routine has to notice that its character is gone,
    // and the player's reference empties by itself.
    world.Destroy(&character->GetObject());
    Seconds(0.5f);  // no crash, no call into the dead character
    EXPECT_FALSE(player->_ai);
}

TEST_F(GameManagerFixture, AZeroLookDirectionKeepsTheHeading) {
    character->GetTransform().SetEulerAngles({0, 30, 0});
    player->_ai = character;
    // Both stand at the origin, so the direction to the player has no length and gives no heading.
    // The turn must then keep the 30 degrees and still end with the camera switch.
    manager->Toggle_Talk_With_AI(true, true);  // player stands on the character
    Seconds(0.5f);
    EXPECT_NEAR(character->GetTransform().EulerAngles().y, 30.0f, 0.01f);
    EXPECT_TRUE(character->conversationCameraActive);
}

TEST_F(GameManagerFixture, GarageMarkerShowsWhileDrivingOutsideTheGarage) {
    struct Case {
        bool tutorialDone;
        Regions region;
        bool driving;
        bool markerShown;
    };
    // Only the second row meets all three conditions. Each of the others fails just one: in the
    // garage, not driving, tutorial unfinished.
    const Case cases[] = {
        {true, Regions::Garage, true, false},
        {true, Regions::none, true, true},
        {true, Regions::District, false, false},
        {false, Regions::District, true, false},
    };
    for (const Case& c : cases) {
        // Hidden again for each row, so that a marker shown by an earlier row is not mistaken for
        // this row's result.
        marker->SetActive(false);
        GeneralData::Instance().SetOnBoardingComplete(c.tutorialDone);
        GeneralData::Instance().currentRegion = c.region;
        manager->SetDrivingVehicle(c.driving);
        EXPECT_EQ(manager->DrivingVehicle(), c.driving);
        EXPECT_EQ(marker->IsActiveSelf(), c.markerShown) << static_cast<int>(c.region) << c.driving;
    }
}

TEST_F(GameManagerFixture, EmptyGarageHintAppearsAfterOneRealSecondForTenEvenWhilePaused) {
    GeneralData::Instance().SetOnBoardingComplete(true);
    GeneralData::Instance().currentRegion = Regions::Garage;
    std::vector<std::string> guide;
    manager->showGuide = [&](const std::string& m) { guide.push_back(m); };
    manager->hideGuide = [&] { guide.push_back("hide"); };
    // With the scale at 0 no game time passes, so the hint's delays can only end if they count
    // real time.
    world.GetClock().SetTimeScale(0.0f);
    manager->InitialVehiclesSpawned();
    Seconds(0.9f);
    EXPECT_TRUE(guide.empty());
    Seconds(0.2f);
    EXPECT_EQ(guide, (std::vector<std::string>{GamePlayManager::EmptyGarageHint}));
    // The hint appears at about 1 second and lasts 10. Here 10.9 seconds have passed and it still
    // shows; 0.3 seconds later, at 11.2, it must be hidden.
    Seconds(9.8f);
    EXPECT_EQ(guide.size(), 1u);
    Seconds(0.3f);
    EXPECT_EQ(guide.back(), "hide");
}

TEST_F(GameManagerFixture, NoHintOutsideTheGarageOrBeforeTheTutorialEnds) {
    int shown = 0;
    manager->showGuide = [&](const std::string&) { ++shown; };
    manager->InitialVehiclesSpawned();  // tutorial not done
    GeneralData::Instance().SetOnBoardingComplete(true);
    GeneralData::Instance().currentRegion = Regions::District;
    // The tutorial is done by now, so only the region can hold the hint back; in the call before,
    // it was the tutorial.
    manager->InitialVehiclesSpawned();
    Seconds(3.0f);
    EXPECT_EQ(shown, 0);
}

TEST_F(GameManagerFixture, ResumingFromPauseRestoresNormalSpeed) {
    // Stopped by hand before the pause, as the pause itself does not touch the scale. Resuming
    // sets it to 1 whoever stopped it.
    world.GetClock().SetTimeScale(0.0f);
    manager->Toggle_GamePause(true);
    EXPECT_TRUE(manager->IsGamePaused());
    EXPECT_EQ(world.GetClock().TimeScale(), 0.0f);  // pausing itself leaves the scale to the panel
    manager->Toggle_GamePause(false);
    EXPECT_EQ(world.GetClock().TimeScale(), 1.0f);
}

}  // namespace
