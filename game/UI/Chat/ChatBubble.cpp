/*
 * Fills, sizes and animates one reusable chat row. Changes of text or width lead to FitToText,
 * which derives a height from the box's present width and gives it to the box, the layout element
 * and the row. The slide takes the position it finds as its resting place, so the layout has to be
 * settled before PlayTextAnimation is called.
 */
#include "UI/Chat/ChatBubble.h"

#include <algorithm>

#include "Audio/SFXHandler_Gameplay.h"
#include "Other/HelperExtensions.h"
#include "UI/Chat/ConversationDialogues.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

constexpr float kTitleHeight = 42.0f;
constexpr float kPadding = 24.0f;

}  // namespace

std::string ChatBubble::PriceText(std::string_view message, int offer) {
    std::string text(message);
    if (offer <= 0) return text;
    const std::string price =
        "<nobr><sprite=0> <color=#61FF00>" + engine::Format("{0:N0}", {offer}) + "</color></nobr>";
    for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + price.size()))
        text.replace(at, 1, price);
    return text;
}

void ChatBubble::Set_Title(const std::string& title, int /*localizedIndex*/) {
    if (engine::UIText* text = _txt_title.Get()) text->SetText(title);
}

void ChatBubble::Set_Minimum_width(float minWidth) {
    // After a call with 600, one with 500 returns here. Zero and negative widths are ignored as
    // well, because _minimumWidth starts at 0.
    if (minWidth <= _minimumWidth) return;
    _minimumWidth = minWidth;
    if (engine::UIRect* box = _box.Get()) box->SetSizeDelta({minWidth, box->SizeDelta().y});
    FitToText();
}

void ChatBubble::Set_Color_And_Activate(bool playerIsBuying) {
    if (engine::Image* image = _img_main.Get())
        image->SetColor(playerIsBuying ? _color_while_selling : _color_while_buying);
    GetObject().SetAsLastSibling();
    GetObject().SetActive(true);
}

std::string ChatBubble::Set_Message(const ConversationDialogue& conversationDialogue, int offer) {
    std::string text = PriceText(conversationDialogue.message, offer);
    Set_Message(text);
    return text;
}

void ChatBubble::Set_Message(const std::string& message) {
    _message = message;
    if (engine::UIText* text = _txt_message.Get()) text->SetText(message);
    FitToText();
}

void ChatBubble::Set_CanvasGroup_Alpha(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

void ChatBubble::FitToText() {
    engine::UIRect* box = _box.Get();
    engine::UIText* text = _txt_message.Get();
    if (box == nullptr || text == nullptr) return;
    // A box 600 wide leaves 600 - 48 = 552 for the text. The floor of 1 keeps the measuring width
    // positive when the box is narrower than its padding.
    const float width = std::max(box->SizeDelta().x - 2.0f * kPadding, 1.0f);
    // A text measured at 60 high gives 60 + 42 + 48 = 150.
    const float height = HelperExtensions::GetPreferredHeight(*text, width) + kTitleHeight + 2.0f * kPadding;
    box->SetSizeDelta({box->SizeDelta().x, height});
    if (engine::UILayoutElement* element = _layoutElement.Get()) element->SetPreferredSize({-1.0f, height});
    if (auto* row = GetObject().GetComponent<engine::UIRect>())
        row->SetSizeDelta({row->SizeDelta().x, height});
}

void ChatBubble::PlayTextAnimation() {
    engine::UIRect* box = _box.Get();
    Set_CanvasGroup_Alpha(1.0f);
    if (box == nullptr) return;
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    tweens.KillByTarget(&box->GetObject(), true);  // a slide still running ends at its rest first
    // Read after the kill: taken in mid-slide, the rest would be a point on the way and the bubble
    // would settle out of place.
    const glm::vec2 rest = box->AnchoredPosition();
    if (_leftSideBubble) {
        if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get())
            sfx->Play_Text_Message_Sound(1.0f);
    }
    const glm::vec2 from{_leftSideBubble ? kLeftSlideFrom : kRightSlideFrom, rest.y};
    box->SetAnchoredPosition(from);
    // The tween outlives this call, so its getter and setter look the box up through a Ref. The
    // setter drives x and keeps the current y, so a vertical move made during the slide is not
    // undone.
    engine::Ref<engine::UIRect> ref = box;
    tweens
        .To(
            [ref] {
                const engine::UIRect* r = ref.Get();
                return r != nullptr ? r->AnchoredPosition().x : 0.0f;
            },
            [ref](float x) {
                if (engine::UIRect* r = ref.Get()) r->SetAnchoredPosition({x, r->AnchoredPosition().y});
            },
            rest.x, kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(&box->GetObject());
}
