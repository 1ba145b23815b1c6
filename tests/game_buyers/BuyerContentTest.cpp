// The buyers' shipped content and its reader: the price table's rules, its tuning against the
// market value, the speech texts, and a damaged file.

#include <string>

#include <gtest/gtest.h>

#include "AI_Bots/BuyerContent.h"
#include "AI_Bots/BuyerPricing.h"
#include "General/GeneralData.h"
#include "General/Money.h"

namespace {

TEST(BuyerContent, TheShippedFileReadsWithoutComplaintAndKeepsTheTablesRules) {
    const BuyerContent content = BuyerContent::LoadFromFile(BuyerContent::DefaultPath());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
    EXPECT_TRUE(content.expenseRanges.Problems().empty()) << content.expenseRanges.Problems().front();
    for (BuyerType type :
         {BuyerType::Economy, BuyerType::Average, BuyerType::Luxury, BuyerType::LuxuryPlus}) {
        const BuyerExpense& expense = content.expenseRanges.Of(type);
        EXPECT_EQ(expense.expenseRanges.size(), 10u) << EnumName(type);
        EXPECT_GE(expense.haggleChances, 0);
        EXPECT_LE(expense.haggleChances, 3);
    }
    EXPECT_GE(content.speechTexts.size(), 3u);
    EXPECT_GT(content.reactionSeconds, 0.5f);
}

// A clean car's Average buyer opens a little above what the car cost; a damaged or dirty car's
// Economy buyer opens below it, whatever it draws.
TEST(BuyerContent, BidsLandAboveCostForACleanCarAndBelowForADamagedOne) {
    // Uses the shipped table, so retuning the content file can fail this test without any change
    // to the code.
    const BuyerExpenseRanges& table = BuyerContent::Default().expenseRanges;
    const int cost = 10000;
    for (int t = 0; t < 10; ++t) {
        const auto tier = static_cast<VehiclePriceTier>(t);
        const float markup = GeneralData::ValueIncreasePercentageForMarket(tier, 100000);
        const int cleanMarket = MoneyProduct(cost, markup);
        // A damaged or dirty car's market value is worked out after its repair and cleaning.
        const int damagedMarket = MoneyProduct(cost - 1200, markup);
        const BuyerPriceFactors average =
            PriceFactorsFor(table.average.Range(tier), {false, false}, BuyerType::Average, false);
        // Even the lowest factor must clear the cost, while the middle of floor and ceiling must
        // stay under cost * 11 / 10, which is 11000.
        EXPECT_GT(MoneyProduct(cleanMarket, average.floorPrice), cost) << "tier " << t + 1;
        EXPECT_LT(MoneyProduct(cleanMarket, (average.floorPrice + average.ceilingPrice) / 2), cost * 11 / 10)
            << "tier " << t + 1;
        for (BuyerCarCondition car : {BuyerCarCondition{true, false}, BuyerCarCondition{false, true},
                                      BuyerCarCondition{true, true}}) {
            const BuyerPriceFactors economy =
                PriceFactorsFor(table.economy.Range(tier), car, BuyerType::Economy, false);
            // Measured at the middle of the range, on a market value built from 10000 - 1200 =
            // 8800; the bid must stay under the full 10000.
            EXPECT_LT(MoneyProduct(damagedMarket, (economy.floorPrice + economy.ceilingPrice) / 2), cost)
                << "tier " << t + 1;
        }
    }
}

// The name becomes the test's suffix, so it must be unique and made of letters and digits. The
// problem is a fragment searched for in the reports, not a whole line.
struct BrokenCase {
    const char* name;
    const char* edit;  // a row replacing the average class's first tier
    const char* problem;
};

// Builds a whole content file in which only the first row of the average class can differ; an
// empty string gives a table without problems. Each case is thus one edit in known surroundings.
std::string TableWithAverageRow(const std::string& averageFirstRow) {
    // Lays out a row so that dirt and damage each lower the bid. For base -10: perfect is -10 to
    // 0, dirty -15 to -5, crashed -20 to -10, and both together -25 to -15.
    auto row = [](int base) {
        return "{\"priceTier\": 1, \"min_perfect\": " + std::to_string(base) +
               ", \"max_perfect\": " + std::to_string(base + 10) +
               ", \"min_crashed\": " + std::to_string(base - 10) +
               ", \"max_crashed\": " + std::to_string(base) + ", \"min_dirty\": " + std::to_string(base - 5) +
               ", \"max_dirty\": " + std::to_string(base + 5) +
               ", \"min_dirty_crashed\": " + std::to_string(base - 15) +
               ", \"max_dirty_crashed\": " + std::to_string(base - 5) + "}";
    };
    auto rows = [&](int base, const std::string& first) {
        std::string text = "[" + (first.empty() ? row(base) : first);
        for (int i = 1; i < 10; ++i) text += ", " + row(base);
        return text + "]";
    };
    // The bases rise by 10 from class to class (-20, -10, 0, 10), because a class that pays less
    // than the one below it is reported.
    return "{\"expenseRanges\": {"
           "\"economy\": {\"haggleChances\": 1, \"expenseRanges\": " +
           rows(-20, "") +
           "}, "
           "\"average\": {\"haggleChances\": 2, \"expenseRanges\": " +
           rows(-10, averageFirstRow) +
           "}, "
           "\"luxury\": {\"haggleChances\": 3, \"expenseRanges\": " +
           rows(0, "") +
           "}, "
           "\"luxuryPlus\": {\"haggleChances\": 3, \"expenseRanges\": " +
           rows(10, "") + "}}, \"speechTexts\": [{\"mainText\": \"Hello\"}]}";
}

class BrokenTable : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTable, IsReported) {
    const BrokenCase& c = GetParam();
    // Checks the unedited table first: if it had problems of its own, a match below would prove
    // nothing about the edit.
    const BuyerContent sound = BuyerContent::FromText(TableWithAverageRow(""), "buyers.json");
    ASSERT_TRUE(sound.problems.empty());
    ASSERT_TRUE(sound.expenseRanges.Problems().empty());
    const BuyerContent content = BuyerContent::FromText(TableWithAverageRow(c.edit), "buyers.json");
    // Complaints come from two places: the reader's own list and the table's check of its rules.
    // Joining them lets a case give its text without saying which side reports it.
    std::string all;
    for (const std::string& line : content.problems) all += line + "\n";
    for (const std::string& line : content.expenseRanges.Problems()) all += line + "\n";
    EXPECT_NE(all.find(c.problem), std::string::npos) << all;
}

