#pragma once
// SalePurchaseHandler: the deal panel — the chat with the character the player talks to, the
// deal buttons, and the settlement of a purchase or a sale (money, the saved record, the
// verdict in the game manager's lastDealData, the result banner, experience). A fresh panel
// is loaded for every opening, so `_revisedOffer` and `_lastOfferByPlayer` start at 0; the
// negotiation's own state lives in the character (AI).
//
// Opened without a talk in progress (the player is not talking to a character) it is a
// detail-only opening: the chat is hidden and nothing reads a character.
//
// Timers (the 0.4 s whoosh, a haggle's 0.5 s line and 2 s answer, the 2 s and 4 s experience
// grants) run in game time on the world's delayed calls, not on the panel, so those that
// matter after it closes still come; the haggle's lines check the panel is still there.

#include <string_view>

#include "General/DealRules.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class UIButton;
}
class AI;
class ChatView;

class SalePurchaseHandler : public engine::Component {
public:
    static constexpr float kWhooshDelay = 0.4f;
    static constexpr float kHaggleLineDelay = 0.5f;
    static constexpr float kHaggleAnswerDelay = 2.0f;
    static constexpr float kPurchaseExperienceDelay = 2.0f;
    static constexpr float kSaleExperienceDelay = 4.0f;
    static constexpr float kDetectionPause = 1.0f;

    engine::Ref<engine::SceneObject> vehicleDetailView;  // slot of the car's detail card
    engine::Ref<ChatView> chatView;
    // Closes a detail-only opening (the detail card's own cross button comes with the card).
    engine::Ref<engine::UIButton> _closeButton;

    int RevisedOffer() const { return _revisedOffer; }
    int LastOfferByPlayer() const { return _lastOfferByPlayer; }
    bool ChatShowing() const;

    // The character of the talk in progress, or null (no talk, or the character is gone).
    static AI* TalkPartner();
    // The tutorial's step flag, false once the tutorial is complete.
    static bool TutorialStep(std::string_view step);
    static void ContinueTutorial(bool releaseObjects);

    void BuyVehicle();
    void SellVehicle();
    void Haggle();
    void StopTalkingToVendor();
    void RefuseBuyer();
    // The haggle panel placed `revisedOffer`; sliderValue (0..100) is the lottery's threshold.
    void PlayerHaggled(int revisedOffer, int sliderValue);
    void DelayedResponse(bool offerAlreadyAccepted);
    void AcceptOffer(int acceptedOffer);
    void RejectOffer();
    void ClosePanel(bool playClickSound);
    void ClosePanelWithOptions(bool playClickSound, bool vehicleInteractionPanel);

    std::string_view TypeName() const override { return "SalePurchaseHandler"; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void PlayClick() const;
    // Buy, Sell, Leave and Refuse pressable or not; Haggle on its own.
    void SetDealButtonsPressable(bool pressable);
    void SetHaggleButtonPressable(bool pressable);
    // The talk ends even when the character is already gone.
    static void EndTalk();
    static void PauseDetection(float seconds);
    static void DropAllRef();
    static void GrantExperienceLater(float seconds);
    void ShowBanner(const DealVerdict& verdict);

    int _revisedOffer = 0;
    int _lastOfferByPlayer = 0;
};
