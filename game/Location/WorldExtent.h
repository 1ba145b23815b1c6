#pragma once
// WorldExtent: how far the town reaches — the box around its ground (every collider on an
// object tagged Ground: the base ground, the roads, the forecourt), read from the scene.
//
// Cars use it to tell a place inside the world from one a car can only have reached by
// falling through the ground or flying off it: below the floor (the underside of the lowest
// ground slab), outside the ground's edges, or not a number at all. It is measured once per
// scene and kept (the ground never moves); a scene with no ground has no extent, and then
// every finite position counts as inside.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/World.h"

class WorldExtent : public engine::WorldSystem {
public:
    // How high above the highest ground a car may still be and count as inside, in metres.
    static constexpr float kHeadroom = 100.0f;

    explicit WorldExtent(engine::World& world) : world_(world) {}

    // The world's extent, added on first use and measured when first asked in a scene.
    static WorldExtent& Of(engine::World& world);

    // Whether the scene has any ground to measure.
    bool Known();
    // The underside of the lowest ground slab: a car below it has fallen through (y, metres).
    float Floor();
    // The top of the highest ground surface (y, metres).
    float GroundTop();
    // Finite, within the ground's edges and between the floor and kHeadroom above the ground.
    bool Contains(const glm::vec3& position);
    // The nearest position inside (a non-finite coordinate becomes the middle of that axis).
    glm::vec3 Clamp(const glm::vec3& position);
    // The box the check uses: min.y is the floor, max.y the ground top plus kHeadroom.
    glm::vec3 Min();
    glm::vec3 Max();

    void OnSceneUnloading() override { measuredScene_ = kNever; }

private:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    void Measure();

    engine::World& world_;
    std::uint64_t measuredScene_ = kNever;
    std::uint64_t measuredFrame_ = kNever;
    bool known_ = false;
    glm::vec3 min_{0.0f};
    glm::vec3 max_{0.0f};
    float groundTop_ = 0.0f;
};
