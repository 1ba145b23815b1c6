#pragma once
// The renderer's plain values that its callers read or set: the aim outline's settings and the
// counters of the last frame or capture. Kept apart from the scene renderer, so naming them does
// not bring in the GL headers.

#include "engine/render/Color.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

struct OutlineSettings {
    Ref<SceneObject> target;
    Color color = Color::FromHex(0xFFC93C);
    float widthPixels = 3.0f;
};

struct RenderStats {
    int drawCalls = 0;
    int renderersDrawn = 0;  // renderers in the camera's view
    int renderersCulledByLayer = 0;
    int renderersCulledByFrustum = 0;   // on a seen layer but wholly outside the view
    int shadowCasters = 0;              // shadow-pass draws
    int shadowCastersCulled = 0;        // shadow-casting renderers wholly outside the sun's frustum
    int renderersCulledByDistance = 0;  // farther from the camera than the draw distance
    int batchesMerged = 0;              // MeshBatch objects drawn through their merged meshes
    int farMeshesDrawn = 0;             // renderers and batches drawn with their far look
    bool shadowMapRedrawn = false;      // false when the last shadow map was reused
    bool stillShadowsRedrawn = false;   // the map of the casters that stand still was drawn again
    int movingShadowCasters = 0;        // shadow-pass draws of moving casters
    int outlinedDraws = 0;
};

}  // namespace engine
