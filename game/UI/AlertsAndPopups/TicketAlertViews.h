#pragma once
// The two ticket alerts of the deal: HaggleAlertView before the haggle panel and
// InspectionAlertView before a car's inspection.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

// HaggleAlertView: the alert before the haggle panel. It shows the player's haggle tickets;
// with a ticket the bargain button opens the haggle panel, with none the ad button runs a
// rewarded grant that adds one ticket and then opens it. The ticket itself is spent only when
// an offer is placed, so opening and closing the haggle panel is free. Draws over the deal
// panel while open.

class HaggleAlertView : public engine::Component {
public:
    static constexpr int kTicketsPerGrant = 1;

    engine::Ref<engine::SceneObject> _bargainWithTicketButton;
    engine::Ref<engine::SceneObject> _bargainWithAdButton;
    engine::Ref<engine::UIButton> _btn_getMoreBargains;
    engine::Ref<engine::UIText> _txt_bargainTicketsAvailable;

    // Rewarded grant (AdvertisementHandler); when empty the reward is given at once.
    std::function<void(std::function<void()> onRewarded)> showRewardedGrant;

    // The bargain buttons.
    void Haggle();
    void HaggleWithRV();
    void HaggleRewardForRV();
    void ShowHagglePanel();
    void CloseAlert(bool playClickSound);

    std::string_view TypeName() const override { return "HaggleAlertView"; }

protected:
    void OnEnable() override;
};

// InspectionAlertView: the inspection pop-up of the car's detail card. It shows the player's
// inspection tickets; with a ticket the ticket button shows, with none the ad button. Starting
// an inspection spends one ticket; through the ad a rewarded grant first adds
// InspectionTicketsForRV tickets and the inspection then spends one of them. The detail card
// binds its buttons to InspectWithTicket and InspectWithRV.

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
    // The grant adds the tickets, then one is spent and the inspection starts. `granted`, when
    // given, runs once the tickets are in; when it answers false (the car can no longer be
    // inspected) nothing is spent and the tickets stay the player's.
    void InspectWithRV(std::function<void()> startInspection, std::function<bool()> granted = {});
    // A grant's tickets (InspectionTicketsForRV) added; false when the store refused them.
    static bool AddRewardTickets();

    std::string_view TypeName() const override { return "InspectionAlertView"; }

protected:
    void OnEnable() override { Refresh(); }
};
