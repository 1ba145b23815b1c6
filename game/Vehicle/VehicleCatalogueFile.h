#pragma once
// VehicleCatalogueFile: reads the vehicle catalogue from its content file.
//
// The file is one JSON object: {"vehicles": [entry, ...]}, an entry's place in the list being
// its catalogue index. Every member of an entry is checked: a missing or mistyped member, an
// unknown member (a typo), or a number outside what the game can use (a price drop that is not
// below 1, a range whose low end is above its high end, rpm limits that leave no gear band...)
// is a problem. An entry with problems keeps its place, so the indices saves refer to never
// shift, but gets no templates: nothing places it. A file that cannot be read or is not such
// an object gives an empty catalogue. Every problem is logged under "VehicleCatalogue" with
// the file and the JSON path ("catalogue.json: /vehicles/3/cleanFee: missing, ...") and
// returned, so a content test can insist on none.

#include <filesystem>
#include <string>
#include <vector>

class VehicleRegistryData;
struct VehicleRegistry;
namespace engine {
class JsonObject;
}

class VehicleCatalogueFile {
public:
    // Replaces `data` with the file's catalogue. False when the file gave no catalogue at all.
    static bool Load(const std::filesystem::path& path, VehicleRegistryData& data,
                     std::vector<std::string>* problems = nullptr);
    // The same from text; `source` names it in log lines.
    static bool Parse(const std::string& text, const std::string& source, VehicleRegistryData& data,
                      std::vector<std::string>* problems = nullptr);
    // The rules an entry's numbers must keep; one text per broken rule.
    static std::vector<std::string> CheckEntry(const VehicleRegistry& entry);

private:
    static void ReadEntry(engine::JsonObject& in, VehicleRegistry& entry);
};
