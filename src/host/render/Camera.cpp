/*
 * Keeps the list of enabled cameras and converts points between pixels, viewport and world.
 * OnEnable and OnDisable maintain the list that main() searches. World conversions rest on
 * HalfExtent, the size of the view at a depth; the screen versions only rescale to or from
 * viewport coordinates around them. Rays and the projection matrix use the same checked field of
 * view and clip planes, so they agree even when the designer's values are out of range.
 */
#include "host/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "host/data/FieldVisitor.h"
#include "host/runtime/Host.h"
#include "host/runtime/Log.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

constexpr float kDefaultFieldOfView = 60;
constexpr float kMinNear = 1e-4f;

}  // namespace

GROVE_COMPONENT(Camera)

Camera* Camera::main() {
    const auto& all = Enabled();
    for (Camera* c : all)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnCreate() {
    // Designer data that would make every conversion meaningless; the safe values below stand in.
    const std::string where = gameObject().Path();
    // Negating the whole range test also catches NaN, which fails both comparisons.
    if (!(fieldOfView > 0 && fieldOfView < 180))
        Log::Error("RENDER", "Camera on '" + where + "': fieldOfView " + std::to_string(fieldOfView) +
                                 " is outside (0, 180) degrees; using 60");
    if (!(nearClipPlane > 0) || !(farClipPlane > nearClipPlane))
        Log::Error("RENDER", "Camera on '" + where + "': clip planes near " + std::to_string(nearClipPlane) + ", far " +
                                 std::to_string(farClipPlane) + " need 0 < near < far; using 0.3 and 1000");
}

void Camera::OnEnable() {
    auto& all = Enabled();
    // The search keeps a camera from being listed twice if it is enabled again without a disable
    // between.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

int Camera::pixelWidth() const {
    Host* h = Host::Current();
    // At least 1, so that aspect() and the pixel conversions do not divide by zero; 1080 stands in
    // when there is no current host.
    return std::max(1, h ? h->screenWidth : 1080);
}

int Camera::pixelHeight() const {
    Host* h = Host::Current();
    return std::max(1, h ? h->screenHeight : 1920);
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    return float(pixelWidth()) / float(pixelHeight());
}

float Camera::SafeFieldOfView() const {
    return (fieldOfView > 0 && fieldOfView < 180) ? fieldOfView : kDefaultFieldOfView;
}
// Near and far fall back as a pair: near 5 with far 2 gives 0.3 and 1000, not a mix of the two.
float Camera::SafeNear() const { return (nearClipPlane > 0 && farClipPlane > nearClipPlane) ? nearClipPlane : 0.3f; }
float Camera::SafeFar() const { return (nearClipPlane > 0 && farClipPlane > nearClipPlane) ? farClipPlane : 1000.0f; }

Vec2 Camera::HalfExtent(float depth) const {
    // An orthographic view has the same size at any depth. In perspective, 60 degrees at depth 10
    // gives a half height of 10 * tan(30 degrees), about 5.77.
    float halfHeight = orthographic ? orthographicSize : depth * std::tan(SafeFieldOfView() * kDeg2Rad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec2 half = HalfExtent(v.z);
    // Maps 0..1 to -1..1 about the view's centre: x = 0.75 lands half of half.x to the right.
    Vec3 local{(2 * v.x - 1) * half.x, (2 * v.y - 1) * half.y, v.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = transform().rotation().Inverse() * (world - transform().position());
    Vec2 half = HalfExtent(local.z);
    // In perspective both extents are zero at the camera's own depth, so the division is skipped
    // and the viewport's centre returned.
    if (std::fabs(half.x) < 1e-30f || std::fabs(half.y) < 1e-30f) return {0.5f, 0.5f, local.z};
    return {(local.x / half.x + 1) * 0.5f, (local.y / half.y + 1) * 0.5f, local.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    return {s.x / float(pixelWidth()), s.y / float(pixelHeight()), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ViewportPointToRay(Vec3 v) const {
    Vec3 onNear = ViewportToWorldPoint({v.x, v.y, SafeNear()});
    if (orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4 Camera::worldToCameraMatrix() const {
    // Unit scale keeps the object's own scale out of the view. The flip of z below turns +Z ahead
    // into -Z: a point 5 in front gets z = -5.
    Matrix4 cameraToWorld = Matrix4::TRS(transform().position(), transform().rotation(), Vec3::One());
    return Matrix4::Scale({1, 1, -1}) * cameraToWorld.Inverse();
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        Vec2 half = HalfExtent(0);
        return Matrix4::Orthographic(half.x, half.y, SafeNear(), SafeFar());
    }
    return Matrix4::Perspective(SafeFieldOfView(), aspect(), SafeNear(), SafeFar());
}

void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
    v("aspect", aspect_);
}

}  // namespace grove
