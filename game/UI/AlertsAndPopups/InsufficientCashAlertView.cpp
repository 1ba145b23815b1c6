/*
 * Pays out a cash offer and hides the alert. Enabling stores the amount in _cashReward, and both
 * the title and the later payout read that one field, so the player earns the figure that was
 * shown. A click on the offer goes through GetCashWithAd to AdReward, at once or from the grant's
 * callback, while the close button goes through ClosePanel; both paths end in Close.
 */
#include "UI/AlertsAndPopups/InsufficientCashAlertView.h"

#include <glm/glm.hpp>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/CashHandler.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

void InsufficientCashAlertView::OnCreate() {
    if (engine::UIButton* b = _btn_getCashWithAd.Get()) Listen(b->onClick, [this] { GetCashWithAd(); });
    if (engine::UIButton* b = _btn_close.Get()) Listen(b->onClick, [this] { ClosePanel(); });
}

void InsufficientCashAlertView::OnEnable() {
    _cashReward = GeneralData::Instance().Get_CashAmountForRV();
    if (engine::UIText* title = _txt_getCashWithAdTitle.Get()) {
        title->SetText(engine::Format("Get <sprite=0> {0}", _cashReward));
    }
    GetObject().SetAsLastSibling();
    // The parent moves too, since being last among siblings counts within that parent alone.
    if (engine::SceneObject* parent = GetObject().Parent()) parent->SetAsLastSibling();
}

void InsufficientCashAlertView::PlayClick() const {
    if (playClickSound) {
        playClickSound();
    } else if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) {
        sfx->Play_Button_Click_Sound(1.0f);
    }
}

void InsufficientCashAlertView::GetCashWithAd() {
    PlayClick();
    if (showRewardedGrant) {
        // The grant may answer after the alert is gone, so the callback holds a Ref and looks it
        // up again instead of keeping a raw this.
        engine::Ref<InsufficientCashAlertView> self = this;
        showRewardedGrant([self] {
            if (InsufficientCashAlertView* view = self.Get()) view->AdReward();
        });
        return;
    }
    AdReward();
}

void InsufficientCashAlertView::AdReward() {
    ReferenceManager* refs = ReferenceManager::Instance();
    CashHandler* wallet = refs != nullptr ? refs->cashHandler.Get() : nullptr;
    if (wallet != nullptr) {
        wallet->EarnCurrency(glm::vec2(0.0f), nullptr, _cashReward);
    } else {
        engine::Log::Write("InsufficientCashAlertView", "AdReward > no wallet; cash not granted");
    }
    // GetCashWithAd has already played the click, so this close stays silent.
    Close(false);
}

void InsufficientCashAlertView::ClosePanel() { Close(true); }

void InsufficientCashAlertView::Close(bool playClick) {
    if (playClick) PlayClick();
    GetObject().SetActive(false);
}
