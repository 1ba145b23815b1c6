/*
 * Earning and spending follow one path: refuse a negative amount, pick a counter and stop it
 * changing its own text, store the new balance in GeneralData, then give the counter's record to
 * _counters and build one tween sequence per bill icon. The stored balance is final before any
 * tween exists, so the animation is display only and a missing counter merely skips it. _bills and
 * _animationDuration are shared by both operations, and a spending reuses the length the last
 * earning left behind.
 */
#include "General/CashHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "General/GeneralData.h"
#include "General/Money.h"
#include "UI/CountedDisplays.h"
#include "UI/CounterPulse.h"
#include "UI/FlyingIcons.h"
#include "UI/RefreshTextValue.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace {

constexpr const char* kLabel = "CashHandler";
constexpr float kTwoPi = 6.28318530717959f;

}  // namespace

// Read once, before any animation moves the icons' parent; the icons must be set by then for this
// fallback point to come from them.
void CashHandler::Start() { _defaultSpawnPos = _bills.FirstIconCenter(); }

void CashHandler::SetFlyingBillIcons(const std::vector<engine::Image*>& icons) { _bills.Set(icons); }

// The caller's counter wins over the HUD one. On null the callers still change the balance and
// play the register sound, then return before touching any bill.
RefreshTextValue* CashHandler::ChooseCounter(RefreshTextValue* given, const char* operation) {
    RefreshTextValue* counter = given != nullptr ? given : _mainCashCounter.Get();
    if (counter == nullptr) {
        engine::Log::Write(
            kLabel, std::string(operation) + " > no cash counter; the balance changes without animation");
    }
    return counter;
}

void CashHandler::EarnCurrency(glm::vec2 spawnPosition, RefreshTextValue* refreshTextValue, int amount) {
    if (amount < 0) {
        engine::Log::Write(kLabel, "EarnCurrency > negative amount " + std::to_string(amount) + " ignored");
        return;
    }
    GetObject().SetAsLastSibling();
    RefreshTextValue* counter = ChooseCounter(refreshTextValue, "EarnCurrency");
    // Must precede SetCash, or the counter could react to the change and show the final balance
    // before the count has begun.
    if (counter != nullptr) counter->canChangeText = false;

    GeneralData& data = GeneralData::Instance();
    const int before = data.Cash();
    data.SetCash(SaturatingAdd(before, amount));
    if (playCashRegisterSound) playCashRegisterSound();
    if (counter == nullptr) return;

    std::shared_ptr<Counts::Record> track = _counters.Track(*counter, before);
    track->pulse.Prepare(counter->PulseElement(), GetObject(), kPulseScale, kPulseDuration);

    glm::vec2 start = spawnPosition;
    // Exactly zero means "not given" at both steps, so a real start point at the origin cannot be
    // asked for.
    if (start == glm::vec2(0.0f)) start = LastRecordedSpawnPos;
    if (start == glm::vec2(0.0f)) start = _defaultSpawnPos;
    _bills.MoveParentTo(start);

    _animationDuration = 0.0f;
    // Converted only after MoveParentTo, because the bills move in their parent's space and that
    // parent has just been shifted.
    const glm::vec2 destination = _bills.ToLocal(counter->AnimationDestination());
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    engine::Random& random = GetWorldRef().GetRandom();
    engine::Ref<CashHandler> self(this);
    std::weak_ptr<Counts::Record> weakTrack = track;
    bool first = true;
    for (std::size_t i = 0; i < _bills.Count(); ++i) {
        engine::UIRect* bill = _bills.Prepare(i);
        if (bill == nullptr) continue;
        const float angle = random.Range(0.0f, kTwoPi);
        // The square root spreads the bills evenly over the disc instead of crowding its centre.
        // With radius 100, a random 0.25 gives distance 50: a quarter of the bills fall in the
        // inner half, which is a quarter of the area.
        const float distance = static_cast<float>(_spreadRadius) * std::sqrt(random.Value());
        const glm::vec2 burst{std::cos(angle) * distance, std::sin(angle) * distance};
        // Scaling by the index strings the bills out: bill 0 leaves right after its burst, bill 5
        // waits 0.25 to 0.5 seconds.
        const float wait = random.Range(kMinBillDelay, kMaxBillDelay) * static_cast<float>(i);
        engine::Ref<engine::Image> icon = _bills.Icon(i);
        engine::SequenceHandle flight = tweens.Sequence();
        flight
            .Append(
                FlyingIcons::Move(GetWorldRef(), *bill, burst, kBurstDuration).SetEase(engine::Ease::OutBack))
            .AppendInterval(wait)
            .Append(FlyingIcons::Move(GetWorldRef(), *bill, destination, kFlightDuration)
                        .SetEase(engine::Ease::InBack))
            .AppendCallback([self, icon, weakTrack] {
                // Handler, icon and record may each be gone when the bill lands, so each is looked
                // up again. The weak pointer keeps a bill in flight from prolonging the record's
                // life.
                CashHandler* handler = self.Get();
                if (handler == nullptr) return;
                if (handler->playBillSlideSound) handler->playBillSlideSound();
                if (engine::Image* landed = icon.Get()) FlyingIcons::Park(*landed);
                if (std::shared_ptr<Counts::Record> landedOn = weakTrack.lock()) landedOn->pulse.Restart();
            });
        flight.SetOwner(&GetObject()).SetTarget(&bill->GetObject());
        _bills.Flight(i) = flight;
        // The first usable bill sets the timing. For bill 0 that is 0.3 + 0 + 1.0 = 1.3 seconds.
        // With no usable bill the duration stays 0 and the count has neither delay nor length.
        if (first) {
            _animationDuration = flight.Duration();
            first = false;
        }
    }
    // The count waits until the first bill lands and then runs equally long, so with 1.3 seconds
    // it ends 2.6 seconds after the call.
    _counters.Schedule(track, _animationDuration, _animationDuration, data.Cash());
}

