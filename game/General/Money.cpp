#include "General/Money.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// The product exactly as the game computes it; kept in a named float so no wider
// intermediate survives.
float FloatProduct(int price, float factor) {
    const float product = static_cast<float>(price) * factor;
    return product;
}

int Saturate(std::int64_t value) {
    if (value > kIntMax) return kIntMax;
    if (value < kIntMin) return kIntMin;
    return static_cast<int>(value);
}

}  // namespace

int MoneyProduct(int price, float factor) { return MoneyTruncate(FloatProduct(price, factor)); }

int MoneyTruncate(float product) {
    if (std::isnan(product)) return 0;
    // 2^31 is exactly representable; every float below it and at or above -2^31 fits an int.
    if (product >= 2147483648.0f) return kIntMax;
    if (product < -2147483648.0f) return kIntMin;
    return static_cast<int>(product);  // truncates toward zero
}

bool MoneyLessThanProduct(int amount, int price, float factor) {
    return static_cast<float>(amount) < FloatProduct(price, factor);
}

bool MoneyLessOrEqualProduct(int amount, int price, float factor) {
    return static_cast<float>(amount) <= FloatProduct(price, factor);
}

bool MoneyGreaterThanProduct(int amount, int price, float factor) {
    return static_cast<float>(amount) > FloatProduct(price, factor);
}

bool MoneyGreaterOrEqualProduct(int amount, int price, float factor) {
    return static_cast<float>(amount) >= FloatProduct(price, factor);
}

int SaturatingAdd(int a, int b) { return Saturate(static_cast<std::int64_t>(a) + b); }

int SaturatingSubtract(int a, int b) { return Saturate(static_cast<std::int64_t>(a) - b); }
