/*
 * Checks the writing and reading of JSON records: DumpCompact and FormatFloat turn values into
 * text, ParseJson turns text back into a tree, and ReadMember and FindMember take members out of
 * it. Many tests go round the whole loop, so that text produced by the writer is also accepted and
 * understood by the parser. Trouble on the writing side is expected as a log line plus a
 * substitute value, on the parsing side as an empty result with an error text, and on the reading
 * side as the caller's default. LogCatcher supplies the log lines to check.
 */
#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

using engine::DumpCompact;
using engine::FormatFloat;
using engine::ParseJson;
using engine::ReadMember;
using enginetest::LogCatcher;
using nlohmann::json;
using nlohmann::ordered_json;

// Neither infinity nor NaN can be expressed in JSON. The tests below expect 0.0 in their place,
// with a log line.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- floats -------------------------------------------------------------------------------

struct FloatCase {
    float value;
    const char* text;
};

// Names a failing row by its expected text instead of its bytes.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }

class FloatFormatting : public ::testing::TestWithParam<FloatCase> {};

// Writes each value three ways, alone, through FormatFloat and as a member, and then reads the
// member back.
TEST_P(FloatFormatting, WritesShortestRoundTripText) {
    const FloatCase& c = GetParam();
    LogCatcher log;
    // The JSON tree stores the float as a double, and 0.1f widened is about 0.10000000149. Getting
    // "0.1" therefore requires the writer to look for the shortest digits that identify the float.
    EXPECT_EQ(DumpCompact(ordered_json(c.value)), c.text);
    EXPECT_EQ(FormatFloat(c.value), c.text);
    ordered_json record;
    record["v"] = c.value;
    EXPECT_EQ(DumpCompact(record), std::string("{\"v\":") + c.text + "}");

    // Whatever is written reads back as the same float (non-finite ones as 0.0).
    auto parsed = ParseJson(DumpCompact(record), nullptr);
    ASSERT_TRUE(parsed.has_value());
    // This is why whole floats are written with ".0": from a bare "12" the parser would make an
    // integer.
    ASSERT_TRUE((*parsed)["v"].is_number_float()) << "a float must read back as a floating-point number";
    // The default -999 appears in no row, so a failed read cannot pass for a good one.
    float back = ReadMember<float>(*parsed, "v", -999.0f);
    if (std::isfinite(c.value)) {
        // Bits are compared because 0.0f == -0.0f holds, and a lost minus sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value));
        EXPECT_EQ(log.CountUnder("JsonRecord"), 0u);
    } else {
        EXPECT_EQ(back, 0.0f);
        // The value is dumped more than once here, so the check asks for at least one line and not
        // for an exact count.
        EXPECT_GE(log.CountUnder("JsonRecord"), 1u) << "a non-finite float must be logged";
    }
}

// The rows sit around the switches of notation. 1e7f stays in plain digits because it is whole and
// below 1e16, while 1e20f gets an exponent. 0.0001f becomes "1e-04", which is one character
// shorter than "0.0001"; for 0.001f both forms have five characters and the plain one wins.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatFormatting,
    ::testing::Values(FloatCase{0.0f, "0.0"}, FloatCase{-0.0f, "-0.0"}, FloatCase{1.0f, "1.0"},
                      FloatCase{-3.0f, "-3.0"}, FloatCase{12.0f, "12.0"}, FloatCase{0.1f, "0.1"},
                      FloatCase{0.3f, "0.3"}, FloatCase{2.5f, "2.5"}, FloatCase{-1234.5f, "-1234.5"},
                      FloatCase{19999.99f, "19999.99"}, FloatCase{100000.0f, "100000.0"},
                      FloatCase{1e7f, "10000000.0"}, FloatCase{16777216.0f, "16777216.0"},
                      FloatCase{1e20f, "1e+20"}, FloatCase{1.17549435e-38f, "1.1754944e-38"},
                      FloatCase{1e-45f, "1e-45"}, FloatCase{FLT_MAX, "3.4028235e+38"},
                      FloatCase{0.001f, "0.001"}, FloatCase{0.0001f, "1e-04"}, FloatCase{kNaN, "0.0"},
                      FloatCase{kInf, "0.0"}, FloatCase{-kInf, "0.0"}));

