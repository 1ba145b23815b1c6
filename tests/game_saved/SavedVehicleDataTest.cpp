/*
 * Pins down how a saved car record turns into JSON text and back. Most tests go through two
 * helpers, Dump for writing and Read for parsing, and compare whole records or exact text, while a
 * log catcher created before the call shows what was reported. Reading has three outcomes for a
 * member that is not usable: a missing or null one takes its default quietly, a wrong one takes
 * its default and marks the record as mended, and an unusable registry or ad index is kept word
 * for word, which leaves the car unplaced. The last tests cover positions and the conversion of
 * colours to hex text.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SavedDataTestSupport.h"
#include "support/LogCatcher.h"

namespace {

using saved_test::kKnownRecordText;
using saved_test::KnownRecord;

// The compact text depends on member order and number format, so comparing it is stricter than
// comparing records. "test" is the label that log lines start with.
std::string Dump(const SavedVehicleData& data) { return engine::DumpCompact(data.ToJson("test")); }

// Reads one record from its text; `mended` tells whether something had to be mended.
SavedVehicleData Read(const std::string& text, bool* mended = nullptr) {
    // Text that does not parse fails the test but does not stop it: an empty object is read in its
    // place, so the caller still gets a default record.
    std::string error;
    std::optional<nlohmann::json> json = engine::ParseJson(text, &error);
    EXPECT_TRUE(json.has_value()) << text << ": " << error;
    bool wasMended = false;
    SavedVehicleData data =
        SavedVehicleData::FromJson(json.value_or(nlohmann::json::object()), "test", &wasMended);
    // The caller's flag is overwritten either way. Tests that expect false set it to true
    // beforehand, so that a flag left untouched would show up.
    if (mended != nullptr) *mended = wasMended;
    return data;
}

// ---- Writing ----

TEST(SavedVehicleDataWrite, NewRecordHasTheDefaultsAndNullsForUnsetMembers) {
    // Bay and ad index use -1 for none, while colour, position and part list are optional and are
    // written as null when unset.
    EXPECT_EQ(Dump(SavedVehicleData{}),
              R"({"vehicleRegistryIndex":0,"vehicleBayIndex":-1,"onlineAdIndex":-1,"totalCost":0,)"
              R"("currentMarketValue":0,"salePrice":0,"dirtyValue":0,"vehicleWasRepaired":false,)"
              R"("vehicleWasWashed":false,"yEulerAngle":0.0,"fuelAmount":0.0,"currentColor":null,)"
              R"("vehiclePosition":null,"vehiclePartsIntegrity":null})");
}

TEST(SavedVehicleDataWrite, KnownRecordGivesItsExactCompactText) {
    EXPECT_EQ(Dump(KnownRecord()), kKnownRecordText);
}

TEST(SavedVehicleDataWrite, EmptyPartListIsAnEmptyArrayNotNull) {
    SavedVehicleData data;
    // emplace() sets the optional to an empty list. That differs from an unset one, and the file
    // must keep the difference.
    data.vehiclePartsIntegrity.emplace();
    EXPECT_NE(Dump(data).find(R"("vehiclePartsIntegrity":[]})"), std::string::npos) << Dump(data);
}

TEST(SavedVehicleDataWrite, NonFiniteFloatsAreWrittenAsZeroWithALogLine) {
    enginetest::LogCatcher log;
    SavedVehicleData data;
    data.fuelAmount = std::numeric_limits<float>::infinity();
    data.yEulerAngle = -std::numeric_limits<float>::infinity();
    // Only x is unusable here; y and z must come through as 2 and 3, so the position is repaired
    // per coordinate and not dropped.
    data.vehiclePosition = VehiclePosition(glm::vec3(std::nanf(""), 2.0f, 3.0f));
    const std::string text = Dump(data);

    EXPECT_NE(text.find(R"("yEulerAngle":0.0,"fuelAmount":0.0,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("vehiclePosition":{"x_value":0.0,"y_value":2.0,"z_value":3.0})"),
              std::string::npos)
        << text;
    // JSON has no form for infinity or NaN. Zero keeps the members numbers and the text readable.
    EXPECT_TRUE(engine::ParseJson(text, nullptr).has_value());
    EXPECT_TRUE(log.Contains("SavedDataHandler", "fuelAmount is infinite"));
    EXPECT_TRUE(log.Contains("SavedDataHandler", "yEulerAngle is infinite"));
    EXPECT_TRUE(log.Contains("SavedDataHandler", "vehiclePosition.x_value is NaN"));
}

// ---- Reading ----

TEST(SavedVehicleDataRead, RoundTripGivesEqualRecords) {
    // Values that tend to get lost on the way through text: 0.1, which binary floats cannot hold
    // exactly, a tiny number, both ends of int, negative zero, a float near the upper limit, and a
    // part type that has no name.
    SavedVehicleData awkward = KnownRecord();
    awkward.yEulerAngle = 0.1f;
    awkward.fuelAmount = 1e-7f;
    awkward.totalCost = std::numeric_limits<int>::max();
    awkward.salePrice = std::numeric_limits<int>::min();
    awkward.vehiclePosition = VehiclePosition(glm::vec3(-0.0f, 123456.79f, 3.4e38f));
    awkward.currentColor = "00000000";
    awkward.vehiclePartsIntegrity->push_back({static_cast<VehiclePartType>(42), 0});

    SavedVehicleData onSale = saved_test::Car(7, 12, 9000, 3);
    onSale.vehicleWasRepaired = true;

    for (const SavedVehicleData& original : {SavedVehicleData{}, KnownRecord(), awkward, onSale}) {
        SCOPED_TRACE(Dump(original));
        // Starts as true, so the check below also proves that Read reported false.
        bool mended = true;
        SavedVehicleData back = Read(Dump(original), &mended);
        EXPECT_EQ(back, original);
        EXPECT_FALSE(mended);
        // The text is compared as well because -0.0 equals 0.0 in a comparison of floats; a lost
        // sign would show only here.
        EXPECT_EQ(Dump(back), Dump(original));
    }
}

TEST(SavedVehicleDataRead, MembersInAnyOrderAndUnknownMembersAreRead) {
    enginetest::LogCatcher log;
    // The known record with its members shuffled and one or more strangers at each level: "future"
    // and "owner" in the record, "wear" in a part, "w_value" in the position. They are ignored
    // without a log line and do not count as mending.
    const std::string shuffled =
        R"({"future":{"a":[1,2]},"vehiclePartsIntegrity":[{"hitPoints":100,"vehiclePartType":0,"wear":3},)"
        R"({"hitPoints":-20,"vehiclePartType":2}],"vehiclePosition":{"z_value":-2.25,"x_value":1.5,)"
        R"("y_value":0.0,"w_value":9.0},"currentColor":"C0C0C0FF","fuelAmount":31.5,"yEulerAngle":90.0,)"
        R"("vehicleWasWashed":true,"vehicleWasRepaired":false,"dirtyValue":40,"salePrice":0,)"
        R"("currentMarketValue":6200,"totalCost":5000,"onlineAdIndex":-1,"vehicleBayIndex":-1,)"
        R"("vehicleRegistryIndex":3,"owner":"someone"})";
    bool mended = true;
    EXPECT_EQ(Read(shuffled, &mended), KnownRecord());
    EXPECT_FALSE(mended);
    EXPECT_EQ(log.CountUnder("SavedDataHandler"), 0u) << log.All();
}

TEST(SavedVehicleDataRead, MissingOrNullMembersTakeTheirDefaultsQuietly) {
    enginetest::LogCatcher log;
    bool mended = true;
    EXPECT_EQ(Read("{}", &mended), SavedVehicleData{});
    EXPECT_FALSE(mended);

    // A null is treated like a missing member, also for a plain number such as totalCost, which
    // becomes 0.
    SavedVehicleData partial = Read(R"({"vehicleRegistryIndex":7,"totalCost":null,"currentColor":null})");
    EXPECT_EQ(partial.vehicleRegistryIndex, 7);
    EXPECT_EQ(partial.vehicleBayIndex, -1);
    EXPECT_EQ(partial.onlineAdIndex, -1);
    EXPECT_EQ(partial.totalCost, 0);
    EXPECT_FALSE(partial.currentColor.has_value());
    EXPECT_FALSE(partial.vehiclePosition.has_value());
    EXPECT_FALSE(partial.vehiclePartsIntegrity.has_value());

    // A part without members is still a part. Its hit points default to 100 and not to 0, so a
    // part with no figure counts as intact.
    VehiclePartIntegrity part = Read(R"({"vehiclePartsIntegrity":[{}]})").vehiclePartsIntegrity->at(0);
    EXPECT_EQ(part, VehiclePartIntegrity{});
    EXPECT_EQ(part.hitPoints, 100);
    EXPECT_EQ(log.CountUnder("SavedDataHandler"), 0u) << log.All();
}

TEST(SavedVehicleDataRead, EquivalentFormsAreAccepted) {
    // 5000.0 has no fraction and is taken as a whole number, 30 is taken as a float, and the
    // colour is brought to upper case, the form in which it is written.
    SavedVehicleData data = Read(R"({"totalCost":5000.0,"fuelAmount":30,"currentColor":"c0c0c0ff"})");
    EXPECT_EQ(data.totalCost, 5000);
    EXPECT_EQ(data.fuelAmount, 30.0f);
    EXPECT_EQ(data.currentColor, "C0C0C0FF");
}

TEST(SavedVehicleDataRead, UnknownPartTypeIsKeptAndLogged) {
    enginetest::LogCatcher log;
    bool mended = true;
    SavedVehicleData data =
        Read(R"({"vehiclePartsIntegrity":[{"vehiclePartType":42,"hitPoints":7}]})", &mended);
    ASSERT_EQ(data.vehiclePartsIntegrity->size(), 1u);
    EXPECT_EQ(static_cast<int>(data.vehiclePartsIntegrity->at(0).vehiclePartType), 42);
    // The unknown number stays in the record, so nothing is lost and the record is not mended; the
    // log line is the only trace.
    EXPECT_FALSE(mended);
    EXPECT_TRUE(log.Contains("SavedDataHandler", "unknown vehiclePartType 42"));
}

// One record with a single wrong member. `text` is what is read, and `expected` changes only what
// differs from a default record with registry index 3.
struct WrongTypeCase {
    const char* name;
    const char* text;
    std::function<void(SavedVehicleData&)> expected;  // applied to a default record
    const char* logged;                               // what the log line names
};

void PrintTo(const WrongTypeCase& c, std::ostream* os) { *os << c.name; }

class SavedVehicleDataWrongType : public ::testing::TestWithParam<WrongTypeCase> {};

TEST_P(SavedVehicleDataWrongType, MemberTakesItsDefaultAndIsReported) {
    const WrongTypeCase& c = GetParam();
    enginetest::LogCatcher log;
    SavedVehicleData expected;
    // The texts in the table all hold registry index 3. Finding it in the result shows that one
    // wrong member does not cost the record its others.
    expected.vehicleRegistryIndex = 3;
    c.expected(expected);

    bool mended = false;
    EXPECT_EQ(Read(c.text, &mended), expected);
    EXPECT_TRUE(mended);
    EXPECT_TRUE(log.Contains("SavedDataHandler", c.logged)) << log.All();
}

// Most lambdas are empty because the wrong member falls back to its default. The range cases use
// numbers of the right kind that do not fit: 1e12 is beyond int and 1e300 beyond float. In
// PositionMemberAsString only x falls back, to 0; y keeps its 2, and the missing z is 0 as well.
const WrongTypeCase kWrongTypes[] = {
    {"IntAsString", R"({"vehicleRegistryIndex":3,"vehicleBayIndex":"2"})", [](SavedVehicleData&) {},
     "test: /vehicleBayIndex: expected a whole number, found \"2\""},
    {"IntWithFraction", R"({"vehicleRegistryIndex":3,"totalCost":12.5})", [](SavedVehicleData&) {},
     "test: /totalCost: expected a whole number, found 12.5"},
    {"IntOutOfRange", R"({"vehicleRegistryIndex":3,"salePrice":1e12})", [](SavedVehicleData&) {},
     "test: /salePrice: 1000000000000.0 is outside -2147483648..2147483647"},
    {"BoolAsNumber", R"({"vehicleRegistryIndex":3,"vehicleWasRepaired":1})", [](SavedVehicleData&) {},
     "test: /vehicleWasRepaired: expected true or false, found 1"},
    {"FloatAsString", R"({"vehicleRegistryIndex":3,"fuelAmount":"full"})", [](SavedVehicleData&) {},
     "test: /fuelAmount: expected a number, found \"full\""},
    {"FloatOutOfRange", R"({"vehicleRegistryIndex":3,"yEulerAngle":1e300})", [](SavedVehicleData&) {},
     "test: /yEulerAngle: 1e+300 is outside -3.4028235e+38..3.4028235e+38"},
    {"ColorAsNumber", R"({"vehicleRegistryIndex":3,"currentColor":12})", [](SavedVehicleData&) {},
     "currentColor"},
    {"ColorNotHex", R"({"vehicleRegistryIndex":3,"currentColor":"silver"})", [](SavedVehicleData&) {},
     "currentColor"},
    {"PositionAsArray", R"({"vehicleRegistryIndex":3,"vehiclePosition":[1,2,3]})", [](SavedVehicleData&) {},
     "vehiclePosition"},
    {"PositionMemberAsString", R"({"vehicleRegistryIndex":3,"vehiclePosition":{"x_value":"a","y_value":2}})",
     [](SavedVehicleData& d) { d.vehiclePosition = VehiclePosition(glm::vec3(0.0f, 2.0f, 0.0f)); },
     "test: /vehiclePosition/x_value: expected a number, found \"a\""},
    {"PartsAsObject", R"({"vehicleRegistryIndex":3,"vehiclePartsIntegrity":{}})", [](SavedVehicleData&) {},
     "vehiclePartsIntegrity"},
    {"PartThatIsNotARecord",
     R"({"vehicleRegistryIndex":3,"vehiclePartsIntegrity":[5,{"vehiclePartType":2,"hitPoints":40}]})",
     [](SavedVehicleData& d) {
         // The 5 is left out and not turned into a default part, so the list of two shrinks to the
         // one bonnet entry.
         d.vehiclePartsIntegrity = std::vector<VehiclePartIntegrity>{{VehiclePartType::Bonnet, 40}};
     },
     "vehiclePartsIntegrity[0]"},
    {"PartHitPointsAsBool",
     R"({"vehicleRegistryIndex":3,"vehiclePartsIntegrity":[{"vehiclePartType":2,"hitPoints":false}]})",
     [](SavedVehicleData& d) {
         // Here the element is a record, so the part stays and only its hit points fall back to
         // 100.
         d.vehiclePartsIntegrity = std::vector<VehiclePartIntegrity>{{VehiclePartType::Bonnet, 100}};
     },
     "test: /vehiclePartsIntegrity/0/hitPoints: expected a whole number, found false"},
};

INSTANTIATE_TEST_SUITE_P(Members, SavedVehicleDataWrongType, ::testing::ValuesIn(kWrongTypes),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Small records and colours ----

// ---- Index members this build cannot use ----

struct KeptIndexCase {
    const char* name;
    const char* member;
    // Pasted into the JSON text as it stands, so a string has to bring its own quotes: R"("3")" is
    // the text "3", a plain 3 would be the number.
    const char* value;     // as the file holds it
    const char* keptText;  // what the record keeps, "" when the value is read
    int expected;          // the member as read
};

void PrintTo(const KeptIndexCase& c, std::ostream* os) { *os << c.name; }

class SavedVehicleDataKeptIndex : public ::testing::TestWithParam<KeptIndexCase> {};

// One test body serves both outcomes: an empty `keptText` means the value was usable and the test
// ends early, anything else means it must survive untouched.
TEST_P(SavedVehicleDataKeptIndex, IsKeptAsTheFileHoldsItAndTheRecordIsNotPlaceable) {
    const KeptIndexCase& c = GetParam();
    enginetest::LogCatcher log;
    // For the AdBelowNone case this builds {"totalCost":700,"onlineAdIndex":-2}. The cost is there
    // to show that the rest of the record is still read.
    const std::string text = std::string(R"({"totalCost":700,")") + c.member + "\":" + c.value + "}";
    bool mended = false;
    const SavedVehicleData data = Read(text, &mended);
    EXPECT_FALSE(mended) << "a kept value is not mended";
    EXPECT_EQ(data.totalCost, 700);
    // Only the two index members are told apart here: any name other than onlineAdIndex is looked
    // up as the registry index.
    const int read =
        std::string(c.member) == "onlineAdIndex" ? data.onlineAdIndex : data.vehicleRegistryIndex;
    EXPECT_EQ(read, c.expected);
    // A usable value leaves no trace: nothing kept, no log line, and the car can be placed.
    if (std::string(c.keptText).empty()) {
        EXPECT_TRUE(data.IsPlaceable());
        EXPECT_TRUE(data.keptMembers.empty());
        EXPECT_TRUE(log.lines.empty()) << log.All();
        return;
    }
    EXPECT_FALSE(data.IsPlaceable());
    ASSERT_EQ(data.keptMembers.size(), 1u);
    EXPECT_EQ(data.keptMembers[0].name, c.member);
    // The value is held as JSON text, so a string keeps its quotes and a number its digits.
    EXPECT_EQ(data.keptMembers[0].json, c.keptText);
    EXPECT_TRUE(log.ContainsAll({"test: /", c.member, "kept in the file, the car is not placed"}))
        << log.All();
    // Written back in its place among the members, as it was read.
    const std::string written = Dump(data);
    // The comma at the end of the searched text matters: it shows that the member stands among the
    // others and was not appended as the last one.
    EXPECT_NE(written.find("\"" + std::string(c.member) + "\":" + c.keptText + ","), std::string::npos)
        << written;
    // Reading the written text again gives an equal record, kept value included, so repeated loads
    // and saves do not wear it away.
    EXPECT_EQ(Read(written), data);
}

// The rows sit on both sides of each limit. A registry index may be any int: 2147483647 is read,
// one more is kept. An ad index must lie in -1..1000000000, a tighter range, so 2147483647 is kept
// there although it fits an int. Whole floats such as 4.0 are read, fractions are kept. A kept
// index reads as -1.
const KeptIndexCase kKeptIndexes[] = {
    {"RegistryFraction", "vehicleRegistryIndex", "1.5", "1.5", -1},
    {"RegistryTwoToThe31", "vehicleRegistryIndex", "2147483648", "2147483648", -1},
    {"RegistryBelowInt", "vehicleRegistryIndex", "-2147483649", "-2147483649", -1},
    {"RegistryAsText", "vehicleRegistryIndex", R"("3")", R"("3")", -1},
    {"RegistryAsList", "vehicleRegistryIndex", "[3]", "[3]", -1},
    {"RegistryAsBool", "vehicleRegistryIndex", "true", "true", -1},
    {"RegistryIntMaxIsRead", "vehicleRegistryIndex", "2147483647", "", 2147483647},
    {"RegistryWholeFloatIsRead", "vehicleRegistryIndex", "4.0", "", 4},
    {"AdNearIntLimit", "onlineAdIndex", "2147483647", "2147483647", -1},
    {"AdJustBeyondTheBound", "onlineAdIndex", "1000000001", "1000000001", -1},
    {"AdBelowNone", "onlineAdIndex", "-2", "-2", -1},
    {"AdFraction", "onlineAdIndex", "4.5", "4.5", -1},
    {"AdAtTheBoundIsRead", "onlineAdIndex", "1000000000", "", SavedVehicleData::kMaxOnlineAdIndex},
    {"AdNoneIsRead", "onlineAdIndex", "-1", "", -1},
};

INSTANTIATE_TEST_SUITE_P(Members, SavedVehicleDataKeptIndex, ::testing::ValuesIn(kKeptIndexes),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SavedVehicleDataRead, BothIndexesCanBeKeptAndAreWrittenBackInTheirPlaces) {
    // The ad index comes first in this text, but the output follows the fixed member order, with
    // the two kept values in their usual places.
    const SavedVehicleData data = Read(R"({"onlineAdIndex":-9,"vehicleRegistryIndex":"x","salePrice":5})");
    ASSERT_EQ(data.keptMembers.size(), 2u);
    EXPECT_EQ(data.salePrice, 5);
    // The kept -9 does not count as an ad, because the member itself reads -1.
    EXPECT_FALSE(data.HasOnlineAd());
    const std::string start = R"({"vehicleRegistryIndex":"x","vehicleBayIndex":-1,"onlineAdIndex":-9,)";
    // compare() over the first start.size() characters gives 0 only when the text begins with
    // `start`; the members after it are not checked.
    EXPECT_EQ(Dump(data).compare(0, start.size(), start), 0) << Dump(data);
}

TEST(SavedVehicleDataRead, ALogLineShowsOnlyTheStartOfAHugeValue) {
    enginetest::LogCatcher log;
    // 1 << 20 is 1048576 characters. The value goes through two separate paths, a colour that is
    // mended and a registry index that is kept, and each must log one line of fewer than 300
    // characters.
    const std::string huge(1 << 20, 'z');
    Read(R"({"vehicleRegistryIndex":3,"currentColor":")" + huge + "\"}");
    Read(R"({"vehicleRegistryIndex":")" + huge + "\"}");
    // The failure output is cut to 400 characters too, so that a broken limit does not flood the
    // test log.
    ASSERT_EQ(log.lines.size(), 2u) << log.All().substr(0, 400);
    for (const std::string& line : log.lines) EXPECT_LT(line.size(), 300u) << line.substr(0, 400);
}

TEST(VehiclePositionRecord, StoresAndGivesBackAVector) {
    VehiclePosition position;
    position.SaveVehiclePosition(glm::vec3(1.0f, -2.5f, 3.25f));
    EXPECT_EQ(position.x_value, 1.0f);
    EXPECT_EQ(position.y_value, -2.5f);
    EXPECT_EQ(position.z_value, 3.25f);
    EXPECT_EQ(position.Get_VehiclePosition(), glm::vec3(1.0f, -2.5f, 3.25f));
}

// A channel is clamped to 0..1, multiplied by 255 and rounded: 0.5 gives 127.5, so 128 or 80 in
// hex; 0.1 gives 25.5, so 26 or 1A; 0.999 gives 254.7, so 255 or FF. In the last row -1 becomes
// 00, 2 becomes FF and NaN becomes 00.
TEST(SavedVehicleColor, ChannelsBecomeUppercaseHexClampedAndRounded) {
    const struct {
        glm::vec4 color;
        const char* hex;
    } cases[] = {
        {{192.0f / 255.0f, 192.0f / 255.0f, 192.0f / 255.0f, 1.0f}, "C0C0C0FF"},
        {{1.0f, 0.0f, 0.0f, 1.0f}, "FF0000FF"},
        {{0.5f, 0.1f, 0.999f, 0.0f}, "801AFF00"},
        {{-1.0f, 2.0f, std::nanf(""), 0.5f}, "00FF0080"},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedVehicleData::ColorToHex(c.color), c.hex);
}

TEST(SavedVehicleColor, HexReadsBackToTheSameText) {
    // Converting a byte to a float channel and back must return the same byte, or a car's colour
    // would drift with repeated conversions.
    for (const char* hex : {"C0C0C0FF", "00000000", "FFFFFFFF", "12AB9F7E"}) {
        std::optional<glm::vec4> color = SavedVehicleData::ColorFromHex(hex);
        ASSERT_TRUE(color.has_value()) << hex;
        EXPECT_EQ(SavedVehicleData::ColorToHex(*color), hex);
    }
    EXPECT_EQ(SavedVehicleData::ColorFromHex("c0c0c0ff"), SavedVehicleData::ColorFromHex("C0C0C0FF"));
    // The wrong lengths are 0, 6 and 9 characters. The other three have the right length of 8 but
    // hold a character that is no hex digit: G, # or a space.
    for (const char* bad : {"", "C0C0C0", "C0C0C0FF0", "GGGGGGGG", "#C0C0C0F", "C0C0 0FF"})
        EXPECT_FALSE(SavedVehicleData::ColorFromHex(bad).has_value()) << bad;
}

}  // namespace
