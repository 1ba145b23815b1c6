// The shipped content: the catalogue and the palette load without a single problem, and the
// catalogue covers what the game's rules need.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "Vehicle/VehicleCatalogueFile.h"
#include "Vehicle/VehiclePalette.h"
#include "game_vehicle/VehicleTestSupport.h"
#include "support/LogCatcher.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(USEDCARS_ASSETS_DIR) / "vehicles";

// Loads the real catalogue anew for each test, so the tests below can read data without caring
// about load errors. A test body does not run when the fatal assertion in SetUp fails.
class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // Load can succeed although single entries are bad, so its result alone proves little. The
        // problems are reported one by one as non-fatal failures, which lists them all in a single
        // run.
        ASSERT_TRUE(VehicleCatalogueFile::Load(kAssets / "catalogue.json", data, &problems));
        for (const std::string& problem : problems) ADD_FAILURE() << problem;
    }
    enginetest::LogCatcher log;
    VehicleRegistryData data;
    std::vector<std::string> problems;
};

TEST_F(ShippedCatalogue, CoversEveryBodyStyleTierAndGroup) {
    ASSERT_GE(data.Count(), 24);
    std::set<VehicleType> types;
    std::set<VehiclePriceTier> tiers;
    int online = 0;
    // The flags gather over the whole catalogue: one top-tier car in each price band is enough.
    // The bands split at 500000, which itself belongs to the middle one.
    bool tier10Below500k = false, tier10Below1M = false, tier10Above1M = false;
    for (const VehicleRegistry& e : data.vehicleRegistries) {
        types.insert(e.vehicleType);
        tiers.insert(e.vehiclePriceTier);
        online += e.vehicleSubclass == VehicleSubclass::Online ? 1 : 0;
        if (e.vehiclePriceTier == VehiclePriceTier::Tier_10) {
            tier10Below500k |= e.retailValue < 500000;
            tier10Below1M |= e.retailValue >= 500000 && e.retailValue < 1000000;
            tier10Above1M |= e.retailValue > 1000000;
        }
    }
    for (const EnumEntry<VehicleType>& type : EnumEntries<VehicleType>()) {
        // The value none stands for no body style, so no car has to carry it.
        if (type.value == VehicleType::none) continue;
        EXPECT_TRUE(types.count(type.value)) << type.name;
    }
    // A set counts each tier once, so the size is 10 only if ten different tiers occur, however
    // many cars share one.
    EXPECT_EQ(tiers.size(), 10u);
    EXPECT_TRUE(tier10Below500k && tier10Below1M && tier10Above1M)
        << "every top-tier market rule is reachable";
    EXPECT_GE(online, 4);
    for (VehicleGroups group :
         {VehicleGroups::Group_1, VehicleGroups::Group_2, VehicleGroups::Group_3, VehicleGroups::Group_4}) {
        EXPECT_GE(data.Group(group).size(), 3u) << EnumName(group);
        // Group returns indexes into vehicleRegistries, not entries. Looking each one up again
        // proves that the index list and the entries' own group agree.
        for (int index : data.Group(group)) {
            EXPECT_EQ(data.vehicleRegistries[static_cast<std::size_t>(index)].vehicleGroup, group);
        }
    }
}

