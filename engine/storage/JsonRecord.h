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
// Reading: ParseJson never throws, and takes no text whose arrays and objects nest deeper than
// kMaxJsonDepth (no record or content file comes close), so that nothing that walks a parsed
// value can run out of stack. ReadMember takes a member by name, in any order, unknown
// members being ignored, and returns the default when the member is missing, null or of
// another type. Types are strict: bool reads only true/false; an integer type reads an
// integer in its range, or a whole-valued number in its range (3.0 reads as 3, 3.5 does not);
// float and double read any number in range (an integer included); std::string reads only a
// string; glm::vec2/3/4 and std::pair<float, float> read an array of that many numbers.
//
// Reading content files: JsonReader and the JsonObject / JsonArray views it hands out. A view
// knows its place as a JSON Pointer ("/garage/saleBays/2"), so every complaint names the file
// and the exact value, one log line under the reader's label:
//     world.json: /garage/saleBays/2/position: expected 3 numbers, found [1,2]
// A member is read in one line with its default:
//     node.heading = object.Read("heading", node.heading);            // missing: quietly kept
//     entry.cleanFee = object.Require("cleanFee", 0);                  // missing: complained
//     camera.fieldOfView = object.Read("fieldOfView", 60.0f, {1, 179}); // outside: complained
//     reward.region = object.ReadName("region", Regions::none, EnumFromName<Regions>);
// A value of the wrong type, outside the range given or the range of its type (4294967297 for
// an int), or (for names) not known, keeps the default and is complained about. When a view
// is finished (WarnUnknown, or its destructor), each member that nobody asked for is warned
// about as an unknown member, unless the view allows unknown members (records a later build
// may extend). Complaints are counted and, when the reader is given a list, kept there, so a
// content test can insist on none.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

// The compact text of a record (see above): always valid JSON. Throws only std::bad_alloc.
std::string DumpCompact(const nlohmann::ordered_json& value);
// The same for a plain json, whose members come out sorted by name.
std::string DumpCompact(const nlohmann::json& value);

// The text DumpCompact writes for one float: shortest round-trip text, "N.0" for whole values
// below 1e16, "0.0" for NaN and infinities (not logged here).
std::string FormatFloat(float value);

// The deepest nesting of arrays and objects ParseJson takes by default: [[1]] is 2 deep.
inline constexpr int kMaxJsonDepth = 64;

// Parses JSON text; nullopt with *error (when given) set to the reason on failure. Never
// throws. Strict: trailing text, a raw NUL byte anywhere (which nlohmann alone would take for
// the end of the input), and arrays and objects nested deeper than `maxDepth`, make the text
// invalid.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error,
                                        int maxDepth = kMaxJsonDepth);

// A value's compact text for a log line, at most `maxLength` characters and "..." after: the
// value is walked only as far as the preview needs, so a huge or deep value costs no more
// than a small one. Quiet: it logs nothing itself.
std::string PreviewJson(const nlohmann::json& value, std::size_t maxLength = 60);

namespace json_detail {

template <class Json>
concept BasicJson = nlohmann::detail::is_basic_json<Json>::value;

template <class T>
concept ReadableInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                          !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                          !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <class T>
concept ReadableScalar = std::is_same_v<T, bool> || ReadableInteger<T> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <class T>
struct IsFloatVector : std::false_type {};
template <glm::length_t N>
struct IsFloatVector<glm::vec<N, float, glm::defaultp>> : std::true_type {};

template <class T>
concept ReadableVector = IsFloatVector<T>::value || std::is_same_v<T, std::pair<float, float>>;

template <class T>
concept Readable = ReadableScalar<T> || ReadableVector<T>;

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

// `v` as a T by the rules at the top; nullopt when it is not one.
template <Readable T, class Json>
std::optional<T> Convert(const Json& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.template get<bool>();
        return std::nullopt;
    } else if constexpr (ReadableInteger<T>) {
        return AsInteger<T>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!v.is_number()) return std::nullopt;
        return AsFloat(v.template get<double>());
    } else if constexpr (std::is_same_v<T, double>) {
        if (!v.is_number()) return std::nullopt;
        double d = v.template get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return d;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return v.template get_ref<const std::string&>();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::pair<float, float>>) {
        if (!v.is_array() || v.size() != 2) return std::nullopt;
        std::optional<float> low = Convert<float>(v[0]);
        std::optional<float> high = Convert<float>(v[1]);
        if (!low || !high) return std::nullopt;
        return std::make_pair(*low, *high);
    } else {
        if (!v.is_array() || v.size() != static_cast<std::size_t>(T::length())) return std::nullopt;
        T out{};
        for (glm::length_t i = 0; i < T::length(); ++i) {
            std::optional<float> element = Convert<float>(v[static_cast<std::size_t>(i)]);
            if (!element) return std::nullopt;
            out[i] = *element;
        }
        return out;
    }
}

// The numbers: types with a range a value may lie outside.
template <class T>
concept HasRange = ReadableInteger<T> || std::is_floating_point_v<T>;

