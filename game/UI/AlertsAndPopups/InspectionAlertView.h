#pragma once
// InspectionAlertView: the inspection pop-up of the car's detail card. It shows the player's
// inspection tickets; with a ticket the ticket button shows, with none the ad button. Starting
// an inspection spends one ticket; through the ad a rewarded grant first adds
// InspectionTicketsForRV tickets and the inspection then spends one of them. The detail card
// binds its buttons to InspectWithTicket and InspectWithRV.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

class InspectionAlertView : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _inspectWithTicketButton;
    engine::Ref<engine::SceneObject> _inspectWithAdButton;
    engine::Ref<engine::UIButton> _btn_getMoreInpections;
    engine::Ref<engine::UIText> _txt_inpectionTicketsAvailable;

    // Rewarded grant (AdvertisementHandler); when empty the reward is given at once.
    std::function<void(std::function<void()> onRewarded)> showRewardedGrant;

    // Shows the tickets and the matching button (also run when enabled).
    void Refresh();
    // Spends a ticket and starts the inspection; false (nothing spent) with no ticket.
    bool InspectWithTicket(const std::function<void()>& startInspection);
    // The grant adds the tickets, then one is spent and the inspection starts.
    void InspectWithRV(std::function<void()> startInspection);

    std::string_view TypeName() const override { return "InspectionAlertView"; }

protected:
    void OnEnable() override { Refresh(); }
};
