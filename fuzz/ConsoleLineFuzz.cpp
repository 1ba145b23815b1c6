// Fuzz target: the automation console's line parser and the engine's own commands. Each line
// of the input is run on an empty world; every answer is empty (a blank or comment line) or
// one line of JSON with "ok". The number parsers only ever accept finite numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/automation/Console.h"
#include "engine/scene/World.h"

namespace {

// An hour a frame: `wait 86400` is 24 frames, so no input makes an iteration slow.
constexpr float kFrameSeconds = 3600.0f;

void CheckNumbers(const std::string& word) {
    float f = 0.0f;
    if (engine::Console::ParseFloat(word, &f)) fuzz::Check(std::isfinite(f), "ParseFloat accepted", word);
    int i = 0;
    (void)engine::Console::ParseInt(word, &i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static engine::World world;
    static engine::Console console(world, kFrameSeconds);
    std::string_view input = fuzz::Text(data, size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);

        const engine::Console::Args words = engine::Console::Tokenize(line);
        for (const std::string& word : words) CheckNumbers(word);
        // `frames N` steps the world N times (up to ten million): its number is checked above.
        if (!words.empty() && words[0] == "frames") continue;
        const std::string answer = console.Execute(line);
        if (answer.empty()) continue;
        fuzz::Check(answer.find('\n') == std::string::npos, "an answer spans lines");
        std::optional<nlohmann::json> parsed = engine::ParseJson(answer, nullptr);
        fuzz::Check(parsed && parsed->is_object() && (*parsed)["ok"].is_boolean(),
                    "an answer is not JSON with ok:", answer.substr(0, 200));
    }
    return 0;
}
