// A garage file that cannot be written: the failure is reported with its reason, the list
// stands in memory, the player is told once, and the next change or a pause writes it once
// the cause is gone. A damaged file set aside is named to the player.

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/SaveStatus.h"
#include "SavedDataTestSupport.h"

namespace {

using saved_test::Car;
using saved_test::GarageTest;
using saved_test::kGarageFileName;

// Routes what SaveStatus tells the player into `shown`, so a test can compare both the wording and
// the number of messages. The presenter is installed after the base SetUp and before any handler
// is started, so a message raised while the file is loaded is caught too.
class SavedDataSaveFailure : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        SaveStatus::Instance().SetPresenter([this](const std::string& message) {
            shown.push_back(message);
            return true;
        });
    }
    // Swaps the garage file for a folder of the same name, which a save cannot replace with a
    // file. The file inside lets a test prove that the folder was left alone. Call it once per
    // test: remove() throws on a folder that is not empty.
    void PutFolderInTheFilesPlace() {
        std::filesystem::remove(FilePath());
        std::filesystem::create_directory(FilePath());
        storage_test::WriteRaw(FilePath() / "inside", "the player's");
    }
    static SavedDataHandler::PurchasedVehicle Bought(int registry) {
        SavedDataHandler::PurchasedVehicle car;
        car.vehicleRegistryIndex = registry;
        return car;
    }

    std::vector<std::string> shown;
};

