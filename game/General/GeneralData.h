#pragma once
// GeneralData: the game's settings and progress store, plus the fixed balance values.
//
// One process-wide instance, created on first access and discarded by RefreshGeneralData
// (the next access starts with nothing cached and no listeners). Persistent values are read
// from the preferences store once and cached; a setter updates the cache, writes the store
// at once and then raises the value's observer list, so listeners re-reading the value or
// the store see the new one. Clamped values (cash, coins, tickets) never go below zero.
// Run-time values such as the current region live here too but are never stored. Balance
// tables indexed by level read the stored level and stop at their last entry.
//
// The store is injected with SetPreferences (the app's SQLite store, a MemoryPreferences
// in tests) and is not owned; with none injected an internal in-memory store is used. Set
// the store before the first access, or call RefreshGeneralData after switching, since
// cached values are kept. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "General/Enums.h"
#include "engine/core/DeviceFacts.h"
#include "engine/core/Event.h"
#include "engine/storage/PreferencesStore.h"

class GeneralData {
public:
    struct ScreenRect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    static GeneralData& Instance();
    // Drops the instance; the next Instance() rereads everything from the store.
    static void RefreshGeneralData();
    // nullptr goes back to the internal in-memory store. The store must outlive its use.
    static void SetPreferences(engine::PreferencesStore* store);
    // The store reads and writes go to (the injected one or the internal one).
    static engine::PreferencesStore& Preferences();
    // Tests: drops the instance and the injected store, and empties the internal store.
    static void ResetForTests();

    GeneralData(const GeneralData&) = delete;
    GeneralData& operator=(const GeneralData&) = delete;
    ~GeneralData() = default;

    // ---- Persistent values ----
    int Cash();
    void SetCash(int value);
    int Coins();
    void SetCoins(int value);
    int LevelNumber();
    void SetLevelNumber(int value);
    int CurrentExperiencePoints();
    void SetCurrentExperiencePoints(int value);
    int InspectionTickets();
    void SetInspectionTickets(int value);
    int HaggleTickets();
    void SetHaggleTickets(int value);
    int BusTickets();
    void SetBusTickets(int value);
    // Read 1 every run: the cache starts loaded; the setter still writes its key.
    int InspectionTicketsForRV();
    void SetInspectionTicketsForRV(int value);
    int HaggleTicketsForRV();
    void SetHaggleTicketsForRV(int value);

    bool OnBoardingComplete();
    void SetOnBoardingComplete(bool value);
    bool HaggleUnlocked();
    void SetHaggleUnlocked(bool value);
    bool InspectionUnlocked();
    void SetInspectionUnlocked(bool value);
    bool CanEconomyBuyersSpawn();
    void SetCanEconomyBuyersSpawn(bool value);
    bool CanLuxuryBuyersSpawn();
    void SetCanLuxuryBuyersSpawn(bool value);
    bool CanLuxuryPlusBuyersSpawn();
    void SetCanLuxuryPlusBuyersSpawn(bool value);

    int SavedBuildVersion();
    void SetSavedBuildVersion(int value);
    int TotalVehiclesPurchased();
    void SetTotalVehiclesPurchased(int value);
    int TotalVehiclesSold();
    void SetTotalVehiclesSold(int value);
    int TotalMeetingsScheduled();
    void SetTotalMeetingsScheduled(int value);
    int VehiclesBoughtFromMeeting();
    void SetVehiclesBoughtFromMeeting(int value);

    std::string ScheduledMeetings();
    void SetScheduledMeetings(const std::string& value);

    float SFX_Volume();
    void SetSFX_Volume(float value);

    // Every persistent value by store key, read through the getters (debug and automation).
    nlohmann::ordered_json Snapshot();

    // ---- Run-time values (never stored) ----
    Regions currentRegion = Regions::none;
    engine::DeviceFacts::Orientation currentOrientation = engine::DeviceFacts::Orientation::LandscapeLeft;
    ScreenRect screenSafeArea;
    bool spawnBuyerEarly = false;
    int ramSize = 0;  // MB; 0 until measured

    // Stores the orientation, then raises OnOrientationChange.
    void SetOrientation(engine::DeviceFacts::Orientation orientation);

