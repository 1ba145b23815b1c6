// The stored text of the scheduled meetings: what is written, and how untrusted text is read
// back — every malformed piece skipped on its own, the rest kept.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Computer/OnlinePortal/ScheduledMeeting.h"
#include "Vehicle/VehicleRegistryData.h"

namespace {

// The parser checks vehicle indices and part counts against this catalogue, so the texts below
// rely on its entries 1, 3, 4, 5 and 17 being there.
const VehicleRegistryData& Catalogue() { return VehicleRegistryData::Default(); }

// The world's meeting points: three, with two seller spots each.
bool GameSpot(int point, int spot) { return point >= 0 && point < 3 && spot >= 0 && spot < 2; }
// A looser rule for the stored example, whose second meeting is at point 3, spot 2; GameSpot would
// reject it and the piece would be skipped.
bool AnySpot(int point, int spot) { return point >= 0 && spot >= 0; }

// The spot rule is passed in, so the codec needs no world here. Tests that leave it out get
// GameSpot, which accepts points 0 to 2 and spots 0 to 1.
std::vector<ScheduledMeeting> Parse(const std::string& text,
                                    const ScheduledMeetingsCodec::SpotExists& spots = GameSpot) {
    return ScheduledMeetingsCodec::Parse(text, Catalogue(), spots);
}

// The count has to match the parts of the catalogue entry. A list of another length still loads,
// but as all 100s, so a wrong count here would go unnoticed in most tests.
std::string Intact12() { return "100_100_100_100_100_100_100_100_100_100_100_100"; }

TEST(ScheduledMeetingsCodec, TheCatalogueCarsHaveTwelvePartsAsTheExamplesAssume) {
    // Index 17 is read on the next lines, so the catalogue needs at least 18 entries. A fatal
    // assertion stops the test before an access past the end.
    ASSERT_GT(Catalogue().Count(), 17);
    ASSERT_TRUE(Catalogue().vehicleRegistries[17].vehiclePartsIntegrity);
    EXPECT_EQ(Catalogue().vehicleRegistries[17].vehiclePartsIntegrity->size(), 12u);
}

TEST(ScheduledMeetingsCodec, TheStoredExampleReadsBackFieldByFieldAndWritesTheSameText) {
    // Meetings are joined by "&", the nine fields of a meeting by commas and the part values by
    // "_". The order is point, spot, catalogue index, starting price, dirt, inspected, parts,
    // minutes left, best price.
    const std::string example =
        "1,0,17,8200,0,False,100_100_0_100_100_100_100_0_100_100_100_100,14,7380&"
        "3,2,5,12650,0,True,100_100_100_100_100_100_100_100_100_100_100_100,20,11385";
    const std::vector<ScheduledMeeting> meetings = Parse(example, AnySpot);
    ASSERT_EQ(meetings.size(), 2u);
    const ScheduledMeeting& a = meetings[0];
    EXPECT_EQ(a.meetingPointIndex, 1);
    EXPECT_EQ(a.locationIndex, 0);
    EXPECT_EQ(a.vehicleRegistryIndex, 17);
    EXPECT_EQ(a.initialPrice, 8200);
    EXPECT_EQ(a.dirtyValue, 0);
    EXPECT_FALSE(a.isvehicleInspected);
    // Fatal, because the lines below index the list as far as element 11.
    ASSERT_EQ(a.vehiclePartsIntegrity.size(), 12u);
    EXPECT_EQ(a.vehiclePartsIntegrity[2].hitPoints, 0);
    EXPECT_EQ(a.vehiclePartsIntegrity[7].hitPoints, 0);
    EXPECT_EQ(a.vehiclePartsIntegrity[0].hitPoints, 100);
    // Part types come from the catalogue entry, by position.
    const auto& catalogueParts = *Catalogue().vehicleRegistries[17].vehiclePartsIntegrity;
    for (std::size_t j = 0; j < 12; ++j)
        EXPECT_EQ(a.vehiclePartsIntegrity[j].vehiclePartType, catalogueParts[j].vehiclePartType) << j;
    EXPECT_EQ(a.remainingTime, 14);
    EXPECT_EQ(a.bestPrice, 7380);
    EXPECT_TRUE(meetings[1].isvehicleInspected);
    EXPECT_EQ(meetings[1].meetingPointIndex, 3);
    EXPECT_EQ(meetings[1].locationIndex, 2);
    // Compared as a whole string, so the field order, the separators and the capitalised "True"
    // and "False" must all come out exactly as they were read.
    EXPECT_EQ(ScheduledMeetingsCodec::Write(meetings), example);
}

TEST(ScheduledMeetingsCodec, BlanksAreLeftOutOfTheTextAndNoMeetingsWriteNothing) {
    std::vector<ScheduledMeeting> list = Parse("0,0,1,5000,0,False," + Intact12() + ",20,4350&" +
                                               "2,1,4,9000,3,True," + Intact12() + ",7,8000");
    ASSERT_EQ(list.size(), 2u);
    // The blank goes between two real meetings, where writing it carelessly would leave an empty
    // piece or a doubled "&". The expected text has a single "&" there.
    list.insert(list.begin() + 1, ScheduledMeeting::Blank());
    EXPECT_EQ(ScheduledMeetingsCodec::Write(list),
              "0,0,1,5000,0,False," + Intact12() + ",20,4350&2,1,4,9000,3,True," + Intact12() + ",7,8000");
    EXPECT_EQ(ScheduledMeetingsCodec::Write({ScheduledMeeting::Blank(), ScheduledMeeting::Blank()}), "");
    EXPECT_EQ(ScheduledMeetingsCodec::Write({}), "");
    EXPECT_TRUE(Parse("").empty());
}

TEST(ScheduledMeetingsCodec, EachMalformedPieceIsSkippedAndTheGoodOneBesideItKept) {
    const std::string good = "0,0,1,5000,0,False," + Intact12() + ",20,4350";
    // Indices start at 0, so the count itself is the first index past the end.
    const std::string size = std::to_string(Catalogue().Count());
    struct Case {
        const char* name;
        std::string piece;
        bool kept;
    };
    // Nearly every piece uses point 1, spot 0, away from the good piece's 0, 0, so that it is
    // judged by the field its name mentions and not as a repeat. The kept cases mark the limits:
    // any letter case for the truth value, extra fields after the ninth ignored, and 2147483647 as
    // the largest price.
    const Case cases[] = {
        {"an empty piece", "", false},
        {"eight fields", "1,0,1,5000,0,False," + Intact12() + ",20", false},
        {"minutes left 0", "1,0,1,5000,0,False," + Intact12() + ",0,4350", false},
        {"minutes left -3", "1,0,1,5000,0,False," + Intact12() + ",-3,4350", false},
        {"minutes left x", "1,0,1,5000,0,False," + Intact12() + ",x,4350", false},
        {"inspected yes", "1,0,1,5000,0,yes," + Intact12() + ",20,4350", false},
        {"inspected TRUE", "1,0,1,5000,0,TRUE," + Intact12() + ",20,4350", true},
        {"catalogue index = size", "1,0," + size + ",5000,0,False," + Intact12() + ",20,4350", false},
        {"catalogue index -1", "1,0,-1,5000,0,False," + Intact12() + ",20,4350", false},
        {"a tenth field", "1,0,1,5000,0,False," + Intact12() + ",20,4350,junk", true},
        {"price with a space", "1,0,1, 5000,0,False," + Intact12() + ",20,4350", false},
        {"price past 32 bits", "1,0,1,2147483648,0,False," + Intact12() + ",20,4350", false},
        {"price at 32 bits", "1,0,1,2147483647,0,False," + Intact12() + ",20,4350", true},
        {"lowest price not a number", "1,0,1,5000,0,False," + Intact12() + ",20,4k", false},
        {"a fraction", "1,0,1,5000.5,0,False," + Intact12() + ",20,4350", false},
        {"point -1", "-1,0,1,5000,0,False," + Intact12() + ",20,4350", false},
        {"point past the end", "3,0,1,5000,0,False," + Intact12() + ",20,4350", false},
        {"spot past the end", "1,2,1,5000,0,False," + Intact12() + ",20,4350", false},
        {"the good piece's point and spot again", "0,0,4,7000,0,False," + Intact12() + ",20,6000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScheduledMeeting> read = Parse(good + "&" + c.piece);
        // Fatal, since read[0] is used next. Two meetings mean the piece was kept, one means only
        // the good piece was.
        ASSERT_EQ(read.size(), c.kept ? 2u : 1u);
        // For the repeated point and spot this shows that the earlier meeting wins: index 1 at
        // 5000 stays, and index 4 at 7000 is dropped.
        EXPECT_EQ(read[0].vehicleRegistryIndex, 1);
        EXPECT_EQ(read[0].initialPrice, 5000);
    }
    // A trailing "&" leaves an empty piece that is skipped.
    EXPECT_EQ(Parse(good + "&").size(), 1u);
    // Splitting at "&" gives empty pieces and one ",,,", which has only four fields, all of them
    // empty.
    EXPECT_TRUE(Parse("&&&,,,&").empty());
    // Bytes that are not ASCII text must be skipped like any other bad piece; this one has two
    // fields.
    EXPECT_TRUE(Parse("\xff\xfe,\x01").empty());
}

TEST(ScheduledMeetingsCodec, APartsListOfTheWrongLengthLoadsIntactAndKeepsTheMeeting) {
    // Two part values stand against twelve in the catalogue entry. The given 0 is not applied to
    // the second part: the whole list is replaced by 100s. The lower-case "false" is accepted too.
    const std::vector<ScheduledMeeting> read = Parse("0,0,3,5000,0,false,100_0,20,4500");
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].vehiclePartsIntegrity.size(), 12u);
    for (const VehiclePartIntegrity& part : read[0].vehiclePartsIntegrity) EXPECT_EQ(part.hitPoints, 100);
    // One value that is not a number among the right count: that part alone stays intact.
    const std::vector<ScheduledMeeting> one =
        Parse("0,0,3,5000,0,false,0_x_0_100_100_100_100_100_100_100_100_0,20,4500");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].vehiclePartsIntegrity[0].hitPoints, 0);
    EXPECT_EQ(one[0].vehiclePartsIntegrity[1].hitPoints, 100);
    EXPECT_EQ(one[0].vehiclePartsIntegrity[11].hitPoints, 0);
}

