/*
 * Keeps the player's persistent values as cached copies over a preferences store, beside the
 * balance tables and a few run-time facts. A getter fills its cache on first use, from a value
 * carried over by the previous instance or else from the store. A setter writes to the store and
 * updates the cache even when the store refuses; the refused value waits in unsaved_. A later
 * accepted write, a retry through SaveStatus or RefreshGeneralData tries it again. What is still
 * refused when the instance is dropped passes through a process-wide slot to the next one.
 */
#include "General/GeneralData.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "General/SaveStatus.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferences.h"

namespace {

// Held by pointer so that RefreshGeneralData can drop the instance, and all its caches with it,
// while the process goes on.
std::unique_ptr<GeneralData>& InstanceSlot() {
    static std::unique_ptr<GeneralData> instance;
    return instance;
}

// Borrowed, not owned: whoever injects a store must set it back to null before the store is
// destroyed, as GameSession::Uninstall does.
engine::PreferencesStore*& InjectedStore() {
    static engine::PreferencesStore* store = nullptr;
    return store;
}

// Values the previous instance could not save, for the next one to hold and write again.
std::map<std::string, std::variant<int, float, std::string>>& CarriedSlot() {
    static std::map<std::string, std::variant<int, float, std::string>> carried;
    return carried;
}

// Used while no store is injected. Its values last no longer than the process.
engine::MemoryPreferences& FallbackStore() {
    static engine::MemoryPreferences store;
    return store;
}

constexpr float kDefaultSfxVolume = 1.0f;
constexpr const char* kSfxVolumeKey = "SFX_Volume";
constexpr const char* kScheduledMeetingsKey = "ScheduledMeetings";

// These tables are indexed by level from 0 and differ in length. ByLevel repeats the last entry
// beyond the end, so level 8 reads 600 here and 4 from kLuxuryPlusCustomerThreshold, which has
// eight entries.
constexpr std::array kCashAmountForLevelUp{350, 400, 450, 500, 550, 600};
constexpr std::array kLuxuryCustomerThreshold{0, 0, 0, 5, 4, 3};
constexpr std::array kLuxuryPlusCustomerThreshold{0, 0, 0, 0, 0, 0, 5, 4};
constexpr std::array kIntervalBetweenBuyers{80, 70, 60, 60, 50, 50, 50, 40, 40, 40};
constexpr std::array kWaitTimeForBuyer{50, 50, 60, 60, 70, 70, 70, 80, 80};
// Unlike the tables above, this one is summed up and not looked up; see
// ExperiencePointsNeededForNextLevel.
constexpr std::array kLevelUpExperiencePoints{20, 40, 60, 100, 140, 180, 220, 260};

// Entry for a level: the last one past the end, the first one for a negative level.
template <std::size_t N>
int ByLevel(const std::array<int, N>& table, int level) {
    const int index = std::clamp(level, 0, static_cast<int>(N) - 1);
    return table[static_cast<std::size_t>(index)];
}

// Vendors and vehicles share one limit by RAM (MB); 0 means no limit.
int LowMemoryLimit(int ramSizeMb) {
    // The bounds rise, so the first one above the size decides: 4096 MB gives 8. A size of 0,
    // which GamePlayManager sets when the memory is unknown, gets the tightest limit, 6.
    if (ramSizeMb < 3100) return 6;
    if (ramSizeMb < 4100) return 8;
    if (ramSizeMb < 5130) return 10;
    return 0;
}

}  // namespace

// ---- Instance and store ----

GeneralData& GeneralData::Instance() {
    // Created on demand, so the first call after RefreshGeneralData builds an instance with empty
    // caches. A reference kept from before that call dangles; ask again instead of storing it.
    std::unique_ptr<GeneralData>& slot = InstanceSlot();
    if (!slot) slot.reset(new GeneralData());
    return *slot;
}

void GeneralData::RefreshGeneralData() {
    std::unique_ptr<GeneralData>& slot = InstanceSlot();
    // One last attempt to write what the store refused. Only if that fails are the remaining
    // values handed on, because they would be lost with the instance.
    if (slot && !slot->WriteUnsaved()) {
        engine::Log::Write("GeneralData",
                           std::to_string(slot->unsaved_.size()) +
                               " unsaved values are carried over to the next start of the scene");
        // Assigning by key lets the newer value replace one still waiting under the same key. The
        // values can be moved because the instance is dropped right after.
        for (auto& [key, value] : slot->unsaved_) CarriedSlot()[key] = std::move(value);
    }
    slot.reset();
}

