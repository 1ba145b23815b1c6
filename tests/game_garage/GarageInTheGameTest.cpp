// The garage in the game's own scene, on the shipped world layout: the sale bays a parked car
// finds itself in, a purchase from the first seller's spot to the garage, the player letting go
// of a car the garage parks, buyers arriving at the garage's map point, and the shutter's sound.

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Audio/SFXHandler_Gameplay.h"
#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "General/AssetLoadHandler.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Location/SpotMarkers/SellerSpotMarker.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleOwnershipBadge.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"
#include "support/LogCatcher.h"
#include "support/ReadyCar.h"

namespace {

using Json = nlohmann::json;

class GarageInTheGame : public ::testing::Test {
protected:
    void SetUp() override { game.UntilRunning(); }

    GarageHandler& Garage() { return *GarageHandler::Instance(); }
    SavedDataHandler& Saved() { return *SavedDataHandler::Instance; }
    PlayerHandler& Player() { return *ReferenceManager::Instance()->playerHandler.Get(); }
    AssetLoadHandler& Loader() { return *ReferenceManager::Instance()->assetLoadHandler.Get(); }

    // A test car of catalogue entry 0 at the point, facing `heading`; its saved index.
    int TestCar(glm::vec3 at, float heading) {
        const Json answer = game.Run("testpanel car 0 " + std::to_string(at.x) + " " + std::to_string(at.z) +
                                     " " + std::to_string(heading));
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        return answer.value("savedVehicleDataIndex", -1);
    }
    // The placed car of saved index `index`, once it is ready.
    Vehicle* ReadyCar(int index) { return testsupport::ReadyCar(game, index); }

    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

TEST_F(GarageInTheGame, ACarLeftInASaleBayShowsTheBayInTheState) {
    const int bays = Garage().TotalVehicleBays();
    ASSERT_EQ(bays, 3) << "the world's sale bays";
    std::map<int, int> expectedBay;  // saved index -> bay index
    for (int i = 0; i < bays; ++i) {
        const engine::Transform& bay = Garage().Get_VehicleBay(i)->GetTransform();
        expectedBay[TestCar(bay.Position(), bay.EulerAngles().y)] = i;
    }
    expectedBay[TestCar({0.0f, 0.0f, 20.0f}, 270.0f)] = -1;  // the street: no bay
    game.Wait(0.5f);

    const Json placed = game.Run("state")["vehicles"]["placed"];
    ASSERT_EQ(placed.size(), expectedBay.size());
    for (const Json& car : placed) {
        SCOPED_TRACE(car.dump());
        const int saved = car["savedVehicleDataIndex"];
        ASSERT_TRUE(expectedBay.contains(saved));
        EXPECT_EQ(car["currentVehicleBayIndex"], expectedBay[saved]);
    }
    // A bay holding a car is no longer free; the first free one is none.
    EXPECT_EQ(Garage().GetFreeVehicleBay(nullptr), -1);
}

TEST_F(GarageInTheGame, BuyingASellersCarChargesTheWalletSavesItAndHandsItToTheGarage) {
    // The first seller's spot of the district, filled as the district fills it.
    EmptySpot* spot = nullptr;
    for (EmptySpot* candidate : game.World().FindObjectsOfType<EmptySpot>(true)) {
        const auto* marker = candidate->GetObject().GetComponent<SellerSpotMarker>();
        if (marker != nullptr && marker->meetingPointIndex < 0 && marker->index == 0) spot = candidate;
    }
    ASSERT_NE(spot, nullptr);
    Loader().LoadAndInstantiateVendor(2, *spot, false, false, -1);
    Vehicle* car = nullptr;
    for (int i = 0; i < 60 && (car == nullptr || !car->VehicleReady()); ++i) {
        game.Wait(0.05f);
        engine::SceneObject* object =
            Loader().Vendors().empty() ? nullptr : Loader().Vendors()[0]->vehicle.Get();
        car = object != nullptr ? object->GetComponent<Vehicle>() : nullptr;
    }
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->VehicleReady());
    ASSERT_FALSE(car->owned);
    const std::vector<VehiclePartIntegrity> parts = car->PhysicalStatus()->PartsIntegrity();
    ASSERT_FALSE(parts.empty());

