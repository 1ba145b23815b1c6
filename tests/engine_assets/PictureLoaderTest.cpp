// Pictures by path: found below one of the roots (in order), decoded once and cached, and a
// missing or damaged file answered with the fallback picture or the placeholder, logged.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/PictureLoader.h"
#include "engine/image/Png.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

namespace fs = std::filesystem;

// Two root folders with small pictures and a loader that searches both, assets before data. Each
// good picture has its own size, so a test can tell from the dimensions which file was found.
class PictureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(assets / "Renders" / "Sample");
        fs::create_directories(data / "Renders");
        Write(assets / "Renders" / "car.png", 4, 2, {200, 10, 10, 255});
        Write(assets / "Renders" / "Sample" / "Sample2.png", 3, 3, {10, 200, 10, 255});
        Write(data / "Renders" / "photo.png", 5, 1, {10, 10, 200, 255});
        Write(data / "Renders" / "car.png", 1, 1, {0, 0, 0, 255});  // hidden by the first root
        std::string png = storage_test::ReadRaw(assets / "Renders" / "car.png");
        // The first half of a real PNG begins correctly and then breaks off, whereas text.png is
        // wrong from its first byte.
        storage_test::WriteRaw(assets / "Renders" / "cut.png", png.substr(0, png.size() / 2));
        storage_test::WriteRaw(assets / "Renders" / "text.png", "not a picture at all");
    }
    // Fills the whole picture with one colour. The string only carries the encoded bytes to
    // WriteRaw.
    static void Write(const fs::path& file, int width, int height, glm::u8vec4 colour) {
        std::vector<std::uint8_t> bytes = engine::EncodePng(engine::Bitmap(width, height, colour));
        storage_test::WriteRaw(file, std::string(bytes.begin(), bytes.end()));
    }

    // The order of these members matters: the paths are built from dir, and the loader from the
    // paths. The loader is made before SetUp creates the folders, so it has to look for files when
    // asked and not in advance.
    storage_test::ScratchDir dir;
    fs::path assets = dir.Path() / "assets";
    fs::path data = dir.Path() / "data";
    engine::PictureLoader loader{{assets, data}};
    enginetest::LogCatcher log;
};

TEST_F(PictureLoaderTest, FindsPicturesBelowTheRootsInOrder) {
    struct Case {
        const char* path;
        int width;
        int height;
        glm::u8vec4 colour;
    };
    // The extension may be left out: the first two rows reach the same file.
    const Case cases[] = {{"Renders/car", 4, 2, {200, 10, 10, 255}},
                          {"Renders/car.png", 4, 2, {200, 10, 10, 255}},
                          {"Renders/Sample/Sample2", 3, 3, {10, 200, 10, 255}},
                          {"Renders/photo", 5, 1, {10, 10, 200, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        std::optional<engine::Sprite> picture = loader.Find(c.path, &error);
        ASSERT_TRUE(picture.has_value()) << error;
        ASSERT_NE(picture->texture, nullptr);
        EXPECT_EQ(picture->texture->width, c.width);
        EXPECT_EQ(picture->texture->height, c.height);
        EXPECT_NE(picture->texture->id, 0u);
        EXPECT_EQ(picture->Size(), glm::vec2(c.width, c.height));
        // Four bytes per pixel, so the 4 by 2 car has 32.
        ASSERT_EQ(picture->texture->rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
        // Red and blue differ in each picture, so swapped channels would show here.
        EXPECT_EQ(picture->texture->rgba[0], c.colour.r);
        EXPECT_EQ(picture->texture->rgba[2], c.colour.b);
    }
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

TEST_F(PictureLoaderTest, APictureIsDecodedOnceAndKeptUntilNoOneHoldsIt) {
    engine::Sprite first = loader.Load("Renders/car");
    // Both spellings lead to one cache entry.
    engine::Sprite again = loader.Load("Renders/car.png");
    EXPECT_EQ(first.texture, again.texture) << "the same texture twice";
    EXPECT_TRUE(loader.IsCached("Renders/car"));
    // Cached: the file going away does not matter while the picture is kept.
    fs::remove(assets / "Renders" / "car.png");
    EXPECT_EQ(loader.Load("Renders/car").texture, first.texture);
    EXPECT_EQ(loader.ReleaseUnused(), 0) << "still held here";
    // Each sprite holds the texture, so both have to let go before ReleaseUnused can drop it. The
    // return value is the number of pictures dropped.
    first = {};
    again = {};
    EXPECT_EQ(loader.ReleaseUnused(), 1);
    EXPECT_FALSE(loader.IsCached("Renders/car"));
    // Now the data folder's picture of that name shows.
    EXPECT_EQ(loader.Load("Renders/car").texture->width, 1);
}

TEST_F(PictureLoaderTest, MissingOrDamagedPicturesFallBackWithALogLine) {
    // Held for the whole test, so the fallback stays the same cached texture and can be compared
    // by pointer.
    const engine::Sprite sample = loader.Load("Renders/Sample/Sample2");
    struct Case {
        const char* path;
        const char* reason;
    };
    // The path with ".." leads from the data folder to a picture that exists, yet it counts as not
    // found because it steps out of the root.
    const Case cases[] = {{"Renders/none", "not found"},
                          {"Renders/cut", "damaged"},
                          {"Renders/text.png", "damaged"},
                          {"../assets/Renders/car", "not found"},
                          {"", "no path"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Leaves only this case's lines to count. Find reports through the error string and logs
        // nothing, so the single line expected below comes from Load.
        log.Clear();
        std::string error;
        EXPECT_FALSE(loader.Find(c.path, &error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        engine::Sprite shown = loader.Load(c.path, "Renders/Sample/Sample2");
        EXPECT_EQ(shown.texture, sample.texture) << "the fallback picture";
        ASSERT_EQ(log.lines.size(), 1u) << log.All();
        EXPECT_TRUE(log.ContainsAll({"PictureLoader", c.reason, "Sample2"})) << log.All();
        EXPECT_FALSE(loader.IsCached(c.path)) << "a failure is not kept: the file may be mended";
    }
    // The file exists, so the refusal is about the form of the path.
    const std::string absolute = (assets / "Renders" / "car.png").string();
    EXPECT_FALSE(loader.Find(absolute).has_value()) << "only names below the roots";

    log.Clear();
    // The wanted picture and its fallback are both missing, which gives one log line for each and
    // leaves the placeholder.
    engine::Sprite placeholder = loader.Load("Renders/none", "Renders/alsoNone");
    EXPECT_TRUE(engine::PictureLoader::IsPlaceholder(placeholder));
    EXPECT_GT(placeholder.texture->width, 0);
    EXPECT_EQ(log.lines.size(), 2u) << log.All();
    EXPECT_TRUE(engine::PictureLoader::IsPlaceholder(loader.Load("Renders/none")));
    EXPECT_FALSE(engine::PictureLoader::IsPlaceholder(sample));

    // A damaged file that is mended is read the next time.
    Write(assets / "Renders" / "cut.png", 2, 2, {1, 2, 3, 255});
    EXPECT_EQ(loader.Load("Renders/cut").texture->width, 2);
}

}  // namespace