TEST_F(ShippedCatalogue, EveryEntryHasUsableNumbers) {
    for (const VehicleRegistry& e : data.vehicleRegistries) {
        SCOPED_TRACE(e.DisplayName());
        EXPECT_TRUE(e.vehicleAssetReference.IsValid());
        // The larger drop is the smaller number, because the values are what remains and not what
        // is taken off: the good entry in the loader tests has 0.75 for maxPriceDrop and 0.85 for
        // minPriceDrop. Together the three checks demand 0 < maxPriceDrop < minPriceDrop < 1.
        EXPECT_LT(e.maxPriceDrop, e.minPriceDrop);
        EXPECT_GT(e.maxPriceDrop, 0.0f);
        EXPECT_LT(e.minPriceDrop, 1.0f);
        for (const auto& range : {e.crashedPriceTag, e.perfectPriceTag, e.districtPriceDrop}) {
            // A range may have equal ends, but its lower end must be above zero.
            EXPECT_GT(range.first, 0.0f);
            EXPECT_LE(range.first, range.second);
        }
        // A damaged car never asks more than an undamaged one.
        EXPECT_LE(e.crashedPriceTag.second, e.perfectPriceTag.first);
        // The two limits must lie more than 1500 apart: 800 and 6000 pass, since 4500 is above
        // 800.
        EXPECT_GT(e.maxRotation - 1500, e.minRotation);
        EXPECT_GT(e.restorePricePerPiece, 0);
        EXPECT_GT(e.cleanFee, 0);
        EXPECT_GE(e.maxHaggleTries, 1);
        // This check is fatal because the next line follows the pointer. A failure here ends the
        // test, so the entries after it go unchecked.
        ASSERT_NE(e.vehiclePartsIntegrity, nullptr);
        EXPECT_EQ(e.vehiclePartsIntegrity->size(), 12u);
    }
}

// Ad photo folders are maker + model + ad number with no separator, so no car's name may be
// another's followed by digits ("AbcDef" and "AbcDef1" would share folder "AbcDef12").
TEST_F(ShippedCatalogue, NoNameIsAnotherFollowedByDigits) {
    std::set<std::string> names;
    for (const VehicleRegistry& e : data.vehicleRegistries) {
        // insert reports false for a name already in the set. Duplicates have to be caught here,
        // since the set keeps one copy and the pair loop below would never see the second.
        EXPECT_TRUE(names.insert(e.manufacturerName + e.vehicleName).second) << "twice: " << e.DisplayName();
    }
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            // Passes only when a is a true beginning of b. As b is then longer, rest has at least
            // one character and all_of cannot succeed on an empty text. For "AbcDef" and "AbcDef1"
            // the rest is "1", which fails the test; a rest of "GT" would be fine.
            if (a == b || b.size() <= a.size() || b.compare(0, a.size(), a) != 0) continue;
            const std::string rest = b.substr(a.size());
            // The lambda takes unsigned char because isdigit is undefined for negative values,
            // which a plain char can hold for letters outside ASCII.
            const bool digits =
                std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isdigit(c); });
            EXPECT_FALSE(digits) << b << " is " << a << " followed by digits";
        }
    }
}

TEST(ShippedPalette, LoadsWithoutProblems) {
    enginetest::LogCatcher log;
    std::vector<std::string> problems;
    std::vector<engine::Color> colors = VehiclePalette::Load(kAssets / "palette.json", &problems);
    EXPECT_TRUE(problems.empty()) << log.All();
    EXPECT_GE(colors.size(), 8u);
}

// The parked and the drivable model of every shipped car have the twelve panels in one order,
// so a saved part index means the same panel in both; each knows its entry as it is created.
class ShippedModels : public vehicle_test::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        ASSERT_TRUE(VehicleCatalogueFile::Load(kAssets / "catalogue.json", shipped));
        // Register receives only the world, so the shipped catalogue has to be in service before
        // the templates are registered.
        world.SetService<VehicleRegistryData>(&shipped);
        VehicleTemplates::Register(world);
    }
    VehicleRegistryData shipped;
};

