/*
 * Plays the price talk between the player and the deal's partner in a column of pooled bubbles.
 * Start finds the partner, sets the buttons for buying or selling, and then either runs a timed
 * routine for a new talk or replays the lines kept in the partner's Conversation. New lines pass
 * through AddDialogue, which shows them and appends them to that Conversation so a later opening
 * can restore them. The routines pause after WaitForPlayerResponse until ResumeConversation clears
 * _waitForInteraction.
 */
#include "UI/Chat/ChatView.h"

#include <algorithm>

#include "AI_Bots/AI.h"
#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "General/SalePurchaseHandler.h"
#include "General/SavedVehicleData.h"
#include "UI/Chat/ChatBubble.h"
#include "UI/Chat/ConversationDialogues.h"
#include "Vehicle/Vehicle.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

void Show(engine::UIButton* button, bool shown) {
    if (button != nullptr) button->GetObject().SetActive(shown);
}

// The sale price of the car the buyer wants, 0 when it is not known.
int SalePriceOf(const AI& buyer) {
    const Vehicle* car = buyer.DealVehicle();
    const SavedVehicleData* record = car != nullptr ? car->SavedVehicleData() : nullptr;
    return record != nullptr ? record->salePrice : 0;
}

}  // namespace

AI* ChatView::Partner() const { return _partner.Get(); }

const ConversationDialogues& ChatView::Dialogues() {
    // Looked up on first use and then kept. The set held by ReferenceManager is preferred; without
    // one the defaults are loaded, so the pointer is set by the time it is dereferenced below.
    if (_dialogues == nullptr) {
        const ReferenceManager* refs = ReferenceManager::Instance();
        _dialogues = refs != nullptr ? refs->conversationDialogues : nullptr;
        if (_dialogues == nullptr)
            _dialogues = std::make_shared<const ConversationDialogues>(ConversationDialogues::LoadDefault());
    }
    return *_dialogues;
}

ConversationDialogue ChatView::PickLine(const char* listName) {
    const ConversationDialogues::List* list = Dialogues().ListNamed(listName);
    // An unknown list name reaches Pick as this empty list instead of dereferencing a null
    // pointer.
    static const ConversationDialogues::List kNone;
    return ConversationDialogues::Pick(list != nullptr ? *list : kNone, GetWorldRef().GetRandom(), listName);
}

float ChatView::PauseBetweenMessages() {
    // With no delays set the pause is 0, and no index is drawn for an empty list.
    if (_delayBetweenMessages.empty()) return 0.0f;
    const int i = GetWorldRef().GetRandom().Range(0, static_cast<int>(_delayBetweenMessages.size()));
    return _delayBetweenMessages[static_cast<std::size_t>(i)];
}

void ChatView::RebuildLayout() {
    // The column overflows at its bottom: older lines that no longer fit above the newest are
    // hidden, so the newest line always shows.
    if (engine::UIRect* content = _mainContnt.Get()) {
        engine::SceneObject& column = content->GetObject();
        float room = content->LocalRect().Height();
        bool full = false;
        // Walks from the last child, the newest line, back to the oldest; testing before the
        // decrement stops the unsigned index at zero. With a column 400 high, rows of 150 and a
        // spacing of, say, 10, room goes 240, 80, -80, so the third newest row and the older ones
        // are hidden.
        for (std::size_t i = column.ChildCount(); i-- > 0;) {
            engine::SceneObject* row = column.Child(i);
            if (!row->IsActiveSelf() || row->GetComponent<ChatBubble>() == nullptr) continue;
            const auto* rect = row->GetComponent<engine::UIRect>();
            room -= (rect != nullptr ? rect->SizeDelta().y : 0.0f) + kLineSpacing;
            // Once a row does not fit, full hides the older ones too, so the lines left showing
            // are an unbroken run.
            if (full || room < 0.0f) {
                full = true;
                row->SetActive(false);
            }
        }
    }
    // Runs after the hiding, so the layout is worked out from the rows that remain.
    if (engine::Canvas* canvas = GetObject().GetComponentInParent<engine::Canvas>()) canvas->UpdateLayout();
}

