#pragma once
// RefreshTextValue: the base of every HUD value display (cash, coins, level, experience).
//
// It writes one text and, when given a resizing box, keeps that box as wide as the text but
// never narrower than the box was when the display was first enabled. The wallet and the
// experience animations count the number themselves: while they do, canChangeText is false
// and the subclasses ignore their change notices. The animations also read from here which
// element to pulse and where the flying icons land.
//
// A subclass overrides OnEnable (calling this one first), writes its value in a method named
// RefreshTextValue, subscribes to its GeneralData observer list and unsubscribes in OnDisable.
// Inside such a subclass the method hides the class name, so the base is ::RefreshTextValue.

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/DelayedCallHandle.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace engine {
class SceneObject;
}  // namespace engine

class RefreshTextValue : public engine::Component {
public:
    // Seconds between a text change and the width check, so the new width is measured.
    static constexpr float kWidthCheckDelay = 0.01f;

    engine::Ref<engine::UIRect> rectTransform_toChangeWidth;
    engine::Ref<engine::UIRect> rectTransform_scaleAnimate;
    engine::Ref<engine::UIRect> rectTransform_targetForAnimationDestination;
    bool canChangeText = true;

    // Writes the text; with a resizing box, (re)schedules CheckWidth.
    void RefreshText(const std::string& textValue);
    // The box becomes as wide as the text's preferred width, at least _minWidth; its height stays.
    void CheckWidth();

    // The text written to: the one set, else the first text on this object or below it.
    engine::UIText* TextField() const { return _textField.Get(); }
    void SetTextField(engine::UIText* textField) { _textField = textField; }
    float MinWidth() const { return _minWidth; }

    // What the wallet pulses: rectTransform_scaleAnimate, else this display's own object.
    engine::SceneObject& PulseElement() const;
    // Where flying icons land, in canvas pixels: the centre of
    // rectTransform_targetForAnimationDestination, else of this display's own rectangle.
    glm::vec2 AnimationDestination() const;

    std::string_view TypeName() const override { return "RefreshTextValue"; }

protected:
    void OnEnable() override;

private:
    float _minWidth = 0.0f;
    bool _minWidthTaken = false;
    bool _reportedNoText = false;
    engine::Ref<engine::UIText> _textField;
    engine::DelayedCallHandle _widthCheck;
};
