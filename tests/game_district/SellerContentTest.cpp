// The street sellers' content file and the seller templates the content loader takes in turn.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Characters/AI/AI_Vendor_References.h"
#include "Characters/AI/StreetSellerContent.h"
#include "General/GeneralData.h"
#include "Other/HelperExtensions.h"
#include "engine/core/Random.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/MemoryPreferences.h"

namespace {

// Checks how seller content is read from JSON and how AI_Vendor_References deals out the seller
// templates. Content comes from a file through LoadFromFile or from literal text through this
// helper and FromJson; complaints collect in a list while a usable content object still comes
// back. The turn tests shuffle ten made-up templates and then call GetVendor, which moves a
// position kept between calls. How many templates take part depends on GeneralData's ramSize, so
// the tests set it before they shuffle and count turns.
StreetSellerContent Read(const std::string& text, std::vector<std::string>* problems) {
    std::optional<nlohmann::json> json = engine::ParseJson(text, nullptr);
    EXPECT_TRUE(json.has_value()) << text;
    // A failed EXPECT does not stop the helper, so text that would not parse goes on as an empty
    // object instead of reading an empty optional.
    return StreetSellerContent::FromJson(json.value_or(nlohmann::json::object()), "sellers.json", problems);
}

TEST(StreetSellerContentFile, TheShippedFileHasSixSellersOrMoreAndEvenShares) {
    std::vector<std::string> problems;
    const StreetSellerContent content =
        StreetSellerContent::LoadFromFile(StreetSellerContent::DefaultPath(), &problems);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Six is also the smallest round in the low-memory cases further down, so a shorter list could
    // not fill it.
    ASSERT_GE(content.sellers.size(), 6u);
    std::set<std::string> names;
    bool men = false;
    bool women = false;
    for (const SellerLook& look : content.sellers) {
        names.insert(look.templateName);
        (look.male ? men : women) = true;
        // A seated seller's hands rest in front of him, one on each side.
        EXPECT_GT(look.rightHand.x, 0.0f);
        EXPECT_LT(look.leftHand.x, 0.0f);
        EXPECT_GT(look.rightHand.z, 0.0f);
    }
    // The set drops repeated names, so the two sizes agree only when each template name occurs
    // once.
    EXPECT_EQ(names.size(), content.sellers.size()) << "two sellers share a template name";
    EXPECT_TRUE(men && women);
    EXPECT_FALSE(content.chairTemplate.empty());
    EXPECT_EQ(content.maxVendorsToSpawn, 10);
    for (const std::vector<int>& table : content.groupRatios) EXPECT_EQ(table, std::vector<int>{25});
}

// Each text carries one fault, and a complaint must contain the JSON path to it. A seller without
// a template is dropped, so two entries leave one, but a bad person or shirt keeps its seller. In
// a share table only the bad entry changes: [40, 150] becomes {40, 25}, still two levels long,
// while an empty table becomes {25}.
TEST(StreetSellerContentFile, BadValuesAreNamedAndKeepTheirDefaults) {
    struct Case {
        const char* name;
        const char* text;
        const char* complaint;  // in the problems
        std::size_t sellers;
        std::vector<int> group1;
        int maxVendors;
    };
    const Case cases[] = {
        {"a seller without a template",
         R"({"sellers":[{"person":1},{"template":"S/1"}]})",
         "/sellers/0/template",
         1,
         {25},
         10},
        {"an unknown person",
         R"({"sellers":[{"template":"S/1","person":9}]})",
         "/sellers/0/person",
         1,
         {25},
         10},
        {"a shirt that is no colour",
         R"({"sellers":[{"template":"S/1","shirt":"green"}]})",
         "/sellers/0/shirt",
         1,
         {25},
         10},
        {"a share above 100",
         R"({"sellers":[{"template":"S/1"}],"district":{"groupRatios":{"group_1":[40,150]}}})",
         "/district/groupRatios/group_1/1",
         1,
         {40, 25},
         10},
        {"an empty share table",
         R"({"sellers":[{"template":"S/1"}],"district":{"groupRatios":{"group_1":[]}}})",
         "/district/groupRatios/group_1",
         1,
         {25},
         10},
        {"a negative seller count",
         R"({"sellers":[{"template":"S/1"}],"district":{"maxVendorsToSpawn":-2}})",
         "/district/maxVendorsToSpawn",
         1,
         {25},
         10},
        {"no sellers at all", R"({"district":{}})", "/sellers", 0, {25}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        const StreetSellerContent content = Read(c.text, &problems);
        bool named = false;
        for (const std::string& line : problems) named = named || line.find(c.complaint) != std::string::npos;
        EXPECT_TRUE(named) << (problems.empty() ? std::string("no complaint") : problems.front());
        EXPECT_EQ(content.sellers.size(), c.sellers);
        EXPECT_EQ(content.groupRatios[0], c.group1);
        EXPECT_EQ(content.maxVendorsToSpawn, c.maxVendors);
    }
}

TEST(StreetSellerContentFile, AFileThatCannotBeReadGivesNoSellersAndTheDefaultDistrict) {
    std::vector<std::string> problems;
    const StreetSellerContent content =
        StreetSellerContent::LoadFromFile("/nonexistent/sellers.json", &problems);
    // Stops here on a wrong count, because the next line reads problems[0].
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot be opened"), std::string::npos);
    EXPECT_TRUE(content.sellers.empty());
    EXPECT_EQ(content.groupRatios[3], std::vector<int>{25});
}

class VendorReferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralData::ResetForTests();
        GeneralData::SetPreferences(&prefs);
        HelperExtensions::SetRandom(&random);
        for (int i = 0; i < 10; ++i) references.allVendors.emplace_back("Seller/" + std::to_string(i));
    }
    void TearDown() override {
        // The random source is a member of this fixture, so the static helper must let go of its
        // pointer before the fixture is destroyed.
        HelperExtensions::SetRandom(nullptr);
        GeneralData::ResetForTests();
    }
    // The templates of `count` turns.
    std::vector<std::string> Turns(int count) {
        std::vector<std::string> names;
        // GetVendor moves the shared position on, so a second call to Turns continues where the
        // first stopped unless the list is shuffled in between.
        for (int i = 0; i < count; ++i) names.push_back(references.GetVendor().templateName);
        return names;
    }

