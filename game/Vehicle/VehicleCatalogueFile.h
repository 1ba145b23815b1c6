#pragma once
// VehicleCatalogueFile: reads the vehicle catalogue from its content file.
//
// The file is one JSON object: {"vehicles": [entry, ...]}, an entry's place in the list being
// its catalogue index. Every member of an entry is checked: a missing or mistyped member, an
// unknown member (a typo), or a number outside what the game can use (a price drop that is not
// below 1, a range whose low end is above its high end, rpm limits that leave no gear band...)
// is a problem. An entry with problems keeps its place, so the indices saves refer to never
// shift, but gets no templates: nothing places it. A file that cannot be read or is not such
// an object gives an empty catalogue. Every problem is logged under "VehicleCatalogue" and
// returned, so a content test can insist on none.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class VehicleRegistryData;
struct VehicleRegistry;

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
    static void ReadEntry(const nlohmann::json& json, int index, VehicleRegistry& entry,
                          std::vector<std::string>& entryProblems);
};
