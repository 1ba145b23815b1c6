/*
 * Runs the game in an SDL window in real time, optionally feeding it console commands from a
 * script. Open must succeed before Run, as it creates the window, gives the renderer its context
 * and replaces the source of screenshots. Each pass of Run handles events, reads the clock, runs
 * the script lines that are due, steps the world and draws. The `frames` and `wait` commands do
 * not advance anything themselves: they set a frame or a time before which RunScript reads no
 * further line, and the answer to a wait is held until it ends.
 */
#include "app/WindowRunner.h"

#include "UI/NotchAwareUI.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "engine/automation/CommandResult.h"
#include "engine/core/Log.h"
#include "engine/input/PointerSink.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace app {

// Hands presses, drags and releases to the screen canvases, topmost first. A press belongs
// to the canvas that took it until it is released; one no canvas takes is left to the scene.
// Window points are scaled to drawable pixels, the canvases' units.
class WindowRunner::CanvasPointerSink : public engine::PointerSink {
public:
    CanvasPointerSink(engine::World& world, engine::Window& window) : world_(world), window_(window) {}

    // Offers the press to each canvas in turn and remembers the one that accepts. If none does, no
    // owner is stored, and later moves and releases of that pointer are ignored here.
    void PointerDown(int pointerId, glm::vec2 point) const override {
        glm::vec2 pixel = ToPixels(point);
        for (engine::Canvas* canvas : engine::Canvas::ScreenCanvasesTopFirst(world_)) {
            if (canvas->PointerDown(pointerId, pixel)) {
                owners_[pointerId] = canvas;
                return;
            }
        }
    }
    void PointerMove(int pointerId, glm::vec2 point) const override {
        auto it = owners_.find(pointerId);
        if (it == owners_.end()) return;
        // The canvas may be gone since the press, for instance after a scene change, so the
        // reference is checked on each use.
        if (engine::Canvas* canvas = it->second.Get()) canvas->PointerMove(pointerId, ToPixels(point));
    }
    void PointerUp(int pointerId, glm::vec2 point) const override {
        auto it = owners_.find(pointerId);
        if (it == owners_.end()) return;
        if (engine::Canvas* canvas = it->second.Get()) canvas->PointerUp(pointerId, ToPixels(point));
        // The entry is dropped even if its canvas no longer exists, so the pointer id starts
        // afresh with its next press.
        owners_.erase(it);
    }

private:
    // On a high-density screen with a window of 1280x720 points and a drawable of 2560x1440
    // pixels, the point (100, 50) becomes (200, 100). A window without size leaves the point
    // unscaled, which avoids dividing by zero.
    glm::vec2 ToPixels(glm::vec2 point) const {
        glm::vec2 points(window_.WindowSize());
        glm::vec2 pixels(window_.DrawableSize());
        if (points.x <= 0.0f || points.y <= 0.0f) return point;
        return point * (pixels / points);
    }

    engine::World& world_;
    engine::Window& window_;
    // Mutable because the PointerSink methods are const, yet a press has to be remembered.
    mutable std::map<int, engine::Ref<engine::Canvas>> owners_;
};

WindowRunner::WindowRunner(Application& application) : app_(application) {}

// The frame source captures this object and the sink refers to the window, so both are dropped
// before the window. The Application must outlive the runner, since it is used here.
WindowRunner::~WindowRunner() {
    // The renderer lets go of the window's GL objects while the context still exists.
    app_.SetFrameSource(nullptr);
    app_.Renderer().UseContext(nullptr, nullptr);
    sink_.reset();
    window_.reset();
}

// Returns an empty text when a display is named. A variable that is set but empty counts as not
// set.
std::string WindowRunner::NoDisplayReason(const char* x11Display, const char* waylandDisplay) {
    auto set = [](const char* value) { return value != nullptr && value[0] != '\0'; };
    if (set(x11Display) || set(waylandDisplay)) return {};
    return "no display: DISPLAY and WAYLAND_DISPLAY are not set";
}

