#pragma once
// RenderEnvironment: the scene-wide look — the soft ambient light and the distance fog.
//
// Ambient light comes from a sky colour above and a ground colour below, blended by which way
// a surface faces, so shaded sides stay readable without a second light. Fog blends surfaces
// towards fogColor between fogStart and fogEnd metres from the camera. The renderer uses the
// first active one in the scene, and these defaults when there is none.

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class RenderEnvironment : public Cloneable<RenderEnvironment> {
public:
    Color ambientSky = Color::FromHex(0x9DB4CC);
    Color ambientGround = Color::FromHex(0x6B6055);
    float ambientIntensity = 0.55f;
    bool fogEnabled = true;
    Color fogColor = Color::FromHex(0xC4DCEC);
    float fogStart = 45.0f;
    float fogEnd = 220.0f;

    static const RenderEnvironment* Find(const World& world);

    std::string_view TypeName() const override { return "RenderEnvironment"; }
};

}  // namespace engine