TEST(JsonRecordFloats, EveryKindOfFloatRoundTrips) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(20261229);
    for (int i = 0; i < 200000; ++i) {
        // Random bits, not random numbers: this reaches tiny, huge, subnormal and negative floats
        // alike, which a uniform range of values would hardly do.
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // NaN and infinity have no text that reads back to them, and are covered by the table
        // above.
        if (!std::isfinite(value)) continue;
        std::string text = DumpCompact(ordered_json(value));
        // Without a point or an exponent, the text would come back as an integer.
        ASSERT_NE(text.find_first_of(".e"), std::string::npos) << text;
        auto parsed = ParseJson(text, nullptr);
        ASSERT_TRUE(parsed.has_value()) << text;
        ASSERT_TRUE(parsed->is_number_float()) << text;
        // The parser yields a double, and narrowing it has to land on the very float that was
        // written, down to the sign of zero.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(parsed->get<double>())),
                  std::bit_cast<std::uint32_t>(value))
            << text;
        // Shortest, as std::to_chars defines it: plain digits and ".0" for whole values below
        // 1e16, to_chars' own choice of form otherwise.
        char buf[64];
        // Whole values below 1e16 are forced into plain digits, since to_chars left to itself
        // would write 1e7f as "1e+07".
        bool plainWhole = std::trunc(value) == value && std::fabs(value) < 1e16f;
        auto r = plainWhole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                            : std::to_chars(buf, buf + sizeof buf, value);
        std::string expected(buf, r.ptr);
        // to_chars writes a whole value without a fraction, so 12 comes out as "12" and becomes
        // "12.0" here.
        if (expected.find_first_of(".e") == std::string::npos) expected += ".0";
        ASSERT_EQ(text, expected);
    }
}

// A double that is not exactly a float must not be shortened to float precision, or digits would
// be lost.
TEST(JsonRecordFloats, DoublesThatAreNoFloatKeepTheirPrecision) {
    EXPECT_EQ(DumpCompact(ordered_json(0.1)), "0.1");
    EXPECT_EQ(DumpCompact(ordered_json(1.0 / 3.0)), "0.3333333333333333");
    EXPECT_EQ(DumpCompact(ordered_json(1e300)), "1e+300");
    // This is 2^52 + 1, which needs more bits than a float holds. It is whole and below 1e16, so
    // it is written in plain digits.
    EXPECT_EQ(DumpCompact(ordered_json(4503599627370497.0)), "4503599627370497.0");
    for (double d : {0.1, 1.0 / 3.0, 1e300, -2.2250738585072014e-308, 123456789.123456789}) {
        auto parsed = ParseJson(DumpCompact(ordered_json(d)), nullptr);
        ASSERT_TRUE(parsed.has_value());
        // Exact equality is intended: the shortest round-trip text gives back the same double, not
        // a near one.
        EXPECT_EQ(parsed->get<double>(), d);
    }
}

TEST(JsonRecordFloats, NonFiniteInsideARecordIsLoggedWithItsPath) {
    LogCatcher log;
    ordered_json record;
    // Indexing creates the missing "car" object, and the brace list becomes an array. The NaN sits
    // at index 1, which is the last part of the logged path.
    record["car"]["prices"] = {1.5f, kNaN};
    EXPECT_EQ(DumpCompact(record), "{\"car\":{\"prices\":[1.5,0.0]}}");
    EXPECT_TRUE(log.Contains("JsonRecord", "/car/prices/1"));
}

// ---- structure ----------------------------------------------------------------------------

TEST(JsonRecordDump, KeepsDeclaredMemberOrderAndIsCompact) {
    // ordered_json keeps the order of insertion, so "zeta" has to stay ahead of "alpha".
    ordered_json record;
    record["zeta"] = 1;
    record["alpha"] = "two";
    record["mid"] = 3.5f;
    record["list"] = {1, 2, 3};
    record["nested"]["y"] = true;
    record["nested"]["b"] = nullptr;
    // An empty object and an empty array need these calls; a member that is only named would be
    // null.
    record["empty_object"] = ordered_json::object();
    record["empty_array"] = ordered_json::array();
    EXPECT_EQ(DumpCompact(record),
              R"({"zeta":1,"alpha":"two","mid":3.5,"list":[1,2,3],"nested":{"y":true,"b":null},)"
              R"("empty_object":{},"empty_array":[]})");
}

