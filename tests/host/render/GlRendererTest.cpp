// The OpenGL backend drawing into a hidden window (SDL's offscreen driver needs no display), on
// desktop GL 3.3 core and on GL ES 3.0 with the same shaders: meshes where the camera says they
// are, faces turned away culled, one block's own "_Range" dissolving that block alone, particles,
// and a screenshot written as PNG. A shader that fails to build would be logged: none may be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "host/render/Camera.h"
#include "host/render/GlRenderer.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/Window.h"
#include "host/runtime/Log.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {

// Draws small scenes through the real GL renderer and checks the captured pixels, once for each
// kind of context. The fixture opens the window, starts capturing the log, and creates the
// renderer and a camera 6 units in front of the origin. Tests add objects with Shape, draw with
// Frame, and judge the result by single pixels or by Covered, which counts what differs from this
// background colour. TearDown releases the host, then the window, and only then reads the log, so
// renderer messages from start to shutdown fail the test.
constexpr ColorRGBA kBackground{0.1f, 0.2f, 0.4f, 1};

// The parameter picks the context: true asks for OpenGL ES, false for desktop OpenGL.
class GlRendererTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
        std::string why;
        window = Window::Open({"test", 120, 200, false, true, false, /*es=*/GetParam()}, &why);
        if (!window) GTEST_SKIP() << "no " << (GetParam() ? "OpenGL ES 3.0" : "OpenGL 3.3") << " here: " << why;
        // Capturing starts before the renderer is created, so that messages from building its
        // shaders are caught too.
        Log::StartCapture();
        host = std::make_unique<HeadlessHost>();
        host->screenWidth = window->drawableWidth();
        host->screenHeight = window->drawableHeight();
        auto gl = GlRenderer::Create(*window, &why);
        ASSERT_NE(gl, nullptr) << why;
        renderer = host->AddSystem(std::move(gl));
        SceneObject* eye = host->scene().CreateObject("Main Camera");
        eye->transform().SetPosition({0, 0, -6});
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = kBackground;
    }
    void TearDown() override {
        // A skipped test has no window and never started the log capture, so there is nothing to
        // undo.
        if (!window) return;
        host.reset();  // the renderer goes with the host, before its window
        window.reset();
        for (const auto& line : Log::StopCapture()) EXPECT_NE(line.subsystem, "RENDER") << line.text;
    }

    // Several shapes may be given the same material, which they then share; a value set on the
    // returned renderer belongs to that shape alone.
    MeshRenderer* Shape(const char* mesh, Vec3 position, std::shared_ptr<Material> material, Vec3 angles = {}) {
        SceneObject* o = host->scene().CreateObject(mesh);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(angles);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh.ptr = Mesh::Primitive(mesh);
        r->sharedMaterial.ptr = std::move(material);
        return r;
    }
    // Returns a reference to the renderer's own capture, so read what you need from one frame
    // before drawing the next.
    const Pixels& Frame() {
        renderer->CaptureNextFrame();
        host->Step();
        return renderer->capture();
    }
    // The tolerance of 0.02 is about five steps of an 8-bit channel, enough to absorb rounding.
    // Alpha is not compared.
    static bool IsBackground(ColorRGBA c) {
        return std::fabs(c.r - kBackground.r) < 0.02f && std::fabs(c.g - kBackground.g) < 0.02f &&
               std::fabs(c.b - kBackground.b) < 0.02f;
    }
    // Pixels inside the screen box of a world point that are not background.
    int Covered(const Pixels& p, Vec3 world, int half) {
        // Screen points count y from the bottom while picture rows count from the top, hence the
        // flip by height - 1 below.
        Vec3 s = camera->WorldToScreenPoint(world);
        int n = 0;
        // The box is 2 * half + 1 pixels on a side: half = 2 looks at 25 pixels, half = 6 at 169.
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x) n += !IsBackground(p.At(int(s.x) + x, p.height - 1 - (int(s.y) + y)));
        return n;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<HeadlessHost> host;
    // Owned by the host, so it dangles once the host is reset.
    GlRenderer* renderer = nullptr;
    Camera* camera = nullptr;
};

// Makes a new material on each call, so shapes share one only when a test passes the same pointer
// twice.
std::shared_ptr<Material> Colored(const char* shader, ColorRGBA c) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor(c);
    return m;
}

TEST_P(GlRendererTest, MeshIsDrawnWhereTheCameraPutsItAndBackFacesAreCulled) {
    Shape("cube", {0, 0, 0}, Colored("Standard", {0.9f, 0.1f, 0.1f}), {20, 30, 0});
    const Pixels& p = Frame();
    ASSERT_EQ(p.width, window->drawableWidth());
    ColorRGBA centre = p.At(p.width / 2, p.height / 2);
    EXPECT_GT(centre.r, 0.25f);
    // The material's green is a ninth of its red; asking only for less than half leaves room for
    // shading.
    EXPECT_LT(centre.g, centre.r * 0.5f);
    EXPECT_TRUE(IsBackground(p.At(2, 2))) << "corner";
    // The screen box of a cube seen from 6 units is about a sixth of the view's height.
    EXPECT_EQ(Covered(p, {0, 1.6f, 0}, 2), 0) << "nothing drawn above the cube";

    SceneObject* quad = &Shape("quad", {1.2f, -1.5f, -1}, Colored("Unlit", {0, 1, 0}))->gameObject();
    // More than 20 of the box's 25 pixels must be covered.
    EXPECT_GT(Covered(Frame(), {1.2f, -1.5f, -1}, 2), 20) << "a quad faces the camera";
    // Half a turn about Y keeps the quad in place but shows the camera its back, so only culling
    // can empty the box.
    quad->transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Covered(Frame(), {1.2f, -1.5f, -1}, 2), 0) << "turned away, it is culled";
}

