/*
 * Builds wheel meshes from cylinders and boxes along the X axle and puts them on scene objects.
 * Add pairs a detailed mesh with a coarse one of the same size, and both go through the ModelParts
 * cache under keys made from that size. The two builders must keep the same submesh order, because
 * one list of materials serves both.
 */
#include "Visuals/WheelModel.h"

#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshRenderer.h"

#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"

std::shared_ptr<engine::Mesh> WheelModel::Mesh(float radius, float width) {
    // The size goes into the key in whole millimetres: radius 0.32 and width 0.2 give
    // "Wheel/320x200". Sizes that round to the same millimetres share one mesh.
    std::string key = "Wheel/" + std::to_string(static_cast<int>(std::lround(radius * 1000.0f))) + "x" +
                      std::to_string(static_cast<int>(std::lround(width * 1000.0f)));
    return ModelParts::Cached(key, [radius, width](engine::MeshBuilder& b) {
        const glm::vec3 axle(1, 0, 0);
        b.SetColor(engine::Color());
        b.AddCylinder({0, 0, 0}, axle, radius, width, 20, radius * 0.22f, true);
        b.NextSubmesh();
        // The rim is 0.012 wider than the tyre, 0.006 on each side, so their flat faces do not lie
        // in one plane and flicker.
        b.AddCylinder({0, 0, 0}, axle, radius * 0.60f, width + 0.012f, 16, 0.015f, true);
        b.SetColor(engine::Color(0.78f, 0.80f, 0.82f));
        b.AddCylinder({0, 0, 0}, axle, radius * 0.20f, width + 0.04f, 10, 0.01f, true);
        // Spokes stand proud of the rim on both faces.
        b.SetColor(engine::Color(0.92f, 0.93f, 0.94f));
        for (int i = 0; i < 5; ++i) {
            float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f;
            for (float side : {-1.0f, 1.0f}) {
                glm::mat4 m = glm::rotate(glm::mat4(1.0f), angle, axle);
                // The shift comes after the turn, so it runs along the turned spoke. Centred at
                // 0.38 of the radius and 0.42 long, a spoke reaches from 0.17, inside the hub, to
                // 0.59, just within the rim's 0.60.
                m = glm::translate(m, glm::vec3(side * (width * 0.5f + 0.008f), radius * 0.38f, 0.0f));
                b.PushTransform(m);
                b.AddChamferBox({0, 0, 0}, {0.02f, radius * 0.42f, radius * 0.14f}, 0.006f);
                b.PopTransform();
            }
        }
    });
}

std::shared_ptr<engine::Mesh> WheelModel::FarMesh(float radius, float width) {
    // The other prefix keeps this mesh apart from the detailed one of the same size in the cache.
    std::string key = "WheelFar/" + std::to_string(static_cast<int>(std::lround(radius * 1000.0f))) + "x" +
                      std::to_string(static_cast<int>(std::lround(width * 1000.0f)));
    return ModelParts::Cached(key, [radius, width](engine::MeshBuilder& b) {
        // The same outline in a tenth of the triangles: the spokes are a pixel wide from there.
        const glm::vec3 axle(1, 0, 0);
        b.SetColor(engine::Color());
        b.AddCylinder({0, 0, 0}, axle, radius, width, 12, radius * 0.22f, true);
        b.NextSubmesh();
        b.AddCylinder({0, 0, 0}, axle, radius * 0.60f, width + 0.012f, 8, 0.0f, true);
        b.SetColor(engine::Color(0.78f, 0.80f, 0.82f));
        b.AddCylinder({0, 0, 0}, axle, radius * 0.20f, width + 0.04f, 6, 0.0f, true);
    });
}

engine::SceneObject* WheelModel::Add(engine::SceneObject& parent, const char* name, const glm::vec3& position,
                                     float radius, float width) {
    // The materials are listed in submesh order: the tyre first, then the rim with its hub and
    // spokes.
    engine::SceneObject* wheel =
        ModelParts::AddMulti(parent, name, Mesh(radius, width),
                             {VisualPalette::Shared("Tyre", VisualPalette::kTyre, 0.1f),
                              VisualPalette::Shared("Rim", VisualPalette::kRim, 0.8f)},
                             position);
    wheel->GetComponent<engine::MeshRenderer>()->SetFarMesh(FarMesh(radius, width), kFarDistance);
    return wheel;
}
