/*
 * Owns the list of the player's cars, loads it from the garage file and writes it back after
 * changes. A record is known by its position in the list, so removing one renumbers those behind
 * it, and hooks tell the rest of the game. Most operations open a Change guard, alter the record,
 * ask for a write with SaveWhenDone and call hooks; the write itself happens when the outermost
 * guard closes, so nested changes share one. Loading must come first, since SaveDataToFile refuses
 * to write before it. A damaged file is moved aside before a new one replaces it, and if that
 * fails the garage lives in memory only.
 */
#include "General/SavedDataHandler.h"

#include <algorithm>
#include <utility>

#include "General/GeneralData.h"
#include "General/Money.h"
#include "General/SaveStatus.h"
#include "Location/WorldExtent.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePart.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"

namespace {

constexpr std::string_view kLabel = "SavedDataHandler";
// Fuel in a car just bought, as a share of its tank.
constexpr float kMinPurchaseFuel = 0.65f;
constexpr float kMaxPurchaseFuel = 0.95f;

void Write(const std::string& detail) { engine::Log::Write(kLabel, detail); }

std::string RecordName(std::size_t index) { return "record " + std::to_string(index); }

// Whether a car's position may go into its record: a car that fell through the ground or
// left the world is never saved there (logged), so the record keeps its last good place.
bool InsideWorld(engine::World& world, const glm::vec3& position, std::string_view operation,
                 int savedIndex) {
    if (WorldExtent::Of(world).Contains(position)) return true;
    // The index is raised to 0 at least, because a negative one cast to size_t would show up in
    // the log as a huge number.
    Write(std::string(operation) + ": " + RecordName(static_cast<std::size_t>(std::max(savedIndex, 0))) +
          " is not given the position (" + std::to_string(position.x) + ", " + std::to_string(position.y) +
          ", " + std::to_string(position.z) + "), which is outside the world");
    return false;
}

}  // namespace

SavedDataHandler::~SavedDataHandler() {
    // The world's own teardown runs no OnDestroy; never leave Instance dangling.
    if (Instance == this) {
        Instance = nullptr;
        // The registered retry captures this handler, so it has to be removed before the object is
        // gone.
        SaveStatus::Instance().SetRetry(SaveStatus::kGarage, {});
    }
}

void SavedDataHandler::OnCreate() {
    if (Instance != nullptr && Instance != this)
        Write("a second SavedDataHandler was created; it replaces the first as Instance");
    Instance = this;
}

void SavedDataHandler::OnDestroy() {
    // A handler that was replaced by a newer one must leave Instance and the garage's retry alone,
    // as they belong to the newer one.
    if (Instance == this) {
        Instance = nullptr;
        SaveStatus::Instance().SetRetry(SaveStatus::kGarage, {});
    }
}

void SavedDataHandler::OnApplicationPause(bool paused) {
    // Acts only when the pause begins, and RetryPending writes just the failing stores, so a
    // garage already on disk is not written again here.
    if (paused) SaveStatus::Instance().RetryPending();
}

// Loads before registering the retry, because the load decides whether the garage is memory only.
void SavedDataHandler::Start() {
    LoadSavedData();
    // A garage kept in memory on purpose has nothing a retry could fix.
    if (Instance == this && !_memoryOnly)
        SaveStatus::Instance().SetRetry(SaveStatus::kGarage, [this] { SaveDataToFile(); });
}

// ---------------------------------------------------------------- loading

