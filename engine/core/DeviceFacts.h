#pragma once
// DeviceFacts: what the game may ask about the device (memory, screen, safe area, orientation,
// internet), with overrides from command-line style name/value pairs so that a desktop or CI run
// can pretend to be a phone.
//
// A default-constructed DeviceFacts is the fixed desktop default (1280x720 at 96 dpi, safe area
// the whole screen, landscape-left, memory 0 = unknown) and reads nothing; FromSystem() also reads
// the machine's memory. The safe area is in screen pixels; one that covers the whole screen
// keeps covering it when the screen override changes the size.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DeviceFacts {
    enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };

    int memoryMegabytes = 0;  // 0 when unknown
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96;
    float safeX = 0;
    float safeY = 0;
    float safeWidth = 1280;
    float safeHeight = 720;
    Orientation orientation = Orientation::LandscapeLeft;
    std::optional<bool> internetOverride;  // none: really check when asked

    // The defaults with the machine's real memory.
    static DeviceFacts FromSystem();
    // Physical memory in MB: sysconf(_SC_PHYS_PAGES) * page size, else /proc/meminfo; 0 if neither.
    static int ReadSystemMemoryMegabytes();
    // MemTotal of a /proc/meminfo text in MB; 0 when it is not there.
    static int MemoryMegabytesFromMeminfo(std::string_view meminfo);

    // Applies one override:
    //   memory       whole megabytes, > 0             "2048"
    //   screen       WIDTHxHEIGHT pixels, each > 0    "1280x720"
    //   dpi          a number > 0                     "326"
    //   safe-area    X,Y,W,H; X,Y >= 0, W,H > 0        "0,0,1280,690"
    //   orientation  left | right | portrait | portrait-upside-down
    //   offline      "" | true | 1: no internet; false | 0: check for real again
    //   online       "" | true | 1: internet;    false | 0: check for real again
    // Numbers are read the same in every locale ('.' decimal point). On a malformed value or an
    // unknown name it returns false, changes nothing and, when error is given, says why there.
    bool ApplyOverride(std::string_view name, std::string_view value, std::string* error);

    bool operator==(const DeviceFacts&) const = default;
};

const char* ToString(DeviceFacts::Orientation orientation);

}  // namespace engine
