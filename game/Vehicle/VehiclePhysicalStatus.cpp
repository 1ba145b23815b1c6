/*
 * Holds the condition of one car and shows it through the car's materials. Initialize gathers
 * renderers and parts, fills in hit points and dirt, counts the damage, and then sets damaged
 * material, paint and dirt in that order, since each step reads what the earlier ones left. Later
 * hits arrive through VehiclePartWasHit, which updates the count and fee; the damaged look waits
 * for CheckIfVehicleWasDamaged. Material slots are found by name, so the material set on a
 * renderer is itself part of the state. RemoveCrashedMat reverses damage and look together.
 */
#include "Vehicle/VehiclePhysicalStatus.h"

#include <algorithm>
#include <cctype>

#include "General/GeneralData.h"
#include "General/Money.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePart.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLabel = "VehiclePhysicalStatus";
constexpr const char* kDiffuse = "_DiffuseColor";
constexpr const char* kColor = "_Color";

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Hit points of the first record part of each part's type; parts without one keep theirs.
void TakeHitPoints(const std::vector<engine::Ref<VehiclePart>>& parts,
                   const std::vector<VehiclePartIntegrity>& stored) {
    for (const engine::Ref<VehiclePart>& ref : parts) {
        VehiclePart* part = ref.Get();
        if (part == nullptr) continue;
        for (const VehiclePartIntegrity& integrity : stored) {
            if (integrity.vehiclePartType == part->VehiclePartType()) {
                part->SetHitPoints(integrity.hitPoints);
                // The first entry of a type wins, so two parts of the same type would both take
                // its hit points.
                break;
            }
        }
    }
}

// The largest opacity dirt may show with on paint of this colour: dark paint shows it at most
// half opaque. Channels on a 0..255 scale are read as such.
float MaxDirtFor(const engine::Color& paint) {
    // These are the Rec. 709 luminance weights, so green counts most: pure red on the 0..1 scale
    // gives 0.2126 and a cap of 0.5, pure green 0.7152 and 0.75, white 1.0 and 1.0.
    const float luminance = 0.2126f * paint.r + 0.7152f * paint.g + 0.0722f * paint.b;
    // Red alone picks the scale. The upper bounds agree, as 200 / 255 is about 0.7843.
    if (paint.r <= 1.0f) {
        if (luminance < 0.5f) return 0.5f;
        return luminance < 0.7843f ? 0.75f : 1.0f;
    }
    if (luminance < 128.0f) return 0.5f;
    return luminance < 200.0f ? 0.75f : 1.0f;
}

}  // namespace

engine::Material* VehiclePhysicalStatus::Slot::Material() const {
    // The renderer is resolved on each call, so a slot that outlives its renderer yields null
    // instead of a dangling pointer.
    engine::MeshRenderer* r = renderer.Get();
    return r != nullptr ? r->GetMaterial(slot) : nullptr;
}

std::shared_ptr<engine::Material> VehiclePhysicalStatus::Slot::Shared() const {
    engine::MeshRenderer* r = renderer.Get();
    return r != nullptr ? r->GetSharedMaterial(slot) : nullptr;
}

