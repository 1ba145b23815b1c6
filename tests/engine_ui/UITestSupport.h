#pragma once
// Test support for the interface canvas: a world with a 1000x500 screen canvas, helpers that
// make rectangles, and the project's font.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace uitest {

inline std::shared_ptr<engine::Font> ProjectFont() {
    static std::shared_ptr<engine::Font> font = engine::Font::Load(
        USEDCARS_ASSETS_DIR "/fonts/DejaVuSans.ttf", USEDCARS_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");
    return font;
}

inline void ExpectRect(const engine::PixelRect& r, glm::vec2 min, glm::vec2 max, float eps = 1e-3f) {
    EXPECT_NEAR(r.min.x, min.x, eps);
    EXPECT_NEAR(r.min.y, min.y, eps);
    EXPECT_NEAR(r.max.x, max.x, eps);
    EXPECT_NEAR(r.max.y, max.y, eps);
}

class CanvasFixture : public ::testing::Test {
protected:
    CanvasFixture() {
        root = world.CreateObject("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        canvas->SetSize({1000.0f, 500.0f});
    }

    // An element anchored at the parent's top-left, at `position` (its top-left), `size` big.
    engine::UIRect* Box(const std::string& name, engine::SceneObject* parent, glm::vec2 position,
                        glm::vec2 size) {
        engine::SceneObject* o = world.CreateObject(name, parent != nullptr ? parent : root);
        auto* rect = o->AddComponent<engine::UIRect>();
        rect->SetPivot({0.0f, 0.0f});
        rect->Place({0.0f, 0.0f}, position, size);
        return rect;
    }
    engine::UIRect* Box(const std::string& name, engine::UIRect* parent, glm::vec2 position, glm::vec2 size) {
        return Box(name, &parent->GetObject(), position, size);
    }
    engine::UIRect* Box(const std::string& name, std::nullptr_t, glm::vec2 position, glm::vec2 size) {
        return Box(name, root, position, size);
    }
    // The same with a plain image, so touches stop on it.
    engine::Image* Panel(const std::string& name, engine::SceneObject* parent, glm::vec2 position,
                         glm::vec2 size) {
        return Box(name, parent, position, size)->GetObject().AddComponent<engine::Image>();
    }

    engine::World world;
    engine::SceneObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
