/*
 * Turns a JSON list of colour strings into engine colours. Default goes through Load, which reads
 * the file's text and hands it to Parse. Problems go to the log and, when the caller passes a
 * list, into that list as well. A bad entry costs only itself, while an unreadable file or a
 * missing list gives an empty result.
 */
#include "Vehicle/VehiclePalette.h"

#include <fstream>
#include <sstream>

#include "General/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace {

void Report(const std::string& line, std::vector<std::string>* problems) {
    engine::Log::Write("VehiclePalette", line);
    if (problems != nullptr) problems->push_back(line);
}

}  // namespace

std::vector<engine::Color> VehiclePalette::Load(const std::filesystem::path& path,
                                                std::vector<std::string>* problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report(path.string() + ": cannot be read; cars keep their model's paint", problems);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.filename().string(), problems);
}

std::vector<engine::Color> VehiclePalette::Parse(const std::string& text, const std::string& source,
                                                 std::vector<std::string>* problems) {
    std::string error;
    std::optional<nlohmann::json> json = engine::ParseJson(text, &error);
    const nlohmann::json* list = json ? engine::FindMember(*json, "colors") : nullptr;
    // Tested before the reader is built, because the root object and its array are dereferenced
    // below without a check of their own.
    if (list == nullptr || !list->is_array()) {
        Report(source + ": not a palette (" + (json ? std::string("no \"colors\" list") : error) + ")",
               problems);
        return {};
    }
    engine::JsonReader reader("VehiclePalette", source, problems);
    std::optional<engine::JsonObject> root = reader.Root(*json);
    std::optional<engine::JsonArray> items = root->Array("colors");
    std::vector<engine::Color> colors;
    for (std::size_t i = 0; i < items->Size(); ++i) {
        std::optional<std::string> item = items->Read<std::string>(i);
        // Skipped entries leave no gap, so a colour's position in the result can differ from its
        // index in the file.
        if (!item) continue;
        if (std::optional<engine::Color> color = engine::Color::Parse(*item)) {
            colors.push_back(*color);
        } else {
            items->Complain(i, "\"" + *item + "\" is not \"#RRGGBB[AA]\"; left out");
        }
    }
    return colors;
}

const std::vector<engine::Color>& VehiclePalette::Default() {
    // Filled on the first call and kept for the rest of the run, so a load that failed is not
    // tried again.
    static const std::vector<engine::Color> palette = Load(GameAssets::File("vehicles/palette.json"));
    return palette;
}
