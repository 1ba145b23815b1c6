#pragma once
// ComputerView: the garage computer's full-screen panel — a row of tabs, the content area the
// marketplace browser is loaded into (RightContainer), a placeholder for the tabs that have no
// content yet, and the exit button. While enabled it is the scene registry's computerView, the
// player's aim search is paused and the main camera is off; ExitComputer gives the HUD, the
// walking controls, the camera and (after 1 s) the aim back, and unloads the panel.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class UIButton;
}  // namespace engine
class CoinAnimation;

class ComputerView : public engine::Component {
public:
    static constexpr float kResumeDetectionSeconds = 1.0f;

    engine::Ref<engine::SceneObject> _rightContainer;
    engine::Ref<engine::UIButton> _exitComputerButton;
    engine::Ref<CoinAnimation> _coinAnimation;
    engine::Ref<engine::SceneObject> _comingSoonObject;

    engine::SceneObject* RightContainer() const { return _rightContainer.Get(); }
    engine::UIButton* ExitComputerButton() const;
    CoinAnimation* GetCoinAnimation() const;

    void ExitComputer(bool playSound);
    void Toggle_ComingSoonObject(bool activeState);

    std::string_view TypeName() const override { return "ComputerView"; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
