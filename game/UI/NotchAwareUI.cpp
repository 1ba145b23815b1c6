/*
 * Keeps reading the device apart from fitting a rectangle. ApplyDeviceFacts puts the world's
 * measurements into the shared GeneralData and raises the orientation event; each started
 * component hears it and runs ApplySafeArea, which reads GeneralData again and sets the anchors
 * from it.
 */
#include "UI/NotchAwareUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

int ScreenWidth(const engine::World& world) {
    if (const engine::DeviceFacts* facts = world.GetService<engine::DeviceFacts>()) return facts->screenWidth;
    return engine::DeviceFacts{}.screenWidth;
}

}  // namespace

bool NotchAwareUI::HasCutOut(const GeneralData::ScreenRect& safeArea, int screenWidth) {
    // Written as a negated comparison so that a NaN width also counts as unmeasured.
    if (!(safeArea.width > 0.0f)) return false;
    return safeArea.x != 0.0f || safeArea.width != static_cast<float>(screenWidth);
}

void NotchAwareUI::Start() {
    _rectTransform = GetObject().GetComponent<engine::UIRect>();
    if (!_rectTransform)
        engine::Log::Write("NotchAwareUI", GetObject().Name() + " has no UIRect; nothing to fit");
    engine::Ref<NotchAwareUI> self(this);
    Listen(GeneralData::Instance().OnOrientationChange, [self] {
        if (self) self->ApplySafeArea();
    });
    // The first fit has to be made here, since the event reports only later changes.
    ApplySafeArea();
}

void NotchAwareUI::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && HasStarted()) ApplySafeArea();
}

void NotchAwareUI::ApplySafeArea() {
    engine::UIRect* rect = _rectTransform.Get();
    if (rect == nullptr) return;
    GeneralData& data = GeneralData::Instance();
    // With a cut-out the anchors run from 0.06 to 1 in landscape-left and from 0 to 0.94 in
    // landscape-right; in any other orientation the previous anchors stay.
    if (!HasCutOut(data.screenSafeArea, ScreenWidth(GetWorldRef()))) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    } else if (data.currentOrientation == engine::DeviceFacts::Orientation::LandscapeLeft) {
        rect->SetAnchors({kCutOutShare, 0.0f}, {1.0f, 1.0f});
    } else if (data.currentOrientation == engine::DeviceFacts::Orientation::LandscapeRight) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f - kCutOutShare, 1.0f});
    }
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

bool NotchAwareUI::ApplyDeviceFacts(engine::World& world) {
    const engine::DeviceFacts* facts = world.GetService<engine::DeviceFacts>();
    if (facts == nullptr) {
        engine::Log::Write("NotchAwareUI", "ApplyDeviceFacts > no DeviceFacts in the world; nothing applied");
        return false;
    }
    GeneralData& data = GeneralData::Instance();
    const GeneralData::ScreenRect safeArea{facts->safeX, facts->safeY, facts->safeWidth, facts->safeHeight};
    const GeneralData::ScreenRect& old = data.screenSafeArea;
    const bool areaChanged = old.x != safeArea.x || old.y != safeArea.y || old.width != safeArea.width ||
                             old.height != safeArea.height;
    const bool turned = data.currentOrientation != facts->orientation;
    // The new area is stored before SetOrientation raises the event, because the listeners read it
    // from GeneralData. The comparison has to come earlier still, as old refers to this same
    // field.
    data.screenSafeArea = safeArea;
    if (!areaChanged && !turned) return false;
    data.SetOrientation(facts->orientation);
    return true;
}