TEST_F(ShippedModels, BothModelsCarryTheTwelvePanelsInOneOrder) {
    for (int i = 0; i < shipped.Count(); ++i) {
        SCOPED_TRACE(shipped.vehicleRegistries[static_cast<std::size_t>(i)].DisplayName());
        std::vector<VehiclePartType> orders[2];
        // Round 0 places the parked model and round 1 the drivable one, each giving its panel
        // types in the order the model lists them.
        for (int drivable = 0; drivable < 2; ++drivable) {
            Vehicle* car = Place(i, drivable == 1);
            ASSERT_NE(car, nullptr);
            EXPECT_EQ(car->vehicleRegistryIndex, i);
            for (VehiclePart* part : car->GetObject().GetComponentsInChildren<VehiclePart>(true)) {
                orders[drivable].push_back(part->VehiclePartType());
            }
            world.Destroy(&car->GetObject());
        }
        EXPECT_EQ(orders[0].size(), 12u);
        // Twelve parts and twelve different types together mean that no panel is missing and none
        // occurs twice.
        EXPECT_EQ(std::set<VehiclePartType>(orders[0].begin(), orders[0].end()).size(), 12u);
        // Comparing the vectors compares the order as well, which the set above cannot show.
        EXPECT_EQ(orders[0], orders[1]);
        // Both cars of this entry are cleared away before the next one is placed, so cars do not
        // pile up over the loop.
        world.FlushDestroyed();
    }
}

// ---- The loader's answer to damaged content ----

TEST(CatalogueFile, UnreadableTextGivesAnEmptyCatalogueAndALogLine) {
    enginetest::LogCatcher log;
    VehicleRegistryData data;
    std::vector<std::string> problems;
    EXPECT_FALSE(VehicleCatalogueFile::Parse("{\"vehicles\": [", "broken.json", data, &problems));
    EXPECT_EQ(data.Count(), 0);
    EXPECT_TRUE(log.Contains("VehicleCatalogue", "broken.json"));
    EXPECT_FALSE(VehicleCatalogueFile::Load(kAssets / "missing.json", data, &problems));
    // The list is added to and not cleared: one problem from the broken text and one from the
    // missing file make two.
    EXPECT_EQ(problems.size(), 2u);
}

