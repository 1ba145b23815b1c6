#pragma once
// LevelUpView: the panel shown when the experience total reaches the level's threshold. When it
// is presented it takes the cash reward of the level being left, raises the level by one, shows
// the new level and the reward, and pays the reward with the wallet's earning animation 0.7 s
// of real time later (so it arrives while the game is paused too).
//
// The payment belongs to the wallet, not to the panel: the bills' start point is taken when the
// panel opens and the delayed call is owned by the wallet, so closing the panel at once still
// pays exactly once. Presentation happens once per instance, at Start, or at the close if the
// panel goes before its first frame. Closing stores the experience total again so the HUD bar
// redraws against the new threshold, unloads the panel and tells the experience handler.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UIButton;
class UIText;
class World;
}  // namespace engine
class CashHandler;

class LevelUpView : public engine::Component {
public:
    static constexpr float kRewardDelaySeconds = 0.7f;

    engine::Ref<engine::UIText> _txt_levelNumber;
    engine::Ref<engine::UIText> _txt_cashReward;
    engine::Ref<engine::UIButton> _btn_close;

    // Bound to the close button (with the click sound).
    void ClosePanel(bool playClickSound);

    bool IsPresented() const { return _presented; }
    int CashReward() const { return _cashReward; }

    // Pays `amount` through `cashHandler` after the reward delay in real time, the bills starting
    // at `start`; the call is owned by the wallet. Without a wallet it is paid at once, unanimated.
    static void ScheduleRewardPayment(engine::World& world, CashHandler* cashHandler, glm::vec2 start,
                                      int amount);

    std::string_view TypeName() const override { return "LevelUpView"; }

protected:
    void OnCreate() override;
    void Start() override;

private:
    void Present();

    bool _presented = false;
    bool _closed = false;
    int _cashReward = 0;
};
