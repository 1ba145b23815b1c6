// The shadow map of what stands still: casters that stand still are drawn into it once and kept,
// only the moving ones are drawn each time over a copy, the picture is what one full shadow pass
// gives, and the sun's view moves in steps that keep the texel grid where it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/image/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/World.h"
#include "engine_render/RenderTestSupport.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

int Brightness(glm::u8vec4 p) { return p.r + p.g + p.b; }

int Difference(const engine::Bitmap& a, const engine::Bitmap& b) {
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
            largest = std::max({largest, d.r, d.g, d.b});
        }
    }
    return largest;
}

// A scene renderer of its own on a headless context, drawing a ground with a box that stands
// and a box that may move, under a sun that throws shadows 1.5 m to +X.
class StillShadows : public ::testing::Test {
protected:
    struct Renderer {
        explicit Renderer(const engine::GlApi& gl) : cache(gl), scene(gl, cache), target(gl) {}
        engine::GpuCache cache;
        engine::SceneRenderer scene;
        engine::RenderTarget target;
    };

    void SetUp() override {
        std::string error;
        context = engine::OffscreenContext::Create(&error);
        ASSERT_TRUE(context != nullptr && context->MakeCurrent()) << error;
        engine::SceneObject* eye = world.CreateObject("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        eye->GetTransform().SetPosition({0, 7, -7});
        eye->GetTransform().LookAt({0, 0, 0});
        world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>()->fogEnabled = false;
        engine::MeshBuilder ground;
        ground.AddGroundQuad({0, 0, 0}, {30, 30});
        auto white = std::make_shared<engine::Material>("Ground", engine::Color(0.9f, 0.9f, 0.9f));
        world.CreateObject("Ground")->AddComponent<engine::MeshRenderer>(ground.Build("Ground"), white);
        standing = rendertest::AddBox(world, "Standing", {-3.0f, 1.5f, 0}, {1, 1, 1}, white);
        mover = rendertest::AddBox(world, "Mover", {1.0f, 1.5f, 2.0f}, {1, 1, 1}, white);
        engine::SceneObject* sun = world.CreateObject("Sun");
        sun->AddComponent<engine::Light>();
        sun->GetTransform().SetRotation(engine::Transform::LookRotation({1, -1, 0}));
    }

    std::unique_ptr<Renderer> MakeRenderer() {
        auto renderer = std::make_unique<Renderer>(context->Api());
        std::string error;
        EXPECT_TRUE(renderer->scene.Initialize(&error) && renderer->target.Create(kWidth, kHeight, 0, &error))
            << error;
        renderer->scene.SetQuality(engine::QualitySettings::For(engine::GraphicsQuality::High));
        return renderer;
    }

    engine::RenderStats Frame(Renderer& renderer) {
        engine::RenderStats stats;
        const engine::ViewTarget view{renderer.target.Framebuffer(), kWidth, kHeight, false};
        renderer.scene.Render(world, *camera, view, engine::OutlineSettings{}, stats);
        return stats;
    }

    int BrightnessAt(const engine::Bitmap& image, const glm::vec3& point) const {
        glm::vec3 p =
            camera->WorldToScreenPoint(point, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        return Brightness(image.At(static_cast<int>(p.x), static_cast<int>(p.y)));
    }

    // Frames while the mover slides 1 cm to +Z each; how often the still map was redrawn.
    int FramesWithTheMoverSliding(Renderer& renderer, int frames, engine::RenderStats* last = nullptr) {
        int stillRedraws = 0;
        for (int i = 0; i < frames; ++i) {
            mover->GetTransform().SetPosition(mover->GetTransform().Position() + glm::vec3(0, 0, 0.01f));
            const engine::RenderStats stats = Frame(renderer);
            stillRedraws += stats.stillShadowsRedrawn ? 1 : 0;
            if (last != nullptr) *last = stats;
        }
        return stillRedraws;
    }

    std::unique_ptr<engine::OffscreenContext> context;
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::SceneObject* standing = nullptr;
    engine::SceneObject* mover = nullptr;
};

TEST_F(StillShadows, WhatStandsStillIsDrawnOnceAndOnlyTheMovingCasterEachFrame) {
    std::unique_ptr<Renderer> renderer = MakeRenderer();
    const int settle = static_cast<int>(engine::SceneRenderer::kSettleFrames);
    // Everything is new at first and waits among the moving casters; once the ground and the
    // standing box have stood still long enough they go into the still map, once.
    const engine::RenderStats first = Frame(*renderer);
    EXPECT_TRUE(first.shadowMapRedrawn);
    EXPECT_EQ(first.movingShadowCasters, first.shadowCasters) << "nothing has proved to stand still yet";
    EXPECT_EQ(FramesWithTheMoverSliding(*renderer, settle + 5), 1) << "the ground and the box settle";

    engine::RenderStats stats;
    EXPECT_EQ(FramesWithTheMoverSliding(*renderer, 20, &stats), 0) << "the still map is kept";
    EXPECT_TRUE(stats.shadowMapRedrawn) << "the moving box is drawn over it each frame";
    EXPECT_EQ(stats.shadowCasters, 1);
    EXPECT_EQ(stats.movingShadowCasters, 1);

    // Both shadows are where they belong, and the picture is the one a renderer that draws
    // every caster in one pass gives.
    const engine::Bitmap kept = renderer->target.Read();
    const glm::vec3 mover_at = mover->GetTransform().Position();
    EXPECT_LT(BrightnessAt(kept, {-1.5f, 0, 0}) + 120, BrightnessAt(kept, {-4.5f, 0, 0})) << "standing box";
    EXPECT_LT(BrightnessAt(kept, {mover_at.x + 1.5f, 0, mover_at.z}) + 120,
              BrightnessAt(kept, {mover_at.x - 1.5f, 0, mover_at.z}))
        << "moving box";
    std::unique_ptr<Renderer> fresh = MakeRenderer();
    Frame(*fresh);
    EXPECT_EQ(Difference(kept, fresh->target.Read()), 0);

    // Once the mover stops it joins the still map, and then nothing is drawn at all.
    int stillRedraws = 0;
    for (int i = 0; i < settle + 5; ++i) stillRedraws += Frame(*renderer).stillShadowsRedrawn ? 1 : 0;
    EXPECT_EQ(stillRedraws, 1);
    stats = Frame(*renderer);
    EXPECT_FALSE(stats.shadowMapRedrawn);
    EXPECT_EQ(stats.shadowCasters, 0);
    EXPECT_EQ(Difference(renderer->target.Read(), kept), 0) << "the same picture from the still map alone";
}

TEST_F(StillShadows, ACasterThatStartsMovingLeavesTheStillMap) {
    std::unique_ptr<Renderer> renderer = MakeRenderer();
    for (std::uint64_t i = 0; i <= engine::SceneRenderer::kSettleFrames + 2; ++i) Frame(*renderer);
    ASSERT_FALSE(Frame(*renderer).shadowMapRedrawn) << "everything stands still";
    // The standing box is moved 2 m to -Z: its old shadow goes, the new one is drawn.
    standing->GetTransform().SetPosition({-3.0f, 1.5f, -2.0f});
    const engine::RenderStats moved = Frame(*renderer);
    EXPECT_TRUE(moved.stillShadowsRedrawn);
    EXPECT_EQ(moved.movingShadowCasters, 1);
    const engine::Bitmap image = renderer->target.Read();
    EXPECT_LT(BrightnessAt(image, {-1.5f, 0, -2.0f}) + 120, BrightnessAt(image, {-1.5f, 0, 0.0f}));
}

TEST_F(StillShadows, TheSunsViewMovesInStepsOnTheSameTexelGrid) {
    engine::ShadowMap map(context->Api());
    std::string error;
    ASSERT_TRUE(map.Create(1024, &error)) << error;
    EXPECT_EQ(map.Size(), 1024 + 2 * engine::ShadowMap::MarginTexels(1024));
    const glm::vec3 sun = glm::normalize(glm::vec3(1, -1, 0.3f));
    const float radius = 24.0f;
    const glm::vec3 point(3.3f, 0.7f, -5.1f);  // a point on the ground near every focus below
    auto texelOf = [&](const glm::mat4& viewProj, const glm::vec3& p) {
        const glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
        return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * static_cast<float>(map.Size());
    };
    const glm::mat4 start = map.Fit(sun, {0, 0, 0}, radius);
    int changes = 0;
    glm::mat4 previous = start;
    for (int i = 1; i <= 100; ++i) {
        const glm::vec3 focus(0.05f * static_cast<float>(i), 0.0f, -0.03f * static_cast<float>(i));
        const glm::mat4 fit = map.Fit(sun, focus, radius);
        changes += fit != previous ? 1 : 0;
        previous = fit;
        // The sphere round the focus lies inside the map.
        for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
            for (const float side : {-1.0f, 1.0f}) {
                const glm::vec4 clip = fit * glm::vec4(focus + axis * radius * side, 1.0f);
                EXPECT_LE(std::abs(clip.x / clip.w), 1.0f) << i;
                EXPECT_LE(std::abs(clip.y / clip.w), 1.0f) << i;
                EXPECT_LE(std::abs(clip.z / clip.w), 1.0f) << i;
            }
        }
        // A fixed point keeps its place within its texel whichever step the view is at.
        const glm::vec2 a = texelOf(start, point);
        const glm::vec2 b = texelOf(fit, point);
        EXPECT_NEAR(a.x - std::floor(a.x), b.x - std::floor(b.x), 1e-2f) << i;
        EXPECT_NEAR(a.y - std::floor(a.y), b.y - std::floor(b.y), 1e-2f) << i;
    }
    // 5.8 m of travel over a step of 3 m (a sixteenth of the 48 m map): a handful of steps,
    // not one for every frame the focus moved.
    EXPECT_GT(changes, 0);
    EXPECT_LE(changes, 9);
}

}  // namespace
