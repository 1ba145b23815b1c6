/*
 * Runs the bargaining panel, where the player sets a counter-offer with a slider, as buyer or as
 * seller. OnEnable hooks up the slider and calls LoadValues, which reads the current deal into
 * _bounds and settles _buying. Slider changes then go through OnSliderValueChange, which limits
 * the offer and refreshes the chance and the profit. PlaceOffer hands the result to
 * SalePurchaseHandler, spends a ticket and closes the panel. _loaded guards this path: until a
 * load succeeds, slider changes are ignored and no offer goes out.
 */
#include "Vehicle/HaggleHandler.h"

#include <string>

#include "AI_Bots/AI.h"
#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "General/SalePurchaseHandler.h"
#include "General/SavedVehicleData.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace {

constexpr const char* kLabel = "HaggleHandler";

void SetText(const engine::Ref<engine::UIText>& text, const std::string& value) {
    if (engine::UIText* t = text.Get()) t->SetText(value);
}

std::string Money(int amount) { return engine::Format("<sprite=0> {0}", {amount}); }

}  // namespace

void HaggleHandler::OnEnable() {
    if (engine::SceneObject* ad = _adPlacementObject.Get()) ad->SetActive(false);
    if (engine::UIRect* container = _UI_container.Get()) container->Stretch();
    // OnEnable can run more than once on the same panel; the flag keeps it to one listener, or
    // each change would be handled repeatedly.
    if (engine::UISlider* slider = _priceRangeSlider.Get(); slider != nullptr && !_subscribed) {
        _subscribed = true;
        engine::Ref<HaggleHandler> self = this;
        slider->onValueChanged.AddListener([self](float value) {
            if (HaggleHandler* panel = self.Get()) panel->OnSliderValueChange(value);
        });
    }
    LoadValues();
}

void HaggleHandler::LoadValues() {
    // Cleared first, so a load that gives up below leaves the panel inert instead of working with
    // old bounds.
    _loaded = false;
    AI* partner = SalePurchaseHandler::TalkPartner();
    const ReferenceManager* refs = ReferenceManager::Instance();
    const SalePurchaseHandler* deal = refs != nullptr ? refs->salePurchaseHandler.Get() : nullptr;
    Vehicle* car = partner != nullptr ? partner->DealVehicle() : nullptr;
    if (partner == nullptr || deal == nullptr || car == nullptr) {
        engine::Log::Write(kLabel, "LoadValues > no talk in progress; the haggle panel closes");
        CloseLater();
        return;
    }
    if (engine::UIRect* marker = _recentHaggleOffer.Get()) marker->GetObject().SetActive(false);
    const GamePlayManager* game = GamePlayManager::Instance();
    // Without a GamePlayManager the panel assumes the player is buying.
    _buying = game == nullptr || game->playerIsBuyingVehicle;
    if (_buying) {
        const VehicleRegistry* entry = car->VehicleRegistry();
        _bounds =
            DealRules::BuyingBounds(partner->InitialPrice(), entry != nullptr ? entry->maxPriceDrop : 0.0f,
                                    deal->LastOfferByPlayer());
        SetText(_txt_mainTitle, "Bargain With Seller");
        SetText(_txt_myPrice, engine::Format("{0:N0}", {_bounds.maxValue}));
        SetText(_txt_profit_title, "expected savings");
        SetText(_txt_minPrice_title, "Min Offer");
        SetText(_txt_minPrice, Money(_bounds.minValue));
        SetText(_txt_maxPrice_title, "Seller Demand");
        // The slider stops one below the seller's demand, so the label adds it back: a top value
        // of 9,999 is shown as 10,000.
        SetText(_txt_maxPrice, Money(_bounds.maxValue + 1));
    } else {
        // Sale price and total cost come only from the saved record, so selling can't go on
        // without one.
        const SavedVehicleData* record = car->SavedVehicleData();
        if (record == nullptr) {
            engine::Log::Write(kLabel, "LoadValues > the buyer's car has no saved record; the panel closes");
            CloseLater();
            return;
        }
        _bounds = DealRules::SellingBounds(partner->UpdatedOffer(), record->salePrice, record->totalCost,
                                           deal->LastOfferByPlayer());
        SetText(_txt_mainTitle, "Bargain With Buyer");
        SetText(_txt_myPrice, engine::Format("{0:N0}", {_bounds.minValue}));
        SetText(_txt_profit_title, "expected profit");
        SetText(_txt_minPrice_title, "Buyer's Offer");
        SetText(_txt_minPrice, Money(_bounds.minValue));
        SetText(_txt_maxPrice_title, "Initial Demand");
        SetText(_txt_maxPrice, Money(_bounds.maxValue));
    }
    // Must be set before the slider is filled: the direct OnSliderValueChange call below returns
    // at once while this is false, and the offer would never be computed.
    _loaded = true;
    engine::UISlider* slider = _priceRangeSlider.Get();
    if (slider != nullptr) {
        // Whole steps keep the int cast in OnSliderValueChange from cutting off part of a price.
        slider->wholeNumbers = true;
        slider->SetRange(static_cast<float>(_bounds.minValue), static_cast<float>(_bounds.maxValue));
    }
    const int opening = DealRules::OpeningSliderValue(_buying, _bounds);
    if (slider != nullptr) {
        slider->SetValue(static_cast<float>(opening));
    }
    // The slider only reports a real change; the offer follows the opening value either way.
    OnSliderValueChange(slider != nullptr ? slider->Value() : static_cast<float>(opening));
    // Zero means there is no limit to mark, and the marker stays hidden as set above. Otherwise it
    // sits at its fraction of the track: 0.25 of a width of 400 gives x = 100.
    if (_bounds.limitSlider != 0) {
        if (engine::UIRect* marker = _recentHaggleOffer.Get()) {
            const engine::UIRect* track =
                slider != nullptr ? slider->GetObject().GetComponent<engine::UIRect>() : nullptr;
            const float width = track != nullptr ? track->SizeDelta().x : 0.0f;
            marker->SetAnchoredPosition(
                {DealRules::MarkerFraction(_buying, _bounds) * width, marker->AnchoredPosition().y});
            marker->GetObject().SetActive(true);
        }
    }
    RefreshSuccessChance();
}

