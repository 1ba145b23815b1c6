/*
 * Tests registered boxes against the camera's view and tells each observer when its box's
 * visibility flips. Update counts frames and runs the check on every fifth. The check shares the
 * last answer stored in each box, which serves both to detect a change and to let a near box stay
 * visible untested.
 */
#include "Other/BoxVisibilityManager.h"

#include "Other/BoxInCamera.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void BoxVisibilityManager::OnCreate() {
    // A camera assigned beforehand wins over the search.
    if (cam.Get() != nullptr) return;
    engine::Camera* own = GetObject().GetComponent<engine::Camera>();
    cam = own != nullptr ? own : engine::Camera::FindMain(GetWorldRef());
}

void BoxVisibilityManager::Update() {
    if (++_frames < kCheckEveryFrames) return;
    _frames = 0;
    CheckBoxesForVisibility();
}

void BoxVisibilityManager::AddBoxData(glm::vec3 center, glm::vec3 size, std::function<void(bool)> callback) {
    // Starting as not visible means a box in view at its first check is told true, while one out
    // of view is told nothing.
    boxes.push_back({center, size, std::move(callback), false});
}

bool BoxVisibilityManager::RemoveBoxData(glm::vec3 center) {
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
        const glm::vec3 d = it->center - center;
        // Squared distance, so centres within 0.00001 units count as equal despite rounding.
        if (glm::dot(d, d) < 1e-10f) {
            boxes.erase(it);
            return true;
        }
    }
    return false;
}

bool BoxVisibilityManager::IsThereObstacleBetween(glm::vec3 start, glm::vec3 end, std::uint32_t mask) const {
    const glm::vec3 segment = end - start;
    const float length = glm::length(segment);
    // Written as a negation so a NaN length also returns here, before the division by length.
    if (!(length >= kShortestSegment)) return false;
    // Characters (the walking player the eye sits in) hide nothing.
    for (const engine::RaycastHit& hit :
         engine::Physics(GetWorldRef()).RaycastAll(start, segment / length, length, mask, false)) {
        const engine::SceneObject* object = hit.object.Get();
        if (object == nullptr || object->GetComponent<engine::CharacterController>() == nullptr) return true;
    }
    return false;
}

void BoxVisibilityManager::CheckBoxesForVisibility() {
    if (boxes.empty()) return;
    const engine::Camera* camera = cam.Get();
    const glm::vec3 eye = GetTransform().Position();
    const engine::Frustum frustum =
        camera != nullptr ? BoxInCamera::CameraFrustum(GetWorldRef(), *camera) : engine::Frustum();
    // By index: an observer may add or remove boxes while it is told.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoxData& box = boxes[i];
        bool visible = false;
        // Nearness only keeps a box visible: one 10 units away that was hidden must still pass the
        // full test.
        if (box.lastVisible && glm::distance(box.center, eye) <= kKeepVisibleDistance) {
            visible = true;
        } else if (camera != nullptr) {
            // A box 2 units wide gets a half size of 1.2 and is tested as 2.4 wide.
            const glm::vec3 half = box.size * (0.5f * kTestScale);
            visible = frustum.Intersects(engine::Bounds{box.center - half, box.center + half}) &&
                      !IsThereObstacleBetween(eye, box.center, layerMask_obstacles);
        }
        if (visible == box.lastVisible) continue;
        // Stored before the observer runs, because afterwards index i may name another box.
        boxes[i].lastVisible = visible;
        // A copy, since an observer that adds or removes boxes could destroy the stored function
        // while it is running.
        std::function<void(bool)> observer = boxes[i].onVisibilityChanged;
        if (observer) observer(visible);
    }
}