void CashHandler::SpendCurrency(RefreshTextValue* refreshTextValue, int amount) {
    if (amount < 0) {
        engine::Log::Write(kLabel, "SpendCurrency > negative amount " + std::to_string(amount) + " ignored");
        return;
    }
    // Zero is what an earning without bills or without a counter history can leave; the default
    // keeps the spending count visible.
    if (_animationDuration == 0.0f) _animationDuration = kDefaultSpendDuration;
    GetObject().SetAsLastSibling();
    RefreshTextValue* counter = ChooseCounter(refreshTextValue, "SpendCurrency");
    if (counter != nullptr) counter->canChangeText = false;

    GeneralData& data = GeneralData::Instance();
    const int before = data.Cash();
    // Spending 80 from 50 gives -30, stored as 0. The count's target is read back from the data
    // below, so it ends at 0 too.
    data.SetCash(std::max(0, SaturatingSubtract(before, amount)));
    if (playCashRegisterSound) playCashRegisterSound();
    if (counter == nullptr) return;

    std::shared_ptr<Counts::Record> track = _counters.Track(*counter, before);

    const glm::vec2 destination = counter->AnimationDestination();
    _bills.MoveParentTo(destination);
    const std::size_t n = _bills.Count();
    // Each fall takes three equal shares of the total: 10 bills in 1.5 seconds give 0.45 each, the
    // last starting at 0.9 and ending at 1.35. The stagger is fixed, so 20 bills run on past the
    // count. The check on n avoids dividing by zero.
    const float flight = n > 0 ? _animationDuration / static_cast<float>(n) * 3.0f : 0.0f;
    const glm::vec2 drop = _bills.ToLocal(destination) + glm::vec2(0.0f, kSpendDropDistance);
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    engine::Ref<CashHandler> self(this);
    for (std::size_t i = 0; i < n; ++i) {
        engine::UIRect* bill = _bills.Prepare(i);
        if (bill == nullptr) continue;
        engine::Image& image = *_bills.Icon(i);
        engine::Ref<engine::Image> icon = &image;
        engine::SequenceHandle fall = tweens.Sequence();
        // Join runs the fade alongside the fall, after the stagger, so a bill vanishes just as it
        // reaches the drop point.
        fall.AppendInterval(kSpendBillStagger * static_cast<float>(i))
            .Append(FlyingIcons::Move(GetWorldRef(), *bill, drop, flight))
            .Join(tweens.Fade(image, 0.0f, flight))
            .AppendCallback([self, icon] {
                CashHandler* handler = self.Get();
                engine::Image* fallen = icon.Get();
                if (handler != nullptr && fallen != nullptr) FlyingIcons::Park(*fallen);
            });
        fall.SetOwner(&GetObject()).SetTarget(&bill->GetObject());
        _bills.Flight(i) = fall;
    }
    _counters.Schedule(track, 0.0f, _animationDuration, data.Cash());
}

void CashHandler::UpdateDisplayedAmount(int value) { _counters.WriteNewest(value); }

void CashHandler::WriteAmount(RefreshTextValue& counter, int value) {
    counter.RefreshText(engine::Format("{0:N0}", value));
}

int CashHandler::Balance() { return GeneralData::Instance().Cash(); }
