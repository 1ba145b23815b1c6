#pragma once
// ExperiencePointsView: the HUD experience display: "points/needed" with two digits at least
// ("05/20") and a bar filled to points / needed (clamped to 0..1, empty when nothing is
// needed). "Needed" is the cumulative total at which the current level ends, so the running
// total is shown against it. It follows OnExperiencePointsChange while enabled, except while
// the experience animation counts (canChangeText false); the animation writes through ShowValue.

#include <string>

#include "UI/FillAndSliceImage.h"
#include "UI/RefreshTextValue.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

class ExperiencePointsView : public RefreshTextValue {
public:
    static constexpr const char* kTextFormat = "{0:00}/{1:00}";

    FillAndSliceImage* Img_filledBar() const { return _img_filledBar.Get(); }
    void SetImg_filledBar(FillAndSliceImage* bar) { _img_filledBar = bar; }

    // Shows the stored total, unless an animation is counting.
    void RefreshTextValue();
    // Shows `value` against the current level's threshold: text and bar.
    void ShowValue(int value);

    static std::string ValueText(int value, int needed);
    static float FillFor(int value, int needed);

    std::string_view TypeName() const override { return "ExperiencePointsView"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<FillAndSliceImage> _img_filledBar;
    engine::Event::ScopedSubscription _experienceChange;
};
