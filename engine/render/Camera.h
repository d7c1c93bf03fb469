#pragma once
// A perspective camera on its object's transform: it looks along the object's +z with +y up, and
// shows +x on the right of the screen (a left-handed view). Screen points are pixels from the
// bottom-left corner of the whole screen; a point's screen z is its distance in front of the camera.

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.05f;     // world units
    float farClip = 300.0f;     // world units
    Rect viewport{0, 0, 1, 1};  // normalised rectangle of the screen it draws into
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.05f, 0.05f, 0.07f, 1.0f};
    int depth = 0;  // cameras draw in increasing depth
    /// When above 0: on a viewport narrower than this width / height the vertical field of view opens
    /// up until the view is as wide as it is at this ratio, so a scene framed for 16:9 keeps its sides
    /// on a 4:3 screen; wider viewports draw with fieldOfView and see more at the sides.
    float minimumAspect = 0.0f;

    /// The vertical field of view the camera draws with, degrees (fieldOfView, opened up by
    /// minimumAspect on a narrow viewport).
    float effectiveFieldOfView() const;

    /// The main camera: the first enabled camera on an object tagged "MainCamera", else the first
    /// enabled camera; null when there is none.
    static Camera* main(const Engine& engine);

    /// Width / height of the viewport in pixels.
    float aspect() const;
    /// Viewport in pixels (x, y from the bottom-left, width, height).
    Rect pixelRect() const;
    /// World point -> (pixel x, pixel y, distance in front of the camera along its forward axis).
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// (pixel x, pixel y, distance in front along the forward axis) -> world point.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// Ray from the camera through a screen pixel, direction of unit length.
    Ray screenPointToRay(Vec2 screen) const;
    /// World point -> viewport coordinates (0..1 across the viewport, z as above).
    Vec3 worldToViewportPoint(Vec3 world) const;

    /// Screen size the camera maps onto, pixels (from the platform).
    int screenWidth() const;
    int screenHeight() const;
};

}  // namespace engine
