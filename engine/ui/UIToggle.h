#pragma once
// UIToggle: an on/off switch. onValueChanged fires on a real change only. A tap flips it.
//
// In a ToggleGroup at most one toggle is on: turning one on turns the others off (their
// listeners hear it first), and turning the last one off is refused unless the group allows
// switching off. A checkmark graphic, if set, is shown only while the toggle is on.
// Listeners may change the toggle again from inside onValueChanged; as with the slider the
// change is delivered after the current round.

#include "engine/core/Signal.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ReentrantNotifier.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class ToggleGroup;
class UIGraphic;

class UIToggle : public UISelectable {
public:
    Signal<bool> onValueChanged;
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const;
    // Joins `group` (null: leaves its group). Joining while on turns the group's others off.
    void SetGroup(Ref<ToggleGroup> group);
    void SetCheckmark(Ref<UIGraphic> checkmark) {
        checkmark_ = checkmark;
        UpdateCheckmark();
    }

    bool TakesTaps() const override { return true; }
    void OnTap(glm::vec2 position) override;
    std::string_view TypeName() const override { return "UIToggle"; }

protected:
    void OnDestroy() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateCheckmark();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<UIGraphic> checkmark_;
    ReentrantNotifier notifier_;
};

}  // namespace engine
