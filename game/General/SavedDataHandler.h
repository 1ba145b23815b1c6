#pragma once
// SavedDataHandler: the garage file. It keeps the records of the cars the player owns in one
// JSON array ("TallowbyData.json" in the data folder), is the only code that changes them, and
// rewrites the whole file (atomically, through DataFolder) after each change.
//
// Start loads the file and queues every record for placement; the world-side work (placing
// cars, deleting ad photos, buyers, meetings, the wallet) belongs to the garage, vehicle and
// loader code, which reaches it through `hooks`; an empty hook skips its step. The player's
// file is never overwritten with less than it held: a file that cannot be read or parsed, or
// is not a list, is moved aside ("TallowbyData.json.corrupt-1" ...) and the garage starts
// empty; a file that had to be mended on reading (unreadable members, elements that are not
// records) is moved aside too before the mended list is written. When the file cannot be
// moved aside, or there is no data folder, the garage lives in memory only for the session.
//
// Operations take a saved index (the record's place in the list); a bad index is logged and
// changes nothing. An operation writes the file once, when it ends: the steps its hooks take
// meanwhile (the garage parking the car, recording its pose) go through these operations too,
// and their writes are folded into that one. Nothing else changes a record: the other parts
// read them (Get_SavedVehicleData, RecordAt) and hand over what changed. Ad numbers only grow: a new ad takes
// the number after the highest one given so far, which at load is the highest found in the file. Main thread
// only.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "General/Enums.h"
#include "General/SavedVehicleData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class DataFolder;
class SceneObject;
}  // namespace engine
class Vehicle;

class SavedDataHandler : public engine::Component {
public:
    static constexpr std::string_view kSaveFileName = "TallowbyData.json";

    // The placed car's pose, and its parts when they changed since they were last stored,
    // taken when it goes on sale.
    struct SaleSnapshot {
        glm::vec3 position{0.0f};
        float yEulerAngle = 0.0f;
        std::optional<std::vector<VehiclePartIntegrity>> parts;  // none: the stored parts stay
    };

    // The world-side steps of the operations.
    struct Hooks {
        // Load: place the car of record `savedIndex`; a catalogue index outside the catalogue
        // is skipped there (the record stays in the file).
        std::function<void(int savedIndex, int registryIndex)> onQueueVehicleForSpawn;
        // Deletes an ad's photo folder.
        std::function<void(int registryIndex, int adIndex)> onRemoveSavedFilesForCar;
        std::function<void(int meetingIndex)> onRemoveMeeting;
        std::function<void(int buyPrice)> onSpendCash;
        // The bought car becomes the player's: owned, badge, garage, content loader, the
        // seller's deal closed. Called once the record is in the list; the file is written
        // when the purchase ends.
        std::function<void(int savedIndex, engine::SceneObject& vehicleObject)> onVehiclePurchased;
        // Removes the car's buyers and the car itself; the record still exists.
        std::function<void(int savedIndex)> onVehicleSold;
        // Lowers the saved index of every placed car above `removedIndex`.
        std::function<void(int removedIndex)> onRenumberAfterRemoval;
        // Marking for sale without a snapshot from the caller: the placed car's, or nullopt
        // when the car is not placed (the record keeps its pose).
        std::function<std::optional<SaleSnapshot>(int savedIndex)> onTakeSaleSnapshot;
        // Garage counts, parking, buyer schedule, badge. The record already holds the sale
        // price and the snapshot; what the hook changes through the operations (a bay
        // assigned, the pose recorded) is written with the sale.
        std::function<void(int savedIndex)> onMarkedForSale;
        std::function<void(int savedIndex, int previousBay)> onRemovedFromSale;
        // Sends the car's buyers away and a new one at once.
        std::function<void(int savedIndex)> onSalePriceChanged;
    };

    // A car just bought, as the purchase code knows it.
    struct PurchasedVehicle {
        int vehicleRegistryIndex = 0;
        VehicleType vehicleType = VehicleType::none;
        std::vector<VehiclePartIntegrity> parts;  // in the car's part order
        int dirtValue = 0;
        float yEulerAngle = 0.0f;
        glm::vec3 position{0.0f};
        glm::vec4 colour{1.0f};        // channels 0..1
        int scheduledMeetingCar = -1;  // the meeting it was bought at, -1 for none
        // The car in the world, when there is one; it is handed to onVehiclePurchased.
        engine::Ref<engine::SceneObject> vehicleObject;

        // The car as it stands: catalogue entry, one element per body part in the car's part
        // order with its hit points, dirt, paint, pose and meeting.
        static PurchasedVehicle Of(Vehicle& vehicle);
    };

    // The live handler: set in OnCreate, cleared when it is destroyed.
    inline static SavedDataHandler* Instance = nullptr;
    static void ResetInstance() { Instance = nullptr; }

    SavedDataHandler() = default;
    ~SavedDataHandler() override;

    Hooks hooks;

