#pragma once
// SdlInput: turns SDL events into the engine's Input state, and forwards pointer presses,
// drags and releases to the interface canvas as they arrive.
//
// Keys are named from scancodes, so WASD are the same physical keys on every keyboard
// layout. The mouse is pointer 0 while its left button is down; SDL fingers get pointer ids
// from 1 up and their normalised positions are mapped to window pixels. Game controllers are
// opened on SDL_CONTROLLERDEVICEADDED (when SDL's controller subsystem is up) and closed when
// removed. The events SDL makes up itself (mouse events from touches and touches from the
// mouse) are skipped, so nothing arrives twice. Works on plain event structs: tests need no
// window and no SDL_Init.

#include <SDL.h>

#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/PointerSink.h"

namespace engine {

class SdlInput {
public:
    SdlInput() = delete;

    // Feeds one event into `input`; pointer events also go to `canvasSink` when given.
    static void Feed(Input& input, const SDL_Event& event, const PointerSink* canvasSink);
    // The engine's key name for a scancode ("W", "LeftShift", "Up"); empty when it has none.
    static std::string_view KeyName(SDL_Scancode scancode);

private:
    static void FeedMouse(Input& input, const SDL_Event& event, const PointerSink* sink);
    static void FeedFinger(Input& input, const SDL_Event& event, const PointerSink* sink);
    static void FeedController(Input& input, const SDL_Event& event);
    static void OpenController(Input& input, int deviceIndex);
    static void FeedWindow(Input& input, const SDL_Event& event, const PointerSink* sink);
};

// What the window loop calls for each SDL event.
inline void FeedSdlEvent(Input& input, const SDL_Event& event, const PointerSink* canvasSink) {
    SdlInput::Feed(input, event, canvasSink);
}

}  // namespace engine
