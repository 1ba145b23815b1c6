/*
 * Checks how RichTextParser splits marked-up text into styled runs, which tags it reports as
 * problems, and how it reads colours. The table test flattens the parsed runs into one string
 * through Describe, so a whole result is compared at once. A tag the parser rejects stays in the
 * text as written and adds a problem.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichTextParser.h"

namespace {

using engine::RichTextParser;
using engine::TextRun;

// A compact picture of the runs: text|flags per run, flags b u n, #rrggbbaa, @size, [sprite].
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (!out.empty()) out += " / ";
        // A sprite index of 0 or more marks a sprite run, which is shown by its index in place of
        // text.
        out += r.sprite >= 0 ? "[" + std::to_string(r.sprite) + "]" : r.text;
        if (r.style.bold) out += " b";
        if (r.style.underline) out += " u";
        if (r.style.noBreak) out += " n";
        if (r.style.hasColor) {
            char hex[16];
            // Adding 0.5 rounds to the nearest byte instead of truncating. The output is ten
            // characters and a terminator, which fits the buffer of 16.
            std::snprintf(hex, sizeof hex, " #%02x%02x%02x%02x", int(r.style.color.r * 255 + 0.5f),
                          int(r.style.color.g * 255 + 0.5f), int(r.style.color.b * 255 + 0.5f),
                          int(r.style.color.a * 255 + 0.5f));
            out += hex;
        }
        // The size is printed when it differs from 20, the base size passed to Parse below. The
        // two must be changed together, or every run would show a size.
        if (r.style.size != 20.0f) out += " @" + std::to_string(static_cast<int>(r.style.size));
    }
    return out;
}

TEST(RichText, TagsBecomeRuns) {
    struct Case {
        const char* source;
        const char* runs;
        int problems;
    };
    // Closing a tag restores the value that was active before it, so red returns once blue ends. A
    // percentage is taken of the base size: 50% of 20 is 10. A rejected opening tag leaves its
    // closing tag without a partner, so the pair counts as two problems, while a "<" that never
    // gets its ">" is plain text and counts as none.
    const Case cases[] = {
        {"plain", "plain", 0},
        {"<b>Bold</b> text", "Bold b /  text", 0},
        {"<u>under</u>", "under u", 0},
        {"<color=#FF000080>half red</color>", "half red #ff000080", 0},
        {"<color=#00ff00>green</color>", "green #00ff00ff", 0},
        {"<color=orange>o</color><color=grey>g</color>", "o #ff8000ff / g #808080ff", 0},
        {"<color=red>a<color=blue>b</color>c</color>d", "a #ff0000ff / b #0000ffff / c #ff0000ff / d", 0},
        {"<b><color=red>x</b>y</color>", "x b #ff0000ff / y #ff0000ff", 0},  // each kind nests on its own
        {"<size=30>big</size><size=50%>small</size>", "big @30 / small @10", 0},
        {"<sprite=0> 1,500", "[0] /  1,500", 0},
        {"<nobr>Mk II</nobr> wagon", "Mk II n /  wagon", 0},
        {"line\\nbreak", "line\nbreak", 0},
        {"a < b and c > d", "a < b and c > d", 1},  // "< b and c >" is an unknown tag
        {"<i>not ours</i>", "<i>not ours</i>", 2},
        {"<color=#12>x</color>", "<color=#12>x</color>", 2},  // malformed colour, then a stray close
        {"<size=abc>x", "<size=abc>x", 1},
        {"<sprite=-1><sprite=x>", "<sprite=-1><sprite=x>", 2},
        {"</b>stray", "</b>stray", 1},
        {"<b=1>x", "<b=1>x", 1},
        {"5 <<b>bold</b>", "5 < / bold b", 0},
        {"open <b", "open <b", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        engine::RichTextResult result = RichTextParser::Parse(c.source, 20.0f);
        EXPECT_EQ(Describe(result.runs), c.runs);
        EXPECT_EQ(static_cast<int>(result.problems.size()), c.problems);
    }
}

TEST(RichText, PlainModeKeepsTagsAndPlainTextDropsThem) {
    // The false argument turns tag handling off, so the source comes back as a single unstyled
    // run.
    engine::RichTextResult raw = RichTextParser::Parse("<b>x</b>", 20.0f, false);
    ASSERT_EQ(raw.runs.size(), 1u);
    EXPECT_EQ(raw.runs[0].text, "<b>x</b>");
    EXPECT_FALSE(raw.runs[0].style.bold);
    engine::RichTextResult rich = RichTextParser::Parse("<sprite=0> <color=green>250</color> cash", 20.0f);
    // The sprite contributes no characters, but the space after it is ordinary text and remains.
    EXPECT_EQ(RichTextParser::PlainText(rich.runs), " 250 cash");
}

// A parsed colour is optional: short hex and names in either case give a value, while a wrong
// digit count, non-hex digits or an unknown name give none.
TEST(RichText, ColourValues) {
    EXPECT_EQ(RichTextParser::ParseColor("#fff"), glm::vec4(1.0f));
    EXPECT_EQ(RichTextParser::ParseColor("White"), glm::vec4(1.0f));
    EXPECT_FALSE(RichTextParser::ParseColor("#12345"));
    EXPECT_FALSE(RichTextParser::ParseColor("#GG0000"));
    EXPECT_FALSE(RichTextParser::ParseColor("purple"));
}

}  // namespace
