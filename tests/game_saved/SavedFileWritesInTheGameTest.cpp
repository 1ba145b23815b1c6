// The garage file in the game's own scene: each thing the player does to a car writes the file
// once, however many parts take a step in it (getting into a car that is not on sale changes
// nothing and writes nothing), and the file then holds what the handler holds.

#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Location/GarageHandler.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "engine/scene/World.h"
#include "game_saved/SavedDataTestSupport.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

namespace {

using Json = nlohmann::json;

// Runs the game in process on a temporary data folder and drives it through the same singletons
// the game uses. The helpers park cars, get the player in and out, and read the file back from
// disk, so that the cases below can be written as short steps.
class SavedFileWritesInTheGame : public ::testing::Test {
public:
    void SetUp() override { game.UntilRunning(); }

    GarageHandler& Garage() { return *GarageHandler::Instance(); }
    SavedDataHandler& Saved() { return *SavedDataHandler::Instance; }
    PlayerHandler& Player() { return *ReferenceManager::Instance()->playerHandler.Get(); }
    bool Driving() { return GamePlayManager::Instance()->DrivingVehicle(); }

    // A parked test car of catalogue entry 0, ready; its saved index (-1 on failure).
    int ParkedCar(glm::vec3 at, float heading) {
        // Only x, z and the heading go into the command; the height of `at` is not passed on.
        const Json answer = game.Run("testpanel car 0 " + std::to_string(at.x) + " " + std::to_string(at.z) +
                                     " " + std::to_string(heading));
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        // An answer without an index gives -1. Car() then waits in vain and reports the failure,
        // and the caller gets -1.
        const int index = answer.value("savedVehicleDataIndex", -1);
        return Car(index) != nullptr ? index : -1;
    }
    // Places the car at the bay's position and heading but does not tie its record to the bay; the
    // cases do that with AssignVehicleBay.
    int ParkedCarInBay(int bay) {
        const engine::Transform& t = Garage().Get_VehicleBay(bay)->GetTransform();
        return ParkedCar(t.Position(), t.EulerAngles().y);
    }
    // The placed car of saved index `index`, once it is ready.
    Vehicle* Car(int index) {
        // Up to 80 waits of 0.05 s, about 4 s of game time. The car is looked up again on each
        // round, because its object can be replaced when the model is swapped.
        for (int i = 0; i < 80; ++i) {
            Vehicle* car = Garage().GetvehicleFromSavedDataIndex(index);
            if (car != nullptr && car->VehicleReady()) return car;
            game.Wait(0.05f);
        }
        ADD_FAILURE() << "saved car " << index << " never got ready";
        return nullptr;
    }
    // Aims at the car and gets in (a parked car is swapped for its drivable model first).
    void GetIn(int index) {
        Vehicle* car = Car(index);
        // An ASSERT leaves only this helper, not the test that called it; the failure is still
        // recorded.
        ASSERT_NE(car, nullptr);
        auto* marker = car->GetObject().GetComponentInChildren<InteractableObject>(true);
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(Player().AimAt(&marker->GetObject()));
        Player().InteractWithVehicle();
        // Getting in may take several frames, so this polls for up to 60 * 0.05 = 3 s and stops as
        // soon as the player drives.
        for (int i = 0; i < 60 && !Driving(); ++i) game.Wait(0.05f);
        ASSERT_TRUE(Driving());
    }
    void GetOut() {
        ASSERT_TRUE(Driving());
        // The same call that gets the player in also gets him out, so the check above is needed:
        // without it a player on foot would get in instead. Getting out has to take effect at
        // once, with no wait.
        Player().InteractWithVehicle();
        ASSERT_FALSE(Driving());
    }
    // What the file on disk holds.
    std::vector<SavedVehicleData> FileRecords() {
        // Reads the file itself and not the handler's list, so that the two can be compared.
        std::ifstream in(dir.Path() / std::string(SavedDataHandler::kSaveFileName));
        std::stringstream text;
        text << in.rdbuf();
        return saved_test::ParseList(text.str());
    }

