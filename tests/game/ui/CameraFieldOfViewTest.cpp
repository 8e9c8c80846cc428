// The camera's vertical field of view from the horizontal angle kept for the screen's shape: the
// phone, tablet and square figures, the blend's ends, the camera's own aspect, and a blend of no
// width.
#include <gtest/gtest.h>

#include "host/render/Camera.h"
#include "host/runtime/HeadlessHost.h"
#include "ui/CameraFieldOfView.h"

namespace grove {
namespace {

// One row of the table below: the screen's size, the two width-to-height ratios the blend runs
// between, and the vertical angle in degrees expected from them.
struct CameraCase {
    const char* name;
    int width, height;
    Vec2 ratios;
    float cameraAspect;  // 0: the screen's
    float expected;
};

// The screen's ratio picks the horizontal angle h, then the camera's aspect turns it into the
// vertical one, twice atan(tan(h / 2) / aspect). For 1536 x 2048 the ratio 0.75 lies a sixth of
// the way from 0.7 to 1, so h = 4.9 + 3.1 / 6 = 5.417, and the aspect 0.75 makes that 7.218.
TEST(CameraFieldOfView, VerticalAngleForTheScreensShape) {
    const CameraCase cases[] = {
        {"portrait phone 1080 x 1920", 1080, 1920, {0.7f, 1}, 0, 8.69967f},
        {"tablet 1536 x 2048", 1536, 2048, {0.7f, 1}, 0, 7.21804f},
        {"square screen", 1000, 1000, {0.7f, 1}, 0, 8},
        {"landscape: the wide angle", 1920, 1080, {0.7f, 1}, 0, 4.50500f},
        {"the camera's own aspect, not the screen's", 1080, 1920, {0.7f, 1}, 1, 4.9f},
        {"a blend of no width: the wide angle at the point itself", 1000, 1000, {1, 1}, 0, 8},
        {"a blend of no width: the narrow angle below it", 1080, 1920, {1, 1}, 0, 8.69967f},
    };
    for (const auto& c : cases) {
        HeadlessHost host;
        host.screenWidth = c.width;
        host.screenHeight = c.height;
        SceneObject* o = host.scene().CreateObject("Main Camera");
        auto* camera = o->AddComponent<Camera>();
        if (c.cameraAspect > 0) camera->SetAspect(c.cameraAspect);
        auto* fov = o->AddComponent<CameraFieldOfView>();
        // Still in time after AddComponent, because the angle is worked out during the host's
        // first Step.
        fov->ScreenRatio = c.ratios;
        host.Step();
        EXPECT_NEAR(camera->fieldOfView, c.expected, 1e-4f) << c.name;
    }
}

TEST(CameraFieldOfView, SetOnceAtStart) {
    HeadlessHost host;
    SceneObject* o = host.scene().CreateObject("Main Camera");
    auto* camera = o->AddComponent<Camera>();
    o->AddComponent<CameraFieldOfView>();
    host.Step();
    EXPECT_NEAR(camera->fieldOfView, 8.69967f, 1e-4f);
    // Working the angle out again for this shape would give 4.505, so an unchanged 8.69967 shows
    // that it is not.
    host.screenWidth = 1920;
    host.screenHeight = 1080;
    host.Step(3);
    EXPECT_NEAR(camera->fieldOfView, 8.69967f, 1e-4f) << "a turned screen is not followed";
}

// Ratios outside 0.7 to 1 are held at the nearer end; 0.85 is half way, so 4.9 + 3.1 / 2 = 6.45.
TEST(CameraFieldOfView, HorizontalAngleBlendsBetweenTheRatios) {
    CameraFieldOfView fov;
    const struct {
        float ratio, expected;
    } cases[] = {{0.5f, 4.9f}, {0.7f, 4.9f}, {0.85f, 6.45f}, {1, 8}, {1.5f, 8}};
    for (const auto& c : cases) EXPECT_NEAR(fov.HorizontalAngle(c.ratio), c.expected, 1e-5f) << c.ratio;
}

}  // namespace
}  // namespace grove
