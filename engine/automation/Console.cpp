/*
 * Runs text commands against a World and answers each with one line of JSON. Execute splits the
 * line into words, finds the handler in commands_, runs it between the hooks and checks of
 * resultChecks_, and turns its CommandResult into the answer. The constructor registers the
 * built-in commands, which step the world, report its state and objects, or operate its interface;
 * AddCommand and AddStateSection extend them. Handlers validate their arguments before acting, and
 * user text goes through Echo before it enters an error, so messages stay short.
 */
#include "engine/automation/Console.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include <SDL.h>

#include "engine/automation/CommandResult.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIAutomation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The shape of a console number (see Console::ParseFloat): -?(0|[1-9][0-9]*), then for a
// float (\.[0-9]+)?([eE][+-]?[0-9]+)?.
bool IsConsoleNumber(std::string_view text, bool fraction) {
    // The cursor is shared with the digits lambda, which moves it past a run of digits and returns
    // the run's length.
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t first = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - first;
    };
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t first = i;
    const std::size_t whole = digits();
    // Refuses a lone "-", ".5" (no whole part) and leading zeros such as "007" or "-07"; a single
    // "0" passes.
    if (whole == 0 || (whole > 1 && text[first] == '0')) return false;
    if (fraction && i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0) return false;
    }
    if (fraction && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // Anything left over fails the text. With fraction false the cursor stops at the dot of "1.5",
    // so integers refuse it here.
    return i == text.size();
}

// The answer to a command that takes no arguments but was given some.
CommandResult TakesNoArguments(const std::string& name) {
    return CommandResult::Error("usage: " + name + " (it takes no arguments)");
}

// A number as an error message shows it ("7.5", "10.0").
std::string FormatValue(float value) { return Json(value).dump(); }

// An error text as an answer carries it: at most Console::kMaxError characters.
std::string Bounded(std::string error) {
    if (error.size() <= Console::kMaxError) return error;
    // The byte at the cut is the first one dropped. While it is a UTF-8 continuation byte the cut
    // moves back, until it stands on the lead byte and the whole character goes.
    std::size_t cut = Console::kMaxError;
    while (cut > 0 && (static_cast<unsigned char>(error[cut]) & 0xC0) == 0x80) --cut;
    error.resize(cut);
    return error + "...";
}

// Lets a path or label with spaces be typed without quotes. Runs of blanks between unquoted words
// have become one space by then; quoted text keeps its spacing.
std::string JoinArgs(const Console::Args& args) {
    std::string joined;
    for (std::size_t i = 0; i < args.size(); ++i) joined += (i ? " " : "") + args[i];
    return joined;
}

// The text an element shows: its own text, or the first text below it (a button's label).
const UIText* LabelOf(const SceneObject& o) {
    if (const UIText* t = o.GetComponent<UIText>()) return t;
    return o.GetComponentInChildren<UIText>();
}

// Matches the full path or a tail that begins right after a slash: "Panel/Play" finds
// "Menu/Panel/Play" but not "Menu/BigPanel/Play". The length test must come before the
// subtractions, which would wrap for a query longer than the path.
bool PathMatches(const SceneObject& o, const std::string& query) {
    std::string path = o.Path();
    if (path == query) return true;
    return path.size() > query.size() && path.compare(path.size() - query.size(), query.size(), query) == 0 &&
           path[path.size() - query.size() - 1] == '/';
}

// Collects enabled components on active objects. A path match outranks labels: label matches are
// returned only when no path matched, so a button can always be singled out by its path even if
// its name is also another button's text. The pointers are borrowed from the scene, so use them
// before stepping the world.
template <class T>
std::vector<T*> VisibleOfType(const World& world, const std::string& query, bool byLabel) {
    std::vector<T*> byPath;
    std::vector<T*> byText;
    world.ForEachObject([&](SceneObject& o) {
        if (!o.IsActiveInHierarchy() || o.IsDestroyQueued()) return;
        T* c = o.GetComponent<T>();
        if (c == nullptr || !c->IsActiveAndEnabled()) return;
        if (PathMatches(o, query)) {
            byPath.push_back(c);
        } else if (byLabel) {
            const UIText* label = LabelOf(o);
            // Either the raw text or the displayed text may match, since the two can differ.
            if (label != nullptr && (label->Text() == query || label->DisplayText() == query)) {
                byText.push_back(c);
            }
        }
    });
    return byPath.empty() ? byText : byPath;
}

