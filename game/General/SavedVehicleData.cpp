/*
 * Turns one car record, with its position and part list, into JSON for the garage file and back,
 * and converts paint colours to and from eight hex digits. Reading does not stop at a bad value:
 * the member gets a fallback, a line goes to the log and the rest is still read. Most such losses
 * also raise the caller's `mended` flag, while a bad index is kept as text in `keptMembers` and
 * leaves the flag alone. Writing fills in the fields first and puts the kept texts over them last,
 * so those members return to the file as they were found.
 */
#include "General/SavedVehicleData.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace {

constexpr std::string_view kLabel = "SavedDataHandler";

// For values that are lost on reading. The flag is only ever raised, so a caller can pass the same
// one for several records and test it once at the end; null means the caller does not ask.
void Problem(std::string_view where, const std::string& what, bool* mended) {
    engine::Log::Write(kLabel, std::string(where) + ": " + what);
    if (mended != nullptr) *mended = true;
}

std::string TypeOf(const nlohmann::json& value) { return value.type_name(); }

// The value's text for a log line, cut short when long.
std::string Preview(const nlohmann::json& value) { return engine::PreviewJson(value); }

// An index member that must be a whole number in low..high. Missing or null gives the default;
// anything else is kept in `data.keptMembers` as the file holds it, logged, and read as -1.
int ReadIndex(const nlohmann::json& json, const char* name, int defaultValue, int low, int high,
              std::string_view where, SavedVehicleData& data) {
    // Looked up in the raw JSON instead of through the record's reader, so a bad index does not
    // add to the reader's problem count and the file is not treated as mended.
    const nlohmann::json* value = engine::FindMember(json, name);
    if (value == nullptr) return defaultValue;
    // Both ends belong to the range: with low at -1, a stored -1 is returned as a normal value,
    // while -2 goes on to be logged and kept.
    if (std::optional<int> index = engine::JsonAs<int>(*value); index && *index >= low && *index <= high)
        return *index;
    engine::Log::Write(kLabel, std::string(where) + ": /" + name + ": " + Preview(*value) +
                                   " is not one of the whole numbers " + std::to_string(low) + ".." +
                                   std::to_string(high) + "; kept in the file, the car is not placed");
    // Without this entry the next save would replace the file's value with the -1 returned here.
    data.keptMembers.push_back({name, engine::DumpCompact(*value)});
    return -1;
}

// The float as the file may hold it: NaN and infinities become 0.0 (logged).
float Writable(float value, std::string_view where, std::string_view member) {
    // JSON has no NaN or infinity, and nlohmann would write null for them, which reads back as the
    // member's default; a plain 0.0 keeps the member a number.
    if (std::isfinite(value)) return value;
    engine::Log::Write(kLabel, std::string(where) + ": " + std::string(member) + " is " +
                                   (std::isnan(value) ? "NaN" : "infinite") + ", written as 0.0");
    return 0.0f;
}

// A bool, int or float member of the record; missing or null gives the default quietly, the
// wrong type (or a number out of range) gives it with a log line naming the member's path
// ("record 2: /vehiclePosition/x_value: expected a number, found \"a\"").
template <class T>
T ReadValue(engine::JsonObject& record, const char* name, T defaultValue) {
    return record.Read(name, defaultValue);
}

// A reader for one record: unknown members are kept quiet (a later build may add some).
struct RecordReader {
    RecordReader(const nlohmann::json& json, std::string_view where)
        : reader(std::string(kLabel), std::string(where)), record(reader, json, "", true) {}
    // Tells `mended` when a value could not be read.
    void Report(bool* mended) const {
        // Looks at the count as it stands now, so it has to be called after the last read.
        if (reader.ProblemCount() > 0 && mended != nullptr) *mended = true;
    }
    // Declared before `record`, because members are built in declaration order and `record` is
    // constructed from this reader.
    engine::JsonReader reader;
    engine::JsonObject record;
};

// Takes an object that is already open, so a position standing alone and one nested in a car
// record are read by the same code. A missing axis becomes 0.
VehiclePosition ReadPosition(engine::JsonObject& in) {
    VehiclePosition position;
    position.x_value = ReadValue(in, "x_value", 0.0f);
    position.y_value = ReadValue(in, "y_value", 0.0f);
    position.z_value = ReadValue(in, "z_value", 0.0f);
    return position;
}

VehiclePartIntegrity ReadPart(engine::JsonObject& in, std::string_view where) {
    VehiclePartIntegrity part;
    const int type = ReadValue(in, "vehiclePartType", static_cast<int>(part.vehiclePartType));
    part.vehiclePartType = static_cast<VehiclePartType>(type);
    // Logged directly and not through Problem: nothing is lost, so an unknown part type does not
    // mark the file as mended.
    if (FindEnumEntry(part.vehiclePartType) == nullptr) {
        // Kept: a later build may know the part.
        engine::Log::Write(kLabel, std::string(where) + ": unknown vehiclePartType " + std::to_string(type) +
                                       " kept as it is");
    }
    part.hitPoints = ReadValue(in, "hitPoints", part.hitPoints);
    return part;
}