// Each row departs from the standard one for base -10, and one bound is enough to break a rule.
// With dirty at -15 to -5, dirty_crashed at -12 to -6 is reported because -12 lies above -15,
// though -6 is below -5. Likewise a perfect minimum of -30 falls under economy's -20, although the
// maximum of 0 beats its -10. In the path expected for -100, index 0 is the first tier.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTable,
    ::testing::Values(
        BrokenCase{
            "MinAboveMax",
            "{\"min_perfect\": 5, \"max_perfect\": 0, \"min_crashed\": -20, \"max_crashed\": -10, "
            "\"min_dirty\": -15, \"max_dirty\": -5, \"min_dirty_crashed\": -25, \"max_dirty_crashed\": -15}",
            "average tier 1 perfect: min > max"},
        BrokenCase{
            "CrashedAbovePerfect",
            "{\"min_perfect\": -10, \"max_perfect\": 0, \"min_crashed\": -5, \"max_crashed\": 2, "
            "\"min_dirty\": -15, \"max_dirty\": -5, \"min_dirty_crashed\": -25, \"max_dirty_crashed\": -15}",
            "average tier 1 crashed: above perfect"},
        BrokenCase{
            "DirtyCrashedAboveDirty",
            "{\"min_perfect\": -10, \"max_perfect\": 0, \"min_crashed\": -20, \"max_crashed\": -10, "
            "\"min_dirty\": -15, \"max_dirty\": -5, \"min_dirty_crashed\": -12, \"max_dirty_crashed\": -6}",
            "average tier 1 dirty_crashed: above dirty"},
        BrokenCase{
            "PaysLessThanTheClassBelow",
            "{\"min_perfect\": -30, \"max_perfect\": 0, \"min_crashed\": -40, \"max_crashed\": -10, "
            "\"min_dirty\": -35, \"max_dirty\": -5, \"min_dirty_crashed\": -45, \"max_dirty_crashed\": -15}",
            "average tier 1 perfect: pays less than economy"},
        BrokenCase{
            "MinAtMinusHundred",
            "{\"min_perfect\": -100, \"max_perfect\": 0, \"min_crashed\": -20, \"max_crashed\": -10, "
            "\"min_dirty\": -15, \"max_dirty\": -5, \"min_dirty_crashed\": -25, \"max_dirty_crashed\": -15}",
            "/expenseRanges/average/expenseRanges/0/min_perfect"},
        BrokenCase{
            "MissingMember",
            "{\"max_perfect\": 0, \"min_crashed\": -20, \"max_crashed\": -10, "
            "\"min_dirty\": -15, \"max_dirty\": -5, \"min_dirty_crashed\": -25, \"max_dirty_crashed\": -15}",
            "min_perfect"}),
    [](const ::testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.name); });

TEST(BuyerContent, ADamagedFileLeavesAnEmptyTableAndOneText) {
    const BuyerContent content = BuyerContent::FromText("{\"expenseRanges\": [", "buyers.json");
    EXPECT_FALSE(content.problems.empty());
    ASSERT_EQ(content.speechTexts.size(), 1u);
    EXPECT_FALSE(content.speechTexts[0].mainText.empty());
    // With no rows a buyer bids the market value; it never reads outside the table.
    const ExpenseRange& row = content.expenseRanges.average.Range(VehiclePriceTier::Tier_4);
    EXPECT_EQ(row.min_perfect, 0);
    EXPECT_EQ(row.max_perfect, 0);
    // The empty table also fails its own rules, so the damage shows even to a caller that looks
    // only at expenseRanges.
    EXPECT_FALSE(content.expenseRanges.Problems().empty());
}

TEST(BuyerContent, AMissingFileIsLoggedAndSafe) {
    // A path that cannot be read ends in the same fallback as damaged text: a problem is noted and
    // one speech text is still there.
    const BuyerContent content = BuyerContent::LoadFromFile("/nonexistent/buyers.json");
    EXPECT_FALSE(content.problems.empty());
    EXPECT_EQ(content.speechTexts.size(), 1u);
}

}  // namespace
