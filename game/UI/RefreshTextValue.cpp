/*
 * Writes a value into a text and lets a box follow its width a moment later. OnEnable prepares
 * this by finding the text and recording the box's starting width; RefreshText then writes and
 * schedules CheckWidth, which does the resizing. PulseElement and AnimationDestination tell
 * animations where to act, falling back on this object when nothing is set.
 */
#include "UI/RefreshTextValue.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

constexpr const char* kLabel = "RefreshTextValue";

glm::vec2 CanvasCentre(const engine::SceneObject& object) {
    // An object without a frame yields the point (0, 0) instead of failing.
    std::optional<engine::UIFrame> frame = engine::UIRect::FrameOf(object);
    return frame ? frame->CanvasRect().Center() : glm::vec2(0.0f);
}

}  // namespace

void RefreshTextValue::OnEnable() {
    if (!_textField) _textField = GetObject().GetComponentInChildren<engine::UIText>(true);
    // Measured once only: after CheckWidth has widened the box, measuring at a later enable would
    // raise the minimum for good.
    if (!_minWidthTaken) {
        if (engine::UIRect* box = rectTransform_toChangeWidth.Get()) {
            _minWidth = box->LocalRect().Width();
            _minWidthTaken = true;
        }
    }
}

void RefreshTextValue::RefreshText(const std::string& textValue) {
    engine::UIText* text = _textField.Get();
    if (text == nullptr) {
        if (!_reportedNoText) {
            _reportedNoText = true;
            engine::Log::Write(kLabel, GetObject().Path() + ": no text to write \"" + textValue + "\" into");
        }
        return;
    }
    text->SetText(textValue);
    if (!rectTransform_toChangeWidth) return;
    // Several texts within the delay lead to a single check, made after the last of them.
    _widthCheck.Cancel();
    engine::Ref<RefreshTextValue> self(this);
    _widthCheck = engine::Tweens(GetWorldRef())
                      .DelayedCall(
                          kWidthCheckDelay,
                          [self] {
                              if (RefreshTextValue* display = self.Get()) display->CheckWidth();
                          },
                          engine::TimeMode::Game, &GetObject(), "CheckWidth");
}

void RefreshTextValue::CheckWidth() {
    engine::UIRect* box = rectTransform_toChangeWidth.Get();
    engine::UIText* text = _textField.Get();
    if (box == nullptr || text == nullptr) return;
    // With a minimum of 120, a text preferring 90 leaves the box at 120 and one preferring 150
    // makes it 150; a shorter text later shrinks it again.
    float width = std::max(text->PreferredWidth(), _minWidth);
    box->SetSize({width, box->LocalRect().Height()});
}

engine::SceneObject& RefreshTextValue::PulseElement() const {
    if (engine::UIRect* element = rectTransform_scaleAnimate.Get()) return element->GetObject();
    return GetObject();
}

glm::vec2 RefreshTextValue::AnimationDestination() const {
    if (engine::UIRect* destination = rectTransform_targetForAnimationDestination.Get()) {
        return destination->Rect().Center();
    }
    return CanvasCentre(GetObject());
}