void SavedDataHandler::LoadSavedData() {
    _savedVehiclesData.clear();
    // Set before anything is read, since several branches below call SaveDataToFile, which refuses
    // to write while this is false.
    _loaded = true;
    _dataFolder = GetWorld()->GetService<engine::DataFolder>();
    if (_dataFolder == nullptr) {
        // No reason is stored here, and that makes SaveDataToFile return quietly instead of
        // reporting a failure to the player.
        _memoryOnly = true;
        Write("no data folder: the garage is kept in memory only and will not be saved");
        return;
    }
    _savePath = _dataFolder->Root() / kSaveFileName;

    if (!_dataFolder->FileExists(kSaveFileName)) {
        // First start.
        GeneralData::Instance().SetSavedBuildVersion(GeneralData::CurrentBuildVersion);
        // Writes the empty list so that the file exists from now on. There are no records to
        // compare or process, hence the early return.
        SaveDataToFile();
        return;
    }

    std::optional<std::string> text = _dataFolder->ReadText(kSaveFileName);
    std::string error;
    // The checks below run from the coarsest to the finest: unreadable, not JSON, not a list, then
    // single records. The last condition also does the work, since ReadRecords fills the list
    // while it checks.
    std::optional<nlohmann::json> list = text ? engine::ParseJson(*text, &error) : std::nullopt;
    if (!text) {
        SetAsideDamagedFile("cannot be read");
    } else if (!list) {
        SetAsideDamagedFile("is not valid JSON (" + error + ")");
    } else if (!list->is_array()) {
        SetAsideDamagedFile(std::string("holds a ") + list->type_name() + ", not a list of cars");
    } else if (!ReadRecords(*list)) {
        // Keep the file as it was before the mended list replaces it.
        if (std::optional<std::string> kept = _dataFolder->MoveAside(kSaveFileName)) {
            Write(std::string(kSaveFileName) + " had to be mended; the original is kept as " + *kept);
            SaveStatus::Instance().Tell(
                "Some of the cars in your saved garage could not be read and were left out. "
                "The original file is kept as " +
                *kept + " in the data folder.");
            // By now the original has been moved, so the mended list goes to a free name and
            // replaces nothing.
            SaveDataToFile();
        } else {
            // Writing the mended list would replace the only copy of what could not be read.
            _memoryOnly = true;
            // With a reason stored, each later attempt to save reports it as a failure, so the
            // garage counts as failing for as long as this handler keeps it in memory only.
            _memoryOnlyReason = "the damaged garage file could not be set aside";
            Write(std::string(kSaveFileName) +
                  " had to be mended and could not be moved aside; the garage is kept in memory only so that "
                  "the file is not overwritten");
            SaveStatus::Instance().Tell(
                "Some of the cars in your saved garage could not be read, and the file could "
                "not be set aside. Changes to your garage are not saved this session, so "
                "that the file is kept as it is.");
        }
    }

    // Comes before ProcessData, so that changes made to the records for an older build are in
    // place when ads are counted and cars are queued.
    CompareBuildVersions();
    ProcessData();
}

// Returns true only if no element was skipped or repaired. Skipping closes the gap: if elements 0
// and 2 are cars and 1 is a number, the cars become records 0 and 1, although log lines about the
// last still call it record 2.
bool SavedDataHandler::ReadRecords(const nlohmann::json& list) {
    bool mended = false;
    _savedVehiclesData.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& element = list[i];
        if (!element.is_object()) {
            Write("element " + std::to_string(i) + " of " + std::string(kSaveFileName) + " holds a " +
                  element.type_name() + ", not a car; skipped");
            mended = true;
            continue;
        }
        _savedVehiclesData.push_back(SavedVehicleData::FromJson(element, RecordName(i), &mended));
    }
    return !mended;
}

// Handles a file from which no record could be used. The order matters: only after the damaged
// file has been moved may the empty garage be written under its name, otherwise the only copy
// would be lost.
void SavedDataHandler::SetAsideDamagedFile(const std::string& reason) {
    _savedVehiclesData.clear();
    std::optional<std::string> kept = _dataFolder->MoveAside(kSaveFileName);
    if (!kept) {
        _memoryOnly = true;
        _memoryOnlyReason = "the damaged garage file could not be set aside";
        Write(std::string(kSaveFileName) + " " + reason +
              " and cannot be moved aside; the garage starts empty and is kept in memory only so "
              "that the file is not overwritten");
        SaveStatus::Instance().Tell(
            "Your saved garage could not be read, and the file could not be set aside. "
            "The garage starts empty, and changes to it are not saved this session, so "
            "that the file is kept as it is.");
        return;
    }
    Write(std::string(kSaveFileName) + " " + reason + "; it is kept as " + *kept +
          " and the garage starts empty");
    SaveStatus::Instance().Tell("Your saved garage could not be read. The file is kept as " + *kept +
                                " in the data folder, and the garage starts empty.");
    // Creates a valid file with an empty list, so the next start does not meet the damaged one.
    SaveDataToFile();
}