    const int index = Saved().VehiclePurchased(*car, 3000);

    EXPECT_EQ(index, 0);
    EXPECT_EQ(GeneralData::Instance().Cash(), 9000);
    EXPECT_EQ(GeneralData::Instance().TotalVehiclesPurchased(), 1);
    // The car is the player's, says so on its badge, and is the garage's and the loader's.
    EXPECT_TRUE(car->owned);
    EXPECT_EQ(car->savedVehicleDataIndex, 0);
    EXPECT_EQ(car->currentRegion, Regions::District);
    const VehicleOwnershipBadge& badge = *car->_vehicleOwnershipBadge.Get();
    EXPECT_EQ(badge.ShownBadge(), badge._badge_purchased.Get());
    EXPECT_EQ(badge.Title(), "Purchased");
    EXPECT_EQ(badge.Detail(), "Take your vehicle to Garage");
    EXPECT_EQ(Garage().GetvehicleFromSavedDataIndex(0), car);
    EXPECT_EQ(car->GetObject().Parent(), Garage().SpawnedVehicleParent());
    EXPECT_EQ(Loader().Vendors()[0]->vehicle.Get(), nullptr);
    EXPECT_TRUE(
        std::any_of(Loader().Vehicles().begin(), Loader().Vehicles().end(),
                    [car](const GeneralLoadedObject& o) { return o.mainObject == &car->GetObject(); }));

    // The record as written: the price paid and every body part as the car stood.
    const Json file = Json::parse(std::ifstream(dir.Path() / "TallowbyData.json"));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0]["vehicleRegistryIndex"], 2);
    EXPECT_EQ(file[0]["totalCost"], 3000);
    ASSERT_EQ(file[0]["vehiclePartsIntegrity"].size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(file[0]["vehiclePartsIntegrity"][i]["vehiclePartType"],
                  static_cast<int>(parts[i].vehiclePartType));
        EXPECT_EQ(file[0]["vehiclePartsIntegrity"][i]["hitPoints"], parts[i].hitPoints);
    }
    // The wallet's counter counts down to the new balance.
    game.Wait(2.0f);
    std::string counter;
    const Json ui = game.Run("ui");
    for (const Json& element : ui["elements"]) {
        if (element["path"] == "Canvas/HUD/Cash/Value/Text") counter = element["text"];
    }
    EXPECT_EQ(counter, "9,000");
}

TEST_F(GarageInTheGame, TakingAnAdDownDeletesItsPhotosAndAMeetingPurchaseReachesTheMarketplace) {
    // An ad posted and taken down: its photo folder goes with it.
    const engine::Transform& bay = Garage().Get_VehicleBay(0)->GetTransform();
    const int index = TestCar(bay.Position(), bay.EulerAngles().y);
    ASSERT_NE(ReadyCar(index), nullptr);
    ASSERT_TRUE(Saved().AssignVehicleBay(index, 0));
    ASSERT_FALSE(Saved().OnlineAdPosted(index, 5000, 4500));
    const SavedVehicleData* data = Saved().Get_SavedVehicleData(index);
    const VehicleRegistry& entry =
        VehicleRegistryData::Of(game.World()).vehicleRegistries[data->vehicleRegistryIndex];
    const std::string photos =
        entry.manufacturerName + entry.vehicleName + std::to_string(data->onlineAdIndex);
    const auto* folder = game.World().GetService<engine::DataFolder>();
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(folder->CreateDirectory(photos));
    ASSERT_TRUE(folder->WriteText(photos + "/photo_0.png", "png"));
    ASSERT_TRUE(Saved().RemoveVehicleFromSale(index));
    EXPECT_FALSE(folder->DirectoryExists(photos));
    EXPECT_EQ(Saved().Total_onlineAds(), 0);
    EXPECT_EQ(Saved().Get_SavedVehicleData(index)->onlineAdIndex, -1);

    // A car bought at a meeting the list does not hold: the purchase stands, the list is untouched.
    SavedDataHandler::PurchasedVehicle met;
    met.scheduledMeetingCar = 1;
    EXPECT_EQ(Saved().VehiclePurchased(met, 700), index + 1);
    EXPECT_EQ(GeneralData::Instance().Cash(), 12000 - 700);
    EXPECT_EQ(GeneralData::Instance().VehiclesBoughtFromMeeting(), 1);
    ASSERT_NE(OnlinePortalManager::Instance(), nullptr);
    EXPECT_TRUE(OnlinePortalManager::Instance()->ScheduledMeetings().empty());
}

