/*
 * Assembles small shared pieces of panel UI from UIBuilder's primitives. The alert is stacked from
 * a dimming panel, a centred box and, through Label, its texts; the caller gets the parts back in
 * a struct and does the filling, showing and button wiring itself.
 */
#include "Scene/PanelParts.h"

#include "UI/UIBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIText.h"

namespace PanelParts {

engine::UIText* Label(engine::World& world, engine::SceneObject* parent, const char* name, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize) {
    engine::SceneObject* holder = UIBuilder::MakePanel(world, parent, name, anchor, position, size);
    engine::UIText* label = UIBuilder::MakeText(world, holder, "Text", text, fontSize);
    label->SetRichText(true);
    label->SetSpriteAsset(UIBuilder::GameSprites());
    return label;
}

TicketAlert BuildTicketAlert(engine::World& world, engine::SceneObject& parent, const char* name,
                             const std::string& message, const std::string& ticketsTitle,
                             const std::string& prefix, const std::string& ticketLabel) {
    TicketAlert alert;
    alert.panel = UIBuilder::MakeFullPanel(world, &parent, name, &kAlertDim);
    alert.panel->SetActive(false);
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, alert.panel, "Box", {0.5f, 0.5f}, {0, 0}, {840, 500}, &kCard);
    // The message goes between bold tags and through a rich-text label, so tags inside it are
    // interpreted too.
    Label(world, box, "Message", {0.5f, 0.0f}, {0, 90}, {780, 90}, "<b>" + message + "</b>", 48);
    Label(world, box, "TicketsTitle", {0.5f, 0.0f}, {-60, 185}, {420, 60}, ticketsTitle, 39);
    alert.tickets = Label(world, box, "Tickets", {0.5f, 0.0f}, {190, 185}, {120, 60}, "", 42);
    // Both buttons sit on the same spot and neither is hidden here, so the caller must show just
    // one of them: the ad button is 540 wide and would cover the 480-wide ticket button.
    alert.withTicket = UIBuilder::MakeButton(world, box, prefix + "WithTicket", ticketLabel, {0.5f, 1.0f},
                                             {0, -195}, {480, 100});
    alert.withAd = UIBuilder::MakeButton(world, box, prefix + "WithAd", "Watch ad for a ticket", {0.5f, 1.0f},
                                         {0, -195}, {540, 100});
    alert.close = UIBuilder::MakeButton(world, box, "Close", "Close", {0.5f, 1.0f}, {0, -75}, {330, 84});
    return alert;
}

}  // namespace PanelParts
