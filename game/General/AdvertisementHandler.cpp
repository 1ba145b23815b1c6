/*
 * Answers a request for a rewarded ad with a free reward after a delay. DisplayRewardedAd shows
 * the loading panels and starts a real-time delayed call, which ends in FinishRequest; that hands
 * the reward callback to the alert box, or runs it directly when there is none. A counter of
 * pending requests keeps the panels up while requests overlap.
 */
#include "General/AdvertisementHandler.h"

#include <algorithm>
#include <utility>

#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/InterfaceManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {
constexpr const char* kLabel = "AdvertisementHandler";
}

engine::Event::Id AdvertisementHandler::Subscribe_OnRewardGranted(engine::Event::Listener listener) {
    return OnRewardGranted.Subscribe(std::move(listener));
}
void AdvertisementHandler::Unsubscribe_OnRewardGranted(engine::Event::Id id) {
    OnRewardGranted.Unsubscribe(id);
}
engine::Event::Id AdvertisementHandler::Subscribe_OnRewardedAdReady(engine::Event::Listener listener) {
    return OnRewardedAdReady.Subscribe(std::move(listener));
}
void AdvertisementHandler::Unsubscribe_OnRewardedAdReady(engine::Event::Id id) {
    OnRewardedAdReady.Unsubscribe(id);
}

void AdvertisementHandler::DisplayRewardedAd(std::function<void()> rewardCallback, bool /*keepCallback*/) {
    // The flag limits this message to one per handler, however many requests follow.
    if (!sdk_key.empty() && !_reportedServiceMissing) {
        _reportedServiceMissing = true;
        engine::Log::Write(kLabel,
                           "DisplayRewardedAd > a service key is set but this build has no advertising "
                           "service; the free reward is given instead");
    }
    float delay = static_cast<float>(_rewardedDelaySeconds);
    if (_rewardedDelaySeconds < 0) {
        engine::Log::Write(kLabel, "DisplayRewardedAd > negative delay " +
                                       std::to_string(_rewardedDelaySeconds) + "; waiting 0 s");
        delay = 0.0f;
    }
    ++_pendingRequests;
    SetLoadingShown(true);
    engine::Ref<AdvertisementHandler> self(this);
    engine::Tweens(GetWorldRef())
        .DelayedCall(
            delay,
            [self, reward = std::move(rewardCallback)]() mutable {
                if (AdvertisementHandler* handler = self.Get()) handler->FinishRequest(std::move(reward));
            },
            engine::TimeMode::Real, &GetObject(), "RewardedGrant");
}

void AdvertisementHandler::FinishRequest(std::function<void()> rewardCallback) {
    // With two requests overlapping, the first to finish leaves the count at 1 and the panels
    // stay; the second brings it to 0 and hides them. The count never drops below zero.
    _pendingRequests = std::max(0, _pendingRequests - 1);
    if (_pendingRequests == 0) SetLoadingShown(false);

    InterfaceManager* hud = InterfaceManager::Instance();
    SimpleAlertView* alert = hud != nullptr ? hud->simpleAlertView.Get() : nullptr;
    if (alert == nullptr) {
        engine::Log::Write(kLabel, "DisplayRewardedAd > no alert box; the reward is granted at once");
        // Tested because calling an empty std::function throws.
        if (rewardCallback) rewardCallback();
        return;
    }
    alert->ShowAlert(kFreeRewardText, -1, std::move(rewardCallback));
}

void AdvertisementHandler::SetLoadingShown(bool shown) {
    if (engine::SceneObject* panel = _loadingPanel.Get()) panel->SetActive(shown);
    if (engine::SceneObject* panel = _mainLoadingPanel.Get()) panel->SetActive(shown);
}

// Looks at _loadingPanel alone, so it is false when that panel is unset, even if the main one is
// showing.
bool AdvertisementHandler::IsLoadingShown() const {
    const engine::SceneObject* panel = _loadingPanel.Get();
    return panel != nullptr && panel->IsActiveSelf();
}