void SavedDataHandler::CompareBuildVersions() {
    const int saved = GeneralData::Instance().SavedBuildVersion();
    if (saved == GeneralData::CurrentBuildVersion) return;
    Write("garage saved by build " + std::to_string(saved) + ", this is build " +
          std::to_string(GeneralData::CurrentBuildVersion));
    BuildSpecificLogic();
}

// Rebuilds what is not stored as such in the file: the number of cars with an ad and the highest
// ad number.
void SavedDataHandler::ProcessData() {
    _total_onlineAds = 0;
    for (std::size_t i = 0; i < _savedVehiclesData.size(); ++i) {
        const SavedVehicleData& data = _savedVehiclesData[i];
        if (data.HasOnlineAd()) {
            ++_total_onlineAds;
            // Keeps the highest number found, so a new ad cannot repeat one in use. With ads
            // numbered 3 and 7, the next posted ad gets 8.
            if (data.onlineAdIndex > _currentOnlineAdIndex) _currentOnlineAdIndex = data.onlineAdIndex;
        }
    }
    // Queued after counting, so that a hook reading the counts sees the whole garage.
    for (std::size_t i = 0; i < _savedVehiclesData.size(); ++i) {
        if (hooks.onQueueVehicleForSpawn)
            hooks.onQueueVehicleForSpawn(static_cast<int>(i), _savedVehiclesData[i].vehicleRegistryIndex);
    }
}

// ---------------------------------------------------------------- state

bool SavedDataHandler::CheckIndex(int savedIndex, std::string_view operation) const {
    // Gatekeeper of the operations below: a bad index is logged with the operation's name and
    // nothing changes.
    if (savedIndex >= 0 && savedIndex < SavedVehiclesCount()) return true;
    Write(std::string(operation) + ": no saved vehicle at index " + std::to_string(savedIndex) + " (" +
          std::to_string(SavedVehiclesCount()) + " saved); nothing done");
    return false;
}

// The pointer leads into the vector, so it holds only until the list next grows, shrinks or is
// reloaded. Callers should take what they need from it before calling an operation that adds or
// removes cars.
const SavedVehicleData* SavedDataHandler::Get_SavedVehicleData(int index) const {
    return CheckIndex(index, "Get_SavedVehicleData") ? &_savedVehiclesData[static_cast<std::size_t>(index)]
                                                     : nullptr;
}

// A negative index gives null without a log line, as does a missing handler; an index past the end
// is logged by CheckIndex.
const SavedVehicleData* SavedDataHandler::RecordAt(int savedIndex) {
    if (savedIndex < 0 || Instance == nullptr) return nullptr;
    return Instance->Get_SavedVehicleData(savedIndex);
}

SavedVehicleData* SavedDataHandler::RecordForTests(int index) {
    return CheckIndex(index, "RecordForTests") ? &_savedVehiclesData[static_cast<std::size_t>(index)]
                                               : nullptr;
}

// ---------------------------------------------------------------- writing

SavedDataHandler::Change::~Change() {
    // Only the outermost guard writes. If a hook runs a second operation inside the first, closing
    // the inner guard brings the depth from 2 to 1 and writes nothing; closing the outer one
    // brings it to 0 and writes both changes at once.
    if (--handler_._changeDepth > 0 || !handler_._writePending) return;
    handler_._writePending = false;
    handler_.SaveDataToFile();
}

// Inside a Change this only marks the list as changed. A call made before an operation's last
// hooks therefore still saves what those hooks alter in the records.
void SavedDataHandler::SaveWhenDone() {
    if (_changeDepth > 0) {
        _writePending = true;
        return;
    }
    SaveDataToFile();
}

// ---------------------------------------------------------------- operations

