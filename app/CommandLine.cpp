/*
 * Turns argv into a CommandLine in one pass, stopping at the first bad flag with a message in
 * `error`. Numbers for the seed and the frame time are checked here, while device facts are passed
 * on as name and value text for Application::Start to apply and check. Help and version only set a
 * field, so the flags after them are still parsed and can still fail.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {

bool ParseUnsigned(std::string_view text, std::uint64_t* out) {
    // from_chars takes no sign, space or prefix for an unsigned number and reports overflow.
    // Comparing `end` with the end of the text refuses trailing characters: "12a" stops at 'a' and
    // fails, and so does 18446744073709551616, one above the 64-bit maximum.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string UsageText() {
    return "usage: usedcars [options]\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --headless             run without a window (the automation console)\n"
           "  --script FILE          run console commands from FILE, one a line ('-': standard input)\n"
           "  --data-dir DIR         keep the player's data in DIR (default: $XDG_DATA_HOME/usedcars)\n"
           "  --assets-dir DIR       read the game's content from DIR (default: found next to the program)\n"
           "  --seed N               seed the game's random source\n"
           "  --frame-ms MS          real milliseconds per headless frame (default 16.667)\n"
           "  --memory MB            device memory in megabytes\n"
           "  --screen WxH           screen size in pixels\n"
           "  --dpi N                screen dots per inch\n"
           "  --safe-area X,Y,W,H    safe area of the screen in pixels\n"
           "  --orientation left|right|portrait\n"
           "  --offline / --online   pretend the internet is unreachable / reachable\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string* error) {
    CommandLine cl;
    // Takes the next argument and moves the caller's index past it, so the loop does not read the
    // value as a flag. Whatever follows is taken: `--script --headless` names a file called
    // "--headless".
    auto needValue = [&](int& i, std::string_view flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            *error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--script") {
            auto v = needValue(i, arg);
            if (!v) return std::nullopt;
            cl.script = *v;
        } else if (arg == "--data-dir") {
            auto v = needValue(i, arg);
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (arg == "--assets-dir") {
            auto v = needValue(i, arg);
            if (!v) return std::nullopt;
            // An empty assetsDir means "not given" to the search, so an empty value is refused
            // here rather than silently starting the default search.
            if (v->empty()) {
                *error = "--assets-dir needs a folder";
                return std::nullopt;
            }
            cl.assetsDir = *v;
        } else if (arg == "--seed") {
            auto v = needValue(i, arg);
            std::uint64_t seed = 0;
            if (!v || !ParseUnsigned(*v, &seed)) {
                // When the value is missing, needValue has already set the message.
                if (v) *error = "--seed needs a whole number, got '" + *v + "'";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (arg == "--frame-ms") {
            auto v = needValue(i, arg);
            if (!v) return std::nullopt;
            char* end = nullptr;
            double ms = std::strtod(v->c_str(), &end);
            // Both ends are checked so that neither an empty text nor "16ms" passes. The range is
            // written as a negated condition because strtod accepts "nan", for which every
            // comparison is false.
            if (end == v->c_str() || *end != '\0' || !(ms > 0.0 && ms <= 1000.0)) {
                *error = "--frame-ms needs a number of milliseconds in (0, 1000], got '" + *v + "'";
                return std::nullopt;
            }
            // Milliseconds become seconds: `--frame-ms 20` gives 0.02.
            cl.frameSeconds = static_cast<float>(ms / 1000.0);
        } else if (arg == "--memory" || arg == "--screen" || arg == "--dpi" || arg == "--safe-area" ||
                   arg == "--orientation") {
            auto v = needValue(i, arg);
            if (!v) return std::nullopt;
            // Dropping the two dashes gives the fact's name: `--screen 1280x720` is stored as
            // ("screen", "1280x720"). Repeated flags are all kept, in order.
            cl.deviceOverrides.emplace_back(std::string(arg.substr(2)), *v);
        } else if (arg == "--offline" || arg == "--online") {
            cl.deviceOverrides.emplace_back(std::string(arg.substr(2)), "");
        } else {
            *error = "unknown option '" + std::string(arg) + "' (see --help)";
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace app
