/*
 * Starts a SavedDataHandler on a scratch folder and checks what it makes of a missing, intact or
 * damaged garage file, of having no data folder, and of a call made before the load. A test sets
 * the prefs and writes the file first and starts the handler afterwards, because the start is what
 * reads them. The outcome is then compared in the handler's records, the text and names of the
 * files on disk, the logged hook calls and the log messages. Damaged inputs share one
 * parameterized test, whose table names the expected outcome for each text.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SavedDataTestSupport.h"

namespace {

using saved_test::Car;
using saved_test::GarageTest;
using saved_test::kGarageFileName;
using saved_test::kKnownRecordText;
using Calls = std::vector<std::string>;

using SavedDataLoad = GarageTest;

// What makes this a first start is the missing garage file, not a missing pref: the 9 left in the
// prefs must give way to the current build version. With a file present the stored version stays,
// as the next test shows with 3.
TEST_F(SavedDataLoad, FirstStartWritesAnEmptyListAndStoresTheBuildVersion) {
    prefs.SetInt("SavedBuildVersion", 9);  // left by some earlier install
    GeneralData::RefreshGeneralData();
    SavedDataHandler& handler = StartHandler();

    EXPECT_EQ(FileText(), "[]");
    EXPECT_EQ(handler.SavePath(), scratch.Path() / kGarageFileName);
    EXPECT_EQ(prefs.GetInt("SavedBuildVersion", -1), GeneralData::CurrentBuildVersion);
    EXPECT_EQ(handler.SavedVehiclesCount(), 0);
    EXPECT_EQ(handler.Total_onlineAds(), 0);
    // -1 means no ad number was given yet, so the first ad gets number 0.
    EXPECT_EQ(handler.CurrentOnlineAdIndex(), -1);
    EXPECT_FALSE(handler.IsMemoryOnly());
    EXPECT_TRUE(hookLog.calls.empty());
}

TEST_F(SavedDataLoad, ExistingFileIsReadAndLeftAsItIsWithItsBuildVersion) {
    prefs.SetInt("SavedBuildVersion", 3);
    const std::string text = "[" + kKnownRecordText + "]";
    WriteFile(text);
    SavedDataHandler& handler = StartHandler();

    // A fatal check, because the next line dereferences the record and would crash on an empty
    // garage.
    ASSERT_EQ(handler.SavedVehiclesCount(), 1);
    EXPECT_EQ(*handler.Get_SavedVehicleData(0), saved_test::KnownRecord());
    EXPECT_EQ(FileText(), text);
    // The exact listing also proves that no set-aside copy was made of a readable file.
    EXPECT_EQ(Listing(), std::vector<std::string>{kGarageFileName});
    EXPECT_EQ(prefs.GetInt("SavedBuildVersion", -1), 3);
    EXPECT_TRUE(log.Contains("SavedDataHandler", "saved by build 3"));
}

// The hook gets the position in the list and then the registry index. The values 5, 2, 9 are
// unsorted, so a reordered queue or swapped arguments would fail.
TEST_F(SavedDataLoad, EveryRecordIsQueuedForPlacementInOrder) {
    WriteFile(saved_test::GarageFileText({Car(5), Car(2), Car(9)}));
    SavedDataHandler& handler = StartHandler();
    EXPECT_EQ(handler.SavedVehiclesCount(), 3);
    EXPECT_EQ(hookLog.calls, (Calls{"onQueueVehicleForSpawn(0,5)", "onQueueVehicleForSpawn(1,2)",
                                    "onQueueVehicleForSpawn(2,9)"}));
}

TEST_F(SavedDataLoad, SavingWhatWasLoadedWritesTheSameBytes) {
    // Joins two lists into one: substr(1) drops the opening bracket of the second text, whose own
    // closing bracket then ends the whole list.
    const std::string text =
        "[" + kKnownRecordText + "," + saved_test::GarageFileText({Car(4, 2, 7000, 1)}).substr(1);
    WriteFile(text);
    SavedDataHandler& handler = StartHandler();
    ASSERT_EQ(handler.SavedVehiclesCount(), 2);
    MarkFile();
    EXPECT_TRUE(handler.SaveDataToFile());
    EXPECT_EQ(FileText(), text);
}

// After the registry index, Car takes the ad number, the sale price and the bay. Numbering follows
// the highest ad number and not the count of ads: one ad numbered 4 makes the next one 5, not 1.
TEST_F(SavedDataLoad, AdsAreCountedAndNumberingGoesOnFromTheHighest) {
    {
        SavedDataHandler& handler = StartWith({Car(1, 4, 5000), Car(2)});
        EXPECT_EQ(handler.Total_onlineAds(), 1);
        EXPECT_EQ(handler.CurrentOnlineAdIndex(), 4);
        handler.OnlineAdPosted(1, 3000, 2800);
        EXPECT_EQ(handler.Get_SavedVehicleData(1)->onlineAdIndex, 5);
        EXPECT_EQ(handler.Total_onlineAds(), 2);
        // The first handler has to be gone before a second one starts in the same world; the step
        // after Destroy lets the removal take effect.
        world.Destroy(&handler.GetObject());
        world.Step(saved_test::kFrame);
    }
    // The highest number, 7, stands before the lower 2, so taking the last one read would give the
    // wrong answer.
    SavedDataHandler& handler = StartWith({Car(1, 7, 5000), Car(2), Car(3, 2, 4000)});
    EXPECT_EQ(handler.Total_onlineAds(), 2);
    EXPECT_EQ(handler.CurrentOnlineAdIndex(), 7);
}

// ---- Damaged files ----

constexpr char kGarbage[] = "\x89PNG\r\n\x1a\n\0\xff\xfe[{";

// Both MovedAside outcomes go through the same checks; MovedAsideEmpty also demands that the new
// file is exactly an empty list.
enum class Outcome {
    MovedAsideEmpty,   // set aside whole, the garage starts empty
    MovedAsideMended,  // set aside whole, the readable records are kept and written anew
    KeptInPlace,       // read as it is, the file untouched
};

struct DamagedCase {
    const char* name;
    // Held as a std::string with an explicit length, since the garbage case has a zero byte in its
    // middle that would cut a C string short.
    std::string bytes;
    Outcome outcome;
    std::vector<int> registryIndices;  // of the records the garage starts with
};

// GoogleTest finds this overload through the argument's namespace and prints the case name on a
// failure instead of a raw dump of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class SavedDataDamagedFile : public GarageTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SavedDataDamagedFile, PlayersFileIsKeptAndTheGameStarts) {
    const DamagedCase& c = GetParam();
    WriteFile(c.bytes);
    SavedDataHandler& handler = StartHandler();

    // The expected hook calls are built from the loaded list, so they carry the positions after
    // unreadable elements were dropped. In ElementsThatAreNotCars the car is the fourth element of
    // the file, yet it is queued as (0,6).
    std::vector<int> loaded;
    Calls queued;
    for (int i = 0; i < handler.SavedVehiclesCount(); ++i) {
        const int registry = handler.Get_SavedVehicleData(i)->vehicleRegistryIndex;
        loaded.push_back(registry);
        queued.push_back("onQueueVehicleForSpawn(" + std::to_string(i) + "," + std::to_string(registry) +
                         ")");
    }
    EXPECT_EQ(loaded, c.registryIndices);
    EXPECT_EQ(hookLog.calls, queued);
    EXPECT_FALSE(handler.IsMemoryOnly());

    if (c.outcome == Outcome::KeptInPlace) {
        EXPECT_EQ(Listing(), std::vector<std::string>{kGarageFileName});
        EXPECT_EQ(FileText(), c.bytes);
        return;
    }
    // The folder held no earlier copy, so the set-aside name takes number 1.
    const std::string aside = kGarageFileName + ".corrupt-1";
    EXPECT_EQ(Listing(), (std::vector<std::string>{kGarageFileName, aside}));
    EXPECT_EQ(FileText(aside), c.bytes) << "the set-aside copy must be byte-identical";
    // The rewritten file must hold just what the handler has in memory, or the next start would
    // show a different garage.
    EXPECT_EQ(saved_test::ParseList(FileText()), handler.SavedVehicles());
    EXPECT_TRUE(log.Contains("SavedDataHandler", aside)) << log.All();
    if (c.outcome == Outcome::MovedAsideEmpty) {
        EXPECT_EQ(FileText(), "[]");
    }
}

// Text that is not one complete JSON list is given up as a whole, even where a record in it looks
// readable: NaN is not valid JSON, and neither is text after the closing bracket. A valid list
// with unusable elements or members is mended. Well-formed records with odd catalogue numbers
// count as readable, so 100000 and -3 load unchanged.
const DamagedCase kDamaged[] = {
    {"Truncated", R"([{"vehicleRegistryIndex":3,"vehicleBay)", Outcome::MovedAsideEmpty, {}},
    {"ObjectInsteadOfList", R"({"vehicleRegistryIndex":3})", Outcome::MovedAsideEmpty, {}},
    {"NumberInsteadOfList", "42", Outcome::MovedAsideEmpty, {}},
    {"NaNWrittenByHand", R"([{"vehicleRegistryIndex":3,"fuelAmount":NaN}])", Outcome::MovedAsideEmpty, {}},
    {"EmptyFile", "", Outcome::MovedAsideEmpty, {}},
    {"GarbageBytes", std::string(kGarbage, sizeof kGarbage - 1), Outcome::MovedAsideEmpty, {}},
    {"TrailingText", R"([{"vehicleRegistryIndex":3}] and more)", Outcome::MovedAsideEmpty, {}},
    {"WrongMemberTypes",
     R"([{"vehicleRegistryIndex":4,"totalCost":"lots","vehiclePosition":7}])",
     Outcome::MovedAsideMended,
     {4}},
    {"ElementsThatAreNotCars",
     R"([1,"car",null,{"vehicleRegistryIndex":6}])",
     Outcome::MovedAsideMended,
     {6}},
    {"NoElementIsACar", "[[],true]", Outcome::MovedAsideMended, {}},
    {"CatalogueIndexOutOfRange",
     R"([{"vehicleRegistryIndex":100000},{"vehicleRegistryIndex":-3}])",
     Outcome::KeptInPlace,
     {100000, -3}},
};

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores; names in this table must therefore have no spaces and be unique.
INSTANTIATE_TEST_SUITE_P(Cases, SavedDataDamagedFile, ::testing::ValuesIn(kDamaged),
                         [](const auto& param) { return std::string(param.param.name); });

// With number 1 taken, the copy goes to number 2. Overwriting the first would destroy an older
// garage the player might still want back.
TEST_F(SavedDataLoad, DamagedFileNeverReplacesOneSetAsideEarlier) {
    storage_test::WriteRaw(FilePath(kGarageFileName + ".corrupt-1"), "from last week");
    WriteFile("[{");
    StartHandler();
    EXPECT_EQ(FileText(kGarageFileName + ".corrupt-1"), "from last week");
    EXPECT_EQ(FileText(kGarageFileName + ".corrupt-2"), "[{");
    EXPECT_EQ(FileText(), "[]");
}

// The unreadable totalCost falls back to 0, while the members after it keep their values, so
// reading must go on past the bad one.
TEST_F(SavedDataLoad, MendedRecordTakesDefaultsOnlyForWhatCouldNotBeRead) {
    WriteFile(R"([{"vehicleRegistryIndex":4,"totalCost":"lots","salePrice":900,"currentColor":"C0C0C0FF"}])");
    SavedDataHandler& handler = StartHandler();
    ASSERT_EQ(handler.SavedVehiclesCount(), 1);
    const SavedVehicleData& data = *handler.Get_SavedVehicleData(0);
    EXPECT_EQ(data.totalCost, 0);
    EXPECT_EQ(data.salePrice, 900);
    EXPECT_EQ(data.currentColor, "C0C0C0FF");
    EXPECT_TRUE(log.Contains("SavedDataHandler", "totalCost"));
}

// ---- Without a data folder, and before the load ----

TEST_F(SavedDataLoad, WithoutADataFolderTheGarageLivesInMemory) {
    world.SetService<engine::DataFolder>(nullptr);
    SavedDataHandler& handler = StartHandler();
    EXPECT_TRUE(handler.IsMemoryOnly());
    EXPECT_TRUE(log.Contains("SavedDataHandler", "no data folder"));

    SavedDataHandler::PurchasedVehicle car;
    car.vehicleRegistryIndex = 2;
    // The purchase succeeds at index 0 even though nothing can be stored; only the explicit save
    // below reports failure.
    EXPECT_EQ(handler.VehiclePurchased(car, 1500), 0);
    EXPECT_EQ(handler.SavedVehiclesCount(), 1);
    EXPECT_FALSE(handler.SaveDataToFile());
    EXPECT_TRUE(Listing().empty());
}

TEST_F(SavedDataLoad, NothingIsWrittenBeforeTheFileWasRead) {
    const std::string text = saved_test::GarageFileText({Car(1), Car(2)});
    WriteFile(text);
    // The component is added by hand so that a call can be made before the first step loads the
    // file. A reset that wrote at this point would replace two cars with an empty list.
    SavedDataHandler* handler = world.CreateObject("SavedData")->AddComponent<SavedDataHandler>();
    handler->ResetSavedData();  // before Start
    EXPECT_EQ(FileText(), text);

    world.Step(saved_test::kFrame);
    EXPECT_EQ(handler->SavedVehiclesCount(), 2);
    EXPECT_EQ(FileText(), text);
}

TEST_F(SavedDataLoad, FailedSaveIsLoggedAndReported) {
    SavedDataHandler& handler = StartHandler();
    // The file has to go first, since a folder can't be created under a name in use. The entry
    // inside keeps the folder from being empty, so a plain remove can't clear it away either.
    std::filesystem::remove(FilePath());
    std::filesystem::create_directory(FilePath());  // the name is now taken by a folder
    storage_test::WriteRaw(FilePath() / "inside", "x");

    EXPECT_FALSE(handler.SaveDataToFile());
    EXPECT_TRUE(log.Contains("SavedDataHandler", "previous file is kept"));
    EXPECT_EQ(storage_test::ReadRaw(FilePath() / "inside"), "x");
}

// ---- Instance ----

TEST_F(SavedDataLoad, InstanceIsPublishedOnCreateAndClearedOnDestroy) {
    EXPECT_EQ(SavedDataHandler::Instance, nullptr);
    engine::SceneObject* object = world.CreateObject("SavedData");
    SavedDataHandler* handler = object->AddComponent<SavedDataHandler>();
    EXPECT_EQ(SavedDataHandler::Instance, handler);

    world.Destroy(object);
    world.Step(saved_test::kFrame);
    EXPECT_EQ(SavedDataHandler::Instance, nullptr);

    SavedDataHandler* second = world.CreateObject("SavedData")->AddComponent<SavedDataHandler>();
    EXPECT_EQ(SavedDataHandler::Instance, second);
    // The second handler still exists here; ResetInstance clears the pointer without waiting for
    // its destruction.
    SavedDataHandler::ResetInstance();
    EXPECT_EQ(SavedDataHandler::Instance, nullptr);
}

}  // namespace
