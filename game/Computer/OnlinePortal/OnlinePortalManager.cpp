/*
 * Keeps the list of scheduled meetings with sellers, from the player's request through storage and
 * countdown to removal. ScheduleMeeting starts a delayed routine that checks the conditions, adds
 * the meeting through MeetingScheduled, places the seller and charges the coins. A timer routine
 * lowers the remaining time of the real meetings and ends those that run out. Cards, cars and
 * sellers refer to a meeting by its position in the list, so an ended meeting is overwritten with
 * a blank entry and never erased. Changes to the list are stored through SaveMeetings.
 */
#include "Computer/OnlinePortal/OnlinePortalManager.h"

#include <utility>

#include "AI_Bots/AI.h"
#include "Characters/AI/AI_Vendor_References.h"
#include "General/AssetLoadHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/SaveStatus.h"
#include "Meeting/MeetingPoint.h"
#include "Meeting/MeetingPointsHandler.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"

namespace {

void Write(const std::string& detail) { engine::Log::Write(OnlinePortalManager::kLabel, detail); }

engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& at) {
    const engine::SceneObject* object = at.Get();
    return object != nullptr && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

AssetLoadHandler* Loader() {
    ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->assetLoadHandler.Get() : nullptr;
}

// True only while the unfinished tutorial is at the step of scheduling a meeting; without a
// tutorial handler it is false.
bool TutorialMeetingStep() {
    const OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    return !GeneralData::Instance().OnBoardingComplete() && tutorial != nullptr &&
           tutorial->scheduleMeeting_InProgress;
}

}  // namespace

std::string OnlinePortalManager::MeetingScheduledTitle(std::string_view meetingPointName) {
    return "Your Meeting point is <color=#F6C603>" + std::string(meetingPointName) + "</color>";
}

void OnlinePortalManager::OnCreate() {
    instance_ = this;
    ConnectMeetingPoints();
}

void OnlinePortalManager::OnDestroy() {
    // A manager created later may already have taken the instance, and it must not be cleared by
    // the old one.
    if (instance_ == this) instance_ = nullptr;
}

// Runs from both OnCreate and Start, so a handler that was not there at creation is still
// connected. Running it again only replaces the callback.
void OnlinePortalManager::ConnectMeetingPoints() {
    if (MeetingPointsHandler* points = MeetingPointsHandler::Instance()) {
        // The callback holds a Ref instead of a raw pointer, because the meeting points may call
        // it after this manager is gone; it then answers -1.
        engine::Ref<OnlinePortalManager> self(this);
        points->lastScheduledMeetingPoint = [self] {
            const OnlinePortalManager* manager = self.Get();
            return manager != nullptr ? manager->LastScheduledMeetingPoint() : -1;
        };
    }
}

void OnlinePortalManager::Start() {
    ConnectMeetingPoints();
    ReferenceManager* refs = ReferenceManager::Instance();
    if (refs != nullptr && refs->ai_Vendor_References) refs->ai_Vendor_References->ShuffleVendors();
    // The list must be loaded before the timer starts, since the timer routine ends at once on an
    // empty list.
    LoadMeetings();
    if (!_scheduledMeetings.empty()) StartTimer();
    StartRoutine(PlaceStoredSellers(), "PlaceStoredSellers");
}

// ---------------------------------------------------------------- the list

std::optional<ScheduledMeeting> OnlinePortalManager::Meeting(int index) const {
    if (index < 0 || index >= static_cast<int>(_scheduledMeetings.size())) return std::nullopt;
    return _scheduledMeetings[static_cast<std::size_t>(index)];
}

int OnlinePortalManager::GetNumberOfCoinsToScheduleMeeting(VehiclePriceTier) { return 2; }

int OnlinePortalManager::GetNumberOfCoinsToPostOnlineAd(VehiclePriceTier vehiclePriceTier) {
    static constexpr int kPostAdCoins[] = {4, 4, 6, 6, 6, 6};
    // Tiers are counted from 4: tier 4 is slot 0 and costs 4 coins, tier 6 is slot 2 and costs 6.
    // Tiers below 4 or above 9 fall outside the table and cost 2.
    const int slot = static_cast<int>(vehiclePriceTier) - 4;
    if (slot < 0 || slot >= 6) return 2;
    return kPostAdCoins[slot];
}