// Gives 0..15 for a digit in either case, so 'c' and 'C' are both 12, and -1 for any other
// character, which ColorFromHex tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- VehiclePosition

void VehiclePosition::SaveVehiclePosition(glm::vec3 position) {
    x_value = position.x;
    y_value = position.y;
    z_value = position.z;
}

nlohmann::ordered_json VehiclePosition::ToJson(std::string_view where) const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["x_value"] = Writable(x_value, where, "vehiclePosition.x_value");
    json["y_value"] = Writable(y_value, where, "vehiclePosition.y_value");
    json["z_value"] = Writable(z_value, where, "vehiclePosition.z_value");
    return json;
}

VehiclePosition VehiclePosition::FromJson(const nlohmann::json& json, std::string_view where, bool* mended) {
    RecordReader in(json, where);
    VehiclePosition position = ReadPosition(in.record);
    in.Report(mended);
    return position;
}

// ---------------------------------------------------------------- VehiclePartIntegrity

nlohmann::ordered_json VehiclePartIntegrity::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["vehiclePartType"] = static_cast<int>(vehiclePartType);
    json["hitPoints"] = hitPoints;
    return json;
}

VehiclePartIntegrity VehiclePartIntegrity::FromJson(const nlohmann::json& json, std::string_view where,
                                                    bool* mended) {
    RecordReader in(json, where);
    VehiclePartIntegrity part = ReadPart(in.record, where);
    in.Report(mended);
    return part;
}

// ---------------------------------------------------------------- SavedVehicleData

nlohmann::ordered_json SavedVehicleData::ToJson(std::string_view where) const {
    // The ordered JSON type keeps members in the order they are added, so the order of these lines
    // is the order in the file.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["vehicleRegistryIndex"] = vehicleRegistryIndex;
    json["vehicleBayIndex"] = vehicleBayIndex;
    json["onlineAdIndex"] = onlineAdIndex;
    json["totalCost"] = totalCost;
    json["currentMarketValue"] = currentMarketValue;
    json["salePrice"] = salePrice;
    json["dirtyValue"] = dirtyValue;
    json["vehicleWasRepaired"] = vehicleWasRepaired;
    json["vehicleWasWashed"] = vehicleWasWashed;
    json["yEulerAngle"] = Writable(yEulerAngle, where, "yEulerAngle");
    json["fuelAmount"] = Writable(fuelAmount, where, "fuelAmount");
    // No colour is written as null, which FromJson reads as none again without a log line.
    // Position and parts follow the same rule.
    json["currentColor"] = currentColor ? nlohmann::ordered_json(*currentColor) : nlohmann::ordered_json();
    json["vehiclePosition"] = vehiclePosition ? vehiclePosition->ToJson(where) : nlohmann::ordered_json();
    // An empty list and no list stay different: the first is written as [], the second as null,
    // and FromJson restores each as it was.
    if (vehiclePartsIntegrity) {
        nlohmann::ordered_json parts = nlohmann::ordered_json::array();
        for (const VehiclePartIntegrity& part : *vehiclePartsIntegrity) parts.push_back(part.ToJson());
        json["vehiclePartsIntegrity"] = std::move(parts);
    } else {
        json["vehiclePartsIntegrity"] = nullptr;
    }
    // Has to come after the fields, since it overwrites them. A vehicleRegistryIndex stored as
    // "abc" was read as -1, so -1 is set above and "abc" replaces it here. A kept entry wins for
    // as long as it is in the list, so a new value given to that field does not reach the file
    // until the entry is gone.
    for (const KeptMember& kept : keptMembers) {
        // The text came from a parsed value, so it parses; should it not, null is written.
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(kept.json, nullptr, false);
        json[kept.name] = value.is_discarded() ? nlohmann::ordered_json() : std::move(value);
    }
    return json;
}

