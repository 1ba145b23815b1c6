/*
 * Builds a record of device properties and lets name/value overrides replace them. Memory comes
 * from sysconf or, where that gives nothing, from the text of /proc/meminfo; FromSystem leaves the
 * other fields at their defaults. An override is parsed into locals and checked in full before a
 * field is assigned, which is how a refused value leaves the record as it was. The helpers in the
 * unnamed namespace report bad text as nullopt, and Fail turns that into a message and a false
 * return.
 */
#include "engine/core/DeviceFacts.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace engine {
namespace {

// Inclusive limit: 65536 is accepted and 65537 refused. The error text for "screen" spells the
// number out, so change both together.
constexpr int kMaxScreenSide = 65536;

// Strips spaces and tabs but not line ends, so a trailing '\r' stays and makes the number parsers
// refuse the text. The result is a view into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole text as a decimal integer (no sign, no spaces inside).
std::optional<long long> ParseWhole(std::string_view s) {
    s = Trim(s);
    // from_chars would accept a leading '-', so the first character has to be a digit.
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "12ab" stops before the end of the text and a number too big for long long sets ec; both
    // give nullopt.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The whole text as a finite number of at least 0, '.' as the point whatever the locale.
std::optional<float> ParseNumber(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no '+'; no sign is wanted anyway
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    float v = 0;
    // The fixed format leaves exponents unread: "1e3" stops at the 'e' and then fails the end
    // test.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // from_chars also understands "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Gives one part more than there are separators and keeps empty ones: "1,,2" gives three parts and
// an empty text gives one. The parts are views into s.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// The constant false lets a caller report and leave in one return statement; a null error just
// drops the message.
bool Fail(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
    return false;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// Looks for the first line starting with "MemTotal:" and converts its kB figure, rounding down:
// "MemTotal: 16384256 kB" gives 16000.
int DeviceFacts::MemoryMegabytesFromMeminfo(std::string_view meminfo) {
    std::istringstream in{std::string(meminfo)};
    std::string line;
    while (std::getline(in, line)) {
        std::string_view l = line;
        if (l.substr(0, 9) != "MemTotal:") continue;
        l = Trim(l.substr(9));
        const std::size_t space = l.find(' ');
        const std::optional<long long> value = ParseWhole(l.substr(0, space));
        if (!value) return 0;
        std::string_view unit = space == std::string_view::npos ? std::string_view() : Trim(l.substr(space));
        // A missing unit counts as kB, while another unit gives 0 (unknown) instead of a wrongly
        // scaled figure.
        if (!unit.empty() && unit != "kB") return 0;
        // Clamps while still in long long, because narrowing first could wrap a huge value.
        return static_cast<int>(std::min<long long>(*value / 1024, INT_MAX));
    }
    return 0;
}

int DeviceFacts::ReadSystemMemoryMegabytes() {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGE_SIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
        // The product can exceed a 32-bit long: 2097152 pages of 4096 bytes are 8 GiB. Multiplying
        // as long double avoids that overflow, and this example ends as 8192.
        const long double bytes = static_cast<long double>(pages) * static_cast<long double>(pageSize);
        const long double megabytes = bytes / (1024.0L * 1024.0L);
        return megabytes >= INT_MAX ? INT_MAX : static_cast<int>(megabytes);
    }
#endif
    std::ifstream file("/proc/meminfo");
    if (!file) return 0;
    // Reads until the end of the stream, since files under /proc do not report a useful size
    // beforehand.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return MemoryMegabytesFromMeminfo(text);
}

DeviceFacts DeviceFacts::FromSystem() {
    DeviceFacts facts;
    facts.memoryMegabytes = ReadSystemMemoryMegabytes();
    return facts;
}

// Names are compared exactly, including case and surrounding spaces, while the values may have
// spaces around them.
bool DeviceFacts::ApplyOverride(std::string_view name, std::string_view value, std::string* error) {
    if (name == "memory") {
        const std::optional<long long> mb = ParseWhole(value);
        if (!mb || *mb <= 0 || *mb > INT_MAX) {
            return Fail(error, "memory: expected whole megabytes greater than 0, like \"2048\", got " +
                                   Quoted(value));
        }
        memoryMegabytes = static_cast<int>(*mb);
        return true;
    }
    if (name == "screen") {
        const std::string_view v = Trim(value);
        // Splits at the first x. In "1280x720x2" the height text becomes "720x2", which ParseWhole
        // refuses; with no x at all, both sides stay empty and fail the check below.
        const std::size_t x = v.find_first_of("xX");
        std::optional<long long> w;
        std::optional<long long> h;
        if (x != std::string_view::npos) {
            w = ParseWhole(v.substr(0, x));
            h = ParseWhole(v.substr(x + 1));
        }
        if (!w || !h || *w <= 0 || *h <= 0 || *w > kMaxScreenSide || *h > kMaxScreenSide) {
            return Fail(
                error,
                "screen: expected WIDTHxHEIGHT in pixels, each from 1 to 65536, like \"1280x720\", got " +
                    Quoted(value));
        }
        // Has to be worked out before the new size is stored, because it compares with the old
        // one. From the defaults, "1920x1080" also makes the safe area 1920 by 1080, whereas a
        // safe area of 0,0,1280,690 is kept. Sides up to 65536 are exact in a float, so == is
        // reliable here.
        const bool safeIsWholeScreen = safeX == 0 && safeY == 0 &&
                                       safeWidth == static_cast<float>(screenWidth) &&
                                       safeHeight == static_cast<float>(screenHeight);
        screenWidth = static_cast<int>(*w);
        screenHeight = static_cast<int>(*h);
        if (safeIsWholeScreen) {
            safeWidth = static_cast<float>(screenWidth);
            safeHeight = static_cast<float>(screenHeight);
        }
        return true;
    }
    if (name == "dpi") {
        const std::optional<float> d = ParseNumber(value);
        if (!d || *d <= 0)
            return Fail(error, "dpi: expected a number greater than 0, like \"326\", got " + Quoted(value));
        dpi = *d;
        return true;
    }
    if (name == "safe-area") {
        const std::vector<std::string_view> parts = Split(value, ',');
        std::optional<float> n[4];
        bool ok = parts.size() == 4;
        // Having ok in the condition stops at the first bad part and keeps parts[i] from being
        // read when there are not exactly four.
        for (std::size_t i = 0; ok && i < 4; ++i) {
            n[i] = ParseNumber(parts[i]);
            ok = n[i].has_value() && (i < 2 ? *n[i] >= 0 : *n[i] > 0);
        }
        if (!ok) {
            return Fail(error,
                        "safe-area: expected X,Y,WIDTH,HEIGHT in pixels (X and Y at least 0, WIDTH and "
                        "HEIGHT greater "
                        "than 0), like \"0,0,1280,690\", got " +
                            Quoted(value));
        }
        safeX = *n[0];
        safeY = *n[1];
        safeWidth = *n[2];
        safeHeight = *n[3];
        return true;
    }
    if (name == "orientation") {
        const std::string_view v = Trim(value);
        if (v == "left") {
            orientation = Orientation::LandscapeLeft;
        } else if (v == "right") {
            orientation = Orientation::LandscapeRight;
        } else if (v == "portrait") {
            orientation = Orientation::Portrait;
        } else if (v == "portrait-upside-down") {
            orientation = Orientation::PortraitUpsideDown;
        } else {
            return Fail(error, "orientation: expected left, right, portrait or portrait-upside-down, got " +
                                   Quoted(value));
        }
        return true;
    }
    // Both names write the same field, so the later call wins. A false value clears it whichever
    // name set it: "offline" with "false" also undoes an earlier "online".
    if (name == "offline" || name == "online") {
        const std::string_view v = Trim(value);
        const bool online = name == "online";
        if (v.empty() || v == "true" || v == "1") {
            internetOverride = online;
        } else if (v == "false" || v == "0") {
            internetOverride.reset();
        } else {
            return Fail(error,
                        std::string(name) + ": expected no value, true, 1, false or 0, got " + Quoted(value));
        }
        return true;
    }
    return Fail(error, "unknown device override " + Quoted(name) +
                           " (known: memory, screen, dpi, safe-area, orientation, offline, online)");
}

// Returns the same words that ApplyOverride accepts for "orientation", so the result can be passed
// back as an override. Keep the two lists in step.
const char* ToString(DeviceFacts::Orientation orientation) {
    switch (orientation) {
        case DeviceFacts::Orientation::LandscapeLeft:
            return "left";
        case DeviceFacts::Orientation::LandscapeRight:
            return "right";
        case DeviceFacts::Orientation::Portrait:
            return "portrait";
        case DeviceFacts::Orientation::PortraitUpsideDown:
            return "portrait-upside-down";
    }
    // Reached only by a value outside the enumerators; it matches the default orientation.
    return "left";
}

}  // namespace engine
