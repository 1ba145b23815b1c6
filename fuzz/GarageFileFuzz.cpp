// Fuzz target: the saved garage file. Whatever the bytes, reading never crashes; every record
// read, written and read again is the same record, read without mending, and its kept values
// stay kept.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "General/SavedVehicleData.h"

// Feeds arbitrary bytes to the reader of saved vehicles and aborts when a record does not survive
// being written and read again. Input that is not JSON, or whose root is not an array, ends early,
// and elements that are not objects are skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::optional<nlohmann::json> list = engine::ParseJson(fuzz::Text(data, size), nullptr);
    if (!list) return 0;
    fuzz::CheckRoundTrip(*list);
    if (!list->is_array()) return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& element = (*list)[i];
        if (!element.is_object()) continue;
        const std::string where = "record " + std::to_string(i);
        bool mended = false;
        const SavedVehicleData record = SavedVehicleData::FromJson(element, where, &mended);
        fuzz::Check(record.IsPlaceable() == record.keptMembers.empty(),
                    "IsPlaceable disagrees with keptMembers");
        fuzz::Check(record.onlineAdIndex >= -1 && record.onlineAdIndex <= SavedVehicleData::kMaxOnlineAdIndex,
                    "an ad number outside its bound was read");

        const std::string text = engine::DumpCompact(record.ToJson(where));
        std::optional<nlohmann::json> written = engine::ParseJson(text, nullptr);
        fuzz::Check(written.has_value() && written->is_object(), "a written record does not parse:", text);
        bool mendedAgain = false;
        const SavedVehicleData again = SavedVehicleData::FromJson(*written, where, &mendedAgain);
        // The first read may mend damaged input. The second gets the writer's own output, so
        // mending there would mean that writer and reader disagree.
        fuzz::Check(!mendedAgain, "a written record needs mending when read:", text);
        fuzz::Check(again == record, "a written record reads back as another record:", text);
        // Comparing the texts as well catches differences that the record's own equality does not
        // look at.
        fuzz::Check(engine::DumpCompact(again.ToJson(where)) == text,
                    "writing a record twice gives two texts:", text);
    }
    return 0;
}
