#include "engine/automation/Console.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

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

bool PathMatches(const SceneObject& o, const std::string& query) {
    std::string path = o.Path();
    if (path == query) return true;
    return path.size() > query.size() && path.compare(path.size() - query.size(), query.size(), query) == 0 &&
           path[path.size() - query.size() - 1] == '/';
}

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

bool Console::ParseFloat(const std::string& text, float* out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    *out = static_cast<float>(v);
    return true;
}

bool Console::ParseInt(const std::string& text, int* out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    *out = static_cast<int>(v);
    return true;
}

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

Console::Console(World& world, float frameSeconds) : world_(world), frameSeconds_(frameSeconds) {
    AddBuiltins();
}

Console::Args Console::Tokenize(std::string_view line) {
    Args words;
    std::string current;
    bool inQuotes = false;
    bool hasWord = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            hasWord = true;
        } else if (!inQuotes && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (hasWord) words.push_back(std::move(current));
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
    if (words.empty() || words[0].front() == '#') return {};
    std::string name = words[0];
    Args args(words.begin() + 1, words.end());
    CommandResult result;
    for (const auto& [before, check] : resultChecks_) {
        if (before) before();
    }
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        result = CommandResult::Error("unknown command '" + name + "' (try 'help')");
    } else {
        try {
            result = it->second.handler(args);
        } catch (const std::exception& e) {
            result = CommandResult::Error(name + " failed: " + e.what());
        }
    }
    for (const auto& [before, check] : resultChecks_) check(result);
    Json out = Json::object();
    out["ok"] = result.ok;
    if (!result.ok) {
        out["error"] = result.error;
    } else {
        for (auto& [key, value] : result.data.items()) out[key] = value;
    }
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Console::AddCommand(std::string name, std::string usage, Handler handler) {
    commands_[std::move(name)] = {std::move(usage), std::move(handler)};
}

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

void Console::AddBuiltins() {
    AddCommand("help", "help", [this](const Args&) {
        Json list = Json::array();
        for (const auto& [name, command] : commands_) list.push_back(command.usage);
        return CommandResult::Ok({{"commands", list}});
    });
    AddCommand("wait", "wait SECONDS", [this](const Args& args) {
        float seconds = 0;
        if (args.size() != 1 || !ParseFloat(args[0], &seconds) || seconds < 0 || seconds > 86400) {
            return CommandResult::Error("usage: wait SECONDS (0 to 86400)");
        }
        int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4));
        StepFrames(frames);
        // Both how many frames went by and the real time they made (to the microsecond).
        double passed = std::round(static_cast<double>(frames) * frameSeconds_ * 1e6) / 1e6;
        return CommandResult::Ok({{"frames", frames}, {"seconds", passed}});
    });
    AddCommand("frames", "frames N", [this](const Args& args) {
        int frames = 0;
        if (args.size() != 1 || !ParseInt(args[0], &frames) || frames < 0 || frames > 10'000'000) {
            return CommandResult::Error("usage: frames N (0 to 10000000)");
        }
        StepFrames(frames);
        return CommandResult::Ok({{"frames", frames}});
    });
    AddCommand("timescale", "timescale X", [this](const Args& args) {
        float scale = 0;
        if (args.size() != 1 || !ParseFloat(args[0], &scale) || scale < 0 || scale > 100) {
            return CommandResult::Error("usage: timescale X (0 to 100)");
        }
        world_.GetClock().SetTimeScale(scale);
        return CommandResult::Ok({{"timeScale", scale}});
    });
    AddCommand("state", "state", [this](const Args&) { return State(); });
    AddCommand("objects", "objects [SUBSTRING]", [this](const Args& args) { return Objects(args); });
    AddCommand("ui", "ui", [this](const Args&) { return Interface(); });
    AddCommand("tap", "tap PATH_OR_LABEL", [this](const Args& args) { return Tap(args); });
    AddCommand("slide", "slide PATH VALUE", [this](const Args& args) { return Slide(args); });
    AddCommand("toggle", "toggle PATH on|off", [this](const Args& args) { return Toggle(args); });
    AddCommand("key", "key NAME", [this](const Args& args) {
        if (args.size() != 1) return CommandResult::Error("usage: key NAME");
        world_.GetInput().TapKey(args[0]);
        return CommandResult::Ok({{"key", args[0]}});
    });
    AddCommand("quit", "quit", [this](const Args&) {
        quit_ = true;
        return CommandResult::Ok();
    });
}

CommandResult Console::State() const {
    const Clock& clock = world_.GetClock();
    Json data = {{"frame", clock.FrameCount()},
                 {"time", clock.Time()},
                 {"realTime", clock.RealTime()},
                 {"timeScale", clock.TimeScale()},
                 {"scene", world_.ActiveSceneIndex()},
                 {"sceneLoads", world_.SceneLoadCount()},
                 {"routines", world_.Routines().RunningCount()}};
    for (const auto& [name, section] : sections_) data[name] = section();
    return CommandResult::Ok(std::move(data));
}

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
    for (Canvas* canvas : world_.FindObjectsOfType<Canvas>()) canvas->UpdateLayout();
    Json list = Json::array();
    world_.ForEachObject([&](SceneObject& o) {
        if (!o.IsActiveInHierarchy() || o.IsDestroyQueued()) return;
        Json element;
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
    if (found.empty()) return CommandResult::Error("no visible button '" + query + "'");
    std::string problem;
    for (UIButton* button : found) {
        if (!button->IsInteractableInHierarchy()) continue;
        std::string path = button->GetObject().Path();
        std::string error = UIAutomation::Tap(*button, "button", query);
        if (error.empty()) return CommandResult::Ok({{"tapped", path}});
        if (problem.empty()) problem = error;
    }
    return CommandResult::Error(problem.empty() ? "button '" + query + "' is not interactable" : problem);
}

CommandResult Console::Slide(const Args& args) {
    float value = 0;
    if (args.size() != 2 || !ParseFloat(args[1], &value)) {
        return CommandResult::Error("usage: slide PATH VALUE");
    }
    std::vector<UISlider*> found = VisibleOfType<UISlider>(world_, args[0], false);
    if (found.empty()) return CommandResult::Error("no visible slider '" + args[0] + "'");
    UISlider* slider = found.front();
    if (!slider->IsInteractableInHierarchy()) {
        return CommandResult::Error("slider '" + args[0] + "' is not interactable");
    }
    std::string error = UIAutomation::CheckReachable(*slider, true, "slider", args[0]);
    if (!error.empty()) return CommandResult::Error(error);
    slider->SetValue(value);
    return CommandResult::Ok({{"value", slider->Value()}});
}

CommandResult Console::Toggle(const Args& args) {
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) {
        return CommandResult::Error("usage: toggle PATH on|off");
    }
    std::vector<UIToggle*> found = VisibleOfType<UIToggle>(world_, args[0], false);
    if (found.empty()) return CommandResult::Error("no visible toggle '" + args[0] + "'");
    UIToggle* toggle = found.front();
    if (!toggle->IsInteractableInHierarchy()) {
        return CommandResult::Error("toggle '" + args[0] + "' is not interactable");
    }
    bool wanted = args[1] == "on";
    if (toggle->IsOn() != wanted) {
        std::string error = UIAutomation::Tap(*toggle, "toggle", args[0]);
        if (!error.empty()) return CommandResult::Error(error);
    }
    return CommandResult::Ok({{"value", toggle->IsOn()}});
}

}  // namespace engine
