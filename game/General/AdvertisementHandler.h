#pragma once
// AdvertisementHandler: answers the panels' rewarded-grant requests (tickets, coins). The game
// carries no advertising service, so every request is a short wait in real time behind the
// loading display, then the simple alert explaining that a free reward was given; the reward is
// granted when the player acknowledges that alert.
//
// Requests are independent: each has its own wait and its own alert, queued by the alert box,
// so two quick requests give two alerts in turn and both rewards. The loading display stays up
// while any request is still waiting. The wait is owned by this object, so a request dies with
// it. The service identifiers below are configuration values kept for a service that may be
// added later; nothing here reads them.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class UIText;
}

// One platform's identifiers for an advertising service.
struct AdUnitIds {
    std::string InterstitialAd_Id = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardedAd_Id = "ENTER_REWARD_AD_UNIT_ID_HERE";
    std::string OpenAppAd_Id = "ENTER_OPEN_APP_AD_UNIT_ID_HERE";
    std::string BannerAd_Id = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string MRecAd_Id = "ENTER_MREC_AD_UNIT_ID_HERE";
};

class AdvertisementHandler : public engine::Component {
public:
    static constexpr const char* kFreeRewardText =
        "No advertisement is available at the moment. A free reward has been provided.";

    std::string sdk_key;  // empty: no advertising service
    int _rewardedDelaySeconds = 5;
    engine::Ref<engine::SceneObject> _loadingPanel;
    engine::Ref<engine::SceneObject> _uiCanvas;
    engine::Ref<engine::SceneObject> _textBackground;
    engine::Ref<engine::UIText> _timerText;
    engine::Ref<engine::SceneObject> _mainLoadingPanel;
    AdUnitIds _adUnitIds_android;
    AdUnitIds _adUnitIds_ios;

    engine::Event OnRewardGranted;
    engine::Event OnRewardedAdReady;

    bool CanShowAd() const { return _isAdAllowed; }
    void SetCanShowAd(bool allowed) { _isAdAllowed = allowed; }
    bool IsTestMode() const { return _isTestMode; }

    engine::Event::Id Subscribe_OnRewardGranted(engine::Event::Listener listener);
    void Unsubscribe_OnRewardGranted(engine::Event::Id id);
    engine::Event::Id Subscribe_OnRewardedAdReady(engine::Event::Listener listener);
    void Unsubscribe_OnRewardedAdReady(engine::Event::Id id);

    // Requests a rewarded grant; `rewardCallback` grants the reward, `keepCallback` is unused.
    void DisplayRewardedAd(std::function<void()> rewardCallback, bool keepCallback = false);

    const std::string& InterstitialAdUnitId() const { return _interstitialAdUnitId; }
    const std::string& RewardedAdUnitId() const { return _rewardedAdUnitId; }
    const std::string& AppOpenAdUnitId() const { return _appOpenAdUnitId; }
    const std::string& BannerAdUnitId() const { return _bannerAdUnitId; }
    const std::string& MrecAdUnitId() const { return _mrecAdUnitId; }
    bool CanShowAppOpen() const { return _canShowAppOpen; }
    int MrecWidth() const { return _mrecWidth; }
    float SavedTimeScale() const { return _savedTimeScale; }

    // Requests still waiting out their delay.
    int PendingRequests() const { return _pendingRequests; }
    bool IsLoadingShown() const;

    std::string_view TypeName() const override { return "AdvertisementHandler"; }

private:
    void FinishRequest(std::function<void()> rewardCallback);
    void SetLoadingShown(bool shown);

    bool _isAdAllowed = false;
    bool _isTestMode = false;
    std::string _interstitialAdUnitId = "3f9c2a7b1d8e4c60";
    std::string _rewardedAdUnitId = "a41e7d09c3b25f18";
    std::string _appOpenAdUnitId = "5d0b8e3a6f1c9247";
    std::string _bannerAdUnitId = "c7e2194ab05d3f86";
    std::string _mrecAdUnitId = "08f6d3c1e9a7b452";
    bool _canShowAppOpen = true;
    int _mrecWidth = 320;
    float _savedTimeScale = 1.0f;
    int _pendingRequests = 0;
    bool _reportedServiceMissing = false;
};
