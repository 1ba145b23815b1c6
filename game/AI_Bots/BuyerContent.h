#pragma once
// BuyerContent: the buyers' content, read from assets/buyers/buyers.json with the one content
// reader: the price table (BuyerExpenseRanges), the speech bubble's texts and the length of the
// "Deal" and "NoDeal" reactions. A file that cannot be read leaves an empty table and one
// fallback text, logged; each bad value is logged with its JSON path and keeps its default.

#include <filesystem>
#include <string>
#include <vector>

#include "AI_Bots/BuyerExpenseRanges.h"

struct BuyerSpeechTexts {
    std::string mainText;
    int localizedString_text = -1;  // not used
};

struct BuyerContent {
    static constexpr const char* kLabel = "BuyerContent";
    static constexpr float kDefaultReactionSeconds = 2.4f;

    BuyerExpenseRanges expenseRanges;
    std::vector<BuyerSpeechTexts> speechTexts;
    // Seconds of game time one play of a "Deal" or "NoDeal" reaction takes.
    float reactionSeconds = kDefaultReactionSeconds;
    // Every complaint met while reading, as logged.
    std::vector<std::string> problems;

    static BuyerContent LoadFromFile(const std::filesystem::path& path);
    static BuyerContent FromText(const std::string& text, const std::string& source);
    static std::filesystem::path DefaultPath();
    // The shipped content, read once.
    static const BuyerContent& Default();
};
