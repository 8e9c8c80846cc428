/*
 * Runs a scene's physics: components attach to one node per object, and the nodes keep Bullet
 * matched to them. Attaching and detaching only queue a node; RebuildDirty does the work at the
 * next step, 3D ray cast or frame end, and drops nodes left empty. A step syncs the nodes, runs
 * Bullet, writes poses back and only then lets contact hooks run. 2D colliders stay out of Bullet,
 * in a plain list that Raycast2D searches.
 */
#include "host/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "host/physics/BulletWorld.h"
#include "host/physics/Collider.h"
#include "host/physics/Collider2D.h"
#include "host/physics/ContactTracker.h"
#include "host/physics/PhysicsNode.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/SceneObject.h"

namespace grove {
namespace {

// Worlds by scene. A process has a host or two at a time, so a list is plenty.
std::vector<std::pair<const Scene*, PhysicsWorld*>>& Worlds() {
    static std::vector<std::pair<const Scene*, PhysicsWorld*>> worlds;
    return worlds;
}

// Where a ray leaves a box (slab test); false if it misses the box.
bool ExitDistance(Vec3 origin, Vec3 dir, const btVector3& lo, const btVector3& hi, float& exit) {
    // Starting at 0 rules out a box behind the ray. For a box from -1 to 1 on x and direction +1,
    // an origin at -3 gives enter 2 and exit 4, while an origin at 3 gives exit -2, a miss.
    float enter = 0;
    exit = std::numeric_limits<float>::infinity();
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it only has to start between
        // them; dividing would blow up.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    return enter <= exit;
}

// Nearest hit, passing over the collider the ray starts in.
struct NearestRay final : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to, Vec3 origin_)
        : ClosestRayResultCallback(from, to), origin(origin_) {}
    Vec3 origin;
    // Compound child of the accepted hit, or -1 for a plain shape; Raycast passes it to
    // ColliderOf.
    int child = -1;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const auto* node = static_cast<const PhysicsNode*>(r.m_collisionObject->getUserPointer());
        const Collider* c = node->ColliderOf(*r.m_collisionObject, part);
        // Returning the fraction unchanged leaves the search as it was, so objects behind the
        // skipped one can still be hit.
        if (!c || c->ContainsPoint(origin)) return m_closestHitFraction;
        child = part;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene), bt_(std::make_unique<BulletWorld>()), contacts_(std::make_unique<ContactTracker>()) {
    Worlds().emplace_back(scene_, this);
}

// Taken off the list first, so that Of no longer finds a world that is being torn down.
PhysicsWorld::~PhysicsWorld() {
    auto& w = Worlds();
    w.erase(std::remove(w.begin(), w.end(), std::make_pair(static_cast<const Scene*>(scene_), this)), w.end());
    contacts_.reset();
    nodes_.clear();  // before Bullet: each node takes its objects out of the world
    bt_.reset();
}

PhysicsWorld* PhysicsWorld::Of(const Scene* scene) {
    if (!scene) return nullptr;
    for (auto& [s, w] : Worlds())
        if (s == scene) return w;
    return nullptr;
}

// ---- Components ------------------------------------------------------------------------------

PhysicsNode& PhysicsWorld::NodeFor(SceneObject& object) {
    if (PhysicsNode* n = NodeOf(object)) return *n;
    nodes_.push_back(std::make_unique<PhysicsNode>(*bt_, object));
    // The raw pointer stays good as nodes_ grows, because the vector moves only the owning
    // pointers and not the nodes.
    by_object_.emplace(&object, nodes_.back().get());
    return *nodes_.back();
}

PhysicsNode* PhysicsWorld::NodeOf(const SceneObject& object) const {
    auto it = by_object_.find(&object);
    return it == by_object_.end() ? nullptr : it->second;
}

// The flag keeps a node from being queued again while it waits; Rebuild clears it.
void PhysicsWorld::MarkDirty(PhysicsNode& node) {
    if (node.dirty) return;
    node.dirty = true;
    dirty_.push_back(&node);
}

// Attaching is taken up lazily (the object's other components may not have had their enable
// hooks yet); detaching marks the node so that nothing reads the component again.
void PhysicsWorld::Attach(Collider& c) {
    PhysicsNode& n = NodeFor(c.gameObject());
    n.Attach(c);
    MarkDirty(n);
}

void PhysicsWorld::Detach(Collider& c) {
    // Looks the node up without creating one, so detaching from an object that has no node does
    // nothing.
    if (PhysicsNode* n = NodeOf(c.gameObject())) {
        n->Detach(c);
        MarkDirty(*n);
    }
}

void PhysicsWorld::Attach(Rigidbody& rb) {
    PhysicsNode& n = NodeFor(rb.gameObject());
    n.Attach(rb);
    MarkDirty(n);
}

void PhysicsWorld::Detach(Rigidbody& rb) {
    if (PhysicsNode* n = NodeOf(rb.gameObject())) {
        n->Detach(rb);
        MarkDirty(*n);
    }
}

