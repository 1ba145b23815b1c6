/*
 * Decodes 16-bit PCM RIFF/WAVE bytes into float samples. Load reads the whole file into memory and
 * passes it to Parse, which walks the chunks in file order: CheckFormat must accept the fmt chunk
 * before the data chunk is looked at, and samples are converted once the walk is over. Each
 * refusal is logged and ends in a null pointer, so callers must test the result. ReadU16, ReadU32
 * and Tag do no bounds checks; the code calling them has to establish the length first.
 */
#include "engine/audio/WavReader.h"

#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, low byte first, so host byte order and alignment do not matter:
// 0x44 0xAC gives 0xAC44, which is 44100. The caller guarantees that at + 1 is inside the span.
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The view points into the caller's buffer and has no terminating zero, so it must not outlive
// those bytes.
std::string_view Tag(std::span<const std::uint8_t> b, std::size_t at) {
    return {reinterpret_cast<const char*>(b.data() + at), 4};
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
};

// Checks a fmt chunk; returns the reason it is refused, or nothing when it is good.
std::optional<std::string> CheckFormat(std::span<const std::uint8_t> chunk, Format* format) {
    if (chunk.size() < 16) return "fmt chunk of " + std::to_string(chunk.size()) + " bytes (16 needed)";
    std::uint16_t tag = ReadU16(chunk, 0);
    // The extensible form keeps the real format code in its sub-format field at offset 24, so the
    // longer size is required before that field is read.
    if (tag == kFormatExtensible) {
        if (chunk.size() < 40) return std::string("extensible fmt chunk too short");
        tag = ReadU16(chunk, 24);  // first two bytes of the sub-format GUID
    }
    if (tag != kFormatPcm) return "sample format " + std::to_string(tag) + " (only PCM is read)";
    const int channels = ReadU16(chunk, 2);
    const std::uint32_t rate = ReadU32(chunk, 4);
    const int blockAlign = ReadU16(chunk, 12);
    const int bits = ReadU16(chunk, 14);
    if (channels != 1 && channels != 2) return std::to_string(channels) + " channels (1 or 2 are read)";
    if (bits != 16) return std::to_string(bits) + "-bit samples (only 16-bit are read)";
    // This range also makes the later cast of the rate to int lossless.
    if (rate < 8000 || rate > 192000) return "sample rate " + std::to_string(rate);
    // With 16-bit samples a frame is 2 bytes in mono and 4 in stereo. Parse divides by this value,
    // so the check also rules out zero.
    if (blockAlign != channels * 2) return "block align " + std::to_string(blockAlign);
    format->channels = channels;
    format->sampleRate = static_cast<int>(rate);
    format->blockAlign = blockAlign;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const AudioClip> WavReader::Load(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        Log::Write("Audio", "cannot read WAV " + path.string() + ": " + error.message());
        return nullptr;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly the limit is still read.
    if (size > kMaxFileBytes) {
        Log::Write("Audio",
                   "WAV " + path.string() + " is " + std::to_string(size) + " bytes, over the limit");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // The read fails if the file has become shorter than the size measured above. An empty file
    // passes here and is refused by Parse for its missing header.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Write("Audio", "cannot read WAV " + path.string());
        return nullptr;
    }
    return Parse(bytes, name);
}

std::shared_ptr<const AudioClip> WavReader::Parse(std::span<const std::uint8_t> bytes,
                                                  const std::string& name) {
    auto refuse = [&name](const std::string& why) {
        Log::Write("Audio", "WAV '" + name + "' refused: " + why);
        return std::shared_ptr<const AudioClip>();
    };
    if (bytes.size() < 12) return refuse("only " + std::to_string(bytes.size()) + " bytes, no RIFF header");
    if (Tag(bytes, 0) != "RIFF" || Tag(bytes, 8) != "WAVE") return refuse("not a RIFF/WAVE file");
    // The size field leaves out the first 8 bytes: a 48-byte file stores 40. The sum is 64-bit so
    // that a field near the 32-bit maximum cannot wrap to a small number. Bytes after this end are
    // ignored.
    const std::uint64_t riffEnd = std::uint64_t{ReadU32(bytes, 4)} + 8;
    if (riffEnd > bytes.size()) {
        return refuse("RIFF size " + std::to_string(riffEnd) + " beyond the file's " +
                      std::to_string(bytes.size()) + " bytes (truncated)");
    }
    const auto end = static_cast<std::size_t>(riffEnd);

    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool hasData = false;
    std::size_t at = 12;
    // Requiring a full 8-byte chunk header keeps body at or below end, so the subtraction in the
    // size check cannot wrap. A shorter tail is ignored.
    while (at + 8 <= end) {
        const std::string_view tag = Tag(bytes, at);
        const std::uint64_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (size > end - body) {
            return refuse("chunk '" + std::string(tag) + "' of " + std::to_string(size) +
                          " bytes runs past the end");
        }
        const std::span<const std::uint8_t> chunk = bytes.subspan(body, static_cast<std::size_t>(size));
        if (tag == "fmt ") {
            if (format) return refuse("two fmt chunks");
            Format parsed;
            if (auto why = CheckFormat(chunk, &parsed)) return refuse(*why);
            format = parsed;
        } else if (tag == "data") {
            if (!format) return refuse("data chunk before the fmt chunk");
            data = chunk;
            hasData = true;
            break;
        }
        // A chunk of 5 bytes with its body at 20 puts the next header at 26. If the pad byte is
        // absent at the very end, at lands one past end and the loop stops.
        at = body + static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
    }
    if (!format) return refuse("no fmt chunk");
    if (!hasData) return refuse("no data chunk");
    if (data.empty()) return refuse("no samples");
    if (data.size() % static_cast<std::size_t>(format->blockAlign) != 0)
        return refuse("a partial last frame");

    std::vector<float> samples(data.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast to a signed type restores negative samples: 0x8000 becomes -32768 and then
        // -1.0, while 0x7FFF gives just under 1.0. Stereo samples stay interleaved.
        samples[i] = static_cast<float>(static_cast<std::int16_t>(ReadU16(data, i * 2))) / 32768.0f;
    }
    return AudioClip::Create(name, format->channels, format->sampleRate, std::move(samples));
}

}  // namespace engine
