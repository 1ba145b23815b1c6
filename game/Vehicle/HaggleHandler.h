#pragma once
// HaggleHandler: the haggle panel, opened over the deal panel. The player picks an offer on a
// slider between the panel's bounds (buying: from the catalogue's floor up to one below the
// asking price; selling: from one above the buyer's bid up to the asking price); a new offer
// must beat the previous one. The panel shows the chance that the other side takes the offer
// outright and the saving or profit, and Place Offer hands the offer to the deal panel and
// spends one haggle ticket. Closing without an offer costs nothing.
//
// Opened without a talk in progress (a late rewarded grant after the talk ended), it closes
// at once and the ticket stays.

#include "General/DealRules.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
class UIRect;
class UISlider;
class UIText;
}  // namespace engine

class HaggleHandler : public engine::Component {
public:
    engine::Ref<engine::UIRect> _UI_container;
    engine::Ref<engine::SceneObject> _adPlacementObject;
    engine::Ref<engine::UISlider> _priceRangeSlider;
    engine::Ref<engine::UIRect> _recentHaggleOffer;
    engine::Ref<engine::UIText> _txt_mainTitle;
    engine::Ref<engine::UIText> _txt_successChancePercentage;
    engine::Ref<engine::UIText> _txt_myPrice;
    engine::Ref<engine::UIText> _txt_profit_title;
    engine::Ref<engine::UIText> _txt_profit;
    engine::Ref<engine::UIText> _txt_minPrice_title;
    engine::Ref<engine::UIText> _txt_minPrice;
    engine::Ref<engine::UIText> _txt_maxPrice_title;
    engine::Ref<engine::UIText> _txt_maxPrice;
    engine::Ref<engine::Image> _img_succesChanceFiller;

    int InitialPrice() const { return _bounds.initialPrice; }
    int MinValue() const { return _bounds.minValue; }
    int MaxValue() const { return _bounds.maxValue; }
    int LimitSlider() const { return _bounds.limitSlider; }
    int CurrentOffer() const { return _current_offer; }
    float CurrentSuccessChance() const { return _current_successChance; }
    bool Buying() const { return _buying; }
    // False when the panel had no talk to bargain in and closed.
    bool Loaded() const { return _loaded; }

    void LoadValues();
    void OnSliderValueChange(float sliderValue);
    void RefreshSuccessChance();
    void RefreshProfitAndSaving();
    void PlaceOffer();
    void ClosePanel(bool playClickSound);

    std::string_view TypeName() const override { return "HaggleHandler"; }

protected:
    void OnEnable() override;

private:
    void CloseLater();

    HaggleBounds _bounds;
    int _current_offer = 0;
    float _current_successChance = 0.0f;
    bool _buying = true;
    bool _loaded = false;
    bool _subscribed = false;
};