TEST(JsonRecordDump, PlainJsonComesOutSorted) {
    // Plain json keeps its members in a sorted map, so the order of insertion is already lost
    // before the dump sees the record.
    json record;
    record["b"] = 1;
    record["a"] = 2;
    EXPECT_EQ(DumpCompact(record), R"({"a":2,"b":1})");
}

TEST(JsonRecordDump, IntegersAtTheirLimits) {
    ordered_json record;
    record["min"] = std::numeric_limits<std::int64_t>::min();
    record["max"] = std::numeric_limits<std::int64_t>::max();
    // 2^64 - 1 fits no signed type and would print as -1 if it passed through one. Passing through
    // a double would lose the last digits of all three limits.
    record["umax"] = std::numeric_limits<std::uint64_t>::max();
    record["zero"] = 0;
    EXPECT_EQ(
        DumpCompact(record),
        R"({"min":-9223372036854775808,"max":9223372036854775807,"umax":18446744073709551615,"zero":0})");
}

TEST(JsonRecordDump, MatchesNlohmannWhereThereAreNoFloats) {
    ordered_json record = ordered_json::parse(
        R"({"id":7,"name":"Škoda \"Fabia\"","tags":["a","b\\c"],"sold":false,"owner":null,"x":{"k":-1}})");
    // The library's own dump can serve as the reference only because the record holds no floats:
    // it would write 0.1f with the digits of the widened double.
    EXPECT_EQ(DumpCompact(record), record.dump());
}

struct EscapeCase {
    // A std::string and not a char pointer, because one row contains a NUL byte.
    std::string raw;
    // The text expected between the quotes; the test adds the quotes itself.
    std::string written;
};

// Goes through PrintToString so that control characters show up escaped in the test output.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.written); }

class StringEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(StringEscaping, WritesStandardJson) {
    const EscapeCase& c = GetParam();
    std::string text = DumpCompact(ordered_json(c.raw));
    EXPECT_EQ(text, "\"" + c.written + "\"");
    auto parsed = ParseJson(text, nullptr);
    ASSERT_TRUE(parsed.has_value()) << text;
    // The round trip has to restore the raw bytes, including an embedded NUL, which std::string
    // comparison takes into account.
    EXPECT_EQ(parsed->get<std::string>(), c.raw);
    // Keys are strings too.
    ordered_json object;
    // Member names take the same escaping as values, so the same expected text is reused for the
    // key.
    object[c.raw] = 1;
    EXPECT_EQ(DumpCompact(object), "{\"" + c.written + "\":1}");
}

INSTANTIATE_TEST_SUITE_P(Table, StringEscaping,
                         ::testing::Values(EscapeCase{"", ""}, EscapeCase{"plain", "plain"},
                                           EscapeCase{"say \"hi\"", "say \\\"hi\\\""},
                                           EscapeCase{"back\\slash", "back\\\\slash"},
                                           EscapeCase{"a/b", "a/b"}, EscapeCase{"line\nnext", "line\\nnext"},
                                           EscapeCase{"\t\r\b\f", "\\t\\r\\b\\f"},
                                           EscapeCase{std::string("nul\0byte", 8), "nul\\u0000byte"},
                                           EscapeCase{"\x01\x1f", "\\u0001\\u001f"},
                                           EscapeCase{"del\x7f", "del\x7f"},
                                           EscapeCase{"Škoda – 1 200 €", "Škoda – 1 200 €"},
                                           EscapeCase{"emoji \xF0\x9F\x9A\x97", "emoji \xF0\x9F\x9A\x97"},
                                           EscapeCase{"\xE2\x80\xA8", "\xE2\x80\xA8"}));

