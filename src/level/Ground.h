// A landing place: takes the first seed that touches it and grows that seed's tree, which it
// keeps outside the level and removes when it goes itself.
#pragma once

#include <vector>

#include "host/runtime/Math.h"
#include "host/scene/Component.h"
#include "host/scene/Template.h"

namespace grove {

class Ground : public Component {
public:
    Ref<Template> TreePrefab;
    Ref<SceneObject> tree_parent;
    bool complete = false;

    void OnContact(const Contact& contact) override;
    void OnDestroy() override;
    // Grows the tree 0.75 below `seed_position`.
    void SeedComplete(Vec3 seed_position);
    void Fields(FieldVisitor& v) override;

private:
    // Roots grown before the latest, when SeedComplete is called more than once (a seed landed
    // here by another caller than the contact hook); they go with the ground as well.
    std::vector<Ref<SceneObject>> earlier_trees_;
};

}  // namespace grove
