/*
 * Derives world placement by walking up the parents on each call; nothing is cached, so moving a
 * parent needs no update of its children. The tree itself lives in SceneObject, and parent and
 * child lookups go through the owner. World setters turn their value into a local one and store it
 * through the local setters, which raise the version.
 */
#include "host/scene/Transform.h"

#include <cassert>

#include "host/scene/Scene.h"
#include "host/scene/SceneObject.h"

namespace grove {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const { return owner_->children().size(); }

Transform& Transform::GetChild(std::size_t index) const {
    assert(index < owner_->children().size() && "GetChild index past childCount()");
    return owner_->children()[index]->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == owner_->parent()) return;
    for (SceneObject* o = np; o; o = o->parent())
        assert(o != owner_ && "SetParent would make an object its own ancestor");
    // Read before the move, because these values come from the parent chain that is about to
    // change.
    Vec3 world_pos = position();
    Quat world_rot = rotation();
    Vec3 world_scale = lossyScale();
    if (Scene* scene = owner_->scene()) {
        scene->Reparent(*owner_, np);
    } else {
        assert(np && owner_->parent() && "an object outside a scene can only move between parents");
        SceneObject* old = owner_->parent();
        auto& siblings = old->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == owner_) {
                // The new parent differs from the old one, so this push_back cannot disturb the
                // iterator over siblings. The slot left behind is null, and erasing it destroys
                // nothing.
                np->children_.push_back(std::move(*it));
                siblings.erase(it);
                break;
            }
        }
        owner_->parent_ = np;
    }
    if (worldPositionStays) {
        SetPosition(world_pos);
        SetRotation(world_rot);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is almost zero, the world value is kept instead of dividing.
        auto safe = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        SetLocalScale({safe(world_scale.x, ps.x), safe(world_scale.y, ps.y), safe(world_scale.z, ps.z)});
    }
    // Needed even when the local values stay, since the new parent can still change the world
    // placement.
    Touch();
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(local_position_) : local_position_;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * local_rotation_ : local_rotation_;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), local_scale_) : local_scale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position x = 1, a local x of 3
    // becomes 7. InverseTransformPoint undoes this in reverse order, outermost parent first: (7 -
    // 1) / 2 = 3.
    Vec3 inParent = local_rotation_ * Vec3::Scale(local_scale_, local) + local_position_;
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = local_rotation_.Inverse() * (inParent - local_position_);
    // An axis scaled to almost nothing has no inverse, so its coordinate comes back as 0.
    auto safe = [](float a, float s) { return std::fabs(s) > 1e-12f ? a / s : 0.0f; };
    return {safe(v.x, local_scale_.x), safe(v.y, local_scale_.y), safe(v.z, local_scale_.z)};
}

}  // namespace grove
