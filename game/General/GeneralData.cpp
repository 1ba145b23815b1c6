#include "General/GeneralData.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferences.h"

namespace {

std::unique_ptr<GeneralData>& InstanceSlot() {
    static std::unique_ptr<GeneralData> instance;
    return instance;
}

engine::PreferencesStore*& InjectedStore() {
    static engine::PreferencesStore* store = nullptr;
    return store;
}

engine::MemoryPreferences& FallbackStore() {
    static engine::MemoryPreferences store;
    return store;
}

constexpr float kDefaultSfxVolume = 1.0f;
constexpr const char* kSfxVolumeKey = "SFX_Volume";
constexpr const char* kScheduledMeetingsKey = "ScheduledMeetings";

constexpr std::array kCashAmountForLevelUp{350, 400, 450, 500, 550, 600};
constexpr std::array kLuxuryCustomerThreshold{0, 0, 0, 5, 4, 3};
constexpr std::array kLuxuryPlusCustomerThreshold{0, 0, 0, 0, 0, 0, 5, 4};
constexpr std::array kIntervalBetweenBuyers{80, 70, 60, 60, 50, 50, 50, 40, 40, 40};
constexpr std::array kWaitTimeForBuyer{50, 50, 60, 60, 70, 70, 70, 80, 80};
constexpr std::array kLevelUpExperiencePoints{20, 40, 60, 100, 140, 180, 220, 260};

// Entry for a level: the last one past the end, the first one for a negative level.
template <std::size_t N>
int ByLevel(const std::array<int, N>& table, int level) {
    const int index = std::clamp(level, 0, static_cast<int>(N) - 1);
    return table[static_cast<std::size_t>(index)];
}

// Vendors and vehicles share one limit by RAM (MB); 0 means no limit.
int LowMemoryLimit(int ramSizeMb) {
    if (ramSizeMb < 3100) return 6;
    if (ramSizeMb < 4100) return 8;
    if (ramSizeMb < 5130) return 10;
    return 0;
}

}  // namespace

// ---- Instance and store ----

GeneralData& GeneralData::Instance() {
    std::unique_ptr<GeneralData>& slot = InstanceSlot();
    if (!slot) slot.reset(new GeneralData());
    return *slot;
}

void GeneralData::RefreshGeneralData() { InstanceSlot().reset(); }

void GeneralData::SetPreferences(engine::PreferencesStore* store) { InjectedStore() = store; }

engine::PreferencesStore& GeneralData::Preferences() {
    engine::PreferencesStore* store = InjectedStore();
    return store ? *store : FallbackStore();
}

void GeneralData::ResetForTests() {
    InstanceSlot().reset();
    InjectedStore() = nullptr;
    FallbackStore().DeleteAll();
}

// ---- Cached store access ----

