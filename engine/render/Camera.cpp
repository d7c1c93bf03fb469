#include "engine/render/Camera.h"

#include <cmath>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"

namespace engine {

Camera* Camera::main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>()) {
        if (c->gameObject().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::screenWidth() const { return engine().platform().screenWidth(); }
int Camera::screenHeight() const { return engine().platform().screenHeight(); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::effectiveFieldOfView() const {
    const float a = aspect();
    if (minimumAspect <= 0.0f || a >= minimumAspect) return fieldOfView;
    // Same horizontal half-angle as at minimumAspect: tan(h) = tan(v / 2) x aspect.
    const float tanHalf = std::tan(fieldOfView * DEG2RAD * 0.5f) * minimumAspect / a;
    return 2.0f * std::atan(tanHalf) / DEG2RAD;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Transform& t = transform();
    Vec3 local = t.rotation().inverse() * (world - t.position());
    const float tanHalf = std::tan(effectiveFieldOfView() * DEG2RAD * 0.5f);
    const float z = local.z;
    if (std::fabs(z) < 1e-7f) return {0.5f, 0.5f, 0.0f};
    const float ndcX = local.x / (z * tanHalf * aspect());
    const float ndcY = local.y / (z * tanHalf);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    const float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.5f;
    const float tanHalf = std::tan(effectiveFieldOfView() * DEG2RAD * 0.5f);
    const float z = screen.z;
    Vec3 local{(vx * 2.0f - 1.0f) * z * tanHalf * aspect(), (vy * 2.0f - 1.0f) * z * tanHalf, z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    Vec3 far = screenToWorldPoint({screen.x, screen.y, 1.0f});
    Vec3 origin = screenToWorldPoint({screen.x, screen.y, nearClip});
    return {origin, (far - origin).normalized()};
}

}  // namespace engine
