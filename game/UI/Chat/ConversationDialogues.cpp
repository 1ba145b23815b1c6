/*
 * Turns a JSON text into lists of chat lines and draws random lines from them. LoadDefault runs
 * through LoadFromFile into Parse, which takes each name from ListNames() as a JSON key and fills
 * the list that ListNamed finds for it. Every problem on the way is logged and costs only the
 * lines concerned, and Pick covers a list left empty.
 */
#include "UI/Chat/ConversationDialogues.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "General/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/JsonRecord.h"

namespace {

constexpr const char* kLabel = "ConversationDialogues";

}  // namespace

const std::array<std::string_view, 10>& ConversationDialogues::ListNames() {
    // The order is shared with the pointer array in ListNamed, and the strings double as the JSON
    // keys in Parse. Renaming one here changes which key the file must have.
    static const std::array<std::string_view, 10> names = {
        "vendor_start", "buyer_start", "start_dialogue", "buyer_ask_price", "vendor_give_price",
        "offer_price",  "haggle",      "haggle_accept",  "haggle_reject",   "haggle_new_offer"};
    return names;
}

ConversationDialogues::List* ConversationDialogues::ListNamed(std::string_view name) {
    // Pairs with ListNames() by index: "haggle" is found at 6, so lists[6] must be &haggle. A new
    // list needs the same position in both arrays.
    List* lists[] = {&vendor_start, &buyer_start, &start_dialogue, &buyer_ask_price, &vendor_give_price,
                     &offer_price,  &haggle,      &haggle_accept,  &haggle_reject,   &haggle_new_offer};
    for (std::size_t i = 0; i < ListNames().size(); ++i) {
        if (ListNames()[i] == name) return lists[i];
    }
    return nullptr;
}

const ConversationDialogues::List* ConversationDialogues::ListNamed(std::string_view name) const {
    // The cast drops const only to share the lookup, which takes addresses and writes nothing; the
    // result is const again.
    return const_cast<ConversationDialogues*>(this)->ListNamed(name);
}

ConversationDialogue ConversationDialogues::Pick(const List& list, engine::Random& random,
                                                 std::string_view listName) {
    if (list.empty()) {
        engine::Log::Write(kLabel, "no lines in " + std::string(listName) + "; an empty line is shown");
        return {};
    }
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

ConversationDialogues ConversationDialogues::Parse(const std::string& text, const std::string& source) {
    ConversationDialogues dialogues;
    std::string error;
    std::optional<nlohmann::json> json = engine::ParseJson(text, &error);
    // Well-formed JSON with another top level, such as an array, is refused too. The reason in
    // parentheses appears only when the parser gave one.
    if (!json || !json->is_object()) {
        engine::Log::Write(kLabel, source + " is not a JSON object" +
                                       (error.empty() ? "" : " (" + error + ")") + "; the chat has no lines");
        return dialogues;
    }
    engine::JsonReader reader(kLabel, source);
    std::optional<engine::JsonObject> root = reader.Root(*json);
    for (std::string_view name : ListNames()) {
        const std::string key(name);
        if (!root->Has(key.c_str())) {
            root->Complain(key.c_str(), "missing; the list stays empty");
            continue;
        }
        std::optional<engine::JsonArray> lines = root->Array(key.c_str());
        // Dereferenced without a check because the name comes from ListNames(), so ListNamed has a
        // match.
        List& list = *dialogues.ListNamed(name);
        for (std::size_t i = 0; lines && i < lines->Size(); ++i) {
            std::optional<engine::JsonObject> line = lines->Object(i);
            if (!line) continue;
            ConversationDialogue dialogue;
            std::optional<std::string> message = line->Need<std::string>("message");
            dialogue.localizedIndex_message =
                line->Read("localizedIndex_message", dialogue.localizedIndex_message);
            // An entry without a message is dropped whole, so three entries with one message
            // missing give a list of two.
            if (!message) continue;
            dialogue.message = *message;
            list.push_back(std::move(dialogue));
        }
    }
    return dialogues;
}

ConversationDialogues ConversationDialogues::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Write(kLabel, "cannot open " + path.string() + "; the chat has no lines");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only the file name goes along as the source, so Parse's log messages carry no directory.
    return Parse(text.str(), path.filename().string());
}

std::filesystem::path ConversationDialogues::DefaultPath() {
    return GameAssets::File("ui/conversation_dialogues.json");
}

ConversationDialogues ConversationDialogues::LoadDefault() { return LoadFromFile(DefaultPath()); }