TEST_F(SavedDataSaveFailure, AFolderInTheFilesPlaceIsReportedAndTheListWrittenOnceItIsGone) {
    SavedDataHandler& handler = StartWith({Car(1)});
    PutFolderInTheFilesPlace();

    // The purchase still returns the new car's index, 1 after the one car at 0, because the list
    // in memory grows whether or not the file could be written.
    EXPECT_EQ(handler.VehiclePurchased(Bought(2), 0), 1);
    EXPECT_EQ(handler.SaveProblem(), "a folder is in the way of TallowbyData.json");
    EXPECT_TRUE(SaveStatus::Instance().Failing(SaveStatus::kGarage));
    // SaveStatus words the problem differently here than in the message for the player: this text
    // names the garage, the one in `shown` speaks of the player's progress.
    EXPECT_EQ(SaveStatus::Instance().TakeUnanswered(),
              "the garage could not be saved: a folder is in the way of TallowbyData.json");
    EXPECT_TRUE(log.Contains("SavedDataHandler", "the previous file is kept and the garage stands in memory"))
        << log.All();
    // A second change while saving still fails. It must succeed in memory and must not add a
    // second message to `shown`.
    EXPECT_TRUE(handler.VehicleWasFixed(0, 100));
    EXPECT_EQ(handler.SavedVehiclesCount(), 2) << "the changes stand in memory";
    EXPECT_EQ(storage_test::ReadRaw(FilePath() / "inside"), "the player's");
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Your progress could not be saved: a folder is in the way of TallowbyData.json"}));

    // The player moves the folder away; the next change writes everything that stood in memory.
    std::filesystem::remove_all(FilePath());
    EXPECT_TRUE(handler.VehicleWasFixed(1, 50));
    const std::vector<SavedVehicleData> written = saved_test::ParseList(FileText());
    // An ASSERT, since the lines below index into the list and would read past its end if a car
    // were missing.
    ASSERT_EQ(written.size(), 2u);
    // Car(1) costs 1000 * (1 + 1) = 2000, so 2100 is expected. The 100 was added while the folder
    // was in the way, which shows that the later save wrote the whole list and not just the last
    // change.
    EXPECT_EQ(written[0].totalCost, Car(1).totalCost + 100);
    EXPECT_EQ(written[1].vehicleRegistryIndex, 2);
    EXPECT_EQ(handler.SaveProblem(), "");
    EXPECT_FALSE(SaveStatus::Instance().Failing());
    // The recovery itself is not announced: the count stays at the one message from the failure.
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(SavedDataSaveFailure, APauseWritesAgainWhatCouldNotBeSaved) {
    SavedDataHandler& handler = StartWith({Car(1)});
    PutFolderInTheFilesPlace();
    // Emptying the list is a change whose save fails. Nothing else changes before the pause, so
    // the "[]" read below can only come from the write the pause makes.
    handler.ResetSavedData();
    EXPECT_TRUE(SaveStatus::Instance().Failing());
    std::filesystem::remove_all(FilePath());

    world.SetApplicationPause(true);
    EXPECT_EQ(FileText(), "[]");
    EXPECT_FALSE(SaveStatus::Instance().Failing());
}

TEST_F(SavedDataSaveFailure, AFolderFlushThatFailsAfterTheRenameIsNoFailure) {
    SavedDataHandler& handler = StartWith({Car(1)});
    // The hook is asked at each named step; a nonzero errno makes that step fail and 0 lets it go
    // on. Here the new file is already in place when the fault strikes, so the save counts as done
    // and only a log line remains.
    engine::DataFolder::SetFaultHookForTests(
        [](std::string_view step, std::string_view) { return step == "flush folder" ? EIO : 0; });
    const bool saved = handler.VehicleWasFixed(0, 10) && handler.SaveProblem().empty();
    // The hook is set through a static function and so is not tied to this fixture; it is cleared
    // before the checks so that it cannot reach later saves.
    engine::DataFolder::SetFaultHookForTests({});
    EXPECT_TRUE(saved);
    EXPECT_EQ(saved_test::ParseList(FileText())[0].totalCost, Car(1).totalCost + 10);
    EXPECT_TRUE(log.Contains("SavedDataHandler", "its folder could not be flushed")) << log.All();
    EXPECT_FALSE(log.Contains("previous file is kept")) << log.All();
    EXPECT_FALSE(SaveStatus::Instance().Failing());
    EXPECT_TRUE(shown.empty());
}

TEST_F(SavedDataSaveFailure, AFullDiskWhileWritingIsToldInPlainWords) {
    SavedDataHandler& handler = StartWith({Car(1)});
    const std::string before = FileText();
    engine::DataFolder::SetFaultHookForTests(
        [](std::string_view step, std::string_view) { return step == "write" ? ENOSPC : 0; });
    EXPECT_FALSE(handler.SaveDataToFile());
    engine::DataFolder::SetFaultHookForTests({});
    // The fault hits while the new content is being written, and the old file must still hold the
    // same bytes as before.
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(shown, (std::vector<std::string>{"Your progress could not be saved: the disk is full"}));
}

// One damaged garage file: `bytes` is what lies on disk before the start, `told` the exact message
// the player must get.
struct KeptCase {
    const char* name;
    std::string bytes;
    const char* told;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name instead of the
// whole struct.
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class SavedDataKeptFileIsNamed : public SavedDataSaveFailure,
                                 public ::testing::WithParamInterface<KeptCase> {};

TEST_P(SavedDataKeptFileIsNamed, AtStart) {
    // The file has to be there before StartHandler, which runs the frame in which Start loads it.
    WriteFile(GetParam().bytes);
    StartHandler();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], GetParam().told);
    // The copy set aside holds the original bytes, not the mended list.
    EXPECT_EQ(FileText(kGarageFileName + ".corrupt-1"), GetParam().bytes);
    EXPECT_FALSE(SaveStatus::Instance().Failing());
}

// "[{" cannot be parsed at all, so the garage starts empty. In the second case the list parses,
// but its first element, 1, is not a record: it is left out and the car with index 6 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedDataKeptFileIsNamed,
    ::testing::Values(KeptCase{"NotJson", "[{",
                               "Your saved garage could not be read. The file is kept as "
                               "TallowbyData.json.corrupt-1 in the data folder, and the "
                               "garage starts empty."},
                      KeptCase{
                          "Mended", R"([1,{"vehicleRegistryIndex":6}])",
                          "Some of the cars in your saved garage could not be read and were left out. The "
                          "original file is kept as TallowbyData.json.corrupt-1 in the data folder."}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