// The element's rectangle in canvas pixels as [x, y, width, height]; null outside a canvas.
Json RectJson(const SceneObject& o) {
    std::optional<PixelRect> rect = UIAutomation::RectOf(o);
    if (!rect) return nullptr;
    return Json::array({rect->min.x, rect->min.y, rect->Width(), rect->Height()});
}

}  // namespace

bool Console::ParseFloat(std::string_view text, float* out) {
    return ParseFloat(text, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(), out);
}

bool Console::ParseFloat(std::string_view text, float min, float max, float* out) {
    // The shape is tested first because from_chars alone would also take "inf", "nan", "5." and
    // ".5".
    if (!IsConsoleNumber(text, true)) return false;
    double v = 0.0;
    // Parsed as a double so that values a float cannot hold are noticed instead of silently
    // changed: 1e39 is too large, and 1e-60 would turn into 0. Both are refused below.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    if (v == 0.0 && text.front() == '-') return false;  // "-0", "-0.0", "-0e5"
    // Must precede the cast, because converting a double outside the float range is undefined.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    const float f = static_cast<float>(v);
    if (!std::isfinite(f) || (v != 0.0 && f == 0.0f)) return false;
    // The limits are compared with the rounded float, not the double. With a maximum of 0.7f,
    // which lies slightly below 0.7, the text "0.7" is therefore accepted. On every failure *out
    // is left untouched.
    if (!(f >= min && f <= max)) return false;
    *out = f;
    return true;
}

bool Console::ParseInt(std::string_view text, int* out) {
    return ParseInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out);
}

bool Console::ParseInt(std::string_view text, int min, int max, int* out) {
    if (!IsConsoleNumber(text, false)) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number too large for int, such as 3000000000, has the right shape but is reported by
    // from_chars as out of range.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (v == 0 && text.front() == '-') return false;
    if (v < min || v > max) return false;
    *out = v;
    return true;
}

// Text of up to kMaxEcho bytes comes back unchanged. Longer text is cut, and the suffix counts the
// bytes left out, so the result may be longer than kMaxEcho by that suffix.
std::string Console::Echo(std::string_view input) {
    if (input.size() <= kMaxEcho) return std::string(input);
    std::size_t cut = kMaxEcho;
    // Back off to the start of a UTF-8 character, so the cut leaves no half character.
    while (cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0) == 0x80) --cut;
    return std::string(input.substr(0, cut)) + "... (" + std::to_string(input.size() - cut) +
           " more characters)";
}

std::vector<std::string> Console::KeyNames() {
    std::vector<std::string> names;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        std::string_view name = SdlInput::KeyName(static_cast<SDL_Scancode>(code));
        if (!name.empty()) names.emplace_back(name);
    }
    // Forward is itself a button and is included, whereas Count in the next loop only marks the
    // end and is not.
    for (int b = 0; b <= static_cast<int>(MouseButton::Forward); ++b)
        names.emplace_back(Input::MouseButtonName(static_cast<MouseButton>(b)));
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        names.emplace_back(Input::GamepadButtonName(static_cast<GamepadButton>(b)));
    return names;
}

// Anything but an object is replaced by an empty one, because Execute copies the data into the
// answer key by key.
CommandResult CommandResult::Ok(nlohmann::ordered_json data) {
    CommandResult r;
    r.data = data.is_object() ? std::move(data) : Json::object();
    return r;
}

CommandResult CommandResult::Error(std::string message) {
    CommandResult r;
    r.ok = false;
    r.error = std::move(message);
    return r;
}

