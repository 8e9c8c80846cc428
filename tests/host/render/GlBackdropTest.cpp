// The background queue drawn once and kept: frames look as they do when it is drawn every frame,
// and any change to what it shows (its placement, its material, the camera) shows at once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/render/Camera.h"
#include "host/render/GlRenderer.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Window.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {
namespace {

// Draws a blue sky quad in the background queue behind a red block, and compares captured pixels
// to tell whether the renderer's kept backdrop is still right. SetUp makes the window, then the
// host and renderer, then the scene, and TearDown releases the host before the window. Frame
// captures one host step, and Uncached does the same with keeping switched off. The kept picture
// lives in the renderer from frame to frame, so a test draws once to fill it before it checks or
// changes anything.
class GlBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, leaves a driver already chosen in the environment in place.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string why;
        window = Window::Open({"test", 96, 160, false, true, false}, &why);
        // Skipping returns from SetUp with the host still null; TearDown runs all the same, and
        // resetting null pointers does nothing.
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 here: " << why;
        host = std::make_unique<HeadlessHost>();
        host->screenWidth = window->drawableWidth();
        host->screenHeight = window->drawableHeight();
        renderer = host->AddSystem(GlRenderer::Create(*window, &why));
        ASSERT_NE(renderer, nullptr) << why;
        SceneObject* eye = host->scene().CreateObject("Camera");
        eye->transform().SetPosition({0, 0, -6});
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};

        sky = std::make_shared<Material>("Unlit");
        sky->renderQueue = 1000;
        sky->SetColor({0.2f, 0.4f, 0.9f, 1});
        backdrop = Quad("Sky", {0, 0, 20}, {40, 40, 1}, sky);
        auto red = std::make_shared<Material>("Unlit");
        red->SetColor({1, 0, 0, 1});
        Quad("Block", {0, 0, 0}, {1, 1, 1}, red);
    }
    void TearDown() override {
        host.reset();
        window.reset();
    }
    SceneObject* Quad(const char* name, Vec3 at, Vec3 size, std::shared_ptr<Material> m) {
        SceneObject* o = host->scene().CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(size);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh.ptr = Mesh::Primitive("quad");
        // Only this function's copy of the pointer is moved away. The fixture still shares the
        // sky's material, so a test can recolour it later.
        r->sharedMaterial.ptr = std::move(m);
        return o;
    }
    // The capture has to be requested before the step that draws it. Returning by value lets a
    // test hold two frames side by side.
    Pixels Frame() {
        renderer->CaptureNextFrame();
        host->Step();
        return renderer->capture();
    }
    Pixels Uncached() {
        renderer->cacheBackdrop = false;
        Pixels p = Frame();
        // Switched on again so that the frames after this one use the kept backdrop.
        renderer->cacheBackdrop = true;
        return p;
    }
    ColorRGBA Corner(const Pixels& p) { return p.At(2, 2); }

    std::unique_ptr<Window> window;
    std::unique_ptr<HeadlessHost> host;
    GlRenderer* renderer = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Material> sky;
    SceneObject* backdrop = nullptr;
};

TEST_F(GlBackdropTest, KeptBackdropLooksAsDrawnEveryFrame) {
    // Over the top half only (its lower edge on the middle row), so that a copy turned upside
    // down or mirrored would show.
    backdrop->transform().SetPosition({0, 20, 20});
    Frame();  // draws and keeps it
    const Pixels kept = Frame();
    const Pixels drawn = Uncached();
    // Every byte must agree, with no tolerance for rounding.
    EXPECT_EQ(kept.rgba, drawn.rgba);
    EXPECT_GT(Corner(kept).b, 0.8f) << "the sky is there";
    // Row height - 3 mirrors row 2, where Corner looks, so a flipped copy would fail one of these
    // two checks.
    EXPECT_LT(kept.At(2, kept.height - 3).b, 0.1f) << "and only above";
    EXPECT_GT(kept.At(kept.width / 2, kept.height / 2).r, 0.9f) << "the level is drawn over it";
}

TEST_F(GlBackdropTest, ChangesToWhatItShowsShowAtOnce) {
    // Keeps a blue sky first. Its green is 0.4, so a stale copy could not pass the 0.7 asked for
    // below.
    Frame();
    sky->SetColor({0, 0.8f, 0, 1});
    EXPECT_GT(Corner(Frame()).g, 0.7f) << "a new colour of its material";
    // The quad is 40 wide, so it now spans x from 10 to 50, wholly right of the view's centre, and
    // the left corner shows the black clear colour.
    backdrop->transform().SetPosition({30, 0, 20});
    EXPECT_LT(Corner(Frame()).g, 0.1f) << "moved out of sight";
    backdrop->transform().SetPosition({0, 0, 20});
    // Keeps the sky in its old place again, so that the camera's move is tested against a filled
    // copy.
    Frame();
    camera->transform().SetPosition({40, 0, -6});
    EXPECT_EQ(Frame().rgba, Uncached().rgba) << "the camera moved";
    backdrop->SetActive(false);
    EXPECT_LT(Corner(Frame()).g, 0.1f) << "hidden: the clear colour again";
}

}  // namespace
}  // namespace grove