TEST_F(GarageInTheGame, ParkingACarMakesThePlayerLetGoOfIt) {
    const int index = TestCar({-1.0f, 0.0f, 18.0f}, 90.0f);
    Vehicle* car = ReadyCar(index);
    ASSERT_NE(car, nullptr);
    auto* marker = car->GetObject().GetComponentInChildren<InteractableObject>(true);
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(Player().AimAt(&marker->GetObject()));
    ASSERT_EQ(Player().GetVehicle(), car);

    Garage().PutVehicleInsideGarage(*car, false);

    EXPECT_EQ(Player().GetVehicle(), nullptr);
    EXPECT_EQ(Player().GetInteractableObject(), nullptr);
}

TEST_F(GarageInTheGame, BuyersArriveAtTheGaragesMapPoint) {
    GeneralData::Instance().SetOnBoardingComplete(true);
    std::vector<glm::vec3> arrivals;
    Garage()._assetReferences_buyersToSpawn = {"Buyer/Test"};
    Garage().hooks.loadAndInstantiateBuyer = [&arrivals](const std::string&, Vehicle&, glm::vec3 at,
                                                         BuyerType) { arrivals.push_back(at); };
    const engine::Transform& bay = Garage().Get_VehicleBay(0)->GetTransform();
    const int index = TestCar(bay.Position(), bay.EulerAngles().y);
    ASSERT_NE(ReadyCar(index), nullptr);
    ASSERT_TRUE(Saved().AssignVehicleBay(index, 0));  // as posting the ad assigns it
    ASSERT_TRUE(Saved().MarkVehicleForSale(index, 5000, 4500));

    game.Wait(9.0f);  // the first buyer comes 8 s after the car goes on sale

    const engine::SceneObject* mapPoint = game.World().Find("MapPoints/mapPoint_garage");
    ASSERT_NE(mapPoint, nullptr);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_LT(glm::distance(arrivals[0], mapPoint->GetTransform().Position()), 1e-4f);
}

TEST_F(GarageInTheGame, OpeningTheShutterPlaysItsSoundOnce) {
    ASSERT_FALSE(Garage().ShutterOpen()) << "closed until the tutorial is done";
    engine::AudioSource& speaker = *SFXHandler_Gameplay::Instance->audioSource_speaker.Get();
    const int before = speaker.OneShotCount();

    Garage().Toggle_Shutter_ActiveState(true);
    EXPECT_TRUE(Garage().ShutterOpen());
    EXPECT_EQ(speaker.OneShotCount(), before + 1);
    Garage().Toggle_Shutter_ActiveState(true);  // already open: no sound
    EXPECT_EQ(speaker.OneShotCount(), before + 1);
}

TEST_F(GarageInTheGame, TwoCarsOfOneModelHaveAPathEachBeforeAndAfterARestart) {
    ASSERT_TRUE(game.Run("testpanel tutorial-done")["ok"]);
    game.Wait(2.0f);
    const int first = TestCar({-3.0f, 0.0f, 9.5f}, 0.0f);
    const int second = TestCar({3.0f, 0.0f, 9.5f}, 0.0f);
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            game.Restart();
            game.UntilRunning();
        }
        Vehicle* a = ReadyCar(first);
        Vehicle* b = ReadyCar(second);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        const std::string pathA = a->GetObject().Path();
        const std::string pathB = b->GetObject().Path();
        EXPECT_NE(pathA, pathB) << "round " << round;
        EXPECT_EQ(game.World().Find(pathA), &a->GetObject()) << pathA;
        EXPECT_EQ(game.World().Find(pathB), &b->GetObject()) << pathB;
    }
}

}  // namespace