bool OnlinePortalManager::CanScheduleMeeting() const {
    int live = 0;
    // Blank entries stay in the list, so its size cannot be used as the number of live meetings.
    for (const ScheduledMeeting& m : _scheduledMeetings) live += m.IsReal() ? 1 : 0;
    return live < _maxMeetings;
}

bool OnlinePortalManager::IsMeetingPointAvailable() {
    MeetingPointsHandler* points = MeetingPointsHandler::Instance();
    if (points == nullptr) {
        Write("IsMeetingPointAvailable > the scene has no meeting points");
        return false;
    }
    // A seller who cannot be placed is no meeting: without the content loader, no point is free.
    const AssetLoadHandler* loader = Loader();
    // The seller template hook is tested along with the loader, so a meeting is refused before any
    // coins are taken.
    if (loader == nullptr || !loader->hooks.getVendor) {
        Write("IsMeetingPointAvailable > no content loader or no seller templates to place a seller");
        return false;
    }
    return points->CheckForFreeMeetingPoint();
}

MeetingPoint* OnlinePortalManager::PointOf(const ScheduledMeeting& meeting) const {
    const MeetingPointsHandler* points = MeetingPointsHandler::Instance();
    if (points == nullptr || meeting.meetingPointIndex < 0) return nullptr;
    return points->GetMeetingPoint(meeting.meetingPointIndex);
}

// Callers blank the ended entry before asking, otherwise that meeting would count itself and the
// point's icon would never go off.
bool OnlinePortalManager::PointHasLiveMeeting(int pointIndex) const {
    for (const ScheduledMeeting& m : _scheduledMeetings) {
        if (m.IsReal() && m.meetingPointIndex == pointIndex) return true;
    }
    return false;
}

// Returns the new meeting's index, or -1 with the list unchanged when no spot is found. It does
// not check the meeting limit or the coins; ShowSchedulingMeeting does that before and after the
// call.
int OnlinePortalManager::MeetingScheduled(VehicleAdData& card) {
    MeetingPointsHandler* points = MeetingPointsHandler::Instance();
    const int pointIndex = points != nullptr ? points->FreeMeetingPointIndex() : -1;
    MeetingPoint* point = points != nullptr ? points->GetMeetingPoint(pointIndex) : nullptr;
    EmptySpot* spot = point != nullptr ? point->GetLocation(-1) : nullptr;
    if (spot == nullptr) {
        Write("MeetingScheduled > no meeting point was chosen; no meeting made");
        return -1;
    }
    _lastScheduledMeetingPoint = pointIndex;
    ScheduledMeeting meeting;
    meeting.meetingPointIndex = pointIndex;
    meeting.locationIndex = point->FreeLocationIndex();
    meeting.vehicleRegistryIndex = card.vehicleRegistryIndex;
    meeting.initialPrice = card.initialPrice;
    meeting.dirtyValue = card.dirtyValue;
    meeting.isvehicleInspected = card.vehicleInspected;
    // The meeting gets its own copy of the part values, so later changes to the card's shared list
    // do not alter it.
    if (card.vehiclePartsIntegrity) meeting.vehiclePartsIntegrity = *card.vehiclePartsIntegrity;
    meeting.remainingTime = _maxMeetingTime;
    meeting.bestPrice = card.bestPrice;
    _scheduledMeetings.push_back(std::move(meeting));
    const int index = static_cast<int>(_scheduledMeetings.size()) - 1;
    // The card is passed by reference so that the caller's card learns which meeting it now
    // belongs to.
    card.scheduledMeetingIndex = index;
    // The meeting is stored before the seller is placed, so it is kept even if the placement finds
    // no spot or loader.
    SaveMeetings();
    PlaceSeller(index);
    // A running timer is left alone and includes the new meeting in its next tick; a second loop
    // would make the time run faster.
    if (!TimerRunning()) StartTimer();
    return index;
}

// The index must be valid, as it is not checked here. It is also handed to the loader, which ties
// the seller to this list entry.
void OnlinePortalManager::PlaceSeller(int index) {
    const ScheduledMeeting& meeting = _scheduledMeetings[static_cast<std::size_t>(index)];
    MeetingPoint* point = PointOf(meeting);
    EmptySpot* spot = point != nullptr ? point->GetLocation(meeting.locationIndex) : nullptr;
    AssetLoadHandler* loader = Loader();
    if (spot == nullptr || loader == nullptr) {
        Write("PlaceSeller > meeting " + std::to_string(index) +
              " has no spot or no content loader; no seller");
        return;
    }
    loader->LoadAndInstantiateVendor(meeting.vehicleRegistryIndex, *spot, false, false, index);
}

