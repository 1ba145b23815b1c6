#pragma once
// Console: the automation console. One command a line in, one JSON object a line out
// ({"ok":true,...} or {"ok":false,"error":"..."}); tests, benchmarks and players' scripts
// drive the game through it without a screen.
//
// The engine's own commands (time, objects, interface, input) are built in; the game adds
// its commands and its sections of the `state` snapshot. Unknown commands, bad arguments
// and extra arguments answer with an error and the session goes on. Every command reads its
// numbers through ParseFloat / ParseInt, so one grammar holds for all of them, and echoes the
// player's input in an error only through Echo, so a huge line never makes a huge answer.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class World;
// Defined in CommandResult.h, which the files that answer commands include.
struct CommandResult;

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

    // The ranges of the time commands, shared by the window's versions of them.
    static constexpr int kMaxFrames = 10'000'000;
    static constexpr float kMaxWaitSeconds = 86400.0f;
    // The most characters of the input an error answer repeats.
    static constexpr std::size_t kMaxEcho = 200;
    // The longest error text an answer carries; longer ones are cut (a guard for handlers).
    static constexpr std::size_t kMaxError = 1000;

    // Splits a line into words; "double quotes" keep spaces inside one word.
    static Args Tokenize(std::string_view line);

    // The console's one number grammar: an optional '-', digits with no leading zero ("0"
    // itself aside), then for a float an optional fraction (".5" is written "0.5") and
    // exponent ("1e3", "2.5E-2"). No '+', hex, "inf", "nan", spaces, or negative zero ("-0",
    // "-0.0"). A float must stay finite as a float (1e39 is refused) and a non-zero value
    // must not round to zero (1e-50); an int is digits only and fits an int. With a range,
    // the value must also lie in [min, max]. False (out untouched) otherwise.
    static bool ParseFloat(std::string_view text, float* out);
    static bool ParseFloat(std::string_view text, float min, float max, float* out);
    static bool ParseInt(std::string_view text, int* out);
    static bool ParseInt(std::string_view text, int min, int max, int* out);
    // The player's input as an error message repeats it: at most kMaxEcho characters (cut on
    // a character boundary), with a note of how much was left out.
    static std::string Echo(std::string_view input);
    // The key names `key` takes (keyboard, mouse buttons, gamepad buttons), as Input names them.
    static std::vector<std::string> KeyNames();

private:
    struct Command {
        std::string usage;
        Handler handler;
    };
    void AddBuiltins();
    CommandResult Help(const Args& args) const;
    // The clocks and every section, or only the sections named.
    CommandResult State(const Args& only) const;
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
