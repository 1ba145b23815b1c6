#pragma once
// BuyerExpenseRanges: what a buyer of each class pays for a car of each price tier and
// condition, as whole percentages of the car's recorded market value, and how many haggles
// each class answers. A percentage q is the factor (q + 100) / 100: -20 bids 0.8 of the market
// value, 15 bids 1.15.
//
// The table ships in assets/buyers/buyers.json ("expenseRanges", read by BuyerContent); a test may
// hand a world its own table as a service. Reading never stops at a bad value: it keeps its
// default and logs the file and JSON path. A pair that breaks the table's rules (min
// above max, min at or below -100, a crashed or dirty-crashed pair above the clean one, a lower
// class paying more than a higher one) is logged by Problems(); the content test insists on
// none.

#include <string>
#include <vector>

#include "General/Enums.h"

namespace engine {
class JsonObject;
class World;
}  // namespace engine

struct ExpenseRange {
    int priceTier = 0;  // descriptive: the tier the row is for
    int min_perfect = 0;
    int max_perfect = 0;
    int min_crashed = 0;
    int max_crashed = 0;
    int min_dirty = 0;
    int max_dirty = 0;
    int min_dirty_crashed = 0;
    int max_dirty_crashed = 0;
};

struct BuyerExpense {
    static constexpr int kTiers = 10;
    std::vector<ExpenseRange> expenseRanges;  // indexed by VehiclePriceTier
    int haggleChances = 0;

    // The row for a tier; the nearest row (logged) when the table is short, an all-zero row
    // when it is empty.
    const ExpenseRange& Range(VehiclePriceTier tier) const;
};

class BuyerExpenseRanges {
public:
    static constexpr const char* kLabel = "BuyerExpenseRanges";

    BuyerExpense economy;
    BuyerExpense average;
    BuyerExpense luxury;
    BuyerExpense luxuryPlus;

    const BuyerExpense& Of(BuyerType type) const;

    // Reads the "expenseRanges" object of the buyers' content.
    static BuyerExpenseRanges FromJson(engine::JsonObject& expenseRanges);
    // Every rule the table breaks, one line each; empty for a sound table.
    std::vector<std::string> Problems() const;

    // The world's own table when it has one as a service, else the shipped one.
    static const BuyerExpenseRanges& Of(const engine::World& world);
    static const BuyerExpenseRanges& Default();
};
