#pragma once
// Console: the automation console. One command a line in, one JSON object a line out
// ({"ok":true,...} or {"ok":false,"error":"..."}); tests, benchmarks and players' scripts
// drive the game through it without a screen.
//
// The engine's own commands (time, objects, interface, input) are built in; the game adds
// its commands and its sections of the `state` snapshot. Unknown commands and bad
// arguments answer with an error and the session goes on.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;

struct CommandResult {
    bool ok = true;
    std::string error;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();

    static CommandResult Ok(nlohmann::ordered_json data = nlohmann::ordered_json::object());
    static CommandResult Error(std::string message);
};

class Console {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<CommandResult(const Args& args)>;
    using StateSection = std::function<nlohmann::ordered_json()>;
    using ResultCheck = std::function<void(CommandResult& result)>;

    // `frameSeconds`: real time per frame when the console advances time.
    Console(World& world, float frameSeconds);

    // Runs one line and returns its JSON answer (one line, no newline). Blank lines and
    // lines starting with '#' answer nothing (an empty string).
    std::string Execute(std::string_view line);
    bool QuitRequested() const { return quit_; }

    void AddCommand(std::string name, std::string usage, Handler handler);
    void AddStateSection(std::string name, StateSection section);
    // `check` runs after every command on its result, in the order added (a failure the
    // command caused elsewhere can turn its answer into an error); `beforeCommand`, when
    // given, runs as each command starts (to forget what happened between commands).
    void AddResultCheck(ResultCheck check, std::function<void()> beforeCommand = {});
    // Advances the world by whole frames of the console's real step.
    void StepFrames(int frames);
    float FrameSeconds() const { return frameSeconds_; }

    // Splits a line into words; "double quotes" keep spaces inside one word.
    static Args Tokenize(std::string_view line);
    // A whole argument as a finite number / a whole int; false (out untouched) otherwise.
    static bool ParseFloat(const std::string& text, float* out);
    static bool ParseInt(const std::string& text, int* out);

private:
    struct Command {
        std::string usage;
        Handler handler;
    };
    void AddBuiltins();
    CommandResult State() const;
    CommandResult Objects(const Args& args) const;
    CommandResult Interface() const;
    CommandResult Tap(const Args& args);
    CommandResult Slide(const Args& args);
    CommandResult Toggle(const Args& args);

    World& world_;
    float frameSeconds_;
    bool quit_ = false;
    std::map<std::string, Command> commands_;
    std::vector<std::pair<std::string, StateSection>> sections_;
    std::vector<std::pair<std::function<void()>, ResultCheck>> resultChecks_;
};

}  // namespace engine