// The wait command divides by frameSeconds, so it must be greater than zero.
Console::Console(World& world, float frameSeconds) : world_(world), frameSeconds_(frameSeconds) {
    AddBuiltins();
}

// Splits on blanks outside double quotes. Quotes may open and close inside a word, so ab"c d"e is
// the single word "abc de". There is no escape for a quote character, and an unclosed quote runs
// to the end of the line.
Console::Args Console::Tokenize(std::string_view line) {
    Args words;
    std::string current;
    bool inQuotes = false;
    bool hasWord = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            // Marks a word even if no character follows, so that "" yields an empty argument
            // instead of vanishing.
            hasWord = true;
        } else if (!inQuotes && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (hasWord) words.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is cleared before the next word
            // is gathered.
            current.clear();
            hasWord = false;
        } else {
            current += c;
            hasWord = true;
        }
    }
    if (hasWord) words.push_back(std::move(current));
    return words;
}

std::string Console::Execute(std::string_view line) {
    Args words = Tokenize(line);
    // Blank lines and # lines give an empty string, not JSON, and run no hooks. A first word of ""
    // is empty too, so it is tested before front() and gets its own error below.
    if (words.empty() || (!words[0].empty() && words[0].front() == '#')) return {};
    std::string name = words[0];
    Args args(words.begin() + 1, words.end());
    CommandResult result;
    // The hooks run before the name is looked up, so each check is paired with its hook for
    // unknown commands as well. A check registered without a hook has an empty function here.
    for (const auto& [before, check] : resultChecks_) {
        if (before) before();
    }
    auto it = commands_.find(name);
    if (name.empty()) {
        result = CommandResult::Error("an empty command name (try 'help')");
    } else if (it == commands_.end()) {
        result = CommandResult::Error("unknown command '" + Echo(name) + "' (try 'help')");
    } else {
        // An exception becomes an ordinary error answer, but whatever the handler had already
        // changed in the world stays changed.
        try {
            result = it->second.handler(args);
        } catch (const std::exception& e) {
            result = CommandResult::Error(name + " failed: " + Echo(e.what()));
        }
    }
    for (const auto& [before, check] : resultChecks_) check(result);
    Json out = Json::object();
    out["ok"] = result.ok;
    if (!result.ok) {
        out["error"] = Bounded(std::move(result.error));
    } else {
        // Data keys are copied after "ok" is set, so a handler must not use that name for its own
        // data or it would overwrite the flag.
        for (auto& [key, value] : result.data.items()) out[key] = value;
    }
    // Without the replace handler, dump would throw on invalid UTF-8, which can come from the
    // typed line or from scene text. The indent of -1 keeps the answer on one line.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Registering a name again replaces the earlier usage and handler, built-ins included.
void Console::AddCommand(std::string name, std::string usage, Handler handler) {
    commands_[std::move(name)] = {std::move(usage), std::move(handler)};
}

// A known name is replaced in its old place, so the order of sections in the state answer is that
// of first registration.
void Console::AddStateSection(std::string name, StateSection section) {
    for (auto& entry : sections_) {
        if (entry.first == name) {
            entry.second = std::move(section);
            return;
        }
    }
    sections_.emplace_back(std::move(name), std::move(section));
}

void Console::AddResultCheck(ResultCheck check, std::function<void()> beforeCommand) {
    resultChecks_.emplace_back(std::move(beforeCommand), std::move(check));
}

void Console::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(frameSeconds_);
}

