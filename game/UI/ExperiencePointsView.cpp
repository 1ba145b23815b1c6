/*
 * Shows experience as text and a bar. Enabling and the change event both pull the stored total,
 * and ShowValue is the shared last step that looks up the threshold and writes both.
 */
#include "UI/ExperiencePointsView.h"

#include <algorithm>

#include "General/GeneralData.h"
#include "UI/FillAndSliceImage.h"
#include "engine/core/Format.h"

std::string ExperiencePointsView::ValueText(int value, int needed) {
    return engine::Format(kTextFormat, value, needed);
}

float ExperiencePointsView::FillFor(int value, int needed) {
    // Avoids dividing by zero. Otherwise 5 of 20 gives 0.25, and 30 of 20 is held at 1.
    if (needed == 0) return 0.0f;
    return std::clamp(static_cast<float>(value) / static_cast<float>(needed), 0.0f, 1.0f);
}

// The base class shares its name with a method here, so the base call needs the leading :: to
// reach the class.
void ExperiencePointsView::OnEnable() {
    ::RefreshTextValue::OnEnable();
    RefreshTextValue();
    engine::Ref<ExperiencePointsView> self(this);
    _experienceChange = GeneralData::Instance().OnExperiencePointsChange.Connect([self] {
        if (ExperiencePointsView* view = self.Get()) view->RefreshTextValue();
    });
}

void ExperiencePointsView::OnDisable() { _experienceChange.Reset(); }

void ExperiencePointsView::RefreshTextValue() {
    if (!canChangeText) return;
    ShowValue(GeneralData::Instance().CurrentExperiencePoints());
}

void ExperiencePointsView::ShowValue(int value) {
    int needed = GeneralData::Instance().ExperiencePointsNeededForNextLevel(-1);
    RefreshText(ValueText(value, needed));
    if (FillAndSliceImage* bar = _img_filledBar.Get()) bar->SetFillAmount(FillFor(value, needed));
}
