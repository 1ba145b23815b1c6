#pragma once
// PlayerHandler: the player. Holds the character the player is dealing with (`_ai`); the
// movement, aim and interaction join it with the player controller.

#include "AI_Bots/AI.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class PlayerHandler : public engine::Component {
public:
    engine::Ref<AI> _ai;
    std::string_view TypeName() const override { return "PlayerHandler"; }
};
