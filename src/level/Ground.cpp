/*
 * Lets the first seed contact claim the ground, then leaves the timing to that seed. OnContact
 * hands this ground to the seed, which calls SeedComplete after its end animation to build the
 * tree. OnDestroy removes the latest root, held in tree_parent, and the older ones in
 * earlier_trees_.
 */
#include "level/Ground.h"

#include "audio/SoundController.h"
#include "host/data/FieldVisitor.h"
#include "host/runtime/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "level/Seed.h"

namespace grove {

void Ground::OnContact(const Contact& contact) {
    if (complete) return;
    SceneObject* other = contact.other.get();
    if (!other || !other->CompareTag("Seed")) return;
    // Set before the seed is told, so further contacts, from the same seed or another, are
    // ignored.
    complete = true;
    if (Seed* seed = other->GetComponent<Seed>()) {
        seed->OnTriggerGroud(this);
    } else {
        Log::Error("LEVEL", other->Path() + " is tagged Seed but has no Seed component; the ground stays taken");
    }
}

void Ground::OnDestroy() {
    if (tree_parent) scene()->Destroy(tree_parent.get());
    for (auto& tree : earlier_trees_)
        if (tree) scene()->Destroy(tree.get());
}

void Ground::SeedComplete(Vec3 seed_position) {
    // tree_parent is about to be overwritten; without this OnDestroy would lose track of the older
    // root.
    if (tree_parent) earlier_trees_.push_back(tree_parent);
    // At the top of the scene, not under the level: the ground owns it instead.
    SceneObject* root = scene()->CreateObject("Tree");
    tree_parent = root;
    if (TreePrefab) {
        SceneObject* tree = scene()->Instantiate(*TreePrefab, root);
        tree->transform().SetLocalPosition({0, 0, 0});
        tree->transform().SetLocalScale({1, 1, 1});
    }
    root->transform().SetLocalScale({1, 1, 1});
    root->transform().SetPosition({seed_position.x, seed_position.y - 0.75f, seed_position.z});
    SoundController::Shared().GrowTree();
}

void Ground::Fields(FieldVisitor& v) {
    v("TreePrefab", TreePrefab);
    v("tree_parent", tree_parent);
    v("complete", complete);
}

GROVE_COMPONENT(Ground)

}  // namespace grove
