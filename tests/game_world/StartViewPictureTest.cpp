// The game's start view drawn off-screen at high quality: with its houses, garage and cars
// merged into batches it is the picture drawn part by part, within a few pixels of edge.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/image/Bitmap.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/Renderer.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

engine::Bitmap Capture(engine::Renderer& renderer, engine::World& world) {
    // A failed capture is reported without a fatal assertion, which GoogleTest allows only in
    // functions returning void. The blank bitmap has the same size, so the pixel loop stays in
    // range.
    engine::CaptureResult result = renderer.CaptureFrame(world, kWidth, kHeight, nullptr);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.Ok() ? *result.image : engine::Bitmap(kWidth, kHeight);
}

TEST(StartViewPicture, MergedBatchesDrawTheSamePictureAsPartByPart) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path());
    game.UntilRunning();
    ASSERT_TRUE(game.Run("spawn 0 4 0.3 8")["ok"]);
    game.Wait(1.0f);
    engine::World& world = game.World();
    engine::Renderer& renderer = *world.GetService<engine::Renderer>();
    ASSERT_EQ(renderer.Quality(), engine::GraphicsQuality::High) << "off-screen draws at high";

    engine::Bitmap merged;
    // Runs one capture more than the number of settling frames, and keeps only the last picture,
    // by which time the batches are merged.
    for (int i = 0; i <= engine::MeshBatchCache::kSettleFrames; ++i) merged = Capture(renderer, world);
    // Read before the next capture, which replaces the statistics.
    const int mergedBatches = renderer.LastStats().batchesMerged;
    const int mergedDraws = renderer.LastStats().drawCalls;
    EXPECT_GT(mergedBatches, 3) << "the garage, houses and cars in view are merged";

    std::vector<engine::MeshBatch*> batches = world.FindObjectsOfType<engine::MeshBatch>(true);
    // With the batches off, the same unmoved scene is drawn part by part. The world is not stepped
    // in between, so differences come from the way of drawing.
    for (engine::MeshBatch* batch : batches) batch->SetEnabled(false);
    const engine::Bitmap parts = Capture(renderer, world);
    EXPECT_EQ(renderer.LastStats().batchesMerged, 0);
    EXPECT_LT(mergedDraws, renderer.LastStats().drawCalls);

    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            glm::ivec4 d = glm::abs(glm::ivec4(merged.At(x, y)) - glm::ivec4(parts.At(x, y)));
            // Alpha is ignored, and a pixel counts only when a colour channel differs by 25 or
            // more.
            if (std::max({d.r, d.g, d.b}) > 24) ++differing;
        }
    }
    // Integer division gives 230400 / 500 = 460, so at most 459 pixels may differ.
    EXPECT_LT(differing, kWidth * kHeight / 500) << differing << " pixels differ";
}

}  // namespace
