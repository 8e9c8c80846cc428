// The camera through the headless host: screen, viewport and world points at several screen
// sizes, rays through screen points, the matrices a renderer draws with, and the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "host/render/Camera.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"

namespace grove {
namespace {

// Checks the camera's conversions between screen, viewport and world against each other, against
// plain trigonometry and against its matrices. A test sets the host's screen size, makes a camera
// with MakeCamera and compares points one component at a time through ExpectNear. The screen size
// belongs to the host, not the camera, so it can change after the camera is made. The last two
// tests cover which camera main() picks and what becomes of a field of view that cannot be used.
void ExpectNear(Vec3 a, Vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// The default name is only a label: no tag is set here, so a test that needs a tagged camera sets
// the tag itself.
Camera* MakeCamera(HeadlessHost& host, Vec3 position, Vec3 angles, const char* name = "Main Camera") {
    SceneObject* o = host.scene().CreateObject(name);
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(angles);
    return o->AddComponent<Camera>();
}

struct ScreenCase {
    int width, height;
    bool orthographic;
};

class CameraScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraScreens, ScreenPointsGoToTheWorldAndBack) {
    const ScreenCase c = GetParam();
    HeadlessHost host;
    host.screenWidth = c.width;
    host.screenHeight = c.height;
    // Moved off the origin and turned about all three axes, so that a wrong sign or rotation order
    // cannot go unnoticed.
    Camera* cam = MakeCamera(host, {1, 2, -10}, {10, 20, 5});
    cam->orthographic = c.orthographic;
    EXPECT_FLOAT_EQ(cam->aspect(), float(c.width) / float(c.height));

    const float w = float(c.width), h = float(c.height);
    // Two opposite corners, an off-centre point and the centre; z is the depth, from 1 to 50.
    for (Vec3 s : {Vec3{0, 0, 1}, Vec3{w, h, 10}, Vec3{w * 0.25f, h * 0.8f, 3.5f}, Vec3{w / 2, h / 2, 50}}) {
        Vec3 world = cam->ScreenToWorldPoint(s);
        // The tolerance is in pixels and grows with the longer side, as float error does: about
        // 0.0048 for 1920.
        ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f * std::max(w, h) / 1000 + 1e-3f, "screen round trip");
        // The viewport form is the same point with x and y divided by the screen size.
        ExpectNear(cam->ViewportToWorldPoint({s.x / w, s.y / h, s.z}), world, 1e-4f * s.z + 1e-5f, "viewport form");
        // Depth is the distance along the camera's forward axis.
        EXPECT_NEAR(Vec3::Dot(world - cam->transform().position(), cam->transform().forward()), s.z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraScreens,
                         ::testing::Values(ScreenCase{540, 960, false}, ScreenCase{1080, 1920, false},
                                           ScreenCase{1920, 1080, false}, ScreenCase{540, 960, true}));

TEST(Camera, ScreenCornersSpanTheFieldOfView) {
    HeadlessHost host;
    host.screenWidth = 540;
    host.screenHeight = 960;
    Camera* cam = MakeCamera(host, {0, 0, -10}, {0, 0, 0});
    // The default field of view is 60 degrees top to bottom, so half of it is 30. At depth 10 that
    // gives halfH of about 5.77 and halfW of 5.77 * 0.5625, about 3.25.
    const float halfH = 10 * std::tan(30 * kDeg2Rad), halfW = halfH * 540.0f / 960.0f;
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 10}), {halfW, halfH, 0}, 1e-4f, "top right");
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-halfW, -halfH, 0}, 1e-4f, "bottom left (the origin)");
    ExpectNear(cam->ScreenToWorldPoint({100, 200, 0}), {0, 0, -10}, 1e-5f, "depth 0 is the camera itself");

    // Changed after the camera has been used, so an aspect kept from the first size would fail the
    // next check.
    host.screenWidth = 1920;
    host.screenHeight = 1080;
    ExpectNear(cam->ScreenToWorldPoint({1920, 540, 10}), {halfH * 1920.0f / 1080.0f, 0, 0}, 1e-4f,
               "the aspect follows the screen");
    // A set aspect wins over the screen's, so the right edge moves in from about 10.26 to halfH.
    cam->SetAspect(1);
    ExpectNear(cam->ScreenToWorldPoint({1920, 540, 10}), {halfH, 0, 0}, 1e-4f, "an aspect of its own");
}

