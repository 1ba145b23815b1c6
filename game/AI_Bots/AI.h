#pragma once
// AI: base of every character the player talks to. The conversation camera switch is the
// part the game manager needs today; the negotiation state joins it with the deals.

#include "engine/scene/Component.h"

class AI : public engine::Component {
public:
    // Turns the character's conversation camera on or off.
    virtual void Set_VC_ActiveState(bool active) { conversationCameraActive = active; }
    bool conversationCameraActive = false;
    std::string_view TypeName() const override { return "AI"; }
};