int GeneralData::Read(IntValue& value) {
    if (value.cache < 0) {
        int stored = Preferences().GetInt(value.key, value.defaultValue);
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

void GeneralData::Write(IntValue& value, int newValue) {
    if (value.clamped && newValue < 0) newValue = 0;
    value.cache = newValue;
    Preferences().SetInt(value.key, newValue);
}

bool GeneralData::ReadFlag(IntValue& value) { return Read(value) == 1; }

void GeneralData::WriteFlag(IntValue& value, bool newValue) { Write(value, newValue ? 1 : 0); }

// ---- Persistent values ----

int GeneralData::Cash() { return Read(cash_); }
void GeneralData::SetCash(int value) {
    Write(cash_, value);
    OnCashAmountChange.Raise();
}

int GeneralData::Coins() { return Read(coins_); }
void GeneralData::SetCoins(int value) {
    Write(coins_, value);
    OnCoinAmountChange.Raise();
}

int GeneralData::LevelNumber() { return Read(levelNumber_); }
void GeneralData::SetLevelNumber(int value) {
    Write(levelNumber_, value);
    OnLevelNumberChange.Raise();
}

int GeneralData::CurrentExperiencePoints() { return Read(currentExperiencePoints_); }
void GeneralData::SetCurrentExperiencePoints(int value) {
    Write(currentExperiencePoints_, value);
    OnExperiencePointsChange.Raise();
}

int GeneralData::InspectionTickets() { return Read(inspectionTickets_); }
void GeneralData::SetInspectionTickets(int value) { Write(inspectionTickets_, value); }

int GeneralData::HaggleTickets() { return Read(haggleTickets_); }
void GeneralData::SetHaggleTickets(int value) { Write(haggleTickets_, value); }

int GeneralData::BusTickets() { return Read(busTickets_); }
void GeneralData::SetBusTickets(int value) { Write(busTickets_, value); }

int GeneralData::InspectionTicketsForRV() { return Read(inspectionTicketsForRV_); }
void GeneralData::SetInspectionTicketsForRV(int value) { Write(inspectionTicketsForRV_, value); }

int GeneralData::HaggleTicketsForRV() { return Read(haggleTicketsForRV_); }
void GeneralData::SetHaggleTicketsForRV(int value) { Write(haggleTicketsForRV_, value); }

bool GeneralData::OnBoardingComplete() { return ReadFlag(onBoardingComplete_); }
void GeneralData::SetOnBoardingComplete(bool value) { WriteFlag(onBoardingComplete_, value); }

bool GeneralData::HaggleUnlocked() { return ReadFlag(haggleUnlocked_); }
void GeneralData::SetHaggleUnlocked(bool value) { WriteFlag(haggleUnlocked_, value); }

bool GeneralData::InspectionUnlocked() { return ReadFlag(inspectionUnlocked_); }
void GeneralData::SetInspectionUnlocked(bool value) { WriteFlag(inspectionUnlocked_, value); }

bool GeneralData::CanEconomyBuyersSpawn() { return ReadFlag(canEconomyBuyersSpawn_); }
void GeneralData::SetCanEconomyBuyersSpawn(bool value) { WriteFlag(canEconomyBuyersSpawn_, value); }

bool GeneralData::CanLuxuryBuyersSpawn() { return ReadFlag(canLuxuryBuyersSpawn_); }
void GeneralData::SetCanLuxuryBuyersSpawn(bool value) { WriteFlag(canLuxuryBuyersSpawn_, value); }

bool GeneralData::CanLuxuryPlusBuyersSpawn() { return ReadFlag(canLuxuryPlusBuyersSpawn_); }
void GeneralData::SetCanLuxuryPlusBuyersSpawn(bool value) { WriteFlag(canLuxuryPlusBuyersSpawn_, value); }

int GeneralData::SavedBuildVersion() { return Read(savedBuildVersion_); }
void GeneralData::SetSavedBuildVersion(int value) { Write(savedBuildVersion_, value); }

int GeneralData::TotalVehiclesPurchased() { return Read(totalVehiclesPurchased_); }
void GeneralData::SetTotalVehiclesPurchased(int value) { Write(totalVehiclesPurchased_, value); }

int GeneralData::TotalVehiclesSold() { return Read(totalVehiclesSold_); }
void GeneralData::SetTotalVehiclesSold(int value) { Write(totalVehiclesSold_, value); }

int GeneralData::TotalMeetingsScheduled() { return Read(totalMeetingsScheduled_); }
void GeneralData::SetTotalMeetingsScheduled(int value) { Write(totalMeetingsScheduled_, value); }

int GeneralData::VehiclesBoughtFromMeeting() { return Read(vehiclesBoughtFromMeeting_); }
void GeneralData::SetVehiclesBoughtFromMeeting(int value) { Write(vehiclesBoughtFromMeeting_, value); }

std::string GeneralData::ScheduledMeetings() {
    if (!scheduledMeetings_) scheduledMeetings_ = Preferences().GetString(kScheduledMeetingsKey, "");
    return *scheduledMeetings_;
}

void GeneralData::SetScheduledMeetings(const std::string& value) {
    scheduledMeetings_ = value;
    Preferences().SetString(kScheduledMeetingsKey, value);
}

float GeneralData::SFX_Volume() {
    if (sfxVolume_ < 0.0f) {
        float stored = Preferences().GetFloat(kSfxVolumeKey, kDefaultSfxVolume);
        if (std::isnan(stored)) {
            engine::Log::Write("GeneralData",
                               std::string("stored ") + kSfxVolumeKey + " is not a number; using 1");
            stored = kDefaultSfxVolume;
        }
        sfxVolume_ = stored;
    }
    return sfxVolume_;
}

void GeneralData::SetSFX_Volume(float value) {
    sfxVolume_ = value;
    Preferences().SetFloat(kSfxVolumeKey, value);
}

nlohmann::ordered_json GeneralData::Snapshot() {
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
    currentOrientation = orientation;
    OnOrientationChange.Raise();
}

// ---- Tables by level ----

int GeneralData::Get_CashAmountForLevelUp() { return ByLevel(kCashAmountForLevelUp, LevelNumber()); }
int GeneralData::Get_CashAmountForRV() { return ByLevel(kCashAmountForLevelUp, LevelNumber()); }
int GeneralData::HaggleRange() { return ByLevel(kCashAmountForLevelUp, LevelNumber()); }
int GeneralData::LuxuryCustomerThreshold() { return ByLevel(kLuxuryCustomerThreshold, LevelNumber()); }
int GeneralData::LuxuryPlusCustomerThreshold() {
    return ByLevel(kLuxuryPlusCustomerThreshold, LevelNumber());
}
int GeneralData::IntervalBetweenBuyers() { return ByLevel(kIntervalBetweenBuyers, LevelNumber()); }
int GeneralData::Get_WaitTimeForBuyer() { return ByLevel(kWaitTimeForBuyer, LevelNumber()); }

int GeneralData::ExperiencePointsNeededForNextLevel(int level) {
    if (level < 0) level = LevelNumber();
    const std::int64_t levels = static_cast<std::int64_t>(level) + 1;
    if (levels <= 0) return 0;
    // The table's entries, then its last entry for every level beyond it.
    const std::int64_t tableSize = static_cast<std::int64_t>(kLevelUpExperiencePoints.size());
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < std::min(levels, tableSize); ++i) {
        total += kLevelUpExperiencePoints[static_cast<std::size_t>(i)];
    }
    if (levels > tableSize) total += (levels - tableSize) * kLevelUpExperiencePoints.back();
    return static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
}

// ---- Balance by vehicle ----

float GeneralData::ValueIncreasePercentageForMarket(VehiclePriceTier tier, int baseVehiclePrice) {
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
            if (baseVehiclePrice < 500000) return 1.03f;
            if (baseVehiclePrice < 1000000) return 1.02f;
            return 1.01f;
    }
    return 1.0f;
}

float GeneralData::MaxLimitForSliderToSellVehicle(VehiclePriceTier tier) {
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
