#pragma once
// ConnectivityChecker: freezes the game behind the no-internet panel while the device cannot
// reach the internet, and lets it go again once a check finds the network.
//
// A check asks the world's DeviceFacts first: its internet override (the --offline / --online
// flags, and every test) answers at once and no network is touched. Without an override the
// probe runs on a worker thread, so a frame never waits on the network; Update applies its
// answer on the main thread. The probe is the real one (resolve and connect to a well-known host
// within a short timeout) unless a test injects its own. A world without DeviceFacts has no
// platform layer behind it and is taken as online, with a log line, never probed.
//
// Checks run at start-up, when the application regains focus, and from the panel's Retry.
// While the checker holds the game frozen it forces the time scale back to 0 every frame, so
// nothing else resumes the game behind the panel.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"

class ConnectivityChecker : public engine::Component {
public:
    using InternetProbe = std::function<bool()>;

    static constexpr const char* kProbeHost = "example.com";
    static constexpr const char* kProbePort = "80";
    static constexpr int kProbeTimeoutMilliseconds = 3000;

    // The real check: resolves kProbeHost and opens a connection to it within the timeout.
    static bool ProbeInternet();

    // Replaces the probe used when no override is set (tests); an empty one restores the real one.
    void SetInternetProbe(InternetProbe probe);

    // Tests the network now: at once with an override, otherwise on a worker thread.
    void CheckInternetAvailability();
    bool IsCheckRunning() const { return _running != nullptr; }
    // Blocks until the running check (if any) has finished and applies its answer. For tests,
    // whose injected probes answer at once; the game itself never waits.
    void WaitForCheck();

    bool IsGamePaused() const { return _isGamePaused; }
    // Whether this checker holds the game behind the panel.
    bool IsHoldingGame() const { return _holdingGame; }

    std::string_view TypeName() const override { return "ConnectivityChecker"; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    struct RunningCheck;

    // The override's answer, or none when the network must really be asked.
    std::optional<bool> OverrideAnswer() const;
    void ApplyIfDone();
    void Apply(bool reachable);

    InternetProbe _probe;
    std::shared_ptr<RunningCheck> _running;
    bool _isGamePaused = false;
    bool _holdingGame = false;
    bool _reportedNoDeviceFacts = false;
};