// Ends the meeting but leaves any seller in the scene. The result tells whether the tow truck
// animation can be played at the point, so false does not mean that the removal failed.
bool OnlinePortalManager::RemoveMeeting(int index) {
    if (index < 0 || index >= static_cast<int>(_scheduledMeetings.size())) return false;
    // The copy is needed because the entry is blanked next, while its point is still looked up
    // afterwards.
    const ScheduledMeeting ended = _scheduledMeetings[static_cast<std::size_t>(index)];
    _scheduledMeetings[static_cast<std::size_t>(index)] = ScheduledMeeting::Blank();
    MeetingPoint* point = PointOf(ended);
    // Meetings can share a point, so its icon goes off only when the last live one there has
    // ended.
    if (point != nullptr && !PointHasLiveMeeting(ended.meetingPointIndex))
        point->SetOffScreenIconActiveState(false);
    SaveMeetings();
    return point != nullptr && point->CanPlayTowTruckAnimation();
}

// Also unloads the seller, unless the player is talking to them. In that case the meeting stays as
// it is, with its time still at 1 when Tick made the call, so each following tick tries again
// until the talk is over.
void OnlinePortalManager::RemoveMeetingAndRemoveSeller(int index) {
    if (index < 0 || index >= static_cast<int>(_scheduledMeetings.size())) return;
    const ScheduledMeeting ended = _scheduledMeetings[static_cast<std::size_t>(index)];
    if (!ended.IsReal()) return;
    MeetingPoint* point = PointOf(ended);
    EmptySpot* spot = point != nullptr ? point->SpotAt(ended.locationIndex) : nullptr;
    engine::SceneObject* seller = spot != nullptr ? FirstChild(spot->vendorPosition) : nullptr;
    if (seller != nullptr) {
        const GamePlayManager* game = GamePlayManager::Instance();
        const ReferenceManager* refs = ReferenceManager::Instance();
        const PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
        const AI* partner = player != nullptr ? player->Ai() : nullptr;
        // Comparing the scene objects makes sure that only a talk with this very seller delays the
        // removal, not one with someone else.
        if (game != nullptr && game->talkingToAI && partner != nullptr && &partner->GetObject() == seller) {
            Write("RemoveMeetingAndRemoveSeller > the player is talking to the seller of meeting " +
                  std::to_string(index) + "; it ends later");
            return;
        }
        if (AssetLoadHandler* loader = Loader()) loader->Unload_MeetingPointSeller(*seller, true);
    }
    // A meeting whose seller was not found is blanked too, so a failed placement cannot keep a
    // slot taken.
    _scheduledMeetings[static_cast<std::size_t>(index)] = ScheduledMeeting::Blank();
    if (point != nullptr && !PointHasLiveMeeting(ended.meetingPointIndex))
        point->SetOffScreenIconActiveState(false);
    SaveMeetings();
}

// Records the inspection in the stored list first, then on the car standing at the spot, if there
// is one.
void OnlinePortalManager::SetMeetingInspected(int index) {
    if (index < 0 || index >= static_cast<int>(_scheduledMeetings.size())) return;
    ScheduledMeeting& meeting = _scheduledMeetings[static_cast<std::size_t>(index)];
    if (!meeting.IsReal()) return;
    meeting.isvehicleInspected = true;
    SaveMeetings();
    MeetingPoint* point = PointOf(meeting);
    EmptySpot* spot = point != nullptr ? point->SpotAt(meeting.locationIndex) : nullptr;
    engine::SceneObject* car = spot != nullptr ? FirstChild(spot->vehiclePosition) : nullptr;
    if (Vehicle* vehicle = car != nullptr ? car->GetComponent<Vehicle>() : nullptr) {
        // The car must carry this meeting's index, so a car from another meeting at the same spot
        // is not marked.
        if (vehicle->scheduledMeetingCar == index) vehicle->vehicleInspected = true;
    }
}

bool OnlinePortalManager::SaveMeetings() {
    const bool saved =
        GeneralData::Instance().SetScheduledMeetings(ScheduledMeetingsCodec::Write(_scheduledMeetings));
    if (!saved) Write("SaveMeetings > the scheduled meetings were not stored");
    return saved;
}

