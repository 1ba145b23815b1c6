// The photo studio in the game's own scene, on the shipped world layout: a car goes onto the
// turntable with the rest of the interface and the player's other cars hidden, turns with a
// swipe, is photographed (six at most, each a cropped PNG of the car), comes back where it
// stood; the photos stay with their car, and posting writes the first one as the ad's thumbnail.

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Computer/ComputerView.h"
#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "General/SaveStatus.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Other/PhotoCaptureManager.h"
#include "Other/PhotoCaptureView.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/image/Png.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"
#include "support/LogCatcher.h"
#include "support/ReadyCar.h"

namespace {

using Json = nlohmann::json;

// Each test runs a whole game in its own temporary folder. Commands go through the game's console
// and answer in JSON, while Studio(), Garage() and Folder() reach the live objects, so a test can
// compare what the console reports with what the game holds.
class PhotoStudioInTheGame : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a test never starts with the
    // tutorial still in the way or the garage's cars missing.
    void SetUp() override {
        game.UntilRunning();
        ASSERT_TRUE(game.Run("testpanel tutorial-done")["ok"]);
        game.Wait(2.0f);  // the garage has placed its cars
    }
    // The fault hook is static and outlives the fixture. Clearing it here covers a test that ends
    // on a failed ASSERT between setting the hook and clearing it, which would otherwise break
    // saving in the tests after it.
    void TearDown() override { engine::DataFolder::SetFaultHookForTests({}); }

    PhotoCaptureManager& Studio() { return *ReferenceManager::Instance()->photoCaptureManager.Get(); }
    GarageHandler& Garage() { return *GarageHandler::Instance(); }
    const engine::DataFolder& Folder() { return *game.World().GetService<engine::DataFolder>(); }

    // A car of catalogue entry `entry` on the garage's forecourt; its saved index.
    int TestCar(int entry, float x) {
        // Tests with two cars pass x = -3 and x = 2.5, which puts them 5.5 apart along the same
        // line.
        const Json answer =
            game.Run("testpanel car " + std::to_string(entry) + " " + std::to_string(x) + " 9.5 0");
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // After a refusal the caller goes on with index -1 and the failure is already recorded.
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        return answer.value("savedVehicleDataIndex", -1);
    }
    Vehicle* ReadyCar(int index) { return testsupport::ReadyCar(game, index); }
    // Returns the answer to the enter command itself, taken before the two frames run, so a caller
    // checks "ok" on it and reads the panel afterwards through StudioState().
    Json Enter(int saved) {
        Json answer = game.Run("studio enter " + std::to_string(saved));
        game.Run("frames 2");  // the panel starts
        return answer;
    }
    // A snapshot taken at the call: it has to be asked for again after anything that changes the
    // studio.
    Json StudioState() { return game.Run("state studio")["studio"]; }

