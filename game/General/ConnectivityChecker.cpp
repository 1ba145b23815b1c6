/*
 * A request first looks for an immediate answer; failing that, a detached thread runs the probe
 * and leaves its result in a RunningCheck, which Update collects on the game's thread. Both routes
 * end in Apply, which switches the panel, the audio pause and the game clock together. The
 * record's mutex guards the result passed between the threads, while _running and the flags are
 * touched only from the game's side. _holdingGame notes that this checker stopped the clock,
 * _isGamePaused that a game manager was present when it did.
 */
#include "General/ConnectivityChecker.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/ResourceHandler.h"
#include "engine/core/DeviceFacts.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLabel = "ConnectivityChecker";

// Opens a non-blocking connection to one address and waits for it up to the timeout.
bool ConnectWithin(const addrinfo& address, int timeoutMilliseconds) {
    const int fd = ::socket(address.ai_family, address.ai_socktype, address.ai_protocol);
    if (fd < 0) return false;
    bool connected = false;
    const int flags = ::fcntl(fd, F_GETFL, 0);
    // A blocking connect would wait for the system's own limit, which can be far longer than the
    // timeout given here.
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) {
        const int result = ::connect(fd, address.ai_addr, address.ai_addrlen);
        if (result == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            // Writable means the attempt has ended, not that it succeeded: a refused connection
            // wakes poll as well, so SO_ERROR decides. A timeout (0) or a failed poll (-1) counts
            // as not connected.
            pollfd waiting{fd, POLLOUT, 0};
            if (::poll(&waiting, 1, timeoutMilliseconds) == 1) {
                int error = 0;
                socklen_t length = sizeof(error);
                connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            }
        }
    }
    ::close(fd);
    return connected;
}

}  // namespace

// One check on the worker thread; the thread keeps the record alive, not the checker.
struct ConnectivityChecker::RunningCheck {
    std::mutex mutex;
    std::condition_variable finished;
    // Set together with reachable under the mutex; until it is true, reachable holds no answer.
    bool done = false;
    bool reachable = false;
};

// Tries the resolved addresses, IPv4 or IPv6, in order and stops at the first that connects. The
// timeout applies to each address, so two silent ones take about 6 seconds, and the name lookup
// comes on top.
bool ConnectivityChecker::ProbeInternet() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(kProbeHost, kProbePort, &hints, &found) != 0 || found == nullptr) return false;
    bool reachable = false;
    for (const addrinfo* address = found; address != nullptr && !reachable; address = address->ai_next) {
        reachable = ConnectWithin(*address, kProbeTimeoutMilliseconds);
    }
    ::freeaddrinfo(found);
    return reachable;
}

void ConnectivityChecker::SetInternetProbe(InternetProbe probe) { _probe = std::move(probe); }

void ConnectivityChecker::Start() { CheckInternetAvailability(); }

void ConnectivityChecker::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) CheckInternetAvailability();
}

void ConnectivityChecker::Update() {
    // Applied before the freeze below, so an online answer that clears the flags is not undone in
    // the same frame.
    ApplyIfDone();
    if (_isGamePaused || _holdingGame) GetWorldRef().GetClock().SetTimeScale(0.0f);
}

std::optional<bool> ConnectivityChecker::OverrideAnswer() const {
    // Where DeviceFacts exists its override outranks even an injected probe; an unset override
    // comes back as no answer and leads to the probe.
    const auto* device = GetWorldRef().GetService<engine::DeviceFacts>();
    if (device != nullptr) return device->internetOverride;
    if (_probe) return std::nullopt;  // an injected probe stands in for the device
    return true;
}

void ConnectivityChecker::CheckInternetAvailability() {
    if (std::optional<bool> answer = OverrideAnswer()) {
        // Every regained focus can pass here, so the flag keeps this to one log line per checker.
        if (!_probe && GetWorldRef().GetService<engine::DeviceFacts>() == nullptr &&
            !_reportedNoDeviceFacts) {
            _reportedNoDeviceFacts = true;
            engine::Log::Write(kLabel, "CheckInternetAvailability > no device facts; taken as online");
        }
        Apply(*answer);
        return;
    }
    if (_running != nullptr) return;  // the running check answers this request too
    auto check = std::make_shared<RunningCheck>();
    _running = check;
    InternetProbe probe = _probe ? _probe : InternetProbe(&ConnectivityChecker::ProbeInternet);
    // The thread captures the record and its own copy of the probe, never this object. The checker
    // may therefore be destroyed or given another probe meanwhile; an unclaimed result disappears
    // with the record.
    std::thread([check, probe = std::move(probe)] {
        // Runs outside the lock, so ApplyIfDone never waits for the network, only for the brief
        // store below.
        const bool reachable = probe();
        {
            std::lock_guard<std::mutex> lock(check->mutex);
            check->reachable = reachable;
            check->done = true;
        }
        check->finished.notify_all();
    }).detach();
}

void ConnectivityChecker::WaitForCheck() {
    if (_running == nullptr) return;
    {
        std::unique_lock<std::mutex> lock(_running->mutex);
        // Testing done covers a probe that finished before this wait began, as well as spurious
        // wake-ups.
        _running->finished.wait(lock, [this] { return _running->done; });
    }
    ApplyIfDone();
}

void ConnectivityChecker::ApplyIfDone() {
    if (_running == nullptr) return;
    bool reachable = false;
    {
        std::lock_guard<std::mutex> lock(_running->mutex);
        if (!_running->done) return;
        reachable = _running->reachable;
    }
    // Dropped only after the lock is released, since the mutex lives inside the record and this
    // may be its last owner. Clearing it before Apply also lets a new check start from then on.
    _running.reset();
    Apply(reachable);
}

void ConnectivityChecker::Apply(bool reachable) {
    ResourceHandler* resources = ResourceHandler::Instance();
    SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get();
    const bool hasGameManager = GamePlayManager::Instance() != nullptr;
    if (reachable) {
        // Done on every online answer, even when the game was not held, so it comes before the
        // early return.
        if (resources != nullptr) resources->Unload_No_Internet();
        if (!_holdingGame && !_isGamePaused) return;  // never resume a game someone else paused
        if (hasGameManager) {
            _isGamePaused = false;
            if (sfx != nullptr) sfx->Change_AudioSource_PauseState(false);
        }
        _holdingGame = false;
        GetWorldRef().GetClock().SetTimeScale(1.0f);
        engine::Log::Write(kLabel, "CheckInternetAvailability > online; the game resumes");
        return;
    }
    if (resources != nullptr) {
        resources->Load_No_Internet(&GetObject());
    } else {
        engine::Log::Write(kLabel,
                           "CheckInternetAvailability > no panel loader; the no-internet panel is not shown");
    }
    if (hasGameManager) {
        _isGamePaused = true;
        if (sfx != nullptr) sfx->Change_AudioSource_PauseState(true);
    }
    // Logged only on the change to offline; repeated offline answers ask for the panel again but
    // add no further line here.
    if (!_holdingGame) engine::Log::Write(kLabel, "CheckInternetAvailability > offline; the game is frozen");
    // From now on Update sets the time scale to 0 each frame, until an online answer releases the
    // hold.
    _holdingGame = true;
    GetWorldRef().GetClock().SetTimeScale(0.0f);
}