void ChatView::Start() {
    AI* partner = SalePurchaseHandler::TalkPartner();
    _partner = partner;
    // The first character bubble's parent becomes the column when it has a UIRect; otherwise the
    // assigned _mainContnt stays.
    if (engine::UIRect* first =
            _chatBubbles_ai.empty() || !_chatBubbles_ai[0]
                ? nullptr
                : _chatBubbles_ai[0]->GetObject().Parent()->GetComponent<engine::UIRect>()) {
        _mainContnt = first;
    }
    if (engine::UIRect* content = _mainContnt.Get()) {
        // Both pools get the same minimum before a line is written, so FitToText measures the
        // first texts at the widened box.
        const float minWidth = kMinimumWidthShare * content->LocalRect().Width();
        for (auto* pool : {&_chatBubbles_ai, &_chatBubbles_player}) {
            for (const engine::Ref<ChatBubble>& bubble : *pool) {
                if (ChatBubble* b = bubble.Get()) b->Set_Minimum_width(minWidth);
            }
        }
    }
    if (partner == nullptr) return;  // a detail-only opening: the deal panel hides the chat
    if (engine::UIButton* haggle = _haggleButton.Get()) haggle->SetInteractable(partner->HaggleAllowed());
    const GamePlayManager* game = GamePlayManager::Instance();
    // Without a GamePlayManager the talk is treated as a purchase.
    _playerIsBuying = game == nullptr || game->playerIsBuyingVehicle;
    Show(_buyButton.Get(), _playerIsBuying);
    Show(_leaveButton.Get(), _playerIsBuying);
    Show(_sellButton.Get(), !_playerIsBuying);
    Show(_refuseButton.Get(), !_playerIsBuying);
    Show(_haggleButton.Get(), true);
    if (_playerIsBuying) {
        BuyConversation();
    } else {
        SellConversation();
    }
}

void ChatView::BuyConversation() {
    if (engine::UIText* title = _txt_mainTitle.Get()) title->SetText("Deal With Seller");
    for (const engine::Ref<ChatBubble>& bubble : _chatBubbles_ai) {
        if (ChatBubble* b = bubble.Get()) b->Set_Title("SELLER", -1);
    }
    AI* partner = Partner();
    if (partner == nullptr) return;
    // An empty Conversation means nothing has been said to this partner yet, so the talk starts
    // from its opening.
    if (partner->Conversation().empty()) {
        StartRoutine(PlayerIsBuying(), "PlayerIsBuying");
        return;
    }
    // True because PlayerIsBuying opens with the seller's line, and the replay works out the
    // speakers from the first one.
    RestoreChatHistory(true);
    if (showVehicleDemand) showVehicleDemand();
}

void ChatView::SellConversation() {
    if (engine::UIText* title = _txt_mainTitle.Get()) title->SetText("Deal With Buyer");
    for (const engine::Ref<ChatBubble>& bubble : _chatBubbles_ai) {
        if (ChatBubble* b = bubble.Get()) b->Set_Title("CUSTOMER", -1);
    }
    AI* partner = Partner();
    if (partner == nullptr) return;
    if (!partner->Conversation().empty()) {
        // False because PlayerIsSelling opens with the player's line.
        RestoreChatHistory(false);
        return;
    }
    StartRoutine(PlayerIsSelling(), "PlayerIsSelling");
}