    // Must stay declared before the game: members are built in this order and destroyed in
    // reverse, so the folder exists before the game opens it and is removed after the game has
    // shut down.
    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

// Notes how both cars, the interface and the main camera stand, goes in, checks the studio's view
// of them, turns the car, leaves, and compares everything with the notes.
TEST_F(PhotoStudioInTheGame, EnteringShowsOnlyTheCarOnTheTurntableAndLeavingPutsEverythingBack) {
    const int first = TestCar(0, -3.0f);
    const int second = TestCar(1, 2.5f);
    // The car to be hidden is one on sale, so the hiding is checked on a car with an ad, its stand
    // points included.
    ASSERT_TRUE(game.Run("onsale " + std::to_string(second) + " 15000")["ok"]);
    game.Wait(0.5f);
    Vehicle* car = ReadyCar(first);
    Vehicle* other = ReadyCar(second);
    ASSERT_NE(car, nullptr);
    ASSERT_NE(other, nullptr);
    // A reference and not a copy: the position and heading compared after the return are read from
    // the record as it is then. The position is optional and is dereferenced further down, hence
    // the check that it has one.
    const SavedVehicleData& record = *car->SavedVehicleData();
    ASSERT_TRUE(record.vehiclePosition.has_value());
    // Regions are copied now, since moving the car onto the turntable and back could change them.
    const Regions carRegion = car->currentRegion;
    const Regions otherRegion = other->currentRegion;
    auto* body = car->GetObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Starting from false also gives the later checks their meaning: true in the studio and false
    // again after it can only come from the studio changing the body and restoring it.
    body->isKinematic = false;  // a car free to roll: the turntable must carry it all the same
    engine::SceneObject& interface = InterfaceManager::Instance()->GetObject();
    engine::Camera* mainCamera = ReferenceManager::Instance()->mainCamera.Get();
    ASSERT_TRUE(interface.IsActiveSelf());

    ASSERT_TRUE(Enter(first)["ok"]);

    EXPECT_EQ(Studio().SelectedVehicle().Get(), car);
    EXPECT_EQ(car->GetObject().Parent(), Studio()._carPosition.Get());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(car->vehicleIsBusy);
    // Checked through the whole hierarchy, since the car shows only if the turntable above it is
    // active too. The other car is hidden on its own object, so its own flag is enough.
    EXPECT_TRUE(car->GetObject().IsActiveInHierarchy());
    EXPECT_FALSE(other->GetObject().IsActiveSelf());
    EXPECT_TRUE(other->StandPointsHidden());
    EXPECT_FALSE(interface.IsActiveSelf()) << "the HUD and the computer under it";
    EXPECT_EQ(engine::Camera::FindMain(game.World()), Studio()._targetCamera.Get())
        << "the window shows the studio";
    ASSERT_NE(Studio().photoCaptureView(), nullptr);
    // A second car cannot go in while one is there.
    EXPECT_FALSE(Studio().SetupCar(*other));

    // A swipe to the right turns the turntable, and the car on it.
    const float headingBefore = car->GetTransform().EulerAngles().y;
    // 300 px over half a second is 30 frames of 10 px at 60 frames a second, and 25 physics steps
    // of 0.02 s.
    const Json swipe = game.Run("swipe 300 0.5");
    ASSERT_TRUE(swipe["ok"]) << swipe.dump();
    // 10 px a frame asks for -5 x 10 x 0.02 = -1 degree a physics step, reached smoothly: less
    // than the 25 degrees of 25 full steps, in the negative sense.
    const float turned = 360.0f - swipe["turntableYaw"].get<float>();
    // The yaw is reported between 0 and 360, so a turn of -15 degrees reads as 345 and gives 15
    // here. A turn the wrong way, say +15, would give 345 and fail the upper limit.
    EXPECT_GT(turned, 5.0f);
    EXPECT_LT(turned, 25.0f);
    // The turntable's yaw alone would not prove that the car rides on it, so the car's own heading
    // is compared as well.
    EXPECT_GT(std::abs(car->GetTransform().EulerAngles().y - headingBefore), 1.0f);

    ASSERT_TRUE(game.Run("studio back")["ok"]);
    game.Run("frames 2");

    EXPECT_EQ(car->GetObject().Parent(), Garage().SpawnedVehicleParent());
    const glm::vec3 at = car->GetTransform().Position();
    const glm::vec3 saved = record.vehiclePosition->Get_VehiclePosition();
    EXPECT_NEAR(at.x, saved.x, 0.01f);
    EXPECT_NEAR(at.z, saved.z, 0.01f);
    // Adding 720 keeps the sum positive before fmod, which would otherwise keep a negative sign. A
    // difference of -0.2 becomes 719.8 and then 359.8, which is why the check accepts both ends of
    // the circle.
    const float heading =
        std::fmod(car->GetTransform().EulerAngles().y - record.yEulerAngle + 720.0f, 360.0f);
    EXPECT_TRUE(heading < 0.5f || heading > 359.5f) << heading;
    EXPECT_FALSE(body->isKinematic) << "the body is given back";
    EXPECT_FALSE(car->vehicleIsBusy);
    EXPECT_TRUE(other->GetObject().IsActiveSelf());
    EXPECT_FALSE(other->StandPointsHidden());
    EXPECT_TRUE(interface.IsActiveSelf());
    EXPECT_TRUE(mainCamera->IsEnabled());
    EXPECT_EQ(engine::Camera::FindMain(game.World()), mainCamera);
    EXPECT_FALSE(Studio()._carPosition->IsActiveSelf());
    EXPECT_EQ(Studio().photoCaptureView(), nullptr);
    EXPECT_TRUE(StudioState()["panel"].is_null());
    // The regions are compared after half a second of running, so that a change arriving with
    // later physics steps would show as well.
    game.Wait(0.5f);
    EXPECT_EQ(car->currentRegion, carRegion);
    EXPECT_EQ(other->currentRegion, otherRegion);
}

// Leaving must restore the state found on entry and not simply switch the main camera on: a player
// who came from the computer goes back to it, with that camera still off.
TEST_F(PhotoStudioInTheGame, TheComputerIsHiddenWithTheInterfaceAndEnabledAgainOnTheWayBack) {
    const int saved = TestCar(0, -3.0f);
    ASSERT_NE(ReadyCar(saved), nullptr);
    ASSERT_TRUE(game.Run("tap Tab")["ok"]);
    game.Run("frames 2");
    ComputerView* computer = ReferenceManager::Instance()->computerView.Get();
    ASSERT_NE(computer, nullptr);
    engine::Camera* mainCamera = ReferenceManager::Instance()->mainCamera.Get();
    ASSERT_FALSE(mainCamera->IsEnabled()) << "the computer has the main camera off";

    ASSERT_TRUE(Enter(saved)["ok"]);
    EXPECT_FALSE(computer->IsActiveAndEnabled());
    EXPECT_EQ(engine::Camera::FindMain(game.World()), Studio()._targetCamera.Get());

    ASSERT_TRUE(game.Run("studio back")["ok"]);
    EXPECT_TRUE(computer->IsActiveAndEnabled());
    // The same view as before, not a new one opened in its place.
    EXPECT_EQ(ReferenceManager::Instance()->computerView.Get(), computer);
    EXPECT_FALSE(mainCamera->IsEnabled()) << "still at the computer";
    // With the main camera off there is no single camera to expect here, so the check is that the
    // studio's is no longer the one chosen.
    EXPECT_NE(engine::Camera::FindMain(game.World()), Studio()._targetCamera.Get());
}

// Entering the studio hides the browser while its delayed sorting is pending. The test makes sure
// that the delay is not lost with the hiding, which would leave the loading mark up for good.
TEST_F(PhotoStudioInTheGame, AMarketplaceStillLoadingWhenTheStudioOpensFinishesAfterwards) {
    const int saved = TestCar(0, -3.0f);
    ASSERT_NE(ReadyCar(saved), nullptr);
    ASSERT_TRUE(game.Run("tap Tab")["ok"]);
    game.Run("frames 2");
    OnlinePortalView* browser = ReferenceManager::Instance()->onlinePortalView.Get();
    ASSERT_NE(browser, nullptr);
    // The two frames must be shorter than the delay: with the sections already sorted, nothing
    // would be pending and the test would prove nothing.
    ASSERT_FALSE(browser->SectionsSorted());

    ASSERT_TRUE(Enter(saved)["ok"]);  // before the browser sorted its sections
    // Twice the delay passes inside the studio, so the moment of sorting falls while the browser
    // is hidden. The 1.5 delays after the return are enough even if the wait starts again from
    // zero.
    game.Wait(2.0f * OnlinePortalView::kSectionsDelay);
    ASSERT_TRUE(game.Run("studio back")["ok"]);
    game.Wait(1.5f * OnlinePortalView::kSectionsDelay);

    EXPECT_TRUE(browser->SectionsSorted());
    EXPECT_FALSE(browser->_loading->IsActiveSelf()) << "no endless loading mark";
}

// Fills the studio to its limit, inspects the PNG data of all six photos, then tries one more. The
// message belongs to the refused seventh attempt: the sixth photo already ends canTakePhotos but
// does not show it.
TEST_F(PhotoStudioInTheGame, SixPhotosReadSixOfSixAndASeventhShowsTheMemoryFullMessage) {
    const int saved = TestCar(0, -3.0f);
    ASSERT_NE(ReadyCar(saved), nullptr);
    enginetest::LogCatcher log;
    ASSERT_TRUE(Enter(saved)["ok"]);
    EXPECT_EQ(StudioState()["panel"]["counter"], "Photos: 0/6");
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE("photo " + std::to_string(i));
        const Json answer = game.Run("studio photo");
        ASSERT_TRUE(answer["taken"]) << answer.dump() << log.All();
        EXPECT_EQ(answer["panel"]["counter"], "Photos: " + std::to_string(i) + "/6");
        EXPECT_FALSE(answer["panel"]["memoryFull"]);
        // True after photos 1 to 5 and false after the sixth, when the limit is reached.
        EXPECT_EQ(answer["canTakePhotos"], i < 6);
        // Turns the car between photos, so the cropping is tried on different outlines.
        game.Run("swipe 200 0.3");
    }
    // Each photo is the car cut out: smaller than the render, see-through around it.
    ASSERT_EQ(Studio().CapturedPhotos().size(), 6u);
    for (const std::vector<std::uint8_t>& png : Studio().CapturedPhotos()) {
        std::optional<engine::Bitmap> photo = engine::DecodePng(png);
        ASSERT_TRUE(photo.has_value());
        EXPECT_LE(photo->Width(), 256);
        EXPECT_LE(photo->Height(), 256);
        // Each side may still reach 256 on its own, so the area decides: 256 x 120 passes, while
        // an uncropped 256 x 256 fails.
        EXPECT_LT(photo->Width() * photo->Height(), 256 * 256);
        EXPECT_EQ(photo->At(0, 0).a, 0) << "the corner is background";
        // One fully opaque pixel is enough, and both loops stop at the first. Without this an
        // entirely transparent picture would pass the corner check.
        bool opaque = false;
        for (int y = 0; y < photo->Height() && !opaque; ++y)
            for (int x = 0; x < photo->Width() && !opaque; ++x) opaque = photo->At(x, y).a == 255;
        EXPECT_TRUE(opaque) << "the car shows";
        // A 4-bit value n widened to 8 bits is n x 17: 8 gives 136 and 15 gives 255. ASSERT stops
        // at the first wrong byte instead of reporting thousands.
        for (std::uint8_t channel : photo->Pixels()) ASSERT_EQ(channel % 17, 0) << "4 bits per channel";
    }
    EXPECT_FALSE(log.Contains(PhotoCaptureManager::kNoContentWarning)) << log.All();

