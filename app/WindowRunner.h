#pragma once
// WindowRunner: the windowed frame loop. Each frame: the SDL events (quit, the fullscreen
// keys, everything else to the input feed and the interface canvases), the wall-clock frame
// time into world.Step, the main camera's picture, the screen canvases over it, the swap.
// The device's screen size, its safe area and the screen canvases follow the drawable's size
// at once on the fullscreen toggle and on every resize, and are checked again each frame.
//
// A console script (--script FILE) runs alongside: its lines run between frames, and there
// `frames N` and `wait SECONDS` hold the script for N drawn frames or that much wall-clock
// time instead of stepping the world themselves, so the same script reads the same in a
// window as headless. `wait` answers once its time is over, with the frames drawn and the
// seconds that went by, as headless. `quit`, closing the window or SDL_QUIT end the loop; Esc
// is the game's. `screenshot` in a window takes the window's own frame.
//
// No window is opened where nobody could see it: without DISPLAY and WAYLAND_DISPLAY
// (NoDisplayReason), or when SDL falls back to an off-screen or dummy video driver.

#include <SDL.h>

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/platform/Window.h"
#include "engine/ui/UIDrawList.h"

namespace app {

class Application;

class WindowRunner {
public:
    explicit WindowRunner(Application& application);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Why no window could be seen with these environment values (DISPLAY, WAYLAND_DISPLAY;
    // null or empty: unset), or an empty text when there is a display.
    static std::string NoDisplayReason(const char* x11Display, const char* waylandDisplay);
    // Whether SDL's video driver of this name shows nothing on a screen.
    static bool IsInvisibleVideoDriver(std::string_view driver);

    // Opens the window and hands its GL context to the renderer; false with *error when no
    // window can be had (no display, an invisible video driver, no GL 3.3 or ES 3).
    bool Open(std::string* error);
    // Runs until the window is closed or the console quits; the process's exit code.
    int Run(std::istream* script, std::ostream& out);
    // One SDL event: the window's own keys, then the input feed and the canvases.
    void HandleEvent(const SDL_Event& event);

private:
    class CanvasPointerSink;
    void RunScript(std::istream& script, std::ostream& out);
    // Writes the held answer of a finished (or cut short) `wait`.
    void ReleaseWait(std::ostream& out);
    void DrawFrame();
    void FitToDrawable();
    void OverrideTimeCommands();
    // Relative mouse mode follows the input's pointer capture (the game decides when).
    void ApplyPointerCapture();

    Application& app_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<CanvasPointerSink> sink_;
    engine::UIDrawList overlay_;
    bool quit_ = false;
    bool scriptDone_ = false;
    std::uint64_t frame_ = 0;
    std::uint64_t scriptResumeFrame_ = 0;
    double scriptResumeTime_ = 0.0;
    bool waitHeld_ = false;  // a `wait` runs; its answer is held until it is over
    std::string heldAnswer_;
    std::uint64_t waitStartFrame_ = 0;
    double waitStartTime_ = 0.0;
    double now_ = 0.0;
    bool relativeMouse_ = false;
};

}  // namespace app