engine::Routine ChatView::PlayerIsBuying() {
    co_await engine::Wait::Seconds(kOpeningDelay);
    AddDialogue(PickLine("vendor_start"), true, 0);
    // This call raises the flag and returns at once; the loop below does the waiting by polling
    // the flag.
    WaitForPlayerResponse();
    while (_waitForInteraction) co_await engine::Wait::Seconds(kContinueCheckSeconds);
    AddDialogue(PickLine("buyer_ask_price"), false, 0);
    co_await engine::Wait::Seconds(PauseBetweenMessages());
    // Fetched after the waits, since the partner may have gone while the routine was suspended;
    // the talk then ends here.
    AI* seller = Partner();
    if (seller == nullptr) co_return;
    AddDialogue(PickLine("vendor_give_price"), true, seller->InitialPrice());
    if (showVehicleDemand) showVehicleDemand();
    if (SalePurchaseHandler::TutorialStep("buyFirstVehicle_InProgress"))
        SalePurchaseHandler::ContinueTutorial(false);
    co_await engine::Wait::Seconds(kButtonsDelay);
    if (engine::SceneObject* buttons = _buttons.Get()) buttons->SetActive(true);
}

engine::Routine ChatView::PlayerIsSelling() {
    co_await engine::Wait::Seconds(kOpeningDelay);
    // The lists are named for the role, not for the player: when selling, the player speaks the
    // vendor lines and the partner the buyer ones, so the bubble sides are swapped against
    // PlayerIsBuying.
    AddDialogue(PickLine("vendor_start"), false, 0);
    co_await engine::Wait::Seconds(PauseBetweenMessages());
    AddDialogue(PickLine("buyer_ask_price"), true, 0);
    WaitForPlayerResponse();
    while (_waitForInteraction) co_await engine::Wait::Seconds(kContinueCheckSeconds);
    AI* buyer = Partner();
    if (buyer == nullptr) co_return;
    // Kept in a local so that the price spoken here and the comparison after the next pause use
    // the same figure.
    const int salePrice = SalePriceOf(*buyer);
    AddDialogue(PickLine("vendor_give_price"), false, salePrice);
    if (showVehicleDemand) showVehicleDemand();
    co_await engine::Wait::Seconds(PauseBetweenMessages());
    buyer = Partner();
    if (buyer == nullptr) co_return;
    // With a price of 10,000, an offer of 9,000 is named as a counter-offer, while 10,000 or more
    // accepts the price.
    if (buyer->UpdatedOffer() < salePrice) {
        AddDialogue(PickLine("offer_price"), true, buyer->UpdatedOffer());
    } else {
        AddDialogue(PickLine("haggle_accept"), true, 0);
    }
    co_await engine::Wait::Seconds(kButtonsDelay);
    if (engine::SceneObject* buttons = _buttons.Get()) buttons->SetActive(true);
    if (SalePurchaseHandler::TutorialStep("saleFirstVehicle_InProgress"))
        SalePurchaseHandler::ContinueTutorial(true);
}

void ChatView::WaitForPlayerResponse() {
    _waitForInteraction = true;
    if (engine::SceneObject* message = _continueMessageObject.Get()) {
        message->SetAsLastSibling();
        message->SetActive(true);
    }
    if (engine::SceneObject* button = _continueButton.Get()) button->SetActive(true);
}

void ChatView::ResumeConversation() {
    // The routine does not continue inside this call; it goes on when its next poll,
    // kContinueCheckSeconds apart, finds the flag cleared.
    _waitForInteraction = false;
    if (engine::SceneObject* message = _continueMessageObject.Get()) message->SetActive(false);
    if (engine::SceneObject* button = _continueButton.Get()) button->SetActive(false);
    if (SalePurchaseHandler::TutorialStep("buyFirstVehicle_InProgress") ||
        SalePurchaseHandler::TutorialStep("saleFirstVehicle_InProgress")) {
        SalePurchaseHandler::ContinueTutorial(true);
    }
}