    const Json seventh = game.Run("studio photo");
    EXPECT_FALSE(seventh["taken"]);
    EXPECT_TRUE(seventh["panel"]["memoryFull"]);
    EXPECT_EQ(seventh["panel"]["counter"], "Photos: 6/6");
    EXPECT_EQ(Studio().CapturedPhotos().size(), 6u);
}

// Photos survive leaving the studio and entering it again with the same car. Entering with another
// car clears them and starts the count afresh.
TEST_F(PhotoStudioInTheGame, TheSameCarKeepsItsPhotosAnotherCarStartsAtNone) {
    const int first = TestCar(0, -3.0f);
    const int second = TestCar(1, 2.5f);
    ASSERT_NE(ReadyCar(first), nullptr);
    ASSERT_NE(ReadyCar(second), nullptr);
    ASSERT_TRUE(Enter(first)["ok"]);
    ASSERT_TRUE(game.Run("studio photo")["taken"]);
    ASSERT_TRUE(game.Run("studio photo")["taken"]);
    ASSERT_TRUE(game.Run("studio back")["ok"]);

    ASSERT_TRUE(Enter(first)["ok"]);
    EXPECT_EQ(StudioState()["photosTaken"], 2);
    EXPECT_EQ(StudioState()["panel"]["counter"], "Photos: 2/6");
    ASSERT_TRUE(game.Run("studio back")["ok"]);
    EXPECT_EQ(Studio().CapturedPhotos().size(), 2u) << "the photos wait for the ad editor";

    ASSERT_TRUE(Enter(second)["ok"]);
    EXPECT_EQ(StudioState()["photosTaken"], 0);
    EXPECT_TRUE(StudioState()["canTakePhotos"]);
    EXPECT_TRUE(Studio().CapturedPhotos().empty());
    ASSERT_TRUE(game.Run("studio photo")["taken"]);
    ASSERT_TRUE(game.Run("studio back")["ok"]);

    // The car is held by handle: once sold and gone it reads as none.
    ASSERT_TRUE(SavedDataHandler::Instance->VehicleSold(second, 1000));
    // Gives the sold car's object a few frames to go before the handle is read.
    game.Run("frames 3");
    EXPECT_EQ(Studio().SelectedVehicle().Get(), nullptr);
    EXPECT_TRUE(StudioState()["car"].is_null());
}