    // ---- Observer lists ----
    engine::Event OnCashAmountChange;
    engine::Event OnCoinAmountChange;
    engine::Event OnLevelNumberChange;
    engine::Event OnExperiencePointsChange;
    engine::Event OnOrientationChange;

    // ---- Fixed values ----
    static constexpr int CurrentBuildVersion = 0;
    static constexpr int ExperiencePointsForSaleAndPurchase = 10;
    static constexpr int BusFee = 60;
    static constexpr int BusTicketsForRV = 6;
    static constexpr int MaxBuyersAtATime = 2;
    static constexpr int IntervalBetweenBuyers_TutorialOrRewarded = 2;
    static constexpr int FirstBuyerSpawnDelay = 8;

    // ---- Tables by the stored level (last entry past the end, first for a negative level) ----
    int Get_CashAmountForLevelUp();
    int Get_CashAmountForRV();
    int HaggleRange();
    int LuxuryCustomerThreshold();
    int LuxuryPlusCustomerThreshold();
    int IntervalBetweenBuyers();
    int Get_WaitTimeForBuyer();

    // Total experience needed to finish `level` (a negative level means the stored one).
    // Saturates at INT_MAX.
    int ExperiencePointsNeededForNextLevel(int level = -1);

    // ---- Balance by vehicle ----
    static float ValueIncreasePercentageForMarket(VehiclePriceTier tier, int baseVehiclePrice);
    static float MaxLimitForSliderToSellVehicle(VehiclePriceTier tier);
    static float FuelTankCapacity(VehicleType type);  // litres
    static bool VehicleTypeUnlocked(VehicleType type);

    // Limits from ramSize on low-memory devices; 0 means no limit.
    int MaxVendorsForLowMemoryDevice() const;
    int MaxVehiclesForLowMemoryDevice() const;

    // Region -> (description, -1), built fresh on each call.
    static std::map<Regions, std::pair<std::string, int>> regionDetails();

private:
    // A stored int (flags are ints 0/1). cache < 0 means "not loaded yet".
    struct IntValue {
        const char* key;
        int defaultValue;
        bool clamped;
        int cache = -1;
    };

    GeneralData() = default;

    int Read(IntValue& value);
    void Write(IntValue& value, int newValue);
    bool ReadFlag(IntValue& value);
    void WriteFlag(IntValue& value, bool newValue);

    IntValue cash_{"Cash", 12000, true};
    IntValue coins_{"Coins", 10, true};
    IntValue levelNumber_{"LevelNumber", 0, false};
    IntValue currentExperiencePoints_{"CurrentExperiencePoints", 0, false};
    IntValue inspectionTickets_{"InspectionTickets", 0, true};
    IntValue haggleTickets_{"HaggleTickets", 0, true};
    IntValue busTickets_{"BusTickets", 0, true};
    IntValue inspectionTicketsForRV_{"InspectionTicketsForRV", 1, true, 1};
    IntValue haggleTicketsForRV_{"HaggleTicketsForRV", 1, true, 1};
    IntValue onBoardingComplete_{"OnBoardingComplete", 0, false};
    IntValue haggleUnlocked_{"HaggleUnlocked", 0, false};
    IntValue inspectionUnlocked_{"InspectionUnlocked", 0, false};
    IntValue canEconomyBuyersSpawn_{"CanEconomyBuyersSpawn", 1, false};
    IntValue canLuxuryBuyersSpawn_{"CanLuxuryBuyersSpawn", 0, false};
    IntValue canLuxuryPlusBuyersSpawn_{"CanLuxuryPlusBuyersSpawn", 0, false};
    IntValue savedBuildVersion_{"SavedBuildVersion", 0, false};
    IntValue totalVehiclesPurchased_{"TotalVehiclesPurchased", 0, false};
    IntValue totalVehiclesSold_{"TotalVehiclesSold", 0, false};
    IntValue totalMeetingsScheduled_{"TotalMeetingsScheduled", 0, false};
    IntValue vehiclesBoughtFromMeeting_{"VehiclesBoughtFromMeeting", 0, false};

    std::optional<std::string> scheduledMeetings_;
    float sfxVolume_ = -1.0f;
};
