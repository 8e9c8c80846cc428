// The repeating sweep of an image's alpha: Round and PinPong passes, where it starts and stops,
// which image it animates, and passes of no length.
#include <gtest/gtest.h>

#include <vector>

#include "anim/FadeRepeatAnimation.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {
namespace {
using Mode = FadeRepeatAnimation::SelectRoundOrPinPong;

// An object with an image and a sweep, not yet stepped, so a test can still set the fields that
// matter in the first frame. The image starts at alpha 0.3, a value the 0 to 1 sweep does not show
// at quarter-second frames; reading 0.3 therefore means that nothing was written.
struct Sweep {
    HeadlessHost host{0.25f};
    SceneObject* object = nullptr;
    Image* image = nullptr;
    FadeRepeatAnimation* sweep = nullptr;

    Sweep() {
        object = host.scene().CreateObject("Glow");
        image = object->AddComponent<Image>();
        image->color = {1, 0.5f, 0, 0.3f};
        sweep = object->AddComponent<FadeRepeatAnimation>();
    }
    // The alpha after each of `frames` frames.
    std::vector<float> Alphas(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            host.Step();
            out.push_back(image->color.a);
        }
        return out;
    }
};

using Alphas = std::vector<float>;

// At 0.25 s a frame, a one-second pass takes four frames. A pass shows its end value in its last
// frame and the next frame is already a quarter into the following pass, so Round goes from 1 to
// 0.25 without showing 0. In a pass of no length each frame is a whole pass, which makes PinPong
// alternate the two values.
TEST(FadeRepeatAnimation, PassesRepeatByTheirStyle) {
    const struct {
        const char* name;
        Mode mode;
        Vec2 values;
        float time;
        Alphas expected;
    } cases[] = {
        {"Round climbs each second and drops back in the frame after", Mode::Round, {0, 1}, 1,
         {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1, 0.25f}},
        {"PinPong climbs for a second and falls for a second", Mode::PinPong, {0, 1}, 1,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f}},
        {"values from high to low", Mode::PinPong, {0.8f, 0.4f}, 0.5f, {0.6f, 0.4f, 0.6f, 0.8f, 0.6f}},
        {"a Round pass of no length shows its end value", Mode::Round, {0.2f, 0.9f}, 0, {0.9f, 0.9f, 0.9f}},
        {"PinPong passes of no length alternate the two values", Mode::PinPong, {0.2f, 0.9f}, 0, {0.9f, 0.2f, 0.9f}},
        {"a negative length counts as none", Mode::PinPong, {0.2f, 0.9f}, -2, {0.9f, 0.2f, 0.9f}},
    };
    for (const auto& c : cases) {
        Sweep s;
        s.sweep->_SelectRoundOrPinPong = c.mode;
        s.sweep->StartEndValue = c.values;
        s.sweep->_Time = c.time;
        // The first frame passes before Play, so the expected list starts with the first frame of
        // the sweep.
        s.host.Step();
        s.sweep->Play();
        EXPECT_EQ(s.image->color.a, 0.3f) << c.name << ": nothing is written until the next frame";
        const Alphas got = s.Alphas(int(c.expected.size()));
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << c.name << ", frame " << i + 1;
        EXPECT_EQ(s.image->color.r, 1) << c.name;
        EXPECT_EQ(s.image->color.g, 0.5f) << c.name;
    }
}

TEST(FadeRepeatAnimation, StopKeepsTheAlphaAndPlayStartsOver) {
    Sweep s;
    s.sweep->_SelectRoundOrPinPong = Mode::PinPong;
    s.host.Step();
    s.sweep->Play();
    s.Alphas(6);  // on its way down, at 0.5
    s.sweep->Stop();
    // Exact comparison is possible because quarters are exact in binary.
    EXPECT_EQ(s.Alphas(2), (Alphas{0.5f, 0.5f}));
    s.sweep->Play();
    // The second value decides: a sweep resumed on its way down would go 0.25 and then 0.
    EXPECT_EQ(s.Alphas(2), (Alphas{0.25f, 0.5f})) << "a fresh forward pass";
}

TEST(FadeRepeatAnimation, AnimatesTheChosenImageWhileItExists) {
    Sweep s;
    Image* other = s.host.scene().CreateObject("Other")->AddComponent<Image>();
    other->color.a = 0.9f;
    s.sweep->ImageToAnimation = other;
    s.host.Step();
    s.sweep->Play();
    EXPECT_EQ(s.Alphas(2), (Alphas{0.3f, 0.3f})) << "the own image is untouched";
    EXPECT_EQ(other->color.a, 0.5f);

    // The sweep is still running when its image goes; the Step lets the destruction take effect
    // before Play picks the image again.
    s.host.scene().Destroy(&other->gameObject());
    s.host.Step();
    s.sweep->Play();
    EXPECT_EQ(s.Alphas(1), (Alphas{0.25f})) << "with the chosen image gone, the own image sweeps";
}

TEST(FadeRepeatAnimation, NoImageRunsWithoutEffect) {
    HeadlessHost host(0.25f);
    auto* sweep = host.scene().CreateObject("Empty")->AddComponent<FadeRepeatAnimation>();
    host.Step();
    sweep->Play();
    // Two whole passes with nothing to write to; the sweep must neither crash nor stop itself.
    host.Step(8);
    EXPECT_TRUE(sweep->is_playing);
}

TEST(FadeRepeatAnimation, StartsByItselfAfterTheDelayOrAtEachActivation) {
    {
        Sweep s;
        s.sweep->PlayOnCreate = true;
        s.sweep->StartDelay = 0.5f;
        // Frame 1 runs the first-frame hook; the delay runs out in frame 3, and the sweep's first
        // write comes in the frame after.
        EXPECT_EQ(s.Alphas(4), (Alphas{0.3f, 0.3f, 0.3f, 0.25f}));
    }
    {
        Sweep s;
        s.sweep->PlayOnEnable = true;
        // The object was created active, so it is switched off and on again to get an activation
        // with the flag set. No frame has run before, and yet the first one already writes 0.25.
        s.object->SetActive(false);
        s.object->SetActive(true);
        EXPECT_EQ(s.Alphas(3), (Alphas{0.25f, 0.5f, 0.75f}));
        s.object->SetActive(false);
        // The sweep stood at 0.75, so going on from there would show 1 in the next frame.
        s.object->SetActive(true);
        EXPECT_EQ(s.Alphas(1), (Alphas{0.25f})) << "each activation starts over";
    }
}

}  // namespace
}  // namespace grove