// Goes through three postings: a car with photos, a car without any, and a car without any while
// the studio still holds another car's. The studio's held photos carry over from one step to the
// next, so the order matters.
TEST_F(PhotoStudioInTheGame, PostingWritesTheFirstPhotoAsTheAdsThumbnailOrRemovesAnOldOne) {
    const int withPhotos = TestCar(0, -3.0f);
    const int without = TestCar(1, 2.5f);
    ASSERT_NE(ReadyCar(withPhotos), nullptr);
    ASSERT_NE(ReadyCar(without), nullptr);
    ASSERT_TRUE(Enter(withPhotos)["ok"]);
    ASSERT_TRUE(game.Run("studio photo")["taken"]);
    // Makes the second photo differ from the first, so the comparison below can tell which of them
    // was written.
    game.Run("swipe 400 0.3");
    ASSERT_TRUE(game.Run("studio photo")["taken"]);
    ASSERT_TRUE(game.Run("studio back")["ok"]);
    // A copy, because a successful save empties the studio's list.
    const std::vector<std::uint8_t> firstPhoto = Studio().CapturedPhotos().front();

    // Posted: the record has its ad number, then the photos are saved under it.
    ASSERT_TRUE(game.Run("onsale " + std::to_string(withPhotos) + " 14000")["ok"]);
    const SavedVehicleData& record = *SavedDataHandler::RecordAt(withPhotos);
    ASSERT_GE(record.onlineAdIndex, 0);
    const VehicleRegistry& entry = *VehicleRegistryData::Of(game.World()).Get(record.vehicleRegistryIndex);
    // Spelled out by hand rather than asked of the studio, so a change of the naming shows here.
    // For names A and B and ad 3 the folder is AB3 and the thumbnail AB3/AB_0.png.
    const std::string folder =
        entry.manufacturerName + entry.vehicleName + std::to_string(record.onlineAdIndex);
    EXPECT_EQ(folder, OnlinePortalManager::AdFolderName(entry, record.onlineAdIndex))
        << "the folder taking an ad down deletes";
    const std::string thumbnail = folder + "/" + entry.manufacturerName + entry.vehicleName + "_0.png";

    EXPECT_TRUE(Studio().SavePhotos(withPhotos));
    EXPECT_EQ(Folder().ReadBytes(thumbnail), firstPhoto);
    // A successful save gives the memory back: no photos, a count of zero and room for new ones.
    EXPECT_TRUE(Studio().CapturedPhotos().empty());
    EXPECT_EQ(Studio().ImageCount(), 0);
    EXPECT_TRUE(Studio().CanTakePhotos());
    const Json files = game.Run("files " + folder);
    // Two photos were taken but one file is there: the second is dropped, not written.
    ASSERT_EQ(files["files"].size(), 1u) << files.dump();
    EXPECT_EQ(files["files"][0]["file"], thumbnail);
    EXPECT_EQ(files["files"][0]["bytes"], firstPhoto.size());

    // Posted without photos: an old thumbnail left in that ad's folder goes.
    ASSERT_TRUE(game.Run("onsale " + std::to_string(without) + " 9000")["ok"]);
    const SavedVehicleData& other = *SavedDataHandler::RecordAt(without);
    const VehicleRegistry& otherEntry =
        *VehicleRegistryData::Of(game.World()).Get(other.vehicleRegistryIndex);
    const std::string stale = PhotoCaptureManager::AdFolderName(otherEntry, other.onlineAdIndex) + "/" +
                              PhotoCaptureManager::ThumbnailFileName(otherEntry);
    ASSERT_TRUE(Folder().WriteText(stale, "an older car's photo"));
    // Having nothing to write is a success too, and so is removing the old file: the save status
    // must not report a failure.
    EXPECT_TRUE(Studio().SavePhotos(without));
    EXPECT_FALSE(Folder().FileExists(stale));
    EXPECT_FALSE(SaveStatus::Instance().Failing());

    // Holding another car's photos is posting without photos: none written, and they stay for it.
    ASSERT_TRUE(Enter(withPhotos)["ok"]);
    ASSERT_TRUE(game.Run("studio photo")["taken"]);
    ASSERT_TRUE(game.Run("studio back")["ok"]);
    // Put back because the previous save removed it. This time the studio holds a photo, but of
    // the other car.
    ASSERT_TRUE(Folder().WriteText(stale, "an older car's photo"));
    EXPECT_TRUE(Studio().SavePhotos(without));
    EXPECT_FALSE(Folder().FileExists(stale)) << "the other car's photo is not this ad's";
    EXPECT_EQ(Studio().CapturedPhotos().size(), 1u);
    EXPECT_EQ(Studio().SelectedVehicle().Get(), ReadyCar(withPhotos));
}

