/*
 * Gives the value displays one shared cycle: enabling writes the current value and connects to the
 * view's source event, each event writes again, and disabling disconnects. The views differ in
 * their Source and CurrentText.
 */
#include "UI/ValueViews.h"

#include "General/GeneralData.h"
#include "engine/core/Format.h"

void ValueView::OnEnable() {
    ::RefreshTextValue::OnEnable();
    // Changes made while the view was disabled went unheard, so the value is written afresh; the
    // base call comes first because it finds the text.
    RefreshTextValue();
    engine::Ref<ValueView> self(this);
    _change = Source().Connect([self] {
        if (ValueView* view = self.Get()) view->RefreshTextValue();
    });
}

void ValueView::OnDisable() { _change.Reset(); }

void ValueView::RefreshTextValue() {
    if (FollowsCanChangeText() && !canChangeText) return;
    RefreshText(CurrentText());
}

engine::Event& CashView::Source() { return GeneralData::Instance().OnCashAmountChange; }
std::string CashView::CurrentText() { return engine::Format("{0:N0}", GeneralData::Instance().Cash()); }

engine::Event& CoinView::Source() { return GeneralData::Instance().OnCoinAmountChange; }
std::string CoinView::CurrentText() { return std::to_string(GeneralData::Instance().Coins()); }

engine::Event& LevelNumberView::Source() { return GeneralData::Instance().OnLevelNumberChange; }
std::string LevelNumberView::CurrentText() {
    // The stored level number counts from 0, so 0 is shown as 1.
    return std::to_string(GeneralData::Instance().LevelNumber() + 1);
}
