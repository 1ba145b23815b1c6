#pragma once
// NotchAwareUI: shrinks its interface rectangle away from a display cut-out in landscape.
//
// A cut-out is taken to be present when the safe area (GeneralData::screenSafeArea, screen
// pixels) does not start at the left edge or is narrower or wider than the screen. The
// rectangle then gives up 6 % of the width on the side the cut-out is on (landscape-left: the
// left side, landscape-right: the right side); without one it fills its parent. It is applied
// before the first frame, on every orientation change the settings store announces, and when
// the application regains focus.
//
// ApplyDeviceFacts is the platform layer's entry: it copies the world's DeviceFacts (safe area
// and orientation) into the settings store and announces the change, so every NotchAwareUI
// follows a rotation or a resized window.

#include <string_view>

#include "General/GeneralData.h"
#include "engine/core/DeviceFacts.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIRect.h"

namespace engine {
class World;
}

class NotchAwareUI : public engine::Component {
public:
    static constexpr float kCutOutShare = 0.06f;

    engine::Ref<engine::UIRect> _rectTransform;

    void ApplySafeArea();

    // Whether a safe area on a screen of `screenWidth` pixels leaves room for a cut-out. A safe
    // area without a width has not been measured and means none.
    static bool HasCutOut(const GeneralData::ScreenRect& safeArea, int screenWidth);

    // Copies the device's safe area and orientation into GeneralData; when either changed,
    // calls SetOrientation so OnOrientationChange is raised. Returns whether it was raised.
    // Without DeviceFacts in the world it logs and changes nothing.
    static bool ApplyDeviceFacts(engine::World& world);

    std::string_view TypeName() const override { return "NotchAwareUI"; }

protected:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
};
