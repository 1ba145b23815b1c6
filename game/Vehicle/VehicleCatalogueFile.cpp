#include "Vehicle/VehicleCatalogueFile.h"

#include <fstream>
#include <set>
#include <sstream>

#include "General/Enums.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace {

constexpr const char* kLabel = "VehicleCatalogue";

const std::set<std::string, std::less<>> kMembers = {
    "vehicleName",     "manufacturerName",  "modelYear",
    "mileage",         "gearboxTypeManual", "maxSpeed",
    "torqueOutput",    "minRotation",       "maxRotation",
    "retailValue",     "minPriceDrop",      "maxPriceDrop",
    "crashedPriceTag", "perfectPriceTag",   "districtPriceDrop",
    "maxHaggleTries",  "cleanFee",          "restorePricePerPiece",
    "vehicleType",     "vehiclePriceTier",  "vehicleSubclass",
    "vehicleGroup"};

// Reads the members of one entry, noting what is wrong with them.
class MemberReader {
public:
    MemberReader(const nlohmann::json& json, std::vector<std::string>& problems)
        : json_(json), problems_(problems) {}

    void Int(const char* name, int& out) {
        const nlohmann::json* v = engine::FindMember(json_, name);
        std::optional<int> value = v != nullptr ? engine::json_detail::AsInteger<int>(*v) : std::nullopt;
        if (value)
            out = *value;
        else
            Missing(name, "a whole number");
    }
    void Float(const char* name, float& out) {
        const nlohmann::json* v = engine::FindMember(json_, name);
        if (v != nullptr && v->is_number()) {
            if (std::optional<float> value = engine::json_detail::AsFloat(v->get<double>())) {
                out = *value;
                return;
            }
        }
        Missing(name, "a number");
    }
    void Bool(const char* name, bool& out) {
        const nlohmann::json* v = engine::FindMember(json_, name);
        if (v != nullptr && v->is_boolean())
            out = v->get<bool>();
        else
            Missing(name, "true or false");
    }
    void Text(const char* name, std::string& out) {
        const nlohmann::json* v = engine::FindMember(json_, name);
        if (v != nullptr && v->is_string() && !v->get_ref<const std::string&>().empty())
            out = v->get<std::string>();
        else
            Missing(name, "a text");
    }
    void Range(const char* name, std::pair<float, float>& out) {
        const nlohmann::json* v = engine::FindMember(json_, name);
        if (v != nullptr && v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
            out = {static_cast<float>((*v)[0].get<double>()), static_cast<float>((*v)[1].get<double>())};
        } else {
            Missing(name, "a pair of numbers [low, high]");
        }
    }
    template <class E>
    void Enum(const char* name, E& out, bool required) {
        const nlohmann::json* v = engine::FindMember(json_, name);
        if (v == nullptr && !required) return;
        std::optional<E> value;
        if (v != nullptr && v->is_string()) value = EnumFromName<E>(v->get_ref<const std::string&>());
        if (value)
            out = *value;
        else
            Missing(name, "a name of " + std::string(name));
    }

private:
    void Missing(const char* name, const std::string& what) {
        problems_.push_back(std::string(name) + " must be " + what);
    }
    const nlohmann::json& json_;
    std::vector<std::string>& problems_;
};

std::vector<VehiclePartIntegrity> IntactParts() {
    std::vector<VehiclePartIntegrity> parts;
    for (const EnumEntry<VehiclePartType>& entry : EnumEntries<VehiclePartType>()) {
        parts.emplace_back(entry.value, VehiclePartIntegrity::kIntactHitPoints);
    }
    return parts;
}

void Report(const std::string& line, std::vector<std::string>* problems) {
    engine::Log::Write(kLabel, line);
    if (problems != nullptr) problems->push_back(line);
}

}  // namespace