    engine::MemoryPreferences prefs;
    engine::Random random{11};
    AI_Vendor_References references;
};

TEST_F(VendorReferencesTest, TurnsGoRoundTheShuffledListOrOnlyItsFirstSixOnALowMemoryDevice) {
    struct Case {
        const char* name;
        int ramSize;
        std::size_t kinds;
    };
    for (const Case& c : {Case{"plenty of memory", 8192, 10u}, Case{"under 3100 MB", 3000, 6u},
                          Case{"under 4100 MB", 4000, 8u}}) {
        SCOPED_TRACE(c.name);
        GeneralData::Instance().ramSize = c.ramSize;
        references.ShuffleVendors();
        // A shuffle leaves the position one before the start, so that the first turn lands on
        // index 0.
        EXPECT_EQ(references._current_index, -1);
        EXPECT_FALSE(references._repeat);
        // Two full rounds are needed to see the wrap: at 3000 MB that is 12 turns, where turns[6]
        // must equal turns[0].
        const std::vector<std::string> turns = Turns(static_cast<int>(c.kinds) * 2);
        // The first round is the head of the shuffled list; the second round repeats it.
        for (std::size_t i = 0; i < c.kinds; ++i) {
            EXPECT_EQ(turns[i], references.allVendors[i].templateName);
            EXPECT_EQ(turns[i + c.kinds], turns[i]);
        }
        EXPECT_EQ(std::set<std::string>(turns.begin(), turns.end()).size(), c.kinds);
        EXPECT_TRUE(references._repeat);
    }
}

TEST_F(VendorReferencesTest, AShuffleStartsTheTurnsAgainAndMixesTheList) {
    GeneralData::Instance().ramSize = 8192;
    const std::vector<engine::AssetReference> before = references.allVendors;
    references.ShuffleVendors();
    // Three turns move the position off the start; without them the check on the next first turn
    // would pass even if the second shuffle did not reset it.
    Turns(3);
    references.ShuffleVendors();
    EXPECT_EQ(Turns(1)[0], references.allVendors[0].templateName);
    EXPECT_NE(references.allVendors, before);  // ten names: a shuffle that keeps them all is 1 in 3.6 million
    EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), references.allVendors.begin()));
}

TEST_F(VendorReferencesTest, NoTemplatesGiveAnUnsetReference) {
    references.allVendors.clear();
    references.ShuffleVendors();
    EXPECT_FALSE(references.GetVendor().IsSet());
}

}  // namespace