    // ---- State ----
    int SavedVehiclesCount() const { return static_cast<int>(_savedVehiclesData.size()); }
    int Total_onlineAds() const { return _total_onlineAds; }
    int CurrentOnlineAdIndex() const { return _currentOnlineAdIndex; }
    // The record at `index`, or null (logged) for a bad index. The pointer lasts until the list
    // changes.
    const SavedVehicleData* Get_SavedVehicleData(int index) const;
    // The record of saved index `savedIndex` in the live handler: null, quietly, for a negative
    // index (a car that is not the player's) or when there is no handler; logged when the
    // index is past the list. How a car reads its own record.
    static const SavedVehicleData* RecordAt(int savedIndex);
    const std::vector<SavedVehicleData>& SavedVehicles() const { return _savedVehiclesData; }
    // Empty until Start, and when there is no data folder.
    const std::filesystem::path& SavePath() const { return _savePath; }
    // True when changes are not written (no data folder, or a damaged file could not be moved
    // aside).
    bool IsMemoryOnly() const { return _memoryOnly; }
    // How many times the file was written since this handler was created.
    int FileWriteCount() const { return _fileWriteCount; }

    // ---- Operations ----
    // Appends the car's record, writes the file and counts the purchase. Returns its index.
    int VehiclePurchased(const PurchasedVehicle& vehicle, int buyPrice);
    // The purchase of a car in the world (a seller's, or a test car): its record as it stands.
    int VehiclePurchased(Vehicle& vehicle, int buyPrice);
    // Removes the record (its ad and photos too), writes, and counts the sale.
    bool VehicleSold(int savedIndex, int soldFor);
    // The sale bay the car stands in (-1 none). Not written by itself: the sale it is part of,
    // or the next save, carries it.
    bool AssignVehicleBay(int savedIndex, int vehicleBayIndex);
    // Gives the car a new ad number and puts it on sale at `salePrice`; a car already on sale
    // keeps its live ad counted once and only takes the new price and value. Returns whether
    // the car was already on sale; false for a bad index (then nothing changes).
    bool OnlineAdPosted(int savedIndex, int salePrice, int currentMarketValue,
                        const std::optional<SaleSnapshot>& snapshot = std::nullopt);
    bool MarkVehicleForSale(int savedIndex, int salePrice, int currentMarketValue,
                            const std::optional<SaleSnapshot>& snapshot = std::nullopt);
    // A new price for a car on sale. Returns whether the price changed (the same price writes
    // nothing).
    bool UpdateOnlineAd(int savedIndex, int salePrice);
    // Takes the car off sale (its ad and photos too); works whether or not the car is placed.
    bool RemoveVehicleFromSale(int savedIndex, std::optional<glm::vec3> position = std::nullopt,
                               std::optional<float> heading = std::nullopt);
    // Adds the fee to the cost (saturating) and restores every part to 100.
    bool VehicleWasFixed(int savedIndex, int repairFee);
    // The hit points go to the first part of `partType`, else to the part at
    // `fallbackPartIndex` when there is one. Not written: the next save carries it. Returns
    // whether a part took them.
    bool VehiclePartWasDamaged(int savedIndex, VehiclePartType partType, int fallbackPartIndex,
                               int partHitPoint);
    // The pose is stored only for a car that is neither busy nor on sale; the fuel whenever
    // given.
    bool SaveVehiclePosAndRot(int savedIndex, glm::vec3 position, float heading, std::optional<float> fuel,
                              bool vehicleIsBusy, bool saveDataFile);
    void ResetSavedData();
    // Writes the whole list at once. False (logged, reported to SaveStatus) when it was not
    // written; the old file then stays.
    bool SaveDataToFile();
    // Why the last write failed, in plain words; empty after a write that succeeded.
    const std::string& SaveProblem() const { return _saveProblem; }

    // Tests only: the record itself, to arrange a state without the operations' side steps.
    SavedVehicleData* RecordForTests(int index);

    std::string_view TypeName() const override { return "SavedDataHandler"; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Migrates records saved by another build; none is needed yet.
    void BuildSpecificLogic() {}

private:
    // One operation in progress: the outermost one writes the file when it ends, once, if any
    // step asked for a write.
    class Change {
    public:
        explicit Change(SavedDataHandler& handler) : handler_(handler) { ++handler_._changeDepth; }
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        SavedDataHandler& handler_;
    };

    // Inside an operation the write waits for its end; otherwise it happens now.
    void SaveWhenDone();
    void LoadSavedData();
    // Reads the list; returns false when something had to be mended.
    bool ReadRecords(const nlohmann::json& list);
    // Moves a damaged file aside so that nothing overwrites it, starts empty and tells the
    // player which file was kept. Every damaged garage file goes aside through here.
    void SetAsideDamagedFile(const std::string& reason);
    void CompareBuildVersions();
    void ProcessData();
    bool CheckIndex(int savedIndex, std::string_view operation) const;
    void ApplyForSale(int savedIndex, int salePrice, int currentMarketValue,
                      const std::optional<SaleSnapshot>& snapshot);

    std::filesystem::path _savePath;
    std::vector<SavedVehicleData> _savedVehiclesData;
    int _total_onlineAds = 0;
    int _currentOnlineAdIndex = -1;
    engine::DataFolder* _dataFolder = nullptr;
    bool _loaded = false;
    bool _memoryOnly = false;
    int _changeDepth = 0;
    bool _writePending = false;
    int _fileWriteCount = 0;
    std::string _memoryOnlyReason;  // why a garage with a data folder is not written
    std::string _saveProblem;
};
