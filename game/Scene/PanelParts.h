#pragma once
// PanelParts: what the panel templates of this folder share: their two backgrounds, a rich-text
// label, a button bound to a component by handle, and the ticket alert (a message, the tickets
// left, a ticket button and an ad button in one place, and Close).

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/UIButton.h"

namespace engine {
class SceneObject;
class UIText;
class World;
}  // namespace engine

namespace PanelParts {

inline const glm::vec4 kAlertDim{0.0f, 0.0f, 0.0f, 0.6f};
inline const glm::vec4 kCard{0.12f, 0.13f, 0.16f, 0.96f};

// A rich-text label (money sprite on) in a box of its own named `name`.
engine::UIText* Label(engine::World& world, engine::SceneObject* parent, const char* name, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize);

// The button runs `action` on `target` while it lives.
template <class T>
void OnClick(engine::UIButton* button, engine::Ref<T> target, void (T::*action)()) {
    button->onClick.Subscribe([target, action] {
        if (T* t = target.Get()) (t->*action)();
    });
}

struct TicketAlert {
    engine::SceneObject* panel = nullptr;  // hidden, dimming what is behind it
    engine::UIText* tickets = nullptr;
    engine::UIButton* withTicket = nullptr;
    engine::UIButton* withAd = nullptr;
    engine::UIButton* close = nullptr;
};

// `name` over the whole of `parent`; the buttons are "<prefix>WithTicket" (`ticketLabel`),
// "<prefix>WithAd" and "Close".
TicketAlert BuildTicketAlert(engine::World& world, engine::SceneObject& parent, const char* name,
                             const std::string& message, const std::string& ticketsTitle,
                             const std::string& prefix, const std::string& ticketLabel);

}  // namespace PanelParts
