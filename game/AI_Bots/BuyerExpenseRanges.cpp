/*
 * Holds the percentages by which each buyer class may bid above or below the market value, with
 * one row per vehicle price tier. FromJson fills the four classes through ReadExpense and
 * ReadRange, and Problems checks a finished table for contradictions. At run time a caller picks
 * the table with the static Of, the class with the member Of and the row with Range. The last two
 * return a usable entry even for an unexpected type or tier.
 */
#include "AI_Bots/BuyerExpenseRanges.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "AI_Bots/BuyerContent.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/JsonRecord.h"

namespace {

// Pointers to members let one loop read or check the four min and max pairs without naming each
// field.
struct PairField {
    const char* name;
    int ExpenseRange::*min;
    int ExpenseRange::*max;
};

// The name doubles as the JSON key suffix: "dirty" is read from min_dirty and max_dirty. A pair
// added here is both read and checked.
constexpr PairField kPairs[] = {
    {"perfect", &ExpenseRange::min_perfect, &ExpenseRange::max_perfect},
    {"crashed", &ExpenseRange::min_crashed, &ExpenseRange::max_crashed},
    {"dirty", &ExpenseRange::min_dirty, &ExpenseRange::max_dirty},
    {"dirty_crashed", &ExpenseRange::min_dirty_crashed, &ExpenseRange::max_dirty_crashed},
};

// The order must match the classes array in Problems, and it runs from the lowest payer up,
// because each class is compared with the one before it.
constexpr const char* kClassNames[] = {"economy", "average", "luxury", "luxuryPlus"};

ExpenseRange ReadRange(engine::JsonObject& in) {
    ExpenseRange range;
    // The floor of -99 keeps a bid above zero: on a market value of 10000 it leaves 100, while
    // -100 would leave nothing.
    const engine::JsonRange<int> percent{-99, 1000};
    range.priceTier = in.Read("priceTier", range.priceTier);
    for (const PairField& pair : kPairs) {
        const std::string min = std::string("min_") + pair.name;
        const std::string max = std::string("max_") + pair.name;
        range.*pair.min = in.Require(min.c_str(), 0, percent);
        range.*pair.max = in.Require(max.c_str(), 0, percent);
    }
    return range;
}

BuyerExpense ReadExpense(engine::JsonObject& root, const char* name) {
    BuyerExpense expense;
    std::optional<engine::JsonObject> in = root.Object(name);
    if (!in) {
        root.Complain(name, "missing; this class pays nothing above the market value");
        return expense;
    }
    expense.haggleChances = in->Require("haggleChances", 0, engine::JsonRange<int>{0, 3});
    std::optional<engine::JsonArray> rows = in->Array("expenseRanges");
    for (std::size_t i = 0; rows && i < rows->Size(); ++i) {
        std::optional<engine::JsonObject> row = rows->Object(i);
        // An unreadable row still takes its place as a default range. Skipping it would shift the
        // later rows down a tier, since Range finds rows by position and not by priceTier.
        expense.expenseRanges.push_back(row ? ReadRange(*row) : ExpenseRange{});
    }
    // A wrong number of rows is only reported; the rows read are kept, and Range copes with a
    // short list.
    if (expense.expenseRanges.size() != BuyerExpense::kTiers) {
        in->Complain("expenseRanges", "holds " + std::to_string(expense.expenseRanges.size()) +
                                          " tiers, not " + std::to_string(BuyerExpense::kTiers));
    }
    return expense;
}

std::string Where(const char* className, std::size_t tier, const char* pair) {
    return std::string(className) + " tier " + std::to_string(tier + 1) + " " + pair;
}

}  // namespace