TEST(JsonRecordDump, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    LogCatcher log;
    // Five different ways to break UTF-8: a byte that never occurs, a lead byte with nothing after
    // it, an encoded surrogate, an overlong slash and a code point above U+10FFFF. The "b" is
    // added separately because the hex escape would otherwise swallow it as another digit.
    for (std::string bad : {std::string("a\xff") + "b", std::string("\xC3"), std::string("\xED\xA0\x80"),
                            std::string("\xC0\xAF"), std::string("\xF4\x90\x80\x80")}) {
        std::string text = DumpCompact(ordered_json(bad));
        auto parsed = ParseJson(text, nullptr);
        ASSERT_TRUE(parsed.has_value()) << "invalid JSON written for a non-UTF-8 string";
        // These three bytes are U+FFFD, the replacement character.
        EXPECT_NE(parsed->get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
    }
    // One bad byte gives one replacement, and its neighbours survive.
    EXPECT_EQ(DumpCompact(ordered_json(std::string("a\xff") + "b")),
              "\"a\xEF\xBF\xBD"
              "b\"");
    EXPECT_GE(log.CountUnder("JsonRecord"), 5u);
}

TEST(JsonRecordDump, ValuesJsonCannotHoldAreWrittenAsNull) {
    LogCatcher log;
    ordered_json record;
    // nlohmann can hold binary data, but JSON text has no form for it. The member stays, with null
    // as its value, so the record remains valid.
    record["blob"] = ordered_json::binary({1, 2, 3});
    EXPECT_EQ(DumpCompact(record), R"({"blob":null})");
    EXPECT_TRUE(log.Contains("JsonRecord", "/blob"));
}

TEST(JsonRecordDump, AbsurdNestingIsCutWithALogLineNotACrash) {
    LogCatcher log;
    ordered_json deep = 1;
    // Wraps the value in one more array per turn, 2000 levels in all. The explicit array call
    // avoids any doubt about how a single braced element is taken.
    for (int i = 0; i < 2000; ++i) deep = ordered_json::array({deep});
    std::string text = DumpCompact(deep);
    // The limit is raised to 1000 because the default of 64 might refuse the text. Success shows
    // that the dump is well formed and was cut at 1000 levels or fewer.
    EXPECT_TRUE(ParseJson(text, nullptr, 1000).has_value());
    // At the cut, the deeper value is replaced by null, and the brackets around it are still
    // closed.
    EXPECT_NE(text.find("[null]"), std::string::npos);
    EXPECT_TRUE(log.Contains("JsonRecord", "nesting")) << log.All();
}

// ---- reading ------------------------------------------------------------------------------

const json& Sample() {
    // Parsed on first use and then shared by the reading tests; being static, the returned
    // reference stays valid. "big" is 2^32 and "huge" is 2^64 - 1, each just beyond a common
    // integer type. The "int" inside "object" has another value than the outer one, so a lookup at
    // the wrong level would show.
    static const json sample = json::parse(R"({
        "int": 5, "negative": -3, "big": 4294967296, "huge": 18446744073709551615,
        "float": 2.5, "whole": 3.0, "bigfloat": 1e300, "text": "words", "yes": true,
        "nothing": null, "list": [1], "object": {"int": 9}, "numtext": "12"
    })");
    return sample;
}

struct IntCase {
    const char* member;
    int expected;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << c.member; }

class ReadIntMember : public ::testing::TestWithParam<IntCase> {};

TEST_P(ReadIntMember, ReturnsTheValueOrTheDefault) {
    // No member of the sample is -77, so that result always means the default was used.
    EXPECT_EQ(ReadMember<int>(Sample(), GetParam().member, -77), GetParam().expected) << GetParam().member;
}

// A number counts as an int only if it is whole and fits: 3.0 gives 3, but 2.5 is not rounded and
// 2^32 does not wrap to 0. Texts are not parsed, so "12" is refused, and true is not taken for 1.
INSTANTIATE_TEST_SUITE_P(Table, ReadIntMember,
                         ::testing::Values(IntCase{"int", 5}, IntCase{"negative", -3}, IntCase{"whole", 3},
                                           IntCase{"missing", -77}, IntCase{"nothing", -77},
                                           IntCase{"text", -77}, IntCase{"numtext", -77}, IntCase{"yes", -77},
                                           IntCase{"float", -77}, IntCase{"big", -77}, IntCase{"huge", -77},
                                           IntCase{"bigfloat", -77}, IntCase{"list", -77},
                                           IntCase{"object", -77}));

struct FloatMemberCase {
    const char* member;
    float expected;
};

