// One physics step of a level-sized scene through our layer, and the same scene built directly
// on Bullet, side by side: 30 boxes in 5 stacks of 6 and 6 balls, all kept in the x-y plane, on a
// static ground, with 4 trigger volumes. Every 250 steps the balls are thrown at the stacks.
//
//   BM_RawBullet     stepSimulation alone
//   BM_GroveLayer    PhysicsWorld::PhysicsStep: syncing moved objects, the step, writing poses
//                    back, finding contact and trigger beginnings and running their hooks
//   BM_SideBySide    both worlds stepped alternately in one loop, so both are always at the same
//                    moment of the scene (the two above stop wherever their iteration counts
//                    take them, awake or asleep, and are not comparable); reports raw_us, grove_us and
//                    their ratio (the goal is at most 1.15), and same_motion = 1 when both worlds
//                    moved the balls bit for bit alike
//
// Each reports allocs_per_step: calls of operator new per step once the scene is built (our
// layer's own work; Bullet allocates through its own allocator, not operator new).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "host/physics/BoxCollider.h"
#include "host/physics/BulletWorld.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Time.h"

#include "AllocationCounter.h"

namespace grove {
namespace {

constexpr float kDt = Time::kFixedDeltaTime;
constexpr int kWarmup = 300;
constexpr int kThrowEvery = 250;

struct Placement {
    Vec3 position;
    Vec3 size;  // boxes; x is the radius for balls
};

// The scene both worlds build.
struct Layout {
    Placement ground{{0, -0.5f, 0}, {40, 1, 4}};
    std::vector<Placement> boxes, balls, triggers;
    Layout() {
        for (int s = 0; s < 5; ++s)
            for (int i = 0; i < 6; ++i) boxes.push_back({{-4.0f + 2.5f * s, 0.5f + i * 1.0f, 0}, {1, 1, 1}});
        for (int i = 0; i < 6; ++i) balls.push_back({{-12.0f + i * 1.2f, 1 + 0.5f * i, 0}, {0.5f, 0, 0}});
        for (int i = 0; i < 4; ++i) triggers.push_back({{-10.0f + 6.0f * i, 1.5f, 0}, {1.5f, 3, 2}});
    }
};
const Vec3 kThrow{9, 4, 0};

class RawScene {
public:
    explicit RawScene(const Layout& l) {
        world_.setGravity(ToBt(PhysicsWorld::kGravity));
        world_.setForceUpdateAllAabbs(false);
        AddStatic(l.ground, false);
        for (auto& t : l.triggers) AddStatic(t, true);
        for (auto& b : l.boxes) AddBody(std::make_unique<btBoxShape>(ToBt(b.size * 0.5f)), b.position, false);
        for (auto& b : l.balls) AddBody(std::make_unique<btSphereShape>(b.size.x), b.position, true);
    }
    ~RawScene() {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }
    void Step() {
        if (++steps_ % kThrowEvery == 0)
            for (btRigidBody* b : balls_) {
                b->setLinearVelocity(ToBt(kThrow));
                b->activate(true);
            }
        world_.stepSimulation(kDt, 0, kDt);
    }
    Vec3 BallPosition(std::size_t i) const { return FromBt(balls_[i]->getWorldTransform().getOrigin()); }

private:
    void AddStatic(const Placement& p, bool trigger) {
        auto co = std::make_unique<btCollisionObject>();
        auto shape = std::make_unique<btBoxShape>(ToBt(p.size * 0.5f));
        co->setCollisionShape(shape.get());
        co->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p.position)));
        co->setFriction(BulletWorld::kFriction);
        if (trigger) {
            co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_.addCollisionObject(co.get(), collision::kTrigger, collision::kStaticTriggerMask);
        } else {
            world_.addCollisionObject(co.get(), collision::kStatic, collision::kStaticMask);
        }
        shapes_.push_back(std::move(shape));
        statics_.push_back(std::move(co));
    }
    void AddBody(std::unique_ptr<btCollisionShape> shape, Vec3 at, bool ball) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(1, inertia);
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape.get(), inertia));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
        body->setLinearFactor(btVector3(1, 1, 0));
        body->setAngularFactor(btVector3(0, 0, 1));
        body->setDamping(0, DampingForDrag(0.05f, kDt));
        body->setFriction(BulletWorld::kFriction);
        body->setSleepingThresholds(BulletWorld::kSleepLinear, BulletWorld::kSleepAngular);
        world_.addRigidBody(body.get(), collision::kDynamic, collision::kDynamicMask);
        if (ball) balls_.push_back(body.get());
        shapes_.push_back(std::move(shape));
        bodies_.push_back(std::move(body));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> balls_;
    long steps_ = 0;
};

