/*
 * Fills in the deal banner, starts its confetti and times its end. Enabling it picks the buying or
 * selling wording and calls SetDetail(), which reads the last deal, asks DealRules for title and
 * colour, and launches both bursts. The fade's completion then asks ResourceHandler to unload the
 * banner, and OnDestroy() clears up the confetti that was moved elsewhere.
 */
#include "UI/AfterDealFinalize.h"

#include <cstdlib>
#include <string>

#include "General/DealRules.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

void AfterDealFinalize::OnEnable() {
    const GamePlayManager* game = GamePlayManager::Instance();
    // Without a game manager the banner falls back to the buying text, with a default deal.
    SetDetail(game == nullptr || game->playerIsBuyingVehicle);
}

void AfterDealFinalize::SetDetail(bool buyingVehicle) {
    const GamePlayManager* game = GamePlayManager::Instance();
    const GamePlayManager::DealData deal = game != nullptr ? game->lastDealData : GamePlayManager::DealData{};
    const OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    // True only while the tutorial is unfinished and at its first purchase step, which lets the
    // rules choose the banner for that case.
    const bool firstPurchase = tutorial != nullptr && !GeneralData::Instance().OnBoardingComplete() &&
                               tutorial->IsStepInProgress("buyFirstVehicle_InProgress");
    const BannerTitle banner =
        DealRules::Banner(buyingVehicle, {deal.greatDeal, deal.dealAmount}, firstPurchase);
    const glm::vec4 colour = banner.colour == BannerColour::Green ? _color_green
                             : banner.colour == BannerColour::Red ? _color_red
                                                                  : _color_blue;
    for (std::size_t i = 0; i < _img_titleBars.size(); ++i) {
        // Only the first bar takes the colour's own alpha; the others are drawn opaque.
        if (engine::Image* bar = _img_titleBars[i].Get())
            bar->SetColor({glm::vec3(colour), i == 0 ? colour.a : 1.0f});
    }
    if (engine::UIText* title = _txt_mainTitle.Get()) title->SetText(std::string(banner.title));
    // The text shows no sign, so a deal of -4500 reads 4500. Widening comes before abs() because
    // the lowest int has no positive int counterpart.
    const std::string amount = std::to_string(std::abs(static_cast<long long>(deal.dealAmount)));
    if (engine::UIText* detail = _txt_dealDetail.Get()) {
        detail->SetText(
            std::string(buyingVehicle ? "You have purchased the car for \n" : "Your car sold for \n") +
            "<sprite=0> <b><color=green>" + amount + "</color></b>");
    }
    LaunchConfetti(_confettiParticle_1.Get(), kConfettiPosition_1);
    LaunchConfetti(_confettiParticle_2.Get(), kConfettiPosition_2);

    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) return;
    group->SetAlpha(1.0f);
    // Full alpha holds for the 3 s delay, then falls to 0 over 1 s, so the unload comes about 4 s
    // after the start. It hangs on this tween, hence on the canvas group.
    engine::Tweens(GetWorldRef()).Fade(*group, 0.0f, kFadeSeconds).SetDelay(kShowSeconds).OnComplete([] {
        if (ResourceHandler* resources = ResourceHandler::Instance()) resources->Unload_AfterDealFinalize();
    });
}

void AfterDealFinalize::LaunchConfetti(engine::SceneObject* confetti, glm::vec3 localPosition) {
    if (confetti == nullptr) return;
    const ReferenceManager* refs = ReferenceManager::Instance();
    engine::Camera* camera = refs != nullptr ? refs->mainCamera.Get() : nullptr;
    if (camera != nullptr) confetti->SetParent(&camera->GetObject(), false);
    // Set after the parent, since the position is meant relative to the camera.
    confetti->GetTransform().SetLocalPosition(localPosition);
    confetti->SetActive(true);
    // Each bit drifts down and out while the banner shows.
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    for (std::size_t i = 0; i < confetti->ChildCount(); ++i) {
        engine::SceneObject* bit = confetti->Child(i);
        const glm::vec3 from = bit->GetTransform().LocalPosition();
        // Spreads the bits by index without random numbers. Bit 7 has 7 % 5 = 2, so no sideways
        // drift, and 7 % 3 = 1, so it falls 0.75; the drift runs from -0.08 to 0.08.
        const float drift = (static_cast<float>(i % 5) - 2.0f) * 0.04f;
        tweens
            .MoveLocal(*bit, from + glm::vec3(drift, -0.7f - 0.05f * static_cast<float>(i % 3), 0.0f),
                       kShowSeconds)
            .SetEase(engine::Ease::InQuad);
    }
}

void AfterDealFinalize::OnDestroy() {
    // Moved under the camera, the confetti no longer goes with the banner by itself.
    for (const engine::Ref<engine::SceneObject>& confetti : {_confettiParticle_1, _confettiParticle_2}) {
        engine::SceneObject* object = confetti.Get();
        // One already queued for destruction is left alone, so it is not queued twice.
        if (object != nullptr && !object->IsDestroyQueued()) GetWorldRef().Destroy(object);
    }
}
