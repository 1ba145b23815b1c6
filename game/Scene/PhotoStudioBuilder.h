#pragma once
// PhotoStudioBuilder: puts the photo studio into the game scene — the studio (PhotoCaptureManager,
// on a screen canvas of its own that its panel loads under) over the world's photo-studio marker,
// the turntable's disc, the studio camera aimed at the turntable with its plain backdrop colour,
// the studio light that lights the photos, and the studio panel's template.

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class PhotoCaptureManager;
class ReferenceManager;

class PhotoStudioBuilder {
public:
    PhotoStudioBuilder() = delete;
    static constexpr const char* kPanelTemplate = "Panel/PhotoCapture";
    static constexpr const char* kManagerName = "PhotoCaptureManager";

    // Needs the world and the interface built; `interfaceRoot` is what the studio hides while
    // in use. Null (logged) when the world has no studio.
    static PhotoCaptureManager* Build(engine::World& world, ReferenceManager& refs,
                                      engine::SceneObject* interfaceRoot);
    static void RegisterTemplates(engine::World& world);
    // The studio panel: swipe area, counter, shutter with flash, memory-full message, hint, back.
    static void BuildPanel(engine::World& world, engine::SceneObject& root);
};
