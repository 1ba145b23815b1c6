// The studio's photo pixels: cropping to what is not transparent (with its margin, clamped to
// the image, alpha strictly above the threshold), the 4-bit reduction and a PNG round trip that
// keeps the picture the right way up.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Other/PhotoCaptureManager.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/image/Bitmap.h"
#include "engine/image/Png.h"

namespace {

// Coordinates run from 0 to 31; the clamping cases below put their dots on those edges.
constexpr int kSize = 32;

// One pixel to set in an otherwise transparent image. Its colour is worked out from its place, so
// only the alpha is given.
struct Dot {
    int x;
    int y;
    std::uint8_t alpha;
};

// One image and the crop expected from it. The origin has no meaning when no size is given.
struct CropCase {
    std::string name;
    std::vector<Dot> dots;
    float threshold;
    std::optional<glm::ivec2> size;  // none: nothing counts
    glm::ivec2 origin{0, 0};         // the source pixel at the result's (0, 0)
};

class Crop : public ::testing::TestWithParam<CropCase> {};

TEST_P(Crop, KeepsTheBoxOfCountingPixelsWithItsMargin) {
    const CropCase& c = GetParam();
    engine::Bitmap source(kSize, kSize);
    // Green follows x and blue follows y, so a crop taken from the wrong place shows up as wrong
    // colours and not only as a wrong size.
    for (const Dot& dot : c.dots) source.Set(dot.x, dot.y, {200, 40 + dot.x, 90 + dot.y, dot.alpha});

    std::optional<engine::Bitmap> cropped = PhotoCaptureManager::CropTransparentAreas(source, c.threshold, 2);

    // Both must be present or both absent. When nothing counts there is no bitmap to look into, so
    // the test ends on the next line.
    ASSERT_EQ(cropped.has_value(), c.size.has_value());
    if (!c.size) return;
    EXPECT_EQ(cropped->Width(), c.size->x);
    EXPECT_EQ(cropped->Height(), c.size->y);
    // The pixels are the source's, unchanged, at their place in the box.
    for (int y = 0; y < cropped->Height(); ++y) {
        for (int x = 0; x < cropped->Width(); ++x)
            ASSERT_EQ(cropped->At(x, y), source.At(x + c.origin.x, y + c.origin.y)) << x << "," << y;
    }
}

// The margin is 2 on each side. A dot at 10 gives 8 to 12, five pixels; a dot at 0 is cut to 0 to
// 2, three pixels; a dot at 31 gives 29 to 31. Two dots at x 4 and 12 give 2 to 14, thirteen wide,
// and at y 6 and 20 give 4 to 22, nineteen high.
INSTANTIATE_TEST_SUITE_P(
    PhotoCaptureManager, Crop,
    ::testing::Values(
        CropCase{"AllTransparent", {}, 0.01f, std::nullopt},
        CropCase{"OnePixel", {{10, 10, 255}}, 0.01f, glm::ivec2(5, 5), {8, 8}},
        CropCase{"ClampedAtTheLeft", {{0, 5, 255}}, 0.01f, glm::ivec2(3, 5), {0, 3}},
        CropCase{"ClampedAtTheBottomRight", {{31, 31, 255}}, 0.01f, glm::ivec2(3, 3), {29, 29}},
        CropCase{"OppositeCorners", {{0, 0, 255}, {31, 31, 255}}, 0.01f, glm::ivec2(32, 32)},
        CropCase{"TwoDotsSpanTheirBox", {{4, 20, 255}, {12, 6, 255}}, 0.01f, glm::ivec2(13, 19), {2, 4}},
        // 2/255 lies below 0.01, 3/255 above it.
        CropCase{"FaintBelowTheThreshold", {{10, 10, 2}}, 0.01f, std::nullopt},
        CropCase{"FaintAboveTheThreshold", {{10, 10, 3}}, 0.01f, glm::ivec2(5, 5), {8, 8}},
        // Alpha exactly at the threshold does not count.
        CropCase{"AlphaAtTheThreshold", {{10, 10, 17}}, 17.0f / 255.0f, std::nullopt},
        CropCase{"AlphaJustAboveTheThreshold", {{10, 10, 18}}, 17.0f / 255.0f, glm::ivec2(5, 5), {8, 8}}),
    [](const ::testing::TestParamInfo<CropCase>& param) { return param.param.name; });

TEST(PhotoPixels, TheManagersOwnSettingsCropWithTwoPixelsAndOneHundredthAlpha) {
    PhotoCaptureManager manager;
    engine::Bitmap source(kSize, kSize);
    source.Set(10, 10, {255, 255, 255, 255});
    // Called on an object without threshold or margin, so its own settings apply. One opaque pixel
    // growing to 5 by 5 means 1 + 2 * 2, a margin of two.
    std::optional<engine::Bitmap> cropped = manager.CropTransparentAreas(source);
    ASSERT_TRUE(cropped.has_value());
    EXPECT_EQ(cropped->Width(), 5);
    EXPECT_EQ(cropped->Height(), 5);
}

TEST(PhotoPixels, FourBitsPerChannelKeepSixteenEvenSteps) {
    engine::Bitmap source(4, 1);
    source.Set(0, 0, {0, 15, 16, 255});
    source.Set(1, 0, {200, 30, 90, 128});
    source.Set(2, 0, {254, 1, 17, 3});
    // Each channel, alpha included, keeps its upper four bits, and the step from 0 to 15 is spread
    // over the byte by 17. So 200 becomes 12 and then 204, while 15 falls to 0 and 16 becomes 17:
    // values are cut down, not rounded to the nearest step.
    const engine::Bitmap reduced = PhotoCaptureManager::QuantizeTo4Bits(source);
    EXPECT_EQ(reduced.At(0, 0), glm::u8vec4(0, 0, 17, 255));
    EXPECT_EQ(reduced.At(1, 0), glm::u8vec4(204, 17, 85, 136));
    EXPECT_EQ(reduced.At(2, 0), glm::u8vec4(255, 0, 17, 0));
    // This pixel was never set; a new bitmap starts out fully transparent.
    EXPECT_EQ(reduced.At(3, 0), glm::u8vec4(0, 0, 0, 0));
}

TEST(PhotoPixels, APngOfTheReducedPixelsKeepsTheBottomLeftPixelAtTheBottomLeft) {
    // Row 0 is the top. Three corners get different colours and the fourth stays empty, so a
    // picture turned over in either direction would not match.
    engine::Bitmap source(256, 256);
    source.Set(0, 255, {200, 30, 90, 255});    // bottom left
    source.Set(0, 0, {20, 220, 40, 255});      // top left
    source.Set(255, 255, {90, 90, 250, 200});  // bottom right
    const engine::Bitmap reduced = PhotoCaptureManager::QuantizeTo4Bits(source);

    std::string error;
    const std::vector<std::uint8_t> png = engine::EncodePng(reduced, &error);
    // Fatal, since decoding needs the bytes; the encoder's message is shown on failure.
    ASSERT_FALSE(png.empty()) << error;
    std::optional<engine::Bitmap> decoded = engine::DecodePng(png, &error);
    ASSERT_TRUE(decoded.has_value()) << error;

    // PNG is lossless, so the reduced picture must return exactly, partly transparent corner
    // included.
    EXPECT_EQ(*decoded, reduced);
    EXPECT_EQ(decoded->At(0, 255), glm::u8vec4(204, 17, 85, 255));
    EXPECT_EQ(decoded->At(0, 0), glm::u8vec4(17, 221, 34, 255));
    EXPECT_EQ(decoded->At(255, 255), glm::u8vec4(85, 85, 255, 204));
    EXPECT_EQ(decoded->At(255, 0).a, 0);
}

TEST(PhotoPixels, TheAdsFolderAndThumbnailAreNamedFromMakeModelAndAdNumber) {
    VehicleRegistry entry;
    entry.manufacturerName = "Make";
    entry.vehicleName = "Model";
    // The parts are joined without separators. The ad number goes into the folder name only; the
    // thumbnail name is made from the entry alone.
    EXPECT_EQ(PhotoCaptureManager::AdFolderName(entry, 3), "MakeModel3");
    EXPECT_EQ(PhotoCaptureManager::ThumbnailFileName(entry), "MakeModel_0.png");
}

}  // namespace