    // Must stay declared before `game`, which is built from its path. Members are destroyed in
    // reverse order, so the folder also outlives the game that uses it.
    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

// One thing the player does, split so that only `act` falls between the two readings of the write
// counter. Whatever `arrange` writes comes before the first reading.
struct ActionCase {
    const char* name;
    // Brings the game to where the action starts; returns the saved index it acts on.
    std::function<int(SavedFileWritesInTheGame&)> arrange;
    // Gets the index that `arrange` returned; some actions do not need it.
    std::function<void(SavedFileWritesInTheGame&, int savedIndex)> act;
    // What the record holds afterwards.
    std::function<void(const SavedVehicleData&)> check;
    // The exact number of writes expected, not an upper limit; 0 stands for an action that must
    // leave the file alone.
    int writes = 1;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class SavedFileWriteCount : public SavedFileWritesInTheGame,
                            public ::testing::WithParamInterface<ActionCase> {
public:
    void Wait(float seconds) { game.Wait(seconds); }
};

TEST_P(SavedFileWriteCount, EachActionWritesTheFileOnceAtMost) {
    const ActionCase& c = GetParam();
    const int index = c.arrange(*this);
    // `arrange` returns a value, and GoogleTest's ASSERT macros work only in void functions. A
    // failed setup therefore comes back as a negative index and is stopped here.
    ASSERT_GE(index, 0);
    // Lets writes still under way from the arranging finish, so that they are not counted as the
    // action's.
    Wait(0.5f);
    const int before = Saved().FileWriteCount();

    c.act(*this, index);
    Wait(1.0f);  // whatever the action set going (a model swapped, a car parked) is done

    EXPECT_EQ(Saved().FileWriteCount(), before + c.writes);
    // Holds for actions with 0 writes as well: the file must already match the list, so a change
    // made in memory without a save is caught.
    EXPECT_EQ(FileRecords(), Saved().SavedVehicles()) << "the file holds what the handler holds";
    // Cases without a check skip the lookup too. After a sale, for instance, there may be no
    // record left at this index.
    if (c.check) {
        const SavedVehicleData* record = Saved().Get_SavedVehicleData(index);
        ASSERT_NE(record, nullptr);
        c.check(*record);
    }
}

// The cases share no state, since each runs in a game and a folder of its own. Those that need a
// car in a bay or on sale set that up in `arrange`, outside the count.
const ActionCase kActions[] = {
    {"putting a parked car on sale",
     [](SavedFileWritesInTheGame& t) {
         const int index = t.ParkedCarInBay(0);
         t.Saved().AssignVehicleBay(index, 0);
         return index;
     },
     [](SavedFileWritesInTheGame& t, int index) {
         ASSERT_TRUE(t.Saved().MarkVehicleForSale(index, 5000, 4500));
     },
     [](const SavedVehicleData& r) {
         EXPECT_EQ(r.salePrice, 5000);
         EXPECT_EQ(r.vehicleBayIndex, 0);
     }},
    {"posting an ad for a parked car",
     [](SavedFileWritesInTheGame& t) {
         const int index = t.ParkedCarInBay(1);
         t.Saved().AssignVehicleBay(index, 1);
         return index;
     },
     [](SavedFileWritesInTheGame& t, int index) {
         // A false result is the expected one here; the posted ad shows in the record, which gets
         // the price and the first ad index, 0.
         ASSERT_FALSE(t.Saved().OnlineAdPosted(index, 6000, 5500));
     },
     [](const SavedVehicleData& r) {
         EXPECT_EQ(r.salePrice, 6000);
         EXPECT_EQ(r.onlineAdIndex, 0);
         EXPECT_EQ(r.vehicleBayIndex, 1);
     }},
    {"putting the car the player left in a bay on sale",
     [](SavedFileWritesInTheGame& t) {
         const int index = t.ParkedCarInBay(0);
         // Getting in and out first means that the action meets a car that has been swapped for
         // its drivable model, unlike the first case, where the car was only parked.
         t.GetIn(index);
         t.GetOut();
         t.Saved().AssignVehicleBay(index, 0);
         return index;
     },
     [](SavedFileWritesInTheGame& t, int index) {
         ASSERT_TRUE(t.Saved().MarkVehicleForSale(index, 7000, 6500));
     },
     [](const SavedVehicleData& r) { EXPECT_EQ(r.salePrice, 7000); }},
    {"getting into a parked car",
     [](SavedFileWritesInTheGame& t) {
         return t.ParkedCar({-1.0f, 0.0f, 18.0f}, 90.0f);
     },
     [](SavedFileWritesInTheGame& t, int index) { t.GetIn(index); }, nullptr, 0},
    {"getting into a parked car on sale takes it off sale",
     [](SavedFileWritesInTheGame& t) {
         const int index = t.ParkedCarInBay(2);
         t.Saved().AssignVehicleBay(index, 2);
         // With both a bay and an ad set, getting in has three members to reset: price, ad index
         // and bay index. All three must reach the file in a single write.
         t.Saved().OnlineAdPosted(index, 5000, 4500);
         return index;
     },
     [](SavedFileWritesInTheGame& t, int index) { t.GetIn(index); },
     [](const SavedVehicleData& r) {
         EXPECT_EQ(r.salePrice, 0);
         EXPECT_EQ(r.onlineAdIndex, -1);
         EXPECT_EQ(r.vehicleBayIndex, -1);
     }},
    {"getting out",
     [](SavedFileWritesInTheGame& t) {
         const int index = t.ParkedCar({-1.0f, 0.0f, 18.0f}, 90.0f);
         t.GetIn(index);
         return index;
     },
     [](SavedFileWritesInTheGame& t, int) { t.GetOut(); }, nullptr},
    {"parking a car in the garage",
     [](SavedFileWritesInTheGame& t) {
         return t.ParkedCar({-1.0f, 0.0f, 18.0f}, 90.0f);
     },
     [](SavedFileWritesInTheGame& t, int index) { t.Garage().PutVehicleInsideGarage(*t.Car(index), false); },
     nullptr},
    {"a new price",
     [](SavedFileWritesInTheGame& t) {
         const int index = t.ParkedCarInBay(0);
         t.Saved().AssignVehicleBay(index, 0);
         t.Saved().OnlineAdPosted(index, 5000, 4500);
         return index;
     },
     [](SavedFileWritesInTheGame& t, int index) { ASSERT_TRUE(t.Saved().UpdateOnlineAd(index, 5500)); },
     [](const SavedVehicleData& r) { EXPECT_EQ(r.salePrice, 5500); }},
    {"taking a car off sale",
     [](SavedFileWritesInTheGame& t) {
         const int index = t.ParkedCarInBay(0);
         t.Saved().AssignVehicleBay(index, 0);
         t.Saved().OnlineAdPosted(index, 5000, 4500);
         return index;
     },
     [](SavedFileWritesInTheGame& t, int index) { ASSERT_TRUE(t.Saved().RemoveVehicleFromSale(index)); },
     [](const SavedVehicleData& r) { EXPECT_EQ(r.salePrice, 0); }},
    {"selling a car",
     [](SavedFileWritesInTheGame& t) {
         // A second car is parked first, so the sold one sits behind it in the list and the file
         // still holds a record after the sale.
         t.ParkedCar({-1.0f, 0.0f, 18.0f}, 90.0f);
         const int index = t.ParkedCarInBay(0);
         t.Saved().AssignVehicleBay(index, 0);
         t.Saved().OnlineAdPosted(index, 5000, 4500);
         return index;
     },
     [](SavedFileWritesInTheGame& t, int index) { ASSERT_TRUE(t.Saved().VehicleSold(index, 5000)); },
     nullptr},
    {"buying a car",
     [](SavedFileWritesInTheGame& t) {
         return t.ParkedCar({-1.0f, 0.0f, 18.0f}, 90.0f);
     },
     [](SavedFileWritesInTheGame& t, int) {
         SavedDataHandler::PurchasedVehicle bought;
         // One car is already saved at index 0, so the bought one must come back as index 1.
         EXPECT_EQ(t.Saved().VehiclePurchased(bought, 500), 1);
     },
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Actions, SavedFileWriteCount, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<ActionCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so spaces are dropped: "a new price" becomes "anewprice".
                             // Two case names must not become equal once stripped, as duplicates
                             // are refused.
                             std::string name;
                             for (const char* p = param.param.name; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