SavedVehicleData SavedVehicleData::FromJson(const nlohmann::json& json, std::string_view where,
                                            bool* mended) {
    SavedVehicleData data;
    RecordReader in(json, where);
    engine::JsonObject& record = in.record;
    // The range is that of int itself, so the range test rejects nothing here; only a value that
    // JsonAs<int> cannot deliver is kept and read as -1.
    data.vehicleRegistryIndex =
        ReadIndex(json, "vehicleRegistryIndex", data.vehicleRegistryIndex, std::numeric_limits<int>::min(),
                  std::numeric_limits<int>::max(), where, data);
    data.vehicleBayIndex = ReadValue(record, "vehicleBayIndex", data.vehicleBayIndex);
    // Here -1 is a valid stored value, so it passes without a log line or a kept entry.
    data.onlineAdIndex =
        ReadIndex(json, "onlineAdIndex", data.onlineAdIndex, -1, kMaxOnlineAdIndex, where, data);
    data.totalCost = ReadValue(record, "totalCost", data.totalCost);
    data.currentMarketValue = ReadValue(record, "currentMarketValue", data.currentMarketValue);
    data.salePrice = ReadValue(record, "salePrice", data.salePrice);
    data.dirtyValue = ReadValue(record, "dirtyValue", data.dirtyValue);
    data.vehicleWasRepaired = ReadValue(record, "vehicleWasRepaired", data.vehicleWasRepaired);
    data.vehicleWasWashed = ReadValue(record, "vehicleWasWashed", data.vehicleWasWashed);
    data.yEulerAngle = ReadValue(record, "yEulerAngle", data.yEulerAngle);
    data.fuelAmount = ReadValue(record, "fuelAmount", data.fuelAmount);

    if (const nlohmann::json* color = engine::FindMember(json, "currentColor")) {
        // The type is tested first because get_ref throws when the value is not a string.
        if (!color->is_string()) {
            Problem(where, "currentColor holds a " + TypeOf(*color) + ", read as none", mended);
        } else if (!ColorFromHex(color->get_ref<const std::string&>())) {
            Problem(where, "currentColor " + Preview(*color) + " is not 8 hex digits, read as none", mended);
        } else {
            std::string hex = color->get<std::string>();
            // Lower case is accepted but stored in the form ColorToHex produces, so "ff8000ff"
            // becomes "FF8000FF". This does not count as mending.
            for (char& c : hex) {
                if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
            }
            data.currentColor = std::move(hex);
        }
    }

    if (const nlohmann::json* position = engine::FindMember(json, "vehiclePosition")) {
        // The dereference below relies on this test. It also sends a wrong type through Problem,
        // leaving the position as none and the rest of the record intact.
        if (position->is_object()) {
            std::optional<engine::JsonObject> member = record.Object("vehiclePosition");
            data.vehiclePosition = ReadPosition(*member);
        } else {
            Problem(where, "vehiclePosition holds a " + TypeOf(*position) + ", read as none", mended);
        }
    }

    if (const nlohmann::json* parts = engine::FindMember(json, "vehiclePartsIntegrity")) {
        if (parts->is_array()) {
            // Created before the loop, so an empty array gives an empty list and not none.
            data.vehiclePartsIntegrity.emplace();
            std::optional<engine::JsonArray> list = record.Array("vehiclePartsIntegrity");
            for (std::size_t i = 0; i < parts->size(); ++i) {
                const nlohmann::json& part = (*parts)[i];
                if (part.is_object()) {
                    // `list` is opened on the same array as `parts`, so `i` means the same element
                    // in both.
                    std::optional<engine::JsonObject> element = list->Object(i);
                    data.vehiclePartsIntegrity->push_back(ReadPart(*element, where));
                } else {
                    // Later parts move up when one is skipped: from [part, 5, part] the last one
                    // lands at position 1, not 2.
                    Problem(where,
                            "vehiclePartsIntegrity[" + std::to_string(i) + "] holds a " + TypeOf(part) +
                                ", skipped",
                            mended);
                }
            }
        } else {
            Problem(where, "vehiclePartsIntegrity holds a " + TypeOf(*parts) + ", read as none", mended);
        }
    }
    // Covers the values read through `record`; the colour, position and part list problems above
    // have raised the flag themselves.
    in.Report(mended);
    return data;
}

// Writes two digits per channel, channel 0 first, so the result always has the eight characters
// ColorFromHex asks for.
std::string SavedVehicleData::ColorToHex(glm::vec4 color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(8);
    for (int channel = 0; channel < 4; ++channel) {
        float value = color[channel];
        // The test is negated because every comparison with NaN is false. With the upper limit
        // below, the byte stays in 0..255 and both digit lookups stay inside kDigits.
        if (!(value > 0.0f))  // NaN too
            value = 0.0f;
        if (value > 1.0f) value = 1.0f;
        // Rounds to the nearest step: 0.5 gives 127.5, which becomes 128 and is written as "80".
        const int byte = static_cast<int>(std::lround(value * 255.0f));
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// Returns a colour only when all eight characters are hex digits. The length must match exactly,
// so a leading '#' makes the text invalid.
std::optional<glm::vec4> SavedVehicleData::ColorFromHex(std::string_view hex) {
    if (hex.size() != 8) return std::nullopt;
    glm::vec4 color;
    for (int channel = 0; channel < 4; ++channel) {
        // Channel 1 takes characters 2 and 3, channel 3 takes 6 and 7; the length test above keeps
        // these inside the text.
        const int high = HexDigit(hex[static_cast<std::size_t>(channel) * 2]);
        const int low = HexDigit(hex[static_cast<std::size_t>(channel) * 2 + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "80" is 8 * 16 + 0 = 128, giving about 0.502. ColorToHex rounds that back to 128, so a
        // stored colour does not drift over repeated loads and saves.
        color[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}