void PrintTo(const FloatMemberCase& c, std::ostream* os) { *os << c.member; }

class ReadFloatMember : public ::testing::TestWithParam<FloatMemberCase> {};

TEST_P(ReadFloatMember, ReturnsTheValueOrTheDefault) {
    EXPECT_EQ(ReadMember<float>(Sample(), GetParam().member, -77.5f), GetParam().expected)
        << GetParam().member;
}

// Integers are accepted as floats, and 2^32 is exact as one. 1e300 exceeds the float range and
// gives the default, not infinity.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadFloatMember,
    ::testing::Values(FloatMemberCase{"float", 2.5f}, FloatMemberCase{"whole", 3.0f},
                      FloatMemberCase{"int", 5.0f}, FloatMemberCase{"negative", -3.0f},
                      FloatMemberCase{"big", 4294967296.0f}, FloatMemberCase{"missing", -77.5f},
                      FloatMemberCase{"nothing", -77.5f}, FloatMemberCase{"text", -77.5f},
                      FloatMemberCase{"numtext", -77.5f}, FloatMemberCase{"yes", -77.5f},
                      FloatMemberCase{"bigfloat", -77.5f}, FloatMemberCase{"list", -77.5f},
                      FloatMemberCase{"object", -77.5f}));

TEST(ReadMember, OtherTypes) {
    const json& s = Sample();
    EXPECT_EQ(ReadMember<std::int64_t>(s, "big", 0), 4294967296);
    EXPECT_EQ(ReadMember<std::uint64_t>(s, "huge", 0), std::numeric_limits<std::uint64_t>::max());
    // -3 is refused rather than wrapped round to a large unsigned number.
    EXPECT_EQ(ReadMember<unsigned>(s, "negative", 8u), 8u);
    EXPECT_EQ(ReadMember<unsigned>(s, "int", 8u), 5u);
    EXPECT_EQ(ReadMember<std::uint8_t>(s, "int", std::uint8_t{1}), 5);
    // 40000 is above 32767 and would wrap to -25536 in 16 bits; the default -1 shows that it is
    // refused.
    EXPECT_EQ(ReadMember<std::int16_t>(json::parse(R"({"v":40000})"), "v", std::int16_t{-1}), -1);

    EXPECT_EQ(ReadMember<double>(s, "bigfloat", 0.0), 1e300);
    EXPECT_EQ(ReadMember<double>(s, "int", 0.0), 5.0);
    EXPECT_EQ(ReadMember<double>(s, "text", 1.5), 1.5);

    EXPECT_EQ(ReadMember<bool>(s, "yes", false), true);
    EXPECT_EQ(ReadMember<bool>(s, "int", false), false) << "a number is not a bool";
    EXPECT_EQ(ReadMember<bool>(s, "text", true), true);
    // A member that is null counts as missing, for this type as for the others.
    EXPECT_EQ(ReadMember<bool>(s, "nothing", true), true);

    EXPECT_EQ(ReadMember<std::string>(s, "text", "d"), "words");
    EXPECT_EQ(ReadMember<std::string>(s, "int", "d"), "d") << "a number is not a string";
    EXPECT_EQ(ReadMember<std::string>(s, "missing", "d"), "d");
    // With no type named, a string literal as the default still reads a text.
    EXPECT_EQ(ReadMember(s, "text", "literal default"), "words");
    EXPECT_EQ(ReadMember(s, "nothing", "literal default"), "literal default");
}

TEST(ReadMember, ANonObjectHasNoMembers) {
    // An array, a plain number and null have no members at all; each gives the default without an
    // exception.
    EXPECT_EQ(ReadMember<int>(json::array({1, 2}), "int", 4), 4);
    EXPECT_EQ(ReadMember<int>(json(5), "int", 4), 4);
    EXPECT_EQ(ReadMember<int>(json(), "int", 4), 4);
    // A null name is accepted and finds nothing.
    EXPECT_EQ(ReadMember<int>(Sample(), nullptr, 4), 4);
    EXPECT_EQ(engine::FindMember(Sample(), "object")->at("int"), 9);
    // FindMember reports a null member as absent, so a caller that gets a pointer never has to
    // test for null inside it.
    EXPECT_EQ(engine::FindMember(Sample(), "nothing"), nullptr);
}