SavedDataHandler::PurchasedVehicle SavedDataHandler::PurchasedVehicle::Of(Vehicle& vehicle) {
    PurchasedVehicle bought;
    bought.vehicleRegistryIndex = vehicle.vehicleRegistryIndex;
    if (const VehicleRegistry* entry = vehicle.VehicleRegistry()) bought.vehicleType = entry->vehicleType;
    // The parts as the model carries them, in the order the condition keeps them; read from the
    // model itself, so a car placed this frame (before its condition starts) is described too.
    for (const VehiclePart* part : vehicle.GetObject().GetComponentsInChildren<VehiclePart>(true))
        bought.parts.emplace_back(part->VehiclePartType(), part->HitPoints());
    // Without a condition, dirt and colour keep the defaults of PurchasedVehicle.
    if (const VehiclePhysicalStatus* status = vehicle.PhysicalStatus()) {
        bought.dirtValue = status->DirtyValue();
        bought.colour = status->VehicleColor().ToVec4();
    }
    const engine::Transform& transform = vehicle.GetTransform();
    bought.position = transform.Position();
    bought.yEulerAngle = transform.EulerAngles().y;
    bought.scheduledMeetingCar = vehicle.scheduledMeetingCar;
    bought.vehicleObject = &vehicle.GetObject();
    return bought;
}

// The car is fully described before the first hook runs, so the record does not depend on what
// hooks do to the model.
int SavedDataHandler::VehiclePurchased(Vehicle& vehicle, int buyPrice) {
    return VehiclePurchased(PurchasedVehicle::Of(vehicle), buyPrice);
}

// Takes the money through the hook, adds the record and returns its index. It does not check the
// balance or the price; BuyVehicle does both before calling.
int SavedDataHandler::VehiclePurchased(const PurchasedVehicle& vehicle, int buyPrice) {
    const Change change(*this);
    if (hooks.onSpendCash) hooks.onSpendCash(buyPrice);

    SavedVehicleData data;
    data.vehicleRegistryIndex = vehicle.vehicleRegistryIndex;
    data.totalCost = buyPrice;
    data.dirtyValue = vehicle.dirtValue;
    data.yEulerAngle = vehicle.yEulerAngle;
    // A new record has no earlier place to keep: it takes the nearest one inside the world.
    data.vehiclePosition =
        VehiclePosition(InsideWorld(*GetWorld(), vehicle.position, "VehiclePurchased", SavedVehiclesCount())
                            ? vehicle.position
                            : WorldExtent::Of(*GetWorld()).Clamp(vehicle.position));
    data.currentColor = SavedVehicleData::ColorToHex(vehicle.colour);
    data.vehiclePartsIntegrity = vehicle.parts;
    // The share is drawn between 0.65 and 0.95, so a type with a tank of 60 starts with 39 to 57.
    const float share = GetWorld()->GetRandom().Range(kMinPurchaseFuel, kMaxPurchaseFuel);
    data.fuelAmount = share * GeneralData::FuelTankCapacity(vehicle.vehicleType);

    _savedVehiclesData.push_back(std::move(data));
    // The new record is the last one: with three cars before the purchase, its index is 3.
    const int savedIndex = SavedVehiclesCount() - 1;
    SaveWhenDone();

    GeneralData& general = GeneralData::Instance();
    // Zero is a valid meeting number, so only a negative one means that the car did not come from
    // a meeting.
    if (vehicle.scheduledMeetingCar >= 0) {
        if (hooks.onRemoveMeeting) hooks.onRemoveMeeting(vehicle.scheduledMeetingCar);
        general.SetVehiclesBoughtFromMeeting(general.VehiclesBoughtFromMeeting() + 1);
    }
    // The object may have gone by now; the purchase still counts, only the hook that needs the car
    // is left out.
    if (engine::SceneObject* car = vehicle.vehicleObject.Get()) {
        if (hooks.onVehiclePurchased) hooks.onVehiclePurchased(savedIndex, *car);
    }
    general.SetTotalVehiclesPurchased(general.TotalVehiclesPurchased() + 1);
    return savedIndex;
}

