#pragma once
// Window: the desktop window and its OpenGL context (SDL2).
//
// Opens resizable, landscape 1280x720 by default and high-DPI aware: WindowSize is in screen
// points, DrawableSize in pixels, and the renderer always draws at the drawable size. It asks
// for an OpenGL 3.3 core context with 4x multisampling, then without, then for OpenGL ES 3.0,
// so the same renderer runs where only ES exists. F11 and Alt+Enter toggle borderless
// fullscreen (HandleWindowKeys); the window is first moved over the whole display, so the
// drawable grows with it where no window manager does that, and leaving fullscreen puts it
// back where it was. Everything else is left to the caller.

#include <SDL.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/GlContext.h"

namespace engine {

class Window : public GlContext {
public:
    struct Options {
        std::string title = "Window";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        int samples = 4;
    };

    // The window, or null with *error when SDL has no display or no suitable GL context.
    static std::unique_ptr<Window> Open(const Options& options, std::string* error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool MakeCurrent() override;
    const GlApi& Api() const override { return api_; }

    void Swap();
    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    // F11 or Alt+Enter: toggles fullscreen and answers true (the key is used up).
    bool HandleWindowKeys(const SDL_Event& event);
    std::uint32_t Id() const { return SDL_GetWindowID(window_); }
    // "OpenGL 3.3 core, 4x MSAA: <driver>" for the log.
    const std::string& Description() const { return description_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlApi api_;
    std::string description_;
    bool ownsSdl_ = false;
    SDL_Rect windowed_{};  // the window's place before fullscreen
};

}  // namespace engine
