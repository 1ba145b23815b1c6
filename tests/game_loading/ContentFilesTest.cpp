// Every content file the game ships loads without a single log line, and a typo in a member's
// name would fail that: each loader warns about unknown members with the file and the path.

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "AI_Bots/BuyerContent.h"
#include "Characters/AI/StreetSellerContent.h"
#include "GameProgression/LevelUpRewardsConfig.h"
#include "Location/WorldLayout.h"
#include "UI/Chat/ConversationDialogues.h"
#include "Vehicle/VehicleCatalogueFile.h"
#include "Vehicle/VehiclePalette.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/storage/JsonRecord.h"
#include "support/LogCatcher.h"

namespace {

// The folder is fixed when the tests are built, and the paths in the table below are relative to
// it.
const std::filesystem::path kAssets = USEDCARS_ASSETS_DIR;

struct ContentFile {
    const char* path;  // under assets/
    // Loads the text with the game's loader for the file; `source` names it in log lines.
    std::function<void(const std::string& text, const std::string& source)> load;
    // A JSON Pointer to an object deep in the file, where a typo is put too.
    const char* innerObject;
};

// All three tests walk this table, so a new JSON file under the assets folder needs a row here,
// with its loader and an inner object. The expectations inside each loader run in both loading
// tests and therefore have to hold for the text with a typo as well.
const ContentFile kContentFiles[] = {
    {"world/world.json",
     [](const std::string& text, const std::string& source) {
         WorldLayout layout;
         EXPECT_TRUE(layout.Parse(text, source));
     },
     "/objects/3/children/0"},
    {"vehicles/catalogue.json",
     [](const std::string& text, const std::string& source) {
         VehicleRegistryData data;
         EXPECT_TRUE(VehicleCatalogueFile::Parse(text, source, data));
     },
     "/vehicles/0"},
    {"vehicles/palette.json",
     [](const std::string& text, const std::string& source) {
         EXPECT_FALSE(VehiclePalette::Parse(text, source).empty());
     },
     ""},
    {"progression/level_rewards.json",
     [](const std::string& text, const std::string& source) {
         std::optional<nlohmann::json> json = engine::ParseJson(text, nullptr);
         // ASSERT_TRUE returns from this lambda alone, not from the test that called it. The
         // failure is still recorded, and the next line does not read an empty optional.
         ASSERT_TRUE(json.has_value());
         EXPECT_FALSE(LevelUpRewardsConfig::FromJson(*json, source).basicRewardSets.empty());
     },
     "/basicRewardSets/0/rewards/0"},
    {"ui/conversation_dialogues.json",
     [](const std::string& text, const std::string& source) {
         EXPECT_FALSE(ConversationDialogues::Parse(text, source).vendor_give_price.empty());
     },
     "/offer_price/0"},
    {"characters/street_sellers.json",
     [](const std::string& text, const std::string& source) {
         std::optional<nlohmann::json> json = engine::ParseJson(text, nullptr);
         ASSERT_TRUE(json.has_value());
         EXPECT_GE(StreetSellerContent::FromJson(*json, source).sellers.size(), 6u);
     },
     "/sellers/0"},
    {"buyers/buyers.json",
     [](const std::string& text, const std::string& source) {
         EXPECT_FALSE(BuyerContent::FromText(text, source).expenseRanges.average.expenseRanges.empty());
     },
     "/expenseRanges/average/expenseRanges/0"},
};

// A file that cannot be opened gives an empty string and no error of its own, so the callers check
// the text or the parsed result. Binary mode keeps the bytes as they are on disk.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ContentFiles, EveryShippedJsonFileHasALoaderHere) {
    std::set<std::string> known;
    for (const ContentFile& file : kContentFiles) known.insert(file.path);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".json") continue;
        // The generic form uses forward slashes on every platform, so a file found in the world
        // folder becomes "world/world.json" and matches its row.
        const std::string relative = entry.path().lexically_relative(kAssets).generic_string();
        EXPECT_TRUE(known.contains(relative)) << relative << " is content no test loads";
    }
}

TEST(ContentFiles, EveryShippedFileLoadsWithoutALogLine) {
    for (const ContentFile& file : kContentFiles) {
        SCOPED_TRACE(file.path);
        const std::string text = ReadText(kAssets / file.path);
        ASSERT_FALSE(text.empty());
        // The catcher is created after the file has been read, so what it collects comes from the
        // loader.
        enginetest::LogCatcher log;
        file.load(text, file.path);
        EXPECT_TRUE(log.lines.empty()) << log.All();
    }
}

// The typo goes into a parsed copy in memory and the shipped file stays as it is. An unknown
// member has to be a warning and not an error, because the loader must still accept the text.
TEST(ContentFiles, AMisspelledMemberIsWarnedAboutWithItsPath) {
    for (const ContentFile& file : kContentFiles) {
        SCOPED_TRACE(file.path);
        std::optional<nlohmann::json> json = engine::ParseJson(ReadText(kAssets / file.path), nullptr);
        ASSERT_TRUE(json.has_value());
        const nlohmann::json::json_pointer inner(file.innerObject);
        // Looking up a missing path with at() throws, and so does adding a named member to an
        // array, so both are ruled out first.
        ASSERT_TRUE(json->contains(inner) && json->at(inner).is_object()) << file.innerObject;
        (*json)["zzTypo"] = 1;
        json->at(inner)["zzTypo"] = 2;
        enginetest::LogCatcher log;
        file.load(json->dump(), "typo.json");
        EXPECT_TRUE(log.Contains("typo.json: /zzTypo: unknown member")) << log.All();
        // The warning has to give the full path: for the world file it reads "typo.json:
        // /objects/3/children/0/zzTypo: unknown member".
        EXPECT_TRUE(log.Contains("typo.json: " + std::string(file.innerObject) + "/zzTypo: unknown member"))
            << log.All();
    }
}

}  // namespace