// A failed write must lose nothing: the photos stay in memory, the player can be told the reason,
// and the same call succeeds once the disk works again.
TEST_F(PhotoStudioInTheGame, AThumbnailThatCannotBeWrittenIsReportedAndThePhotosAreKept) {
    const int saved = TestCar(0, -3.0f);
    ASSERT_NE(ReadyCar(saved), nullptr);
    ASSERT_TRUE(Enter(saved)["ok"]);
    ASSERT_TRUE(game.Run("studio photo")["taken"]);
    ASSERT_TRUE(game.Run("studio back")["ok"]);
    ASSERT_TRUE(game.Run("onsale " + std::to_string(saved) + " 14000")["ok"]);
    const SavedVehicleData& record = *SavedDataHandler::RecordAt(saved);
    const VehicleRegistry& entry = *VehicleRegistryData::Of(game.World()).Get(record.vehicleRegistryIndex);
    const std::string thumbnail = PhotoCaptureManager::AdFolderName(entry, record.onlineAdIndex) + "/" +
                                  PhotoCaptureManager::ThumbnailFileName(entry);

    // The hook returns the errno a step should fail with, or 0 to let it pass. Limiting it to
    // writes of .png names leaves the game's other saving untouched.
    engine::DataFolder::SetFaultHookForTests([](std::string_view step, std::string_view name) {
        return step == "write" && name.ends_with(".png") ? ENOSPC : 0;
    });
    enginetest::LogCatcher log;
    EXPECT_FALSE(Studio().SavePhotos(saved));
    // Cleared straight after the call, so the second save below runs against a working folder.
    engine::DataFolder::SetFaultHookForTests({});

    EXPECT_FALSE(Folder().FileExists(thumbnail));
    EXPECT_EQ(Studio().CapturedPhotos().size(), 1u);
    EXPECT_TRUE(SaveStatus::Instance().Failing(SaveStatus::kDataFolder));
    EXPECT_EQ(SaveStatus::Instance().Reason(), "the disk is full");
    EXPECT_TRUE(log.Contains("PhotoCaptureManager", "could not be written")) << log.All();
    // Once the disk takes it, the same photos go through.
    EXPECT_TRUE(Studio().SavePhotos(saved));
    EXPECT_TRUE(Folder().FileExists(thumbnail));
}