// Removes the record and lets the hooks follow. The price is not used here: paying the player is
// up to the caller, which must do it only when this returns true.
bool SavedDataHandler::VehicleSold(int savedIndex, int /*soldFor*/) {
    if (!CheckIndex(savedIndex, "VehicleSold")) return false;
    const Change change(*this);
    const SavedVehicleData& data = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
    if (data.HasOnlineAd()) {
        // Stops at zero so that a count that is already off cannot turn negative.
        if (_total_onlineAds > 0) --_total_onlineAds;
        if (hooks.onRemoveSavedFilesForCar)
            hooks.onRemoveSavedFilesForCar(data.vehicleRegistryIndex, data.onlineAdIndex);
    }
    // Called while the record still exists, so the hook can look the car up by its index.
    if (hooks.onVehicleSold) hooks.onVehicleSold(savedIndex);
    // The hook may have shortened the list. An index now past the end would make the erase below
    // undefined behaviour.
    if (savedIndex >= SavedVehiclesCount()) {
        Write("VehicleSold: record " + std::to_string(savedIndex) + " was removed while it was being sold");
        return false;
    }
    // The later records move down by one. Selling index 1 of three cars turns record 2 into record
    // 1, and onRenumberAfterRemoval lets holders of saved indexes correct theirs.
    _savedVehiclesData.erase(_savedVehiclesData.begin() + savedIndex);
    SaveWhenDone();

    GeneralData& general = GeneralData::Instance();
    general.SetTotalVehiclesSold(general.TotalVehiclesSold() + 1);
    if (hooks.onRenumberAfterRemoval) hooks.onRenumberAfterRemoval(savedIndex);
    return true;
}

// Returns true if the car was already on sale, not whether the ad was posted: a bad index and a
// first posting both give false.
bool SavedDataHandler::OnlineAdPosted(int savedIndex, int salePrice, int currentMarketValue,
                                      const std::optional<SaleSnapshot>& snapshot) {
    if (!CheckIndex(savedIndex, "OnlineAdPosted")) return false;
    const Change change(*this);
    SavedVehicleData& data = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
    // Read before ApplyForSale overwrites it, as it decides both the path below and the result.
    const int previousPrice = data.salePrice;
    // A car that already has an ad keeps it counted once; it only takes a new number.
    if (!data.HasOnlineAd()) ++_total_onlineAds;
    ++_currentOnlineAdIndex;
    data.onlineAdIndex = _currentOnlineAdIndex;
    // A car new to the market goes through the full marking, with snapshot and hook. One already
    // on sale gets only the new price and market value, so its pose and parts stay as they were
    // when it was put up.
    if (previousPrice <= 0) {
        ApplyForSale(savedIndex, salePrice, currentMarketValue, snapshot);
    } else {
        data.salePrice = salePrice;
        data.currentMarketValue = currentMarketValue;
    }
    SaveWhenDone();
    return previousPrice > 0;
}

// Puts a car on sale without an ad, so the ad count and the ad numbers stay untouched.
bool SavedDataHandler::MarkVehicleForSale(int savedIndex, int salePrice, int currentMarketValue,
                                          const std::optional<SaleSnapshot>& snapshot) {
    if (!CheckIndex(savedIndex, "MarkVehicleForSale")) return false;
    const Change change(*this);
    ApplyForSale(savedIndex, salePrice, currentMarketValue, snapshot);
    SaveWhenDone();
    return true;
}

// Shared part of the two methods above. It relies on them for the index check, the Change guard
// and the request to save.
void SavedDataHandler::ApplyForSale(int savedIndex, int salePrice, int currentMarketValue,
                                    const std::optional<SaleSnapshot>& snapshot) {
    SavedVehicleData& data = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
    data.salePrice = salePrice;
    data.currentMarketValue = currentMarketValue;
    std::optional<SaleSnapshot> fromGarage;
    // A snapshot given by the caller takes precedence; the garage is asked only when there is
    // none. With neither, the record keeps its stored pose and parts.
    if (!snapshot && hooks.onTakeSaleSnapshot) fromGarage = hooks.onTakeSaleSnapshot(savedIndex);
    if (const SaleSnapshot* taken = snapshot ? &*snapshot : (fromGarage ? &*fromGarage : nullptr)) {
        // The hook may have changed the list; the record is looked up again.
        SavedVehicleData& marked = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
        // Position and heading are taken together or not at all, so the record never mixes an old
        // place with a new direction. The parts do not depend on the place and are taken in either
        // case.
        if (InsideWorld(*GetWorld(), taken->position, "MarkVehicleForSale", savedIndex)) {
            marked.vehiclePosition = VehiclePosition(taken->position);
            marked.yEulerAngle = taken->yEulerAngle;
        }
        if (taken->parts) marked.vehiclePartsIntegrity = *taken->parts;
    }
    if (hooks.onMarkedForSale) hooks.onMarkedForSale(savedIndex);
}

