/*
 * Pins down the money helpers at their numeric edges: products of an int and a float, comparisons
 * of an amount with such a product, and sums that clamp. The product drops its fraction while the
 * comparisons keep it, so one cannot stand in for the other. The tables hold exact expected ints,
 * and a failing row prints its operands.
 */
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "General/Money.h"

namespace {

struct ProductCase {
    int price;
    float factor;
    int expected;
};

TEST(MoneyProductTest, TruncatesTheSinglePrecisionProduct) {
    // 16777217 is 2^24 + 1, the first positive int that a float cannot hold, so it marks where
    // prices start to lose units.
    const ProductCase cases[] = {
        {350, 1.25f, 437},        // 437.5 truncates down
        {499999, 1.03f, 514998},  // 514998.96875
        {12345, 1.07f, 13209},    // 13209.15
        {3, 0.1f, 0},             // 0.3
        {0, 1.14f, 0},
        {1000, 0.0f, 0},
        // Negative products truncate toward zero, not down.
        {-7, 1.5f, -10},          // -10.5
        {-12345, 1.07f, -13209},  // -13209.15
        {7, -1.5f, -10},
        // Float and double disagree here; the game's balance uses the float result.
        {100, 1.14f, 114},           // double: 113.99999857 -> 113
        {10, 0.7f, 7},               // double: 6.99999988 -> 6
        {250000, 1.06f, 265000},     // double: 264999.99 -> 264999
        {16777217, 1.0f, 16777216},  // the price itself rounds to float first
    };
    for (const ProductCase& c : cases) {
        EXPECT_EQ(MoneyProduct(c.price, c.factor), c.expected) << c.price << " * " << c.factor;
    }
}

TEST(MoneyProductTest, SaturatesOutOfRangeAndZeroesNaN) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting NaN or an out-of-range float to int is undefined in C++, so the limits must be
    // handled before the cast. INT_MAX * 2.0f is about 4.29e9 and has to give INT_MAX.
    const ProductCase cases[] = {
        {INT_MAX, 2.0f, INT_MAX},
        {INT_MAX, 1.0f, INT_MAX},  // float(INT_MAX) is 2^31, one past the range
        {INT_MIN, 1.0f, INT_MIN},  // -2^31 is exact and in range
        {INT_MIN, 2.0f, INT_MIN},
        {INT_MAX, -2.0f, INT_MIN},
        {1, inf, INT_MAX},
        {1, -inf, INT_MIN},
        {5, nan, 0},
        {0, inf, 0},  // 0 * inf is NaN
    };
    for (const ProductCase& c : cases) {
        EXPECT_EQ(MoneyProduct(c.price, c.factor), c.expected) << c.price << " * " << c.factor;
    }
}

TEST(MoneyCompareTest, ComparesAgainstTheFloatProduct) {
    // 100 * 1.14f is exactly 114.0f, although in double it is just below 114.
    EXPECT_TRUE(MoneyLessThanProduct(113, 100, 1.14f));
    // The product is exactly 114, so the amount 114 separates the strict comparisons from the
    // inclusive ones, with 113 and 115 on either side.
    EXPECT_FALSE(MoneyLessThanProduct(114, 100, 1.14f));
    EXPECT_TRUE(MoneyLessOrEqualProduct(114, 100, 1.14f));
    EXPECT_FALSE(MoneyLessOrEqualProduct(115, 100, 1.14f));
    EXPECT_TRUE(MoneyGreaterThanProduct(115, 100, 1.14f));
    EXPECT_FALSE(MoneyGreaterThanProduct(114, 100, 1.14f));
    EXPECT_TRUE(MoneyGreaterOrEqualProduct(114, 100, 1.14f));
    EXPECT_FALSE(MoneyGreaterOrEqualProduct(113, 100, 1.14f));

    // The amount is converted to float too: 16777217 and 16777216 compare equal.
    EXPECT_FALSE(MoneyLessThanProduct(16777216, 16777217, 1.0f));
    EXPECT_TRUE(MoneyGreaterOrEqualProduct(16777216, 16777217, 1.0f));

    // The fractional part counts: 437 < 437.5 although MoneyProduct gives 437.
    EXPECT_TRUE(MoneyLessThanProduct(437, 350, 1.25f));
    EXPECT_EQ(MoneyProduct(350, 1.25f), 437);
}

// None of the four may be written as the negation of another: !(0 < NaN) is true, but 0 >= NaN
// must be false.
TEST(MoneyCompareTest, NaNProductComparesFalseEverywhere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(MoneyLessThanProduct(0, 1, nan));
    EXPECT_FALSE(MoneyLessOrEqualProduct(0, 1, nan));
    EXPECT_FALSE(MoneyGreaterThanProduct(0, 1, nan));
    EXPECT_FALSE(MoneyGreaterOrEqualProduct(0, 1, nan));
}

// Shared by both tests below; `a` is the left operand, which matters for subtraction.
struct SumCase {
    int a;
    int b;
    int expected;
};

TEST(SaturatingTest, AddClampsInsteadOfWrapping) {
    // INT_MAX + INT_MIN is -1: operands of opposite sign cannot overflow, so nothing may be
    // clamped there.
    const SumCase cases[] = {
        {12000, 350, 12350},    {100, -250, -150},           {INT_MAX, 0, INT_MAX},
        {INT_MAX, 1, INT_MAX},  {INT_MAX - 5, 10, INT_MAX},  {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN}, {INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MIN, -1},
    };
    for (const SumCase& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
    }
}

TEST(SaturatingTest, SubtractClampsInsteadOfWrapping) {
    // Subtracting cannot be done by adding -b, because -INT_MIN does not fit in an int. 0 -
    // INT_MIN is 2^31 and clamps to INT_MAX, while -1 - INT_MIN is exactly INT_MAX and needs no
    // clamp.
    const SumCase cases[] = {
        {12000, 350, 11650},   {100, 250, -150},       {0, INT_MIN, INT_MAX}, {-1, INT_MIN, INT_MAX},
        {INT_MIN, 1, INT_MIN}, {INT_MAX, -1, INT_MAX}, {INT_MIN, INT_MIN, 0},
    };
    for (const SumCase& c : cases) {
        EXPECT_EQ(SaturatingSubtract(c.a, c.b), c.expected) << c.a << " - " << c.b;
    }
}

}  // namespace
