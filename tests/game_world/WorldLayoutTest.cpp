// The world layout reader: what it keeps, and how it reports damaged content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Location/WorldLayout.h"
#include "engine/storage/JsonRecord.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

using enginetest::LogCatcher;

TEST(WorldLayoutTest, ReadsTheTreeWithPosesPartsAndMarkers) {
    LogCatcher log;
    WorldLayout layout;
    // One document uses nearly every kind of member the reader knows, on nodes at two depths.
    // Camera, pose, boxes, parts, hidden parts, markers and floors are each given values that
    // differ from one another, so a mix-up of two members shows.
    ASSERT_TRUE(layout.Parse(R"({
        "camera": {"position": [1, 2, 3], "lookAt": [4, 5, 6], "fieldOfView": 55},
        "objects": [
          {"name": "Shop", "template": "Visual/Garage", "position": [10, 0, -2], "heading": 90,
           "solids": [{"center": [0, 1, 0], "size": [2, 2, 2]}],
           "parts": [{"child": "Door", "center": [0, 1, 0], "size": [1, 2, 0.1]}], "hide": ["Shutter"],
           "children": [
             {"name": "Bay", "marker": "SaleBay", "size": [2.5, 2, 5], "active": false},
             {"name": "Area", "marker": "Region", "region": "District",
              "trigger": {"center": [0, 5, 0], "size": [10, 10, 10]}},
             {"name": "Floor", "floors": [{"center": [0, 0.1, 0], "size": [4, 6], "thickness": 0.2}]}
           ]}
        ]})",
                             "test"));
    // No problems means that the reader knew every key in the text and accepted every value.
    EXPECT_EQ(layout.ProblemCount(), 0);
    EXPECT_EQ(layout.Camera().position, glm::vec3(1, 2, 3));
    EXPECT_EQ(layout.Camera().lookAt, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(layout.Camera().fieldOfView, 55.0f);
    ASSERT_EQ(layout.Objects().size(), 1u);
    // A reference into the layout's own list, so it must not be used after another Parse.
    const WorldNode& shop = layout.Objects()[0];
    EXPECT_EQ(shop.templateName, "Visual/Garage");
    EXPECT_EQ(shop.position, glm::vec3(10, 0, -2));
    EXPECT_FLOAT_EQ(shop.heading, 90.0f);
    ASSERT_EQ(shop.solids.size(), 1u);
    EXPECT_EQ(shop.solids[0].size, glm::vec3(2, 2, 2));
    ASSERT_EQ(shop.partSolids.size(), 1u);
    EXPECT_EQ(shop.partSolids[0].child, "Door");
    // The exact comparison works because 0.1 from the text, stored as a float, has to be the same
    // value as the literal 0.1f.
    EXPECT_EQ(shop.partSolids[0].box.size, glm::vec3(1, 2, 0.1f));
    EXPECT_EQ(shop.hiddenParts, std::vector<std::string>{"Shutter"});
    ASSERT_EQ(shop.children.size(), 3u);
    EXPECT_EQ(shop.children[0].marker, "SaleBay");
    EXPECT_FALSE(shop.children[0].active);
    EXPECT_EQ(shop.children[0].size, glm::vec3(2.5f, 2, 5));
    ASSERT_TRUE(shop.children[1].trigger.has_value());
    EXPECT_EQ(shop.children[1].trigger->center, glm::vec3(0, 5, 0));
    EXPECT_EQ(shop.children[1].region, "District");
    ASSERT_EQ(shop.children[2].floors.size(), 1u);
    // A floor's size has two numbers because its height is given separately as thickness, while
    // solids and triggers take three.
    EXPECT_EQ(shop.children[2].floors[0].size, glm::vec2(4, 6));
    EXPECT_FLOAT_EQ(shop.children[2].floors[0].thickness, 0.2f);
    // Only Shop has a template; the children without one must not add empty names to the list.
    EXPECT_EQ(layout.TemplateNames(), std::vector<std::string>{"Visual/Garage"});
}

// Damaged values: each is logged with the file and its JSON path, and costs only itself.
struct BadValueCase {
    // Used as the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores only.
    const char* label;
    // Inserted as it stands in front of a second object, so it must be complete JSON without a
    // trailing comma.
    const char* object;   // the JSON of objects[0]
    const char* logPart;  // expected in the log line right after "bad.json: "
};

class WorldLayoutBadValueTest : public ::testing::TestWithParam<BadValueCase> {};

