#pragma once
// BoxVisibilityManager: tells registered boxes in the world when they come into or leave the
// view of a camera (the camera on its own object, else the main camera). It sits on the
// player's camera, so its own position is the eye the view is tested from.
//
// Every 5th frame while enabled (and on demand) each box is tested in list order: a box that
// was visible and whose centre lies within kKeepVisibleDistance of the eye stays visible
// without a test (so a seller beside the player never vanishes behind a lamp post); any other
// box is visible when a box 1.2 times its size intersects the view and no collider of the
// obstacle layers (characters aside) lies on the straight line from the eye to its centre. A box whose
// visibility changed is told the new value.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

class BoxVisibilityManager : public engine::Component {
public:
    static constexpr int kCheckEveryFrames = 5;
    static constexpr float kKeepVisibleDistance = 20.0f;
    static constexpr float kTestScale = 1.2f;
    static constexpr float kShortestSegment = 0.01f;

    struct BoxData {
        glm::vec3 center{0.0f};
        glm::vec3 size{1.0f};
        std::function<void(bool)> onVisibilityChanged;
        bool lastVisible = false;
    };

    engine::Ref<engine::Camera> cam;
    std::vector<BoxData> boxes;
    // The layers whose colliders hide a box behind them.
    std::uint32_t layerMask_obstacles = 1u;

    BoxVisibilityManager() { boxes.reserve(64); }

    void AddBoxData(glm::vec3 center, glm::vec3 size, std::function<void(bool)> callback);
    // Removes the first box whose centre is `center`; false when none is.
    bool RemoveBoxData(glm::vec3 center);
    void CheckBoxesForVisibility();
    bool IsThereObstacleBetween(glm::vec3 start, glm::vec3 end, std::uint32_t mask) const;

    std::string_view TypeName() const override { return "BoxVisibilityManager"; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    int _frames = 0;
};