TEST(ScheduledMeetingsCodec, IntegersAreDigitsWithAnOptionalSignWithinThirtyTwoBits) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The whole text must be used up, so a blank, an exponent or a hex prefix makes it fail
    // instead of giving the leading digits. The limits are tried on both sides: -2147483648 fits
    // and -2147483649 does not. The twenty nines exceed even 64 bits, so the reading must not wrap
    // round into a valid value.
    const Case cases[] = {{"0", 0},
                          {"-3", -3},
                          {"+7", 7},
                          {"007", 7},
                          {"-2147483648", std::numeric_limits<int>::min()},
                          {"2147483647", 2147483647},
                          {"2147483648", std::nullopt},
                          {"-2147483649", std::nullopt},
                          {"99999999999999999999", std::nullopt},
                          {"", std::nullopt},
                          {"-", std::nullopt},
                          {" 1", std::nullopt},
                          {"1 ", std::nullopt},
                          {"1e3", std::nullopt},
                          {"0x10", std::nullopt},
                          {"--1", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ScheduledMeetingsCodec::ParseInteger(c.text), c.value) << c.text;
    EXPECT_EQ(ScheduledMeetingsCodec::ParseTruth("tRuE"), true);
    EXPECT_EQ(ScheduledMeetingsCodec::ParseTruth("False"), false);
    // Only the two words count, in any letter case. A digit, or a blank after the word, gives no
    // value at all, which is different from false.
    EXPECT_EQ(ScheduledMeetingsCodec::ParseTruth("1"), std::nullopt);
    EXPECT_EQ(ScheduledMeetingsCodec::ParseTruth("true "), std::nullopt);
}

}  // namespace