// Puts the damaged object first and an intact one named Next behind it. Parse must still succeed,
// log the damage under the right path, and read Next with its position unchanged. Because the
// damaged object comes first, each expected path starts with /objects/0.
TEST_P(WorldLayoutBadValueTest, LogsWhereAndKeepsTheRest) {
    LogCatcher log;
    WorldLayout layout;
    const std::string text = std::string(R"({"objects": [)") + GetParam().object +
                             R"(, {"name": "Next", "position": [1, 2, 3]}]})";
    ASSERT_TRUE(layout.Parse(text, "bad.json"));
    // At least one problem, not exactly one, since a case is only held to the one log line it
    // names.
    EXPECT_GE(layout.ProblemCount(), 1);
    const std::string expected = std::string("bad.json: ") + GetParam().logPart;
    EXPECT_TRUE(log.ContainsAll({"WorldLayout > ", expected})) << "log lines:\n" << log.All();
    // Both objects stay in the list, even the one without a name, so a damaged object does not
    // shift the numbers of those behind it.
    ASSERT_EQ(layout.Objects().size(), 2u);
    EXPECT_EQ(layout.Objects()[1].position, glm::vec3(1, 2, 3));
}

// The cases cover unknown keys at several depths, values of the wrong type or length, unknown
// names and missing required members. The path in the expected text follows the nesting of the
// JSON: the misspelled sise in the first child gives /objects/0/children/0/sise. Some expected
// texts stop early and leave out the value found, as only that part has to appear in the log.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldLayoutBadValueTest,
    ::testing::Values(
        BadValueCase{"UnknownKey", R"({"name": "A", "colour": "red"})", "/objects/0/colour: unknown member"},
        BadValueCase{"UnknownKeyInChild", R"({"name": "A", "children": [{"name": "B", "sise": [1, 1, 1]}]})",
                     "/objects/0/children/0/sise: unknown member"},
        BadValueCase{"UnknownKeyInBox",
                     R"({"name": "A", "solids": [{"size": [1, 1, 1], "centre": [0, 0, 0]}]})",
                     "/objects/0/solids/0/centre: unknown member"},
        BadValueCase{"ShortPosition", R"({"name": "A", "position": [1, 2]})",
                     "/objects/0/position: expected 3 numbers, found [1,2]"},
        BadValueCase{"TextHeading", R"({"name": "A", "heading": "north"})",
                     "/objects/0/heading: expected a number, found \"north\""},
        BadValueCase{"TextThickness", R"({"name": "A", "floors": [{"size": [1, 1], "thickness": "thin"}]})",
                     "/objects/0/floors/0/thickness: expected a number"},
        BadValueCase{"NumberActive", R"({"name": "A", "active": 1})",
                     "/objects/0/active: expected true or false, found 1"},
        BadValueCase{"UnknownMarker", R"({"name": "A", "marker": "Helipad"})",
                     "/objects/0/marker: unknown name \"Helipad\""},
        BadValueCase{"UnknownRegion", R"({"name": "A", "region": "Moon"})",
                     "/objects/0/region: unknown name \"Moon\""},
        BadValueCase{"BoxWithoutSize", R"({"name": "A", "solids": [{"center": [0, 0, 0]}]})",
                     "/objects/0/solids/0/size: missing, expected 3 numbers"},
        BadValueCase{"SolidsNotAList", R"({"name": "A", "solids": {"size": [1, 1, 1]}})",
                     "/objects/0/solids: expected a list"},
        BadValueCase{"FloorWithoutSize", R"({"name": "A", "floors": [{"center": [0, 0, 0]}]})",
                     "/objects/0/floors/0/size: missing, expected 2 numbers"},
        BadValueCase{"PartWithoutChild", R"({"name": "A", "parts": [{"size": [1, 1, 1]}]})",
                     "/objects/0/parts/0/child: missing, expected a text"},
        BadValueCase{"HiddenPartNotText", R"({"name": "A", "hide": ["Door", 7]})",
                     "/objects/0/hide/1: expected a text, found 7"},
        BadValueCase{"ChildNotAnObject", R"({"name": "A", "children": ["B"]})",
                     "/objects/0/children/0: expected an object, found \"B\""},
        BadValueCase{"NoName", R"({"position": [0, 0, 0]})", "/objects/0/name: an object needs a name"}),
    [](const ::testing::TestParamInfo<BadValueCase>& p) { return p.param.label; });

