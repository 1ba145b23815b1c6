/*
 * Adds experience to the stored total, plays the icon flights and count that show it, and asks for
 * the level-up panel when the threshold is reached. The total changes first and the animation only
 * catches up with it, so points are kept even with no view to animate. GainExperience works out a
 * start delay and a duration, which time both the count and the level-up request. A small state,
 * None, Pending or Open, keeps requests from overlapping.
 */
#include "General/ExperienceHandler.h"

#include <cmath>
#include <memory>
#include <string>

#include "General/GeneralData.h"
#include "General/Money.h"
#include "UI/CountedDisplays.h"
#include "UI/CounterPulse.h"
#include "UI/ExperiencePointsView.h"
#include "UI/FlyingIcons.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace {

constexpr const char* kLabel = "ExperienceHandler";
constexpr float kTwoPi = 6.28318530717959f;

}  // namespace

// The burst's origin is read once, here; icons set later do not change it.
void ExperienceHandler::Start() { _defaultSpawnPos = _icons.FirstIconCenter(); }

void ExperienceHandler::SetXpIcons(const std::vector<engine::Image*>& icons) { _icons.Set(icons); }

void ExperienceHandler::GainExperience(ExperiencePointsView* experiencePointsView, int amount) {
    // Rejected before the total, the sound or any view is touched. Zero is let through and plays
    // the full animation.
    if (amount < 0) {
        engine::Log::Write(kLabel, "GainExperience > negative amount " + std::to_string(amount) + " ignored");
        return;
    }
    GetObject().SetAsLastSibling();
    ExperiencePointsView* view =
        experiencePointsView != nullptr ? experiencePointsView : _mainExperiencePointsView.Get();
    if (view != nullptr) {
        view->canChangeText = false;
    } else {
        engine::Log::Write(kLabel,
                           "GainExperience > no experience view; the points are added without animation");
    }

    GeneralData& data = GeneralData::Instance();
    // Read before the total is changed, because the view's count has to start from the old number.
    const int before = data.CurrentExperiencePoints();
    data.SetCurrentExperiencePoints(SaturatingAdd(before, amount));
    if (playExperienceGainSound) playExperienceGainSound();

    // Cleared so that a gain without a view or icons requests its level-up with no delay and not
    // with the last gain's timing.
    _animationDuration = 0.0f;
    _animationStartDelay = 0.0f;
    if (view != nullptr) {
        std::shared_ptr<Counts::Record> track = _views.Track(*view, before);
        track->pulse.Prepare(view->PulseElement(), GetObject(), kPulseScale, kPulseDuration);
        _icons.MoveParentTo(_defaultSpawnPos);

        const glm::vec2 destination = _icons.ToLocal(view->AnimationDestination());
        engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
        engine::Random& random = GetWorldRef().GetRandom();
        engine::Ref<ExperienceHandler> self(this);
        // The flights hold the record weakly, so an icon still in the air does not keep it alive;
        // a landing after it is gone skips the pulse.
        std::weak_ptr<Counts::Record> weakTrack = track;
        bool first = true;
        for (std::size_t i = 0; i < _icons.Count(); ++i) {
            engine::UIRect* icon = _icons.Prepare(i);
            if (icon == nullptr) continue;
            // Each icon draws its own delay and multiplies it by its index, so icon 0 leaves at
            // once and, with ten icons, a last draw of 0.08 gives 0.72 seconds. Neighbours can
            // swap places: icon 2 at 0.1 waits 0.2, icon 3 at 0.05 only 0.15.
            const float r = random.Range(kMinIconDelay, kMaxIconDelay);
            // The last icon's stagger is how long the count takes.
            _animationDuration = r * static_cast<float>(i);
            const float angle = random.Range(0.0f, kTwoPi);
            // The square root spreads the icons evenly over the disc; a plain uniform draw would
            // crowd them at the centre. With a radius of 100, a draw of 0.25 lands at 50.
            const float distance = static_cast<float>(_spreadRadius) * std::sqrt(random.Value());
            const glm::vec2 burst{std::cos(angle) * distance, std::sin(angle) * distance};
            engine::Ref<engine::Image> image = _icons.Icon(i);
            engine::SequenceHandle flight = tweens.Sequence();
            flight
                .Append(FlyingIcons::Move(GetWorldRef(), *icon, burst, kBurstDuration)
                            .SetEase(engine::Ease::OutBack))
                .AppendInterval(_animationDuration)
                .Append(FlyingIcons::Move(GetWorldRef(), *icon, destination, kFlightDuration)
                            .SetEase(engine::Ease::InBack))
                .AppendCallback([self, image, weakTrack] {
                    ExperienceHandler* handler = self.Get();
                    if (handler == nullptr) return;
                    if (handler->playBillSlideSound) handler->playBillSlideSound();
                    if (engine::Image* landed = image.Get()) FlyingIcons::Park(*landed);
                    if (std::shared_ptr<Counts::Record> landedOn = weakTrack.lock())
                        landedOn->pulse.Restart();
                });
            flight.SetOwner(&GetObject()).SetTarget(&icon->GetObject());
            _icons.Flight(i) = flight;
            if (first) {
                // The first flight's whole length, 0.3 + 0 + 1.0 = 1.3 seconds for icon 0, so the
                // count starts as that icon lands and ends about when the last one does.
                _animationStartDelay = flight.Duration();
                first = false;
            }
        }
        // Has to follow the loop, which sets the delay and duration it reads.
        IncreaseExperience(amount);
    }

    if (data.CurrentExperiencePoints() >= data.ExperiencePointsNeededForNextLevel(-1)) {
        RequestLevelUp(_animationStartDelay + _animationDuration);
    }
}