void GeneralData::SetPreferences(engine::PreferencesStore* store) { InjectedStore() = store; }

engine::PreferencesStore& GeneralData::Preferences() {
    // Looked up on each call, so a newly injected store is used from the next access on. Values
    // already cached are not read again from it.
    engine::PreferencesStore* store = InjectedStore();
    return store ? *store : FallbackStore();
}

void GeneralData::ResetForTests() {
    // The instance is dropped directly and not through RefreshGeneralData, which would write or
    // carry over its unsaved values into the next test.
    InstanceSlot().reset();
    CarriedSlot().clear();
    SaveStatus::Reset();
    InjectedStore() = nullptr;
    FallbackStore().DeleteAll();
}

// ---- Cached store access ----

std::optional<GeneralData::Held> GeneralData::Carried(const char* key) {
    auto& carried = CarriedSlot();
    auto it = carried.find(key);
    if (it == carried.end()) return std::nullopt;
    Held value = std::move(it->second);
    // A carried value is handed over once. From here on it lives in unsaved_ and in the caller's
    // cache, so a second read must not find it in the slot.
    carried.erase(it);
    unsaved_[key] = value;  // still not on disk: written again with the next change
    return value;
}

int GeneralData::Read(IntValue& value) {
    // A negative cache means "not read yet". A value that is not clamped and is stored as a
    // negative number therefore goes back to the store on each read.
    if (value.cache < 0) {
        // The carried value comes before the store, which refused it and so still holds an older
        // one. One of another type is passed over and the store is read.
        if (std::optional<Held> carried = Carried(value.key);
            carried && std::holds_alternative<int>(*carried)) {
            value.cache = std::get<int>(*carried);
            return value.cache;
        }
        engine::PreferencesStore& store = Preferences();
        int stored = store.GetInt(value.key, value.defaultValue);
        // A result equal to the default may also mean that the stored value could not be read, so
        // only in this case is the store asked for a problem.
        if (stored == value.defaultValue) {
            if (std::string problem = store.Unreadable(value.key, engine::PreferenceType::Int);
                !problem.empty()) {
                // As a negative value: play on with the default, the stored one kept for inspection.
                engine::Log::Write("GeneralData", std::string("stored ") + value.key + " is unreadable (" +
                                                      problem + "); using " +
                                                      std::to_string(value.defaultValue));
            }
        }
        if (value.clamped && stored < 0) {
            // A damaged save: play on with 0 but leave the stored value for inspection.
            engine::Log::Write("GeneralData", std::string("stored ") + value.key + " is negative (" +
                                                  std::to_string(stored) + "); using 0");
            stored = 0;
        }
        value.cache = stored;
    }
    return value.cache;
}

namespace {

// Writes one value of any kind; whether the store took it.
bool Put(engine::PreferencesStore& store, const std::string& key,
         const std::variant<int, float, std::string>& value) {
    // The type held by the variant picks the setter, so a value goes in under the type its getter
    // later asks for: cash through SetInt and GetInt, the volume through SetFloat and GetFloat.
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // With if constexpr only the branch for the held type is compiled. A plain if would
            // also have to compile SetString with an int.
            if constexpr (std::is_same_v<T, int>) {
                return store.SetInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                return store.SetFloat(key, v);
            } else {
                return store.SetString(key, v);
            }
        },
        value);
}

void ReportRefusal(engine::PreferencesStore& store) {
    std::string reason = store.WriteProblem();
    // The retry asks for Instance() when it runs and captures no pointer, so it still works after
    // this instance has been replaced. It is registered before the failure is reported, so it is
    // in place by then.
    SaveStatus::Instance().SetRetry(SaveStatus::kSettings, [] { GeneralData::Instance().WriteUnsaved(); });
    SaveStatus::Instance().Failed(SaveStatus::kSettings,
                                  reason.empty() ? "the settings file refused it" : reason);
}

}  // namespace

