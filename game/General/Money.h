#pragma once
// Money: the one place where cash, coins, experience and prices are combined.
//
// Amounts are 32-bit signed ints. Prices scaled by a factor (market rise, haggle range,
// sell slider) are computed the way the game's balance was tuned: the int is converted to
// float, multiplied in single precision and truncated toward zero. Comparisons against such
// products are made in float too, so a check and the amount it guards always agree. Adding
// amounts saturates instead of wrapping, so a huge reward can never turn cash negative.

// price * factor in single precision, truncated toward zero. Out-of-range products saturate
// at INT_MAX / INT_MIN; a NaN product gives 0.
int MoneyProduct(int price, float factor);

// A float amount truncated toward zero, saturating like MoneyProduct.
int MoneyTruncate(float amount);

// amount compared with price * factor, both sides in float.
bool MoneyLessThanProduct(int amount, int price, float factor);
bool MoneyLessOrEqualProduct(int amount, int price, float factor);
bool MoneyGreaterThanProduct(int amount, int price, float factor);
bool MoneyGreaterOrEqualProduct(int amount, int price, float factor);

// a + b and a - b computed in 64 bits and clamped to [INT_MIN, INT_MAX].
int SaturatingAdd(int a, int b);
int SaturatingSubtract(int a, int b);
