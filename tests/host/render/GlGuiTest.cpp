// The interface as the GL backend draws it over the scene: rectangles with their colour and
// alpha, clip rectangles that cut what scrolls out, pictures the right way up, and text whose ink
// stays in the box the layout measured with the same faces; texts in the world where the camera
// sees them. On desktop GL 3.3 core and on GL ES 3.0, with the same shaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/gui/Canvas.h"
#include "host/gui/Image.h"
#include "host/gui/Mask.h"
#include "host/gui/RectTransform.h"
#include "host/gui/Text.h"
#include "host/gui/TextMesh.h"
#include "host/render/Camera.h"
#include "host/render/FontFamily.h"
#include "host/render/GlRenderer.h"
#include "host/render/Window.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {

constexpr ColorRGBA kBackground{0.1f, 0.2f, 0.4f, 1};
constexpr int kWidth = 216, kHeight = 384;  // a fifth of the reference canvas

class GlGuiTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string why;
        window = Window::Open({"test", kWidth, kHeight, false, true, false, /*es=*/GetParam()}, &why);
        if (!window) GTEST_SKIP() << "no " << (GetParam() ? "OpenGL ES 3.0" : "OpenGL 3.3") << " here: " << why;
        if (!FontFamily::Default()) GTEST_SKIP() << "no DejaVu fonts here";
        Log::StartCapture();
        host = std::make_unique<HeadlessHost>();
        host->screenWidth = window->drawableWidth();
        host->screenHeight = window->drawableHeight();
        renderer = host->AddSystem(GlRenderer::Create(*window, &why));
        ASSERT_NE(renderer, nullptr) << why;
        SceneObject* eye = host->scene().CreateObject("Main Camera");
        eye->transform().SetPosition({0, 0, -6});
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = kBackground;
        canvas = host->scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        if (!window) return;
        host.reset();
        window.reset();
        for (const auto& line : Log::StopCapture()) EXPECT_NE(line.subsystem, "RENDER") << line.text;
    }

    // A rectangle in reference pixels from the canvas's bottom-left corner.
    SceneObject* Box(SceneObject* parent, Rect r) {
        SceneObject* o = host->scene().CreateObject("Box", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }
    Image* Fill(SceneObject* parent, Rect r, ColorRGBA c) {
        auto* image = Box(parent, r)->AddComponent<Image>();
        image->color = c;
        return image;
    }
    const Pixels& Frame() {
        renderer->CaptureNextFrame();
        host->Step();
        return renderer->capture();
    }
    // Reference pixels to a screenshot's pixel (rows from the top).
    ColorRGBA At(const Pixels& p, float refX, float refY) const {
        const float s = float(p.width) / 1080.0f;
        return p.At(int(refX * s), p.height - 1 - int(refY * s));
    }
    static bool Near(ColorRGBA a, ColorRGBA b, float tolerance = 0.02f) {
        return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
    }
    // Screenshot columns from the left that hold any pixel unlike the background within rows
    // [y0, y1) (reference pixels), as [first, last]; {-1, -1} when none.
    std::pair<int, int> InkColumns(const Pixels& p, float refY0, float refY1) const {
        const float s = float(p.width) / 1080.0f;
        int first = -1, last = -1;
        for (int x = 0; x < p.width; ++x)
            for (int y = p.height - 1 - int(refY1 * s); y <= p.height - 1 - int(refY0 * s); ++y)
                if (!Near(p.At(x, y), kBackground, 0.08f)) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<HeadlessHost> host;
    GlRenderer* renderer = nullptr;
    Camera* camera = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_P(GlGuiTest, RectanglesBlendByAlphaAndClipRectanglesCutThem) {
    Fill(canvas, {100, 100, 300, 300}, {1, 0, 0, 1});
    Fill(canvas, {500, 100, 300, 300}, {1, 0, 0, 0.5f});
    // A masked panel whose child reaches far past it: only the panel's part shows.
    SceneObject* panel = Box(canvas, {100, 1000, 400, 400});
    panel->AddComponent<Image>()->color = {0, 0, 0, 0.01f};
    panel->AddComponent<Mask>();
    Fill(panel, {0, 0, 900, 200}, {0, 1, 0, 1});

    const Pixels& p = Frame();
    EXPECT_TRUE(Near(At(p, 250, 250), {1, 0, 0, 1}));
    const ColorRGBA half = At(p, 650, 250);
    EXPECT_NEAR(half.r, 0.55f, 0.03f);
    EXPECT_NEAR(half.b, 0.2f, 0.03f);
    EXPECT_TRUE(Near(At(p, 50, 50), kBackground)) << "outside every rectangle";
    EXPECT_GT(At(p, 300, 1100).g, 0.9f) << "inside the mask";
    EXPECT_TRUE(Near(At(p, 700, 1100), kBackground)) << "past the mask's edge the child is cut";
}

TEST_P(GlGuiTest, PictureIsDrawnTheRightWayUp) {
    test::TempAssetRoot root;
    std::filesystem::copy(std::filesystem::path(GROVE_ASSET_ROOT) / "shaders", root.dir() / "shaders");
    Pixels picture{2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255}};  // red over blue
    std::filesystem::create_directories(root.dir() / "sprites");
    ASSERT_TRUE(picture.WritePng(root.dir() / "sprites/flag.png"));
    // The renderer reads shaders when it is made: make one that reads them from this root.
    renderer = nullptr;
    std::string why;
    auto gl = GlRenderer::Create(*window, &why);
    ASSERT_NE(gl, nullptr) << why;
    host = nullptr;
    host = std::make_unique<HeadlessHost>();
    host->screenWidth = window->drawableWidth();
    host->screenHeight = window->drawableHeight();
    renderer = host->AddSystem(std::move(gl));
    SceneObject* c = host->scene().CreateObject("Canvas");
    c->AddComponent<Canvas>();
    Image* flag = Box(c, {200, 200, 600, 600})->AddComponent<Image>();
    flag->sprite.path = "sprites/flag.png";
    ASSERT_TRUE(flag->sprite.Load(why)) << why;

    const Pixels& p = Frame();
    const ColorRGBA top = At(p, 500, 700), bottom = At(p, 500, 300);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
}

TEST_P(GlGuiTest, PicturesTrimmedOfTheirClearMarginsLookAsDrawnWhole) {
    test::TempAssetRoot root;
    std::filesystem::copy(std::filesystem::path(GROVE_ASSET_ROOT) / "shaders", root.dir() / "shaders");
    // A checked disc: clear corners round a soft rim, so that any part left out where it shows
    // changes pixels.
    constexpr int kSize = 64;
    Pixels disc{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
            std::uint8_t* px = &disc.rgba[std::size_t(y * kSize + x) * 4];
            const bool light = ((x / 4) + (y / 4)) % 2 == 0;
            px[0] = light ? 250 : 30;
            px[1] = std::uint8_t(x * 4);
            px[2] = std::uint8_t(y * 4);
            px[3] = std::uint8_t(std::clamp((28.0f - d) * 40.0f, 0.0f, 255.0f));
        }
    std::filesystem::create_directories(root.dir() / "sprites");
    ASSERT_TRUE(disc.WritePng(root.dir() / "sprites/disc.png"));
    std::string why;
    auto gl = GlRenderer::Create(*window, &why);
    ASSERT_NE(gl, nullptr) << why;
    renderer = nullptr;
    host = nullptr;
    host = std::make_unique<HeadlessHost>();
    host->screenWidth = window->drawableWidth();
    host->screenHeight = window->drawableHeight();
    renderer = host->AddSystem(std::move(gl));
    SceneObject* eye = host->scene().CreateObject("Main Camera");
    eye->AddComponent<Camera>()->backgroundColor = kBackground;
    SceneObject* c = host->scene().CreateObject("Canvas");
    c->AddComponent<Canvas>();
    Fill(c, {0, 0, 1080, 700}, {0.9f, 0.8f, 0.1f, 1});  // something under the pictures to blend with
    // Magnified, one texel a pixel, minified by 2 and by an uneven 3.4, stretched, and see-through.
    const struct {
        Rect r;
        float alpha;
    } shown[] = {{{40, 900, 900, 900}, 1}, {{40, 40, 320, 320}, 1}, {{400, 40, 160, 160}, 1}, {{600, 40, 94, 94}, 1},
                 {{720, 40, 320, 120}, 1}, {{400, 300, 320, 320}, 0.6f}};
    for (const auto& s : shown) {
        Image* image = Box(c, s.r)->AddComponent<Image>();
        image->sprite.path = "sprites/disc.png";
        image->color = {1, 1, 1, s.alpha};
        ASSERT_TRUE(image->sprite.Load(why)) << why;
    }
    renderer->splitPictures = false;
    const Pixels whole = Frame();
    renderer->splitPictures = true;
    const Pixels parts = Frame();
    ASSERT_EQ(whole.rgba.size(), parts.rgba.size());
    int worst = 0;
    for (std::size_t i = 0; i < whole.rgba.size(); ++i)
        if (i % 4 != 3) worst = std::max(worst, std::abs(int(whole.rgba[i]) - int(parts.rgba[i])));
    EXPECT_LE(worst, 2) << "rounding apart, the trimmed pictures show what the whole ones show";
}

TEST_P(GlGuiTest, TextInkStaysInsideTheBoxTheLayoutMeasured) {
    struct Case {
        const char* text;
        bool bold;
    } cases[] = {{"Level 12", false}, {"Уровень 12", false}, {"WWWW", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SceneObject* box = Box(canvas, {100, 800, 900, 200});
        Text* text = box->AddComponent<RichText>();
        text->text = c.bold ? std::string("<b>") + c.text + "</b>" : c.text;
        text->fontSize = 120;
        text->color = {1, 1, 1, 1};
        text->alignment = TextAnchor::MiddleLeft;
        const Pixels& p = Frame();
        ASSERT_EQ(text->layout().runs().size(), 1u);
        const float s = float(p.width) / 1080.0f;
        const float measured = text->layout().runs()[0].box.width;
        auto [first, last] = InkColumns(p, 800, 1000);
        ASSERT_GE(first, 0) << "no ink at all";
        // The ink starts at the box's left edge and ends within a glyph's side bearing of the
        // measured width: the layout measured the faces that were drawn.
        const float em = 120 * s, end = (100 + measured) * s;
        EXPECT_GE(float(first), 100 * s - 1);
        EXPECT_LE(float(first), 100 * s + 0.15f * em);
        EXPECT_LE(float(last), end + 1);
        EXPECT_GE(float(last), end - 0.2f * em);
        host->scene().Destroy(box);
        host->Step();
    }
}

TEST_P(GlGuiTest, TextInTheWorldShowsWhereTheCameraSeesIt) {
    SceneObject* label = host->scene().CreateObject("Label");
    label->transform().SetPosition({1, 1, 0});
    auto* t = label->AddComponent<TextMesh>();
    t->text = "12";
    t->fontSize = 10;  // one world unit tall
    t->color = {1, 1, 0, 1};
    const Pixels& p = Frame();
    const Vec3 s = camera->WorldToScreenPoint({1, 1, 0});
    int yellow = 0;
    for (int y = -20; y <= 20; ++y)
        for (int x = -20; x <= 20; ++x) {
            ColorRGBA c = p.At(int(s.x) + x, p.height - 1 - (int(s.y) + y));
            yellow += c.r > 0.8f && c.g > 0.8f && c.b < 0.3f;
        }
    EXPECT_GT(yellow, 40);
    const Vec3 away = camera->WorldToScreenPoint({-1.5f, -1.5f, 0});
    EXPECT_TRUE(Near(p.At(int(away.x), p.height - 1 - int(away.y)), kBackground));
}

INSTANTIATE_TEST_SUITE_P(Gl, GlGuiTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Es30" : "Core33"; });

}  // namespace
}  // namespace grove
