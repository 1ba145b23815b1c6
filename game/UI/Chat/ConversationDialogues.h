#pragma once
// ConversationDialogues: the chat's lines, read from "ui/conversation_dialogues.json". Ten
// lists in a fixed order; the chat shows lines from seven of them (the other three are carried
// for later use). Lines are written for either role: `vendor_*` is said by whoever sells,
// `buyer_ask_price` by whoever buys, `offer_price` by both. A "$" in a line stands for the price.
//
// A missing or damaged file logs and leaves the lists empty; an empty list gives an empty line
// (logged), so the chat goes on.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

struct ConversationDialogue {
    std::string message;
    int localizedIndex_message = -1;  // reserved for localisation
};

class ConversationDialogues {
public:
    using List = std::vector<ConversationDialogue>;

    List vendor_start;
    List buyer_start;
    List start_dialogue;
    List buyer_ask_price;
    List vendor_give_price;
    List offer_price;
    List haggle;
    List haggle_accept;
    List haggle_reject;
    List haggle_new_offer;

    // The ten list names in their order.
    static const std::array<std::string_view, 10>& ListNames();
    List* ListNamed(std::string_view name);
    const List* ListNamed(std::string_view name) const;

    // A line drawn uniformly from `list`; an empty line (logged with `listName`) when empty.
    static ConversationDialogue Pick(const List& list, engine::Random& random, std::string_view listName);

    static ConversationDialogues Parse(const std::string& text, const std::string& source);
    static ConversationDialogues LoadFromFile(const std::filesystem::path& path);
    static std::filesystem::path DefaultPath();
    static ConversationDialogues LoadDefault();
};