// A renderer whose headless GL cannot be had.
std::unique_ptr<engine::Renderer> NoGlRenderer() {
    // The renderer gets its context from this factory. Returning null with the error filled in
    // makes rendering fail, and the text ends up in the studio's log line that the test looks for.
    return std::make_unique<engine::Renderer>([](std::string* error) -> std::unique_ptr<engine::GlContext> {
        *error = "no GL in this test";
        return nullptr;
    });
}

// Tries two ways of having no picture: a renderer that can't get a context, and no renderer at
// all. Neither may use up one of the six places.
TEST_F(PhotoStudioInTheGame, APhotoThatCannotBeRenderedIsLoggedAndNotCounted) {
    const int saved = TestCar(0, -3.0f);
    ASSERT_NE(ReadyCar(saved), nullptr);
    ASSERT_TRUE(Enter(saved)["ok"]);
    engine::Renderer* real = game.World().GetService<engine::Renderer>();
    // Owned here, while the world is given a plain pointer, so the world must have its real
    // renderer back before this one is destroyed.
    std::unique_ptr<engine::Renderer> broken = NoGlRenderer();
    struct Case {
        const char* name;
        engine::Renderer* renderer;
        const char* logged;
    };
    for (const Case& c :
         {Case{"no GL context", broken.get(), "could not render (no GL context: no GL in this test)"},
          Case{"no renderer", nullptr, "no renderer"}}) {
        SCOPED_TRACE(c.name);
        game.World().SetService<engine::Renderer>(c.renderer);
        enginetest::LogCatcher log;
        const Json answer = game.Run("studio photo");
        // Put back right after the one command, so the failure covers that photo and nothing else.
        game.World().SetService<engine::Renderer>(real);
        EXPECT_FALSE(answer["taken"]) << answer.dump();
        EXPECT_EQ(answer["photosTaken"], 0);
        EXPECT_TRUE(answer["canTakePhotos"]);
        EXPECT_EQ(answer["panel"]["counter"], "Photos: 0/6");
        EXPECT_TRUE(Studio().CapturedPhotos().empty());
        EXPECT_TRUE(log.Contains("PhotoCaptureManager", c.logged)) << log.All();
    }
    // With its renderer back the studio takes the photo.
    EXPECT_TRUE(game.Run("studio photo")["taken"]);
}