// These handlers capture this, so the table is tied to this console object and must not be carried
// over to another one.
void Console::AddBuiltins() {
    AddCommand("help", "help [COMMAND]", [this](const Args& args) { return Help(args); });
    AddCommand("wait", "wait SECONDS", [this](const Args& args) {
        float seconds = 0;
        if (args.size() != 1 || !ParseFloat(args[0], 0.0f, kMaxWaitSeconds, &seconds)) {
            return CommandResult::Error("usage: wait SECONDS (0 to 86400)");
        }
        // Rounds up so the wait is not cut short. The small tolerance absorbs division error: 0.1
        // s at 60 frames a second may come out a hair above 6 and would otherwise take 7 frames.
        // For 0 seconds the result is 0 frames.
        int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4));
        StepFrames(frames);
        // Both how many frames went by and the real time they made (to the microsecond).
        double passed = std::round(static_cast<double>(frames) * frameSeconds_ * 1e6) / 1e6;
        return CommandResult::Ok({{"frames", frames}, {"seconds", passed}});
    });
    AddCommand("frames", "frames N", [this](const Args& args) {
        int frames = 0;
        if (args.size() != 1 || !ParseInt(args[0], 0, kMaxFrames, &frames)) {
            return CommandResult::Error("usage: frames N (0 to 10000000)");
        }
        StepFrames(frames);
        return CommandResult::Ok({{"frames", frames}});
    });
    AddCommand("timescale", "timescale X", [this](const Args& args) {
        float scale = 0;
        if (args.size() != 1 || !ParseFloat(args[0], 0.0f, 100.0f, &scale)) {
            return CommandResult::Error("usage: timescale X (0 to 100)");
        }
        // The scale does not enter the frame count of wait, which is worked out from frameSeconds_
        // alone.
        world_.GetClock().SetTimeScale(scale);
        return CommandResult::Ok({{"timeScale", scale}});
    });
    AddCommand("state", "state [SECTION...]", [this](const Args& args) { return State(args); });
    AddCommand("objects", "objects [SUBSTRING]", [this](const Args& args) { return Objects(args); });
    AddCommand("ui", "ui",
               [this](const Args& args) { return args.empty() ? Interface() : TakesNoArguments("ui"); });
    AddCommand("tap", "tap PATH_OR_LABEL", [this](const Args& args) { return Tap(args); });
    AddCommand("slide", "slide PATH VALUE", [this](const Args& args) { return Slide(args); });
    AddCommand("toggle", "toggle PATH on|off", [this](const Args& args) { return Toggle(args); });
    AddCommand("key", "key NAME (help key lists the names)", [this](const Args& args) {
        if (args.size() != 1) return CommandResult::Error("usage: key NAME (help key lists the names)");
        const std::vector<std::string> known = KeyNames();
        // Compares without regard to ASCII case. The equal sizes keep std::equal inside the
        // argument, and the unsigned char casts are needed because tolower is undefined for
        // negative values.
        auto same = [&](const std::string& name) {
            return name.size() == args[0].size() &&
                   std::equal(name.begin(), name.end(), args[0].begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) ==
                              std::tolower(static_cast<unsigned char>(b));
                   });
        };
        auto found = std::find_if(known.begin(), known.end(), same);
        if (found == known.end())
            return CommandResult::Error("unknown key '" + Echo(args[0]) + "' (help key lists the names)");
        // Uses the listed spelling, not the typed one, both for the input system and for the
        // answer.
        world_.GetInput().TapKey(*found);
        return CommandResult::Ok({{"key", *found}});
    });
    AddCommand("quit", "quit", [this](const Args& args) {
        if (!args.empty()) return TakesNoArguments("quit");
        // Only raises a flag, so this command still gets its answer.
        quit_ = true;
        return CommandResult::Ok();
    });
}

CommandResult Console::Help(const Args& args) const {
    if (args.empty()) {
        Json list = Json::array();
        for (const auto& [name, command] : commands_) list.push_back(command.usage);
        return CommandResult::Ok({{"commands", list}});
    }
    if (args.size() != 1) return CommandResult::Error("usage: help [COMMAND]");
    auto it = commands_.find(args[0]);
    if (it == commands_.end())
        return CommandResult::Error("unknown command '" + Echo(args[0]) + "' (try 'help')");
    Json data = {{"command", it->first}, {"usage", it->second.usage}};
    if (it->first == "key") data["keys"] = KeyNames();
    return CommandResult::Ok(std::move(data));
}