// With these SDL drivers a window can be opened but nobody sees it, so Open treats them as having
// no display.
bool WindowRunner::IsInvisibleVideoDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool WindowRunner::Open(std::string* error) {
    engine::Window::Options options;
    options.title = "Used-car garage";
    options.width = app_.Device().screenWidth;
    options.height = app_.Device().screenHeight;
    // The renderer multisamples the frames itself, as the graphics quality asks.
    options.samples = 0;
    window_ = engine::Window::Open(options, error);
    if (window_ == nullptr) return false;
    // The driver is known only once the window has been opened, so this check cannot come earlier.
    // Each failure from here on closes the window again.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && IsInvisibleVideoDriver(driver)) {
        *error = std::string("no display: SDL's video driver is '") + driver + "', which shows no window";
        window_.reset();
        return false;
    }
    if (!app_.Renderer().UseContext(window_.get(), error)) {
        window_.reset();
        return false;
    }
    engine::Log::Write("Window",
                       std::string("graphics quality ") +
                           std::string(engine::QualityName(app_.Renderer().Quality())) +
                           (app_.Renderer().ChosenQuality().has_value() ? " (stored)" : " (for this GL)"));
    sink_ = std::make_unique<CanvasPointerSink>(app_.World(), *window_);
    // Draws the world as the commands so far have left it and reads that frame back, without
    // swapping it to the screen. It collects the interface at the drawable's size, just as
    // DrawFrame does.
    app_.SetFrameSource([this] {
        glm::ivec2 size = window_->DrawableSize();
        engine::Renderer::CollectScreenInterface(app_.World(), glm::vec2(size), overlay_);
        app_.Renderer().RenderFrame(app_.World(), size.x, size.y, &overlay_);
        return app_.Renderer().ReadWindowFrame(size.x, size.y);
    });
    OverrideTimeCommands();
    return true;
}

void WindowRunner::OverrideTimeCommands() {
    engine::Console& console = app_.Console();
    console.AddCommand("frames", "frames N", [this](const engine::Console::Args& args) {
        int frames = 0;
        if (args.size() != 1 ||
            !engine::Console::ParseInt(args[0], 0, engine::Console::kMaxFrames, &frames)) {
            return engine::CommandResult::Error("usage: frames N (0 to 10000000)");
        }
        // With frame_ at 10, `frames 5` sets 15: the script goes on when five more steps have run.
        // `frames 0` lets the next line run in the same pass.
        scriptResumeFrame_ = frame_ + static_cast<std::uint64_t>(frames);
        return engine::CommandResult::Ok({{"frames", frames}});
    });
    console.AddCommand("wait", "wait SECONDS", [this](const engine::Console::Args& args) {
        float seconds = 0.0f;
        if (args.size() != 1 ||
            !engine::Console::ParseFloat(args[0], 0.0f, engine::Console::kMaxWaitSeconds, &seconds)) {
            return engine::CommandResult::Error("usage: wait SECONDS (0 to 86400)");
        }
        // now_ stands still during a pass, so the wait counts from the start of the current pass.
        // The two start values let ReleaseWait report what really elapsed.
        scriptResumeTime_ = now_ + seconds;
        waitHeld_ = true;
        waitStartFrame_ = frame_;
        waitStartTime_ = now_;
        // These figures are provisional; ReleaseWait overwrites both before the answer is printed.
        return engine::CommandResult::Ok({{"frames", 0}, {"seconds", seconds}});
    });
}

// Prints the held answer of a wait with the measured frames and seconds. Does nothing when no wait
// is held, so Run can call it unconditionally at the end.
void WindowRunner::ReleaseWait(std::ostream& out) {
    if (!waitHeld_) return;
    waitHeld_ = false;
    // The last argument turns off exceptions, so text that is not JSON gives a discarded value,
    // and nothing is printed.
    nlohmann::ordered_json answer = nlohmann::ordered_json::parse(heldAnswer_, nullptr, false);
    heldAnswer_.clear();
    if (answer.is_discarded() || !answer.is_object()) return;
    answer["frames"] = frame_ - waitStartFrame_;
    // Rounds to milliseconds: a wait that really took 0.5043 seconds is reported as 0.504.
    answer["seconds"] = std::round((now_ - waitStartTime_) * 1e3) / 1e3;
    out << answer.dump() << '\n' << std::flush;
}

void WindowRunner::HandleEvent(const SDL_Event& event) {
    engine::World& world = app_.World();
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            // Events of other windows are dropped. Those of this window are acted on here and then
            // still passed on below.
            if (event.window.windowID != window_->Id()) return;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetApplicationFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetApplicationFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) world.SetApplicationPause(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) world.SetApplicationPause(false);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitToDrawable();
            break;
        case SDL_DISPLAYEVENT:
            if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION) {
                // A device turned between the two landscape sides: the interface refits its safe area.
                engine::DeviceFacts& device = app_.Device();
                device.orientation = event.display.data1 == SDL_ORIENTATION_LANDSCAPE_FLIPPED
                                         ? engine::DeviceFacts::Orientation::LandscapeRight
                                         : engine::DeviceFacts::Orientation::LandscapeLeft;
                NotchAwareUI::ApplyDeviceFacts(world);
            }
            break;
        default:
            break;
    }
    // A key the window uses itself is not passed on to the game's input.
    if (window_->HandleWindowKeys(event)) {
        FitToDrawable();  // the fullscreen toggle
        return;
    }
    engine::FeedSdlEvent(world.GetInput(), event, sink_.get());
}

