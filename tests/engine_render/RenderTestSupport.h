#pragma once
// Test support for the render tests: flat materials and boxes placed in a world.

#include <memory>

#include <glm/glm.hpp>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace rendertest {

inline std::shared_ptr<engine::Material> Unlit(const engine::Color& color) {
    auto material = std::make_shared<engine::Material>("Flat", color);
    material->shading = engine::Material::Shading::Unlit;
    return material;
}

// A box mesh of `size` centred on its object, placed at `position`.
inline engine::SceneObject* AddBox(engine::World& world, const char* name, const glm::vec3& position,
                                   const glm::vec3& size, std::shared_ptr<engine::Material> material) {
    engine::MeshBuilder builder;
    builder.AddBox({0, 0, 0}, size);
    engine::SceneObject* box = world.CreateObject(name);
    box->GetTransform().SetPosition(position);
    box->AddComponent<engine::MeshRenderer>(builder.Build(name), std::move(material));
    return box;
}

// An opaque picture of `world` through `camera`; a failed capture fails the test and gives a
// blank picture.
inline engine::Bitmap TakeOpaque(engine::Renderer& renderer, const engine::World& world,
                                 const engine::Camera& camera, int width, int height) {
    engine::CaptureOptions options;
    options.width = width;
    options.height = height;
    options.transparentBackground = false;
    engine::CaptureResult result = renderer.Capture(world, camera, options);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.Ok() ? *result.image : engine::Bitmap(width, height);
}

}  // namespace rendertest
