/*
 * Lays out two pop-up panels and the advertisement handler's waiting display. The pop-ups are
 * registered as templates and share one frame: Card stretches the root, dims it and returns the
 * centred box, TextIn puts the texts in that box, and the view component on the root is given the
 * pieces it works with. The waiting display is instead built at once, hidden under the canvas, and
 * handed to an AdvertisementHandler together with its loading ring.
 */
#include "Scene/ProgressionPanels.h"

#include <glm/glm.hpp>

#include "GameProgression/LevelUpView.h"
#include "General/AdvertisementHandler.h"
#include "Other/AnimatedLoading.h"
#include "UI/NoInternetView.h"
#include "UI/UIBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};
const glm::vec4 kCard{0.12f, 0.13f, 0.16f, 0.96f};

// The box is a child of the dim, not of the root, so it draws over the dim and is hidden together
// with it.
engine::SceneObject* Card(engine::World& world, engine::SceneObject& root, glm::vec2 size) {
    root.AddComponent<engine::UIRect>()->Stretch();
    engine::SceneObject* dim = UIBuilder::MakeFullPanel(world, &root, "Dim", &kDim);
    return UIBuilder::MakePanel(world, dim, "Box", {0.5f, 0.5f}, {0, 0}, size, &kCard);
}

engine::UIText* TextIn(engine::World& world, engine::SceneObject* box, const char* name, glm::vec2 position,
                       glm::vec2 size, const char* text, float fontSize) {
    engine::SceneObject* holder = UIBuilder::MakePanel(world, box, name, {0.5f, 0.0f}, position, size);
    return UIBuilder::MakeText(world, holder, "Text", text, fontSize);
}

}  // namespace

void ProgressionPanels::RegisterTemplates(engine::World& world) {
    // The callbacks hold the world by reference and run whenever a template is instantiated, so
    // the world has to outlive them.
    world.RegisterTemplate(kLevelUpTemplate,
                           [&world](engine::SceneObject& root) { BuildLevelUp(world, root); });
    world.RegisterTemplate(kNoInternetTemplate,
                           [&world](engine::SceneObject& root) { BuildNoInternet(world, root); });
}

void ProgressionPanels::BuildLevelUp(engine::World& world, engine::SceneObject& root) {
    engine::SceneObject* box = Card(world, root, {840, 600});
    auto* view = root.AddComponent<LevelUpView>();
    TextIn(world, box, "Title", {0, 75}, {780, 90}, "LEVEL UP!", 60);
    // Starts empty; the view holds the label so that the number can be set once the panel is
    // opened.
    view->_txt_levelNumber = TextIn(world, box, "LevelNumber", {0, 210}, {780, 135}, "", 108);
    engine::UIText* reward = TextIn(world, box, "CashReward", {0, 345}, {780, 90}, "", 54);
    // The reward needs rich text and the game's sprite asset so that a sprite tag in it can show
    // as an icon.
    reward->SetRichText(true);
    reward->SetSpriteAsset(UIBuilder::GameSprites());
    view->_txt_cashReward = reward;
    view->_btn_close =
        UIBuilder::MakeButton(world, box, "Close", "Continue", {0.5f, 1.0f}, {0, -75}, {360, 96});
}

void ProgressionPanels::BuildNoInternet(engine::World& world, engine::SceneObject& root) {
    engine::SceneObject* box = Card(world, root, {840, 450});
    auto* view = root.AddComponent<ConnectivityCheckerView>();
    view->_txt_message =
        TextIn(world, box, "Message", {0, 150}, {780, 225}, ConnectivityCheckerView::kMessageText, 42);
    view->_btn_retry = UIBuilder::MakeButton(world, box, "Retry", "Retry", {0.5f, 1.0f}, {0, -82}, {330, 96});
}

AdvertisementHandler* ProgressionPanels::BuildAdvertisementHandler(engine::World& world,
                                                                   engine::SceneObject& canvas) {
    auto* handler = world.CreateObject("AdvertisementHandler", &canvas)->AddComponent<AdvertisementHandler>();
    handler->_uiCanvas = &canvas;
    engine::SceneObject* panel = UIBuilder::MakeFullPanel(world, &canvas, "RewardedLoading", &kDim);
    panel->SetActive(false);
    handler->_loadingPanel = panel;

    engine::SceneObject* ring =
        UIBuilder::MakePanel(world, panel, "Ring", {0.5f, 0.5f}, {0, -30}, {180, 180});
    engine::SceneObject* block = UIBuilder::MakePanel(world, ring, "Block", {0.5f, 0.0f}, {0, 15}, {21, 42});
    auto* blockImage = block->AddComponent<engine::Image>();
    block->SetActive(false);
    auto* loading = panel->AddComponent<AnimatedLoading>();
    loading->_rotationObject = ring;
    loading->_img_block = blockImage;
    // GenrateBlocks takes no arguments, so the ring and the hidden block have to be assigned
    // first.
    loading->GenrateBlocks();

    // The ring spans -120 to 60 around the panel's middle and this box 93 to 177, y growing
    // downwards, so the text stays clear of the ring.
    engine::SceneObject* background =
        UIBuilder::MakePanel(world, panel, "TextBackground", {0.5f, 0.5f}, {0, 135}, {480, 84}, &kCard);
    handler->_textBackground = background;
    handler->_timerText = UIBuilder::MakeText(world, background, "Text", "Loading...", 39);
    return handler;
}
