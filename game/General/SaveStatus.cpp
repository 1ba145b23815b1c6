/*
 * Keeps track of which stores fail to write, tells the player once per streak of failures and has
 * failed stores written again. Failed and Succeeded feed the map of failing stores; whether it is
 * empty decides when a streak starts and ends. A success while others still fail leads into
 * RetryPending, whose retries report back through the same two methods, so a flag stops them from
 * nesting. Messages pass through a queue that waits for a presenter, and failures caused by
 * commands are gathered separately for the console.
 */
#include "General/SaveStatus.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/core/Log.h"

namespace {

constexpr std::string_view kLabel = "SaveStatus";

// Created on first use and shared by Instance and Reset, so both act on the same pointer.
std::unique_ptr<SaveStatus>& Slot() {
    static std::unique_ptr<SaveStatus> instance;
    return instance;
}

}  // namespace

SaveStatus& SaveStatus::Instance() {
    std::unique_ptr<SaveStatus>& slot = Slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new SaveStatus());
    return *slot;
}

// Destroys the instance; references taken earlier from Instance dangle afterwards and must be
// fetched again.
void SaveStatus::Reset() { Slot().reset(); }

std::string SaveStatus::FailureAlert(const std::string& reason) {
    return "Your progress could not be saved: " + reason;
}

void SaveStatus::Failed(std::string_view store, const std::string& reason) {
    const std::string name(store);
    // Read before the store is entered below, otherwise the map would never be empty here. If the
    // garage fails and then the settings, only the garage's failure raises an alert, while the
    // latest reason becomes that of the settings.
    const bool newStreak = failing_.empty();
    failing_[name] = reason;
    latestReason_ = reason;
    // A retry's failure is no command's doing: the command's answer stays as it was.
    if (!retrying_) unanswered_.push_back("the " + name + " could not be saved: " + reason);
    if (newStreak) {
        engine::Log::Write(kLabel, "the " + name + " could not be saved (" + reason +
                                       "); the changes stand in memory and are written again at the next "
                                       "change, at pause and at quit");
        Show(FailureAlert(reason));
    }
}

void SaveStatus::Succeeded(std::string_view store) {
    // A write that got through shows that the folder accepts writes, so its own failure is dropped
    // without waiting for a separate report.
    if (store != kDataFolder) failing_.erase(kDataFolder);
    auto it = failing_.find(std::string(store));
    // The store was not failing itself, but the line above may just have emptied the map, and then
    // the old reason must go too.
    if (it == failing_.end()) {
        if (failing_.empty()) latestReason_.clear();
        return;
    }
    failing_.erase(it);
    engine::Log::Write(kLabel, "the " + std::string(store) + " is saved again" +
                                   (failing_.empty() ? "; every change is on disk" : ""));
    if (failing_.empty()) {
        latestReason_.clear();
        return;
    }
    // The disk takes writes again: what the other stores hold goes now, not at the next pause.
    RetryPending();
}

std::string SaveStatus::Reason() const { return failing_.empty() ? std::string() : latestReason_; }

void SaveStatus::SetRetry(std::string_view store, std::function<void()> retry) {
    if (retry) {
        retries_[std::string(store)] = std::move(retry);
    } else {
        retries_.erase(std::string(store));
    }
}

void SaveStatus::RetryPending() {
    // A retry that succeeds calls Succeeded, which calls this again. The flag ends that inner call
    // at once, so each due store is written once per round.
    if (retrying_ || failing_.empty()) return;
    retrying_ = true;
    // Copied: a retry may replace or remove retries.
    std::vector<std::pair<std::string, std::function<void()>>> due;
    for (const auto& [store, retry] : retries_) {
        if (failing_.count(store) != 0) due.emplace_back(store, retry);
    }
    for (const auto& [store, retry] : due) retry();
    retrying_ = false;
}

void SaveStatus::Tell(std::string message) {
    engine::Log::Write(kLabel, "told the player: " + message);
    Show(message);
}

// The first list is the lasting history, the second holds only what still has to be shown.
void SaveStatus::Show(const std::string& message) {
    alerts_.push_back(message);
    waiting_.push_back(message);
    Flush();
}

void SaveStatus::SetPresenter(Presenter presenter) {
    presenter_ = std::move(presenter);
    Flush();
}

// Stops at the first message the presenter turns down. It stays at the front, so later messages
// cannot overtake it.
void SaveStatus::Flush() {
    while (!waiting_.empty() && presenter_ && presenter_(waiting_.front())) waiting_.erase(waiting_.begin());
}

std::optional<std::string> SaveStatus::TakeUnanswered() {
    if (unanswered_.empty()) return std::nullopt;
    std::string text;
    for (const std::string& failure : unanswered_) text += (text.empty() ? "" : "; ") + failure;
    unanswered_.clear();
    return text;
}

nlohmann::ordered_json SaveStatus::Snapshot() const {
    nlohmann::ordered_json failing = nlohmann::ordered_json::object();
    for (const auto& [store, reason] : failing_) failing[store] = reason;
    // An empty problem means the folder can be written; a missing folder is reported as a problem
    // of its own.
    const std::string problem = dataFolder_ ? dataFolder_->WriteProblem() : std::string("no data folder");
    return {{"dataFolder", problem.empty() ? std::string("writable") : problem},
            {"dataFolderReadOnly", dataFolder_ && dataFolder_->ReadOnly()},
            {"saving", failing_.empty() ? "ok" : "failing"},
            {"failing", failing},
            {"alerts", alerts_}};
}

void SaveStatus::Register(engine::Console& console) {
    console.AddStateSection("storage", [] { return Instance().Snapshot(); });
    console.AddResultCheck(
        [](engine::CommandResult& result) {
            std::optional<std::string> failures = Instance().TakeUnanswered();
            if (!failures) return;
            const std::string what =
                *failures +
                " (the change stands in memory for this session; the game tries again at the next "
                "change, at pause and at quit)";
            // A command that had succeeded now answers with the save failure; one that had failed
            // keeps its own error first and gets the save failure appended.
            if (result.ok) {
                result = engine::CommandResult::Error(what);
            } else {
                result.error += "; also " + what;
            }
        },
        // A failure between commands (a frame of the window's own) is no command's: the alert
        // and the state tell it.
        [] { Instance().TakeUnanswered(); });
}
