// The chat's lines: the price written into a line, and the shipped dialogue lists.

#include <gtest/gtest.h>

#include <filesystem>

#include "UI/Chat/ChatBubble.h"
#include "UI/Chat/ConversationDialogues.h"
#include "engine/core/Random.h"
#include "support/LogCatcher.h"

namespace {

// Holds the chat's price formatting and dialogue loading to their exact text. The price cases call
// PriceText directly; the list cases build ConversationDialogues from the default data or from
// inline JSON and read the lists by name or by field. Complaints are checked through a LogCatcher,
// which has to exist before the call whose log lines it catches.
TEST(ChatLines, EveryDollarBecomesTheMoneyIconAndTheGreenAmountOnOneLine) {
    struct Case {
        const char* line;
        int offer;
        const char* shown;
    };
    const std::string p = "<nobr><sprite=0> <color=#61FF00>12,500</color></nobr>";
    // An offer of 0 means there is no price to write, so the sign stays as it is.
    const Case cases[] = {
        {"It's yours for $.", 12500, "It's yours for <nobr><sprite=0> <color=#61FF00>12,500</color></nobr>."},
        {"$ or $?", 12500, ""},
        {"No price here.", 12500, "No price here."},
        {"Still $ as written", 0, "Still $ as written"},
        {"$", 1000000, "<nobr><sprite=0> <color=#61FF00>1,000,000</color></nobr>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The empty text in the table is only a marker: both signs of "$ or $?" must be replaced,
        // so the expected line is built from two copies of p.
        const std::string expected = std::string(c.line) == "$ or $?" ? p + " or " + p + "?" : c.shown;
        EXPECT_EQ(ChatBubble::PriceText(c.line, c.offer), expected);
    }
}

TEST(ChatLines, TheShippedListsComeInOrderAndTheUsedOnesHaveSeveralLines) {
    const auto& names = ConversationDialogues::ListNames();
    const std::vector<std::string_view> order = {
        "vendor_start", "buyer_start", "start_dialogue", "buyer_ask_price", "vendor_give_price",
        "offer_price",  "haggle",      "haggle_accept",  "haggle_reject",   "haggle_new_offer"};
    // Compared as a sequence, so adding, dropping or moving a list name means changing this order
    // too.
    ASSERT_EQ(std::vector<std::string_view>(names.begin(), names.end()), order);
    enginetest::LogCatcher log;
    const ConversationDialogues dialogues = ConversationDialogues::LoadDefault();
    EXPECT_TRUE(log.lines.empty()) << log.All();
    for (const char* used : {"vendor_start", "buyer_ask_price", "vendor_give_price", "offer_price",
                             "haggle_accept", "haggle_reject", "haggle_new_offer"}) {
        SCOPED_TRACE(used);
        EXPECT_GE(dialogues.ListNamed(used)->size(), 3u);
    }
    // The lines that name a price carry one; the acceptance is said with or without a price.
    for (const char* priced : {"vendor_give_price", "offer_price", "haggle_reject", "haggle_new_offer"}) {
        for (const ConversationDialogue& line : *dialogues.ListNamed(priced))
            EXPECT_NE(line.message.find('$'), std::string::npos) << priced << ": " << line.message;
    }
    for (const ConversationDialogue& line : dialogues.haggle_accept)
        EXPECT_EQ(line.message.find('$'), std::string::npos) << line.message;
    // Either side says them, so no line names a role.
    for (std::string_view name : names) {
        for (const ConversationDialogue& line : *dialogues.ListNamed(name)) {
            // The search also matches inside longer words: a line with "dealership" would fail on
            // "dealer".
            for (const char* role : {"seller", "buyer", "customer", "dealer"})
                EXPECT_EQ(line.message.find(role), std::string::npos) << name << ": " << line.message;
        }
    }
}

TEST(ChatLines, AnEmptyListGivesAnEmptyLineAndALogLine) {
    engine::Random random(5);
    enginetest::LogCatcher log;
    // The third argument turns up in the complaint, so the log tells which list was empty.
    const ConversationDialogue line = ConversationDialogues::Pick({}, random, "haggle_accept");
    EXPECT_TRUE(line.message.empty());
    EXPECT_TRUE(log.Contains("ConversationDialogues", "no lines in haggle_accept")) << log.All();
}

TEST(ChatLines, AMissingListIsComplainedAboutAndTheOthersStay) {
    enginetest::LogCatcher log;
    // An absent list is left empty, and the complaint joins the source name to the list's path.
    const ConversationDialogues d = ConversationDialogues::Parse(
        R"({"vendor_start":[{"message":"Hi"}],"offer_price":[{"message":"$?"}]})", "lines.json");
    EXPECT_EQ(d.vendor_start.size(), 1u);
    EXPECT_EQ(d.offer_price.size(), 1u);
    EXPECT_TRUE(d.haggle_accept.empty());
    EXPECT_TRUE(log.Contains("lines.json: /haggle_accept")) << log.All();
    enginetest::LogCatcher damaged;
    // Text that is not JSON must give empty lists and a log line, with no exception reaching the
    // caller.
    EXPECT_TRUE(ConversationDialogues::Parse("{not json", "bad.json").vendor_start.empty());
    EXPECT_TRUE(damaged.Contains("bad.json")) << damaged.All();
}

}  // namespace