std::uint64_t VehiclePhysicalStatus::Key(const engine::SceneObject& object) {
    // The index fills the high 32 bits and the generation the low ones: index 3 with generation 2
    // gives 0x0000000300000002. An object that reuses the index under another generation therefore
    // gets another key.
    const engine::SlotId id = object.GetSlot();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// ---------------------------------------------------------------- set-up

void VehiclePhysicalStatus::Initialize(Vehicle& vehicle) {
    _vehicle = &vehicle;
    // Must come first: the steps below work on the renderer and part lists it fills.
    CollectBody();
    if (vehicle.owned) {
        const ::SavedVehicleData* record = vehicle.SavedVehicleData();
        if (record != nullptr) TakeConditionFromRecord(*record);
    } else if (vehicle.scheduledMeetingCar >= 0) {
        TakeConditionFromMeeting(vehicle.scheduledMeetingCar);
    } else {
        RandomCondition();
    }
    // Counts after the hit points are final, because the count decides whether the damaged
    // material goes on.
    CheckDamagedPartsAndCalculateRepairFee();
    if (_brokenPiecesCount > 0) PutCrashedMaterial();
    // Paint follows the material swap so that it lands on the slots as they now are. A meeting's
    // car matches neither branch and keeps the colour it already has.
    if (vehicle.owned) {
        const ::SavedVehicleData* record = vehicle.SavedVehicleData();
        if (record != nullptr && record->currentColor) ApplyColor(*record->currentColor, false);
    } else if (vehicle.scheduledMeetingCar < 0) {
        ApplyColor({}, true);
    }
    // Last, because the strongest dirt allowed depends on the final paint colour.
    ApplyDirtOverlay();
}

void VehiclePhysicalStatus::CollectBody() {
    engine::SceneObject& root = _vehicle.Get() != nullptr ? _vehicle->GetObject() : GetObject();
    _bodyRenderers.clear();
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        _bodyRenderers.emplace_back(renderer);
    }
    // The first renderer found stands for the body; the dirt overlay later borrows its mesh and
    // layer.
    _vehicle_skinnedMesh = _bodyRenderers.empty() ? nullptr : _bodyRenderers.front().Get();
    _vehicleParts.clear();
    _vehiclePartsToDamage.clear();
    for (VehiclePart* part : root.GetComponentsInChildren<VehiclePart>(true)) {
        _vehicleParts.emplace_back(part);
        // Lets a collision report, which names only the object hit, find its part without a
        // search. Wrecked parts drop out of this map but stay in _vehicleParts.
        _vehiclePartsToDamage[Key(part->GetObject())] = part;
    }
    _totalVehicleParts = static_cast<int>(_vehicleParts.size());
}

void VehiclePhysicalStatus::TakeConditionFromRecord(const ::SavedVehicleData& record) {
    if (record.vehiclePartsIntegrity) TakeHitPoints(_vehicleParts, *record.vehiclePartsIntegrity);
    _dirtyValue = record.dirtyValue;
}

void VehiclePhysicalStatus::TakeConditionFromMeeting(int meetingIndex) {
    GarageHandler* garage = GarageHandler::Instance();
    std::optional<VehicleHooks::MeetingCarCondition> meeting;
    // The hook is optional; without it, or without a garage, the car is treated like one whose
    // meeting has no record.
    if (garage != nullptr && garage->hooks.scheduledMeetingCondition) {
        meeting = garage->hooks.scheduledMeetingCondition(meetingIndex);
    }
    if (!meeting) {
        engine::Log::Write(kLabel, "no record of scheduled meeting " + std::to_string(meetingIndex) +
                                       "; its car stays as the model came");
        return;
    }
    _dirtyValue = meeting->dirtyValue;
    if (Vehicle* vehicle = _vehicle.Get()) vehicle->vehicleInspected = meeting->vehicleInspected;
    TakeHitPoints(_vehicleParts, meeting->vehiclePartsIntegrity);
}

void VehiclePhysicalStatus::RandomCondition() {
    engine::Random& random = GetWorld()->GetRandom();
    // The upper bound is exclusive, so this is an even chance. On the damaged side each part has
    // another even chance of staying at 100, otherwise it gets 60 to 99.
    if (random.Range(0, 2) == 1) {
        for (const engine::Ref<VehiclePart>& ref : _vehicleParts) {
            if (VehiclePart* part = ref.Get())
                part->SetHitPoints(random.Range(0, 2) == 0 ? 100 : random.Range(60, 100));
        }
    }
    const Vehicle* vehicle = _vehicle.Get();
    const VehicleRegistry* entry = vehicle != nullptr ? vehicle->VehicleRegistry() : nullptr;
    // Dirt is rolled apart from damage, so a car with intact parts can still be dirty. When the
    // roll succeeds the value is 0 to 49, which can still come out clean.
    if (GeneralData::VehicleTypeUnlocked(entry != nullptr ? entry->vehicleType : VehicleType::none)) {
        _dirtyValue = random.Range(0, 2) == 1 ? random.Range(0, 50) : 0;
    }
}

