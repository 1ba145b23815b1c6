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
// window as headless. `quit`, closing the window or SDL_QUIT end the loop; Esc is the game's.
// `screenshot` in a window takes the window's own frame.

#include <SDL.h>

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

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

    // Opens the window and hands its GL context to the renderer; false with *error when no
    // window can be had (no display, no GL 3.3 or ES 3).
    bool Open(std::string* error);
    // Runs until the window is closed or the console quits; the process's exit code.
    int Run(std::istream* script, std::ostream& out);
    // One SDL event: the window's own keys, then the input feed and the canvases.
    void HandleEvent(const SDL_Event& event);

private:
    class CanvasPointerSink;
    void RunScript(std::istream& script, std::ostream& out);
    void DrawFrame();
    void FitToDrawable();
    void OverrideTimeCommands();

    Application& app_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<CanvasPointerSink> sink_;
    engine::UIDrawList overlay_;
    bool quit_ = false;
    bool scriptDone_ = false;
    std::uint64_t frame_ = 0;
    std::uint64_t scriptResumeFrame_ = 0;
    double scriptResumeTime_ = 0.0;
    double now_ = 0.0;
};

}  // namespace app
