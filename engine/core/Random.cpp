/*
 * Every number here is drawn through NextUInt32, which moves the state on by one step. Below may
 * draw several times before it accepts a value, while an empty integer Range or a zero bound draws
 * nothing, so the arguments affect where the sequence stands afterwards.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    // The increment has to be odd for the full 2^64 period; the shift discards the stream's top
    // bit.
    increment_ = (stream << 1u) | 1u;
    NextUInt32();
    state_ += seed;
    NextUInt32();
}

std::uint32_t Random::NextUInt32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Reject the lowest (2^32 mod bound) values so that every remainder is equally likely.
    const std::uint32_t threshold = (0u - bound) % bound;
    // With bound 6 the threshold is 4, so raw values 0 to 3 are drawn again.
    for (;;) {
        const std::uint32_t r = NextUInt32();
        if (r >= threshold) return r % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since INT_MIN to INT_MAX spans 4294967295, too much for an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Value() { return static_cast<float>(NextUInt32() >> 8) / 16777215.0f; }

float Random::Range(float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const float v = Value();
    // In double so that (hi - lo) cannot overflow; the result is clamped against rounding.
    const auto r = static_cast<float>(static_cast<double>(lo) + (static_cast<double>(hi) - lo) * v);
    return std::clamp(r, lo, hi);
}

}  // namespace engine