bool VehicleCatalogueFile::Load(const std::filesystem::path& path, VehicleRegistryData& data,
                                std::vector<std::string>* problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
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
    const nlohmann::json* list = json ? engine::FindMember(*json, "vehicles") : nullptr;
    if (list == nullptr || !list->is_array()) {
        Report(source + ": not a catalogue (" + (json ? std::string("no \"vehicles\" list") : error) +
                   "); the catalogue is empty",
               problems);
        return false;
    }
    auto parts = std::make_shared<const std::vector<VehiclePartIntegrity>>(IntactParts());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const int index = static_cast<int>(i);
        VehicleRegistry entry;
        std::vector<std::string> entryProblems;
        ReadEntry((*list)[i], index, entry, entryProblems);
        if (entryProblems.empty()) entryProblems = CheckEntry(entry);
        entry.vehiclePartsIntegrity = parts;
        if (entryProblems.empty()) {
            entry.vehicleAssetReference =
                VehicleAssetReference(VehicleRegistryData::ParkedTemplateName(index),
                                      VehicleRegistryData::DrivableTemplateName(index));
        } else {
            for (const std::string& problem : entryProblems) {
                Report(source + ": vehicle " + std::to_string(index) + " (" + entry.DisplayName() +
                           "): " + problem + "; this vehicle cannot be placed",
                       problems);
            }
        }
        data.vehicleRegistries.push_back(std::move(entry));
    }
    data.RebuildIndexes();
    return true;
}

void VehicleCatalogueFile::ReadEntry(const nlohmann::json& json, int /*index*/, VehicleRegistry& entry,
                                     std::vector<std::string>& entryProblems) {
    if (!json.is_object()) {
        entryProblems.push_back("the entry is not an object");
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (kMembers.find(it.key()) == kMembers.end())
            entryProblems.push_back("unknown member \"" + it.key() + "\"");
    }
    MemberReader read(json, entryProblems);
    read.Text("vehicleName", entry.vehicleName);
    read.Text("manufacturerName", entry.manufacturerName);
    read.Int("modelYear", entry.modelYear);
    read.Int("mileage", entry.mileage);
    read.Bool("gearboxTypeManual", entry.gearboxTypeManual);
    read.Int("maxSpeed", entry.maxSpeed);
    read.Int("torqueOutput", entry.torqueOutput);
    read.Int("minRotation", entry.minRotation);
    read.Int("maxRotation", entry.maxRotation);
    read.Int("retailValue", entry.retailValue);
    read.Float("minPriceDrop", entry.minPriceDrop);
    read.Float("maxPriceDrop", entry.maxPriceDrop);
    read.Range("crashedPriceTag", entry.crashedPriceTag);
    read.Range("perfectPriceTag", entry.perfectPriceTag);
    read.Range("districtPriceDrop", entry.districtPriceDrop);
    read.Int("maxHaggleTries", entry.maxHaggleTries);
    read.Int("cleanFee", entry.cleanFee);
    read.Int("restorePricePerPiece", entry.restorePricePerPiece);
    read.Enum("vehicleType", entry.vehicleType, true);
    read.Enum("vehiclePriceTier", entry.vehiclePriceTier, true);
    read.Enum("vehicleSubclass", entry.vehicleSubclass, false);
    read.Enum("vehicleGroup", entry.vehicleGroup, false);
}

std::vector<std::string> VehicleCatalogueFile::CheckEntry(const VehicleRegistry& e) {
    std::vector<std::string> broken;
    auto rule = [&broken](bool holds, const char* text) {
        if (!holds) broken.emplace_back(text);
    };
    auto factorRange = [&rule](const VehicleRegistry::FactorRange& r, const char* text) {
        rule(r.first > 0.0f && r.first <= r.second && r.second <= 2.0f, text);
    };
    rule(e.vehicleType != VehicleType::none, "vehicleType must name a body style");
    rule(e.modelYear >= 1900 && e.modelYear <= 2100, "modelYear must lie in 1900..2100");
    rule(e.mileage >= 0, "mileage must not be negative");
    rule(e.maxSpeed > 0, "maxSpeed must be above 0");
    rule(e.torqueOutput > 0, "torqueOutput must be above 0");
    rule(e.minRotation > 0 && e.minRotation + 1500 < e.maxRotation,
         "minRotation must be above 0 and more than 1500 below maxRotation");
    rule(e.retailValue > 0, "retailValue must be above 0");
    rule(e.minPriceDrop > 0.0f && e.minPriceDrop < 1.0f, "minPriceDrop must lie between 0 and 1");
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