TEST(Camera, RayThroughTheCentreRunsAlongTheView) {
    HeadlessHost host;
    host.screenWidth = 1080;
    host.screenHeight = 1920;
    Camera* cam = MakeCamera(host, {3, 4, -8}, {15, -30, 0});
    Ray centre = cam->ScreenPointToRay({540, 960, 0});
    ExpectNear(centre.direction, cam->transform().forward(), 1e-5f, "direction");
    // The ray starts nearClipPlane ahead of the camera, not at its position.
    ExpectNear(centre.origin, cam->transform().position() + cam->transform().forward() * cam->nearClipPlane, 1e-5f,
               "origin on the near plane");

    // A ray through any point passes through the world points under that screen point.
    Ray corner = cam->ScreenPointToRay({1080, 0, 0});
    Vec3 far = cam->ScreenToWorldPoint({1080, 0, 25});
    // Measured from the ray's own origin, which is on the near plane; from the camera's position
    // this would check a different line.
    Vec3 toFar = far - corner.origin;
    ExpectNear(toFar.Normalized(), corner.direction, 1e-4f, "corner ray");
    EXPECT_NEAR(corner.direction.Length(), 1, 1e-6f);
}

TEST(Camera, MatricesPutWorldPointsWhereTheConversionsDo) {
    HeadlessHost host;
    host.screenWidth = 540;
    host.screenHeight = 960;
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(host, {1, -2, -12}, {5, 10, 3});
        cam->orthographic = ortho;
        // The right-hand matrix applies first: world to camera, then camera to clip.
        Matrix4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (Vec3 world : {Vec3{0, 0, 0}, Vec3{2, 3, 5}, Vec3{-1.5f, 0.5f, 20}}) {
            Vec3 ndc = clip.MultiplyPoint(world);
            Vec3 viewport = cam->WorldToViewportPoint(world);
            // Clip coordinates run from -1 to 1 and viewport ones from 0 to 1, so 0 maps to 0.5,
            // the middle of the screen.
            EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-4f) << (ortho ? "orthographic" : "perspective");
            EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-4f) << (ortho ? "orthographic" : "perspective");
            EXPECT_GT(ndc.z, -1) << "in front of the near plane";
            EXPECT_LT(ndc.z, 1) << "before the far plane";
        }
    }
}

TEST(Camera, MainIsTheFirstTaggedEnabledCameraElseTheFirst) {
    HeadlessHost host;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera(host, {}, {}, "Plain");
    EXPECT_EQ(Camera::main(), plain) << "no tagged camera: the first";
    // Made before Tagged, so it loses to it only while hidden and wins by order once shown.
    Camera* hiddenTagged = MakeCamera(host, {}, {}, "HiddenTagged");
    hiddenTagged->gameObject().tag = "MainCamera";
    hiddenTagged->gameObject().SetActive(false);
    Camera* tagged = MakeCamera(host, {}, {}, "Tagged");
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    // Neither tagged camera is usable now, one switched off and the other hidden, so the choice
    // falls back to the first plain one.
    EXPECT_EQ(Camera::main(), plain);
    hiddenTagged->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), hiddenTagged);
    host.scene().Destroy(&hiddenTagged->gameObject());
    host.Step();
    // Tagged is still switched off, so Plain is again the only usable camera.
    EXPECT_EQ(Camera::main(), plain);
}

TEST(Camera, UnusableFieldOfViewIsReportedAndReplaced) {
    HeadlessHost host;
    host.screenWidth = 540;
    host.screenHeight = 960;
    // Built outside the scene so that the bad value is in place before Adopt, the one call the
    // capture surrounds.
    auto object = std::make_unique<SceneObject>("Eye");
    auto* cam = object->AddComponent<Camera>();
    cam->fieldOfView = 0;
    Log::StartCapture();
    host.scene().Adopt(std::move(object));
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].subsystem, "RENDER");
    // The line must name both the object and the field, so that whoever set the value can find it.
    EXPECT_NE(lines[0].text.find("'Eye'"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("fieldOfView"), std::string::npos) << lines[0].text;
    const float halfH = 10 * std::tan(30 * kDeg2Rad);
    // The top centre of the screen at depth 10 is 10 * tan(30 degrees), about 5.77, above the
    // axis; a field of 0 would give 0.
    EXPECT_NEAR(cam->ScreenToWorldPoint({270, 960, 10}).y, halfH, 1e-4f) << "60 degrees stand in";
}

}  // namespace
}  // namespace grove