bool GeneralData::Store(const std::string& key, Held value) {
    engine::PreferencesStore& store = Preferences();
    if (!Put(store, key, value)) {
        // There is one entry per key: a second refused change replaces the first, and only the
        // newest value waits.
        unsaved_[key] = std::move(value);
        ReportRefusal(store);
        return false;
    }
    // An accepted value makes an older refused one under the same key obsolete. If 500 was refused
    // and 700 is stored now, leaving the entry would let WriteUnsaved put 500 back over 700.
    unsaved_.erase(key);
    // Success is reported only when nothing is left waiting; otherwise WriteUnsaved reports how
    // its own attempt went.
    if (unsaved_.empty()) {
        SaveStatus::Instance().Succeeded(SaveStatus::kSettings);
    } else {
        WriteUnsaved();  // the store takes values again: what it refused before goes with this change
    }
    // The result speaks for this value alone. It is true even if older values were refused once
    // more just now.
    return true;
}

bool GeneralData::WriteUnsaved() {
    if (unsaved_.empty()) return true;
    engine::PreferencesStore& store = Preferences();
    // The loop has no increment because erase returns the next entry. An entry leaves the map only
    // once the store has taken it: if the second of three is refused, that one and the third
    // remain for the next attempt.
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (!Put(store, it->first, it->second)) {
            ReportRefusal(store);  // the rest wait for the next attempt with it
            return false;
        }
        it = unsaved_.erase(it);
    }
    SaveStatus::Instance().Succeeded(SaveStatus::kSettings);
    return true;
}

bool GeneralData::Write(IntValue& value, int newValue) {
    // For a clamped value -20 becomes 0 before it is stored, which also keeps the "not read yet"
    // mark out of the cache. The result tells only whether the store took the value, not that it
    // was changed.
    if (value.clamped && newValue < 0) newValue = 0;
    const bool stored = Store(value.key, newValue);
    value.cache = newValue;  // stands in memory either way; a refused value is written again later
    return stored;
}

// Only a stored 1 counts as true; any other number, such as 2, reads as false.
bool GeneralData::ReadFlag(IntValue& value) { return Read(value) == 1; }

bool GeneralData::WriteFlag(IntValue& value, bool newValue) { return Write(value, newValue ? 1 : 0); }

// This and StoreString give other callers' keys the same retry after a refusal. They update no
// cached field, so a key with its own setter, such as the volume, must be changed through that
// setter.
bool GeneralData::StoreFloat(const std::string& key, float value) { return Instance().Store(key, value); }

bool GeneralData::StoreString(const std::string& key, const std::string& value) {
    return Instance().Store(key, value);
}

// ---- Persistent values ----

int GeneralData::Cash() { return Read(cash_); }
bool GeneralData::SetCash(int value) {
    const bool stored = Write(cash_, value);
    // Raised after the cache has changed, so a listener that calls Cash() gets the new amount. It
    // is raised whether or not the store took the value, since the game plays on with it either
    // way.
    OnCashAmountChange.Raise();
    return stored;
}

int GeneralData::Coins() { return Read(coins_); }
bool GeneralData::SetCoins(int value) {
    const bool stored = Write(coins_, value);
    OnCoinAmountChange.Raise();
    return stored;
}

int GeneralData::LevelNumber() { return Read(levelNumber_); }
bool GeneralData::SetLevelNumber(int value) {
    const bool stored = Write(levelNumber_, value);
    // Listeners that look up a table by level in response already get the entry of the new level.
    OnLevelNumberChange.Raise();
    return stored;
}

int GeneralData::CurrentExperiencePoints() { return Read(currentExperiencePoints_); }
bool GeneralData::SetCurrentExperiencePoints(int value) {
    const bool stored = Write(currentExperiencePoints_, value);
    OnExperiencePointsChange.Raise();
    return stored;
}

int GeneralData::InspectionTickets() { return Read(inspectionTickets_); }
// The ticket setters raise no event, so code that shows a ticket count has to read it again
// itself.
bool GeneralData::SetInspectionTickets(int value) { return Write(inspectionTickets_, value); }

int GeneralData::HaggleTickets() { return Read(haggleTickets_); }
bool GeneralData::SetHaggleTickets(int value) { return Write(haggleTickets_, value); }

int GeneralData::BusTickets() { return Read(busTickets_); }
bool GeneralData::SetBusTickets(int value) { return Write(busTickets_, value); }

int GeneralData::InspectionTicketsForRV() { return Read(inspectionTicketsForRV_); }
bool GeneralData::SetInspectionTicketsForRV(int value) { return Write(inspectionTicketsForRV_, value); }

int GeneralData::HaggleTicketsForRV() { return Read(haggleTicketsForRV_); }
bool GeneralData::SetHaggleTicketsForRV(int value) { return Write(haggleTicketsForRV_, value); }

