#include "UI/UIBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

const glm::vec4 kButtonColor{0.16f, 0.42f, 0.86f, 1.0f};
const glm::vec4 kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

std::shared_ptr<engine::Font> UIBuilder::GameFont() {
    static std::shared_ptr<engine::Font> font = engine::Font::Load(
        USEDCARS_ASSETS_DIR "/fonts/DejaVuSans.ttf", USEDCARS_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");
    return font;
}

engine::Canvas* UIBuilder::MakeCanvas(engine::World& world, const std::string& name, glm::vec2 screenSize) {
    engine::SceneObject* root = world.CreateObject(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSize(screenSize);
    canvas->SetDefaultFont(GameFont());
    return canvas;
}

engine::SceneObject* UIBuilder::MakeFullPanel(engine::World& world, engine::SceneObject* parent,
                                              const std::string& name, const glm::vec4* background) {
    engine::SceneObject* panel = world.CreateObject(name, parent);
    panel->AddComponent<engine::UIRect>()->Stretch();
    if (background != nullptr) panel->AddComponent<engine::Image>()->SetColor(*background);
    return panel;
}

engine::SceneObject* UIBuilder::MakePanel(engine::World& world, engine::SceneObject* parent,
                                          const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                          glm::vec2 size, const glm::vec4* background) {
    engine::SceneObject* panel = world.CreateObject(name, parent);
    panel->AddComponent<engine::UIRect>()->Place(anchor, position, size);
    if (background != nullptr) panel->AddComponent<engine::Image>()->SetColor(*background);
    return panel;
}

engine::UIText* UIBuilder::MakeText(engine::World& world, engine::SceneObject* parent,
                                    const std::string& name, const std::string& text, float fontSize) {
    engine::SceneObject* object = world.CreateObject(name, parent);
    object->AddComponent<engine::UIRect>()->Stretch();
    auto* label = object->AddComponent<engine::UIText>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::UIAlignment::Center);
    label->SetColor(kLabelColor);
    label->SetRaycastTarget(false);
    return label;
}

engine::UIButton* UIBuilder::MakeButton(engine::World& world, engine::SceneObject* parent,
                                        const std::string& name, const std::string& label, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* object = MakePanel(world, parent, name, anchor, position, size, &kButtonColor);
    auto* button = object->AddComponent<engine::UIButton>();
    MakeText(world, object, "Label", label, size.y * 0.45f);
    return button;
}