// Whether `v` is a number of the kind T takes that lies outside T's range (4294967297 or 2^31
// for an int, -1 for an unsigned, 1e39 for a float): such a value is complained about with
// the range rather than the type.
template <HasRange T, class Json>
bool BeyondRange(const Json& v) {
    if constexpr (ReadableInteger<T>) {
        if (v.is_number_integer()) return true;  // a whole number Convert did not take
        if (!v.is_number_float()) return false;
        const double d = v.template get<double>();
        return std::isfinite(d) && std::trunc(d) == d;
    } else {
        return v.is_number();  // every finite number but those beyond T's range converts
    }
}

// What a T looks like in the file, for complaints: "a number", "3 numbers".
template <Readable T>
std::string Expected() {
    if constexpr (std::is_same_v<T, bool>) {
        return "true or false";
    } else if constexpr (ReadableInteger<T>) {
        return "a whole number";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "a number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "a text";
    } else if constexpr (std::is_same_v<T, std::pair<float, float>>) {
        return "a pair of numbers [low, high]";
    } else {
        return std::to_string(T::length()) + " numbers";
    }
}

}  // namespace json_detail

// `value` as a T by the rules at the top; nullopt when it is not one (quietly).
template <json_detail::Readable T, json_detail::BasicJson Json>
std::optional<T> JsonAs(const Json& value) {
    return json_detail::Convert<T>(value);
}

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
                  "ReadMember reads bool, integer types, float, double, std::string and float vectors");
    const Json* v = FindMember(obj, name);
    if (v == nullptr) return defaultValue;
    return json_detail::Convert<T>(*v).value_or(std::move(defaultValue));
}

// ReadMember with a string literal default: reads a std::string.
template <json_detail::BasicJson Json>
std::string ReadMember(const Json& obj, const char* name, const char* defaultValue) {
    return ReadMember<std::string>(obj, name, std::string(defaultValue ? defaultValue : ""));
}

// ---- Reading content files (see the top) ----

namespace json_detail {

// The lowest and highest value of T as the file writes them, for complaints.
template <class T>
std::pair<std::string, std::string> RangeText() {
    return {DumpCompact(nlohmann::json(std::numeric_limits<T>::lowest())),
            DumpCompact(nlohmann::json(std::numeric_limits<T>::max()))};
}

}  // namespace json_detail

class JsonObject;
class JsonArray;

// An inclusive range a number must lie in.
template <class T>
struct JsonRange {
    T low;
    T high;
};

// JsonReader: names the file being read and takes every complaint about it. Not copyable: the
// views it hands out point at it, and must not outlive it.
class JsonReader {
public:
    // `label` heads the log lines; `source` names the file in each; `problems`, when given,
    // receives every complaint line too.
    JsonReader(std::string label, std::string source, std::vector<std::string>* problems = nullptr);
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // The document's top as an object view; nullopt, complained about, when it is not one.
    std::optional<JsonObject> Root(const nlohmann::json& document);
    // Logs "<source>: <path>: <what>" and counts it; path "" is the document's top ("/").
    void Complain(std::string_view path, std::string_view what);

    int ProblemCount() const { return problemCount_; }
    const std::string& Source() const { return source_; }
    // "<source>: <path>", as complaints start.
    std::string Where(std::string_view path) const;

private:
    std::string label_;
    std::string source_;
    std::vector<std::string>* problems_;
    int problemCount_ = 0;
};

// JsonObject: one object of the document, at its path. Members are looked up by name, in any
// order; a member that is null reads as missing.
class JsonObject {
public:
    JsonObject(JsonReader& reader, const nlohmann::json& json, std::string path, bool allowUnknown = false);
    JsonObject(JsonObject&& other) noexcept;
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;
    JsonObject& operator=(JsonObject&&) = delete;
    // Warns about unknown members when WarnUnknown was not called.
    ~JsonObject();

    // A member that may be left out: `defaultValue` when missing, quietly; when of the wrong
    // type or outside `range`, with a complaint.
    template <json_detail::Readable T>
    T Read(const char* name, T defaultValue) {
        return Get<T>(name, false, nullptr).value_or(std::move(defaultValue));
    }
    template <json_detail::Readable T>
    T Read(const char* name, T defaultValue, JsonRange<std::type_identity_t<T>> range) {
        return Get<T>(name, false, &range).value_or(std::move(defaultValue));
    }
    std::string Read(const char* name, const char* defaultValue) {
        return Read<std::string>(name, std::string(defaultValue));
    }
    // A member that must be there: as Read, but missing is complained about too.
    template <json_detail::Readable T>
    T Require(const char* name, T defaultValue) {
        return Get<T>(name, true, nullptr).value_or(std::move(defaultValue));
    }
    template <json_detail::Readable T>
    T Require(const char* name, T defaultValue, JsonRange<std::type_identity_t<T>> range) {
        return Get<T>(name, true, &range).value_or(std::move(defaultValue));
    }
    // The same without a default: nullopt when missing (quietly) or unreadable (complained).
    template <json_detail::Readable T>
    std::optional<T> Find(const char* name) {
        return Get<T>(name, false, nullptr);
    }
    // As Find, but missing is complained about too.
    template <json_detail::Readable T>
    std::optional<T> Need(const char* name) {
        return Get<T>(name, true, nullptr);
    }

