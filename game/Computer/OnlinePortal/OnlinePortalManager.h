#pragma once
// OnlinePortalManager: the marketplace's one lasting state — the scheduled meetings, at most two
// at a time, each a seller waiting with the car at a meeting point for 20 minutes of play — with
// the coin prices of marketplace actions, the listing draw the browser calls, and the scheduling
// a listing detail runs.
//
// The meeting list never loses an entry while the game runs: a meeting that ends becomes a blank
// record, so every other meeting keeps its index (the index is the meeting's identity for its
// seller's car and its card). It is kept as text in the preferences store after every change and
// read back, without blanks, when the game starts; the sellers are placed 3 s later.
//
// One timer counts every meeting down by a minute each 61 s of game time and ends the meeting
// it finds at its last minute — not while the player talks to its seller (it tries again on the
// next tick), and never while the tutorial is incomplete (the tutorial's seller must wait).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Computer/OnlinePortal/MarketplaceListings.h"
#include "Computer/OnlinePortal/ScheduledMeeting.h"
#include "General/Enums.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
struct VehicleRegistry;
class MeetingPoint;

class OnlinePortalManager : public engine::Component {
public:
    static OnlinePortalManager* Instance() { return instance_; }

    static constexpr const char* kLabel = "OnlinePortalManager";
    static constexpr const char* kTimerRoutine = "CancelMeetingAfterTime";
    static constexpr const char* kSchedulingRoutine = "ShowSchedulingMeeting";
    static constexpr int _maxMeetings = 2;
    static constexpr int _maxMeetingTime = 20;
    static constexpr float kTickSeconds = 60.0f;
    static constexpr float kTickGapSeconds = 1.0f;
    static constexpr float kSellerPlacementDelay = 3.0f;
    static constexpr int kMinContactSeconds = 2;
    static constexpr int kMaxContactSeconds = 4;

    static constexpr const char* kCannotScheduleTitle = "Cannot Schedule Meeting";
    static constexpr const char* kNotEnoughCoins = "You do not have enough coins";
    static constexpr const char* kTwoMeetings =
        "You have already scheduled\n<b>two meetings</b>. Cancel a scheduled meeting or wait until it "
        "expires";
    static constexpr const char* kOwnerNotAvailable =
        "Car owner is not available at this moment,\nHe will be available in 20 mins";
    static constexpr const char* kMeetingScheduledDescription =
        "Exit Online Marketplace, follow directions\nand see meeting point marked on map";
    // "Your Meeting point is <color=#F6C603>{name}</color>".
    static std::string MeetingScheduledTitle(std::string_view meetingPointName);

    // The open marketplace browser, none while it is not loaded.
    engine::Ref<engine::SceneObject> onlinePortalView;

    const std::vector<ScheduledMeeting>& ScheduledMeetings() const { return _scheduledMeetings; }
    int LastScheduledMeetingPoint() const { return _lastScheduledMeetingPoint; }
    // The entry at `index`, none outside the list (a blank comes back as it is).
    std::optional<ScheduledMeeting> Meeting(int index) const;

    // ---- Coin prices ----
    static int GetNumberOfCoinsToScheduleMeeting(VehiclePriceTier vehiclePriceTier);
    static int GetNumberOfCoinsToPostOnlineAd(VehiclePriceTier vehiclePriceTier);

    // ---- The meeting list ----
    bool CanScheduleMeeting() const;
    // Looks for a free point and spot; MeetingScheduled, called next, takes that choice.
    bool IsMeetingPointAvailable();
    // Adds the meeting for `card` at the chosen point and spot, saves, places the seller and
    // starts the timer. The new index (also set on the card), or -1 when no point was chosen.
    int MeetingScheduled(VehicleAdData& card);
    // The player bought the meeting's car: the entry goes blank (the seller and car stay for the
    // purchase). The point's tow-truck flag; false for an index outside the list.
    bool RemoveMeeting(int index);
    // An expired or cancelled meeting: its seller and car go and the entry goes blank. Put off
    // while the player talks to that seller. Outside the list: nothing.
    void RemoveMeetingAndRemoveSeller(int index);
    // The meeting's car was inspected: kept in the record and on the car if it stands there.
    void SetMeetingInspected(int index);
    bool SaveMeetings();

    // ---- Ad photos ----
    // The folder of an ad's photos in the data folder: maker, model and ad number run together.
    static std::string AdFolderName(const VehicleRegistry& entry, int onlineAdIndex);
    // Deletes that folder with all in it; true when it is gone (or never was).
    bool RemoveSavedFilesForCar(int vehicleRegistryIndex, int onlineAdIndex);

    // ---- For the browser ----
    MarketplaceListings::Draw DrawListings();
    MarketplaceListings::Sections MakeSections(std::vector<VehicleAdData>& otherListings);

    // What one scheduling came to, for the detail's alert.
    struct ScheduleOutcome {
        enum class Kind { Scheduled, NotEnoughCoins, TwoMeetings, NoFreePoint };
        Kind kind = Kind::NoFreePoint;
        std::string title;
        std::string message;
        bool outOfCoins = false;  // offer coins for a rewarded grant
        bool stored = true;       // false when the store refused the meeting, the charge or the count
        int meetingIndex = -1;
        std::string meetingPointName;
        VehicleAdData card;  // the card as scheduled (its meeting index set)
    };
    using ScheduleCallback = std::function<void(const ScheduleOutcome&)>;
    // The schedule button: too few coins is told at once; otherwise after 2 to 4 s of contacting
    // the seller, the meeting is made and charged, or refused (nothing charged). False, and nothing
    // done, while a scheduling runs already.
    bool ScheduleMeeting(const VehicleAdData& card, ScheduleCallback done);
    bool SchedulingInProgress() const { return IsRoutineRunning(kSchedulingRoutine); }

    // ---- The timer ----
    bool TimerRunning() const { return IsRoutineRunning(kTimerRoutine); }
    // Game time of the next tick, or a negative value while the timer waits for none.
    double NextTickAt() const { return _nextTickAt; }

    std::string_view TypeName() const override { return "OnlinePortalManager"; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ConnectMeetingPoints();
    void LoadMeetings();
    void StartTimer();
    void Tick();
    engine::Routine CancelMeetingAfterTime();
    engine::Routine PlaceStoredSellers();
    engine::Routine ShowSchedulingMeeting(VehicleAdData card, ScheduleCallback done);
    void PlaceSeller(int index);
    MeetingPoint* PointOf(const ScheduledMeeting& meeting) const;
    bool PointHasLiveMeeting(int pointIndex) const;
    ScheduleOutcome Refusal(ScheduleOutcome::Kind kind, const char* message, const VehicleAdData& card) const;

    static inline OnlinePortalManager* instance_ = nullptr;
    int _lastScheduledMeetingPoint = -1;
    std::vector<ScheduledMeeting> _scheduledMeetings;
    double _nextTickAt = -1.0;
};
