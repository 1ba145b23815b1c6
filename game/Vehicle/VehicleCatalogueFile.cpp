/*
 * Turns the catalogue's JSON text into the entries of VehicleRegistryData and decides which of
 * them may be placed in the world. Load fetches the text and hands it to Parse, which empties the
 * data, reads each list element through ReadEntry and then holds it against CheckEntry. The link
 * between these steps is the reader's running problem count: an entry gets template names only if
 * the count did not move while it was handled. The indexes are rebuilt once, after the last entry
 * is in.
 */
#include "Vehicle/VehicleCatalogueFile.h"

#include <fstream>
#include <sstream>

#include "General/Enums.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace {

constexpr const char* kLabel = "VehicleCatalogue";

// A text member that must be there and not be empty.
std::string RequireText(engine::JsonObject& in, const char* name) {
    // A missing or mistyped member leaves the optional empty, so the emptiness rule is skipped and
    // the caller gets an empty string.
    std::optional<std::string> text = in.Need<std::string>(name);
    if (text && text->empty()) in.Complain(name, "must not be empty");
    return text.value_or(std::string());
}

// Builds one record per VehiclePartType, each at kIntactHitPoints, so a part type added to the
// enum is covered without a change here.
std::vector<VehiclePartIntegrity> IntactParts() {
    std::vector<VehiclePartIntegrity> parts;
    for (const EnumEntry<VehiclePartType>& entry : EnumEntries<VehiclePartType>()) {
        parts.emplace_back(entry.value, VehiclePartIntegrity::kIntactHitPoints);
    }
    return parts;
}

// For failures met before a JsonReader exists to report them. The log line is written in either
// case; the list is optional and may be null.
void Report(const std::string& line, std::vector<std::string>* problems) {
    engine::Log::Write(kLabel, line);
    if (problems != nullptr) problems->push_back(line);
}

}  // namespace

bool VehicleCatalogueFile::Load(const std::filesystem::path& path, VehicleRegistryData& data,
                                std::vector<std::string>* problems) {
    // Binary mode keeps the platform from translating line ends, so the parser gets the file's
    // bytes as they are.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Cleared on this path too, or a failed load would leave the previous catalogue in the
        // caller's hands.
        data = VehicleRegistryData();
        Report(path.string() + ": cannot be read; the catalogue is empty", problems);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.filename().string(), data, problems);
}

bool VehicleCatalogueFile::Parse(const std::string& text, const std::string& source,
                                 VehicleRegistryData& data, std::vector<std::string>* problems) {
    data = VehicleRegistryData();
    std::string error;
    std::optional<nlohmann::json> json = engine::ParseJson(text, &error);
    // `list` points into `json`, which therefore has to outlive it. Text that did not parse also
    // gives null here, so one branch handles both failures; the message then picks the parser's
    // error or the missing list.
    const nlohmann::json* list = json ? engine::FindMember(*json, "vehicles") : nullptr;
    if (list == nullptr || !list->is_array()) {
        Report(source + ": not a catalogue (" + (json ? std::string("no \"vehicles\" list") : error) +
                   "); the catalogue is empty",
               problems);
        return false;
    }
    engine::JsonReader reader(kLabel, source, problems);
    // The check above has shown that the root holds a "vehicles" array, which is why both
    // optionals are used without a test.
    std::optional<engine::JsonObject> root = reader.Root(*json);
    std::optional<engine::JsonArray> vehicles = root->Array("vehicles");
    // A single read-only list is shared by all entries instead of being copied into each.
    auto parts = std::make_shared<const std::vector<VehiclePartIntegrity>>(IntactParts());
    for (std::size_t i = 0; i < vehicles->Size(); ++i) {
        const int index = static_cast<int>(i);
        // Problems add up over the whole file, so an entry is judged by the difference. With 2
        // problems from earlier entries, a missing cleanFee here makes it 3, and 3 != 2 bars this
        // entry alone.
        const int problemsBefore = reader.ProblemCount();
        VehicleRegistry entry;
        if (std::optional<engine::JsonObject> in = vehicles->Object(i)) {
            ReadEntry(*in, entry);
            in->WarnUnknown();
            // The number rules run only on an entry that was read without problems; otherwise a
            // member that failed to read would be reported again for the value left in its place.
            if (reader.ProblemCount() == problemsBefore) {
                for (const std::string& rule : CheckEntry(entry)) in->Complain(rule);
            }
        }
        entry.vehiclePartsIntegrity = parts;
        // Compared a second time because broken rules from CheckEntry have raised the count since
        // the test above.
        if (reader.ProblemCount() == problemsBefore) {
            entry.vehicleAssetReference =
                VehicleAssetReference(VehicleRegistryData::ParkedTemplateName(index),
                                      VehicleRegistryData::DrivableTemplateName(index));
        } else {
            vehicles->Complain(i, entry.DisplayName() + " cannot be placed");
        }
        // The list started empty and each pass adds one entry, so entry i lands at position i, the
        // same index its template names were made from.
        data.vehicleRegistries.push_back(std::move(entry));
    }
    data.RebuildIndexes();
    return true;
}