// ---------------------------------------------------------------- damage

int VehiclePhysicalStatus::PricePerPiece() const {
    const Vehicle* vehicle = _vehicle.Get();
    const VehicleRegistry* entry = vehicle != nullptr ? vehicle->VehicleRegistry() : nullptr;
    return entry != nullptr ? entry->restorePricePerPiece : kPerPiecePriceWithoutVehicle;
}

void VehiclePhysicalStatus::CheckDamagedPartsAndCalculateRepairFee() {
    _brokenPiecesCount = 0;
    for (const engine::Ref<VehiclePart>& ref : _vehicleParts) {
        if (const VehiclePart* part = ref.Get(); part != nullptr && part->HitPoints() <= 99)
            ++_brokenPiecesCount;
    }
    // The fee depends on how many parts are damaged, not how badly: at 50 per piece, three parts
    // cost 150 whether they stand at 99 or at 10.
    _damageFixPrice = PricePerPiece() * _brokenPiecesCount;
}

void VehiclePhysicalStatus::VehiclePartWasHit(engine::SceneObject& targetPart) {
    auto it = _vehiclePartsToDamage.find(Key(targetPart));
    if (it == _vehiclePartsToDamage.end() || !GeneralData::Instance().OnBoardingComplete()) return;
    VehiclePart* part = it->second.Get();
    if (part == nullptr) {
        _vehiclePartsToDamage.erase(it);
        return;
    }
    // PartWasDamaged returns true only for a wreck, so comparing hit points is how an accepted hit
    // is told from one ignored during immunity.
    const int before = part->HitPoints();
    const bool wrecked = part->PartWasDamaged();
    const bool lost = part->HitPoints() < before;
    // Only a part that was still whole adds to the count. One that started at 80 was counted in
    // Initialize, so hitting it again must not raise the fee twice.
    if (lost && before >= 100) {
        ++_brokenPiecesCount;
        const auto index =
            std::find(_vehicleParts.begin(), _vehicleParts.end(), engine::Ref<VehiclePart>(part));
        SaveFirstHit(*part, static_cast<int>(index - _vehicleParts.begin()));
        _vehicleGotDamaged = true;
        _damageFixPrice = PricePerPiece() * _brokenPiecesCount;
    } else if (lost) {
        _vehicleGotDamaged = true;
    }
    // Later hits on a wrecked part then end at the lookup above. Erasing comes last because it
    // invalidates the iterator.
    if (wrecked) _vehiclePartsToDamage.erase(it);
}

void VehiclePhysicalStatus::SaveFirstHit(const VehiclePart& part, int partIndex) {
    const Vehicle* vehicle = _vehicle.Get();
    SavedDataHandler* saved = SavedDataHandler::Instance;
    // Only an owned car with a valid record index has somewhere to store the hit; for other cars
    // the damage lives in the parts alone.
    if (vehicle == nullptr || !vehicle->owned || vehicle->savedVehicleDataIndex < 0 || saved == nullptr)
        return;
    saved->VehiclePartWasDamaged(vehicle->savedVehicleDataIndex, part.VehiclePartType(), partIndex,
                                 part.HitPoints());
}

void VehiclePhysicalStatus::CheckIfVehicleWasDamaged() {
    if (_brokenPiecesCount > 0 && _exterior_material_index < 0) PutCrashedMaterial();
}

float VehiclePhysicalStatus::DamageFraction(int damagedParts, int totalParts) {
    if (totalParts <= 0 || damagedParts <= 0) return 0.0f;
    // Three of twelve gives 3 / 14.88, about 0.20. With every part damaged the result stays near
    // 0.81, so the cap matters only when the damaged count exceeds the total by about a quarter.
    return std::min(1.0f, static_cast<float>(damagedParts) / (1.24f * static_cast<float>(totalParts)));
}

