#pragma once
// AfterDealFinalize: the banner after a settled deal. It reads the game manager's lastDealData
// and playerIsBuyingVehicle when enabled, shows the verdict's title in its colour and the price,
// fires the two confetti bursts in front of the main camera, and after 3 s fades out over 1 s
// and unloads itself. The confetti is moved under the camera, so the banner destroys it when it
// goes.

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class CanvasGroup;
class Image;
class UIText;
}  // namespace engine

class AfterDealFinalize : public engine::Component {
public:
    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr glm::vec3 kConfettiPosition_1{-0.5517796f, -0.43593922f, 0.13658717f};
    static constexpr glm::vec3 kConfettiPosition_2{0.5517796f, -0.43593922f, 0.13658717f};

    std::vector<engine::Ref<engine::Image>> _img_titleBars;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::UIText> _txt_mainTitle;
    engine::Ref<engine::UIText> _txt_dealDetail;
    engine::Ref<engine::SceneObject> _confettiParticle_1;
    engine::Ref<engine::SceneObject> _confettiParticle_2;
    glm::vec4 _color_green{0.20f, 0.70f, 0.30f, 1.0f};
    glm::vec4 _color_red{0.80f, 0.22f, 0.20f, 1.0f};
    glm::vec4 _color_blue{0.16f, 0.45f, 0.85f, 1.0f};

    void SetDetail(bool buyingVehicle);

    std::string_view TypeName() const override { return "AfterDealFinalize"; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void LaunchConfetti(engine::SceneObject* confetti, glm::vec3 localPosition);
};
