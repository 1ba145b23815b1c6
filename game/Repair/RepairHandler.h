#pragma once
// RepairHandler: the repair shop beside the garage — which cars stand inside its trigger, the
// two-column lift and the timed repair.
//
// A repair runs from the payment to the hand-back and only one at a time: the payment records
// it (the fee on the car's total cost, every part whole, the file written), then preparing puts
// the car on the bay, the lift routine slides the columns in and raises the car, the mechanic
// walks over and, once there, starts the repair and sound routines; the car is restored, let
// down and handed back. The sequence after the payment is presentation only, so a restart in
// the middle loses nothing paid for. The routines hold the car by handle: a car destroyed
// meanwhile ends the sequence and frees the shop.
//
// The lift's arms move as speed-based tweens, polled every 0.05 s of game time; an arm's
// running tween is killed before the next one starts.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/TriggerListener.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class SceneObject;
}  // namespace engine
class AI_RepairManager;
class Vehicle;
class VehicleBay;

class RepairHandler : public engine::Component {
public:
    enum class Phase { Idle, Lifting, Repairing, Lowering };

    static constexpr const char* kGuideExitAndTalk = "Exit vehicle and talk to Repair Manager outside shop";
    static constexpr const char* kGuideDriveToShop = "Follow path and drive vehicle to Repair Shop";
    static constexpr int kParentsSearched = 5;
    static constexpr float kPollSeconds = 0.05f;
    static constexpr float kArmSpeed = 0.8f;  // m/s
    static constexpr float kColumnInX = 1.65f;
    static constexpr float kColumnOutX = 3.0f;
    static constexpr float kArmRaisedHeight = 1.9f;  // local, above the column's foot
    static constexpr float kTutorialRepairSeconds = 4.0f;
    static constexpr const char* kLiftRoutine = "Lift";
    static constexpr const char* kRepairRoutine = "Repair";
    static constexpr const char* kSoundRoutine = "RepairSound";

    engine::Ref<AI_RepairManager> _ai_RepairManager;
    int _timeToRepairOnePart = 4;  // game seconds per broken part
    engine::Ref<VehicleBay> _vehicleBay;
    engine::Ref<engine::SceneObject> _forkliftBase_1;
    engine::Ref<engine::SceneObject> _forkliftBase_2;
    engine::Ref<engine::SceneObject> _forkliftArm_1;  // first child of its column, taken on first lift
    engine::Ref<engine::SceneObject> _forkliftArm_2;
    engine::Ref<engine::AudioSource> _audioSource_repair;
    std::shared_ptr<const engine::AudioClip> _repair_start;
    std::shared_ptr<const engine::AudioClip> _repair_loop;
    std::shared_ptr<const engine::AudioClip> _repair_end;
    engine::Ref<engine::SceneObject> _offScreenIndicator;

    static RepairHandler* Instance() { return instance_; }
    // Repair time of a car with `brokenPieces` (game seconds): per part, at least two parts'
    // worth; the tutorial's repair always takes kTutorialRepairSeconds.
    static float RepairSeconds(int brokenPieces, int secondsPerPart, bool tutorialRepair);
    // The car a collider tagged "PlayerVehicle" belongs to: on it or up to five parents above;
    // null for any other collider.
    static Vehicle* VehicleOfCollider(const engine::Collider& collider);

    AI_RepairManager* Ai_RepairManager() const;
    // Cars in the shop (destroyed ones dropped first).
    int NumberOfVehiclesInRepairShop();
    // The first car in the shop, or null.
    Vehicle* Get_VehicleToRepair();
    const std::vector<engine::Ref<Vehicle>>& VehiclesInRepairShop() const { return _vehiclesInRepairShop; }
    void RemoveVehicleFromShopList(Vehicle& vehicle);
    void Change_OffScreenIndicator_ActiveState(bool activeState);

    // From the payment to the hand-back.
    bool RepairInProgress() const;
    // Whether a repair may be paid for now: no repair running, exactly one damaged car inside.
    bool CanRepair();
    // Records the paid repair of the car to repair (fee on its total cost, parts whole, file
    // written) and prepares it; false, with nothing recorded, when no repair can start.
    bool RepairPaid(int feeCharged);
    // Puts the car to repair on the bay and starts the lift; false when no car is in the shop
    // or a repair already runs.
    bool PrepareVehicleForRepair();
    // The mechanic is at the car: the repair and its sound start.
    void StartRepairing();

    void TriggerEnter(const engine::Collider& collider);
    void TriggerExit(const engine::Collider& collider);

    Phase CurrentPhase() const { return _phase; }
    static std::string_view PhaseName(Phase phase);
    Vehicle* VehicleInRepair() const;
    float TimeToCompleteRepair() const { return _timeToCompleteRepair; }
    // Game seconds until the car is restored; 0 before the repair starts and after it.
    float SecondsLeft() const;
    int FeeCharged() const { return _feeCharged; }
    float VehicleLiftPosition() const { return _vehicleLiftPosition; }

    std::string_view TypeName() const override { return "RepairHandler"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine LiftRoutine(engine::Ref<Vehicle> vehicle);
    engine::Routine RepairRoutine(engine::Ref<Vehicle> vehicle);
    engine::Routine RepairSoundRoutine();
    // Sends both arms to `y` (world height) or to the local height `y`, killing their running tweens.
    void MoveArms(float y, bool local);
    void MoveColumns(float x, float seconds);
    bool ArmMoving() const;
    void HandBack(Vehicle& vehicle);
    // The sequence ends without its hand-back (the car went, or the shop is torn down).
    void Abandon(const char* why);
    void Guide(const std::string& message);
    void HideGuide();

    static inline RepairHandler* instance_ = nullptr;
    std::vector<engine::Ref<Vehicle>> _vehiclesInRepairShop;
    engine::Ref<Vehicle> _vehicleInRepair;
    engine::TweenHandle _armTween_1;
    engine::TweenHandle _armTween_2;
    Phase _phase = Phase::Idle;
    float _timeToCompleteRepair = 0.0f;
    float _vehicleLiftPosition = 0.0f;
    double _repairEndsAt = 0.0;
    int _feeCharged = 0;
};

// Forwards the shop trigger's contacts to the shop.
class RepairShopTrigger : public engine::Component, public engine::TriggerListener {
public:
    engine::Ref<RepairHandler> repairHandler;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    std::string_view TypeName() const override { return "RepairShopTrigger"; }
};