    // A member given as a name (an enum value, a kind): `parse` maps the text to a T, or to
    // nullopt for a name it does not know ("unknown name", complained about).
    template <class T, class Parse>
    T ReadName(const char* name, T defaultValue, Parse parse) {
        return GetName<T>(name, false, parse).value_or(std::move(defaultValue));
    }
    template <class T, class Parse>
    T RequireName(const char* name, T defaultValue, Parse parse) {
        return GetName<T>(name, true, parse).value_or(std::move(defaultValue));
    }
    template <class T, class Parse>
    std::optional<T> FindName(const char* name, Parse parse) {
        return GetName<T>(name, false, parse);
    }

    // A member object or list; nullopt when missing (quietly) or of another type (complained).
    std::optional<JsonObject> Object(const char* name);
    std::optional<JsonArray> Array(const char* name);

    // Whether the member is there and not null; it then counts as known.
    bool Has(const char* name);
    // Complains about this object, or about one of its members.
    void Complain(std::string_view what);
    void Complain(const char* name, std::string_view what);
    // Warns now about each member nobody asked for (once; the destructor then stays quiet).
    void WarnUnknown();
    // Unknown members are not warned about, here and in the views taken from here.
    void AllowUnknown() { allowUnknown_ = true; }

    const std::string& Path() const { return path_; }
    std::string MemberPath(std::string_view name) const;
    JsonReader& Reader() const { return *reader_; }
    const nlohmann::json& Json() const { return *json_; }

private:
    // The member, marked as asked for; nullptr when missing or null (complained when required).
    const nlohmann::json* Member(const char* name, bool required, std::string (*expected)());
    void ComplainValue(const char* name, const std::string& expected, const nlohmann::json& found);
    void ComplainRange(const char* name, const nlohmann::json& found, const std::string& low,
                       const std::string& high);

    template <class T>
    std::optional<T> Get(const char* name, bool required, const JsonRange<T>* range) {
        const nlohmann::json* v = Member(name, required, &json_detail::Expected<T>);
        if (v == nullptr) return std::nullopt;
        std::optional<T> value = json_detail::Convert<T>(*v);
        if (!value) {
            if constexpr (json_detail::HasRange<T>) {
                if (json_detail::BeyondRange<T>(*v)) {
                    const auto [low, high] = json_detail::RangeText<T>();
                    ComplainRange(name, *v, low, high);
                    return std::nullopt;
                }
            }
            ComplainValue(name, json_detail::Expected<T>(), *v);
            return std::nullopt;
        }
        if constexpr (std::is_arithmetic_v<T>) {
            if (range != nullptr && (*value < range->low || *value > range->high)) {
                ComplainRange(name, *v, DumpCompact(nlohmann::json(range->low)),
                              DumpCompact(nlohmann::json(range->high)));
                return std::nullopt;
            }
        }
        return value;
    }

    template <class T, class Parse>
    std::optional<T> GetName(const char* name, bool required, Parse& parse) {
        std::optional<std::string> text = Get<std::string>(name, required, nullptr);
        if (!text) return std::nullopt;
        std::optional<T> value = parse(std::string_view(*text));
        if (!value) Complain(name, "unknown name \"" + *text + "\"");
        return value;
    }

    JsonReader* reader_;
    const nlohmann::json* json_;
    std::string path_;
    bool allowUnknown_;
    bool warned_ = false;
    std::vector<std::string> asked_;
};

// JsonArray: one list of the document, at its path.
class JsonArray {
public:
    JsonArray(JsonReader& reader, const nlohmann::json& json, std::string path, bool allowUnknown = false);

    std::size_t Size() const { return json_->size(); }
    // The element as an object or list view; nullopt, complained about, when it is not one.
    std::optional<JsonObject> Object(std::size_t index) const;
    std::optional<JsonArray> Array(std::size_t index) const;
    // The element as a T; nullopt, complained about, when it is not one.
    template <json_detail::Readable T>
    std::optional<T> Read(std::size_t index) const {
        const nlohmann::json& element = (*json_)[index];
        std::optional<T> value = json_detail::Convert<T>(element);
        if (value) return value;
        if constexpr (json_detail::HasRange<T>) {
            if (json_detail::BeyondRange<T>(element)) {
                const auto [low, high] = json_detail::RangeText<T>();
                ComplainRange(index, element, low, high);
                return value;
            }
        }
        ComplainValue(index, json_detail::Expected<T>(), element);
        return value;
    }
    void Complain(std::size_t index, std::string_view what) const;

    const std::string& Path() const { return path_; }
    std::string ElementPath(std::size_t index) const;
    const nlohmann::json& Json() const { return *json_; }

private:
    void ComplainValue(std::size_t index, const std::string& expected, const nlohmann::json& found) const;
    void ComplainRange(std::size_t index, const nlohmann::json& found, const std::string& low,
                       const std::string& high) const;

    JsonReader* reader_;
    const nlohmann::json* json_;
    std::string path_;
    bool allowUnknown_;
};

}  // namespace engine
