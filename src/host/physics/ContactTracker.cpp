#include "host/physics/ContactTracker.h"

#include <algorithm>

#include "host/physics/PhysicsNode.h"
#include "host/scene/Scene.h"

namespace grove {

// Room for the pairs of a busy level, so that steps do not allocate as new pairs appear.
ContactTracker::ContactTracker() {
    previous_.reserve(256);
    current_.reserve(256);
    began_.reserve(64);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    began_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps points until they drift past its breaking distance, so a rolling or
        // resting pair does not flicker in and out of touch.
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject& a = *m->getBody0();
        const btCollisionObject& b = *m->getBody1();
        const auto ia = std::uint32_t(a.getUserIndex()), ib = std::uint32_t(b.getUserIndex());
        const std::uint64_t key = ia < ib ? (std::uint64_t(ia) << 32 | ib) : (std::uint64_t(ib) << 32 | ia);
        current_.push_back(key);
        if (std::binary_search(previous_.begin(), previous_.end(), key)) continue;
        // Compound shapes give a pair one manifold per touching child.
        if (std::any_of(began_.begin(), began_.end(), [&](const Began& e) { return e.key == key; })) continue;

        const bool ta = !a.hasContactResponse(), tb = !b.hasContactResponse();
        if (ta && tb) continue;
        if (!ta && !tb && a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) continue;
        const auto* na = static_cast<const PhysicsNode*>(a.getUserPointer());
        const auto* nb = static_cast<const PhysicsNode*>(b.getUserPointer());
        const btManifoldPoint& pt = m->getContactPoint(0);
        Collider* ca = na->ColliderOf(a, pt.m_index0);
        Collider* cb = nb->ColliderOf(b, pt.m_index1);
        if (!ca || !cb) continue;
        const Vec3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        Rigidbody* ra = na->RigidbodyOf(a);
        Rigidbody* rb = nb->RigidbodyOf(b);
        began_.push_back(Began{key,
                               Side{&na->object(), ca, ra, ra != nullptr, ta, na->VelocityBefore(point)},
                               Side{&nb->object(), cb, rb, rb != nullptr, tb, nb->VelocityBefore(point)},
                               point});
    }
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    previous_.swap(current_);
}

bool ContactTracker::StillThere(const Side& s) {
    const Collider* c = s.collider.get();
    if (!s.object || !c || !Alive(*c) || !c->isActiveAndEnabled()) return false;
    if (s.had_body) {
        const Rigidbody* rb = s.body.get();
        if (!rb || !Alive(*rb) || !rb->isActiveAndEnabled()) return false;
    }
    return true;
}

void ContactTracker::Dispatch() {
    // Both sides of one beginning are told even if the first side's hook removes the other's
    // collider: the touch happened. Later beginnings with a removed collider are dropped.
    for (std::size_t i = 0; i < began_.size(); ++i) {
        const Began& e = began_[i];
        if (!StillThere(e.a) || !StillThere(e.b)) continue;
        if (!e.a.trigger && !e.b.trigger) {
            const Contact for_a{e.b.object, e.b.collider, e.b.velocity - e.a.velocity, e.point};
            const Contact for_b{e.a.object, e.a.collider, e.a.velocity - e.b.velocity, e.point};
            Scene::SendContact(*e.a.object, for_a);
            if (SceneObject* o = e.b.object.get()) Scene::SendContact(*o, for_b);
        } else {
            const Side& volume = e.a.trigger ? e.a : e.b;
            const Side& entering = e.a.trigger ? e.b : e.a;
            Scene::SendTrigger(*volume.object, TriggerEvent{entering.object, entering.collider});
            if (SceneObject* o = entering.object.get()) Scene::SendTrigger(*o, TriggerEvent{volume.object, volume.collider});
        }
    }
    began_.clear();
}

}  // namespace grove
