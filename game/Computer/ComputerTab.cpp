/*
 * Reacts to a computer tab being switched on or off. Start applies the toggle's initial state and
 * then listens for changes, and both routes end in ToggleValueChanged. That shows or hides the
 * tab's object, recolours it, and either loads the online portal or shows the coming-soon object.
 */
#include "Computer/ComputerTab.h"

#include "Audio/SFXHandler_Gameplay.h"
#include "Computer/ComputerView.h"
#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

void ComputerTab::Start() {
    engine::UIToggle* toggle = _toggleComponent.Get();
    // A tab that is already on is applied before clicks are allowed, so its first showing is
    // silent.
    if (toggle != nullptr && toggle->IsOn()) ToggleValueChanged(true);
    _canPlayClickSound = true;
    if (toggle == nullptr) return;
    // The listener checks a Ref instead of using a bare this, so a change arriving after the tab
    // is gone does nothing.
    engine::Ref<ComputerTab> self = this;
    toggle->onValueChanged.AddListener([self](bool state) {
        if (ComputerTab* tab = self.Get()) tab->ToggleValueChanged(state);
    });
}

void ComputerTab::SetColor(const glm::vec4& color) {
    if (engine::Image* icon = _img_mainIcon.Get()) icon->SetColor(color);
    if (engine::UIText* title = _txt_tabTitle.Get()) title->SetColor(color);
}

void ComputerTab::ToggleValueChanged(bool state) {
    ReferenceManager* refs = ReferenceManager::Instance();
    ComputerView* computer = refs != nullptr ? refs->computerView.Get() : nullptr;
    ResourceHandler* resources = ResourceHandler::Instance();
    if (state) {
        if (_canPlayClickSound) {
            if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get())
                sfx->Play_Button_Click_Sound(1.0f);
        }
        if (engine::SceneObject* active = _activeObject.Get()) active->SetActive(true);
        SetColor(_activeColor);
        if (_tabType != ComputerTabType::OnlinePortal) {
            if (computer != nullptr) computer->Toggle_ComingSoonObject(true);
            return;
        }
        // A portal that is already present is not loaded twice. Reading refs is safe here because
        // a non-null computer implies a non-null refs.
        if (computer == nullptr || refs->onlinePortalView.Get() != nullptr || resources == nullptr) return;
        resources->Load_OnlinePortal(computer->RightContainer());
        computer->Toggle_ComingSoonObject(false);
        return;
    }
    if (engine::SceneObject* active = _activeObject.Get()) active->SetActive(false);
    SetColor(_normalColor);
    if (_tabType != ComputerTabType::OnlinePortal) return;
    if (resources != nullptr) resources->Unload_OnlinePortal();
    // Clearing the reference lets the next selection pass the check above and load the portal
    // again.
    if (refs != nullptr) refs->onlinePortalView = nullptr;
}
