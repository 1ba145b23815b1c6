#pragma once
// ProgressionPanels: the templates of the progression panels the panel loader opens on demand,
// "Panel/LevelUp" (the new level, the cash reward and a close button) and "Panel/NoInternet"
// (the message and a Retry button). Each template's root carries the panel's component with its
// texts and buttons set, and covers its parent with a dimmed background that takes the touches.
// It also puts the rewarded-grant handler into the scene with its waiting display (a dimmed
// panel with the loading ring), which lives in the scene rather than being loaded. Sizes are in
// the main canvas's reference units (1920 x 1080), like the HUD's.

#include "engine/scene/World.h"

class AdvertisementHandler;

class ProgressionPanels {
public:
    static constexpr const char* kLevelUpTemplate = "Panel/LevelUp";
    static constexpr const char* kNoInternetTemplate = "Panel/NoInternet";

    static void RegisterTemplates(engine::World& world);
    static void BuildLevelUp(engine::World& world, engine::SceneObject& root);
    static void BuildNoInternet(engine::World& world, engine::SceneObject& root);
    // The handler under `canvas`, its hidden waiting display drawn over the HUD.
    static AdvertisementHandler* BuildAdvertisementHandler(engine::World& world, engine::SceneObject& canvas);
};