// Damaged values outside the objects: the camera, the sun and the top level.
TEST(WorldLayoutTest, DamagedTopLevelValuesAreLoggedWithTheirPath) {
    struct Case {
        // Ends with its own comma, because the text is glued together as an opening brace, these
        // members and then the objects list.
        const char* members;  // put before "objects"
        const char* logPart;
    };
    // The second case differs from the real key lookAt only in one capital letter, so it also
    // shows that keys are matched by case.
    const Case cases[] = {
        {R"("camera": {"fieldOfView": 500},)", "t.json: /camera/fieldOfView: 500 is outside 1.0..179.0"},
        {R"("camera": {"lookat": [0, 0, 0]},)", "t.json: /camera/lookat: unknown member"},
        {R"("camera": [1, 2, 3],)", "t.json: /camera: expected an object"},
        {R"("sun": {"direction": "down"},)", "t.json: /sun/direction: expected 3 numbers"},
        {R"("weather": "rain",)", "t.json: /weather: unknown member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        LogCatcher log;
        WorldLayout layout;
        ASSERT_TRUE(layout.Parse(std::string("{") + c.members + R"("objects": []})", "t.json"));
        // Exactly one problem: a section of the wrong type must not cause further messages about
        // the members it lacks.
        EXPECT_EQ(layout.ProblemCount(), 1) << log.All();
        EXPECT_TRUE(log.Contains("WorldLayout", c.logPart)) << log.All();
        // None of the cases supplies a usable field of view, so the default of a fresh WorldView
        // must remain. For the first case this means that the rejected 500 does not reach the
        // camera.
        EXPECT_FLOAT_EQ(layout.Camera().fieldOfView, WorldView().fieldOfView);
    }
}

TEST(WorldLayoutTest, ObjectsNameTheirFileAndPathForTheBuilder) {
    LogCatcher log;
    WorldLayout layout;
    ASSERT_TRUE(layout.Parse(R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})",
                             "world.json"));
    ASSERT_EQ(layout.Objects().size(), 2u);
    ASSERT_EQ(layout.Objects()[1].children.size(), 1u);
    // The text is put together from the file name given to Parse, the JSON path and the object's
    // name. The builder has only the nodes and no JSON, so this is how its messages can point back
    // into the file.
    EXPECT_EQ(layout.Objects()[1].children[0].where, "world.json: /objects/1/children/0 'C'");
    // A clean text must leave the log completely empty, not just free of errors.
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

TEST(WorldLayoutTest, UnknownKeyKeepsTheObjectsOtherValues) {
    LogCatcher log;
    WorldLayout layout;
    ASSERT_TRUE(layout.Parse(R"({"objects": [{"name": "A", "colour": "red", "position": [4, 5, 6]}]})", "t"));
    ASSERT_EQ(layout.Objects().size(), 1u);
    // The position stands behind the unknown key in the text, so this also shows that reading goes
    // on after the complaint.
    EXPECT_EQ(layout.Objects()[0].position, glm::vec3(4, 5, 6));
}

TEST(WorldLayoutTest, UnknownMarkerAndRegionAreDropped) {
    LogCatcher log;
    WorldLayout layout;
    ASSERT_TRUE(layout.Parse(R"({"objects": [{"name": "A", "marker": "Helipad", "region": "Moon"}]})", "t"));
    // An unknown name is stored as empty text and the object itself stays.
    EXPECT_TRUE(layout.Objects()[0].marker.empty());
    EXPECT_TRUE(layout.Objects()[0].region.empty());
}

TEST(WorldLayoutTest, RefusesTextThatIsNotAWorld) {
    struct Case {
        const char* text;
        const char* logPart;
    };
    // These are the texts that Parse refuses outright, in contrast to a damaged value, which it
    // logs before it goes on. They are a text that breaks off, a top level that is a list, and an
    // objects member that is not a list.
    const Case cases[] = {
        {R"({"objects": [)", "is not valid JSON"},
        {R"([1, 2, 3])", "has no \"objects\" array"},
        {R"({"objects": {"name": "A"}})", "has no \"objects\" array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCatcher log;
        WorldLayout layout;
        EXPECT_FALSE(layout.Parse(c.text, "broken.json"));
        EXPECT_TRUE(layout.Objects().empty());
        EXPECT_TRUE(log.ContainsAll({"broken.json", c.logPart}));
    }
}

// A world of one object with `levels` levels of children below it, each named after its depth.
std::string NestedWorld(int levels) {
    // The object is left open here so that the loop can add its first child to it.
    std::string text = R"({"objects": [{"name": "L0", "template": "T")";
    // Each round opens one more list and object and leaves them open, and the next loop closes
    // them again. For levels = 1 the result is {"objects": [{"name": "L0", "template": "T",
    // "children": [{"name": "L1"}]}]}.
    for (int i = 1; i <= levels; ++i) text += R"(, "children": [{"name": "L)" + std::to_string(i) + "\"";
    for (int i = 1; i <= levels; ++i) text += "}]";
    return text + "}]}";
}