CommandResult Console::State(const Args& only) const {
    // All names are checked before any section runs, so one misspelt name gives an error listing
    // the valid ones instead of a partial answer.
    for (const std::string& name : only) {
        auto known = [&](const auto& entry) { return entry.first == name; };
        if (std::find_if(sections_.begin(), sections_.end(), known) != sections_.end()) continue;
        std::string names;
        for (const auto& entry : sections_) names += (names.empty() ? "" : " ") + entry.first;
        return CommandResult::Error("no state section '" + Echo(name) + "' (the sections: " + names + ")");
    }
    const Clock& clock = world_.GetClock();
    Json data = {{"frame", clock.FrameCount()},
                 {"time", clock.Time()},
                 {"realTime", clock.RealTime()},
                 {"timeScale", clock.TimeScale()},
                 {"scene", world_.ActiveSceneIndex()},
                 {"sceneLoads", world_.SceneLoadCount()},
                 {"routines", world_.Routines().RunningCount()}};
    // The clock and scene fields above are reported even when sections are named. Sections follow
    // in registration order, not in the order asked, and naming one twice still calls it once.
    for (const auto& [name, section] : sections_) {
        if (only.empty() || std::find(only.begin(), only.end(), name) != only.end()) data[name] = section();
    }
    return CommandResult::Ok(std::move(data));
}

// The filter is a case-sensitive substring of the whole path, so a parent's name also selects its
// children. Inactive objects are listed too, marked by "active", unlike in the ui command.
CommandResult Console::Objects(const Args& args) const {
    std::string filter = JoinArgs(args);
    Json list = Json::array();
    world_.ForEachObject([&](SceneObject& o) {
        if (o.IsDestroyQueued()) return;
        std::string path = o.Path();
        if (!filter.empty() && path.find(filter) == std::string::npos) return;
        glm::vec3 p = o.GetTransform().Position();
        list.push_back({{"path", path},
                        {"tag", o.Tag()},
                        {"layer", o.Layer()},
                        {"active", o.IsActiveInHierarchy()},
                        {"position", {p.x, p.y, p.z}}});
    });
    return CommandResult::Ok({{"objects", list}});
}

CommandResult Console::Interface() const {
    // Layout is brought up to date before RectJson reads any rectangle, so changes made since the
    // last layout show in the answer.
    for (Canvas* canvas : world_.FindObjectsOfType<Canvas>()) canvas->UpdateLayout();
    Json list = Json::array();
    world_.ForEachObject([&](SceneObject& o) {
        if (!o.IsActiveInHierarchy() || o.IsDestroyQueued()) return;
        Json element;
        // An object is reported once, as the first kind that fits in this order. One that carries
        // both a UIButton and a UIText is therefore a button, with the text as its label.
        if (auto* b = o.GetComponent<UIButton>()) {
            const UIText* label = LabelOf(o);
            element = {{"path", o.Path()},
                       {"kind", "button"},
                       {"text", label ? label->Text() : ""},
                       {"interactable", b->IsInteractableInHierarchy()}};
        } else if (auto* s = o.GetComponent<UISlider>()) {
            element = {{"path", o.Path()},
                       {"kind", "slider"},
                       {"interactable", s->IsInteractableInHierarchy()},
                       {"value", s->Value()},
                       {"min", s->MinValue()},
                       {"max", s->MaxValue()}};
        } else if (auto* t = o.GetComponent<UIToggle>()) {
            element = {{"path", o.Path()},
                       {"kind", "toggle"},
                       {"interactable", t->IsInteractableInHierarchy()},
                       {"value", t->IsOn()}};
        } else if (auto* scroll = o.GetComponent<ScrollView>()) {
            element = {{"path", o.Path()}, {"kind", "scroll"}, {"value", scroll->ScrollbarValue()}};
        } else if (auto* text = o.GetComponent<UIText>()) {
            // A button's own label is reported with the button.
            if (o.Parent() != nullptr && o.Parent()->GetComponent<UIButton>() != nullptr) return;
            element = {{"path", o.Path()}, {"kind", "text"}, {"text", text->Text()}};
        } else {
            return;
        }
        element["rect"] = RectJson(o);
        list.push_back(std::move(element));
    });
    return CommandResult::Ok({{"elements", list}});
}

