#pragma once
// SaveStatus: whether the player's progress reaches the disk, and what the player is told.
//
// The stores that save (the garage file, the settings, the data folder as a whole) report
// each write: Failed with the reason in plain words, or Succeeded. A streak of failures starts
// when a store fails while none is failing and ends when every failing store has succeeded
// again; the player sees one alert per streak, "Your progress could not be saved: <reason>".
// Until it ends the changes stand in memory; each store registers how to write again what
// it holds (Retry), which the game calls at pause and at quit and whenever another store's
// write succeeds, while a store's own next change writes it again anyway. Messages for the player (a damaged
// file set aside at start) go through Tell. Alerts wait until an alert box is connected (SetPresenter) and go
// to it in order.
//
// The automation console learns of the failures too: TakeUnanswered hands over the failures
// since the previous call, so that the command during which they happened answers ok:false
// (a retry's failure is not counted: the command did not cause it).
//
// One process-wide instance; Reset starts a new game process's state. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/storage/DataFolder.h"

namespace engine {
class Console;
}  // namespace engine

class SaveStatus {
public:
    // The stores, as named in logs, answers and the state snapshot.
    static constexpr const char* kGarage = "garage";
    static constexpr const char* kSettings = "settings";
    static constexpr const char* kDataFolder = "data folder";

    // Shows one message; false when there is no alert box to show it in (it then waits).
    using Presenter = std::function<bool(const std::string& message)>;

    static SaveStatus& Instance();
    // A fresh state: nothing failing, no alerts, retries or presenter.
    static void Reset();

    static std::string FailureAlert(const std::string& reason);

    void Failed(std::string_view store, const std::string& reason);
    // A write of `store` succeeded; the data folder evidently takes writes again too.
    void Succeeded(std::string_view store);
    bool Failing() const { return !failing_.empty(); }
    bool Failing(std::string_view store) const { return failing_.count(std::string(store)) != 0; }
    // The reason of the latest failure of the streak; empty when none is failing.
    std::string Reason() const;

    // How a store writes again what it holds; empty to remove. Replaces a previous one.
    void SetRetry(std::string_view store, std::function<void()> retry);
    // Writes again every failing store (at pause and at quit).
    void RetryPending();

    void Tell(std::string message);
    void SetPresenter(Presenter presenter);
    // Every alert shown or waiting since Reset, in order (tests and the state snapshot).
    const std::vector<std::string>& Alerts() const { return alerts_; }

    // The failures since the previous call, as one line; nullopt when there were none.
    std::optional<std::string> TakeUnanswered();

    // The data folder the state snapshot describes (read-only or not, full or not), checked
    // at each snapshot.
    void SetDataFolder(std::optional<engine::DataFolder> folder) { dataFolder_ = std::move(folder); }

    nlohmann::ordered_json Snapshot() const;
    // The `state` section "storage" and the answer of a command during which a save failed.
    static void Register(engine::Console& console);

private:
    SaveStatus() = default;
    void Show(const std::string& message);
    void Flush();

    std::map<std::string, std::string> failing_;  // store -> its reason
    std::string latestReason_;
    std::map<std::string, std::function<void()>> retries_;
    std::vector<std::string> unanswered_;
    std::vector<std::string> alerts_;
    std::vector<std::string> waiting_;
    Presenter presenter_;
    std::optional<engine::DataFolder> dataFolder_;
    bool retrying_ = false;
};
