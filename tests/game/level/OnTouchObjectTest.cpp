// Touch handler lists: each event kind reaches its own list in order of subscription, and a
// handler of an object that is gone, or that unsubscribed, is not called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/runtime/HeadlessHost.h"
#include "host/scene/Clone.h"
#include "level/OnTouchObject.h"

namespace grove {
namespace {
using Type = OnTouchCamera::TouchType;

// Calls OnTouch by hand on a headless host and compares the complete log of handler calls, so a
// missing, extra or misordered call shows up. SubscribeAll gives a target one handler per event
// kind, and those handlers write to the shared log through Note. They capture the fixture's
// address, so a Fixture has to stay where it was made while its handlers can still run. The host
// is declared first because the initializers of block and touch use it.
struct Fixture {
    HeadlessHost host;
    SceneObject* block = host.scene().CreateObject("Block");
    OnTouchObject* touch = block->AddComponent<OnTouchObject>();
    std::vector<std::string> calls;

    void SubscribeAll(const Object* target, const std::string& who) {
        touch->SubscribeBegan(target, "Began", [this, who](Vec2 p) { Note(who + ".began", p); });
        touch->SubscribeEnded(target, "Ended", [this, who](Vec2 p) { Note(who + ".ended", p); });
        touch->SubscribeMoved(target, "Moved", [this, who](Vec2 p) { Note(who + ".moved", p); });
    }
    // Coordinates are cut to whole numbers to keep the entries short: a began touch of "a" at {1,
    // 2} is logged as "a.began@1,2".
    void Note(const std::string& what, Vec2 p) {
        calls.push_back(what + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

TEST(OnTouchObject, EachKindCallsItsListInOrderOfSubscription) {
    Fixture f;
    SceneObject* a = f.host.scene().CreateObject("A");
    SceneObject* b = f.host.scene().CreateObject("B");
    f.SubscribeAll(a, "a");
    f.SubscribeAll(b, "b");

    f.touch->OnTouch(Type::Began, {1, 2});
    f.touch->OnTouch(Type::Moved, {3, 4});
    f.touch->OnTouch(Type::Ended, {5, 6});
    // Empty belongs to none of the three lists, so no entry with 7,8 may appear below.
    f.touch->OnTouch(Type::Empty, {7, 8});
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a.began@1,2", "b.began@1,2", "a.moved@3,4", "b.moved@3,4",
                                                 "a.ended@5,6", "b.ended@5,6"}));
}

TEST(OnTouchObject, UnsubscribedAndDestroyedHandlersAreNotCalled) {
    Fixture f;
    SceneObject* a = f.host.scene().CreateObject("A");
    SceneObject* b = f.host.scene().CreateObject("B");
    SceneObject* c = f.host.scene().CreateObject("C");
    f.SubscribeAll(a, "a");
    f.SubscribeAll(b, "b");
    f.SubscribeAll(c, "c");
    f.touch->UnsubscribeEnded(a, "Ended");
    f.touch->UnsubscribeEnded(a, "NotSubscribed");  // another operation of the same target stays
    f.host.scene().Destroy(b);
    // b never unsubscribes; a frame passes after its destruction, so its absence from the log
    // comes from the object being gone.
    f.host.Step();

    f.touch->OnTouch(Type::Began, {0, 0});
    f.touch->OnTouch(Type::Ended, {0, 0});
    // a keeps its began handler because just its ended one was removed, and c, last in both lists,
    // is still reached.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a.began@0,0", "c.began@0,0", "c.ended@0,0"}));
}

TEST(OnTouchObject, ACopyStartsWithoutTheOriginalsHandlers) {
    Fixture f;
    // The block is its own target here, so the handlers belong to the very object that is cloned.
    f.SubscribeAll(f.block, "orig");
    auto copy = CloneHierarchy(*f.block);
    auto* touch = copy->GetComponent<OnTouchObject>();
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->OnTouchBegan.empty());
    EXPECT_TRUE(touch->OnTouchEnded.empty());
    EXPECT_TRUE(touch->OnTouchMoved.empty());
}

}  // namespace
}  // namespace grove
