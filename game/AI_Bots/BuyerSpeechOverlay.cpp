/*
 * Builds a speech bubble out of UI panels and controls its text, facing and visibility. Build
 * makes the object tree once, stores references to the parts that change later, and leaves the
 * bubble hidden. After that SetSpeechText chooses a line, Add_AimConstraint_Target gives the
 * bubble something to face, and Set_BuyerSpeechOverlay_ActiveState shows or hides the whole
 * object. The accessors look their references up at each call and cope with a part that is gone.
 */
#include "AI_Bots/BuyerSpeechOverlay.h"

#include "UI/UIBuilder.h"
#include "engine/animation/AimConstraint.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

const glm::vec4 kCard{0.98f, 0.97f, 0.93f, 0.94f};
const glm::vec4 kTextColor{0.12f, 0.13f, 0.16f, 1.0f};
const glm::vec4 kRingBack{0.55f, 0.57f, 0.6f, 0.55f};
const glm::vec4 kRingFill{0.2f, 0.72f, 0.35f, 1.0f};
// Side of the square ring panel in canvas units; the width and offset of the text panel are
// derived from it, so the two change together.
constexpr float kRing = 110.0f;

}  // namespace

BuyerSpeechOverlay* BuyerSpeechOverlay::Build(engine::World& world, engine::SceneObject& parent,
                                              const glm::vec3& localPosition,
                                              std::vector<BuyerSpeechTexts> texts) {
    engine::SceneObject* object = UIBuilder::MakeWorldBillboard(
        world, parent, "BuyerSpeechOverlay", localPosition, kCanvasSize, kWorldUnitsPerPixel);
    auto* overlay = object->AddComponent<BuyerSpeechOverlay>();
    overlay->_buyerSpeechTexts = std::move(texts);
    // May be null if the billboard carries no constraint; Add_AimConstraint_Target checks for
    // that.
    auto* aim = object->GetComponent<engine::AimConstraint>();
    overlay->object_aimConstraint = aim;

    engine::SceneObject* box = UIBuilder::MakeFullPanel(world, object, "SpeechBox", &kCard);
    // The card, like both ring images below, takes no pointer hits, so the bubble does not get in
    // the way of UI input.
    box->GetComponent<engine::Image>()->SetRaycastTarget(false);
    overlay->speechBox = box;
    // On the 520 by 150 canvas this gives a text panel of 370 by 130, offset 205 from the left
    // edge, leaving the right side to the ring.
    engine::SceneObject* line = UIBuilder::MakePanel(world, box, "Speech", {0.0f, 0.5f},
                                                     {(kCanvasSize.x - kRing - 30.0f) * 0.5f + 15.0f, 0.0f},
                                                     {kCanvasSize.x - kRing - 40.0f, kCanvasSize.y - 20.0f});
    engine::UIText* text = UIBuilder::MakeText(world, line, "Text", "", 34.0f);
    text->SetColor(kTextColor);
    overlay->speechTextField = text;
    engine::SceneObject* space = UIBuilder::MakePanel(world, box, "EmptySpaceBar", {1.0f, 0.5f},
                                                      {-kRing * 0.5f - 15.0f, 0.0f}, {kRing, kRing});
    overlay->emptySpaceBar = space->GetComponent<engine::UIRect>();
    auto* back =
        UIBuilder::MakeFullPanel(world, space, "RingBack", &kRingBack)->GetComponent<engine::Image>();
    back->SetSprite(UIBuilder::GameSprites()->Find("Ring"));
    back->SetRaycastTarget(false);
    auto* fill =
        UIBuilder::MakeFullPanel(world, space, "TimerFiller", &kRingFill)->GetComponent<engine::Image>();
    // The same sprite as the backing, so the coloured part covers the grey ring exactly and
    // uncovers it as the fill drops.
    fill->SetSprite(UIBuilder::GameSprites()->Find("Ring"));
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(engine::Image::FillOrigin::Top);
    // Starts as a full circle; whoever runs the timer lowers the amount through timerFiller.
    fill->SetFillAmount(1.0f);
    fill->SetRaycastTarget(false);
    overlay->timerFiller = fill;
    object->SetActive(false);
    return overlay;
}

void BuyerSpeechOverlay::SetSpeechText(int index) {
    // Has to come before the draw below, which would otherwise have no entry to choose. Whatever
    // text the field already holds is left alone.
    if (_buyerSpeechTexts.empty()) {
        engine::Log::Write("BuyerSpeechOverlay", "no speech texts; the bubble stays empty");
        return;
    }
    const int count = static_cast<int>(_buyerSpeechTexts.size());
    // The upper bound is exclusive, so the draw is a valid index. A valid `index` uses up no
    // number from the world's random source.
    if (index < 0 || index >= count) index = GetWorldRef().GetRandom().Range(0, count);
    if (engine::UIText* field = speechTextField.Get())
        field->SetText(_buyerSpeechTexts[static_cast<std::size_t>(index)].mainText);
}

void BuyerSpeechOverlay::Add_AimConstraint_Target(engine::SceneObject* target) {
    engine::AimConstraint* aim = object_aimConstraint.Get();
    // The first target stays: a later call with another object does nothing while one is set.
    if (aim == nullptr || target == nullptr || aim->Target() != nullptr) return;
    aim->SetTarget(target);
}

void BuyerSpeechOverlay::Set_BuyerSpeechOverlay_ActiveState(bool activeState) {
    if (GetObject().IsActiveSelf() != activeState) GetObject().SetActive(activeState);
}

// Reads the object's own flag, not the state of its parents.
bool BuyerSpeechOverlay::IsShowing() const { return GetObject().IsActiveSelf(); }

// A string_view owns no characters, so copy the result if it must outlast the next text change.
std::string_view BuyerSpeechOverlay::SpeechText() const {
    const engine::UIText* field = speechTextField.Get();
    return field != nullptr ? std::string_view(field->Text()) : std::string_view();
}
