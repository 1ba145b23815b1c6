#pragma once
// Format: .NET-style composite formatting ("{0}", "{1:N0}", "{2,8:0.00}"), the same on every machine.
//
// The output never depends on the machine's locale: it is .NET's invariant culture ("," groups of
// three, "." decimal point, "-" sign, "True"/"False"). Items are "{index[,alignment][:format]}";
// "{{" and "}}" are literal braces. An item that is malformed, names a missing argument or has a
// format that does not apply to its argument is copied to the output as it was written; nothing
// throws, whatever the input.
//
// Numbers (int, int64, float, double) take .NET's formats:
//  - standard: G[n] (default, see below), R, F[n] fixed, N[n] with group separators, E[n]
//    scientific, P[n] percent ("12.50 %"), and for integers only D[n] zero-padded and X[n] hex.
//    F, N and P default to 2 decimals, E to 6; a precision above 99 is malformed. Rounding is
//    half away from zero on the exact binary value, like .NET Core 3.0+: 2.5 -> "3",
//    0.125 -> "0.13", but 1.005 -> "1.00" because that double is 1.00499999999999989...
//  - custom: '0' (digit or zero), '#' (digit if any), '.' (decimal point), ',' (group separator
//    between digit placeholders; just before the point or the end it divides by 1000), '%'
//    (times 100), "E0"/"E+0"/"E-0" (exponent), quoted 'text' or "text", \c, ';' sections
//    (positive;negative;zero) and any other character as itself. As in .NET, a float or double
//    is first rounded to 7 or 15 significant digits before a custom format rounds it again, so
//    "0.00" gives 1.005 -> "1.01" where "F2" gives "1.00".
//  - plain "{0}" of a float or double is the shortest text that reads back to the same value
//    ("0.1", "1.5", "3", "0.30000000000000004"), in scientific form from 1E+15 (float: 1E+07)
//    and below 0.0001 ("1E-05"), as .NET Core 3.0+ prints it. NaN, infinities: "NaN",
//    "Infinity", "-Infinity".
//  - deliberate difference: a value that rounds to zero never prints as "-0" (.NET Core would
//    print "-0" for -0.4 with "F0"); money displays must not show a negative zero.
// Strings and booleans ignore the format. Alignment pads with spaces to at least that many
// characters (UTF-8 code points), on the left when positive, on the right when negative.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class FormatArg {
public:
    using Value = std::variant<int, std::int64_t, float, double, bool, std::string>;

    FormatArg(int v) : value_(v) {}
    FormatArg(std::int64_t v) : value_(v) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const char* v) : value_(std::string(v != nullptr ? v : "")) {}
    // Other integer types: char is one character of text, the others numbers (an unsigned value
    // above the int64 range becomes a double).
    template <std::integral T>
    requires(!std::same_as<T, int> && !std::same_as<T, std::int64_t> && !std::same_as<T, bool>) FormatArg(T v)
        : value_(FromIntegral(v)) {}
    // Any other pointer would silently turn into a bool.
    template <class T>
    requires(!std::same_as<std::remove_cv_t<T>, char>) FormatArg(T*)
    = delete;

    const Value& value() const { return value_; }

private:
    template <class T>
    static Value FromIntegral(T v) {
        if constexpr (std::same_as<T, char>) {
            return std::string(1, v);
        } else if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= sizeof(int))
                return static_cast<int>(v);
            else
                return static_cast<std::int64_t>(v);
        } else if constexpr (sizeof(T) < sizeof(int)) {
            return static_cast<int>(v);
        } else if constexpr (sizeof(T) < sizeof(std::int64_t)) {
            return static_cast<std::int64_t>(v);
        } else {
            if (v <= static_cast<T>(INT64_MAX)) return static_cast<std::int64_t>(v);
            return static_cast<double>(v);
        }
    }

    Value value_;
};

std::string Format(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    return Format(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

// One value with one format (the part after ':' in an item); nullopt when the format does not
// apply to the value (an unknown standard letter, D or X on a float, a precision above 99).
std::optional<std::string> TryFormatValue(const FormatArg& value, std::string_view format);

// A number with one format, as Format prints it; a format that does not apply gives the plain
// "{0}" text of the value instead.
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(const FormatArg& value, std::string_view format);
template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view format) {
    return FormatNumber(FormatArg(value), format);
}

std::string ToString(bool value);

}  // namespace engine