bool GeneralData::OnBoardingComplete() { return ReadFlag(onBoardingComplete_); }
bool GeneralData::SetOnBoardingComplete(bool value) { return WriteFlag(onBoardingComplete_, value); }

bool GeneralData::HaggleUnlocked() { return ReadFlag(haggleUnlocked_); }
bool GeneralData::SetHaggleUnlocked(bool value) { return WriteFlag(haggleUnlocked_, value); }

bool GeneralData::InspectionUnlocked() { return ReadFlag(inspectionUnlocked_); }
bool GeneralData::SetInspectionUnlocked(bool value) { return WriteFlag(inspectionUnlocked_, value); }

bool GeneralData::CanEconomyBuyersSpawn() { return ReadFlag(canEconomyBuyersSpawn_); }
bool GeneralData::SetCanEconomyBuyersSpawn(bool value) { return WriteFlag(canEconomyBuyersSpawn_, value); }

bool GeneralData::CanLuxuryBuyersSpawn() { return ReadFlag(canLuxuryBuyersSpawn_); }
bool GeneralData::SetCanLuxuryBuyersSpawn(bool value) { return WriteFlag(canLuxuryBuyersSpawn_, value); }

bool GeneralData::CanLuxuryPlusBuyersSpawn() { return ReadFlag(canLuxuryPlusBuyersSpawn_); }
bool GeneralData::SetCanLuxuryPlusBuyersSpawn(bool value) {
    return WriteFlag(canLuxuryPlusBuyersSpawn_, value);
}

int GeneralData::SavedBuildVersion() { return Read(savedBuildVersion_); }
bool GeneralData::SetSavedBuildVersion(int value) { return Write(savedBuildVersion_, value); }

int GeneralData::TotalVehiclesPurchased() { return Read(totalVehiclesPurchased_); }
bool GeneralData::SetTotalVehiclesPurchased(int value) { return Write(totalVehiclesPurchased_, value); }

int GeneralData::TotalVehiclesSold() { return Read(totalVehiclesSold_); }
bool GeneralData::SetTotalVehiclesSold(int value) { return Write(totalVehiclesSold_, value); }

int GeneralData::TotalMeetingsScheduled() { return Read(totalMeetingsScheduled_); }
bool GeneralData::SetTotalMeetingsScheduled(int value) { return Write(totalMeetingsScheduled_, value); }

int GeneralData::VehiclesBoughtFromMeeting() { return Read(vehiclesBoughtFromMeeting_); }
bool GeneralData::SetVehiclesBoughtFromMeeting(int value) { return Write(vehiclesBoughtFromMeeting_, value); }

std::string GeneralData::ScheduledMeetings() {
    // The empty optional marks "not read yet", because a string, unlike the numbers, has no spare
    // value for that.
    if (!scheduledMeetings_) {
        std::optional<Held> carried = Carried(kScheduledMeetingsKey);
        scheduledMeetings_ = carried && std::holds_alternative<std::string>(*carried)
                                 ? std::get<std::string>(*carried)
                                 : Preferences().GetString(kScheduledMeetingsKey, "");
    }
    return *scheduledMeetings_;
}

bool GeneralData::SetScheduledMeetings(const std::string& value) {
    const bool stored = Store(kScheduledMeetingsKey, value);
    scheduledMeetings_ = value;
    return stored;
}

float GeneralData::SFX_Volume() {
    // As with the integers, a negative number marks "not read yet".
    if (sfxVolume_ < 0.0f) {
        std::optional<Held> carried = Carried(kSfxVolumeKey);
        float stored = carried && std::holds_alternative<float>(*carried)
                           ? std::get<float>(*carried)
                           : Preferences().GetFloat(kSfxVolumeKey, kDefaultSfxVolume);
        // A NaN must not reach the cache: it compares false with everything, so the test above
        // would take it for a value already read and return it for the life of the instance. The
        // check covers the carried value as well as the stored one.
        if (std::isnan(stored)) {
            engine::Log::Write("GeneralData",
                               std::string("stored ") + kSfxVolumeKey + " is not a number; using 1");
            stored = kDefaultSfxVolume;
        }
        sfxVolume_ = stored;
    }
    return sfxVolume_;
}

bool GeneralData::SetSFX_Volume(float value) {
    const bool stored = Store(kSfxVolumeKey, value);
    sfxVolume_ = value;
    return stored;
}

