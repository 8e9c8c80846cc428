// The frame-rate readout: frames counted over the real time of each interval, rounded to the
// nearest whole number with halves going to the even neighbour.
#include <gtest/gtest.h>

#include "host/gui/Text.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Time.h"
#include "ui/FPS.h"

namespace grove {
namespace {

// The real time the readout sees, moved by the test.
double fake_now = 0;
double FakeClock() { return fake_now; }

class FPSTest : public testing::Test {
protected:
    void SetUp() override {
        fake_now = 100;
        Time::SetRealtimeClock(&FakeClock);
    }
    void TearDown() override { Time::SetRealtimeClock(nullptr); }
};

TEST_F(FPSTest, RateIsFramesOverRealSecondsRoundedHalfToEven) {
    // Frames of 0.25 s of game time, so an interval of `frequency` seconds spans frequency * 4
    // frames; the real time that passed meanwhile is `real`.
    const struct {
        float frequency;
        double real;
        const char* expected;
    } cases[] = {
        {1, 2, "FPS: 2"},       // 4 / 2
        {1.25f, 2, "FPS: 2"},   // 2.5 goes down to the even 2
        {1.75f, 2, "FPS: 4"},   // 3.5 goes up to the even 4
        {0.75f, 2, "FPS: 2"},   // 1.5 goes up to 2
        {0.25f, 2, "FPS: 0"},   // 0.5 goes down to 0
        {1.25f, 3, "FPS: 2"},   // 1.67 to the nearest
        {1, 3, "FPS: 1"},       // 1.33 to the nearest
        {15, 1, "FPS: 60"},
    };
    for (const auto& c : cases) {
        HeadlessHost host(0.25f);
        SceneObject* o = host.scene().CreateObject("Counter");
        Text* text = o->AddComponent<Text>();
        auto* counter = o->AddComponent<FPS>();
        counter->frequency = c.frequency;
        host.Step();  // the routine starts and records
        const int frames = int(c.frequency * 4);
        host.Step(frames - 1);
        EXPECT_EQ(text->text, "") << c.frequency << " / " << c.real << ": not before the interval is over";
        fake_now += c.real;
        host.Step();
        EXPECT_EQ(text->text, c.expected) << c.frequency << " / " << c.real;
        EXPECT_EQ(counter->fps, c.expected);
    }
}

TEST_F(FPSTest, RefreshesEveryIntervalAndKeepsTheLastRateWhenNoRealTimePassed) {
    HeadlessHost host(0.25f);
    SceneObject* o = host.scene().CreateObject("Counter");
    Text* text = o->AddComponent<Text>();
    o->AddComponent<FPS>();
    host.Step();
    fake_now += 0.5;
    host.Step(4);
    EXPECT_EQ(text->text, "FPS: 8");
    fake_now += 2;
    host.Step(4);
    EXPECT_EQ(text->text, "FPS: 2") << "the next interval counts from where the last ended";
    host.Step(4);
    EXPECT_EQ(text->text, "FPS: 2") << "no real time passed: no division by zero, the old rate stays";
    fake_now += 1;
    host.Step(4);
    EXPECT_EQ(text->text, "FPS: 4");
}

TEST(FPS, RoundHalfToEven) {
    const struct {
        double value, expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2}, {2.5001, 3}, {-2.5, -2}, {-1.5, -2}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(FPS::RoundHalfToEven(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace grove
