#include "host/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "host/physics/PhysicsWorld.h"

namespace grove {

BulletWorld::BulletWorld() {
    world.setGravity(ToBt(PhysicsWorld::kGravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only change when our layer moves them, and it updates their bounds then.
    world.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // Whatever is still in the world belongs to its owners; only detach it so Bullet's teardown
    // does not walk freed objects.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

void BulletWorld::WakeTouching(const btCollisionObject& object) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == &object) other = m->getBody1();
        else if (m->getBody1() == &object) other = m->getBody0();
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider::Shape& form, Vec3 scale) {
    constexpr float kMinExtent = 1e-4f;
    if (form.kind == Collider::Shape::Kind::Sphere) {
        const float grow = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        return std::make_unique<btSphereShape>(std::max(std::fabs(form.radius) * grow, kMinExtent));
    }
    auto half = [&](float size, float s) { return std::max(std::fabs(size * s) * 0.5f, kMinExtent); };
    // Bullet shrinks the collision margin of a thin box by itself.
    return std::make_unique<btBoxShape>(
        btVector3(half(form.size.x, scale.x), half(form.size.y, scale.y), half(form.size.z, scale.z)));
}

float DampingForDrag(float drag, float dt) {
    if (!(drag > 0)) return 0;
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace grove