void PhysicsWorld::Attach(Collider2D& c) {
    if (std::find(colliders2d_.begin(), colliders2d_.end(), &c) == colliders2d_.end()) colliders2d_.push_back(&c);
}

void PhysicsWorld::Detach(Collider2D& c) {
    colliders2d_.erase(std::remove(colliders2d_.begin(), colliders2d_.end(), &c), colliders2d_.end());
}

void PhysicsWorld::RebuildDirty() {
    if (dirty_.empty()) return;
    for (PhysicsNode* n : dirty_)
        if (n->dirty) n->Rebuild();
    // Emptied before any node is freed, so the queue never holds a pointer to a dead node.
    dirty_.clear();
    auto gone = [&](const std::unique_ptr<PhysicsNode>& n) {
        if (n->HasComponents()) return false;
        // Erases by the stored address alone, since the object behind it may already be freed.
        by_object_.erase(n->key());
        return true;
    };
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), gone), nodes_.end());
}

void PhysicsWorld::SyncAll() {
    for (auto& n : nodes_) n->Sync();
}

int PhysicsWorld::CollisionObjectCount() const { return bt_->world.getNumCollisionObjects(); }

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    // Goes first because it can remove nodes. Sync in the loop below may rebuild a node but never
    // removes one, so the iteration holds.
    RebuildDirty();
    for (auto& n : nodes_) {
        n->Sync();
        n->CaptureVelocities();
    }
    // Zero substeps makes Bullet advance once by exactly dt, with no leftover time carried over
    // and no splitting.
    bt_->world.stepSimulation(dt, 0, dt);
    for (auto& n : nodes_) n->WriteBack();
    bounds_stale_ = true;
    contacts_->Collect(bt_->dispatcher);
    // Last, because hooks may attach, detach or move things; by now the loops over the nodes are
    // done and the poses are written.
    contacts_->Dispatch();
}

// Deferred destruction has just run: bodies of destroyed objects leave the world in this frame.
void PhysicsWorld::EndFrame() { RebuildDirty(); }

// ---- Ray casts -------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool includeTriggers) {
    // Cleared before the checks, so a miss never leaves an earlier result behind.
    hit = RaycastHit{};
    const float len = direction.Length();
    // Negated comparisons also turn away NaN.
    if (!(len > 0) || !(maxDistance > 0)) return false;
    const Vec3 dir = direction / len;
    // The order matters: queued changes come first, then moves by code, then the bounds, which
    // must cover the final poses.
    RebuildDirty();
    SyncAll();
    if (bounds_stale_) {
        bt_->world.updateAabbs();
        bounds_stale_ = false;
    }
    // Nothing lies beyond the world's bounds, so an unlimited ray ends there; a ray of a
    // million units would cost Bullet its precision.
    btVector3 lo, hi;
    bt_->broadphase.getBroadphaseAabb(lo, hi);
    float exit = 0;
    if (!ExitDistance(origin, dir, lo, hi, exit)) return false;
    // The extra unit keeps the end of the ray clear of the far face. With exit 30, an unlimited
    // ray reaches 31 and one limited to 10 stays at 10.
    const float reach = std::min(maxDistance, exit + 1.0f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    NearestRay ray(from, to, origin);
    // Bullet's filter checks both sides, so a body added with mask 0 for want of a solid collider
    // is not hit.
    ray.m_collisionFilterGroup = collision::kDynamic;
    ray.m_collisionFilterMask = includeTriggers ? btBroadphaseProxy::AllFilter
                                                : (btBroadphaseProxy::AllFilter & ~collision::kTrigger);
    bt_->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    const auto* node = static_cast<const PhysicsNode*>(ray.m_collisionObject->getUserPointer());
    hit.object = &node->object();
    hit.collider = node->ColliderOf(*ray.m_collisionObject, ray.child);
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = FromBt(ray.m_hitNormalWorld);
    // The fraction is relative to the shortened ray, not to maxDistance: reach 20 and fraction
    // 0.25 give 5.
    hit.distance = reach * ray.m_closestHitFraction;
    return true;
}

bool PhysicsWorld::Raycast2D(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit, bool includeTriggers) const {
    hit = RaycastHit2D{};
    const float len = direction.Length();
    // Unlike the 3D cast, a distance of 0 is allowed here, which lets a ray test just the point it
    // starts from.
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    const Vec2 dir = direction / len;
    const Collider2D* best = nullptr;
    float best_distance = maxDistance;
    Vec2 best_normal{};
    for (const Collider2D* c : colliders2d_) {
        if ((c->isTrigger && !includeTriggers) || !Alive(*c)) continue;
        float d = 0;
        Vec2 n{};
        // Strictly nearer wins, so of two at the same distance the first shown is hit.
        if (c->Raycast(origin, dir, best_distance, d, n) && (!best || d < best_distance)) {
            best = c;
            best_distance = d;
            best_normal = n;
        }
    }
    if (!best) return false;
    hit.object = &best->gameObject();
    hit.collider = best;
    hit.distance = best_distance;
    hit.point = origin + dir * best_distance;
    hit.normal = best_normal;
    return true;
}

}  // namespace grove