void VehicleCatalogueFile::ReadEntry(engine::JsonObject& in, VehicleRegistry& entry) {
    entry.vehicleName = RequireText(in, "vehicleName");
    entry.manufacturerName = RequireText(in, "manufacturerName");
    entry.modelYear = in.Require("modelYear", entry.modelYear);
    entry.mileage = in.Require("mileage", entry.mileage);
    entry.gearboxTypeManual = in.Require("gearboxTypeManual", entry.gearboxTypeManual);
    entry.maxSpeed = in.Require("maxSpeed", entry.maxSpeed);
    entry.torqueOutput = in.Require("torqueOutput", entry.torqueOutput);
    entry.minRotation = in.Require("minRotation", entry.minRotation);
    entry.maxRotation = in.Require("maxRotation", entry.maxRotation);
    entry.retailValue = in.Require("retailValue", entry.retailValue);
    entry.minPriceDrop = in.Require("minPriceDrop", entry.minPriceDrop);
    entry.maxPriceDrop = in.Require("maxPriceDrop", entry.maxPriceDrop);
    entry.crashedPriceTag = in.Require("crashedPriceTag", entry.crashedPriceTag);
    entry.perfectPriceTag = in.Require("perfectPriceTag", entry.perfectPriceTag);
    entry.districtPriceDrop = in.Require("districtPriceDrop", entry.districtPriceDrop);
    entry.maxHaggleTries = in.Require("maxHaggleTries", entry.maxHaggleTries);
    entry.cleanFee = in.Require("cleanFee", entry.cleanFee);
    entry.restorePricePerPiece = in.Require("restorePricePerPiece", entry.restorePricePerPiece);
    entry.vehicleType = in.RequireName("vehicleType", entry.vehicleType, EnumFromName<VehicleType>);
    entry.vehiclePriceTier =
        in.RequireName("vehiclePriceTier", entry.vehiclePriceTier, EnumFromName<VehiclePriceTier>);
    entry.vehicleSubclass =
        in.ReadName("vehicleSubclass", entry.vehicleSubclass, EnumFromName<VehicleSubclass>);
    entry.vehicleGroup = in.ReadName("vehicleGroup", entry.vehicleGroup, EnumFromName<VehicleGroups>);
}

// Goes through all the rules instead of stopping at the first broken one, so a single run shows
// everything to correct in an entry.
std::vector<std::string> VehicleCatalogueFile::CheckEntry(const VehicleRegistry& e) {
    std::vector<std::string> broken;
    auto rule = [&broken](bool holds, const char* text) {
        if (!holds) broken.emplace_back(text);
    };
    auto factorRange = [&rule](const VehicleRegistry::FactorRange& r, const char* text) {
        // Low may equal high, and 2 itself is allowed while 0 is not: (0.9, 1.1) and (1, 2) pass,
        // (1.2, 1.0) and (0, 1) fail.
        rule(r.first > 0.0f && r.first <= r.second && r.second <= 2.0f, text);
    };
    rule(e.vehicleType != VehicleType::none, "vehicleType must name a body style");
    rule(e.modelYear >= 1900 && e.modelYear <= 2100, "modelYear must lie in 1900..2100");
    rule(e.mileage >= 0, "mileage must not be negative");
    rule(e.maxSpeed > 0, "maxSpeed must be above 0");
    rule(e.torqueOutput > 0, "torqueOutput must be above 0");
    // The gap must be more than 1500, not equal to it: with minRotation 800, a maxRotation of 2300
    // fails and 2301 passes.
    rule(e.minRotation > 0 && e.minRotation + 1500 < e.maxRotation,
         "minRotation must be above 0 and more than 1500 below maxRotation");
    rule(e.retailValue > 0, "retailValue must be above 0");
    rule(e.minPriceDrop > 0.0f && e.minPriceDrop < 1.0f, "minPriceDrop must lie between 0 and 1");
    // Despite the names, maxPriceDrop is the smaller number: 0.6 passes with a minPriceDrop of
    // 0.9, while 0.9 with 0.6 or two equal values fail.
    rule(e.maxPriceDrop > 0.0f && e.maxPriceDrop < e.minPriceDrop,
         "maxPriceDrop must lie between 0 and minPriceDrop");
    factorRange(e.crashedPriceTag, "crashedPriceTag must be a range low <= high within (0, 2]");
    factorRange(e.perfectPriceTag, "perfectPriceTag must be a range low <= high within (0, 2]");
    factorRange(e.districtPriceDrop, "districtPriceDrop must be a range low <= high within (0, 2]");
    rule(e.maxHaggleTries >= 1, "maxHaggleTries must be at least 1");
    rule(e.cleanFee > 0, "cleanFee must be above 0");
    rule(e.restorePricePerPiece > 0, "restorePricePerPiece must be above 0");
    return broken;
}