// Each case damages one thing in a copy of a good entry and puts it between two intact ones.
// Parsing still succeeds with three entries, and the damage must stay with the middle one.
TEST(CatalogueFile, ABadEntryKeepsItsIndexButCannotBePlaced) {
    enginetest::LogCatcher log;
    nlohmann::json good =
        nlohmann::json::parse(R"({"manufacturerName":"Abc","vehicleName":"Def","modelYear":2010,
        "mileage":1000,"gearboxTypeManual":false,"maxSpeed":180,"torqueOutput":300,"minRotation":800,
        "maxRotation":6000,"retailValue":9000,"minPriceDrop":0.85,"maxPriceDrop":0.75,"crashedPriceTag":[0.5,0.6],
        "perfectPriceTag":[0.8,0.9],"districtPriceDrop":[0.6,0.7],"maxHaggleTries":3,"cleanFee":50,
        "restorePricePerPiece":100,"vehicleType":"Sedan","vehiclePriceTier":"Tier_2","vehicleGroup":"Group_1"})");
    struct Case {
        const char* what;
        nlohmann::json entry;
        const char* logged;  // a problem line names the file and the value's path
    };
    std::vector<Case> cases;
    cases.push_back({"a misspelled member", good, "test.json: /vehicles/1/retailVlaue: unknown member"});
    // cases.back() is the copy just pushed, so the change leaves good untouched for the cases that
    // follow.
    cases.back().entry["retailVlaue"] = 9000;
    cases.push_back(
        {"a missing member", good, "test.json: /vehicles/1/cleanFee: missing, expected a whole number"});
    cases.back().entry.erase("cleanFee");
    cases.push_back(
        {"an unknown tier", good, "test.json: /vehicles/1/vehiclePriceTier: unknown name \"Tier_11\""});
    cases.back().entry["vehiclePriceTier"] = "Tier_11";
    cases.push_back({"a haggle floor above the seller's floor", good,
                     "test.json: /vehicles/1: maxPriceDrop must lie between 0 and minPriceDrop"});
    // 0.9 lies above the entry's minPriceDrop of 0.85.
    cases.back().entry["maxPriceDrop"] = 0.9;
    cases.push_back({"a range upside down", good, "test.json: /vehicles/1: perfectPriceTag must be a range"});
    // Two plain numbers in braces become a JSON array, so this is a range from 0.9 down to 0.8.
    cases.back().entry["perfectPriceTag"] = {0.9, 0.8};
    cases.push_back({"a fractional price", good,
                     "test.json: /vehicles/1/retailValue: expected a whole number, found 9000.5"});
    cases.back().entry["retailValue"] = 9000.5;
    cases.push_back({"an empty name", good, "test.json: /vehicles/1/vehicleName: must not be empty"});
    cases.back().entry["vehicleName"] = "";
    cases.push_back(
        {"an entry that is not an object", "Sedan", "test.json: /vehicles/1: expected an object"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One catcher serves the whole loop; without clearing it, lines of an earlier case could
        // satisfy the checks of a later one.
        log.Clear();
        VehicleRegistryData data;
        std::vector<std::string> problems;
        nlohmann::json file = {{"vehicles", {good, c.entry, good}}};
        ASSERT_TRUE(VehicleCatalogueFile::Parse(file.dump(), "test.json", data, &problems));
        ASSERT_EQ(data.Count(), 3);
        EXPECT_FALSE(problems.empty());
        EXPECT_TRUE(log.Contains("VehicleCatalogue", c.logged)) << log.All();
        // Besides the line about the faulty value, the log must name the entry as a whole.
        EXPECT_TRUE(log.Contains("VehicleCatalogue", "test.json: /vehicles/1: ")) << log.All();
        EXPECT_EQ(log.Count("cannot be placed"), 1u) << log.All();
        EXPECT_EQ(log.Count("/vehicles/0"), 0u) << log.All();
        EXPECT_TRUE(data.vehicleRegistries[0].vehicleAssetReference.IsValid());
        EXPECT_FALSE(data.vehicleRegistries[1].vehicleAssetReference.IsValid());
        // The reference is built from the position in the file. The third entry gets 2 and not 1,
        // which shows that the bad entry still holds its slot, so an index stored elsewhere keeps
        // meaning the same car.
        EXPECT_EQ(data.vehicleRegistries[2].vehicleAssetReference.assetReference_vehicle, "Vehicle/Parked/2");
    }
}

TEST(PaletteFile, AColourThatDoesNotParseIsLeftOut) {
    enginetest::LogCatcher log;
    std::vector<std::string> problems;
    std::vector<engine::Color> colors =
        VehiclePalette::Parse(R"({"colors":["#FF0000FF","red","#00FF00"]})", "test.json", &problems);
    // The green moves up to index 1 in the result, while the problem below names "red" by its
    // place in the file, also 1. A colour with six digits is read as opaque, hence the added FF.
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[1].ToHex(), "#00FF00FF");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("test.json: /colors/1: \"red\" is not"), std::string::npos) << problems[0];
    // A list at the top level, where an object is expected, gives no colours; the problem list may
    // be left out.
    EXPECT_TRUE(VehiclePalette::Parse("[]", "test.json").empty());
}

TEST(PaletteFile, AnUnknownMemberOrAColourThatIsNotTextIsLoggedWithItsPath) {
    enginetest::LogCatcher log;
    std::vector<std::string> problems;
    std::vector<engine::Color> colors =
        VehiclePalette::Parse(R"({"colors":["#FF0000FF",7],"colours":[]})", "palette.json", &problems);
    // Neither problem costs the valid first colour.
    EXPECT_EQ(colors.size(), 1u);
    EXPECT_TRUE(log.Contains("VehiclePalette", "palette.json: /colors/1: expected a text, found 7"))
        << log.All();
    EXPECT_TRUE(log.Contains("VehiclePalette", "palette.json: /colours: unknown member")) << log.All();
    EXPECT_EQ(problems.size(), 2u);
}

}  // namespace
