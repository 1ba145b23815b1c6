#pragma once
// PauseView: the pause panel. While it is shown game time stands still (it sets the time
// scale to 0 every frame); Resume hides it and restores normal speed; Restart discards the
// settings object and reloads the game scene, which repeats the whole start-up.

#include "engine/scene/Component.h"

class PauseView : public engine::Component {
public:
    void ResumeGame();
    void RestartGame();
    std::string_view TypeName() const override { return "PauseView"; }

protected:
    void OnEnable() override;
    void Update() override;
};