void OnlinePortalManager::LoadMeetings() {
    const MeetingPointsHandler* points = MeetingPointsHandler::Instance();
    // Parsing is given a test for whether a stored point and spot exist in this scene. Without a
    // meeting points handler the test fails for every spot.
    _scheduledMeetings = ScheduledMeetingsCodec::Parse(
        GeneralData::Instance().ScheduledMeetings(), VehicleRegistryData::Of(GetWorldRef()),
        [points](int point, int spot) { return points != nullptr && points->HasSpot(point, spot); });
    if (!_scheduledMeetings.empty()) _lastScheduledMeetingPoint = _scheduledMeetings.back().meetingPointIndex;
}

engine::Routine OnlinePortalManager::PlaceStoredSellers() {
    co_await engine::Wait::Seconds(kSellerPlacementDelay);
    // The list is read after the delay, and blank entries are passed over, so a meeting that ended
    // in the meantime gets no seller.
    for (int i = 0; i < static_cast<int>(_scheduledMeetings.size()); ++i) {
        if (_scheduledMeetings[static_cast<std::size_t>(i)].IsReal()) PlaceSeller(i);
    }
}

// ---------------------------------------------------------------- the timer

void OnlinePortalManager::StartTimer() { StartRoutine(CancelMeetingAfterTime(), kTimerRoutine); }

// Each round takes the tick time plus a short gap. The next tick time is -1 during the gap and
// after the loop, which marks that no tick is pending. Blanked entries keep the list from becoming
// empty, so the loop goes on even when no meeting is live.
engine::Routine OnlinePortalManager::CancelMeetingAfterTime() {
    while (!_scheduledMeetings.empty()) {
        _nextTickAt = GetWorldRef().GetClock().Time() + kTickSeconds;
        co_await engine::Wait::Seconds(kTickSeconds);
        Tick();
        _nextTickAt = -1.0;
        co_await engine::Wait::Seconds(kTickGapSeconds);
    }
    _nextTickAt = -1.0;
}

// A meeting that starts with time 2 drops to 1 on the first tick and is ended on the second, so
// the time equals the number of ticks it lasts.
void OnlinePortalManager::Tick() {
    const bool tutorialDone = GeneralData::Instance().OnBoardingComplete();
    for (std::size_t i = 0; i < _scheduledMeetings.size(); ++i) {
        ScheduledMeeting& meeting = _scheduledMeetings[i];
        if (!meeting.IsReal()) continue;
        if (meeting.remainingTime - 1 > 0) {
            meeting.remainingTime -= 1;
        } else if (!tutorialDone) {
            meeting.remainingTime = 1;  // the tutorial's seller waits for the player
        } else {
            // Removal overwrites the entry in place and does not resize the list, so the loop and
            // its reference stay valid.
            RemoveMeetingAndRemoveSeller(static_cast<int>(i));
        }
    }
    // Storing the list on every tick lets the remaining times carry on from here after a reload.
    SaveMeetings();
}

// ---------------------------------------------------------------- ad photos

std::string OnlinePortalManager::AdFolderName(const VehicleRegistry& entry, int onlineAdIndex) {
    // The parts are joined without separators: manufacturer A, vehicle B and ad 3 give AB3.
    // Renaming a catalogue entry would therefore leave its existing photo folders unfound.
    return entry.manufacturerName + entry.vehicleName + std::to_string(onlineAdIndex);
}

bool OnlinePortalManager::RemoveSavedFilesForCar(int vehicleRegistryIndex, int onlineAdIndex) {
    const VehicleRegistry* entry = VehicleRegistryData::Of(GetWorldRef()).Get(vehicleRegistryIndex, kLabel);
    const auto* folder = GetWorldRef().GetService<engine::DataFolder>();
    if (entry == nullptr || folder == nullptr) {
        Write("RemoveSavedFilesForCar > no catalogue entry or no data folder; nothing deleted");
        return false;
    }
    const std::string name = AdFolderName(*entry, onlineAdIndex);
    // A folder that does not exist counts as success, so the call can be repeated and also works
    // for ads without photos.
    if (!folder->DirectoryExists(name)) return true;
    const bool deleted = folder->DeleteDirectory(name);
    if (!deleted) Write("RemoveSavedFilesForCar > the photos in " + name + " could not be deleted");
    return deleted;
}

// ---------------------------------------------------------------- for the browser

