/*
 * Tests a world box against a camera's view. OnCreate finds the main camera if none was set, and
 * IsInView builds the frustum afresh on each call, so camera moves and screen changes count at
 * once.
 */
#include "Other/BoxInCamera.h"

#include "engine/core/DeviceFacts.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/scene/World.h"

void BoxInCamera::OnCreate() {
    if (cam.Get() == nullptr) cam = engine::Camera::FindMain(GetWorldRef());
}

engine::Frustum BoxInCamera::CameraFrustum(const engine::World& world, const engine::Camera& camera) {
    float aspect = 16.0f / 9.0f;
    // Both sides must be above 0, which also rules out a division by zero; 1080 by 2340 gives
    // about 0.46.
    if (const auto* device = world.GetService<engine::DeviceFacts>();
        device != nullptr && device->screenWidth > 0 && device->screenHeight > 0) {
        aspect = static_cast<float>(device->screenWidth) / static_cast<float>(device->screenHeight);
    }
    return engine::Frustum::FromViewProjection(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
}

bool BoxInCamera::IsInView() {
    const engine::Camera* camera = cam.Get();
    // Returns before _planes is written, so Planes() keeps its earlier values.
    if (camera == nullptr) return false;
    const engine::Frustum frustum = CameraFrustum(GetWorldRef(), *camera);
    for (int side = 0; side < engine::Frustum::kSideCount; ++side)
        _planes[static_cast<std::size_t>(side)] = frustum.Plane(static_cast<engine::Frustum::Side>(side));
    return frustum.Intersects(engine::Bounds{worldCenter - halfSize, worldCenter + halfSize});
}
