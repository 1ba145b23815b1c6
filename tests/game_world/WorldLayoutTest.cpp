// The world layout reader: what it keeps, and how it reports damaged content.

#include <gtest/gtest.h>

#include "Location/WorldLayout.h"
#include "support/LogCatcher.h"

namespace {

using enginetest::LogCatcher;

TEST(WorldLayoutTest, ReadsTheTreeWithPosesPartsAndMarkers) {
    LogCatcher log;
    WorldLayout layout;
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
    EXPECT_EQ(layout.ProblemCount(), 0);
    EXPECT_EQ(layout.Camera().position, glm::vec3(1, 2, 3));
    EXPECT_EQ(layout.Camera().lookAt, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(layout.Camera().fieldOfView, 55.0f);
    ASSERT_EQ(layout.Objects().size(), 1u);
    const WorldNode& shop = layout.Objects()[0];
    EXPECT_EQ(shop.templateName, "Visual/Garage");
    EXPECT_EQ(shop.position, glm::vec3(10, 0, -2));
    EXPECT_FLOAT_EQ(shop.heading, 90.0f);
    ASSERT_EQ(shop.solids.size(), 1u);
    EXPECT_EQ(shop.solids[0].size, glm::vec3(2, 2, 2));
    ASSERT_EQ(shop.partSolids.size(), 1u);
    EXPECT_EQ(shop.partSolids[0].child, "Door");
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
    EXPECT_EQ(shop.children[2].floors[0].size, glm::vec2(4, 6));
    EXPECT_FLOAT_EQ(shop.children[2].floors[0].thickness, 0.2f);
    EXPECT_EQ(layout.TemplateNames(), std::vector<std::string>{"Visual/Garage"});
}

// Damaged values: each is logged with where it is and costs only itself.
struct BadValueCase {
    const char* label;
    const char* object;   // the JSON of objects[0]
    const char* logPart;  // expected in the log line, besides the location
};

class WorldLayoutBadValueTest : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(WorldLayoutBadValueTest, LogsWhereAndKeepsTheRest) {
    LogCatcher log;
    WorldLayout layout;
    const std::string text = std::string(R"({"objects": [)") + GetParam().object +
                             R"(, {"name": "Next", "position": [1, 2, 3]}]})";
    ASSERT_TRUE(layout.Parse(text, "bad.json"));
    EXPECT_GE(layout.ProblemCount(), 1);
    EXPECT_TRUE(log.ContainsAll({"WorldLayout", "bad.json", "objects[0]", GetParam().logPart}))
        << "log lines: " << (log.lines.empty() ? "" : log.lines.front());
    ASSERT_EQ(layout.Objects().size(), 2u);
    EXPECT_EQ(layout.Objects()[1].position, glm::vec3(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldLayoutBadValueTest,
    ::testing::Values(
        BadValueCase{"UnknownKey", R"({"name": "A", "colour": "red"})", "unknown key 'colour'"},
        BadValueCase{"UnknownKeyInChild", R"({"name": "A", "children": [{"name": "B", "sise": [1, 1, 1]}]})",
                     "children[0] 'B': unknown key 'sise'"},
        BadValueCase{"ShortPosition", R"({"name": "A", "position": [1, 2]})",
                     "'position' must be three numbers"},
        BadValueCase{"TextHeading", R"({"name": "A", "heading": "north"})", "'heading' must be a number"},
        BadValueCase{"TextThickness", R"({"name": "A", "floors": [{"size": [1, 1], "thickness": "thin"}]})",
                     "floors[0]: 'thickness' must be a number"},
        BadValueCase{"UnknownMarker", R"({"name": "A", "marker": "Helipad"})", "unknown marker 'Helipad'"},
        BadValueCase{"UnknownRegion", R"({"name": "A", "region": "Moon"})", "unknown region 'Moon'"},
        BadValueCase{"BoxWithoutSize", R"({"name": "A", "solids": [{"center": [0, 0, 0]}]})",
                     "a box needs a \"size\""},
        BadValueCase{"FloorWithoutSize", R"({"name": "A", "floors": [{"center": [0, 0, 0]}]})",
                     "a floor needs a \"size\""},
        BadValueCase{"PartWithoutChild", R"({"name": "A", "parts": [{"size": [1, 1, 1]}]})",
                     "a part needs a \"child\""},
        BadValueCase{"NoName", R"({"position": [0, 0, 0]})", "needs a \"name\""}),
    [](const ::testing::TestParamInfo<BadValueCase>& p) { return p.param.label; });

TEST(WorldLayoutTest, UnknownKeyKeepsTheObjectsOtherValues) {
    LogCatcher log;
    WorldLayout layout;
    ASSERT_TRUE(layout.Parse(R"({"objects": [{"name": "A", "colour": "red", "position": [4, 5, 6]}]})", "t"));
    ASSERT_EQ(layout.Objects().size(), 1u);
    EXPECT_EQ(layout.Objects()[0].position, glm::vec3(4, 5, 6));
}

TEST(WorldLayoutTest, UnknownMarkerAndRegionAreDropped) {
    LogCatcher log;
    WorldLayout layout;
    ASSERT_TRUE(layout.Parse(R"({"objects": [{"name": "A", "marker": "Helipad", "region": "Moon"}]})", "t"));
    EXPECT_TRUE(layout.Objects()[0].marker.empty());
    EXPECT_TRUE(layout.Objects()[0].region.empty());
}

TEST(WorldLayoutTest, RefusesTextThatIsNotAWorld) {
    struct Case {
        const char* text;
        const char* logPart;
    };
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

TEST(WorldLayoutTest, MissingFileIsLoggedAndRefused) {
    LogCatcher log;
    WorldLayout layout;
    EXPECT_FALSE(layout.LoadFile("/nonexistent/world.json"));
    EXPECT_TRUE(log.ContainsAll({"cannot read", "/nonexistent/world.json"}));
}

}  // namespace