nlohmann::ordered_json GeneralData::Snapshot() {
    // Filled through the getters, so it shows the values the game plays with, which differ from
    // the store while a write is refused. Taking it also fills the caches. The ordered type keeps
    // the keys in the order of these lines.
    nlohmann::ordered_json snapshot = nlohmann::ordered_json::object();
    snapshot["Cash"] = Cash();
    snapshot["Coins"] = Coins();
    snapshot["LevelNumber"] = LevelNumber();
    snapshot["CurrentExperiencePoints"] = CurrentExperiencePoints();
    snapshot["InspectionTickets"] = InspectionTickets();
    snapshot["HaggleTickets"] = HaggleTickets();
    snapshot["BusTickets"] = BusTickets();
    snapshot["InspectionTicketsForRV"] = InspectionTicketsForRV();
    snapshot["HaggleTicketsForRV"] = HaggleTicketsForRV();
    snapshot["OnBoardingComplete"] = OnBoardingComplete();
    snapshot["HaggleUnlocked"] = HaggleUnlocked();
    snapshot["InspectionUnlocked"] = InspectionUnlocked();
    snapshot["CanEconomyBuyersSpawn"] = CanEconomyBuyersSpawn();
    snapshot["CanLuxuryBuyersSpawn"] = CanLuxuryBuyersSpawn();
    snapshot["CanLuxuryPlusBuyersSpawn"] = CanLuxuryPlusBuyersSpawn();
    snapshot["SavedBuildVersion"] = SavedBuildVersion();
    snapshot["TotalVehiclesPurchased"] = TotalVehiclesPurchased();
    snapshot["TotalVehiclesSold"] = TotalVehiclesSold();
    snapshot["TotalMeetingsScheduled"] = TotalMeetingsScheduled();
    snapshot["VehiclesBoughtFromMeeting"] = VehiclesBoughtFromMeeting();
    snapshot["ScheduledMeetings"] = ScheduledMeetings();
    snapshot["SFX_Volume"] = SFX_Volume();
    return snapshot;
}

// ---- Run-time values ----

void GeneralData::SetOrientation(engine::DeviceFacts::Orientation orientation) {
    // Set before the event, so listeners read the new orientation. The event is raised even if the
    // orientation is the same as before.
    currentOrientation = orientation;
    OnOrientationChange.Raise();
}

// ---- Tables by level ----

int GeneralData::Get_CashAmountForLevelUp() { return ByLevel(kCashAmountForLevelUp, LevelNumber()); }
// This getter, the one above and HaggleRange share one table: level 2 gives 450 in all three, and
// changing an entry changes them together.
int GeneralData::Get_CashAmountForRV() { return ByLevel(kCashAmountForLevelUp, LevelNumber()); }
int GeneralData::HaggleRange() { return ByLevel(kCashAmountForLevelUp, LevelNumber()); }
int GeneralData::LuxuryCustomerThreshold() { return ByLevel(kLuxuryCustomerThreshold, LevelNumber()); }
int GeneralData::LuxuryPlusCustomerThreshold() {
    return ByLevel(kLuxuryPlusCustomerThreshold, LevelNumber());
}
int GeneralData::IntervalBetweenBuyers() { return ByLevel(kIntervalBetweenBuyers, LevelNumber()); }
int GeneralData::Get_WaitTimeForBuyer() { return ByLevel(kWaitTimeForBuyer, LevelNumber()); }

int GeneralData::ExperiencePointsNeededForNextLevel(int level) {
    // A negative argument asks for the player's current level.
    if (level < 0) level = LevelNumber();
    // Counts the levels from 0 up to and including this one, so the result is a running total and
    // not the step of a single level. The 64-bit type keeps the + 1 from overflowing at the
    // largest int.
    const std::int64_t levels = static_cast<std::int64_t>(level) + 1;
    if (levels <= 0) return 0;
    // The table's entries, then its last entry for every level beyond it.
    const std::int64_t tableSize = static_cast<std::int64_t>(kLevelUpExperiencePoints.size());
    std::int64_t total = 0;
    // Level 2 adds three entries, 20 + 40 + 60 = 120.
    for (std::int64_t i = 0; i < std::min(levels, tableSize); ++i) {
        total += kLevelUpExperiencePoints[static_cast<std::size_t>(i)];
    }
    // Level 9 counts ten levels: the eight entries sum to 1020, and two more at 260 make 1540.
    // Multiplying here spares a loop over a huge level.
    if (levels > tableSize) total += (levels - tableSize) * kLevelUpExperiencePoints.back();
    // The total is cut to the largest int, so a very high level cannot wrap round to a negative
    // requirement.
    return static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
}

