/*
 * Runs generated images through the PNG encoder and decoder and checks that size and pixels come
 * back unchanged. An empty image, and bytes that are no complete PNG, have to fail with a message
 * rather than give a result. The last test flips a bitmap on its own, without the codec. One pixel
 * pattern feeds the tests that need content, so a mix-up of channels or positions shows as a
 * mismatch.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/image/Png.h"

namespace {

// Every channel varies independently, alpha included, so a codec that drops alpha, swaps
// channels or flips rows cannot pass.
engine::Bitmap Gradient(int width, int height) {
    engine::Bitmap image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For example, pixel (2, 1) gets red 74, green 53, blue 13 and alpha 95. The modulo
            // keeps each product within a byte before the cast.
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 37 % 256), static_cast<std::uint8_t>(y * 53 % 256),
                       static_cast<std::uint8_t>((x * y + 11) % 256),
                       static_cast<std::uint8_t>((x + 3 * y) * 19 % 256)});
        }
    }
    return image;
}

TEST(Png, EncodeThenDecodeGivesTheSamePixels) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 48}}) {
        engine::Bitmap original = Gradient(w, h);
        std::string error;
        std::vector<std::uint8_t> bytes = engine::EncodePng(original, &error);
        ASSERT_FALSE(bytes.empty()) << error;
        EXPECT_EQ(bytes[1], 'P');
        EXPECT_EQ(bytes[2], 'N');
        EXPECT_EQ(bytes[3], 'G');
        std::optional<engine::Bitmap> decoded = engine::DecodePng(bytes, &error);
        ASSERT_TRUE(decoded.has_value()) << error;
        EXPECT_EQ(decoded->Width(), w);
        EXPECT_EQ(decoded->Height(), h);
        EXPECT_EQ(decoded->Pixels(), original.Pixels());
    }
}

TEST(Png, EmptyImageIsRefusedWithAReason) {
    std::string error;
    EXPECT_TRUE(engine::EncodePng(engine::Bitmap(), &error).empty());
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

TEST(Png, BytesThatAreNotAPngAreRefusedWithAReason) {
    engine::Bitmap image = Gradient(4, 4);
    std::vector<std::uint8_t> truncated = engine::EncodePng(image);
    // Half the file still holds the PNG signature, so checking the signature alone would let this
    // input through.
    truncated.resize(truncated.size() / 2);
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {}, {'n', 'o', 't', ' ', 'p', 'n', 'g'}, truncated};
    for (const auto& bytes : inputs) {
        std::string error;
        EXPECT_FALSE(engine::DecodePng(bytes, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(Bitmap, FlipVerticallyReversesRowsOnly) {
    engine::Bitmap image = Gradient(3, 4);
    engine::Bitmap flipped = image;
    flipped.FlipVertically();
    for (int y = 0; y < 4; ++y) {
        // With four rows, row y must match source row 3 - y: row 0 comes from row 3, while x stays
        // the same.
        for (int x = 0; x < 3; ++x) EXPECT_EQ(flipped.At(x, y), image.At(x, 3 - y));
    }
}

}  // namespace
