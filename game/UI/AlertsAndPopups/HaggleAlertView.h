#pragma once
// HaggleAlertView: the alert before the haggle panel. It shows the player's haggle tickets;
// with a ticket the bargain button opens the haggle panel, with none the ad button runs a
// rewarded grant that adds one ticket and then opens it. The ticket itself is spent only when
// an offer is placed, so opening and closing the haggle panel is free. Draws over the deal
// panel while open.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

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
