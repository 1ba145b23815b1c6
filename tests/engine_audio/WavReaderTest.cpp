/*
 * Builds small WAV files byte by byte in memory and checks that the reader turns good ones into
 * the right clip and refuses damaged ones with a single log line. The Put functions append
 * little-endian fields to a byte vector, and Riff wraps finished chunks in a header whose size it
 * works out itself. Many damage cases start from a good file and spoil one thing, so the logged
 * reason can be tied to that fault. The last fixture repeats a few checks through real files in a
 * temporary directory.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "AudioTestSupport.h"

namespace {

using engine::WavReader;
using enginetest::LogCatcher;
using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

// Copies exactly four characters and no terminator, so a three-letter tag needs a trailing space,
// as in "fmt ".
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

void PutChunk(Bytes& b, const char* tag, const Bytes& body) {
    PutTag(b, tag);
    PutU32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // The pad byte keeps the next chunk on an even offset and is not counted in the size field: a
    // 5-byte body is stored as size 5 followed by 6 bytes.
    if (body.size() % 2 != 0) b.push_back(0);
}

// The defaults form a valid format, so FmtBody({}) is plain 16-bit mono. The tests fill the fields
// by position, so their order matters: {1, 2, 22050, 16} is PCM, two channels, 22050 Hz, 16 bits.
struct Fmt {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 48000;
    std::uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
};

Bytes FmtBody(const Fmt& f) {
    Bytes b;
    // A value of zero or more is written as given, even if it contradicts the other fields.
    // Otherwise 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame.
    const std::uint16_t align = f.blockAlign >= 0 ? static_cast<std::uint16_t>(f.blockAlign)
                                                  : static_cast<std::uint16_t>(f.channels * f.bits / 8);
    PutU16(b, f.format);
    PutU16(b, f.channels);
    PutU32(b, f.rate);
    PutU32(b, f.rate * align);
    PutU16(b, align);
    PutU16(b, f.bits);
    return b;
}

Bytes Pcm(const std::vector<std::int16_t>& samples) {
    Bytes b;
    // The cast keeps the two's complement bits: -16384 becomes 0xC000 and is stored as the bytes
    // 00 C0.
    for (std::int16_t s : samples) PutU16(b, static_cast<std::uint16_t>(s));
    return b;
}

// RIFF/WAVE around the given chunks, with a correct RIFF size.
Bytes Riff(const std::function<void(Bytes&)>& chunks) {
    Bytes body;
    PutTag(body, "WAVE");
    chunks(body);
    Bytes file;
    PutTag(file, "RIFF");
    // Taken after the callback has added its chunks. It counts the WAVE tag and the chunks, but
    // not the eight bytes of tag and size in front.
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// With the default samples the file is 54 bytes long: 12 of header, 24 of fmt chunk and 18 of data
// chunk. The cuts and patches further down rely on this layout.
Bytes GoodMono(const std::vector<std::int16_t>& samples = {0, 16384, -16384, 32767, -32768}) {
    return Riff([&](Bytes& b) {
        PutChunk(b, "fmt ", FmtBody({}));
        PutChunk(b, "data", Pcm(samples));
    });
}

TEST(WavReader, ReadsMonoPcmExactly) {
    auto clip = WavReader::Parse(GoodMono(), "mono.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "mono.wav");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 48000);
    ASSERT_EQ(clip->FrameCount(), 5u);
    // Samples are divided by 32768, so -32768 gives exactly -1 while 32767 stays just below 1.
    // These fractions fit a float exactly, which is why plain equality works.
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f}));
}

TEST(WavReader, ReadsStereoAtItsOwnRateAndSkipsOtherChunks) {
    // A reader that forgot the pad byte after LIST would look for the fmt tag one byte too early.
    // The cue chunk shows that data need not follow fmt directly.
    const Bytes file = Riff([](Bytes& b) {
        PutChunk(b, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});  // odd size: padded
        PutChunk(b, "fmt ", FmtBody({1, 2, 22050, 16}));
        PutChunk(b, "cue ", Bytes(12, 0));
        PutChunk(b, "data", Pcm({100, -100, 200, -200}));
    });
    auto clip = WavReader::Parse(file, "stereo.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    ASSERT_EQ(clip->FrameCount(), 2u);
    // Samples are interleaved, and Sample takes the frame first and then the channel, so frame 1
    // holds 200 and -200.
    EXPECT_EQ(clip->Sample(1, 0), 200.0f / 32768.0f);
    EXPECT_EQ(clip->Sample(1, 1), -200.0f / 32768.0f);
}

TEST(WavReader, ReadsExtensiblePcm) {
    const Bytes file = Riff([](Bytes& b) {
        Bytes fmt = FmtBody({0xFFFE, 1, 48000, 16});
        PutU16(fmt, 22);   // extension size
        PutU16(fmt, 16);   // valid bits
        PutU32(fmt, 0x4);  // channel mask
        PutU16(fmt, 1);    // sub-format GUID starts with the PCM tag
        // 16 basic bytes, the 2-byte extension size and 22 bytes of extension make 40. The rest of
        // the GUID is left at zero.
        fmt.resize(40, 0);
        PutChunk(b, "fmt ", fmt);
        PutChunk(b, "data", Pcm({1000}));
    });
    auto clip = WavReader::Parse(file, "ext.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Sample(0, 0), 1000.0f / 32768.0f);
}

// Each damaged file gives no clip and a log line naming the file and the fault.
struct DamageCase {
    // Used as the test's name suffix, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* name;
    Bytes file;
    const char* reason;
};

class DamagedWav : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedWav, IsRefusedWithAReason) {
    LogCatcher log;
    EXPECT_EQ(WavReader::Parse(GetParam().file, "broken.wav"), nullptr);
    // One line exactly: a reader that logged one fault and then went on to a second would fail
    // here. The assert also protects the indexing below.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken.wav"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(GetParam().reason), std::string::npos) << log.lines[0];
}

// Cuts the bytes but not the size fields, so the header still promises the full length.
Bytes Truncated(Bytes file, std::size_t keep) {
    file.resize(keep);
    return file;
}

Bytes WithData(const Fmt& fmt, const Bytes& data) {
    return Riff([&](Bytes& b) {
        PutChunk(b, "fmt ", FmtBody(fmt));
        PutChunk(b, "data", data);
    });
}

// The RIFF size stays correct, so the file as a whole looks complete and it is the chunk's own
// size that gets refused.
Bytes DataSizeBeyondTheFile() {
    Bytes file = GoodMono();
    // The data chunk's size field sits 4 bytes after its tag, at the end of the header.
    const std::size_t sizeAt = 12 + 8 + 16 + 4;
    file[sizeAt] = 0x00;
    file[sizeAt + 1] = 0x10;  // 4096 bytes claimed, 10 present
    return file;
}

Bytes RiffSizeBeyondTheFile() {
    Bytes file = GoodMono();
    // Patching the two low bytes turns the RIFF size from 46 into 65535.
    file[4] = 0xFF;
    file[5] = 0xFF;
    return file;
}

Bytes NotRiff() {
    Bytes file = GoodMono();
    file[3] = 'X';
    return file;
}

Bytes Random(std::size_t size) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    Bytes b(size);
    for (auto& byte : b) byte = static_cast<std::uint8_t>(random());
    return b;
}

// Each case pairs a fault with a piece of its message. The 24-bit, float and three-channel cases
// carry whole frames, so the data length is not a second fault. PartialFrame has 6 bytes for
// 4-byte frames, which is one and a half.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedWav,
    ::testing::Values(
        DamageCase{"Empty", {}, "no RIFF header"},
        DamageCase{"TruncatedHeader", Truncated(GoodMono(), 8), "no RIFF header"},
        DamageCase{"NotRiff", NotRiff(), "not a RIFF/WAVE"},
        DamageCase{"Garbage", Random(300), "not a RIFF/WAVE"},
        DamageCase{"CutInTheMiddle", Truncated(GoodMono(), 40), "truncated"},
        DamageCase{"RiffSizeBeyondTheFile", RiffSizeBeyondTheFile(), "truncated"},
        DamageCase{"DataSizeBeyondTheFile", DataSizeBeyondTheFile(), "runs past the end"},
        DamageCase{"ShortFmt", Riff([](Bytes& b) {
                       PutChunk(b, "fmt ", Bytes(12, 0));
                       PutChunk(b, "data", Pcm({1}));
                   }),
                   "fmt chunk of 12 bytes"},
        DamageCase{"EightBit", WithData({1, 1, 48000, 8}, Bytes{1, 2}), "8-bit"},
        DamageCase{"TwentyFourBit", WithData({1, 1, 48000, 24}, Bytes(6, 0)), "24-bit"},
        DamageCase{"FloatFormat", WithData({3, 1, 48000, 32}, Bytes(8, 0)), "sample format 3"},
        DamageCase{"ThreeChannels", WithData({1, 3, 48000, 16}, Bytes(6, 0)), "3 channels"},
        DamageCase{"NoChannels", WithData({1, 0, 48000, 16}, Bytes(6, 0)), "0 channels"},
        DamageCase{"WrongBlockAlign", WithData({1, 2, 48000, 16, 2}, Bytes(8, 0)), "block align"},
        DamageCase{"ZeroRate", WithData({1, 1, 0, 16}, Bytes(2, 0)), "sample rate 0"},
        DamageCase{"EmptyData", WithData({}, {}), "no samples"},
        DamageCase{"PartialFrame", WithData({1, 2, 48000, 16}, Bytes(6, 0)), "partial last frame"},
        DamageCase{"NoData", Riff([](Bytes& b) { PutChunk(b, "fmt ", FmtBody({})); }), "no data chunk"},
        DamageCase{"NoFmt", Riff([](Bytes& b) { PutChunk(b, "LIST", Bytes(4, 0)); }), "no fmt chunk"},
        DamageCase{"DataBeforeFmt", Riff([](Bytes& b) {
                       PutChunk(b, "data", Pcm({1}));
                       PutChunk(b, "fmt ", FmtBody({}));
                   }),
                   "before the fmt"},
        DamageCase{"TwoFmt", Riff([](Bytes& b) {
                       // The two chunks are identical, so it is the repetition that is refused and
                       // not a disagreement between them.
                       PutChunk(b, "fmt ", FmtBody({}));
                       PutChunk(b, "fmt ", FmtBody({}));
                       PutChunk(b, "data", Pcm({1}));
                   }),
                   "two fmt"}),
    [](const auto& param) { return std::string(param.param.name); });

class WavFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("engine_audio_wav_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        const std::filesystem::path path = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to the reader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(WavFile, LoadsAGoodFileNamedAfterIt) {
    auto clip = WavReader::Load(Write("beep.wav", GoodMono()));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "beep.wav");
    EXPECT_EQ(clip->FrameCount(), 5u);
}

TEST_F(WavFile, MissingAndDamagedFilesAreLogged) {
    LogCatcher log;
    EXPECT_EQ(WavReader::Load(dir_ / "missing.wav"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read WAV"));
    EXPECT_EQ(WavReader::Load(Write("cut.wav", Truncated(GoodMono(), 30))), nullptr);
    // The log names the file without its directory.
    EXPECT_TRUE(log.Contains("'cut.wav' refused"));
}

}  // namespace
