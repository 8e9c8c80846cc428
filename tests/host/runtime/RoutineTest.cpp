// Routines through the headless host: each kind of wait resumes at its frame point, and a routine
// ends for good when its object is hidden or destroyed.
#include <gtest/gtest.h>

#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Time.h"
#include "host/scene/Component.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
namespace {

// Starts coroutines on a component, steps the host frame by frame and compares the notes they
// leave with the frames they should resume in. Each note is text@frame, counted from the
// component's birth, and goes into a log that the fixture owns, so the log pointer must be set
// before a routine starts or a frame note is switched on. Hiding, destroying and clearing are
// checked both by the notes that stay absent and by the count of running routines.
struct Steps : Component {
    std::vector<std::string>* log = nullptr;
    std::int64_t base_frame = Time::frameCount();  // notes count frames from the component's birth
    void Note(const std::string& s) { log->push_back(s + "@" + std::to_string(Time::frameCount() - base_frame)); }

    Routine Timed(double seconds) {
        Note("start");
        co_await Wait::Seconds(seconds);
        Note("after");
    }
    // Waits twice on the same kind, so a full run leaves one start and two resumes.
    Routine Each(WaitKind kind) {
        Note("start");
        for (int i = 0; i < 2; ++i) {
            if (kind == WaitKind::NextFrame) co_await Wait::NextFrame();
            if (kind == WaitKind::EndOfFrame) co_await Wait::EndOfFrame();
            if (kind == WaitKind::NextPhysicsStep) co_await Wait::NextPhysicsStep();
            Note("resume");
        }
    }
    Routine HideSelf() {
        co_await Wait::NextFrame();
        // The routine is running when it hides its own object, so it goes on to the next co_await
        // and is ended there, not in the middle of its body.
        gameObject().SetActive(false);
        Note("still-running-to-the-next-wait");
        co_await Wait::NextFrame();
        Note("never");
    }
    Routine ClearAll() {
        co_await Wait::NextFrame();
        // Clears the list that holds this very routine. As with hiding, the running body is left
        // to reach its next wait.
        scene()->routines().Clear();
        Note("cleared");
        co_await Wait::NextFrame();
        Note("never");
    }
    void OnFrame() override {
        if (frame_note) Note("frame");
    }
    bool frame_note = false;
};

struct RoutineTest : ::testing::Test {
    std::vector<std::string> log;
    // Declared after log, so it is destroyed first and the log still exists while the host takes
    // its components down.
    HeadlessHost host{0.1f};  // ten frames a second keeps the arithmetic readable
    Steps* steps = nullptr;
    SceneObject* obj = nullptr;
    void SetUp() override {
        obj = host.scene().CreateObject("O");
        steps = obj->AddComponent<Steps>();
        steps->log = &log;
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesWhenSecondsHavePassed) {
    host.Step();                            // frame 1, time 0.1
    steps->StartRoutine(steps->Timed(0.25));  // due at 0.35
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    host.Step(2);                           // 0.2, 0.3
    EXPECT_EQ(log.size(), 1u);
    host.Step();                            // 0.4
    EXPECT_EQ(log.back(), "after@4");
}

TEST_F(RoutineTest, ZeroSecondsWaitsForTheNextFrame) {
    steps->frame_note = true;
    host.Step();
    steps->StartRoutine(steps->Timed(0));
    host.Step();
    // On frame 2 the frame hook notes before the routine resumes, so a zero wait still costs a
    // whole frame and comes after OnFrame.
    EXPECT_EQ(log, (std::vector<std::string>{"frame@1", "start@1", "frame@2", "after@2"}));
}

TEST_F(RoutineTest, EachWaitKindResumesAtItsFramePoint) {
    struct Case {
        WaitKind kind;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {WaitKind::NextFrame, {"start@0", "resume@1", "resume@2"}},
        {WaitKind::EndOfFrame, {"start@0", "resume@1", "resume@2"}},
        // 0.1 s frames hold five physics steps each; one resume per step.
        {WaitKind::NextPhysicsStep, {"start@0", "resume@1", "resume@1"}},
    };
    for (const Case& c : cases) {
        log.clear();
        steps->StartRoutine(steps->Each(c.kind));
        // One frame more than the slowest kind needs, so an extra resume would show up in the log.
        host.Step(3);
        EXPECT_EQ(log, c.expected) << "wait kind " << int(c.kind);
        // The host's frame count runs on from case to case. A fresh component takes a new
        // base_frame, which brings the next case back to start@0; the old one would note start@3.
        host.scene().Clear();
        obj = host.scene().CreateObject("O");
        steps = obj->AddComponent<Steps>();
        steps->log = &log;
    }
}

TEST_F(RoutineTest, EndOfFrameRunsAfterFrameHooksOfTheSameFrame) {
    steps->frame_note = true;
    steps->StartRoutine(steps->Each(WaitKind::EndOfFrame));
    host.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "frame@1", "resume@1"}));
}

TEST_F(RoutineTest, HidingEndsTheRoutineAndShowingAgainDoesNotResumeIt) {
    steps->StartRoutine(steps->Timed(0.15));
    // The wait would fall due at 0.15, in frame 2. Five hidden frames pass that time and five
    // shown ones follow, so a routine that was only paused would still be caught.
    obj->SetActive(false);
    host.Step(5);
    obj->SetActive(true);
    host.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    EXPECT_EQ(host.scene().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
    steps->StartRoutine(steps->HideSelf());
    host.Step(4);
    // HideSelf writes nothing before its first wait, so the note from frame 1 is the whole log.
    EXPECT_EQ(log, (std::vector<std::string>{"still-running-to-the-next-wait@1"}));
    EXPECT_EQ(host.scene().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsTheRoutine) {
    steps->StartRoutine(steps->Timed(0.15));
    // Destruction happens at the end of frame 1, at time 0.1, before the wait falls due at 0.15.
    host.scene().Destroy(obj);
    host.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    EXPECT_EQ(host.scene().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAHiddenObjectRunsNothing) {
    obj->SetActive(false);
    steps->StartRoutine(steps->Timed(0.1));
    // Timed notes its start in its first statement. An empty log shows that neither making the
    // coroutine nor passing it to StartRoutine ran its body.
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, ClearEndsEveryRoutineTheOneThatCallsItAtItsNextWait) {
    steps->StartRoutine(steps->Timed(0.15));
    steps->StartRoutine(steps->ClearAll());
    host.Step(5);
    // Clear runs in frame 1 and the timed routine was due in frame 2, so its second note is
    // missing.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "cleared@1"}));
    EXPECT_EQ(host.scene().routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace grove