TEST(ReadMember, MembersInAnyOrderAndUnknownOnesIgnored) {
    auto parsed =
        ParseJson(R"({"unknown":{"deep":[1,2]},"price":1999.5,"id":3,"extra":"x","name":"Fiat"})", nullptr);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(ReadMember<int>(*parsed, "id", 0), 3);
    EXPECT_EQ(ReadMember<std::string>(*parsed, "name", ""), "Fiat");
    // 1999.5 is exact in a float, so the comparison needs no tolerance.
    EXPECT_EQ(ReadMember<float>(*parsed, "price", 0.0f), 1999.5f);
}

TEST(ReadMember, WorksOnOrderedJsonToo) {
    ordered_json record;
    record["id"] = 12;
    // Stored as a double and narrowed again on reading, which restores exactly 0.1f.
    record["price"] = 0.1f;
    EXPECT_EQ(ReadMember<int>(record, "id", 0), 12);
    EXPECT_EQ(ReadMember<float>(record, "price", 0.0f), 0.1f);
    EXPECT_EQ(ReadMember<std::string>(record, "id", "none"), "none");
}

TEST(JsonRecord, RecordRoundTrip) {
    ordered_json car;
    car["id"] = 42;
    car["model"] = "Opel \"Astra\" 1.6";
    car["price"] = 4999.9f;
    car["mileage"] = 187000.0f;
    car["damaged"] = false;
    std::string text = DumpCompact(car);
    // The integer id has no point, while the whole float mileage keeps its ".0"; that is how the
    // two kinds stay apart in the text.
    EXPECT_EQ(text,
              R"({"id":42,"model":"Opel \"Astra\" 1.6","price":4999.9,"mileage":187000.0,"damaged":false})");
    auto back = ParseJson(text, nullptr);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(ReadMember<int>(*back, "id", 0), 42);
    EXPECT_EQ(ReadMember<std::string>(*back, "model", ""), "Opel \"Astra\" 1.6");
    EXPECT_EQ(ReadMember<float>(*back, "price", 0.0f), 4999.9f);
    EXPECT_EQ(ReadMember<float>(*back, "mileage", 0.0f), 187000.0f);
    // The default is true, so false can only have come from the record.
    EXPECT_EQ(ReadMember<bool>(*back, "damaged", true), false);
}

// ---- parsing ------------------------------------------------------------------------------

TEST(ParseJson, ValidText) {
    std::string error = "untouched";
    // Blanks around the document are allowed.
    auto parsed = ParseJson(R"( {"a": [1, 2.5, "x"]} )", &error);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["a"][1], 2.5);
}