const ExpenseRange& BuyerExpense::Range(VehiclePriceTier tier) const {
    // Static because the function returns a reference, which must outlive the call.
    static const ExpenseRange kNone{};
    if (expenseRanges.empty()) {
        engine::Log::Write(BuyerExpenseRanges::kLabel, "no price rows; the buyer bids the market value");
        return kNone;
    }
    const int index = static_cast<int>(tier);
    const int last = static_cast<int>(expenseRanges.size()) - 1;
    // The index is clamped to the rows present. With three rows, index 4 is logged as tier 5 and
    // gets row 2, the last one.
    if (index < 0 || index > last) {
        engine::Log::Write(BuyerExpenseRanges::kLabel,
                           "no row for tier " + std::to_string(index + 1) + "; the nearest row is used");
    }
    return expenseRanges[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

const BuyerExpense& BuyerExpenseRanges::Of(BuyerType type) const {
    switch (type) {
        case BuyerType::Economy:
            return economy;
        case BuyerType::Average:
            return average;
        case BuyerType::Luxury:
            return luxury;
        case BuyerType::LuxuryPlus:
            return luxuryPlus;
    }
    // Reached only by a value outside the four enumerators, such as one cast from a bad number; it
    // is treated as average.
    return average;
}

BuyerExpenseRanges BuyerExpenseRanges::FromJson(engine::JsonObject& expenseRanges) {
    BuyerExpenseRanges table;
    table.economy = ReadExpense(expenseRanges, kClassNames[0]);
    table.average = ReadExpense(expenseRanges, kClassNames[1]);
    table.luxury = ReadExpense(expenseRanges, kClassNames[2]);
    table.luxuryPlus = ReadExpense(expenseRanges, kClassNames[3]);
    return table;
}

// Gathers every finding instead of stopping at the first; an empty result means that no rule was
// broken. Nothing in the table is changed.
std::vector<std::string> BuyerExpenseRanges::Problems() const {
    std::vector<std::string> problems;
    const BuyerExpense* classes[] = {&economy, &average, &luxury, &luxuryPlus};
    for (std::size_t c = 0; c < 4; ++c) {
        const BuyerExpense& expense = *classes[c];
        if (expense.expenseRanges.size() != BuyerExpense::kTiers) {
            problems.push_back(std::string(kClassNames[c]) + " has " +
                               std::to_string(expense.expenseRanges.size()) + " tiers");
        }
        if (expense.haggleChances < 0 || expense.haggleChances > 3)
            problems.push_back(std::string(kClassNames[c]) + " haggleChances outside 0 to 3");
        for (std::size_t t = 0; t < expense.expenseRanges.size(); ++t) {
            const ExpenseRange& r = expense.expenseRanges[t];
            for (const PairField& pair : kPairs) {
                if (r.*pair.min > r.*pair.max)
                    problems.push_back(Where(kClassNames[c], t, pair.name) + ": min > max");
                if (r.*pair.min <= -100)
                    problems.push_back(Where(kClassNames[c], t, pair.name) + ": min at or below -100");
            }
            // Damage may not raise a bid, so both ends of the crashed range must be at or below
            // the perfect ones. The next check holds dirty_crashed to dirty in the same way.
            if (r.min_crashed > r.min_perfect || r.max_crashed > r.max_perfect)
                problems.push_back(Where(kClassNames[c], t, "crashed") + ": above perfect");
            if (r.min_dirty_crashed > r.min_dirty || r.max_dirty_crashed > r.max_dirty)
                problems.push_back(Where(kClassNames[c], t, "dirty_crashed") + ": above dirty");
            // Economy has no class below it, and a tier that the lower class lacks cannot be
            // compared. The test for c == 0 must come first, or c - 1 would wrap around.
            if (c == 0 || t >= classes[c - 1]->expenseRanges.size()) continue;
            const ExpenseRange& lower = classes[c - 1]->expenseRanges[t];
            for (const PairField& pair : kPairs) {
                // Either end falling below the lower class is enough: if economy has 2 to 10 and
                // average 4 to 9, average is reported because 9 is less than 10.
                if (r.*pair.min < lower.*pair.min || r.*pair.max < lower.*pair.max) {
                    problems.push_back(Where(kClassNames[c], t, pair.name) + ": pays less than " +
                                       kClassNames[c - 1]);
                }
            }
        }
    }
    return problems;
}

// A table registered as a service in the world takes precedence over the shipped one, so a world
// can run with its own prices.
const BuyerExpenseRanges& BuyerExpenseRanges::Of(const engine::World& world) {
    if (const BuyerExpenseRanges* own = world.GetService<BuyerExpenseRanges>()) return *own;
    return Default();
}

// Refers into the static BuyerContent, so the first call may load the file and the reference stays
// valid afterwards.
const BuyerExpenseRanges& BuyerExpenseRanges::Default() { return BuyerContent::Default().expenseRanges; }
