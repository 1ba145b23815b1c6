/*
 * Turns the buyers' JSON into a BuyerContent that has at least one speech text whatever the input
 * was. LoadFromFile reads the file and hands its text to FromText, which parses it and fills the
 * fields; both report a total failure through Fallback. Default keeps one loaded copy for the
 * whole process.
 */
#include "AI_Bots/BuyerContent.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "General/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace {

constexpr const char* kFallbackText = "Nice car!";

// Adds the plain text only when the list is empty, so texts already read are kept.
void Fallback(BuyerContent& content, const std::string& why) {
    engine::Log::Write(BuyerContent::kLabel, why);
    content.problems.push_back(why);
    if (content.speechTexts.empty()) content.speechTexts.push_back({kFallbackText, -1});
}

}  // namespace

BuyerContent BuyerContent::FromText(const std::string& text, const std::string& source) {
    BuyerContent content;
    std::string error;
    std::optional<nlohmann::json> json = engine::ParseJson(text, &error);
    if (!json) {
        Fallback(content, source + " is not valid JSON (" + error + "); buyers bid the market value");
        return content;
    }
    {
        engine::JsonReader reader(kLabel, source, &content.problems);
        std::optional<engine::JsonObject> root = reader.Root(*json);
        if (root) {
            if (std::optional<engine::JsonObject> ranges = root->Object("expenseRanges")) {
                content.expenseRanges = BuyerExpenseRanges::FromJson(*ranges);
            } else {
                root->Complain("expenseRanges", "missing; buyers bid the market value");
            }
            std::optional<engine::JsonArray> texts = root->Array("speechTexts");
            for (std::size_t i = 0; texts && i < texts->Size(); ++i) {
                std::optional<engine::JsonObject> entry = texts->Object(i);
                if (!entry) continue;
                BuyerSpeechTexts speech;
                speech.mainText = entry->Require("mainText", std::string());
                speech.localizedString_text = entry->Read("localizedString_text", -1);
                // An entry with an empty mainText is dropped: two entries, one of them blank, give
                // one text.
                if (!speech.mainText.empty()) content.speechTexts.push_back(std::move(speech));
            }
            content.reactionSeconds =
                root->Read("reactionSeconds", kDefaultReactionSeconds, engine::JsonRange<float>{0.1f, 30.0f});
        }
    }
    // Also reached when the root is not an object; the price table then stays empty.
    if (content.speechTexts.empty()) Fallback(content, source + ": no speech texts; one plain text is used");
    return content;
}

BuyerContent BuyerContent::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        BuyerContent content;
        Fallback(content, "cannot open " + path.string() + "; buyers bid the market value");
        return content;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path.filename().string());
}

std::filesystem::path BuyerContent::DefaultPath() { return GameAssets::File("buyers/buyers.json"); }

const BuyerContent& BuyerContent::Default() {
    // Built on the first call and then kept, so a failed load also lasts for the rest of the run,
    // and references handed out stay valid.
    static const BuyerContent content = LoadFromFile(DefaultPath());
    return content;
}
