// One-shot fades of an image with its child images and texts: the timeline of each direction, a
// start that interrupts the other direction, frames longer than the fade, fades of no length, and
// the image catching touches only while it fades.
#include <gtest/gtest.h>

#include "anim/FadeAnimation.h"
#include "host/gui/GuiFixture.h"

namespace grove {
namespace {
using test::GuiFixture;

// One line of a fade's script: start a direction (or not), let `frame` seconds pass in one frame
// (or none), then expect the main image's alpha and IsWork.
struct Beat {
    char start;  // 'I' FadeIn, 'O' FadeOut, '-' nothing
    float frame;
    float alpha;
    bool working;
};

// One scripted run on a fresh object: `time` becomes TimeAnimation, and the beats run in order on
// the same fade, so a beat starts from what the ones before it left.
struct FadeCase {
    const char* name;
    float time;
    std::vector<Beat> beats;
};

TEST(FadeAnimation, TimelinesOfBothDirections) {
    const FadeCase cases[] = {
        {"fade in over a second", 1, {{'I', 0, 0, true}, {'-', 0.25f, 0.25f, true}, {'-', 0.25f, 0.5f, true},
                                      {'-', 0.25f, 0.75f, true}, {'-', 0.25f, 1, false}, {'-', 0.25f, 1, false}}},
        {"fade out half-way through a fade in jumps to 1 and takes the full time",
         1, {{'I', 0, 0, true}, {'-', 0.25f, 0.25f, true}, {'-', 0.25f, 0.5f, true}, {'O', 0, 1, true},
             {'-', 0.25f, 0.75f, true}, {'-', 0.25f, 0.5f, true}, {'-', 0.25f, 0.25f, true}, {'-', 0.25f, 0, false}}},
        {"a frame longer than the fade ends it on the exact end value", 0.2f,
         {{'I', 0, 0, true}, {'-', 0.3f, 1, false}, {'O', 0, 1, true}, {'-', 0.3f, 0, false}}},
        {"a restart of the running direction starts over", 1,
         {{'O', 0, 1, true}, {'-', 0.25f, 0.75f, true}, {'-', 0.25f, 0.5f, true}, {'O', 0, 1, true},
          {'-', 0.25f, 0.75f, true}}},
        {"a fade of no length ends in its start on the end value", 0,
         {{'I', 0, 1, false}, {'O', 0, 0, false}, {'-', 0.25f, 0, false}}},
        {"a negative length counts as none", -1, {{'O', 0, 0, false}, {'I', 0, 1, false}}},
    };
    for (const auto& c : cases) {
        HeadlessHost host;
        SceneObject* o = host.scene().CreateObject("Panel");
        Image* image = o->AddComponent<Image>();
        auto* fade = o->AddComponent<FadeAnimation>();
        fade->TimeAnimation = c.time;
        // Gets the first frame over before the script starts, so the beats count just the fade's
        // own time.
        host.Step();
        int line = 0;
        for (const Beat& b : c.beats) {
            ++line;
            if (b.start == 'I') fade->FadeIn();
            if (b.start == 'O') fade->FadeOut();
            // A beat with frame 0 checks what the start call wrote by itself. In the interrupted
            // case FadeIn has reached 0.5, then the 'O' beat expects 1 with no frame in between.
            if (b.frame > 0) {
                host.SetDelta(b.frame);
                host.Step();
            }
            EXPECT_FLOAT_EQ(image->color.a, b.alpha) << c.name << ", line " << line;
            EXPECT_EQ(fade->IsWork(), b.working) << c.name << ", line " << line;
        }
    }
}

TEST(FadeAnimation, ChildImagesAndTextsFollowKeepingTheirColours) {
    HeadlessHost host(0.25f);
    SceneObject* o = host.scene().CreateObject("Window");
    Image* image = o->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    auto* fade = o->AddComponent<FadeAnimation>();
    Image* child = host.scene().CreateObject("Icon", o)->AddComponent<Image>();
    child->color = {1, 0, 0, 1};
    Text* label = host.scene().CreateObject("Label", o)->AddComponent<Text>();
    label->color = {0, 0, 1, 1};
    fade->ChildImages = {Ref<Image>(child), nullptr};  // a slot the designer left empty is skipped
    fade->ChildTexts = {Ref<Text>(label)};
    host.Step();

    // A quarter of the default one second passes in the next frame, so the three alphas go from 1
    // to 0.75 while red, green and blue stay as set.
    fade->FadeOut();
    host.Step();
    EXPECT_EQ(image->color, (ColorRGBA{0.2f, 0.4f, 0.6f, 0.75f}));
    EXPECT_EQ(child->color, (ColorRGBA{1, 0, 0, 0.75f}));
    EXPECT_EQ(label->color, (ColorRGBA{0, 0, 1, 0.75f}));
    // Completes the second, four frames of 0.25 s in total.
    host.Step(3);
    EXPECT_EQ(child->color.a, 0);
    EXPECT_EQ(label->color.a, 0);
}

// With both flags set the fade out wins, which shows as alpha 1 on activation; with neither set
// the image keeps its 0.5 and no fade runs.
TEST(FadeAnimation, EachActivationStartsTheFadeItsFlagsAsk) {
    const struct {
        bool in, out;
        float alphaAtActivation;
        bool working;
    } cases[] = {{true, false, 0, true}, {false, true, 1, true}, {true, true, 1, true}, {false, false, 0.5f, false}};
    for (const auto& c : cases) {
        HeadlessHost host(0.5f);
        SceneObject* o = host.scene().CreateObject("Panel");
        // Hidden while it is put together, so the flags are in place before the first activation.
        o->SetActive(false);
        Image* image = o->AddComponent<Image>();
        image->color.a = 0.5f;
        auto* fade = o->AddComponent<FadeAnimation>();
        fade->OnEnableFadeIn = c.in;
        fade->OnEnableFadeOut = c.out;
        // The second round starts from a fade cut off by hiding the object. The first fade in has
        // reached 0.5 by then, so finding 0 again proves that activation starts over rather than
        // resuming.
        for (int activation = 0; activation < 2; ++activation) {
            // The checks follow without a frame between them, so the fade has to write its start
            // alpha during the activation.
            o->SetActive(true);
            EXPECT_EQ(image->color.a, c.alphaAtActivation) << c.in << c.out << " activation " << activation;
            EXPECT_EQ(fade->IsWork(), c.working) << c.in << c.out << " activation " << activation;
            host.Step();  // half-way
            o->SetActive(false);
        }
    }
}

// EnableRaycastAnimation gives the value of raycastTarget during a fade, and its opposite holds at
// rest. With the default true the veil catches touches while it fades; with false it catches them
// once the fade is over.
TEST(FadeAnimation, ImageBlocksWhatLiesBehindItOnlyWhileFading) {
    GuiFixture f;
    f.host.SetDelta(0.25f);
    SceneObject* canvas = f.MakeCanvas();
    int clicks = 0;
    f.AddButton(canvas, "Behind", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}, clicks);
    // Added to the canvas after the button, so the veil lies in front of it and can take its taps.
    Image* veil = f.AddImage(canvas, "Veil", test::FullScreen());
    auto* fade = veil->gameObject().AddComponent<FadeAnimation>();
    f.host.Step();
    const Vec2 centre{540, 960};

    EXPECT_FALSE(veil->raycastTarget) << "at rest the veil lets touches through";
    f.Tap(centre);
    EXPECT_EQ(clicks, 1);

    fade->FadeIn();
    f.Tap(centre);  // two frames of the fade
    EXPECT_EQ(clicks, 1) << "a fading veil catches the tap";
    // The tap used two frames of 0.25 s, and these two complete the one-second fade.
    f.host.Step(2);
    EXPECT_FALSE(fade->IsWork());
    f.Tap(centre);
    EXPECT_EQ(clicks, 2) << "the finished fade lets touches through again";

    fade->EnableRaycastAnimation = false;
    fade->FadeOut();
    EXPECT_FALSE(veil->raycastTarget) << "switched off: touches pass while fading";
    // The switch back to catching touches comes with the end of the fade, so the full four frames
    // have to pass.
    f.host.Step(4);
    EXPECT_TRUE(veil->raycastTarget) << "and are caught at rest";
}

}  // namespace
}  // namespace grove
