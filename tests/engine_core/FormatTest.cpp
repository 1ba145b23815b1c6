/*
 * Compares the text that Format and its companion calls produce with exact expected strings. Most
 * tests hand a table of FormatCase rows to ExpectAll, which runs each row through the vector form
 * of Format; the rest call the variadic form, ToString, FormatNumber or TryFormatValue directly.
 * The three formatting entry points differ when a specifier does not fit: Format leaves the item
 * as written, FormatNumber falls back to the plain text, and TryFormatValue returns nullopt. The
 * one piece of shared state is the process locale, which the last test changes and must put back.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace engine {
namespace {

// One table row. An empty args list is a real case: the pattern is then formatted with nothing to
// insert.
struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

// Gives the pattern and the number of arguments, not their values, so rows that share a pattern
// are told apart in a failure by their expected text.
std::string Describe(const FormatCase& c) {
    return std::string("Format(\"") + c.pattern + "\", " + std::to_string(c.args.size()) + " args)";
}

// Uses EXPECT rather than ASSERT, so a failing row does not hide the rows after it.
void ExpectAll(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) EXPECT_EQ(Format(c.pattern, c.args), c.expected) << Describe(c);
}

TEST(FormatTest, GroupedNumbersN) {
    ExpectAll({
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {0}, "0"},
        {"{0:N0}", {-1500}, "-1,500"},
        {"{0:N0}", {999.6}, "1,000"},
        {"{0:N0}", {999.4}, "999"},
        {"{0:N0}", {999.5f}, "1,000"},
        {"{0:N0}", {-1234.5}, "-1,235"},  // half away from zero
        {"{0:N0}", {100}, "100"},
        {"{0:N0}", {1000}, "1,000"},
        {"{0:N0}", {std::int64_t{9'223'372'036'854'775'807}}, "9,223,372,036,854,775,807"},
        {"{0:N0}", {std::numeric_limits<std::int64_t>::min()}, "-9,223,372,036,854,775,808"},
        {"{0:N0}", {std::numeric_limits<int>::min()}, "-2,147,483,648"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:N2}", {1234.565}, "1,234.57"},  // the double is 1234.56500000000005...
        {"{0:N2}", {-0.5}, "-0.50"},
        {"{0:N2}", {0.004}, "0.00"},
        {"{0:N}", {1234}, "1,234.00"},
        {"{0:N1}", {1e21}, "1,000,000,000,000,000,000,000.0"},
    });
}

// Ties are judged on the stored binary value, not on the decimal text in the source. 0.125 is
// stored exactly, so F2 sees a true tie and gives 0.13; 1.005 is stored slightly below the tie and
// gives 1.00. F20 exposes the stored digits of 0.1, so the digits must not be cut to a double's
// usual 15 or 17 first.
TEST(FormatTest, FixedRoundsHalfAwayFromZeroOnTheExactValue) {
    ExpectAll({
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {3.5}, "4"},
        {"{0:F0}", {0.5}, "1"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F0}", {2.4999}, "2"},
        {"{0:F1}", {0.05}, "0.1"},
        {"{0:F1}", {0.96}, "1.0"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F2}", {1.005}, "1.00"},  // the double is 1.00499999999999989...
        {"{0:F2}", {2.675}, "2.67"},  // the double is 2.67499999999999982...
        {"{0:F2}", {7}, "7.00"},
        {"{0:F}", {1.0}, "1.00"},
        {"{0:F1}", {2.5f}, "2.5"},
        {"{0:F3}", {0.1f}, "0.100"},
        {"{0:F0}", {123456789.0}, "123456789"},
        {"{0:F2}", {-1234.5}, "-1234.50"},
        {"{0:F20}", {0.1}, "0.10000000000000000555"},
    });
}

// The sign has to be decided after rounding and scaling. -0.4 rounds to 0 and loses its minus; -4
// with "0," is divided by 1000 to -0.004 and also ends as 0. In the two-section row -0.04 rounds
// to zero, so it takes the first section and not the bracketed one.
TEST(FormatTest, NegativeZeroIsNeverPrinted) {
    ExpectAll({
        {"{0:F0}", {-0.4}, "0"},
        {"{0:N0}", {-0.4}, "0"},
        {"{0:F2}", {-0.001}, "0.00"},
        {"{0:0}", {-0.4}, "0"},
        {"{0}", {-0.0}, "0"},
        {"{0:0.0;(0.0)}", {-0.04}, "0.0"},
        {"{0:0,}", {-4}, "0"},
    });
}

// A 0 forces a digit and a # drops an insignificant one, so 0 under "#" gives an empty string. A
// comma between digit places groups; a comma after the last integer place divides by 1000, so
// 1234567 under "0," is 1234.567 and prints 1235. A percent sign multiplies by 100: 0.1234 becomes
// 12.34, then 12.3%. The section is chosen on the rounded value, so 0.2 takes the zero section,
// and an empty negative section falls back to the first one with a minus. 1.005 gives 1.01 here
// but 1.00 under F2.
TEST(FormatTest, CustomDigitPatterns) {
    ExpectAll({
        {"{0:00}", {5}, "05"},
        {"{0:00}", {7}, "07"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {0}, "00"},
        {"{0:00}", {-5}, "-05"},
        {"{0:00}", {7.6}, "08"},
        {"{0:000}", {std::int64_t{42}}, "042"},
        {"{0:#0}", {0}, "0"},
        {"{0:#0}", {42}, "42"},
        {"{0:#0}", {0.4}, "0"},
        {"{0:#0}", {1234567}, "1234567"},
        {"{0:#}", {0}, ""},
        {"{0:#,0}", {1234567}, "1,234,567"},
        {"{0:#,##0}", {999}, "999"},
        {"{0:#,##0}", {-1234}, "-1,234"},
        {"{0:#,##0.00}", {1234.5}, "1,234.50"},
        {"{0:#,##0.00}", {0.5}, "0.50"},
        {"{0:#,#}", {0}, ""},
        {"{0:0.00}", {1.5}, "1.50"},
        {"{0:0.00}", {0.05}, "0.05"},
        {"{0:0.00}", {1.005}, "1.01"},  // .NET rounds a double to 15 digits first for custom formats
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {2.0}, "2"},
        {"{0:0.##}", {1.234}, "1.23"},
        {"{0:0.##}", {1.235f}, "1.24"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:0.0}", {-0.5}, "-0.5"},
        {"{0:0.0}", {9.96}, "10.0"},
        {"{0:00.00}", {3.14159}, "03.14"},
        {"{0:0,}", {1234567}, "1235"},
        {"{0:0,,.0}", {1234567890}, "1234.6"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:0.0%}", {0.1234}, "12.3%"},
        {"{0:0;(0);zero}", {-5}, "(5)"},
        {"{0:0;(0);zero}", {0}, "zero"},
        {"{0:0;(0);zero}", {5}, "5"},
        {"{0:0;(0);zero}", {0.2}, "zero"},
        {"{0:0;;zero}", {-5}, "-5"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:$#,0}", {1500}, "$1,500"},
        {"{0:0 km}", {12}, "12 km"},
        {"{0:0.00E+00}", {1234.0}, "1.23E+03"},
        {"{0:0E0}", {1234}, "1E3"},
        {"{0:0.0e-0}", {0.00012}, "1.2e-4"},
    });
}

// The digits are the fewest that read back to the same value in the argument's own type. A float
// must therefore not be widened to double first, or 0.1f would print extra digits. Small values
// switch to an exponent between 0.0001 and 0.00001, large doubles between 1e14 and 1e15, and the
// exponent has at least two digits. NaN and the infinities print as words, even under N0.
TEST(FormatTest, PlainFloatsPrintTheShortestRoundTrip) {
    ExpectAll({
        {"{0}", {1.5}, "1.5"},
        {"{0}", {3.0}, "3"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1.5f}, "1.5"},
        {"{0}", {3.0f}, "3"},
        {"{0}", {-2.5}, "-2.5"},
        {"{0}", {1.0 / 3.0}, "0.3333333333333333"},
        {"{0}", {1.0f / 3.0f}, "0.33333334"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0}", {100.0}, "100"},
        {"{0}", {1e14}, "100000000000000"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1.5e300}, "1.5E+300"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1.7976931348623157e308}, "1.7976931348623157E+308"},
        {"{0}", {5e-324}, "5E-324"},
        {"{0}", {1234567.0f}, "1234567"},
        {"{0}", {16777216.0f}, "16777216"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0}", {std::numeric_limits<double>::infinity()}, "Infinity"},
        {"{0:N0}", {-std::numeric_limits<float>::infinity()}, "-Infinity"},
        {"{0:R}", {0.1}, "0.1"},
        {"{0:G}", {2.5}, "2.5"},
        {"{0:G3}", {3.14159}, "3.14"},
        {"{0:G3}", {12345}, "1.23E+04"},
        {"{0:G}", {12345}, "12345"},
        {"{0:g2}", {0.000012}, "1.2e-05"},
    });
}

// D counts digits without the sign, so -42 under D5 has six characters. X shows two's complement
// at the width of the argument, so -1 gives 8 digits as an int and 16 as an int64; the integer
// type must survive the conversion to FormatArg. E writes at least three exponent digits, where a
// custom pattern such as "0E0" sets its own count.
TEST(FormatTest, OtherStandardFormats) {
    ExpectAll({
        {"{0:D5}", {42}, "00042"},
        {"{0:D5}", {-42}, "-00042"},
        {"{0:D}", {1000}, "1000"},
        {"{0:D2}", {0}, "00"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"{0:E2}", {1234.5}, "1.23E+003"},
        {"{0:e}", {-0.00012345}, "-1.234500e-004"},
        {"{0:E0}", {0.0}, "0E+000"},
        {"{0:P}", {0.125}, "12.50 %"},
        {"{0:P0}", {0.5}, "50 %"},
        {"{0:P1}", {-0.0125}, "-1.3 %"},
    });
}

// Booleans and strings ignore a numeric specifier but still obey the width. The width is a
// minimum: it pads on the left when positive, on the right when negative, and never cuts, so "abc"
// in width 2 stays whole. Padding follows formatting: 1234 becomes "1,234", five characters, and
// width 6 adds one space.
TEST(FormatTest, BooleansAndStrings) {
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
    ExpectAll({
        {"{0}", {true}, "True"},
        {"{0}", {false}, "False"},
        {"{0:N0}", {true}, "True"},
        {"{0}", {"text"}, "text"},
        {"{0:N0}", {std::string("kept")}, "kept"},
        {"[{0,5}]", {"ab"}, "[   ab]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0,2}]", {"abc"}, "[abc]"},
        {"[{0,6:N0}]", {1234}, "[ 1,234]"},
        {"[{0,3}]", {"\xC3\xA9"}, "[  \xC3\xA9]"},  // counts characters, not bytes
        {"[{0 , -4 :00}]", {7}, "[07  ]"},
    });
}

TEST(FormatTest, SeveralArgumentsInAnyOrder) {
    EXPECT_EQ(Format("{0} + {1} = {2}", 1, 2.5, "3.5"), "1 + 2.5 = 3.5");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0} sold for {1:N0} ({2})", std::string("Golf"), 12500, true),
              "Golf sold for 12,500 (True)");
    EXPECT_EQ(Format("no items"), "no items");
    // A vector is taken as the argument list itself, so {0} means its first element.
    EXPECT_EQ(Format("{0}", std::vector<FormatArg>{42}), "42");
    EXPECT_EQ(Format("{0}/{1}", 'x', std::size_t{7}), "x/7");
    // The value is too large for an int64 and prints as a double does: 2^64 - 1 rounds to 2^64,
    // shown with its shortest digits.
    EXPECT_EQ(Format("{0}", std::numeric_limits<std::uint64_t>::max()), "1.8446744073709552E+19");
    // A plain char prints as its letter, as 'x' does above, but an unsigned char prints as a
    // number.
    EXPECT_EQ(Format("{0}", static_cast<unsigned char>(200)), "200");
}

// An item that cannot be filled is copied through unchanged, and the items around it still work:
// "{0}{1}" with one argument gives "5{1}". After a bad opening brace the scan goes on just behind
// it, which is why "{a{0}" still fills its inner item. D and X refuse a fractional type. Indexes,
// widths and precisions too large for an integer are rejected instead of wrapping round to some
// small number.
TEST(FormatTest, MissingArgumentsAndMalformedItemsStayAsWritten) {
    ExpectAll({
        {"{1}", {5}, "{1}"},
        {"{0}", {}, "{0}"},
        {"a {2:N0} b", {5}, "a {2:N0} b"},
        {"{x}", {5}, "{x}"},
        {"{}", {5}, "{}"},
        {"{ 0}", {5}, "{ 0}"},
        {"{-1}", {5}, "{-1}"},
        {"{0", {5}, "{0"},
        {"{0:N0", {5}, "{0:N0"},
        {"{", {5}, "{"},
        {"}", {5}, "}"},
        {"{0,}", {5}, "{0,}"},
        {"{0,x}", {5}, "{0,x}"},
        {"{0 x}", {5}, "{0 x}"},
        {"{0:Q}", {5}, "{0:Q}"},
        {"{0:D}", {1.5}, "{0:D}"},
        {"{0:X}", {1.5f}, "{0:X}"},
        {"{0:F100}", {1.5}, "{0:F100}"},
        {"{0:F99999999999999999999}", {1.5}, "{0:F99999999999999999999}"},
        {"{99999999999999999999}", {5}, "{99999999999999999999}"},
        {"{0,99999999999}", {5}, "{0,99999999999}"},
        {"{a{0}", {5}, "{a5"},
        {"{0}{1}", {5}, "5{1}"},
        {"{0:N0}}", {5}, "5}"},
    });
}

// Doubled braces are paired from the left. In "{{{0}}}" the first two give a literal brace, then
// {0} is an item, and the last two close the literal, so the result is "{5}".
TEST(FormatTest, BracesEscape) {
    ExpectAll({
        {"{{0}}", {5}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"{{", {}, "{"},
        {"}}", {}, "}"},
        {"a{{b}}c", {}, "a{b}c"},
        {"{{{{", {}, "{{"},
    });
}

TEST(FormatTest, AnyInputIsSafe) {
    // Every short pattern made of these characters, with arguments of each type: no throw, no crash.
    const std::string alphabet = "{}0:,-N#.;E%'\\";
    const std::vector<FormatArg> args = {-12.5, 7, std::int64_t{-3}, 0.1f, true, "s"};
    std::string pattern;
    std::size_t count = 0;
    for (char a : alphabet) {
        for (char b : alphabet) {
            for (char c : alphabet) {
                for (char d : alphabet) {
                    pattern = {a, b, c, d};
                    EXPECT_NO_THROW(Format(pattern, args));
                    // The same four characters are also tried as a bare specifier, which reaches
                    // the specifier parser without needing a well-formed item around them.
                    for (const FormatArg& arg : args) EXPECT_NO_THROW(TryFormatValue(arg, pattern));
                    ++count;
                }
            }
        }
    }
    // Shows that the loops really ran: 14 characters in 4 places make 38,416 patterns.
    EXPECT_EQ(count, alphabet.size() * alphabet.size() * alphabet.size() * alphabet.size());
    // A long custom format is refused rather than expanded.
    EXPECT_EQ(Format("{0:" + std::string(5000, '0') + "}", 1).size(), 5000u + 4u);
    // One hundred places are still accepted, so the length limit lies somewhere between 100 and
    // 5000. In the refused case the item comes back whole: 5000 zeros plus the 4 characters around
    // them.
    EXPECT_EQ(Format("{0:" + std::string(100, '0') + "}", 1), std::string(99, '0') + "1");
}

// The argument's type decides which formats apply, so an int must not turn into a double on the
// way in: D3 and X work for integers and are refused for fractions.
TEST(FormatTest, FormatNumber) {
    EXPECT_EQ(FormatNumber(1234567.0, "N0"), "1,234,567");
    EXPECT_EQ(FormatNumber(2.5, "F0"), "3");
    EXPECT_EQ(FormatNumber(0.1f, ""), "0.1");
    EXPECT_EQ(FormatNumber(5, "00"), "05");
    EXPECT_EQ(FormatNumber(5, "D3"), "005");  // integers keep integer formats
    EXPECT_EQ(FormatNumber(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(FormatNumber(1.5, "Q"), "1.5");  // a format that does not apply gives the plain text
    EXPECT_EQ(TryFormatValue(1.5, "Q"), std::nullopt);
    EXPECT_EQ(TryFormatValue(1.5, "0.0"), "1.5");
}

// A locale whose decimal point is ',' and group separator '.': the output must not change.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits, so this facet would write 1234567
    // as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatTest, IndependentOfTheLocale) {
    const std::string expected = "1,234,567.50|0.1|1,235|3";
    auto formatAll = [] { return Format("{0:N2}|{1}|{2:#,0}|{3:F0}", 1234567.5, 0.1, 1234.5, 2.5); };
    EXPECT_EQ(formatAll(), expected);

    // The locale object takes ownership of the facet, so nothing here deletes it. A locale built
    // this way has no name, so its effect on the C library's locale is up to the implementation;
    // the loop below therefore sets that one separately.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(formatAll(), expected);
    std::locale::global(previous);

    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        // Copied into a string because setlocale returns a pointer to storage that the next call
        // may overwrite.
        const std::string before = std::setlocale(LC_ALL, nullptr);
        // A locale that is not installed is skipped, so on a machine with none of them the C++
        // locale check above is the one that counts.
        if (std::setlocale(LC_ALL, name) == nullptr) continue;
        EXPECT_EQ(formatAll(), expected) << name;
        std::setlocale(LC_ALL, before.c_str());
    }
}

}  // namespace
}  // namespace engine