TEST(ParseJson, InvalidTextGivesAnErrorAndNoException) {
    // Near misses: cut off or trailing text, extra commas, wrong quotes, a missing colon, a
    // leading zero, a byte that is not UTF-8, and the words NaN and Infinity, which JSON does not
    // know.
    for (std::string_view bad : {"", "{", "{\"a\":}", "{} trailing", "[1,]", "nul", "{\"a\":1,}", "'single'",
                                 "\"\xff\"", "{\"a\" 1}", "01", "NaN", "Infinity"}) {
        std::string error;
        std::optional<json> parsed;
        EXPECT_NO_THROW(parsed = ParseJson(bad, &error)) << bad;
        EXPECT_FALSE(parsed.has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        // The error pointer is optional, even when parsing fails.
        EXPECT_NO_THROW(parsed = ParseJson(bad, nullptr));
    }
}

TEST(ParseJson, DeepNestingDoesNotCrash) {
    // Unclosed at first, so this text is invalid for two reasons; closing the brackets below
    // leaves the depth as the only one.
    std::string deep(100000, '[');
    EXPECT_FALSE(ParseJson(deep, nullptr).has_value());
    deep += std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(ParseJson(deep, &error).has_value());
    // Offsets 0 to 63 hold the 64 permitted brackets, so the one at offset 64 is the first too
    // many. Parsing stops there, whatever follows.
    EXPECT_EQ(error, "nested deeper than 64 levels at offset 64");
}

// Repeats the opening and closing texts around the inner one. A repeat may add more than one
// level: depth 2 with {"a":[ and ]} gives {"a":[{"a":[1]}]}, which is 4 levels deep.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(ParseJson, NestingIsBoundedAtTheGivenDepth) {
    struct Case {
        const char* label;
        std::string text;
        int maxDepth;
        bool parses;
    };
    // Depth counts the brackets open at the same time, so siblings that close before the next one
    // opens stay at 2. In the last row the string is an escaped backslash and ends there, so the
    // [1] after it is real nesting, at level 2 with a limit of 1.
    const Case cases[] = {
        {"ArraysAtTheDefaultLimit", Nested(engine::kMaxJsonDepth, "[", "1", "]"), engine::kMaxJsonDepth,
         true},
        {"ArraysOneBeyond", Nested(engine::kMaxJsonDepth + 1, "[", "1", "]"), engine::kMaxJsonDepth, false},
        {"ObjectsOneBeyond", Nested(4, "{\"a\":", "1", "}"), 3, false},
        {"MixedAtTheLimit", Nested(2, "{\"a\":[", "1", "]}"), 4, true},
        {"SiblingsDoNotAddUp", "[[1],[2],[3],{\"a\":4}]", 2, true},
        // Brackets inside strings, escaped quotes included, are text, not nesting.
        {"BracketsInAString", "[\"[[[{{{\\\"[[[\"]", 1, true},
        {"EscapedBackslashEndsTheString", "[\"\\\\\",[1]]", 1, false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParseJson(c.text, &error, c.maxDepth).has_value(), c.parses) << c.label << ": " << error;
        if (!c.parses) {
            // Checks the reason as well, since a mistake in a row's text would also make parsing
            // fail.
            EXPECT_NE(error.find("nested deeper than"), std::string::npos) << c.label << ": " << error;
        }
    }
}

TEST(PreviewJson, ShowsTheStartOfAValueWithoutWalkingAllOfIt) {
    LogCatcher log;
    json deep = 1;
    for (int i = 0; i < 100000; ++i) {  // far past the dump's own bound; built by moves, not copies
        json outer = json::array();
        // Moving keeps each turn cheap; copying the growing value would repeat the work for all
        // levels built so far.
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_EQ(engine::PreviewJson(deep, 8), "[[[[[[[[...");
    json big = json::array();
    for (int i = 0; i < 100000; ++i) big.push_back(i);
    // The limit counts the characters kept, here the bracket, five digits and four commas, and the
    // dots are added on top.
    EXPECT_EQ(engine::PreviewJson(big, 10), "[0,1,2,3,4...");
    // A value that fits within the limit is shown whole, without dots.
    EXPECT_EQ(engine::PreviewJson(json("short")), "\"short\"");
    EXPECT_EQ(engine::PreviewJson(json(std::string(100, 'x')), 4), "\"xxx...");
    // A cut never splits a UTF-8 character.
    EXPECT_EQ(engine::PreviewJson(json("\xC3\xA9\xC3\xA9"), 2), "\"...");
    // A preview is quiet: the NaN a dump would log is only shown.
    EXPECT_EQ(engine::PreviewJson(json(std::nan(""))), "0.0");
    // Covers all the previews above, including the deep one, which a dump would have logged as
    // cut.
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

TEST(ParseJson, ARawNulByteIsInvalidWhereverItIs) {
    // nlohmann alone would stop at the NUL and accept the text.
    std::string error;
    // The length is given because a plain literal would end at the NUL and hide the case: 7
    // characters of JSON, the NUL and 4 more make 12.
    EXPECT_FALSE(ParseJson(std::string("{\"a\":1}\0junk", 12), &error).has_value());
    EXPECT_NE(error.find("NUL"), std::string::npos) << error;
    EXPECT_FALSE(ParseJson(std::string("{\"a\":1}\0", 8), nullptr).has_value());
    EXPECT_FALSE(ParseJson(std::string("\"a\0b\"", 5), nullptr).has_value());
    // The escape is ordinary text in the document and therefore valid; only the parsed string
    // contains the NUL, as the second of its 3 characters.
    auto escaped = ParseJson("\"a\\u0000b\"", nullptr);
    ASSERT_TRUE(escaped.has_value());
    EXPECT_EQ(escaped->get<std::string>(), std::string("a\0b", 3));
}

}  // namespace
