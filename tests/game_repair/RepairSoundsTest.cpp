// The repair shop's sounds made in code: a start shorter than the shortest repair, a loop that
// begins and ends silent (so it repeats without a click), and an end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Repair/RepairHandler.h"
#include "Repair/RepairSounds.h"
#include "engine/audio/AudioClip.h"

TEST(RepairSounds, StartIsShorterThanTheShortestRepairAndEveryClipSounds) {
    const auto start = RepairSounds::Start();
    const auto loop = RepairSounds::Loop();
    const auto end = RepairSounds::End();
    ASSERT_TRUE(start && loop && end);
    const float shortest = RepairHandler::RepairSeconds(1, 4, false);
    EXPECT_LT(start->DurationSeconds(), shortest);
    EXPECT_LT(start->DurationSeconds(), 8.0);
    EXPECT_GT(loop->DurationSeconds(), 0.5);
    EXPECT_GT(end->DurationSeconds(), 0.1);
    EXPECT_EQ(RepairSounds::Start(), start) << "built once and shared";
    for (const auto& clip : {start, loop, end}) {
        const auto& samples = clip->Samples();
        float peak = 0.0f;
        for (float v : samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.1f);
    }
    // The loop's seam: its first and last samples are (nearly) silent.
    EXPECT_LT(std::abs(loop->Samples().front()), 1e-3f);
    EXPECT_LT(std::abs(loop->Samples().back()), 1e-2f);
}
