/*
 * Runs a level-up once per panel: it raises the stored level, shows the new level and reward, and
 * arranges the payment. Start and ClosePanel both lead into Present, and a flag makes the second
 * call do nothing. Closing has its own flag, then removes the panel and tells the experience
 * handler last.
 */
#include "GameProgression/LevelUpView.h"

#include <limits>
#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/CashHandler.h"
#include "General/ExperienceHandler.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {
constexpr const char* kLabel = "LevelUpView";
}

void LevelUpView::OnCreate() {
    if (engine::UIButton* button = _btn_close.Get()) {
        // The listener holds a Ref, not `this`, so a click that arrives after the panel is gone
        // does nothing.
        engine::Ref<LevelUpView> self(this);
        Listen(button->onClick, [self] {
            if (LevelUpView* view = self.Get()) view->ClosePanel(true);
        });
    }
}

void LevelUpView::Start() { Present(); }

void LevelUpView::Present() {
    if (_presented) return;
    _presented = true;
    GeneralData& data = GeneralData::Instance();
    // Must be read before the level is raised on the next line, or the reward would be that of the
    // new level.
    _cashReward = data.Get_CashAmountForLevelUp();  // the level being left
    data.SetLevelNumber(data.LevelNumber() + 1);

    // Stays at (0, 0) when the reward text or its rectangle is missing; the payment is still made
    // from there.
    glm::vec2 start(0.0f);
    if (engine::UIText* text = _txt_cashReward.Get()) {
        text->SetText(engine::Format("<sprite=0> {0:N0}", _cashReward));
        if (auto* rect = text->GetObject().GetComponent<engine::UIRect>()) start = rect->Rect().Center();
    } else {
        engine::Log::Write(kLabel, "Present > no reward text; the reward is paid from the default point");
    }
    // The stored number counts from zero for the player: leaving LevelNumber 3 stores 4 and shows
    // 5.
    if (engine::UIText* text = _txt_levelNumber.Get()) text->SetText(std::to_string(data.LevelNumber() + 1));

    ReferenceManager* refs = ReferenceManager::Instance();
    ScheduleRewardPayment(GetWorldRef(), refs != nullptr ? refs->cashHandler.Get() : nullptr, start,
                          _cashReward);
}

void LevelUpView::ScheduleRewardPayment(engine::World& world, CashHandler* cashHandler, glm::vec2 start,
                                        int amount) {
    // A zero or negative reward schedules nothing and leaves the cash as it is.
    if (amount <= 0) return;
    if (cashHandler == nullptr) {
        engine::Log::Write(kLabel, "no wallet; the level-up reward of " + std::to_string(amount) +
                                       " is paid at once without its animation");
        GeneralData& data = GeneralData::Instance();
        // Added in a wider type and capped, since an int sum could overflow: 2,147,483,000 plus
        // 1,000 is stored as 2,147,483,647.
        const long long total = static_cast<long long>(data.Cash()) + amount;
        data.SetCash(total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                             : static_cast<int>(total));
        return;
    }
    engine::Ref<CashHandler> wallet(cashHandler);
    // The callback captures the wallet, start point and amount but nothing of the panel, so it can
    // run after the panel is destroyed.
    engine::Tweens(world).DelayedCall(
        kRewardDelaySeconds,
        [wallet, start, amount] {
            if (CashHandler* handler = wallet.Get()) handler->EarnCurrency(start, nullptr, amount);
        },
        engine::TimeMode::Real, &cashHandler->GetObject(), "LevelUpReward");
}

void LevelUpView::ClosePanel(bool playClickSound) {
    if (_closed) return;
    _closed = true;
    if (playClickSound) {
        if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get())
            sfx->Play_Button_Click_Sound(1.0f);
    }
    Present();  // closed before its first frame: the level-up still happens, once
    GeneralData& data = GeneralData::Instance();
    data.SetCurrentExperiencePoints(data.CurrentExperiencePoints());

    ResourceHandler* resources = ResourceHandler::Instance();
    // A panel loaded through the resource handler is unloaded there; one made another way is
    // destroyed directly. The code after this uses no members, as the panel may already be gone.
    if (resources != nullptr && resources->panel_level_up.IsLoaded()) {
        resources->Unload_LevelUp();
    } else {
        GetWorldRef().Destroy(&GetObject());
    }
    ReferenceManager* refs = ReferenceManager::Instance();
    if (ExperienceHandler* experience = refs != nullptr ? refs->experienceHandler.Get() : nullptr) {
        experience->LevelUpPanelClosed();
    } else {
        engine::Log::Write(kLabel, "ClosePanel > no experience handler to tell");
    }
}
