#pragma once
// BuyerSpeechOverlay: the bubble above a waiting buyer — a line of speech and the patience ring
// (an image whose fill the buyer's timer runs down). It hangs on a small world-space canvas that
// an aim constraint keeps turned to the camera. Build makes the whole bubble; the buyer shows it
// when it starts to wait and hides it when it is talked to or gives up.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "AI_Bots/BuyerContent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AimConstraint;
class Image;
class SceneObject;
class UIRect;
class UIText;
class World;
}  // namespace engine

class BuyerSpeechOverlay : public engine::Component {
public:
    static constexpr glm::vec2 kCanvasSize{520.0f, 150.0f};
    static constexpr float kWorldUnitsPerPixel = 0.0028f;

    engine::Ref<engine::AimConstraint> object_aimConstraint;
    engine::Ref<engine::SceneObject> speechBox;
    engine::Ref<engine::UIText> speechTextField;
    engine::Ref<engine::Image> timerFiller;
    engine::Ref<engine::UIRect> emptySpaceBar;
    std::vector<BuyerSpeechTexts> _buyerSpeechTexts;

    // The bubble under `parent` at `localPosition`, hidden, with the given texts.
    static BuyerSpeechOverlay* Build(engine::World& world, engine::SceneObject& parent,
                                     const glm::vec3& localPosition, std::vector<BuyerSpeechTexts> texts);

    // Shows entry `index`, or a random entry when `index` names none (-1 included).
    void SetSpeechText(int index);
    // Turns the bubble to `target` (the main camera) unless it already has a target.
    void Add_AimConstraint_Target(engine::SceneObject* target);
    // Shows or hides the bubble; nothing when it already is so.
    void Set_BuyerSpeechOverlay_ActiveState(bool activeState);
    bool IsShowing() const;
    // The text shown now; empty before SetSpeechText.
    std::string_view SpeechText() const;

    std::string_view TypeName() const override { return "BuyerSpeechOverlay"; }
};
