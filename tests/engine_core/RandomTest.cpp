/*
 * Checks the Random generator in two ways: exact outputs for known seeds, and statistics over many
 * draws. Two generators with the same seed are often run side by side, which shows both that the
 * values agree and that each call consumes the same number of draws. The uniformity tests count
 * results into buckets and pass the counts to ChiSquare. Their seeds are fixed, so a given
 * implementation passes or fails the same way on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

namespace engine {
namespace {

// Pearson's statistic of observed counts against equal expected counts.
double ChiSquare(const std::vector<int>& counts) {
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const double expected = total / static_cast<double>(counts.size());
    double chi = 0;
    // For the counts {4, 6} the expected count is 5 and the sum is 1/5 + 1/5 = 0.4; equal counts
    // give 0. The caller must pass at least one count and a total above zero, or this divides by
    // zero.
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

// 5 degrees of freedom: exceeded with probability 0.001 by a uniform source.
constexpr double kChiSquare5Dof999 = 20.515;

TEST(RandomTest, MatchesThePcg32ReferenceOutput) {
    // pcg32-demo from the PCG reference implementation: pcg32_srandom_r(&rng, 42u, 54u).
    Random rng(42u, 54u);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected) EXPECT_EQ(rng.NextUInt32(), e);
}

TEST(RandomTest, PinnedSequenceForTheDefaultStream) {
    // Saved games and replays depend on these exact numbers: they must never change.
    Random rng(2024);
    std::vector<int> ints;
    for (int i = 0; i < 10; ++i) ints.push_back(rng.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{15, 27, 61, 44, 36, 43, 59, 92, 35, 27}));
    std::vector<float> floats;
    // Continues with the same generator, so these floats also depend on how many draws the ten
    // integers used. A change in the draws per call shows up here even if the integers still
    // match.
    for (int i = 0; i < 3; ++i) floats.push_back(rng.Range(-5.0f, 5.0f));
    EXPECT_EQ(floats, (std::vector<float>{1.08841479f, 4.28180599f, 4.43341637f}));
}

// Mixes the calls so that a difference in draws consumed by one of them would shift all later
// values.
TEST(RandomTest, SameSeedSameSequence) {
    Random a(123456789);
    Random b(123456789);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.NextUInt32(), b.NextUInt32());
        ASSERT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        ASSERT_EQ(a.Range(0.0f, 10.0f), b.Range(0.0f, 10.0f));
        ASSERT_EQ(a.Value(), b.Value());
    }
}

TEST(RandomTest, SeedRestartsTheSequence) {
    Random a(7);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 20; ++i) first.push_back(a.NextUInt32());
    // Seeding must restore the complete state that the constructor sets up, even after the
    // generator has been used.
    a.Seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.NextUInt32(), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, DifferentSeedsDiffer) {
    Random a(1);
    Random b(2);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += a.NextUInt32() == b.NextUInt32() ? 1 : 0;
    // Two unrelated 32-bit outputs match about once in four billion draws, so even one match in
    // 100 would be unusual.
    EXPECT_LT(same, 3);
}

// The upper end is excluded, and an empty or reversed range returns the lower argument: Range(5,
// 3) gives 5.
TEST(RandomTest, IntRangeIsHalfOpen) {
    Random rng(99);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 3), 5);
    EXPECT_EQ(rng.Range(-4, -10), -4);
    std::array<int, 6> seen{};
    for (int i = 0; i < 10000; ++i) {
        const int v = rng.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        // Shifts -3..2 to the indexes 0..5, so that the loop below can prove each value turned up.
        ++seen[static_cast<std::size_t>(v + 3)];
        ASSERT_EQ(rng.Range(0, 1), 0);
    }
    for (int count : seen) EXPECT_GT(count, 0);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int. Computing it in
        // signed arithmetic would overflow.
        const int v = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_LT(rng.Below(10), 10u);
    // A bound of 0 has no valid result, so it gives 0; a plain modulo would divide by zero here.
    EXPECT_EQ(rng.Below(0), 0u);
}

TEST(RandomTest, FloatRangeIsClosedAndOrderFree) {
    Random rng(5);
    EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
    float lowest = 10;
    float highest = -10;
    for (int i = 0; i < 10000; ++i) {
        // The ends are passed in reverse on purpose: unlike the integer form, the float form
        // accepts them in either order.
        const float v = rng.Range(3.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float u = rng.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // The difference between these ends overflows a float to infinity, so computing low +
        // (high - low) * t in float would fail the check below.
        const float big = rng.Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
        ASSERT_TRUE(std::isfinite(big));
    }
    // The last 0.01 of a range 4 wide gets about 25 of the 10000 draws, so both ends should be
    // reached.
    EXPECT_LT(lowest, -0.99f);
    EXPECT_GT(highest, 2.99f);
    Random x(11);
    Random y(11);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(x.Range(1.0f, 4.0f), y.Range(4.0f, 1.0f));
}

TEST(RandomTest, ValueIsUniform) {
    Random rng(31337);
    std::vector<int> buckets(10, 0);
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = rng.Value();
        sum += v;
        // Value can return exactly 1, which would give index 10; the min puts it in the last
        // bucket.
        ++buckets[std::min<std::size_t>(static_cast<std::size_t>(v * 10), 9)];
    }
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
    EXPECT_LT(ChiSquare(buckets), 27.877);  // 9 degrees of freedom, p = 0.001
}

TEST(RandomTest, RangeOfSixIsUniform) {
    Random rng(20240601);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 60000; ++i) ++counts[static_cast<std::size_t>(rng.Range(0, 6))];
    for (int c : counts) EXPECT_GT(c, 9500);
    EXPECT_LT(ChiSquare(counts), kChiSquare5Dof999);
}

TEST(RandomTest, ShuffleOfThreeGivesEveryPermutationEqually) {
    Random rng(777);
    std::map<std::array<int, 3>, int> seen;
    for (int i = 0; i < 60000; ++i) {
        std::array<int, 3> a = {0, 1, 2};
        rng.Shuffle(a.begin(), a.end());
        ++seen[a];
    }
    // Must come before the statistic: a permutation that never occurred has no entry in the map,
    // so ChiSquare would not see it as a zero count.
    ASSERT_EQ(seen.size(), 6u);
    std::vector<int> counts;
    for (const auto& [permutation, count] : seen) counts.push_back(count);
    for (int c : counts) EXPECT_GT(c, 9500);
    EXPECT_LT(ChiSquare(counts), kChiSquare5Dof999);
}

TEST(RandomTest, ShuffleHasTheDocumentedForm) {
    for (std::uint64_t seed : {1u, 2u, 3u, 1000u}) {
        Random shuffler(seed);
        Random replay(seed);
        std::vector<int> v(17);
        std::iota(v.begin(), v.end(), 0);
        std::vector<int> expected = v;
        shuffler.Shuffle(v.begin(), v.end());
        const int n = static_cast<int>(expected.size());
        for (int i = 0; i <= n - 2; ++i) {
            // Mirrors the shuffle step by step: position i swaps with one of the n - i places from
            // i onward, itself included. For 17 elements the last step is i = 15 with Range(0, 2),
            // which makes 16 draws. Changing the direction or the number of draws would change
            // shuffles that follow from a stored seed.
            const int r = replay.Range(0, n - i);
            std::swap(expected[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i + r)]);
        }
        EXPECT_EQ(v, expected) << "seed " << seed;
        EXPECT_EQ(shuffler.NextUInt32(), replay.NextUInt32());  // the same number of draws
        // Sorting must give back 0 to 16, so no element was lost or doubled.
        std::sort(v.begin(), v.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(v[static_cast<std::size_t>(i)], i);
    }
}

TEST(RandomTest, ShuffleOfFewerThanTwoChangesNothingAndDrawsNothing) {
    Random rng(3);
    Random untouched(3);
    std::vector<int> empty;
    rng.Shuffle(empty.begin(), empty.end());
    std::vector<int> one = {42};
    rng.Shuffle(one.begin(), one.end());
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});
    // Matching the unused twin shows that neither call took a draw, so shuffling a short list does
    // not shift later random values.
    EXPECT_EQ(rng.NextUInt32(), untouched.NextUInt32());
    int raw[2] = {1, 2};
    rng.Shuffle(raw, raw + 2);  // plain pointers are random-access iterators too
    EXPECT_TRUE((raw[0] == 1 && raw[1] == 2) || (raw[0] == 2 && raw[1] == 1));
}

}  // namespace
}  // namespace engine