int VehiclePhysicalStatus::DamagePercentage(int damagedParts, int totalParts) {
    // The cast drops the fraction: one of twelve is 6.72 and reads 6.
    return static_cast<int>(100.0f * DamageFraction(damagedParts, totalParts));
}

std::vector<VehiclePartIntegrity> VehiclePhysicalStatus::PartsIntegrity() const {
    std::vector<VehiclePartIntegrity> parts;
    for (const engine::Ref<VehiclePart>& ref : _vehicleParts) {
        if (const VehiclePart* part = ref.Get())
            parts.emplace_back(part->VehiclePartType(), part->HitPoints());
    }
    return parts;
}

// ---------------------------------------------------------------- materials

std::vector<VehiclePhysicalStatus::Slot> VehiclePhysicalStatus::FindSlots(std::string_view fragment,
                                                                          bool lowerCase) const {
    std::vector<Slot> found;
    // An empty fragment would be found in every name and so match every slot.
    if (fragment.empty()) return found;
    for (const engine::Ref<engine::MeshRenderer>& ref : _bodyRenderers) {
        engine::MeshRenderer* renderer = ref.Get();
        if (renderer == nullptr) continue;
        for (int slot = 0; slot < renderer->MaterialCount(); ++slot) {
            std::shared_ptr<engine::Material> material = renderer->GetSharedMaterial(slot);
            if (material == nullptr) continue;
            // Only the material's name is lowered, so a caller asking for this must pass a
            // lower-case fragment, as kDirtMaterialFragment is.
            const std::string name = lowerCase ? Lower(material->Name()) : material->Name();
            if (name.find(fragment) != std::string::npos) found.push_back({ref, slot});
        }
    }
    return found;
}

