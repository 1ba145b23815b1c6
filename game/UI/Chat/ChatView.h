#pragma once
// ChatView: the deal chat inside the deal panel. Before its first frame it plays the scripted
// opening of a purchase or a sale with the character the player talks to (or, when that
// character already has lines, shows them at once), waits once for the player's "continue",
// and then shows the deal buttons; the deal panel adds the lines that answer each haggle.
// Every line shown is appended to the character's Conversation, so a later chat with the same
// character is restored from it.
//
// The opening's waits are game seconds and belong to the chat: closing the panel ends them.
// Lines come from ConversationDialogues (ReferenceManager's conversationDialogues, else the
// shipped file), drawn with the world's random source.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"

namespace engine {
class UIRect;
class UIText;
}  // namespace engine
class AI;
class ChatBubble;
class ConversationDialogues;
struct ConversationDialogue;

class ChatView : public engine::Component {
public:
    static constexpr float kOpeningDelay = 1.0f;
    static constexpr float kContinueCheckSeconds = 0.1f;
    static constexpr float kButtonsDelay = 0.5f;
    static constexpr float kMinimumWidthShare = 0.7f;
    static constexpr float kLineSpacing = 15.0f;  // between the column's rows

    engine::Ref<engine::UIText> _txt_mainTitle;
    engine::Ref<engine::SceneObject> _continueMessageObject;
    engine::Ref<engine::SceneObject> _continueButton;
    engine::Ref<engine::SceneObject> _buttons;
    std::vector<engine::Ref<ChatBubble>> _chatBubbles_ai;
    std::vector<engine::Ref<ChatBubble>> _chatBubbles_player;
    engine::Ref<engine::UIButton> _buyButton;
    engine::Ref<engine::UIButton> _sellButton;
    engine::Ref<engine::UIButton> _haggleButton;
    engine::Ref<engine::UIButton> _leaveButton;
    engine::Ref<engine::UIButton> _refuseButton;
    std::vector<float> _delayBetweenMessages{0.8f, 1.0f, 1.3f, 1.5f};
    engine::Ref<engine::UIRect> _mainContnt;

    // The detail card's demand-price highlight; empty until the card exists.
    std::function<void()> showVehicleDemand;

    engine::UIButton* BuyButton() const { return _buyButton.Get(); }
    engine::UIButton* SellButton() const { return _sellButton.Get(); }
    engine::UIButton* HaggleButton() const { return _haggleButton.Get(); }
    engine::UIButton* LeaveButton() const { return _leaveButton.Get(); }
    engine::UIButton* RefuseButton() const { return _refuseButton.Get(); }
    bool WaitingForInteraction() const { return _waitForInteraction; }

    // Shows a line in the next bubble of a pool and appends it to the character's lines.
    void AddDialogue(const ConversationDialogue& conversationDialogue, bool ai_bubble, int offer);
    void WaitForPlayerResponse();
    // The continue button.
    void ResumeConversation();
    void RestoreChatHistory(bool aiBubbleFirst);
    void BuyConversation();
    void SellConversation();
    // The player's haggled offer, and the other side's answers to it.
    void HaggleDialogue(int revisedOffer);
    void HaggleAcceptDialogue(int revisedOffer);
    void HaggleRejectDialogue(int revisedOffer, bool moreHaggleAlowed);

    // Lines on screen, oldest first (for the console and tests).
    std::vector<std::string> ShownLines() const;

    std::string_view TypeName() const override { return "ChatView"; }

protected:
    void Start() override;

private:
    engine::Routine PlayerIsBuying();
    engine::Routine PlayerIsSelling();
    float PauseBetweenMessages();
    const ConversationDialogues& Dialogues();
    ConversationDialogue PickLine(const char* listName);
    AI* Partner() const;
    void RebuildLayout();

    bool _waitForInteraction = false;
    int _ai_bubble_index = 0;
    int _player_bubble_index = 0;
    bool _playerIsBuying = true;
    engine::Ref<AI> _partner;
    std::shared_ptr<const ConversationDialogues> _dialogues;
};