void ChatView::AddDialogue(const ConversationDialogue& conversationDialogue, bool ai_bubble, int offer) {
    std::vector<engine::Ref<ChatBubble>>& pool = ai_bubble ? _chatBubbles_ai : _chatBubbles_player;
    // A reference, so the step at the end advances the counter of the pool that was used.
    int& index = ai_bubble ? _ai_bubble_index : _player_bubble_index;
    if (pool.empty()) {
        engine::Log::Write("ChatView", "AddDialogue > no bubbles; the line is not shown");
        return;
    }
    ChatBubble* bubble = pool[static_cast<std::size_t>(index)].Get();
    if (bubble == nullptr) return;
    // Activating also moves the row to the end of its siblings, which turns the reused bubble into
    // the newest line.
    bubble->Set_Color_And_Activate(_playerIsBuying);
    const std::string text = bubble->Set_Message(conversationDialogue, offer);
    // The stored text already contains the formatted price, so RestoreChatHistory can write it
    // back without knowing the offer.
    if (AI* partner = Partner()) partner->Conversation().push_back(text);
    // The row has to be in its place before the slide starts, because PlayTextAnimation reads the
    // box's position as the point to come to rest at.
    RebuildLayout();
    bubble->PlayTextAnimation();
    // Treats the pool as a ring: with 4 bubbles the index runs 0, 1, 2, 3, 0, so the next one
    // taken is the one written longest ago.
    index = (index + 1) % static_cast<int>(pool.size());
    RebuildLayout();
}

void ChatView::RestoreChatHistory(bool aiBubbleFirst) {
    AI* partner = Partner();
    if (partner != nullptr) {
        // The Conversation holds texts without their speakers, so the side is worked out by strict
        // alternation from the first line. A routine or haggle step that adds two lines in a row
        // for one side would restore them on the wrong sides.
        bool aiTurn = aiBubbleFirst;
        for (const std::string& line : partner->Conversation()) {
            std::vector<engine::Ref<ChatBubble>>& pool = aiTurn ? _chatBubbles_ai : _chatBubbles_player;
            int& index = aiTurn ? _ai_bubble_index : _player_bubble_index;
            // Flipped before the skips below, so a line that cannot be shown still uses up its
            // speaker's turn.
            aiTurn = !aiTurn;
            if (pool.empty()) continue;
            ChatBubble* bubble = pool[static_cast<std::size_t>(index)].Get();
            // A long history wraps round the pool: six lines with two bubbles on each side leave
            // the last four.
            index = (index + 1) % static_cast<int>(pool.size());
            if (bubble == nullptr) continue;
            bubble->Set_Color_And_Activate(_playerIsBuying);
            bubble->Set_Message(line);
            // No slide is played for restored lines, so the alpha that PlayTextAnimation would set
            // is set here.
            bubble->Set_CanvasGroup_Alpha(1.0f);
        }
    }
    if (engine::SceneObject* buttons = _buttons.Get()) buttons->SetActive(true);
    // One layout pass after the whole replay is enough, as no line needs a resting position for a
    // slide.
    RebuildLayout();
}

// Placed in the player's bubble; the same list serves the partner's counter-offer in
// PlayerIsSelling.
void ChatView::HaggleDialogue(int revisedOffer) { AddDialogue(PickLine("offer_price"), false, revisedOffer); }

void ChatView::HaggleAcceptDialogue(int revisedOffer) {
    AddDialogue(PickLine("haggle_accept"), true, revisedOffer);
}

void ChatView::HaggleRejectDialogue(int revisedOffer, bool moreHaggleAlowed) {
    // The flag chooses the list and nothing else; the offer is passed in both cases and fills each
    // "$" of the picked line when it is above 0.
    AddDialogue(PickLine(moreHaggleAlowed ? "haggle_new_offer" : "haggle_reject"), true, revisedOffer);
}

std::vector<std::string> ChatView::ShownLines() const {
    // Bubbles in sibling order under the content: the newest is last.
    std::vector<std::pair<int, std::string>> shown;
    for (const auto* pool : {&_chatBubbles_ai, &_chatBubbles_player}) {
        for (const engine::Ref<ChatBubble>& bubble : *pool) {
            const ChatBubble* b = bubble.Get();
            if (b == nullptr || !b->GetObject().IsActiveSelf()) continue;
            shown.emplace_back(b->GetObject().GetSiblingIndex(), b->Message());
        }
    }
    // Pairs compare by sibling index first, which puts the two pools into one top-to-bottom order;
    // the text would decide only between equal indices.
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> lines;
    for (auto& [i, line] : shown) lines.push_back(std::move(line));
    return lines;
}