std::optional<VehiclePhysicalStatus::Slot> VehiclePhysicalStatus::FindSlot(std::string_view fragment,
                                                                           bool lowerCase) const {
    std::vector<Slot> found = FindSlots(fragment, lowerCase);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<VehiclePhysicalStatus::Slot> VehiclePhysicalStatus::PaintSlots() const {
    // Both materials are searched, so painting works whether or not the damaged one is on.
    std::vector<Slot> slots = defaultMat ? FindSlots(defaultMat->Name()) : std::vector<Slot>{};
    if (crashedMat) {
        for (const Slot& slot : FindSlots(crashedMat->Name())) slots.push_back(slot);
    }
    return slots;
}

bool VehiclePhysicalStatus::FindPaintMaterial() {
    // A remembered slot is kept while its renderer exists, even if the material in it changes; the
    // swap methods update it themselves.
    if (_material_for_paint && _material_for_paint->renderer.Get() != nullptr) return true;
    std::optional<Slot> slot = defaultMat ? FindSlot(defaultMat->Name()) : std::nullopt;
    if (!slot && crashedMat) slot = FindSlot(crashedMat->Name());
    _material_for_paint = slot;
    return slot.has_value();
}

engine::Material* VehiclePhysicalStatus::PaintMaterial() const {
    return _material_for_paint ? _material_for_paint->Material() : nullptr;
}

engine::Material* VehiclePhysicalStatus::DirtMaterial() const {
    std::optional<Slot> slot = FindSlot(kDirtMaterialFragment, true);
    return slot ? slot->Material() : nullptr;
}

void VehiclePhysicalStatus::PutCrashedMaterial() {
    // An index of 0 or more marks the damaged material as already on, so a second call does
    // nothing.
    if (!crashedMat || !defaultMat || _exterior_material_index >= 0) return;
    std::vector<Slot> slots = FindSlots(defaultMat->Name());
    if (slots.empty()) return;
    // Read before the swap, since afterwards the slots hold the damaged material with a colour of
    // its own.
    const engine::Color colour = VehicleColor();
    _exterior_material_index = slots.front().slot;
    for (const Slot& slot : slots) {
        slot.renderer->SetSharedMaterial(crashedMat, slot.slot);
        slot.Material()->SetColor(kDiffuse, colour);
    }
    _material_for_paint = slots.front();
}

void VehiclePhysicalStatus::RemoveCrashedMat() {
    for (const engine::Ref<VehiclePart>& ref : _vehicleParts) {
        if (VehiclePart* part = ref.Get()) {
            part->Restore();
            // Puts parts erased as wrecked back in the map, so that they can be hit again after
            // the repair.
            _vehiclePartsToDamage[Key(part->GetObject())] = ref;
        }
    }
    _brokenPiecesCount = 0;
    _damageFixPrice = 0;
    // Parts and fee are already reset here; a car that never wore the damaged material needs no
    // repaint.
    if (_exterior_material_index < 0 || !crashedMat || !defaultMat) return;
    // Taken before the swap as the fallback for a car without a stored colour.
    const engine::Color before = VehicleColor();
    std::vector<Slot> slots = FindSlots(crashedMat->Name());
    for (const Slot& slot : slots) slot.renderer->SetSharedMaterial(defaultMat, slot.slot);
    _material_for_paint = slots.empty() ? std::nullopt : std::optional<Slot>(slots.front());
    _exterior_material_index = -1;
    const Vehicle* vehicle = _vehicle.Get();
    const ::SavedVehicleData* record = vehicle != nullptr ? vehicle->SavedVehicleData() : nullptr;
    if (record != nullptr && record->currentColor) {
        ApplyColor(*record->currentColor, false);
    } else {
        for (const Slot& slot : PaintSlots()) slot.Material()->SetColor(kDiffuse, before);
    }
}

void VehiclePhysicalStatus::ApplyColor(const std::string& mainString, bool randomColor) {
    if (!FindPaintMaterial()) return;
    // Starts from the present colour, so a random request with an empty palette just writes the
    // first slot's paint to every paint slot.
    engine::Color colour = VehicleColor();
    if (randomColor) {
        if (!_vehicleColors.empty()) {
            const int pick = GetWorld()->GetRandom().Range(0, static_cast<int>(_vehicleColors.size()));
            colour = _vehicleColors[static_cast<std::size_t>(pick)];
        }
    } else if (std::optional<engine::Color> parsed = engine::Color::Parse("#" + mainString)) {
        colour = *parsed;
    } else {
        engine::Log::Write(kLabel,
                           "ApplyColor > \"" + mainString + "\" is not a colour; the car keeps its paint");
        return;
    }
    for (const Slot& slot : PaintSlots()) slot.Material()->SetColor(kDiffuse, colour);
}

engine::Color VehiclePhysicalStatus::VehicleColor() const {
    // Until a paint slot has been remembered, as when Initialize puts on the damaged material, the
    // colour comes from defaultMat itself.
    if (const engine::Material* paint = PaintMaterial()) return paint->GetColorOr(kDiffuse, engine::Color());
    return defaultMat ? defaultMat->GetColorOr(kDiffuse, engine::Color()) : engine::Color();
}

void VehiclePhysicalStatus::ToggleGlassMaterialForVehicleRender() {
    if (!windowMat || !windowMat_for_screenCapture) return;
    // After a swap the photo glass may no longer match this search; the slot remembered from the
    // earlier call then leads back to it.
    if (std::optional<Slot> glass = FindSlot(windowMat->Name())) {
        _windowSlot = *glass;
        _window_material_index = glass->slot;
    } else if (_window_material_index < 0 || _windowSlot.renderer.Get() == nullptr) {
        return;
    }
    // The search accepts a partial name, so the exact comparison decides the direction. If the
    // photo glass's name contained the normal one's, the search alone could not tell them apart.
    const bool normalGlass =
        _windowSlot.Shared() != nullptr && _windowSlot.Shared()->Name() == windowMat->Name();
    _windowSlot.renderer->SetSharedMaterial(normalGlass ? windowMat_for_screenCapture : windowMat,
                                            _window_material_index);
}

// ---------------------------------------------------------------- dirt

void VehiclePhysicalStatus::SetDirtyValue(int dirtyValue) {
    _dirtyValue = dirtyValue;
    // Handled here because ApplyDirtOverlay returns early at zero and would leave the old opacity
    // showing.
    if (dirtyValue <= 0) {
        // Washed: the overlay, if any, clears.
        if (engine::Material* dirt = DirtMaterial())
            dirt->SetColor(kColor, dirt->MainColor().WithAlpha(0.0f));
        return;
    }
    ApplyDirtOverlay();
}

void VehiclePhysicalStatus::AddDirtOverlay() {
    engine::MeshRenderer* body = _vehicle_skinnedMesh.Get();
    // The flag holds the car to one overlay even if the dirt material's name lacks the fragment
    // that DirtMaterial searches for.
    if (!dirtyMat || body == nullptr || _dirtApplied) return;
    // A child of the body using the same mesh, so the overlay moves with it and covers the same
    // shape.
    engine::SceneObject* overlay = GetWorld()->CreateObject("Dirt", &body->GetObject());
    overlay->SetLayer(body->GetObject().Layer());
    auto* renderer = overlay->AddComponent<engine::MeshRenderer>(body->GetMesh(), dirtyMat);
    // The body already casts a shadow of this shape.
    renderer->castShadows = false;
    // Joins the searched renderers, otherwise DirtMaterial could not find the overlay.
    _bodyRenderers.emplace_back(renderer);
    _dirtApplied = true;
}

void VehiclePhysicalStatus::ApplyDirtOverlay() {
    std::optional<Slot> paint = defaultMat ? FindSlot(defaultMat->Name()) : std::nullopt;
    if (!paint && crashedMat) paint = FindSlot(crashedMat->Name());
    // A car without a paint slot shows no dirt, since there is no paint to judge the cap from.
    if (!paint || _dirtyValue <= 0) return;
    _max_dirt_value = MaxDirtFor(VehicleColor());
    if (!FindSlot(kDirtMaterialFragment, true)) AddDirtOverlay();
    engine::Material* dirt = DirtMaterial();
    if (dirt == nullptr) return;
    _current_dirt_value = static_cast<float>(_dirtyValue) / 100.0f;
    const float t = std::clamp(_current_dirt_value, 0.0f, 1.0f);
    const float base = _dirtyValue >= 100 ? _max_dirt_value * 0.5f : 0.0f;
    // With a cap of 0.5, a dirty value of 40 gives 0.4 * 0.5 = 0.2. From 100 upwards t is 1 and
    // the opacity equals the cap.
    dirt->SetColor(kColor, dirt->MainColor().WithAlpha(base + t * (_max_dirt_value - base)));
}

// ---------------------------------------------------------------- value

int VehiclePhysicalStatus::MarketValue(const VehicleRegistry& entry, const ::SavedVehicleData& record,
                                       int damageFixPrice, bool damaged) {
    // Deductions come off the cost before the model's factor, so they are scaled with it: a cost
    // of 10000, a fee of 150 and a wash of 100 pass on 9750.
    int base = record.totalCost;
    if (damaged) base = SaturatingSubtract(base, damageFixPrice);
    if (record.dirtyValue > 0) base = SaturatingSubtract(base, entry.cleanFee);
    return entry.MarketValue(base);
}

int VehiclePhysicalStatus::CurrentMarketValue() const {
    const Vehicle* vehicle = _vehicle.Get();
    const VehicleRegistry* entry = vehicle != nullptr ? vehicle->VehicleRegistry() : nullptr;
    const ::SavedVehicleData* record = vehicle != nullptr ? vehicle->SavedVehicleData() : nullptr;
    if (entry == nullptr || record == nullptr) return 0;
    // Damage comes from this car's live count and fee, but dirt from the saved record, so a change
    // to _dirtyValue alone does not move the price.
    return MarketValue(*entry, *record, _damageFixPrice, _brokenPiecesCount > 0);
}
