#pragma once
// GeneralData: the game's settings and progress store, plus the fixed balance values.
//
// One process-wide instance, created on first access and discarded by RefreshGeneralData
// (the next access starts with nothing cached and no listeners). Persistent values are read
// from the preferences store once and cached; a stored value that does not read (text where
// a number belongs, a number beyond 32 bits) is logged and its default used, the store left
// as it is. A setter writes the store at once, then updates the cache and raises the value's
// observer list, so listeners re-reading the value see the new one. It returns whether the
// store took the value: when it did not, the value still stands in the cache for the
// session, the failure goes to SaveStatus, and every value the store refused is written again
// at the next successful set, at SaveStatus's retries (pause, quit) and before a refresh; a
// refresh whose writes still fail carries those values over to the next instance. Clamped values (cash,
// coins, tickets) never go below zero. Run-time values such as the current region live here too but are never
// stored. Balance tables indexed by level read the stored level and stop at their last entry.
//
// The store is injected with SetPreferences (the app's SQLite store, a MemoryPreferences
// in tests) and is not owned; with none injected an internal in-memory store is used. Set
// the store before the first access, or call RefreshGeneralData after switching, since
// cached values are kept. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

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
    bool SetCash(int value);
    int Coins();
    bool SetCoins(int value);
    int LevelNumber();
    bool SetLevelNumber(int value);
    int CurrentExperiencePoints();
    bool SetCurrentExperiencePoints(int value);
    int InspectionTickets();
    bool SetInspectionTickets(int value);
    int HaggleTickets();
    bool SetHaggleTickets(int value);
    int BusTickets();
    bool SetBusTickets(int value);
    // Read 1 every run: the cache starts loaded; the setter still writes its key.
    int InspectionTicketsForRV();
    bool SetInspectionTicketsForRV(int value);
    int HaggleTicketsForRV();
    bool SetHaggleTicketsForRV(int value);

    bool OnBoardingComplete();
    bool SetOnBoardingComplete(bool value);
    bool HaggleUnlocked();
    bool SetHaggleUnlocked(bool value);
    bool InspectionUnlocked();
    bool SetInspectionUnlocked(bool value);
    bool CanEconomyBuyersSpawn();
    bool SetCanEconomyBuyersSpawn(bool value);
    bool CanLuxuryBuyersSpawn();
    bool SetCanLuxuryBuyersSpawn(bool value);
    bool CanLuxuryPlusBuyersSpawn();
    bool SetCanLuxuryPlusBuyersSpawn(bool value);

    int SavedBuildVersion();
    bool SetSavedBuildVersion(int value);
    int TotalVehiclesPurchased();
    bool SetTotalVehiclesPurchased(int value);
    int TotalVehiclesSold();
    bool SetTotalVehiclesSold(int value);
    int TotalMeetingsScheduled();
    bool SetTotalMeetingsScheduled(int value);
    int VehiclesBoughtFromMeeting();
    bool SetVehiclesBoughtFromMeeting(int value);

    std::string ScheduledMeetings();
    bool SetScheduledMeetings(const std::string& value);

    float SFX_Volume();
    bool SetSFX_Volume(float value);

    // A setting kept outside the values above (the pause panel's, the player's look): written
    // at once, a failure handled as the setters' are.
    static bool StoreFloat(const std::string& key, float value);
    static bool StoreString(const std::string& key, const std::string& value);
    // Whether some value the store refused is held in memory only.
    bool HasUnsavedValues() const { return !unsaved_.empty(); }
    // Writes again every value the store refused; true when none is left unsaved.
    bool WriteUnsaved();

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

    using Held = std::variant<int, float, std::string>;

    int Read(IntValue& value);
    bool Write(IntValue& value, int newValue);
    bool ReadFlag(IntValue& value);
    bool WriteFlag(IntValue& value, bool newValue);
    // A value carried over from the previous instance because it could not be saved.
    std::optional<Held> Carried(const char* key);
    // Writes `value` under `key`; on failure remembers it for the retries and reports it.
    bool Store(const std::string& key, Held value);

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
    std::map<std::string, Held> unsaved_;  // key -> the value the store refused
};
