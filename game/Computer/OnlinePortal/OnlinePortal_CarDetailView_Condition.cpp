/*
 * Draws one listing's car in the detail: its render pictures with their shadows, the condition
 * block and the two prices. ShowCarPartsDetail picks between two looks: an inspected car, or a
 * player with inspection unlocked, gets part overlays, counted percentages and prices, while any
 * other car gets the cover and question marks. The condition work goes through ConditionReadout,
 * which receives freshly gathered widgets on each call. Without a card, condition and prices stay
 * as they are. LoadImages and ClearImages share the slots' transparency: clearing makes a slot
 * invisible, and loading has to bring its alpha back.
 */
#include "Computer/OnlinePortal/OnlinePortal_CarDetailView.h"

// The detail's look of the car: its pictures, the part overlays, damage and dirt counting up and
// the ideal and market prices.

#include <algorithm>
#include <optional>
#include <string>

#include "Computer/OnlinePortal/VehicleAdView.h"
#include "General/Enums.h"
#include "General/GeneralData.h"
#include "General/ResourceHandler.h"
#include "Vehicle/Vehicle.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace {

// A reference that yields no widget is skipped, so a layout without this text still works.
void SetText(const engine::Ref<engine::UIText>& text, const std::string& value) {
    if (engine::UIText* t = text.Get()) t->SetText(value);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Maps a part type to its picture and gives null for a type without one. ConditionWidgets feeds it
// plain numbers cast to the enum, so the default branch must stay to answer a value that has no
// picture here.
engine::SceneObject* OnlinePortal_CarDetailView::Overlay(VehiclePartType type) const {
    switch (type) {
        case VehiclePartType::FrontBumper:
            return _img_frontBumper.Get();
        case VehiclePartType::RearBumper:
            return _img_rearBumper.Get();
        case VehiclePartType::Bonnet:
            return _img_bonnet.Get();
        case VehiclePartType::Digi:
            return _img_diggi.Get();
        case VehiclePartType::FrontLeftFender:
            return _img_frontLeftFender.Get();
        case VehiclePartType::FrontRightFender:
            return _img_frontRightFender.Get();
        case VehiclePartType::RearLeftFender:
            return _img_rearLeftFender.Get();
        case VehiclePartType::RearRightFender:
            return _img_rearRightFender.Get();
        case VehiclePartType::FrontLeftDoor:
            return _img_frontLeftDoor.Get();
        case VehiclePartType::FrontRightDoor:
            return _img_frontRightDoor.Get();
        case VehiclePartType::RearLeftDoor:
            return _img_rearLeftDoor.Get();
        case VehiclePartType::RearRightDoor:
            return _img_rearRightDoor.Get();
        default:
            return nullptr;
    }
}

// Slot i asks for render i + 1 in the car's own folder: for a car named Coupe, slot 0 looks for
// Coupe/Coupe1 under the renders path. Picture and shadow of a slot share the same sprite and
// differ in alpha.
void OnlinePortal_CarDetailView::LoadImages(const std::string& carName) {
    ResourceHandler* resources = ResourceHandler::Instance();
    if (resources == nullptr) return;
    // The two lists may differ in length, so the loop runs to the longer one and the size check
    // further down skips the slots the shorter one lacks.
    const std::size_t slots = std::max(_allImages.size(), _allShadows.size());
    for (std::size_t i = 0; i < slots; ++i) {
        const std::string path = engine::Format(
            "{0}/{1}/{2}", {resources->VehicleRendersPath(), carName, carName + std::to_string(i + 1)});
        std::string error;
        std::optional<engine::Sprite> picture = resources->Pictures().Find(path, &error);
        if (!picture) {
            engine::Log::Write(kLabel, "Image " + path + " not found in Resources folder");
            // The same placeholder render stands in for whichever number was missing.
            const std::string sample = engine::Format(
                "{0}/{1}/{2}", {resources->VehicleRendersPath(), "Sample", std::string("Sample") + "2"});
            picture = resources->Pictures().Find(sample, &error);
            if (!picture) {
                engine::Log::Write(kLabel, "Image " + sample + " " + error + "; slot " +
                                               std::to_string(i + 1) + " keeps its picture");
                // The slot is left wholly as it was, alpha included, so after ClearImages it stays
                // invisible.
                continue;
            }
        }
        for (const auto* list : {&_allImages, &_allShadows}) {
            if (i >= list->size()) continue;
            if (engine::Image* image = (*list)[i].Get()) {
                image->SetSprite(*picture);
                glm::vec4 color = image->Color();
                // Alpha must be set here because ClearImages leaves it at 0; with the sprite alone
                // the new picture would not be seen.
                color.a = list == &_allImages ? 1.0f : VehicleAdView::kShadowAlpha;
                image->SetColor(color);
            }
        }
    }
}

void OnlinePortal_CarDetailView::ClearImages() {
    for (const auto* list : {&_allImages, &_allShadows}) {
        for (const engine::Ref<engine::Image>& ref : *list) {
            if (engine::Image* image = ref.Get()) {
                image->SetSprite(std::nullopt);
                glm::vec4 color = image->Color();
                color.a = 0.0f;  // an empty slot shows nothing
                image->SetColor(color);
            }
        }
    }
    // Comes after the slots have dropped their sprites, as a picture still held by a slot would
    // count as in use.
    if (ResourceHandler* resources = ResourceHandler::Instance()) resources->Pictures().ReleaseUnused();
}

void OnlinePortal_CarDetailView::ShowCarPartsDetail() {
    const VehicleAdView* card = Card();
    if (card == nullptr) return;
    if (GeneralData::Instance().InspectionUnlocked() || card->vehicleInspected) {
        SetShown(_inspectButton, false);
        LoadDamagedPartData(card->vehiclePartsIntegrity, card->dirtyValue);
        ShowIdealPrice();
        SetShown(_bottomLayerObject, true);
        SetShown(_partsDetailLocked, false);
        return;
    }
    // CountPrice switches this text on again when the ideal price is shown.
    if (engine::UIText* ideal = _txt_idealPrice.Get()) ideal->GetObject().SetActive(false);
    SetShown(_inspectButton, true);
    SetShown(_bottomLayerObject, false);
    ResetDamagedPartData();
    SetShown(_partsDetailLocked, true);
    // Written after the reset, so the question marks are the last thing put into the two texts.
    SetText(_txt_damagePercentage, kUnknown);
    SetText(_txt_dirtyPercentage, kUnknown);
}

ConditionReadout::Widgets OnlinePortal_CarDetailView::ConditionWidgets() const {
    ConditionReadout::Widgets widgets{_txt_damagePercentage.Get(),
                                      _img_damageBarFilled.Get(),
                                      _txt_dirtyPercentage.Get(),
                                      _img_dirtyBarFilled.Get(),
                                      {}};
    // The overlay list is indexed by the numeric value of the part type, so this loop depends on
    // the enum's values matching the readout's order. A type without a picture leaves null at its
    // index.
    for (std::size_t type = 0; type < widgets.overlays.size(); ++type)
        widgets.overlays[type] = Overlay(static_cast<VehiclePartType>(type));
    return widgets;
}

void OnlinePortal_CarDetailView::ResetDamagedPartData() { _conditionReadout.Reset(ConditionWidgets()); }

void OnlinePortal_CarDetailView::LoadDamagedPartData(
    const std::vector<VehiclePartIntegrity>& vehiclePartsIntegrity, int dirtyValue) {
    _conditionReadout.Load(*this, ConditionWidgets(), vehiclePartsIntegrity, dirtyValue);
}

void OnlinePortal_CarDetailView::ShowIdealPrice() {
    const VehicleAdView* card = Card();
    if (card == nullptr) return;
    // The ideal offer lies one above the seller's lowest price: a bestPrice of 4,999 shows 5,000.
    CountPrice(_txt_idealPrice.Get(), card->bestPrice + 1);
    CountPrice(_txt_marketPrice.Get(), card->retailPrice);
}

// The price's box grows, then shrinks back while the price counts up from 0.
void OnlinePortal_CarDetailView::CountPrice(engine::UIText* text, int amount) {
    if (text == nullptr) return;
    // Emptied first so that the previous car's price is not seen while the box grows.
    text->SetText("");
    text->GetObject().SetActive(true);
    engine::SceneObject* box = text->GetObject().Parent();
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    if (box != nullptr) {
        // Reopening the detail during the animation would leave two sets of tweens pulling at one
        // box. The old ones are stopped, and the scale goes back to 1 because a stopped tween may
        // leave the box half grown.
        tweens.KillByTarget(box);
        box->GetTransform().SetLocalScale(glm::vec3(1.0f));
        // The box grows during the first 0.25 s; the shrinking tween waits that long and then
        // takes 1 s, so the whole effect lasts 1.25 s.
        tweens.Scale(*box, glm::vec3(kPriceGrowScale), kPriceGrowSeconds).SetOwner(&GetObject());
        tweens.Scale(*box, glm::vec3(1.0f), kPriceCountSeconds)
            .SetDelay(kPriceGrowSeconds)
            .SetOwner(&GetObject());
    }
    // The count takes the box as its target, though it changes the text, so that the KillByTarget
    // call above also stops a count still running from an earlier call.
    ConditionReadout::CountUp(*this, text, static_cast<float>(amount), kPriceCountSeconds, kPriceGrowSeconds,
                              [](int shown) { return engine::Format("{0:N0}", {shown}); })
        .SetTarget(box);
}
