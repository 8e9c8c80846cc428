// The eye of the scene: a perspective (or orthographic) view from its object, looking along the
// object's forward axis (+Z) with +Y up. Converts between screen pixels (origin bottom-left),
// viewport coordinates (0..1) and world points, and casts rays through screen points. The screen
// size is the running host's, so a headless test sets it on the host.
#pragma once

#include <vector>

#include "host/render/Matrix4.h"
#include "host/render/Ray.h"
#include "host/scene/Component.h"

namespace grove {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    ColorRGBA backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    // Enabled cameras of shown objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Width over height: the one set here, else the screen's.
    float aspect() const;
    void SetAspect(float widthOverHeight) { aspect_ = widthOverHeight; }
    void ResetAspect() { aspect_ = 0; }

    int pixelWidth() const;
    int pixelHeight() const;

    // Points: x and y in pixels or 0..1, z the distance in front of the camera along its forward
    // axis. A point at z = 0 is the camera's own position for a perspective camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane, away from the camera; z of the point is ignored.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    // OpenGL conventions: the view looks down -Z of camera space.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    // The values the conversions use: designer values outside their range fall back to defaults.
    float SafeFieldOfView() const;
    float SafeNear() const;
    float SafeFar() const;
    // Half the view's extent at distance `depth` (x: half width, y: half height).
    Vec2 HalfExtent(float depth) const;

    float aspect_ = 0;  // 0: follow the screen
};

}  // namespace grove
