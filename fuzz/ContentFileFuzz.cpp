// Fuzz targets: the content files (catalogue, palette, level rewards, world layout), one target
// each, chosen when the file is compiled (FUZZ_CONTENT_FILE). Whatever the bytes, reading
// never crashes, a parsed document writes and reads back as itself, and what the reader keeps
// obeys the reader's own rules.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GameProgression/LevelUpRewardsConfig.h"
#include "Location/WorldLayout.h"
#include "Vehicle/VehicleCatalogueFile.h"
#include "Vehicle/VehiclePalette.h"
#include "Vehicle/VehicleRegistryData.h"

// Each target calls one of these; the others are compiled in but unused.
namespace {

[[maybe_unused]] void Catalogue(const std::string& text) {
    VehicleRegistryData data;
    std::vector<std::string> problems;
    if (!VehicleCatalogueFile::Parse(text, "catalogue.json", data, &problems)) return;
    for (const VehicleRegistry& entry : data.vehicleRegistries) (void)VehicleCatalogueFile::CheckEntry(entry);
    for (int i = -1; i <= data.Count(); ++i) (void)data.Get(i, "fuzz");
}

[[maybe_unused]] void Palette(const std::string& text) {
    std::vector<std::string> problems;
    for (const engine::Color& color : VehiclePalette::Parse(text, "palette.json", &problems)) {
        for (float channel : {color.r, color.g, color.b, color.a})
            fuzz::Check(channel >= 0.0f && channel <= 1.0f, "a palette channel outside 0..1");
    }
}

[[maybe_unused]] void Rewards(const std::string& text) {
    std::optional<nlohmann::json> json = engine::ParseJson(text, nullptr);
    if (!json) return;
    const LevelUpRewardsConfig config = LevelUpRewardsConfig::FromJson(*json, "level_rewards.json");
    for (Regions region : {Regions::Garage, Regions::District, Regions::Downtown})
        (void)config.Get_UnlockLevelForRegion(region);
    for (int type = 0; type <= static_cast<int>(RewardDefinition::RewardType::CarCarrier); ++type)
        (void)config.Get_UnlockInfoForRewardType(static_cast<RewardDefinition::RewardType>(type));
}

[[maybe_unused]] void World(const std::string& text) {
    WorldLayout layout;
    if (!layout.Parse(text, "world.json")) return;
    (void)layout.TemplateNames();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(fuzz::Text(data, size));
    if (std::optional<nlohmann::json> document = engine::ParseJson(text, nullptr))
        fuzz::CheckRoundTrip(*document);
    FUZZ_CONTENT_FILE(text);
    return 0;
}
