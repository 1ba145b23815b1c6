#pragma once
// GamePlayManager: starts the game once the scene is up and holds the flags that say what
// the player is doing (talking, buying or selling, sprinting, driving). It turns a character
// towards the player when a conversation starts and schedules the loading and unloading of
// the district's street sellers.
//
// Start-up: OnCreate publishes Instance and reads the device memory (before any start step
// reads the low-memory limits); Start schedules Initialize one game second later, so every
// start step (the saved garage file first) has run; Initialize asks the content loader to
// place the saved cars, which ends in InitialVehiclesSpawned.

#include <functional>
#include <string>

#include "General/Enums.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class GamePlayManager : public engine::Component {
public:
    static GamePlayManager* Instance() { return instance_; }

    struct DealData {
        bool greatDeal = false;
        int dealAmount = 0;
    };

    bool talkingToAI = false;
    bool playerIsBuyingVehicle = false;
    bool sprint = false;
    bool openPutOnSalePanelDirectly = false;
    int selectedVehicleForOnlineAd = -1;
    DealData lastDealData;

    // Hooks for the parts that arrive later; each may be empty.
    std::function<void()> spawnListedVehicles;  // the content loader's SpawnListedVehicles
    std::function<void(Regions)> loadRegionVendors;
    std::function<void(Regions)> unloadRegionVendors;
    std::function<void(const std::string&)> showGuide;
    std::function<void()> hideGuide;

    bool DrivingVehicle() const { return drivingVehicle_; }
    void SetDrivingVehicle(bool driving);

    // Switches the main camera on or off (around the computer and bus travel); the second
    // argument has no effect. Without a main camera, logged and skipped.
    void Set_MainCameraEnableState(bool mainCameraState, bool boundryCameraState);

    // Opens or closes a conversation with the player's current character; see the source.
    void Toggle_Talk_With_AI(bool talk, bool makeAIFacePlayer);
    void Load_RegionVendors(Regions region, bool instant);
    void Unload_RegionVendors(Regions region, bool instant);
    void Toggle_GamePause(bool gamePaused);
    void LockPlayerMovement();
    void ResumePlayerMotion();
    void InitialVehiclesSpawned();

    bool IsGamePaused() const { return _gamePaused; }
    int DelayToLoadLocation() const { return _delayToLoadLocation; }
    bool AreInitialVehiclesSpawned() const { return initialVehiclesSpawned_; }
    bool IsDistrictLoaded() const { return districtLoaded_; }
    bool IsDistrictLoadPending() const;
    bool IsDistrictUnloadPending() const;
    // ---- Inspection of a street seller's car (GamePlayManager_CarScan.cpp) ----
    static constexpr const char* kInspectionRoutine = "ShowVehicleInspection";
    static constexpr float kPanelStretch = 10.0f;
    static constexpr float kPanelStretchSeconds = 0.3f;
    static constexpr float kGridTiling = 50.0f;
    // Starts the inspection sequence of the seller in talk; false when one runs already or
    // there is no seller's car to scan.
    bool StartVehicleInspection();
    // The sequence's step: 0 when none runs, 1..6 while it runs (the steps of the source).
    int InspectionStep() const { return inspectionStep_; }
    bool InspectionRunning() const { return inspectionStep_ != 0; }

    // The guide hint on screen now, empty when none.
    const std::string& ShownHint() const { return shownHint_; }

    std::string_view TypeName() const override { return "GamePlayManager"; }

    static constexpr float FaceTurnSeconds = 0.25f;
    static constexpr const char* EmptyGarageHint = "Find vehicles to buy online or in residential district";

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Initialize();
    void LoadDistrictNow();
    void UnloadDistrictNow();
    engine::Routine ShowVehicleInspection();

    static inline GamePlayManager* instance_ = nullptr;
    bool drivingVehicle_ = false;
    bool _gamePaused = false;
    int _delayToLoadLocation = 6;  // seconds; 3 once the saved cars are placed
    bool initialVehiclesSpawned_ = false;
    bool districtLoaded_ = false;
    std::string shownHint_;
    int inspectionStep_ = 0;
};