MarketplaceListings::Draw OnlinePortalManager::DrawListings() {
    return MarketplaceListings::DrawListings(
        VehicleRegistryData::Of(GetWorldRef()), _scheduledMeetings, GetWorldRef().GetRandom(),
        GeneralData::Instance().OnBoardingComplete(), TutorialMeetingStep());
}

MarketplaceListings::Sections OnlinePortalManager::MakeSections(std::vector<VehicleAdData>& otherListings) {
    return MarketplaceListings::MakeSections(otherListings, GetWorldRef().GetRandom());
}

// Hands the card back unchanged with the reason, so the caller can tell which request was refused.
OnlinePortalManager::ScheduleOutcome OnlinePortalManager::Refusal(ScheduleOutcome::Kind kind,
                                                                  const char* message,
                                                                  const VehicleAdData& card) const {
    ScheduleOutcome outcome;
    outcome.kind = kind;
    outcome.title = kCannotScheduleTitle;
    outcome.message = message;
    outcome.outOfCoins = kind == ScheduleOutcome::Kind::NotEnoughCoins;
    outcome.card = card;
    return outcome;
}

// False means that another request is still being handled and the callback will not be called for
// this one. True covers both a started request and one refused at once for lack of coins, where
// the callback has already run on return.
bool OnlinePortalManager::ScheduleMeeting(const VehicleAdData& card, ScheduleCallback done) {
    if (SchedulingInProgress()) return false;
    if (GeneralData::Instance().Coins() < card.coinAmount) {
        if (done) done(Refusal(ScheduleOutcome::Kind::NotEnoughCoins, kNotEnoughCoins, card));
        return true;
    }
    StartRoutine(ShowSchedulingMeeting(card, std::move(done)), kSchedulingRoutine);
    return true;
}

// The card and the callback are taken by value because the routine goes on after the caller has
// returned.
engine::Routine OnlinePortalManager::ShowSchedulingMeeting(VehicleAdData card, ScheduleCallback done) {
    const int seconds = GetWorldRef().GetRandom().Range(kMinContactSeconds, kMaxContactSeconds + 1);
    co_await engine::Wait::Seconds(static_cast<float>(seconds));
    ScheduleOutcome outcome;
    GeneralData& data = GeneralData::Instance();
    // The conditions are checked after the wait, since coins, meetings and free points can change
    // while the owner is being contacted. The order decides which message the player sees: with
    // two reasons to refuse, the meeting limit comes before the coins.
    if (!CanScheduleMeeting()) {
        outcome = Refusal(ScheduleOutcome::Kind::TwoMeetings, kTwoMeetings, card);
    } else if (data.Coins() < card.coinAmount) {
        outcome = Refusal(ScheduleOutcome::Kind::NotEnoughCoins, kNotEnoughCoins, card);
    } else if (!VehicleRegistryData::Of(GetWorldRef()).IsValidIndex(card.vehicleRegistryIndex) ||
               !IsMeetingPointAvailable()) {
        outcome = Refusal(ScheduleOutcome::Kind::NoFreePoint, kOwnerNotAvailable, card);
    } else {
        outcome.card = card;
        const int index = MeetingScheduled(outcome.card);
        // The point can still turn out to have no spot, so this case gives the same refusal, and
        // no coins are taken.
        if (index < 0) {
            outcome = Refusal(ScheduleOutcome::Kind::NoFreePoint, kOwnerNotAvailable, card);
        } else {
            const MeetingPoint* point = PointOf(_scheduledMeetings[static_cast<std::size_t>(index)]);
            outcome.kind = ScheduleOutcome::Kind::Scheduled;
            outcome.meetingIndex = index;
            outcome.meetingPointName = point != nullptr ? point->MeetingPointName() : std::string();
            outcome.title = MeetingScheduledTitle(outcome.meetingPointName);
            outcome.message = kMeetingScheduledDescription;
            // Charged once the meeting exists. A refused write stands for the session (it is written
            // again later) and the storage alert tells the player; the outcome says so too.
            const bool charged = data.SetCoins(data.Coins() - card.coinAmount);
            const bool counted = data.SetTotalMeetingsScheduled(data.TotalMeetingsScheduled() + 1);
            outcome.stored = charged && counted && !SaveStatus::Instance().Failing(SaveStatus::kSettings);
            if (!outcome.stored)
                Write("ShowSchedulingMeeting > meeting " + std::to_string(index) +
                      " or its charge was not stored");
        }
    }
    // The callback runs last, when the list and the coins already show the result.
    if (done) done(outcome);
}
