// One-shot colour changes of a window background: there and back, the exact end colours, and
// changes of no length.
#include <gtest/gtest.h>

#include "anim/ColorAnimation.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {
namespace {

// Plays a ColorAnimation on an object that also has an Image, stepping a host by hand and reading
// the image's colour and IsWork between steps. Background builds that object, sets the two end
// colours and runs one frame before a test starts a change. ColorTo runs from ColorOne to ColorTwo
// and ColorOut runs back. Frames last 0.25 s, so a change of one second takes four steps.
const ColorRGBA kOne{0.1f, 0.2f, 0.3f, 0};
const ColorRGBA kTwo{0.7f, 0.35f, 0.9f, 0.8f};

struct Background {
    HeadlessHost host{0.25f};
    Image* image = nullptr;
    ColorAnimation* animation = nullptr;

    explicit Background(float time) {
        SceneObject* o = host.scene().CreateObject("Background");
        image = o->AddComponent<Image>();
        animation = o->AddComponent<ColorAnimation>();
        animation->TimeAnimation = time;
        animation->ColorOne = kOne;
        animation->ColorTwo = kTwo;
        host.Step();
    }
};

// For colours in mid-change, where float interpolation may round; the end colours are compared
// with EXPECT_EQ instead.
void ExpectNear(ColorRGBA got, ColorRGBA want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-6f) << what;
}

TEST(ColorAnimation, ToAndBackEndOnTheExactColours) {
    Background w(1);
    w.animation->ColorTo();
    EXPECT_EQ(w.image->color, kOne) << "the start colour at once";
    EXPECT_TRUE(w.animation->IsWork());
    w.host.Step(2);
    ExpectNear(w.image->color, ColorRGBA::Lerp(kOne, kTwo, 0.5f), "half-way, alpha included");
    w.host.Step(2);
    EXPECT_EQ(w.image->color, kTwo);
    EXPECT_FALSE(w.animation->IsWork());

    w.animation->ColorOut();
    EXPECT_EQ(w.image->color, kTwo) << "starts from ColorTwo (already there)";
    w.host.Step(1);
    ExpectNear(w.image->color, ColorRGBA::Lerp(kOne, kTwo, 0.75f), "on its way back");
    w.host.Step(3);
    EXPECT_EQ(w.image->color, kOne);
    EXPECT_FALSE(w.animation->IsWork());
}

TEST(ColorAnimation, InterruptedChangeJumpsToTheNewStart) {
    Background w(1);
    w.animation->ColorTo();
    w.host.Step(1);
    // A quarter of the way there, ColorOut does not turn back from the colour reached: it shows
    // ColorTwo and then takes the full second, hence four more steps.
    w.animation->ColorOut();
    EXPECT_EQ(w.image->color, kTwo);
    w.host.Step(4);
    EXPECT_EQ(w.image->color, kOne);
}

TEST(ColorAnimation, ChangesOfNoLengthEndAtOnce) {
    // No frame is stepped after either call, so the end colour has to be written inside the call
    // itself.
    for (float time : {0.0f, -0.5f}) {
        Background w(time);
        w.animation->ColorTo();
        EXPECT_EQ(w.image->color, kTwo) << time;
        EXPECT_FALSE(w.animation->IsWork()) << time;
        w.animation->ColorOut();
        EXPECT_EQ(w.image->color, kOne) << time;
        EXPECT_FALSE(w.animation->IsWork()) << time;
    }
}

}  // namespace
}  // namespace grove