void WindowRunner::RunScript(std::istream& script, std::ostream& out) {
    engine::Console& console = app_.Console();
    // A wait begun in an earlier pass is answered before another line is read, so answers keep the
    // order of their commands.
    if (waitHeld_ && now_ >= scriptResumeTime_) ReleaseWait(out);
    std::string line;
    // Several lines may run in one pass, until one sets a later frame or time, asks to quit or the
    // script ends. The end of the script does not close the window; it only stops the reading.
    while (!scriptDone_ && frame_ >= scriptResumeFrame_ && now_ >= scriptResumeTime_ &&
           !console.QuitRequested()) {
        if (!std::getline(script, line)) {
            scriptDone_ = true;
            return;
        }
        std::string answer = console.Execute(line);
        // True only if the line just executed was a wait, because an earlier one was released
        // before the loop could go on.
        if (waitHeld_) {
            heldAnswer_ = answer;
            if (now_ >= scriptResumeTime_) ReleaseWait(out);  // wait 0
            continue;
        }
        if (!answer.empty()) out << answer << '\n' << std::flush;
    }
}

void WindowRunner::FitToDrawable() {
    // The device's screen, the safe area and the screen canvases follow the drawable's size.
    glm::ivec2 size = window_->DrawableSize();
    engine::DeviceFacts& device = app_.Device();
    // A drawable without size keeps the last good screen facts.
    if (size.x <= 0 || size.y <= 0) return;
    if (size.x != device.screenWidth || size.y != device.screenHeight) {
        std::string error;
        // The size goes through the same "WxH" text as the --screen flag, for example "1920x1080".
        if (!device.ApplyOverride("screen", std::to_string(size.x) + "x" + std::to_string(size.y), &error)) {
            engine::Log::Write("Window", "screen size not applied: " + error);
        }
        NotchAwareUI::ApplyDeviceFacts(app_.World());
    }
    // Done on every call, not only when the size changes, so a canvas that appeared since the last
    // frame also gets its size.
    for (engine::Canvas* canvas : engine::Canvas::ScreenCanvasesTopFirst(app_.World())) {
        canvas->SetSize(glm::vec2(size));
    }
}

void WindowRunner::DrawFrame() {
    // The fit comes first so that the interface is collected for the size about to be drawn.
    FitToDrawable();
    glm::ivec2 size = window_->DrawableSize();
    engine::Renderer::CollectScreenInterface(app_.World(), glm::vec2(size), overlay_);
    app_.Renderer().RenderFrame(app_.World(), size.x, size.y, &overlay_);
    window_->Swap();
}

void WindowRunner::ApplyPointerCapture() {
    const bool captured = app_.World().GetInput().IsPointerCaptured();
    if (captured == relativeMouse_) return;
    // Stored before SDL is asked, so a mode that is not available is logged once per change and
    // not on every frame.
    relativeMouse_ = captured;
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0) {
        engine::Log::Write("Window", std::string("relative mouse mode not available: ") + SDL_GetError());
    }
}

int WindowRunner::Run(std::istream* script, std::ostream& out) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t last = SDL_GetPerformanceCounter();
    const std::uint64_t start = last;
    while (!quit_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
        std::uint64_t counter = SDL_GetPerformanceCounter();
        // Measured from the start rather than summed from the steps, so rounding errors do not
        // pile up over a long session.
        now_ = static_cast<double>(counter - start) / frequency;
        float seconds = static_cast<float>(static_cast<double>(counter - last) / frequency);
        last = counter;
        if (script != nullptr) RunScript(*script, out);
        // Checked again after events and script, so a `quit` line ends the loop without another
        // step or frame.
        if (quit_ || app_.Console().QuitRequested()) break;
        app_.World().Step(seconds);
        // Follows the step, so a capture the game asks for or gives up takes effect in the same
        // pass.
        ApplyPointerCapture();
        DrawFrame();
        ++frame_;
    }
    ReleaseWait(out);  // the window closed during a wait
    return 0;
}

}  // namespace app