CommandResult Console::Tap(const Args& args) {
    std::string query = JoinArgs(args);
    if (query.empty()) return CommandResult::Error("usage: tap PATH_OR_LABEL");
    std::vector<UIButton*> found = VisibleOfType<UIButton>(world_, query, true);
    if (found.empty()) return CommandResult::Error("no visible button '" + Echo(query) + "'");
    std::string problem;
    // Several buttons may share a label, so the matches are tried in turn until a tap succeeds.
    // Those that are not interactable are passed over.
    for (UIButton* button : found) {
        if (!button->IsInteractableInHierarchy()) continue;
        // Copied before the tap, since what the tap sets off may rename, move or remove the
        // object.
        std::string path = button->GetObject().Path();
        std::string error = UIAutomation::Tap(*button, "button", Echo(query));
        if (error.empty()) return CommandResult::Ok({{"tapped", path}});
        // Keeps the first failure. If it is still empty after the loop, no match was interactable,
        // and the final error says so.
        if (problem.empty()) problem = error;
    }
    return CommandResult::Error(problem.empty() ? "button '" + Echo(query) + "' is not interactable"
                                                : problem);
}

CommandResult Console::Slide(const Args& args) {
    float value = 0;
    // This first parse only checks that the value is a number; the slider's range is not known
    // until it is found, so the text is parsed again below with its limits. Unlike in Tap, a path
    // with spaces must be quoted here, because the words are not joined.
    if (args.size() != 2 || !ParseFloat(args[1], &value)) {
        return CommandResult::Error("usage: slide PATH VALUE");
    }
    std::vector<UISlider*> found = VisibleOfType<UISlider>(world_, args[0], false);
    if (found.empty()) return CommandResult::Error("no visible slider '" + Echo(args[0]) + "'");
    UISlider* slider = found.front();
    if (!slider->IsInteractableInHierarchy()) {
        return CommandResult::Error("slider '" + Echo(args[0]) + "' is not interactable");
    }
    if (!ParseFloat(args[1], slider->MinValue(), slider->MaxValue(), &value)) {
        return CommandResult::Error("slider '" + Echo(args[0]) + "' takes " +
                                    FormatValue(slider->MinValue()) + " to " +
                                    FormatValue(slider->MaxValue()));
    }
    // The value is set directly rather than by a drag, so reachability is checked separately
    // before anything changes.
    std::string error = UIAutomation::CheckReachable(*slider, true, "slider", Echo(args[0]));
    if (!error.empty()) return CommandResult::Error(error);
    slider->SetValue(value);
    // Read back from the slider, so the answer shows the value it actually holds.
    return CommandResult::Ok({{"value", slider->Value()}});
}

CommandResult Console::Toggle(const Args& args) {
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) {
        return CommandResult::Error("usage: toggle PATH on|off");
    }
    std::vector<UIToggle*> found = VisibleOfType<UIToggle>(world_, args[0], false);
    if (found.empty()) return CommandResult::Error("no visible toggle '" + Echo(args[0]) + "'");
    UIToggle* toggle = found.front();
    if (!toggle->IsInteractableInHierarchy()) {
        return CommandResult::Error("toggle '" + Echo(args[0]) + "' is not interactable");
    }
    bool wanted = args[1] == "on";
    // Tapping flips the toggle, so it is done only when the state differs: "on" given twice leaves
    // it on. A toggle already in the wanted state succeeds without a tap.
    if (toggle->IsOn() != wanted) {
        std::string error = UIAutomation::Tap(*toggle, "toggle", Echo(args[0]));
        if (!error.empty()) return CommandResult::Error(error);
    }
    // Reports the state after the tap, not the one asked for, so a caller can see if the toggle
    // ended up elsewhere.
    return CommandResult::Ok({{"value", toggle->IsOn()}});
}

}  // namespace engine