// Changes memory only and asks for no write; the bay reaches the disk with the next save of the
// garage.
bool SavedDataHandler::AssignVehicleBay(int savedIndex, int vehicleBayIndex) {
    if (!CheckIndex(savedIndex, "AssignVehicleBay")) return false;
    _savedVehiclesData[static_cast<std::size_t>(savedIndex)].vehicleBayIndex = vehicleBayIndex;
    return true;
}

bool SavedDataHandler::UpdateOnlineAd(int savedIndex, int salePrice) {
    if (!CheckIndex(savedIndex, "UpdateOnlineAd")) return false;
    const Change change(*this);
    SavedVehicleData& data = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
    // An unchanged price also returns false, and then there is neither a write nor a hook call. A
    // caller cannot tell this from a bad index by the result.
    if (data.salePrice == salePrice) return false;
    data.salePrice = salePrice;
    SaveWhenDone();
    if (hooks.onSalePriceChanged) hooks.onSalePriceChanged(savedIndex);
    return true;
}

// Clears price, bay and ad number, and optionally stores where the car now stands.
bool SavedDataHandler::RemoveVehicleFromSale(int savedIndex, std::optional<glm::vec3> position,
                                             std::optional<float> heading) {
    if (!CheckIndex(savedIndex, "RemoveVehicleFromSale")) return false;
    const Change change(*this);
    if (const SavedVehicleData& withAd = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
        withAd.HasOnlineAd()) {
        if (_total_onlineAds > 0) --_total_onlineAds;
        // Called before the ad number is cleared below, since the hook needs it to find what
        // belongs to the ad.
        if (hooks.onRemoveSavedFilesForCar)
            hooks.onRemoveSavedFilesForCar(withAd.vehicleRegistryIndex, withAd.onlineAdIndex);
    }
    // Looked up only now, because the hook above may have changed the list and moved its records.
    SavedVehicleData& data = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
    // Kept for onRemovedFromSale, which is told the bay the car leaves although the record already
    // holds -1.
    const int previousBay = data.vehicleBayIndex;
    data.salePrice = 0;
    data.vehicleBayIndex = -1;
    data.onlineAdIndex = -1;
    // A heading that comes with a position counts only if that position is inside the world. A
    // heading given alone is applied directly.
    if (position && InsideWorld(*GetWorld(), *position, "RemoveVehicleFromSale", savedIndex)) {
        data.vehiclePosition = VehiclePosition(*position);
        if (heading) data.yEulerAngle = *heading;
    } else if (heading && !position) {
        data.yEulerAngle = *heading;
    }
    if (hooks.onRemovedFromSale) hooks.onRemovedFromSale(savedIndex, previousBay);
    SaveWhenDone();
    return true;
}

bool SavedDataHandler::VehicleWasFixed(int savedIndex, int repairFee) {
    if (!CheckIndex(savedIndex, "VehicleWasFixed")) return false;
    const Change change(*this);
    SavedVehicleData& data = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
    // The repair becomes part of what the car has cost. Bought for 3000 and repaired for 500, it
    // stands at 3500, and SellVehicle judges the sale against that sum.
    data.totalCost = SaturatingAdd(data.totalCost, repairFee);
    // A record without a parts list stays without one; there is nothing in it to restore.
    if (data.vehiclePartsIntegrity) {
        for (VehiclePartIntegrity& part : *data.vehiclePartsIntegrity)
            part.hitPoints = VehiclePartIntegrity::kIntactHitPoints;
    }
    SaveWhenDone();
    return true;
}

// Sets the part's hit points to the given value; it does not subtract. The first part of the given
// type wins, and the index serves only when no type matches. No write is requested, so the damage
// reaches the file with a later save.
bool SavedDataHandler::VehiclePartWasDamaged(int savedIndex, VehiclePartType partType, int fallbackPartIndex,
                                             int partHitPoint) {
    if (!CheckIndex(savedIndex, "VehiclePartWasDamaged")) return false;
    SavedVehicleData& data = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
    if (!data.vehiclePartsIntegrity) return false;
    std::vector<VehiclePartIntegrity>& parts = *data.vehiclePartsIntegrity;
    for (VehiclePartIntegrity& part : parts) {
        if (part.vehiclePartType == partType) {
            part.hitPoints = partHitPoint;
            return true;
        }
    }
    if (fallbackPartIndex >= 0 && fallbackPartIndex < static_cast<int>(parts.size())) {
        parts[static_cast<std::size_t>(fallbackPartIndex)].hitPoints = partHitPoint;
        return true;
    }
    Write("VehiclePartWasDamaged: record " + std::to_string(savedIndex) + " has no part of type " +
          EnumName(partType) + " nor a part at " + std::to_string(fallbackPartIndex) + "; nothing done");
    return false;
}

