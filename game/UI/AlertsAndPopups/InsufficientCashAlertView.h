#pragma once
// InsufficientCashAlertView: the alert shown when the player cannot pay. It offers the level's
// rewarded cash amount ("Get <sprite=0> {0}"), read each time it opens; taking the offer runs
// the rewarded grant and earns the cash through the wallet, then closes the alert. It draws
// over every other panel while open.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

class InsufficientCashAlertView : public engine::Component {
public:
    engine::Ref<engine::UIText> _txt_getCashWithAdTitle;
    engine::Ref<engine::UIButton> _btn_getCashWithAd;
    engine::Ref<engine::UIButton> _btn_close;

    // Button-click sound; empty: the game's sound handler plays it at volume scale 1.
    std::function<void()> playClickSound;
    // Rewarded grant (AdvertisementHandler): runs `onRewarded` once the grant is earned. When
    // empty the reward is given at once.
    std::function<void(std::function<void()> onRewarded)> showRewardedGrant;

    int CashReward() const { return _cashReward; }

    void GetCashWithAd();
    void ClosePanel();
    void AdReward();

    std::string_view TypeName() const override { return "InsufficientCashAlertView"; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Close(bool playClick);
    void PlayClick() const;

    int _cashReward = 0;
};
