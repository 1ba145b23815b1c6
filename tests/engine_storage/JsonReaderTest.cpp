// JsonReader: reading content members with their defaults, and complaints that name the file
// and the JSON path of the value.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"
#include "support/LogCatcher.h"

namespace {

using engine::JsonArray;
using engine::JsonObject;
using engine::JsonReader;
using enginetest::LogCatcher;

// Feeds small JSON texts through a JsonReader and compares both the value read and the complaint
// raised. A table drives one parameterised test: each row carries a document, a function that
// reads from the root view, the expected text and the expected complaint. Views report members
// nobody asked for when they are destroyed, so a reading must be over and its views gone before
// the log is inspected. Three separate tests then cover a root of the wrong type, moving a view,
// and telling a value read from a fallback.
enum class Color { Red, Green };

// Matching is exact and case-sensitive. The empty result is what makes ReadName and RequireName
// complain about an unknown name and keep their default, as "Blue" does in the table.
std::optional<Color> ColorFromName(std::string_view name) {
    if (name == "Red") return Color::Red;
    if (name == "Green") return Color::Green;
    return std::nullopt;
}

// Turns a vector into text so that vector rows fit the same string result as the others. Expected
// values go through this function too, so both sides carry the same six decimals: 2.5 becomes
// "2.500000" in each.
std::string Text(const glm::vec3& v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

// One row of the table. Every read function returns text, so that rows reading numbers, flags,
// vectors and names can share one test body.
struct ReaderCase {
    const char* label;
    const char* document;
    // Reads from the root and gives back what it read, as text.
    std::function<std::string(JsonObject&)> read;
    std::string result;
    const char* logged;  // the whole complaint after the label, or "" for none
};

// GoogleTest finds this by argument lookup and prints the label in a failure message; without it
// the struct would appear as raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.label; }

class JsonReaderCases : public ::testing::TestWithParam<ReaderCase> {};

// Runs one row. At most one complaint is expected per row, and it has to reach the log and the
// problem list alike.
TEST_P(JsonReaderCases, ReadsOrKeepsTheDefaultAndNamesThePath) {
    const ReaderCase& c = GetParam();
    LogCatcher log;
    std::vector<std::string> problems;
    std::string result;
    {
        // Declaration order matters in this block: locals are destroyed in reverse, so the root
        // view goes first and can still report unknown members while the document and the reader
        // are alive.
        JsonReader reader("Content", "data.json", &problems);
        std::optional<nlohmann::json> document = engine::ParseJson(c.document, nullptr);
        ASSERT_TRUE(document.has_value()) << c.document;
        std::optional<JsonObject> root = reader.Root(*document);
        ASSERT_TRUE(root.has_value());
        // Child views opened by the row's function end inside this call; the root view ends at the
        // closing brace. Checking the log any earlier would miss the unknown-member warnings.
        result = c.read(*root);
    }
    EXPECT_EQ(result, c.result);
    if (std::string(c.logged).empty()) {
        EXPECT_TRUE(log.lines.empty()) << log.All();
        EXPECT_TRUE(problems.empty());
    } else {
        // Exactly one line, so a value that is complained about twice fails just like one that is
        // passed over in silence. The assertion also stops the test before problems[0] is touched
        // on an empty list.
        ASSERT_EQ(log.lines.size(), 1u) << log.All();
        EXPECT_TRUE(log.Contains("Content", c.logged)) << log.All();
        ASSERT_EQ(problems.size(), 1u);
        // The list receives the complaint without the "Content" label, which is why the rows leave
        // the label out.
        EXPECT_EQ(problems[0], c.logged);
    }
}

// Defaults differ from the values in the documents, so a result shows which of the two came back.
// Where a value is refused, the default is returned unchanged and never a clamped or converted
// form of the value.
const ReaderCase kReaderCases[] = {
    // Plain members.
    {"PresentMember", R"({"speed": 12})", [](JsonObject& o) { return std::to_string(o.Read("speed", 3)); },
     "12", ""},
    {"MissingMemberKeepsDefaultQuietly", R"({})",
     [](JsonObject& o) { return std::to_string(o.Read("speed", 3)); }, "3", ""},
    {"NullMemberReadsAsMissing", R"({"speed": null})",
     [](JsonObject& o) { return std::to_string(o.Read("speed", 3)); }, "3", ""},
    {"MissingRequiredMemberKeepsDefaultAndLogs", R"({})",
     [](JsonObject& o) { return std::to_string(o.Require("speed", 3)); }, "3",
     "data.json: /speed: missing, expected a whole number"},
    {"WrongTypeKeepsDefaultAndLogs", R"({"speed": "fast"})",
     [](JsonObject& o) { return std::to_string(o.Read("speed", 3)); }, "3",
     "data.json: /speed: expected a whole number, found \"fast\""},
    {"FractionIsNotAWholeNumber", R"({"speed": 2.5})",
     [](JsonObject& o) { return std::to_string(o.Read("speed", 3)); }, "3",
     "data.json: /speed: expected a whole number, found 2.5"},
    {"WrongTypeBool", R"({"on": 1})",
     [](JsonObject& o) { return std::string(o.Read("on", false) ? "y" : "n"); }, "n",
     "data.json: /on: expected true or false, found 1"},
    {"StringLiteralDefault", R"({"name": 5})", [](JsonObject& o) { return o.Read("name", "none"); }, "none",
     "data.json: /name: expected a text, found 5"},
    {"Vector", R"({"at": [1, 2.5, -3]})", [](JsonObject& o) { return Text(o.Read("at", glm::vec3(0.0f))); },
     Text({1.0f, 2.5f, -3.0f}), ""},
    {"ShortVectorKeepsDefault", R"({"at": [1, 2]})",
     [](JsonObject& o) { return Text(o.Read("at", glm::vec3(7.0f))); }, Text(glm::vec3(7.0f)),
     "data.json: /at: expected 3 numbers, found [1,2]"},
    {"Pair", R"({"range": [0.5, 0.75]})",
     [](JsonObject& o) {
         // The float arguments of make_pair fix the type to a pair of floats. Both 0.5 and 0.75
         // are exact in binary, so no rounding enters the comparison.
         auto r = o.Read("range", std::make_pair(0.0f, 0.0f));
         return std::to_string(r.first) + ".." + std::to_string(r.second);
     },
     std::to_string(0.5f) + ".." + std::to_string(0.75f), ""},
    // Ranges.
    {"InsideTheRange", R"({"level": 10})",
     [](JsonObject& o) {
         // Bounds are inclusive: 10 is the upper end of 1..10 and is accepted.
         return std::to_string(o.Read("level", 1, {1, 10}));
     },
     "10", ""},
    {"AboveTheRange", R"({"level": 11})",
     [](JsonObject& o) {
         // 11 gives the default 1, not the nearest bound 10.
         return std::to_string(o.Read("level", 1, {1, 10}));
     },
     "1", "data.json: /level: 11 is outside 1..10"},
    {"BelowAFloatRange", R"({"ratio": -0.5})",
     [](JsonObject& o) {
         // -0.5 falls back to 0.25 rather than to the lower bound 0. The bounds of a float range
         // are printed with a decimal point, as 0.0..1.0.
         return std::to_string(o.Read("ratio", 0.25f, {0.0f, 1.0f}));
     },
     std::to_string(0.25f), "data.json: /ratio: -0.5 is outside 0.0..1.0"},
    {"RequiredOutsideTheRange", R"({"level": 0})",
     [](JsonObject& o) {
         // The member is present, so Require complains about the range and not about a missing
         // member.
         return std::to_string(o.Require("level", 1, {1, 10}));
     },
     "1", "data.json: /level: 0 is outside 1..10"},
    // The ranges of the types themselves.
    {"WholeFloatReadsAsAnInteger", R"({"speed": 2.0})",
     [](JsonObject& o) { return std::to_string(o.Read("speed", 3)); }, "2", ""},
    {"IntegerBeyondItsType", R"({"speed": 4294967297})",
     [](JsonObject& o) { return std::to_string(o.Read("speed", 3)); }, "3",
     "data.json: /speed: 4294967297 is outside -2147483648..2147483647"},
    {"WholeFloatBeyondItsType", R"({"speed": -3e9})",
     [](JsonObject& o) { return std::to_string(o.Read("speed", 3)); }, "3",
     "data.json: /speed: -3000000000.0 is outside -2147483648..2147483647"},
    {"NegativeIntoUnsigned", R"({"count": -1})",
     [](JsonObject& o) { return std::to_string(o.Read("count", 7u)); }, "7",
     "data.json: /count: -1 is outside 0..4294967295"},
    {"BeyondAShort", R"({"small": 40000})",
     [](JsonObject& o) { return std::to_string(o.Read<short>("small", 1)); }, "1",
     "data.json: /small: 40000 is outside -32768..32767"},
    {"NumberBeyondAFloat", R"({"ratio": 1e39})",
     [](JsonObject& o) { return std::to_string(o.Read("ratio", 0.25f)); }, std::to_string(0.25f),
     "data.json: /ratio: 1e+39 is outside -3.4028235e+38..3.4028235e+38"},
    {"RequiredBeyondItsType", R"({"level": 18446744073709551615})",
     [](JsonObject& o) {
         // 18446744073709551615 is 2^64 - 1. The limits of int are tested before the caller's
         // range, so the complaint names the former and not 1..10.
         return std::to_string(o.Require("level", 1, {1, 10}));
     },
     "1", "data.json: /level: 18446744073709551615 is outside -2147483648..2147483647"},
    {"ListElementBeyondItsType", R"({"list": [1, 4294967297]})",
     [](JsonObject& o) {
         // 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits. The -1 in the
         // result proves that the element was refused, while element 0 is still read normally.
         std::optional<JsonArray> list = o.Array("list");
         return std::to_string(list->Read<int>(0).value_or(-1)) + " " +
                std::to_string(list->Read<int>(1).value_or(-1));
     },
     "1 -1", "data.json: /list/1: 4294967297 is outside -2147483648..2147483647"},
    // Names.
    {"KnownName", R"({"paint": "Green"})",
     [](JsonObject& o) {
         // Green differs from the default Red, so "G" can only come from a successful lookup.
         return std::string(o.ReadName("paint", Color::Red, ColorFromName) == Color::Green ? "G" : "R");
     },
     "G", ""},
    {"UnknownNameKeepsDefault", R"({"paint": "Blue"})",
     [](JsonObject& o) {
         // The member holds a text, but ColorFromName has no colour for it, so the default stays
         // and the complaint quotes the name.
         return std::string(o.ReadName("paint", Color::Red, ColorFromName) == Color::Green ? "G" : "R");
     },
     "R", "data.json: /paint: unknown name \"Blue\""},
    {"MissingRequiredName", R"({})",
     [](JsonObject& o) {
         // Nothing is there to look up, so the complaint speaks of the missing text and not of an
         // unknown name.
         return std::string(o.RequireName("paint", Color::Red, ColorFromName) == Color::Green ? "G" : "R");
     },
     "R", "data.json: /paint: missing, expected a text"},
    // Unknown members.
    {"UnknownMemberWarns", R"({"speed": 1, "sped": 2})",
     [](JsonObject& o) { return std::to_string(o.Read("speed", 0)); }, "1",
     "data.json: /sped: unknown member, ignored"},
    {"HasMakesAMemberKnown", R"({"flag": true})",
     [](JsonObject& o) { return std::string(o.Has("flag") ? "y" : "n"); }, "y", ""},
    {"UnknownMembersAllowed", R"({"speed": 1, "later": {"x": 1}})",
     [](JsonObject& o) {
         // Without this call, "later" would be reported as unknown when the root view ends.
         o.AllowUnknown();
         return std::to_string(o.Read("speed", 0));
     },
     "1", ""},
    {"AllowUnknownReachesChildren", R"({"inner": {"x": 1, "extra": 2}})",
     [](JsonObject& o) {
         // Has to come before the child is opened: the child view is a temporary that ends with
         // the return expression, and would already have warned about "extra" by then.
         o.AllowUnknown();
         return std::to_string(o.Object("inner")->Read("x", 0));
     },
     "1", ""},
    {"NameWithSlashAndTildeIsEscaped", R"({"a/b~c": 1})", [](JsonObject&) { return std::string(); }, "",
     "data.json: /a~1b~0c: unknown member, ignored"},
    // Nested objects and lists.
    {"NestedObjectPath", R"({"garage": {"door": {"width": "wide"}}})",
     [](JsonObject& o) {
         // Each step down adds a segment to the path, so the complaint reads /garage/door/width
         // although the last view is asked only for "width".
         std::optional<JsonObject> garage = o.Object("garage");
         std::optional<JsonObject> door = garage->Object("door");
         return std::to_string(door->Read("width", 2.0f));
     },
     std::to_string(2.0f), "data.json: /garage/door/width: expected a number, found \"wide\""},
    {"UnknownMemberInNestedObject", R"({"garage": {"door": {"widht": 1}}})",
     [](JsonObject& o) {
         std::optional<JsonObject> garage = o.Object("garage");
         std::optional<JsonObject> door = garage->Object("door");
         // "width" is absent and optional, so the default 2 comes back quietly. The single
         // complaint is about "widht", raised when the door view is destroyed on return.
         return std::to_string(door->Read("width", 2));
     },
     "2", "data.json: /garage/door/widht: unknown member, ignored"},
    {"ObjectOfTheWrongType", R"({"garage": [1]})",
     [](JsonObject& o) { return std::string(o.Object("garage") ? "y" : "n"); }, "n",
     "data.json: /garage: expected an object, found [1]"},
    {"ListOfTheWrongType", R"({"bays": {}})",
     [](JsonObject& o) { return std::string(o.Array("bays") ? "y" : "n"); }, "n",
     "data.json: /bays: expected a list, found {}"},
    {"ObjectInAList", R"({"garage": {"saleBays": [{}, {}, {"position": [1, 2]}]}})",
     [](JsonObject& o) {
         std::optional<JsonObject> garage = o.Object("garage");
         std::optional<JsonArray> bays = garage->Array("saleBays");
         // Indexes count from 0, in the call as in the path. Elements 0 and 1 are never opened and
         // cause no complaint.
         std::optional<JsonObject> bay = bays->Object(2);
         return Text(bay->Read("position", glm::vec3(0.0f)));
     },
     Text(glm::vec3(0.0f)), "data.json: /garage/saleBays/2/position: expected 3 numbers, found [1,2]"},
    {"ListInAList", R"({"grid": [[1, 2], [3, "x"]]})",
     [](JsonObject& o) {
         std::optional<JsonArray> grid = o.Array("grid");
         std::optional<JsonArray> row = grid->Array(1);
         // Row 1 is [3, "x"]: element 0 reads as 3, and element 1 fails and becomes -1, under the
         // path /grid/1/1.
         return std::to_string(row->Read<int>(0).value_or(-1)) + " " +
                std::to_string(row->Read<int>(1).value_or(-1));
     },
     "3 -1", "data.json: /grid/1/1: expected a whole number, found \"x\""},
    {"ElementNotAnObject", R"({"list": [{}, 4]})",
     [](JsonObject& o) { return std::string(o.Array("list")->Object(1) ? "y" : "n"); }, "n",
     "data.json: /list/1: expected an object, found 4"},
};

// The labels become test names, so they have to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Members, JsonReaderCases, ::testing::ValuesIn(kReaderCases),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(JsonReader, TopThatIsNotAnObjectIsComplainedAboutAtTheRoot) {
    LogCatcher log;
    // The problem list is optional; ProblemCount works without it.
    JsonReader reader("Content", "data.json");
    EXPECT_FALSE(reader.Root(nlohmann::json::array()).has_value());
    EXPECT_EQ(reader.ProblemCount(), 1);
    EXPECT_TRUE(log.Contains("Content", "data.json: /: expected an object, found []")) << log.All();
}

TEST(JsonReader, UnknownMembersAreWarnedOnceWhenTheViewIsFinishedOrMoved) {
    LogCatcher log;
    JsonReader reader("Content", "data.json");
    // nlohmann reads a brace list of pairs that each start with a string as an object, so this is
    // {"known":1,"stray":2} and not a list of lists.
    const nlohmann::json document = {{"known", 1}, {"stray", 2}};
    {
        JsonObject view(reader, document, "/here");
        // Marks "known" as asked for. The mark has to travel with the move below, or the new view
        // would warn about "known" as well and the count would be 2.
        view.Read("known", 0);
        JsonObject moved(std::move(view));  // the moved-from view stays quiet
        moved.WarnUnknown();
        EXPECT_EQ(reader.ProblemCount(), 1);
    }  // and the destructor does not warn again
    // Both views are gone by now, so this catches a second warning from either destructor.
    EXPECT_EQ(reader.ProblemCount(), 1);
    EXPECT_EQ(log.Count("data.json: /here/stray: unknown member"), 1u) << log.All();
}

TEST(JsonReader, FindAndNeedTellAReadFromAFallback) {
    LogCatcher log;
    JsonReader reader("Content", "data.json");
    // "a" is 0 on purpose: a caller comparing with a default of 0 could not tell it from a failed
    // read, while the optional can.
    const nlohmann::json document = {{"a", 0}, {"b", "x"}};
    JsonObject view(reader, document, "");
    EXPECT_EQ(view.Find<int>("a"), 0);
    EXPECT_EQ(view.Find<int>("b"), std::nullopt);
    // Find treats a missing member as normal and stays quiet, so the count below still holds only
    // the wrong type of "b".
    EXPECT_EQ(view.Find<int>("c"), std::nullopt);
    EXPECT_EQ(reader.ProblemCount(), 1);
    // Need on the same missing member also gives an empty result, but counts a problem.
    EXPECT_EQ(view.Need<int>("c"), std::nullopt);
    EXPECT_EQ(reader.ProblemCount(), 2);
    EXPECT_TRUE(log.Contains("data.json: /c: missing, expected a whole number")) << log.All();
}

}  // namespace