// ---- Balance by vehicle ----

float GeneralData::ValueIncreasePercentageForMarket(VehiclePriceTier tier, int baseVehiclePrice) {
    // The result is a factor and not a percentage: 1.14 turns 1000 into 1140. The switch has no
    // default, so a compiler can warn when a new tier is left out; a value outside the enum gets
    // 1, no increase.
    switch (tier) {
        case VehiclePriceTier::Tier_1:
            return 1.14f;
        case VehiclePriceTier::Tier_2:
            return 1.10f;
        case VehiclePriceTier::Tier_3:
            return 1.08f;
        case VehiclePriceTier::Tier_4:
            return 1.07f;
        case VehiclePriceTier::Tier_5:
        case VehiclePriceTier::Tier_6:
            return 1.06f;
        case VehiclePriceTier::Tier_7:
        case VehiclePriceTier::Tier_8:
            return 1.05f;
        case VehiclePriceTier::Tier_9:
            return 1.04f;
        case VehiclePriceTier::Tier_10:
            // Only this tier looks at the price. The bounds are exclusive: 499999 gives 1.03,
            // exactly 500000 gives 1.02 and exactly 1000000 gives 1.01.
            if (baseVehiclePrice < 500000) return 1.03f;
            if (baseVehiclePrice < 1000000) return 1.02f;
            return 1.01f;
    }
    return 1.0f;
}

float GeneralData::MaxLimitForSliderToSellVehicle(VehiclePriceTier tier) {
    // In each tier this limit lies above the market factor of ValueIncreasePercentageForMarket:
    // 1.25 against 1.14 in Tier_1, and 1.12 against at most 1.03 in Tier_10.
    switch (tier) {
        case VehiclePriceTier::Tier_1:
        case VehiclePriceTier::Tier_2:
        case VehiclePriceTier::Tier_3:
            return 1.25f;
        case VehiclePriceTier::Tier_4:
            return 1.22f;
        case VehiclePriceTier::Tier_5:
            return 1.20f;
        case VehiclePriceTier::Tier_6:
            return 1.18f;
        case VehiclePriceTier::Tier_7:
            return 1.16f;
        case VehiclePriceTier::Tier_8:
            return 1.14f;
        case VehiclePriceTier::Tier_9:
        case VehiclePriceTier::Tier_10:
            return 1.12f;
    }
    return 1.0f;
}

float GeneralData::FuelTankCapacity(VehicleType type) {
    // The type none shares the value of the small cars, and so does a number outside the enum
    // through the return after the switch. The result is therefore never zero.
    switch (type) {
        case VehicleType::American_Muscle_Car:
        case VehicleType::Vintage_Car:
            return 50.0f;
        case VehicleType::SUV:
        case VehicleType::PickUp:
            return 55.0f;
        case VehicleType::LuxuryCar:
        case VehicleType::SportsCar:
            return 52.0f;
        case VehicleType::Hatchback:
        case VehicleType::Sedan:
        case VehicleType::none:
            return 46.0f;
    }
    return 46.0f;
}

bool GeneralData::VehicleTypeUnlocked(VehicleType /*type*/) { return true; }

// ---- Low-memory limits ----

int GeneralData::MaxVendorsForLowMemoryDevice() const { return LowMemoryLimit(ramSize); }

int GeneralData::MaxVehiclesForLowMemoryDevice() const { return LowMemoryLimit(ramSize); }

// ---- Regions ----

std::map<Regions, std::pair<std::string, int>> GeneralData::regionDetails() {
    // Built anew and returned by value, so changes to the result do not affect later calls. The
    // map sorts by the value of the enum, so the order of these entries does not decide the order
    // of a loop over them.
    return {
        {Regions::Garage,
         {"Manage online ads, list cars for sale, and use your repair and wash shops to boost vehicle value "
          "before selling",
          -1}},
        {Regions::District,
         {"Browse cars parked for sale outside homes, offering chances to find good deals from local sellers",
          -1}},
        {Regions::Downtown,
         {"A busy hub with frequent listings and quick deals, ideal for finding cars from city sellers", -1}},
        {Regions::MeetingPoint,
         {"Meet car sellers, negotiate, and drive off in your dream ride\u2014cars, SUVs, and more!.", -1}},
        {Regions::WaltonStreet,
         {"A dedicated meetup spot where private sellers wait with their cars for quick, direct deals", -1}},
    };
}