// SliderOffer may return a different value than the slider shows, and the slider is then moved to
// match. That move can re-enter this method through the listener; it settles because the nested
// call finds offer and slider equal, provided SliderOffer leaves its own results unchanged.
void HaggleHandler::OnSliderValueChange(float sliderValue) {
    if (!_loaded) return;
    const int v = static_cast<int>(sliderValue);
    _current_offer = DealRules::SliderOffer(_buying, v, _bounds.limitSlider);
    if (_current_offer != v) {
        if (engine::UISlider* slider = _priceRangeSlider.Get())
            slider->SetValue(static_cast<float>(_current_offer));
    }
    SetText(_txt_myPrice, engine::Format("<sprite=0> {0:N0}", {_current_offer}));
    RefreshSuccessChance();
    RefreshProfitAndSaving();
}

// Works from _current_offer, so it has to run after the offer changes. The chance is kept as a
// fraction for the filler and for PlaceOffer; only the label uses percent.
void HaggleHandler::RefreshSuccessChance() {
    _current_successChance =
        DealRules::SuccessChance(_buying, _current_offer, _bounds.minValue, _bounds.maxValue);
    SetText(_txt_successChancePercentage,
            std::to_string(DealRules::ChancePercent(_current_successChance)) + "%");
    if (engine::Image* filler = _img_succesChanceFiller.Get()) filler->SetFillAmount(_current_successChance);
}

void HaggleHandler::RefreshProfitAndSaving() {
    const int amount = DealRules::ProfitOrSaving(_buying, _current_offer, _bounds.initialPrice);
    // A saving is shown with a fixed plus sign. A profit is printed bare, so a negative one
    // carries its own minus.
    SetText(_txt_profit, _buying ? engine::Format("<sprite=0> +{0:N0}", {amount}) : std::to_string(amount));
}

void HaggleHandler::PlaceOffer() {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
    ReferenceManager* refs = ReferenceManager::Instance();
    SalePurchaseHandler* deal = refs != nullptr ? refs->salePurchaseHandler.Get() : nullptr;
    // Checked before anything is spent, so a talk that has ended costs no ticket.
    if (!_loaded || deal == nullptr || SalePurchaseHandler::TalkPartner() == nullptr) {
        engine::Log::Write(kLabel, "PlaceOffer > no talk in progress; no offer placed, no ticket spent");
        ClosePanel(false);
        return;
    }
    deal->PlayerHaggled(_current_offer, DealRules::ChanceSliderValue(_current_successChance));
    GeneralData& data = GeneralData::Instance();
    data.SetHaggleTickets(data.HaggleTickets() - 1);
    // The click already sounded at the top of this method; passing true would play it twice.
    ClosePanel(false);
}

void HaggleHandler::CloseLater() {
    // Not from inside the load that is opening this panel: hidden now, unloaded next pass.
    GetObject().SetActive(false);
    // The callback captures nothing from the panel and looks up the ResourceHandler when it runs,
    // so it doesn't depend on the panel still existing.
    engine::Tweens(GetWorldRef()).DelayedCall(0.0f, [] {
        if (ResourceHandler* resources = ResourceHandler::Instance()) resources->Unload_Haggle();
    });
}

// Unloads at once, unlike CloseLater, so callers should make it their last step, as PlaceOffer
// does.
void HaggleHandler::ClosePanel(bool playClickSound) {
    if (playClickSound) {
        if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get())
            sfx->Play_Button_Click_Sound(1.0f);
    }
    GetObject().SetActive(false);
    if (ResourceHandler* resources = ResourceHandler::Instance()) resources->Unload_Haggle();
}
