#pragma once
// Random: a seedable generator that gives the same numbers on every platform and compiler.
//
// The generator is PCG32 (XSH RR, 64-bit state; O'Neill's reference pcg32_srandom_r and
// pcg32_random_r), and every derived value is computed here, never by std::*_distribution,
// whose output differs between standard libraries. Not thread-safe: one per user.

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace engine {

class Random {
public:
    // The stream (sequence) used unless another is given; any value works.
    static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

    explicit Random(std::uint64_t seed, std::uint64_t stream = kDefaultStream) { Seed(seed, stream); }

    // Restarts the sequence: the same seed and stream always give the same numbers.
    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

    // The next raw 32 bits.
    std::uint32_t NextUInt32();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint32_t Below(std::uint32_t bound);

    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in the closed range [min(a, b), max(a, b)], in either order (finite bounds).
    float Range(float a, float b);
    // Uniform in [0, 1], both ends included (2^24 evenly spaced values).
    float Value();

    // Uniform Fisher-Yates, in exactly this form so that sequences match other implementations:
    // for i from 0 to n-2, r = Range(0, n - i), swap elements i and i + r. Needs random-access
    // iterators and fewer than 2^31 elements; fewer than 2 elements are left as they are.
    template <class It>
    void Shuffle(It first, It last) {
        static_assert(std::random_access_iterator<It>, "Random::Shuffle needs random-access iterators");
        using Difference = typename std::iterator_traits<It>::difference_type;
        const Difference n = last - first;
        for (Difference i = 0; i + 1 < n; ++i) {
            const int r = Range(0, static_cast<int>(n - i));
            std::iter_swap(first + i, first + i + r);
        }
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

}  // namespace engine
