#pragma once
// ComputerTab: one tab of the computer panel, an on/off control in the tabs' one-of-many group.
// Switched on it shows its highlight and active colours; the marketplace tab loads the browser
// into the computer's content area (once: while one is loaded nothing more happens), the others
// show the computer's placeholder. Switched off, the marketplace tab unloads the browser.

#include <glm/glm.hpp>

#include "General/Enums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
class UIText;
class UIToggle;
}  // namespace engine

class ComputerTab : public engine::Component {
public:
    ComputerTabType _tabType = ComputerTabType::OnlinePortal;
    engine::Ref<engine::UIToggle> _toggleComponent;
    engine::Ref<engine::Image> _img_mainIcon;
    engine::Ref<engine::UIText> _txt_tabTitle;
    engine::Ref<engine::SceneObject> _activeObject;
    glm::vec4 _normalColor{1.0f};
    glm::vec4 _activeColor{1.0f};

    bool CanPlayClickSound() const { return _canPlayClickSound; }
    void ToggleValueChanged(bool state);

    std::string_view TypeName() const override { return "ComputerTab"; }

protected:
    void Start() override;

private:
    void SetColor(const glm::vec4& color);

    bool _canPlayClickSound = false;
};
