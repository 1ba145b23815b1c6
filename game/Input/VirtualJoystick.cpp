/*
 * Turns the touch position into a walking direction: press and drag both go through Follow, and
 * release goes through ResetInput, which undoes the input, the knob offset and the base's move.
 */
#include "Input/VirtualJoystick.h"

#include "engine/ui/UIRect.h"

void VirtualJoystick::Start() {
    if (engine::UIRect* base = baseImage.Get()) _origPosition = base->Rect().Center();
}

void VirtualJoystick::OnPointerPress(glm::vec2 position) {
    if (engine::UIRect* base = baseImage.Get()) base->MoveByCanvasPixels(position - base->Rect().Center());
    Follow(position);
}

void VirtualJoystick::OnDrag(glm::vec2 position, glm::vec2 /*delta*/) { Follow(position); }

void VirtualJoystick::OnPointerRelease(glm::vec2 /*position*/) { ResetInput(); }

void VirtualJoystick::Follow(glm::vec2 position) {
    engine::UIRect* base = baseImage.Get();
    if (base == nullptr) return;
    const glm::vec2 size = base->Rect().Size();
    // A base without width or height would make the divisions below divide by zero, so the last
    // input is kept instead.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // Canvas y grows downwards; the stick's forward is up.
    const glm::vec2 offset = position - base->Rect().Center();
    glm::vec2 stick{offset.x / (size.x * 0.5f), -offset.y / (size.y * 0.5f)};
    // Short offsets keep their length, long ones are cut to 1. On a 200 by 200 base, 50 right and
    // 50 up gives (0.5, 0.5); 200 right gives (1, 0).
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
    _input = {stick.x, 0.0f, stick.y};
    if (engine::UIRect* k = knob.Get())
        k->SetAnchoredPosition({stick.x * size.x / 3.0f, -stick.y * size.y / 3.0f});
}

void VirtualJoystick::ResetInput() {
    _input = glm::vec3(0.0f);
    if (engine::UIRect* k = knob.Get()) k->SetAnchoredPosition(glm::vec2(0.0f));
    // Before the first frame the base has no recorded place to return to.
    if (engine::UIRect* base = baseImage.Get(); base != nullptr && HasStarted()) {
        base->MoveByCanvasPixels(_origPosition - base->Rect().Center());
    }
}