// Goes through the refusals first, a car that isn't the player's, one under repair and a panel
// that can't open, and then checks that the same car is still accepted.
TEST_F(PhotoStudioInTheGame, OnlyAPlayersCarThatIsNotDrivenGoesInAndTheHintFollowsTheTutorial) {
    const int saved = TestCar(0, -3.0f);
    Vehicle* car = ReadyCar(saved);
    ASSERT_NE(car, nullptr);
    const Json spawned = game.Run("spawn 1 6 0 9.5");
    ASSERT_TRUE(spawned["ok"]) << spawned.dump();
    Vehicle* stranger = game.World().Find(spawned["object"].get<std::string>())->GetComponent<Vehicle>();
    ASSERT_FALSE(stranger->owned);
    EXPECT_FALSE(Studio().SetupCar(*stranger));
    EXPECT_FALSE(Studio().InStudio());
    // Under repair: in the shop and busy.
    car->vehicleIsInRepairShop = true;
    car->vehicleIsBusy = true;
    EXPECT_FALSE(Studio().SetupCar(*car));
    // Both flags are cleared again, or the next refusal would come from them and not from the
    // missing panel.
    car->vehicleIsInRepairShop = false;
    car->vehicleIsBusy = false;
    // A studio whose panel does not open gives everything back at once.
    ResourceHandler& resources = *ResourceHandler::Instance();
    // The resources are shared by the whole game, so the real panel is kept and put back right
    // after the attempt. The later entries need it.
    const ResourceAsset panel = resources.panel_photCapture;
    resources.panel_photCapture = ResourceAsset("Panel/NoSuchPanel");
    const glm::vec3 before = car->GetTransform().Position();
    EXPECT_FALSE(Studio().SetupCar(*car));
    resources.panel_photCapture = panel;
    EXPECT_FALSE(Studio().InStudio());
    // The refusal comes after the car may already have been moved, so its parent, its place and
    // the interface are all checked.
    EXPECT_EQ(car->GetObject().Parent(), Garage().SpawnedVehicleParent());
    EXPECT_NEAR(glm::distance(car->GetTransform().Position(), before), 0.0f, 0.01f);
    EXPECT_TRUE(InterfaceManager::Instance()->GetObject().IsActiveSelf());

    OnBoardingHandler& tutorial = *OnBoardingHandler::Instance();
    for (bool selling : {true, false}) {
        SCOPED_TRACE(selling ? "the tutorial's sale step" : "no tutorial");
        // Set before entering, so the flag already has its value when the panel starts.
        tutorial.markFirstVehicleForSale_InProgress = selling;
        ASSERT_TRUE(Enter(saved)["ok"]);
        EXPECT_EQ(StudioState()["panel"]["hint"], selling);
        ASSERT_TRUE(game.Run("studio back")["ok"]);
    }
    tutorial.markFirstVehicleForSale_InProgress = false;
}

}  // namespace
