#pragma once
// JsonRecord: writing and reading game records as JSON.
//
// Writing: build the record as a nlohmann::ordered_json (members keep the order they were
// added in) and turn it into text with DumpCompact: no spaces, members in that order, and
// numbers written so that they read back exactly:
//   - a float member (nlohmann keeps it as a double, which holds a float exactly) is written
//     as the shortest text that reads back as the same float: 0.1f -> 0.1, never
//     0.10000000149011612. A whole value below 1e16 is written as "N.0" (0.0, 12.0, 100000.0)
//     so that readers see a floating-point number; larger ones keep their exponent (1e+20).
//   - a double that no float equals is written as the shortest text that reads back as that
//     double, by the same rules.
//   - a NaN or an infinity is written as 0.0 and logged (label "JsonRecord"): the text
//     is always valid JSON. So are strings: UTF-8 is kept as it is, '"', '\' and control
//     characters are escaped (\n, \t, \r, \b, \f, the others as \u00XX), and a byte that is
//     not valid UTF-8 becomes U+FFFD (logged).
//
// Reading: ParseJson never throws. ReadMember takes a member by name, in any order, unknown
// members being ignored, and returns the default when the member is missing, null or of
// another type. Types are strict: bool reads only true/false; an integer type reads an
// integer in its range, or a whole-valued number in its range (3.0 reads as 3, 3.5 does not);
// float and double read any number in range (an integer included); std::string reads only a
// string.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// The compact text of a record (see above): always valid JSON. Throws only std::bad_alloc.
std::string DumpCompact(const nlohmann::ordered_json& value);
// The same for a plain json, whose members come out sorted by name.
std::string DumpCompact(const nlohmann::json& value);

// The text DumpCompact writes for one float: shortest round-trip text, "N.0" for whole values
// below 1e16, "0.0" for NaN and infinities (not logged here).
std::string FormatFloat(float value);

// Parses JSON text; nullopt with *error (when given) set to the reason on failure. Never
// throws. Strict: trailing text, and a raw NUL byte anywhere (which nlohmann alone would take
// for the end of the input), make the text invalid.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error);

namespace json_detail {

template <class Json>
concept BasicJson = nlohmann::detail::is_basic_json<Json>::value;

template <class T>
concept ReadableInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                          !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                          !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <class T>
concept Readable = std::is_same_v<T, bool> || ReadableInteger<T> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <ReadableInteger T, class Json>
std::optional<T> AsInteger(const Json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.template get<std::uint64_t>();
        if (std::in_range<T>(u)) return static_cast<T>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        auto i = v.template get<std::int64_t>();
        if (std::in_range<T>(i)) return static_cast<T>(i);
        return std::nullopt;
    }
    if (v.is_number_float()) {
        double d = v.template get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
        if (d >= -0x1p63 && d < 0x1p63) {
            auto i = static_cast<std::int64_t>(d);
            if (std::in_range<T>(i)) return static_cast<T>(i);
        } else if (d >= 0 && d < 0x1p64) {
            auto u = static_cast<std::uint64_t>(d);
            if (std::in_range<T>(u)) return static_cast<T>(u);
        }
    }
    return std::nullopt;
}

inline std::optional<float> AsFloat(double d) {
    // Doubles up to half a float ulp above FLT_MAX still round to FLT_MAX; beyond, out of range.
    if (!std::isfinite(d) || std::fabs(d) >= 0x1.ffffffp127) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace json_detail

// The member `name` of `obj`, or nullptr when `obj` is not an object, or the member is missing
// or null.
template <json_detail::BasicJson Json>
const Json* FindMember(const Json& obj, const char* name) {
    if (name == nullptr || !obj.is_object()) return nullptr;
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

// The member `name` of `obj` as a T, or `defaultValue` when it is missing, null, of another
// type or out of T's range (see the rules at the top).
template <class T, json_detail::BasicJson Json>
T ReadMember(const Json& obj, const char* name, T defaultValue) {
    static_assert(json_detail::Readable<T>,
                  "ReadMember reads bool, integer types, float, double and std::string");
    const Json* v = FindMember(obj, name);
    if (v == nullptr) return defaultValue;
    if constexpr (std::is_same_v<T, bool>) {
        return v->is_boolean() ? v->template get<bool>() : defaultValue;
    } else if constexpr (json_detail::ReadableInteger<T>) {
        return json_detail::AsInteger<T>(*v).value_or(defaultValue);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v->is_number()) return defaultValue;
        double d = v->template get<double>();
        if constexpr (std::is_same_v<T, float>) {
            return json_detail::AsFloat(d).value_or(defaultValue);
        } else {
            return std::isfinite(d) ? d : defaultValue;
        }
    } else {
        return v->is_string() ? v->template get_ref<const std::string&>() : defaultValue;
    }
}

// ReadMember with a string literal default: reads a std::string.
template <json_detail::BasicJson Json>
std::string ReadMember(const Json& obj, const char* name, const char* defaultValue) {
    return ReadMember<std::string>(obj, name, std::string(defaultValue ? defaultValue : ""));
}

}  // namespace engine