TEST_P(GlRendererTest, OneBlocksOwnRangeDissolvesThatBlockAlone) {
    // Both cubes share this material, and its value of 1 leaves them whole.
    auto sand = std::make_shared<Material>("Dissolve");
    sand->SetColor({0.85f, 0.75f, 0.45f});
    sand->SetFloat("_Range", 1);
    MeshRenderer* left = Shape("cube", {-1, 0, 0}, sand);
    Shape("cube", {1, 0, 0}, sand);
    // Measures around the centre of each cube's front face, at z = -0.5. The counts are copied out
    // as numbers, so they remain valid after the next frame replaces the capture.
    auto coverage = [&](const Pixels& p) { return std::pair{Covered(p, {-1, 0, -0.5f}, 6), Covered(p, {1, 0, -0.5f}, 6)}; };

    auto [fullLeft, fullRight] = coverage(Frame());
    // All 13 * 13 = 169 pixels of the box.
    EXPECT_EQ(fullLeft, 169) << "a whole block covers its box";
    // Set on the left renderer only; the shared material still says 1, which the right cube's
    // unchanged count confirms.
    left->SetFloat("_Range", 0.5f);
    auto [halfLeft, halfRight] = coverage(Frame());
    EXPECT_LT(halfLeft, fullLeft);
    EXPECT_GT(halfLeft, 0);
    EXPECT_EQ(halfRight, fullRight) << "the other block keeps the shared material";
    left->SetFloat("_Range", 0);
    auto [goneLeft, goneRight] = coverage(Frame());
    EXPECT_EQ(goneLeft, 0);
    EXPECT_EQ(goneRight, fullRight);
}

TEST_P(GlRendererTest, TextureIsTheRightWayUp) {
    test::TempAssetRoot root;
    std::filesystem::copy(std::filesystem::path(GROVE_ASSET_ROOT) / "shaders", root.dir() / "shaders");
    Pixels picture{4, 8, {}};  // red over blue
    // Rows are appended from the top: 0 to 3 are red, 4 to 7 blue.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            picture.rgba.insert(picture.rgba.end(), {std::uint8_t(y < 4 ? 255 : 0), 0, std::uint8_t(y < 4 ? 0 : 255), 255});
    std::filesystem::create_directories(root.dir() / "textures");
    ASSERT_TRUE(picture.WritePng(root.dir() / "textures/flag.png"));
    auto flag = Colored("Unlit", {1, 1, 1});
    // The path is relative to the asset root, matching where the picture was written under it.
    flag->SetTexture("_MainTex", "textures/flag.png");
    MeshRenderer* quad = Shape("quad", {0, 0, 0}, flag);
    // The quad now reaches from y = -1.5 to 1.5, so the samples at 1 and -1 fall well inside the
    // red and the blue half, away from the seam.
    quad->transform().SetLocalScale({3, 3, 1});
    const Pixels& p = Frame();
    Vec3 top = camera->WorldToScreenPoint({0, 1, 0}), bottom = camera->WorldToScreenPoint({0, -1, 0});
    ColorRGBA up = p.At(int(top.x), p.height - 1 - int(top.y)), down = p.At(int(bottom.x), p.height - 1 - int(bottom.y));
    EXPECT_GT(up.r, 0.9f);
    EXPECT_LT(up.b, 0.1f);
    EXPECT_GT(down.b, 0.9f);
    EXPECT_LT(down.r, 0.1f);
}

TEST_P(GlRendererTest, ParticlesShowAsDots) {
    auto* ps = host->scene().CreateObject("Sparks")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = 0;
    // A burst of one and no steady rate give a single particle, which stays at the origin because
    // it has no speed.
    ps->burstCount = 1;
    ps->rateOverTime = 0;
    ps->startSize = 0.5f;
    // Equal sizes and colours at start and end make the dot look the same whatever its age when
    // the frame is drawn.
    ps->endSize = 0.5f;
    ps->startColor = ps->endColor = {1, 1, 0.5f, 1};
    ps->Play();
    const Pixels& p = Frame();
    ColorRGBA centre = p.At(p.width / 2, p.height / 2);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_GT(centre.g, 0.9f);
    EXPECT_TRUE(IsBackground(p.At(p.width / 2 + 20, p.height / 2)));
}

TEST_P(GlRendererTest, ScreenshotIsWrittenAsPng) {
    Shape("sphere", {0, 0, 0}, Colored("Standard", {0.2f, 0.8f, 0.3f}));
    // The process id keeps test processes running at the same time from writing to the same file.
    auto file = std::filesystem::temp_directory_path() / ("grove-shot-" + std::to_string(::getpid()) + ".png");
    // Only a request: the file is written by the step that follows, and a failure is reported
    // through screenshotError.
    renderer->RequestScreenshot(file);
    host->Step();
    EXPECT_EQ(renderer->screenshotError(), "");
    std::string why;
    Pixels read = Pixels::Load(file, &why);
    // Removed before the assertions, so that a failed one leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_FALSE(read.empty()) << why;
    EXPECT_EQ(read.width, window->drawableWidth());
    EXPECT_EQ(read.height, window->drawableHeight());
    EXPECT_GT(read.At(read.width / 2, read.height / 2).g, 0.3f) << "the sphere, the right way up in the file";
    EXPECT_TRUE(IsBackground(read.At(1, 1)));
}

// Runs every test above twice and names the runs after their context.
INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Es30" : "Core33"; });

}  // namespace
}  // namespace grove
