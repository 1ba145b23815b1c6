/*
 * Builds the car's top view and the condition bars under a parent the caller gives, and returns
 * pointers to the pieces that change later. Nothing here reads a vehicle: the overlays start
 * hidden and the bar empty, and the caller shows overlays by part type and sets the fill amount.
 */
#include "Scene/ConditionParts.h"

#include <string>

#include "General/Enums.h"
#include "Scene/PanelParts.h"
#include "UI/UIBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIText.h"

namespace {

const glm::vec4 kTrack{0.25f, 0.27f, 0.32f, 1.0f};
const glm::vec4 kOutline{0.35f, 0.38f, 0.45f, 1.0f};

// Where each part's overlay lies on the outline, by part type.
struct OverlayPlace {
    VehiclePartType type;
    glm::vec2 position;
    glm::vec2 size;
};
// Positions run from the panel's centre to the overlay's centre, with negative y towards the
// front. The front bumper at y -120, 18 high, covers -129 to -111, just inside the front edge of
// the 260 long outline at -130.
constexpr OverlayPlace kOverlays[] = {
    {VehiclePartType::FrontBumper, {0, -120}, {110, 18}},
    {VehiclePartType::RearBumper, {0, 120}, {110, 18}},
    {VehiclePartType::Bonnet, {0, -80}, {90, 50}},
    {VehiclePartType::Digi, {0, 86}, {90, 40}},
    {VehiclePartType::FrontLeftFender, {-58, -80}, {18, 50}},
    {VehiclePartType::FrontRightFender, {58, -80}, {18, 50}},
    {VehiclePartType::RearLeftFender, {-58, 84}, {18, 44}},
    {VehiclePartType::RearRightFender, {58, 84}, {18, 44}},
    {VehiclePartType::FrontLeftDoor, {-58, -22}, {18, 56}},
    {VehiclePartType::FrontRightDoor, {58, -22}, {18, 56}},
    {VehiclePartType::RearLeftDoor, {-58, 36}, {18, 52}},
    {VehiclePartType::RearRightDoor, {58, 36}, {18, 52}},
};

}  // namespace

namespace ConditionParts {

CarParts BuildCarParts(engine::World& world, engine::SceneObject* parent, glm::vec2 position) {
    CarParts built;
    built.panel = UIBuilder::MakePanel(world, parent, "CarParts", {0.0f, 0.0f}, position, {200, 280});
    UIBuilder::MakePanel(world, built.panel, "Outline", {0.5f, 0.5f}, {0, 0}, {130, 260}, &kOutline);
    for (const OverlayPlace& place : kOverlays) {
        engine::SceneObject* overlay =
            UIBuilder::MakePanel(world, built.panel, "Part_" + EnumName(place.type), {0.5f, 0.5f},
                                 place.position, place.size, &kDamage);
        overlay->SetActive(false);
        // The enum's value is the index, so it must stay below the array's 12 entries. A new part
        // type needs a row in kOverlays and room in the array; without a row its entry stays null.
        built.overlays[static_cast<std::size_t>(place.type)] = overlay;
    }
    built.cover = UIBuilder::MakeFullPanel(world, built.panel, "PartsDetailLocked", &kCover);
    PanelParts::Label(world, built.cover, "Text", {0.5f, 0.5f}, {0, 0}, {190, 120}, "?", 72);
    return built;
}

engine::Image* Bar(engine::World& world, engine::SceneObject* parent, const char* name, glm::vec2 position,
                   float width, const glm::vec4& colour) {
    engine::SceneObject* track =
        UIBuilder::MakePanel(world, parent, name, {0.0f, 0.0f}, position, {width, 24}, &kTrack);
    auto* fill = UIBuilder::MakeFullPanel(world, track, "Fill")->AddComponent<engine::Image>();
    fill->SetSprite(UIBuilder::GameSprites()->Find("White"));
    fill->SetColor(colour);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::FillOrigin::Left);
    // The track keeps its full width and the fill amount alone decides how much colour shows, so
    // an untouched bar reads as empty.
    fill->SetFillAmount(0.0f);
    return fill;
}

}  // namespace ConditionParts
