#pragma once
// UIAutomation: what the automation console needs from the interface: element rectangles and
// taps that go through the real touch routing, so a button that is covered, masked out, on a
// canvas with touches off or under a group that lets touches through fails the way a
// player's finger would, with a message that says why.
//
// Elements outside any canvas have no screen place; they are operated directly (a button is
// clicked, a toggle flipped), as before canvases existed.

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/PixelRect.h"

namespace engine {

class Component;
class SceneObject;

class UIAutomation {
public:
    UIAutomation() = delete;
    // The pointer id the console taps with.
    static constexpr int kConsolePointer = -100;

    // The element's rectangle in its canvas's pixels, or none outside a canvas.
    static std::optional<PixelRect> RectOf(const SceneObject& object);
    // Empty when a touch at the centre of `target`'s element reaches it (as a tap target, or
    // as a drag target when `drag`); otherwise why not, naming the element "<kind> '<name>'".
    static std::string CheckReachable(const Component& target, bool drag, std::string_view kind,
                                      std::string_view name);
    // Taps the centre of `target`'s element (down and up through its canvas); empty on
    // success, else the reason.
    static std::string Tap(Component& target, std::string_view kind, std::string_view name);
};

}  // namespace engine