// Returns true whenever the record exists, even if the pose was not taken because the car is busy,
// on sale or outside the world.
bool SavedDataHandler::SaveVehiclePosAndRot(int savedIndex, glm::vec3 position, float heading,
                                            std::optional<float> fuel, bool vehicleIsBusy,
                                            bool saveDataFile) {
    if (!CheckIndex(savedIndex, "SaveVehiclePosAndRot")) return false;
    const Change change(*this);
    SavedVehicleData& data = _savedVehiclesData[static_cast<std::size_t>(savedIndex)];
    // A car on sale keeps the pose it was put on sale with.
    if (!vehicleIsBusy && data.salePrice == 0 &&
        InsideWorld(*GetWorld(), position, "SaveVehiclePosAndRot", savedIndex)) {
        data.vehiclePosition = VehiclePosition(position);
        data.yEulerAngle = heading;
    }
    // Fuel is stored independently of the pose, so a car that is busy or on sale still has its
    // level updated.
    if (fuel) data.fuelAmount = *fuel;
    // Without the flag the change stays in memory, which lets a caller update several cars and
    // have the file written once.
    if (saveDataFile) SaveWhenDone();
    return true;
}

// Empties the garage but leaves the highest ad number as it is, so later ads go on counting from
// there.
void SavedDataHandler::ResetSavedData() {
    const Change change(*this);
    _savedVehiclesData.clear();
    _total_onlineAds = 0;
    SaveWhenDone();
}

// Writes the whole list each time and reports the outcome to SaveStatus. The two silent refusals,
// no folder and memory only without a reason, return false without raising an alert.
bool SavedDataHandler::SaveDataToFile() {
    if (!_loaded) {
        // Writing now would replace the player's file before it was read.
        Write("the garage is not saved before it has been loaded");
        return false;
    }
    if (_dataFolder == nullptr) return false;
    if (_memoryOnly) {
        // An empty reason stands for a garage that was never meant to be saved. Otherwise the
        // stored reason is reported at each attempt, and the streak rule in SaveStatus keeps the
        // player from seeing an alert each time.
        if (_memoryOnlyReason.empty()) return false;
        _saveProblem = _memoryOnlyReason;
        SaveStatus::Instance().Failed(SaveStatus::kGarage, _saveProblem);
        return false;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < _savedVehiclesData.size(); ++i)
        list.push_back(_savedVehiclesData[i].ToJson(RecordName(i)));
    engine::WriteReport report;
    _dataFolder->WriteText(kSaveFileName, engine::DumpCompact(list), &report);
    switch (report.outcome) {
        case engine::WriteReport::Outcome::NotWritten:
            Write("could not save the garage to " + std::string(kSaveFileName) + " (" + report.reason +
                  "); the previous file is kept and the garage stands in memory");
            _saveProblem = report.reason;
            SaveStatus::Instance().Failed(SaveStatus::kGarage, _saveProblem);
            return false;
        // Counts as a success: the new file is in place, and only its survival of a power loss is
        // uncertain, so this is logged and the code goes on as after a full write.
        case engine::WriteReport::Outcome::WrittenUnflushed:
            Write("saved the garage to " + std::string(kSaveFileName) +
                  ", but its folder could not be flushed (" + report.reason +
                  "): a power loss may still take the new file back");
            break;
        case engine::WriteReport::Outcome::Written:
            break;
    }
    _saveProblem.clear();
    ++_fileWriteCount;
    // Reported last, when this handler's own state is settled, because SaveStatus may answer by
    // running the retries of other failing stores before it returns.
    SaveStatus::Instance().Succeeded(SaveStatus::kGarage);
    return true;
}
