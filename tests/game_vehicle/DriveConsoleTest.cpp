#include <gtest/gtest.h>

#include "support/HeadlessSession.h"

namespace {

TEST(DriveConsole, ThrottleMovesTheDrivableCarAndBrakesStopIt) {
    testsupport::TempDir dir;
    auto a =
        testsupport::RunSession(dir.Path(),
                                "drive 1 0 1\nspawn 3 2 0.6 12 drivable\nwait 1\ndrive 1 0 3\ndrive 0 0 3 1\n"
                                "drive 1 0 abc\n");
    ASSERT_EQ(a.size(), 6u);
    EXPECT_FALSE(a[0]["ok"]);  // nothing to drive yet
    ASSERT_TRUE(a[1]["ok"]) << a[1].dump();
    EXPECT_TRUE(a[1]["drivable"]);
    ASSERT_TRUE(a[3]["ok"]) << a[3].dump();
    EXPECT_GT(a[3]["speedKmh"].get<float>(), 10.0f);
    EXPECT_GE(a[3]["gear"].get<int>(), 1);
    float startX = 2.0f, startZ = 12.0f;
    float movedX = a[3]["position"][0].get<float>() - startX;
    float movedZ = a[3]["position"][2].get<float>() - startZ;
    EXPECT_GT(movedX * movedX + movedZ * movedZ, 4.0f);
    EXPECT_LT(std::abs(a[4]["speedKmh"].get<float>()), 1.0f);  // braked to a stop
    EXPECT_FALSE(a[5]["ok"]);
}

}  // namespace
