#pragma once
// CashHandler: every cash change the player should see. The balance changes at once (saturating
// on the way up, never below 0 on the way down) and then a short animation plays: bill icons
// burst from a point and fly into a cash counter (earning) or drop away from it (spending),
// while the counter counts from the old balance to the new one.
//
// Each counter being animated has its own record (CountedDisplays): its shown value, its
// running count and its pulse. A second change on the same counter while the first still runs takes the
// counter over where its digits are when its own count begins, so the display never jumps; only the newest
// change on a counter may finish it (write the final balance and hand the counter back to its change
// notices). Counts, bills and pulses are tweens in game time owned by this object; the records are shared
// with the callbacks, which check they are still wanted.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "UI/CountedDisplays.h"
#include "UI/FlyingIcons.h"
#include "UI/RefreshTextValue.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class SceneObject;
class UIRect;
}  // namespace engine

class CashHandler : public engine::Component {
public:
    static constexpr float kBurstDuration = 0.3f;
    static constexpr float kFlightDuration = 1.0f;
    static constexpr float kMinBillDelay = 0.05f;
    static constexpr float kMaxBillDelay = 0.1f;
    static constexpr float kSpendBillStagger = 0.1f;
    static constexpr float kSpendDropDistance = 500.0f;  // layout units below the counter
    static constexpr float kDefaultSpendDuration = 1.5f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseDuration = 0.2f;

    // Optional start point (canvas pixels) for the next earning; zero means none. Reset to zero
    // when the newest animation ends.
    glm::vec2 LastRecordedSpawnPos{0.0f};

    // Sound hooks for SFXHandler (the cash register on every change, the bill slide when an
    // earned bill lands); empty plays nothing.
    std::function<void()> playCashRegisterSound;
    std::function<void()> playBillSlideSound;

    // Adds `amount` (not negative) with the earning animation into `refreshTextValue`, or the
    // HUD cash counter when null. A zero spawnPosition falls back to LastRecordedSpawnPos,
    // then to where the first bill stood when this component started.
    void EarnCurrency(glm::vec2 spawnPosition, RefreshTextValue* refreshTextValue, int amount);
    // Removes `amount` (not negative) with the spending animation; more than the balance leaves 0.
    void SpendCurrency(RefreshTextValue* refreshTextValue, int amount);
    // Writes `value` with group separators into the newest animation's counter.
    void UpdateDisplayedAmount(int value);

    // Scene set-up: the bill icons (sharing one parent), the burst radius, the HUD counter.
    void SetFlyingBillIcons(const std::vector<engine::Image*>& icons);
    void SetSpreadRadius(int radius) { _spreadRadius = radius; }
    void SetMainCashCounter(RefreshTextValue* counter) { _mainCashCounter = counter; }

    int SpreadRadius() const { return _spreadRadius; }
    float AnimationDuration() const { return _animationDuration; }
    glm::vec2 DefaultSpawnPos() const { return _defaultSpawnPos; }
    // The counter of the newest animation still running, or null.
    RefreshTextValue* Target() const { return _counters.Newest(); }
    // Whether a count is running or waiting to start on `counter`.
    bool IsAnimating(const RefreshTextValue& counter) const { return _counters.IsCounting(counter); }

    std::string_view TypeName() const override { return "CashHandler"; }

protected:
    void Start() override;

private:
    using Counts = CountedDisplays<RefreshTextValue>;

    RefreshTextValue* ChooseCounter(RefreshTextValue* given, const char* operation);
    static void WriteAmount(RefreshTextValue& counter, int value);
    static int Balance();

    FlyingIcons _bills{"CashHandler", "a bill icon"};
    int _spreadRadius = 100;
    float _animationDuration = 1.0f;
    glm::vec2 _defaultSpawnPos{0.0f};
    engine::Ref<RefreshTextValue> _mainCashCounter;
    // The newest change's counter is Target(); when its count ends the recorded start is forgotten.
    Counts _counters{*this, "CountCash", &CashHandler::WriteAmount, &CashHandler::Balance,
                     [this] { LastRecordedSpawnPos = glm::vec2(0.0f); }};
};
