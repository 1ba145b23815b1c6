/*
 * Formats numbers, bools and strings by .NET's composite and numeric format rules. Format walks
 * the pattern, FormatItem parses what stands between two braces, TryFormatValue dispatches on the
 * stored type, and FormatNumberValue either handles a standard letter or passes the text to
 * FormatCustom. Apart from X and non-finite values, a number first becomes a Decimal, either exact
 * or shortest, and rounding and printing then work on its digit characters, so neither
 * floating-point arithmetic nor the locale affects the output. A bad format travels up as nullopt:
 * Format then copies the item unchanged, and FormatNumber retries with the empty format.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kMaxPrecision = 99;               // "F100" is malformed
constexpr std::size_t kMaxCustomFormat = 4096;  // longer custom formats are malformed
// This limit and the next also keep the running value in ParseBounded small enough not to
// overflow.
constexpr std::size_t kMaxIndex = 1'000'000;
constexpr std::size_t kMaxAlignment = 100'000;

// A decimal number as .NET's formatter holds it: value = 0.d1d2d3... * 10^scale, with d1 != '0'
// and no trailing zeros. No digits means zero (whose sign is kept but never printed).
struct Decimal {
    bool negative = false;
    std::string digits;
    // Position of the decimal point counted from the first digit: 1234.5 is "12345" with scale 4,
    // and 0.05 is "5" with scale -1.
    int scale = 0;
    bool IsZero() const { return digits.empty(); }
};

// Dropping zeros at the end leaves the value alone because scale counts from the front: "1200"
// with scale 4 becomes "12" with scale 4. Zero gets one form, no digits and scale 0, which IsZero
// relies on.
void TrimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

Decimal FromInteger(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // The smallest int64 has no positive counterpart, so the negation is done in unsigned
    // arithmetic, where it wraps to 2^63 as wanted.
    std::uint64_t magnitude =
        d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    while (magnitude != 0) {
        d.digits.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    std::reverse(d.digits.begin(), d.digits.end());
    // Taken before trimming, so that 1200 keeps scale 4 although just "12" remains.
    d.scale = static_cast<int>(d.digits.size());
    TrimTrailingZeros(d);
    return d;
}

// An unsigned integer in base 10^9 limbs, least significant first: just enough to expand a
// double exactly (m * 2^e or m * 5^k, at most 767 significant digits).
class BigDecimalInt {
public:
    explicit BigDecimalInt(std::uint64_t v) {
        // The do loop gives zero one limb too, so that limbs_.back() is valid in ToString.
        do {
            limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
            v /= kBase;
        } while (v != 0);
    }
    void MultiplyPow2(int e) {
        // Works in steps of 2^31, the largest power of two that fits the 32-bit factor.
        for (; e >= 31; e -= 31) Multiply(std::uint32_t{1} << 31);
        if (e > 0) Multiply(std::uint32_t{1} << e);
    }
    void MultiplyPow5(int k) {
        // 5^13 = 1220703125 is the last power of five below 2^32, hence the steps of 13 below.
        static constexpr std::uint32_t kPow5[] = {1,       5,        25,        125,       625,
                                                  3125,    15625,    78125,     390625,    1953125,
                                                  9765625, 48828125, 244140625, 1220703125};
        for (; k >= 13; k -= 13) Multiply(kPow5[13]);
        if (k > 0) Multiply(kPow5[k]);
    }
    // The top limb is printed as it is and the lower ones are padded to nine digits, since their
    // leading zeros count: limbs {5, 1} print as "1000000005".
    std::string ToString() const {
        std::string s = std::to_string(limbs_.back());
        char buf[16];
        for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
            std::uint32_t v = limbs_[i];
            for (int k = 8; k >= 0; --k) {
                buf[k] = static_cast<char>('0' + v % 10);
                v /= 10;
            }
            s.append(buf, 9);
        }
        return s;
    }

private:
    static constexpr std::uint64_t kBase = 1'000'000'000;
    // A limb is below 10^9 and the factor below 2^32, so product plus carry stays under 2^63 and
    // fits cur.
    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            std::uint64_t cur = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(cur % kBase);
            carry = cur / kBase;
        }
        // With a factor of 2^31 the last carry can exceed 10^9, so it may need more than one new
        // limb.
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    std::vector<std::uint32_t> limbs_;
};

// Every digit of a finite double's exact binary value.
Decimal ExactDecimal(double value) {
    // Splits the value into m * 2^e. For 0.375 that is 3 * 2^-3, so the digits are 3 * 5^3 = 375,
    // and the scale is 3 - 3 = 0. Infinity and NaN must be handled by the caller, as
    // FormatNumberValue does.
    Decimal d;
    d.negative = std::signbit(value);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    // A normal number has an implied top bit that is not stored. A biased exponent of 0 means zero
    // or a subnormal, which has no such bit and keeps the fixed exponent -1074.
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    // Zero must leave here, with its sign kept, because the loop below would not end for it.
    if (mantissa == 0) return d;
    // Removing factors of two keeps the big number small: 1.0 starts as 2^52 * 2^-52 and ends as 1
    // * 2^0, with nothing left to multiply.
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    BigDecimalInt big(mantissa);
    if (exponent > 0) big.MultiplyPow2(exponent);
    if (exponent < 0) big.MultiplyPow5(-exponent);  // m * 2^-k = m * 5^k / 10^k
    d.digits = big.ToString();
    // A negative exponent -k means division by 10^k, which moves the point k places left; a
    // positive one has already been multiplied in. For 1.5 = 3 * 2^-1 the digits are "15" and the
    // scale is 2 - 1 = 1.
    d.scale = static_cast<int>(d.digits.size()) + std::min(exponent, 0);
    TrimTrailingZeros(d);
    return d;
}

// The shortest digits that read back to the same float or double (std::to_chars is exact and
// locale-free by the standard).
template <class F>
Decimal ShortestDecimal(F value) {
    Decimal d;
    char buf[64];
    // The overload follows F, so a float gets the shortest digits for a float. 64 characters are
    // ample, as the longest shortest-form double in this notation takes 24.
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char* p = buf;
    const char* end = result.ptr;
    if (p < end && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    }
    int exponent = 0;
    if (p < end) ++p;                   // 'e'
    if (p < end && *p == '+') ++p;      // from_chars takes no '+'
    std::from_chars(p, end, exponent);  // keeps 0 on failure, which cannot happen here
    // Scientific notation has one digit before the point and Decimal has none, hence the 1:
    // 1.5e+03 becomes "15" with scale 4.
    d.scale = exponent + 1;
    while (!d.digits.empty() && d.digits.front() == '0') {  // only zero has a leading zero
        d.digits.erase(d.digits.begin());
    }
    TrimTrailingZeros(d);
    return d;
}

// Keeps the first `pos` digits, rounding half away from zero (the digits are exact, so a first
// dropped digit of 5 or more means at least half).
void Round(Decimal& d, int pos) {
    // The cut lies at least one place before the first digit, so the value is under a tenth of the
    // unit kept: 0.04 with no decimals has scale -1 and becomes zero. At pos 0 the first digit
    // still decides, so 0.5 rounds to 1.
    if (pos < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    if (static_cast<std::size_t>(pos) >= d.digits.size()) return;
    const bool up = d.digits[static_cast<std::size_t>(pos)] >= '5';
    d.digits.resize(static_cast<std::size_t>(pos));
    if (up) {
        // The carry turns trailing nines into zeros, which are simply dropped: "1297" cut to three
        // digits gives "13". If they were all nines, a single 1 is left one place higher: 9.996 to
        // two decimals becomes "1" with scale 2, which is 10.
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') --i;
        if (i == 0) {
            d.digits = "1";
            d.scale += 1;
        } else {
            d.digits.resize(i);
            ++d.digits[i - 1];
        }
    }
    TrimTrailingZeros(d);
}

void AppendSign(std::string& out, const Decimal& d) {
    if (d.negative && !d.IsZero()) out += '-';
}

// Pads the exponent with zeros to minDigits without counting the sign: -7 with 3 digits and 'E'
// gives "E-007".
void AppendExponent(std::string& out, int value, char letter, int minDigits, bool positiveSign) {
    out += letter;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// Writes scale digits, refilling the zeros that were trimmed: "12" with scale 4 gives 1200, or
// "1,200" with groups. A scale of 0 or less means the value is below 1, so a single 0 stands
// before the point.
void AppendIntegerPart(std::string& out, const Decimal& d, bool groups) {
    if (d.scale <= 0) {
        out += '0';
        return;
    }
    const std::size_t len = d.digits.size();
    for (int i = 0; i < d.scale; ++i) {
        out += static_cast<std::size_t>(i) < len ? d.digits[static_cast<std::size_t>(i)] : '0';
        const int remaining = d.scale - i - 1;
        if (groups && remaining > 0 && remaining % 3 == 0) out += ',';
    }
}

void AppendFraction(std::string& out, const Decimal& d, int decimals) {
    if (decimals <= 0) return;
    out += '.';
    const long len = static_cast<long>(d.digits.size());
    for (int k = 0; k < decimals; ++k) {
        // Indexes before the first digit stand for zeros after the point: 0.05 ("5", scale -1)
        // reads index -1 as '0' and then index 0 as '5'.
        const long idx = static_cast<long>(d.scale) + k;
        out += (idx >= 0 && idx < len) ? d.digits[static_cast<std::size_t>(idx)] : '0';
    }
}

std::string FormatFixed(Decimal d, int decimals, bool groups) {
    // scale integer digits plus the decimals are kept: 1234.567 with 2 decimals keeps 6 digits,
    // "123457".
    Round(d, d.scale + decimals);
    std::string out;
    // Comes after Round so that -0.001 with two decimals prints "0.00" without a minus.
    AppendSign(out, d);
    AppendIntegerPart(out, d, groups);
    AppendFraction(out, d, decimals);
    return out;
}

std::string FormatScientific(Decimal d, int decimals, char letter) {
    // One digit goes before the point, hence decimals + 1: 1234.5 with 2 decimals keeps "123" and
    // prints 1.23E+003.
    Round(d, decimals + 1);
    std::string out;
    AppendSign(out, d);
    out += d.IsZero() ? '0' : d.digits[0];
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k) {
            out +=
                static_cast<std::size_t>(k) < d.digits.size() ? d.digits[static_cast<std::size_t>(k)] : '0';
        }
    }
    // The scale is read after rounding because a carry can raise it: 9.996 with 2 decimals prints
    // 1.00E+001.
    AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, letter, 3, true);
    return out;
}

// .NET's "G": plain digits unless the exponent is above maxDigits or below -4.
std::string FormatGeneral(const Decimal& d, int maxDigits, char letter) {
    std::string out;
    AppendSign(out, d);
    int digPos = d.scale;
    bool scientific = false;
    // scale is the exponent plus 1, so -3 here is exponent -4: 0.0001 stays plain and 0.00001
    // prints as 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    std::size_t cur = 0;
    const std::size_t len = d.digits.size();
    if (digPos > 0) {
        do {
            out += cur < len ? d.digits[cur++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // digPos is now 0 after an integer part, or still negative when zeros must follow the point:
    // 0.00012 has digits "12" and scale -3, so three zeros come before them.
    if (cur < len || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        out.append(d.digits, cur, std::string::npos);
    }
    if (scientific) AppendExponent(out, d.scale - 1, letter, 2, true);
    return out;
}

// Index where section 0, 1 or 2 of a custom format starts; 0 when that section is missing or empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        // Quoted and escaped characters are stepped over, so a ';' among them does not end a
        // section.
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < format.size()) ++src;
        } else if (ch == ';') {
            // In "0.0;(0.0);zero" section 1 starts at index 4 and section 2 at index 10.
            if (--section != 0) continue;
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// A port of .NET's NumberToStringFormat (custom numeric formats) with the invariant culture.
std::string FormatCustom(Decimal number, std::string_view format) {
    // Section 2 is for zero, section 1 for negative numbers and section 0 for the rest. When the
    // wanted one is missing or empty, FindSection's 0 selects the first section.
    std::size_t section = FindSection(format, number.IsZero() ? 2 : number.negative ? 1 : 0);
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    bool thousandSeps = false;
    bool scientific = false;
    // Scans the section for its layout, then scales and rounds the number. It runs a second time
    // if rounding produced zero and the zero section is another one; the number is zero by then,
    // so that pass ends the loop.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        thousandSeps = false;
        scientific = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size()) {
            const char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // While scanning, firstDigit is the number of placeholders before the first
                    // '0', and lastDigit the number up to and including the last one. "#,##0.00"
                    // gives firstDigit 3, lastDigit 6, decimalPos 4 and digitCount 6.
                    if (firstDigit == INT_MAX) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts after a placeholder and before the point. Commas at the same
                    // position are added up, as they may be divisors; one at a later position
                    // shows that the earlier one was for grouping.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    // Multiplies by 100 by moving the point: 0.25 with "0%" prints "25%".
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    // An E is an exponent if zeros follow, with or without a sign between;
                    // otherwise it is plain text. The loop steps over those zeros so that they are
                    // not counted as digit placeholders.
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point divide by 1000 apiece, so "0,," prints 5000000 as
            // 5. At an earlier position they ask for grouping.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;  // "0," divides by 1000
            } else {
                thousandSeps = true;
            }
        }
        if (!number.IsZero()) {
            number.scale += scaleAdjust;
            // The digits kept are the integer digits plus the decimal placeholders: 1234.567 with
            // "0.00" keeps 4 + 3 - 1 = 6. A scientific format keeps one digit for each
            // placeholder.
            Round(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            // With "0.0;(0.0);zero", -0.001 starts in the negative section, rounds to zero and
            // goes round again to print "zero".
            if (number.IsZero()) {
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.scale = 0;
        }
        break;
    }

    // Both become positions relative to the point: firstDigit is the number of integer digits that
    // must appear, and lastDigit is minus the number of decimals that must. "#,##0.00" gives 1 and
    // -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = 0;
    int adjust = 0;
    if (scientific) {
        digPos = decimalPos;
    } else {
        // digPos counts down the output position: positive for integer digits, 0 at the point,
        // negative after the first decimal. adjust is the surplus of integer digits over
        // placeholders, or negative when placeholders have no digit: 1234.5 with "0.0" gives
        // digPos 4 and adjust 3.
        digPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Where group separators go, counted in integer digits from the decimal point.
    std::vector<int> separatorAt;
    if (thousandSeps) {
        const int totalDigits = digPos + std::min(adjust, 0);
        // Forced zeros count as digits too, so 5 with "0,000" prints "0,005".
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int total = 3; numDigits > total; total += 3) separatorAt.push_back(total);
    }
    // Separators are used from the largest position down, as the output runs left to right.
    int separator = static_cast<int>(separatorAt.size()) - 1;

    std::string out;
    const std::size_t len = number.digits.size();
    std::size_t cur = 0;
    bool decimalWritten = false;
    auto groupSeparator = [&] {
        // Runs after a digit is written and before digPos goes down, so digPos - 1 integer digits
        // are still to come. For 1234567 the commas fall when 6 and then 3 remain.
        if (thousandSeps && digPos > 1 && separator >= 0 && digPos == separatorAt[separator] + 1) {
            out += ',';
            --separator;
        }
    };
    std::size_t src = section;
    while (src < format.size()) {
        const char ch = format[src++];
        if (ch == ';') break;
        // For 1234.5 with "0.0" this writes "123", and the '0' itself then takes the 4. The '.' is
        // included for formats without integer placeholders: 12.3 with ".0" writes its "12" here.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: all the extra ones go at the first placeholder.
            for (; adjust > 0; --adjust, --digPos) {
                out += cur < len ? number.digits[cur++] : '0';
                groupSeparator();
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = '\0';
                // This placeholder stands left of the number's first digit, so it prints a zero if
                // a digit is forced there and nothing otherwise: 5 with "#00" gives "05".
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros go on as far as lastDigit: 1.5 with "0.0##"
                    // stops after the 5, while "0.00" adds a zero.
                    c = cur < len ? number.digits[cur++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (c != '\0') {
                    out += c;
                    groupSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears if a decimal is forced or digits remain for the decimal
                // placeholders, so 5 with "0.##" prints "5" without a point.
                if (lastDigit < 0 || (decimalPos < digitCount && cur < len)) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            case 'E':
            case 'e': {
                if (scientific) {
                    std::size_t p = src;
                    bool plus = false;
                    if (p < format.size() && (format[p] == '+' || format[p] == '-'))
                        plus = format[p++] == '+';
                    if (p < format.size() && format[p] == '0') {
                        int zeros = 0;
                        for (; p < format.size() && format[p] == '0'; ++p) ++zeros;
                        src = p;
                        // The placeholders before the point take decimalPos digits and the
                        // exponent covers the rest: 1234.5 with "0.0E+0" has scale 4 and prints
                        // 1.2E+3.
                        AppendExponent(out, number.IsZero() ? 0 : number.scale - decimalPos, ch,
                                       std::min(zeros, 10), plus);
                        // The exponent is written once; a later E group is copied as text.
                        scientific = false;
                        break;
                    }
                }
                out += ch;
                // The sign and zeros after a literal E are text as well, so they must not reach
                // the placeholder case.
                if (src < format.size() && (format[src] == '+' || format[src] == '-')) out += format[src++];
                while (src < format.size() && format[src] == '0') out += format[src++];
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    // A negative section supplies its own marking, so just the first section gets a minus: -5
    // prints "-5" with "0" but "(5)" with "0;(0)".
    if (section == 0 && number.negative && !number.IsZero()) out.insert(out.begin(), '-');
    return out;
}

enum class NumberKind { Integer, Single, Double };

struct Number {
    NumberKind kind = NumberKind::Integer;
    std::int64_t integer = 0;
    int integerBits = 64;  // 32 for int: what X prints for a negative value
    double floating = 0;

    Decimal Exact() const {
        return kind == NumberKind::Integer ? FromInteger(integer) : ExactDecimal(floating);
    }
    Decimal Shortest() const {
        if (kind == NumberKind::Integer) return FromInteger(integer);
        // The cast back to float matters: 0.1f kept as a double would give 0.10000000149011612
        // instead of 0.1.
        if (kind == NumberKind::Single) return ShortestDecimal(static_cast<float>(floating));
        return ShortestDecimal(floating);
    }
};

// "X" or "X8" style: a letter and an optional precision. False for a custom format.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty()) {
        letter = 'G';
        // -1 means that no precision was given, which lets each letter choose its own default.
        precision = -1;
        return true;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    long value = -1;
    if (format.size() > 1) {
        value = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            const char d = format[i];
            if (d < '0' || d > '9') return false;
            // The remaining characters are still checked after the value stops growing, so "F100x"
            // is a custom format while "F1000" comes back as precision 100, which
            // FormatNumberValue refuses.
            if (value <= kMaxPrecision) value = value * 10 + (d - '0');  // stop growing once too big
        }
    }
    letter = c;
    precision = static_cast<int>(std::min<long>(value, kMaxPrecision + 1));
    return true;
}

std::string HexDigits(std::uint64_t v, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    // The do loop makes zero print as "0" and not as an empty text.
    do {
        s.push_back(digits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    std::reverse(s.begin(), s.end());
    return s;
}

std::optional<std::string> FormatNumberValue(const Number& n, std::string_view format) {
    // Handled before the format is looked at, so these print the same with a malformed one, and
    // ExactDecimal gets finite values.
    if (n.kind != NumberKind::Integer && !std::isfinite(n.floating)) {
        if (std::isnan(n.floating)) return std::string("NaN");
        return std::string(n.floating < 0 ? "-Infinity" : "Infinity");
    }
    char letter = 0;
    int precision = -1;
    if (!ParseStandard(format, letter, precision)) {
        if (format.size() > kMaxCustomFormat) return std::nullopt;
        Decimal d = n.Exact();
        if (n.kind == NumberKind::Single) Round(d, 7);   // .NET's SinglePrecisionCustomFormat
        if (n.kind == NumberKind::Double) Round(d, 15);  // .NET's DoublePrecisionCustomFormat
        return FormatCustom(std::move(d), format);
    }
    if (precision > kMaxPrecision) return std::nullopt;
    const bool lower = letter >= 'a';
    switch (lower ? static_cast<char>(letter - 'a' + 'A') : letter) {
        case 'G':
        case 'R': {
            // "G0" means the same as "G", and R ignores its precision; both print the shortest
            // digits that read back.
            if (precision <= 0 || letter == 'R' || letter == 'r') {
                const Decimal d = n.Shortest();
                int maxDigits = std::max(d.scale, 1);  // integers: every digit, never scientific
                // Sets where scientific notation begins and drops no digits: 1E+14 has scale 15
                // and prints in full, while 1E+15 has scale 16 and does not.
                if (n.kind == NumberKind::Double) maxDigits = std::max(static_cast<int>(d.digits.size()), 15);
                if (n.kind == NumberKind::Single) maxDigits = std::max(static_cast<int>(d.digits.size()), 7);
                return FormatGeneral(d, maxDigits, lower ? 'e' : 'E');
            }
            Decimal d = n.Exact();
            // Works from the exact digits, so the value is rounded once: 1234.5 with "G2" keeps
            // "12" and, as scale 4 is above 2, prints 1.2E+03.
            Round(d, precision);
            return FormatGeneral(d, precision, lower ? 'e' : 'E');
        }
        case 'F':
            return FormatFixed(n.Exact(), precision < 0 ? 2 : precision, false);
        case 'N':
            return FormatFixed(n.Exact(), precision < 0 ? 2 : precision, true);
        case 'E':
            return FormatScientific(n.Exact(), precision < 0 ? 6 : precision, lower ? 'e' : 'E');
        case 'P': {
            Decimal d = n.Exact();
            // Two places are a factor of 100, without arithmetic: 0.1234 prints "12.34 %". Zero
            // has to keep scale 0.
            if (!d.IsZero()) d.scale += 2;
            return FormatFixed(std::move(d), precision < 0 ? 2 : precision, true) + " %";
        }
        case 'D': {
            if (n.kind != NumberKind::Integer) return std::nullopt;
            const Decimal d = FromInteger(n.integer);
            std::string digits = d.IsZero() ? std::string("0") : d.digits;
            digits.resize(static_cast<std::size_t>(std::max(d.scale, 1)), '0');  // restore trimmed zeros
            std::string out = n.integer < 0 ? "-" : "";
            // The precision counts digits and not the sign: -5 with "D3" prints "-005".
            if (static_cast<int>(digits.size()) < precision) out.append(precision - digits.size(), '0');
            return out + digits;
        }
        case 'X': {
            if (n.kind != NumberKind::Integer) return std::nullopt;
            std::uint64_t bits = static_cast<std::uint64_t>(n.integer);
            // Drops the sign extension from widening an int, so -1 prints as eight F digits
            // instead of sixteen.
            if (n.integerBits == 32) bits &= 0xFFFFFFFFu;
            std::string digits = HexDigits(bits, !lower);
            if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
            return digits;
        }
        default:
            return std::nullopt;
    }
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so an accented letter stored
// in two bytes takes one column of the width.
std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void SkipSpaces(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Digits at s[i...], at most `limit`; false if there are none or the value is above the limit.
bool ParseBounded(std::string_view s, std::size_t& i, std::size_t limit, std::size_t& value) {
    const std::size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + static_cast<std::size_t>(s[i] - '0');
        // Checked after every digit, so value cannot grow past ten times the limit and overflow on
        // a long run.
        if (value > limit) return false;
        ++i;
    }
    return i > start;
}

// The inside of one "{...}" item; nullopt when it is malformed or names a missing argument.
std::optional<std::string> FormatItem(std::string_view body, const std::vector<FormatArg>& args) {
    // Reads index[,[-]width][:format], allowing spaces after the index and around the width.
    // Everything after the ':' belongs to the format, spaces included.
    std::size_t i = 0;
    std::size_t index = 0;
    if (!ParseBounded(body, i, kMaxIndex, index)) return std::nullopt;
    SkipSpaces(body, i);
    bool leftAlign = false;
    std::size_t width = 0;
    if (i < body.size() && body[i] == ',') {
        ++i;
        SkipSpaces(body, i);
        if (i < body.size() && body[i] == '-') {
            leftAlign = true;
            ++i;
        }
        if (!ParseBounded(body, i, kMaxAlignment, width)) return std::nullopt;
        SkipSpaces(body, i);
    }
    std::string_view format;
    if (i < body.size()) {
        if (body[i] != ':') return std::nullopt;
        format = body.substr(i + 1);
    }
    if (index >= args.size()) return std::nullopt;
    std::optional<std::string> text = TryFormatValue(args[index], format);
    if (!text) return std::nullopt;
    const std::size_t length = CodePoints(*text);
    // The width is a minimum and longer text is not cut. For 42, "{0,5}" puts three spaces before
    // it and "{0,-5}" three after.
    if (length < width) {
        if (leftAlign) {
            text->append(width - length, ' ');
        } else {
            text->insert(0, width - length, ' ');
        }
    }
    return text;
}

}  // namespace

std::optional<std::string> TryFormatValue(const FormatArg& value, std::string_view format) {
    // The overload carries the kind and bit width that FormatNumberValue needs. Bools and strings
    // ignore the format and so cannot fail.
    struct Visitor {
        std::string_view format;
        std::optional<std::string> operator()(int v) const {
            return FormatNumberValue({NumberKind::Integer, v, 32, 0}, format);
        }
        std::optional<std::string> operator()(std::int64_t v) const {
            return FormatNumberValue({NumberKind::Integer, v, 64, 0}, format);
        }
        std::optional<std::string> operator()(float v) const {
            return FormatNumberValue({NumberKind::Single, 0, 64, v}, format);
        }
        std::optional<std::string> operator()(double v) const {
            return FormatNumberValue({NumberKind::Double, 0, 64, v}, format);
        }
        std::optional<std::string> operator()(bool v) const { return ToString(v); }
        std::optional<std::string> operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{format}, value.value());
}

std::string Format(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 8 * args.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            out += '}';  // "}}" or a lone '}'
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // An item runs to the next '}'; a '{' without one is plain text.
        const std::size_t close = pattern.find_first_of("{}", i + 1);
        // When another '{' comes first, this one is text and the next is examined on its own: in
        // "{a {0}" the item still works.
        if (close == std::string_view::npos || pattern[close] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::string_view item = pattern.substr(i, close - i + 1);
        if (std::optional<std::string> text = FormatItem(item.substr(1, item.size() - 2), args)) {
            out += *text;
        } else {
            // Copied with its braces, so a wrong index or format shows up in the output: "{7}"
            // with one argument prints "{7}".
            out += item;
        }
        i = close + 1;
    }
    return out;
}

std::string FormatNumber(const FormatArg& value, std::string_view format) {
    if (std::optional<std::string> text = TryFormatValue(value, format)) return *std::move(text);
    // Dereferencing is sound because the empty format means G, which has a result for every
    // number, and bools and strings do not look at it.
    return *TryFormatValue(value, {});
}

std::string FormatNumber(double value, std::string_view format) {
    return FormatNumber(FormatArg(value), format);
}

// Keeps the value a float in FormatArg, so 0.1f prints as 0.1 and not with a double's digits.
std::string FormatNumber(float value, std::string_view format) {
    return FormatNumber(FormatArg(value), format);
}

std::string ToString(bool value) { return value ? "True" : "False"; }

}  // namespace engine
