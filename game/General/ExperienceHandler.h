#pragma once
// ExperienceHandler: experience gains and level-up detection. A gain adds to the running total
// at once, bursts experience icons that fly into the experience view, counts the view up, and
// when the total reaches the current level's threshold asks for the level-up panel after the
// animation, in real time (so it comes while the game is paused too).
//
// Only one level-up is in flight at a time: a gain that reaches the threshold while one is
// pending or its panel is open asks for no other, and when the delay is over the threshold is
// checked again against the level stored then. The panel itself raises the level and calls
// LevelUpPanelClosed when it goes. Views being animated each have their own record
// (CountedDisplays), as the wallet's counters do, so overlapping gains never fight over a view.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "UI/CountedDisplays.h"
#include "UI/ExperiencePointsView.h"
#include "UI/FlyingIcons.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class SceneObject;
class UIRect;
}  // namespace engine

class ExperienceHandler : public engine::Component {
public:
    enum class LevelUpState { None, Pending, Open };

    static constexpr float kBurstDuration = 0.3f;
    static constexpr float kFlightDuration = 1.0f;
    static constexpr float kMinIconDelay = 0.05f;
    static constexpr float kMaxIconDelay = 0.1f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseDuration = 0.2f;

    // Sound hooks for SFXHandler (the experience gain, the slide when an icon lands); empty
    // plays nothing.
    std::function<void()> playExperienceGainSound;
    std::function<void()> playBillSlideSound;
    // The content loader's Load_LevelUp: loads the level-up panel under the interface manager.
    // Empty: the level-up is logged and not shown.
    std::function<void()> load_LevelUp;

    // Adds `amount` (not negative) with the animation into `experiencePointsView`, or the HUD
    // view when null; may ask for the level-up panel.
    void GainExperience(ExperiencePointsView* experiencePointsView, int amount);
    // The counting step of a gain of `amount` already added: after _animationStartDelay the
    // current view counts from the total before the gain to the total over _animationDuration.
    void IncreaseExperience(int amount);
    // Shows `value` against the current threshold on the newest animation's view.
    void UpdateDisplayedAmount(int value);
    // The level-up panel calls this when it closes; the next gain may then open the next one.
    void LevelUpPanelClosed();

    // Scene set-up: the experience icons (sharing one parent), the burst radius, the HUD view.
    void SetXpIcons(const std::vector<engine::Image*>& icons);
    void SetSpreadRadius(int radius) { _spreadRadius = radius; }
    void SetMainExperiencePointsView(ExperiencePointsView* view) { _mainExperiencePointsView = view; }

    int SpreadRadius() const { return _spreadRadius; }
    float AnimationStartDelay() const { return _animationStartDelay; }
    float AnimationDuration() const { return _animationDuration; }
    glm::vec2 DefaultSpawnPos() const { return _defaultSpawnPos; }
    ExperiencePointsView* Target() const { return _views.Newest(); }
    LevelUpState GetLevelUpState() const { return _levelUpState; }
    bool IsAnimating(const ExperiencePointsView& view) const { return _views.IsCounting(view); }

    std::string_view TypeName() const override { return "ExperienceHandler"; }

protected:
    void Start() override;

private:
    using Counts = CountedDisplays<ExperiencePointsView>;

    static void ShowPoints(ExperiencePointsView& view, int value);
    static int StoredPoints();
    void RequestLevelUp(float delay);
    void OpenLevelUp();

    FlyingIcons _icons{"ExperienceHandler", "an experience icon"};
    int _spreadRadius = 100;
    float _animationStartDelay = 1.0f;
    float _animationDuration = 1.0f;
    glm::vec2 _defaultSpawnPos{0.0f};
    engine::Ref<ExperiencePointsView> _mainExperiencePointsView;
    Counts _views{*this, "CountExperience", &ExperienceHandler::ShowPoints, &ExperienceHandler::StoredPoints};
    LevelUpState _levelUpState = LevelUpState::None;
};
