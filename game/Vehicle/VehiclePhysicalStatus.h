#pragma once
// VehiclePhysicalStatus: the condition of one placed car — its body parts' hit points, the
// repair fee, how dirty it is and how that shows, and its paint colour.
//
// Initialize takes the condition from where the car came from: an owned car from its saved
// record, a meeting's car from the meeting, a street seller's car at random (half of them
// untouched, the others with some parts at 60..99 and maybe some dirt). Hits come from the
// drivable car's collision report once the tutorial is complete; each part's first hit counts
// it in the repair fee and is written to the saved record by part type.
//
// The procedural model paints its shell and each panel on a renderer of its own, so the paint
// operations act on every paint slot of the car (slots whose material name contains the paint
// material's name), in hierarchy order; the first one is where the colour is read. Dirt shows
// as an overlay drawn over the body with the dirt material, its opacity capped by how light the
// paint is. Everything about materials is optional: a model without them keeps its look.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "General/SavedVehicleData.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Vehicle;
class VehiclePart;
struct VehicleRegistry;

class VehiclePhysicalStatus : public engine::Component {
public:
    static constexpr int kPerPiecePriceWithoutVehicle = 50;
    static constexpr const char* kDirtMaterialFragment = "dirty";

    // Set up with the model.
    std::shared_ptr<engine::Material> defaultMat;
    std::shared_ptr<engine::Material> crashedMat;
    std::shared_ptr<engine::Material> dirtyMat;
    std::shared_ptr<engine::Material> windowMat;
    std::shared_ptr<engine::Material> windowMat_for_screenCapture;
    std::vector<engine::Color> _vehicleColors;

    // Once, by the car when it has been placed.
    void Initialize(Vehicle& vehicle);
    void CheckDamagedPartsAndCalculateRepairFee();
    // A collision report on `targetPart` (a part's object). Ignored for objects that are no
    // part that can still be hit, and before the tutorial is complete.
    void VehiclePartWasHit(engine::SceneObject& targetPart);
    // Puts the damaged material on when parts are damaged and it is not on yet.
    void CheckIfVehicleWasDamaged();
    // After a repair: every part as new, no fee, the normal paint back in its stored colour.
    void RemoveCrashedMat();
    // "RRGGBBAA" (no '#'), or a random palette colour.
    void ApplyColor(const std::string& mainString, bool randomColor);
    engine::Color VehicleColor() const;
    // Swaps the glass for the photo glass and back.
    void ToggleGlassMaterialForVehicleRender();

    // The market value a car on sale is listed with: the model's market factor times the money
    // spent on it, less the repair fee when damaged and the wash when the record says dirty.
    static int MarketValue(const VehicleRegistry& entry, const SavedVehicleData& record, int damageFixPrice,
                           bool damaged);
    // The same for this car and its saved record; 0 for a car that is not owned.
    int CurrentMarketValue() const;
    // The share of damage a condition shows for `damagedParts` of `totalParts`: the damaged
    // parts over 1.24 per part (all twelve of twelve read 0.8), at most 1; 0 for a car without
    // parts.
    static float DamageFraction(int damagedParts, int totalParts);
    // The same as a whole percentage, truncated: 0 to 100.
    static int DamagePercentage(int damagedParts, int totalParts);
    // Every part's type and hit points, in part order (for the saved record).
    std::vector<VehiclePartIntegrity> PartsIntegrity() const;

    int DirtyValue() const { return _dirtyValue; }
    // Washing sets it; the overlay follows.
    void SetDirtyValue(int dirtyValue);
    int TotalVehicleParts() const { return _totalVehicleParts; }
    const std::vector<engine::Ref<VehiclePart>>& VehicleParts() const { return _vehicleParts; }
    int BrokenPiecesCount() const { return _brokenPiecesCount; }
    int DamageFixPrice() const { return _damageFixPrice; }
    engine::MeshRenderer* Vehicle_skinnedMesh() const { return _vehicle_skinnedMesh.Get(); }
    bool VehicleGotDamaged() const { return _vehicleGotDamaged; }
    void SetVehicleGotDamaged(bool damaged) { _vehicleGotDamaged = damaged; }
    bool CrashedMaterialInPlace() const { return _exterior_material_index >= 0; }
    // The material the colour is read from and the dirt overlay's material; null when none.
    engine::Material* PaintMaterial() const;
    engine::Material* DirtMaterial() const;

    std::string_view TypeName() const override { return "VehiclePhysicalStatus"; }

private:
    struct Slot {
        engine::Ref<engine::MeshRenderer> renderer;
        int slot = -1;
        engine::Material* Material() const;
        std::shared_ptr<engine::Material> Shared() const;
    };
    static std::uint64_t Key(const engine::SceneObject& object);
    void CollectBody();
    // Every slot whose material's name contains `fragment` (lower-cased names when asked).
    std::vector<Slot> FindSlots(std::string_view fragment, bool lowerCase = false) const;
    std::optional<Slot> FindSlot(std::string_view fragment, bool lowerCase = false) const;
    std::vector<Slot> PaintSlots() const;
    bool FindPaintMaterial();
    void PutCrashedMaterial();
    void TakeConditionFromRecord(const SavedVehicleData& record);
    void TakeConditionFromMeeting(int meetingIndex);
    void RandomCondition();
    void ApplyDirtOverlay();
    void AddDirtOverlay();
    int PricePerPiece() const;
    void SaveFirstHit(const VehiclePart& part, int partIndex);

    engine::Ref<Vehicle> _vehicle;
    engine::Ref<engine::MeshRenderer> _vehicle_skinnedMesh;
    std::vector<engine::Ref<engine::MeshRenderer>> _bodyRenderers;
    std::vector<engine::Ref<VehiclePart>> _vehicleParts;
    int _totalVehicleParts = 0;
    std::map<std::uint64_t, engine::Ref<VehiclePart>> _vehiclePartsToDamage;
    int _brokenPiecesCount = 0;
    int _damageFixPrice = 0;
    int _dirtyValue = 0;
    bool _vehicleGotDamaged = false;
    int _exterior_material_index = -1;
    int _window_material_index = -1;
    Slot _windowSlot;
    std::optional<Slot> _material_for_paint;
    float _max_dirt_value = 0.0f;
    float _current_dirt_value = 0.0f;
    bool _dirtApplied = false;
};