TEST(WorldLayoutTest, NestingIsReadUpToTheReadersBoundAndRefusedBeyond) {
    {
        // The deepest tree the bound lets through: 3 levels of document, 2 for each child level.
        constexpr int kLevels = (engine::kMaxJsonDepth - 3) / 2;
        LogCatcher log;
        WorldLayout layout;
        ASSERT_TRUE(layout.Parse(NestedWorld(kLevels), "deep.json"));
        const WorldNode* node = &layout.Objects().at(0);
        // Follows the only child down from L0. The size is asserted at each step, so a tree cut
        // short fails with the level it ended at instead of reading past an empty list.
        for (int i = 1; i <= kLevels; ++i) {
            ASSERT_EQ(node->children.size(), 1u) << i;
            node = &node->children[0];
        }
        EXPECT_EQ(node->name, "L" + std::to_string(kLevels));
        // The template sits on the outermost object only, so collecting the names has to pass
        // through all the levels without adding anything.
        EXPECT_EQ(layout.TemplateNames(), std::vector<std::string>{"T"});
        EXPECT_TRUE(log.lines.empty()) << log.All();
    }
    struct Case {
        const char* name;
        std::string text;
    };
    // The first two cases nest child objects, one far beyond the bound and one just past it. The
    // third nests bare lists under another key, which shows that the bound applies to the JSON as
    // a whole and not just to children.
    const Case refused[] = {
        {"ChildrenFiveThousandLevels", NestedWorld(5000)},
        {"ChildrenOneLevelTooMany", NestedWorld((engine::kMaxJsonDepth - 3) / 2 + 1)},
        {"PartsFiveThousandLevels",
         R"({"objects": [{"name": "A", "parts": )" + std::string(5000, '[') + std::string(5000, ']') + "}]}"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        LogCatcher log;
        WorldLayout layout;
        EXPECT_FALSE(layout.Parse(c.text, "deep.json"));
        EXPECT_TRUE(layout.Objects().empty());
        // Text nested too deeply is reported as invalid JSON. The 64 is spelled out in the
        // message, so changing engine::kMaxJsonDepth means changing this text too.
        EXPECT_TRUE(log.ContainsAll({"deep.json is not valid JSON", "nested deeper than 64 levels"}))
            << log.All();
    }
}

TEST(WorldLayoutTest, ADamagedFileNamesTheFileAndThePathOfTheBadValue) {
    LogCatcher log;
    storage_test::ScratchDir scratch;
    const std::filesystem::path damaged = scratch.Path() / "damaged_world.json";
    // The stream is a temporary that closes at the end of this statement, so the text is
    // completely on disk before LoadFile opens it.
    std::ofstream(damaged)
        << R"({"objects": [{"name": "Garage", "children": [{"name": "SaleBays", "children": [
        {"name": "Bay0"}, {"name": "Bay1"}, {"name": "Bay2", "marker": "SaleBay", "position": [1, "x", 2]}]}]}]})";
    WorldLayout layout;
    ASSERT_TRUE(layout.LoadFile(damaged.string()));
    EXPECT_EQ(layout.ProblemCount(), 1);
    // The path counts from 0 at each level: the first object is Garage, its first child is
    // SaleBays, and the third child of that is Bay2, hence /objects/0/children/0/children/2.
    EXPECT_TRUE(log.Contains("WorldLayout",
                             "damaged_world.json: /objects/0/children/0/children/2/position: "
                             "expected 3 numbers, found [1,\"x\",2]"))
        << log.All();
    const WorldNode& bay = layout.Objects()[0].children[0].children[2];
    EXPECT_EQ(bay.marker, "SaleBay");
    // One bad number discards the whole position: the result is (0, 0, 0) and not a mix of 1, 0
    // and 2. The marker of the same object is kept.
    EXPECT_EQ(bay.position, glm::vec3(0.0f));
}

TEST(WorldLayoutTest, MissingFileIsLoggedAndRefused) {
    LogCatcher log;
    WorldLayout layout;
    // Unlike a file with damaged values, for which LoadFile returns true, a file that cannot be
    // read makes it return false.
    EXPECT_FALSE(layout.LoadFile("/nonexistent/world.json"));
    EXPECT_TRUE(log.ContainsAll({"cannot read", "/nonexistent/world.json"}));
}

}  // namespace
