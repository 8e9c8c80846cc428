// Cloning: a reference inside the original points at the matching clone; one outside keeps its
// target; values and hidden flags are copied; the original is untouched.
#include <gtest/gtest.h>

#include "host/data/FieldVisitor.h"
#include "host/runtime/Callback.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Template.h"

namespace grove {

// Builds small object trees whose components refer to each other, clones them and checks where
// each reference of the clone points. Linker hands its references, callbacks and speed to a
// FieldVisitor under fixed names, and cloning carries those values over. Callbacks reach a
// component by an operation name through Call, which returns false for a name it does not know.
// The last test covers callbacks alone, with and without a target that can be destroyed.
struct Linker : Component {
    Ref<SceneObject> Target;
    Ref<Linker> Peer;
    std::vector<Ref<SceneObject>> Many;
    CallbackList OnPress;
    float Speed = 1;
    int presses = 0;
    void Fields(FieldVisitor& v) override {
        v("Target", Target);
        v("Peer", Peer);
        v("Many", Many);
        v("OnPress", OnPress);
        v("Speed", Speed);
    }
    bool Call(std::string_view op) override {
        if (op != "Press") return false;
        ++presses;
        return true;
    }
};
GROVE_COMPONENT(Linker)

namespace {

TEST(Clone, InsideReferencesFollowTheCloneAndOutsideOnesKeepTheirTarget) {
    HeadlessHost host;
    SceneObject* outside = host.scene().CreateObject("Outside");

    // The tree is built outside any scene and then given to the Template. The raw pointers leaf,
    // linker and leaf_linker stay usable because tpl keeps the tree alive until the test ends.
    auto root = std::make_unique<SceneObject>("Root");
    auto* leaf = root->AddChild(std::make_unique<SceneObject>("Leaf"));
    leaf->SetActive(false);
    leaf->transform().SetLocalPosition({0, -0.75f, 0});
    auto* leaf_linker = leaf->AddComponent<Linker>();
    auto* linker = root->AddComponent<Linker>();
    linker->Target = leaf;
    linker->Peer = leaf_linker;
    // One list holds the three cases: a child inside the tree, an object outside it, and the root
    // itself.
    linker->Many = {leaf, outside, root.get()};
    linker->OnPress.Add(Callback(leaf_linker, "Press"));
    linker->Speed = 2.5f;
    Template tpl("test.json", std::move(root));

    SceneObject* a = host.scene().Instantiate(tpl);
    // A second clone of the same template shows that references are matched anew for each clone
    // and not shared between them.
    SceneObject* b = host.scene().Instantiate(tpl);
    auto* la = a->GetComponent<Linker>();
    SceneObject* a_leaf = a->Find("Leaf");
    ASSERT_NE(a_leaf, nullptr);
    EXPECT_EQ(la->Target.get(), a_leaf);
    EXPECT_EQ(la->Peer.get(), a_leaf->GetComponent<Linker>());
    EXPECT_EQ(la->Many[0].get(), a_leaf);
    EXPECT_EQ(la->Many[1].get(), outside);
    EXPECT_EQ(la->Many[2].get(), a);
    EXPECT_FLOAT_EQ(la->Speed, 2.5f);
    EXPECT_FALSE(a_leaf->activeSelf());
    EXPECT_FLOAT_EQ(a_leaf->transform().localPosition().y, -0.75f);
    EXPECT_NE(b->GetComponent<Linker>()->Target.get(), a_leaf) << "each clone points at its own parts";

    // The copied callback was added with leaf_linker as its target, and the clone's list must call
    // the clone's leaf instead.
    la->OnPress.Invoke();
    EXPECT_EQ(a_leaf->GetComponent<Linker>()->presses, 1);
    EXPECT_EQ(leaf_linker->presses, 0) << "the template's own component is not called";
    EXPECT_EQ(linker->Target.get(), leaf) << "the template is untouched";
}

TEST(Clone, CloningALiveObjectCopiesItsCurrentValues) {
    HeadlessHost host;
    SceneObject* live = host.scene().CreateObject("Live");
    live->AddComponent<Linker>()->Speed = 7;
    // A reference to its own object counts as inside, so the copy must refer to itself and not
    // back to the live one.
    live->GetComponent<Linker>()->Target = live;
    SceneObject* copy = host.scene().Instantiate(*live);
    EXPECT_EQ(copy->GetComponent<Linker>()->Target.get(), copy);
    EXPECT_FLOAT_EQ(copy->GetComponent<Linker>()->Speed, 7);
    EXPECT_EQ(copy->name, "Live");
}

TEST(Callbacks, ACallbackWhoseTargetIsGoneDoesNothing) {
    HeadlessHost host;
    SceneObject* o = host.scene().CreateObject("O");
    int calls = 0;
    CallbackList list;
    list.Add(Callback(o, [&] { ++calls; }));
    // This callback is tied to no object, so it outlives o. Adding 10 here and 1 above makes the
    // sum tell which ones ran: 11 means both, and a further 10 means this one alone.
    list.Add(Callback([&] { calls += 10; }));
    list.Invoke();
    EXPECT_EQ(calls, 11);
    host.scene().Destroy(o);
    // Destroy only marks the object, and the step carries it out, after which the first callback
    // has no target.
    host.Step();
    list.Invoke();
    EXPECT_EQ(calls, 21);
    list.RemoveAll();
    list.Invoke();
    EXPECT_EQ(calls, 21);
}

}  // namespace
}  // namespace grove
