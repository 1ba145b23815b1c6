/*
 * Opens an SDL window by trying context requests from most to least wanted and keeping the first
 * one whose context becomes current and fills the GL table. The half-built Window holds the SDL,
 * window and context handles as they are gained, so its destructor cleans up after success and
 * failure alike. Fullscreen switches go through SetFullscreen, which keeps the windowed place in
 * windowed_ for the way back; the key handler only decides when to call it.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ContextRequest {
    int profile;
    int major;
    int minor;
    int samples;
    const char* name;
};

}  // namespace

// A failure return drops self, whose destructor undoes the steps already taken. With a null error
// pointer the caller just gets null.
std::unique_ptr<Window> Window::Open(const Options& options, std::string* error) {
    auto fail = [&](std::string reason) -> std::unique_ptr<Window> {
        if (error != nullptr) *error = std::move(reason);
        return nullptr;
    };
    std::unique_ptr<Window> self(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(std::string("SDL cannot start its video: ") + SDL_GetError());
    }
    // Set only once video has started, so that a failed start does not make the destructor quit
    // subsystems that never came up.
    self->ownsSdl_ = true;
    // Controllers are optional: the input feed opens them when this subsystem is up.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Write("Window", std::string("no game controller support: ") + SDL_GetError());
    }

    const ContextRequest requests[] = {
        {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, options.samples, "OpenGL 3.3 core"},
        {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0, "OpenGL 3.3 core"},
        {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0, "OpenGL ES 3.0"},
    };
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string reasons;
    for (const ContextRequest& request : requests) {
        // SDL reads these attributes while creating the window and the context, so they are set
        // before both. The reset keeps a failed request's values out of the next one.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, request.samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, request.samples);
        self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (self->window_ == nullptr) {
            reasons += std::string(request.name) + ": " + SDL_GetError() + "; ";
            continue;
        }
        self->context_ = SDL_GL_CreateContext(self->window_);
        std::string loadError;
        bool isEs = request.profile == SDL_GL_CONTEXT_PROFILE_ES;
        // The order matters: entry points are looked up only once the context is current. Load
        // fills loadError when one is missing; an earlier failure leaves it empty, and SDL's
        // message is used below.
        if (self->context_ != nullptr && SDL_GL_MakeCurrent(self->window_, self->context_) == 0 &&
            self->api_.Load([](const char* name) { return SDL_GL_GetProcAddress(name); }, isEs, &loadError)) {
            self->description_ =
                std::string(request.name) +
                (request.samples > 0 ? ", " + std::to_string(request.samples) + "x MSAA" : "") + ": " +
                self->api_.Describe();
            break;
        }
        reasons += std::string(request.name) + ": " + (loadError.empty() ? SDL_GetError() : loadError) + "; ";
        if (self->context_ != nullptr) SDL_GL_DeleteContext(self->context_);
        SDL_DestroyWindow(self->window_);
        // Cleared so that the destructor does not free these handles again and the check after the
        // loop sees that nothing was opened.
        self->context_ = nullptr;
        self->window_ = nullptr;
    }
    if (self->window_ == nullptr) return fail("no window with a usable GL context (" + reasons + ")");
    // The swap interval belongs to the current context, which the loop has left current. If the
    // driver refuses to synchronise, swaps go unsynchronised rather than failing Open.
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    Log::Write("Window", self->description_);
    return self;
}

Window::~Window() {
    // The context goes before its window, and SDL itself last.
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (ownsSdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::WindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

glm::ivec2 Window::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    // This also protects windowed_: a repeated request for fullscreen would otherwise save the
    // display-sized rectangle as the place to return to.
    if (fullscreen == IsFullscreen()) return;
    SDL_Rect bounds{};
    const bool knowsDisplay = SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0;
    if (fullscreen && knowsDisplay) {
        // The window itself covers the display first: without a window manager to resize it,
        // the drawable would keep the windowed size while SDL reports the display's.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Write("Window", std::string("cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    // windowed_ stays zero until a switch to fullscreen saves it, so a window opened fullscreen
    // has no place to restore here.
    if (!fullscreen && windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

bool Window::HandleWindowKeys(const SDL_Event& event) {
    // Auto-repeat is ignored, so holding the key down toggles once.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    SDL_Keycode key = event.key.keysym.sym;
    bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key != SDLK_F11 && !altEnter) return false;
    SetFullscreen(!IsFullscreen());
    return true;
}

}  // namespace engine
