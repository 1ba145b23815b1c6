#pragma once
// ChatBubble: one line of the deal chat — a speaker title and the line on a coloured box. The
// bubble object is a full-width row of the chat's column; its box sits on the character's side
// (left) or the player's (right). A bubble is reused: the chat writes the next line into the
// oldest bubble of its pool and moves it to the bottom.
//
// A price in a line: every "$" becomes the money icon and the amount ("N0") in bright green,
// kept on one line.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class UILayoutElement;
class UIRect;
class UIText;
}  // namespace engine
struct ConversationDialogue;

class ChatBubble : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kLeftSlideFrom = -1000.0f;
    static constexpr float kRightSlideFrom = 2000.0f;

    engine::Ref<engine::UIText> _txt_title;
    engine::Ref<engine::UIText> _txt_message;
    engine::Ref<engine::Image> _img_main;
    engine::Ref<engine::UILayoutElement> _layoutElement;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::UIRect> _box;  // the coloured box inside the row
    glm::vec4 _color_while_buying{1.0f};
    glm::vec4 _color_while_selling{1.0f};
    bool _leftSideBubble = false;
    int _textTypeSpeed = 40;  // carried, not used

    // The line with each "$" replaced by the price (offer > 0), else as written.
    static std::string PriceText(std::string_view message, int offer);

    void Set_Title(const std::string& title, int localizedIndex);
    // Widens the box to at least `minWidth` (never narrows it).
    void Set_Minimum_width(float minWidth);
    // Colours the box for the side of the deal, moves the row to the bottom and shows it.
    void Set_Color_And_Activate(bool playerIsBuying);
    // Writes the line with its price and returns what was written.
    std::string Set_Message(const ConversationDialogue& conversationDialogue, int offer);
    void Set_Message(const std::string& message);
    void Set_CanvasGroup_Alpha(float alpha);
    // The box slides in from its side (0.25 s, out-back); a character's line plays the
    // text-message sound.
    void PlayTextAnimation();

    float MinimumWidth() const { return _minimumWidth; }
    const std::string& Message() const { return _message; }

    std::string_view TypeName() const override { return "ChatBubble"; }

private:
    // Sizes the row and the box to the text at the box's width.
    void FitToText();

    float _minimumWidth = 0.0f;
    std::string _message;
};