void ExperienceHandler::IncreaseExperience(int amount) {
    ExperiencePointsView* view = _views.Newest();
    if (view == nullptr) {
        engine::Log::Write(kLabel, "IncreaseExperience > no experience view to count on");
        return;
    }
    view->canChangeText = false;
    const int to = GeneralData::Instance().CurrentExperiencePoints();
    std::shared_ptr<Counts::Record> track = _views.Track(*view, SaturatingSubtract(to, amount));
    _views.Schedule(track, _animationStartDelay, _animationDuration, to);
}

void ExperienceHandler::UpdateDisplayedAmount(int value) { _views.WriteNewest(value); }

// Only frees the state. Points left over that already reach the next threshold are not checked
// here.
void ExperienceHandler::LevelUpPanelClosed() { _levelUpState = LevelUpState::None; }

// The state is set before the call is scheduled, so later gains return at the top. Their longer
// animations do not push the pending panel back.
void ExperienceHandler::RequestLevelUp(float delay) {
    if (_levelUpState != LevelUpState::None) return;  // one is already pending or open
    _levelUpState = LevelUpState::Pending;
    engine::Ref<ExperienceHandler> self(this);
    engine::Tweens(GetWorldRef())
        .DelayedCall(
            delay,
            [self] {
                if (ExperienceHandler* handler = self.Get()) handler->OpenLevelUp();
            },
            engine::TimeMode::Real, &GetObject(), "LevelUp");
}

void ExperienceHandler::OpenLevelUp() {
    // Reset first, so that both early returns below leave the handler ready for a new request.
    _levelUpState = LevelUpState::None;
    GeneralData& data = GeneralData::Instance();
    const int points = data.CurrentExperiencePoints();
    const int needed = data.ExperiencePointsNeededForNextLevel(-1);
    // The total or the level may have changed during the delay, so the threshold is tested again.
    if (points < needed) {
        engine::Log::Write(kLabel, "level-up dropped: " + std::to_string(points) + " of " +
                                       std::to_string(needed) + " points at level " +
                                       std::to_string(data.LevelNumber()));
        return;
    }
    if (!load_LevelUp) {
        engine::Log::Write(kLabel, "no level-up panel loader; the level-up is not shown");
        return;
    }
    // Set before the loader runs: if the panel closed during that call, setting it afterwards
    // would overwrite None and block every later level-up.
    _levelUpState = LevelUpState::Open;
    load_LevelUp();
}

// This and StoredPoints are handed to _views when it is built, as its ways to write a view and to
// read the total.
void ExperienceHandler::ShowPoints(ExperiencePointsView& view, int value) { view.ShowValue(value); }

int ExperienceHandler::StoredPoints() { return GeneralData::Instance().CurrentExperiencePoints(); }