class GroveScene {
public:
    explicit GroveScene(const Layout& l) {
        Scene& s = host_.scene();
        AddBox(s, l.ground, false, false);
        for (auto& t : l.triggers) AddBox(s, t, false, true);
        for (auto& b : l.boxes) AddBox(s, b, true, false);
        for (auto& b : l.balls) {
            SceneObject* o = s.CreateObject("Ball");
            o->transform().SetPosition(b.position);
            o->AddComponent<SphereCollider>()->radius = b.size.x;
            balls_.push_back(Planar(*o->AddComponent<Rigidbody>()));
        }
        world_ = PhysicsWorld::Of(&s);
        world_->EndFrame();  // takes the scene into Bullet without a step, as the frame's end does
    }
    void Step() {
        if (++steps_ % kThrowEvery == 0)
            for (Rigidbody* b : balls_) b->SetVelocity(kThrow);
        world_->PhysicsStep(kDt);
    }
    Vec3 BallPosition(std::size_t i) const { return balls_[i]->transform().position(); }

private:
    static Rigidbody* Planar(Rigidbody& rb) {
        rb.freezePositionZ = rb.freezeRotationX = rb.freezeRotationY = true;
        return &rb;
    }
    void AddBox(Scene& s, const Placement& p, bool body, bool trigger) {
        SceneObject* o = s.CreateObject(trigger ? "Leaf" : body ? "Block" : "Ground");
        o->transform().SetPosition(p.position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = p.size;
        box->isTrigger = trigger;
        if (body) Planar(*o->AddComponent<Rigidbody>());
    }

    HeadlessHost host_{kDt};
    PhysicsWorld* world_ = nullptr;
    std::vector<Rigidbody*> balls_;
    long steps_ = 0;
};

template <class World>
void StepBenchmark(benchmark::State& state) {
    Layout layout;
    World world(layout);
    for (int i = 0; i < kWarmup; ++i) world.Step();
    const long news_before = allocations.load();
    for (auto _ : state) world.Step();
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocations.load() - news_before), benchmark::Counter::kAvgIterations);
}

void BM_RawBullet(benchmark::State& state) { StepBenchmark<RawScene>(state); }
void BM_GroveLayer(benchmark::State& state) { StepBenchmark<GroveScene>(state); }

void BM_SideBySide(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Layout layout;
    RawScene raw(layout);
    GroveScene grove(layout);
    for (int i = 0; i < kWarmup; ++i) {
        raw.Step();
        grove.Step();
    }
    Clock::duration raw_time{}, grove_time{};
    long raw_news = 0, grove_news = 0;
    for (auto _ : state) {
        long n0 = allocations.load();
        auto t0 = Clock::now();
        raw.Step();
        auto t1 = Clock::now();
        long n1 = allocations.load();
        grove.Step();
        auto t2 = Clock::now();
        raw_time += t1 - t0;
        grove_time += t2 - t1;
        raw_news += n1 - n0;
        grove_news += allocations.load() - n1;
    }
    const double n = double(state.iterations());
    const double raw_us = std::chrono::duration<double, std::micro>(raw_time).count() / n;
    const double grove_us = std::chrono::duration<double, std::micro>(grove_time).count() / n;
    state.counters["raw_us"] = raw_us;
    state.counters["grove_us"] = grove_us;
    state.counters["ratio"] = grove_us / raw_us;
    state.counters["raw_allocs_per_step"] = double(raw_news) / n;
    state.counters["grove_allocs_per_step"] = double(grove_news) / n;
    // 1 when both worlds moved the balls identically, so the two times measure the same work.
    bool same = true;
    for (std::size_t i = 0; i < layout.balls.size(); ++i) same &= raw.BallPosition(i) == grove.BallPosition(i);
    state.counters["same_motion"] = same ? 1 : 0;
}

BENCHMARK(BM_RawBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroveLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace grove
