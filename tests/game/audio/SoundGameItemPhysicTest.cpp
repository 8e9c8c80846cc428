// Impact sounds of moving bodies through the headless host: loudness from the speed a body
// struck with, the quiet times after the first frame and after each sound, resting bodies, and
// the manager's cool-down on top.
#include <gtest/gtest.h>

#include "audio/SoundGameItemPhysic.h"
#include "game/audio/SoundFixture.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/runtime/Time.h"

namespace grove {
namespace {
using Type = SoundGameItemPhysic::Type;

class SoundGameItemPhysicTest : public test::SoundFixture {
protected:
    // A floating body (no gravity) moving at `velocity`, with an impact sound component.
    SceneObject* AddBody(const char* name, Type type, Vec3 velocity, bool collider = false, Vec3 at = {}) {
        SceneObject* o = host->scene().CreateObject(name);
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->SetVelocity(velocity);
        if (collider) o->AddComponent<SphereCollider>()->radius = 0.5f;
        o->AddComponent<SoundGameItemPhysic>()->TypeEffect = type;
        return o;
    }
    // Tells `body` it touched something, as the physics world does after its step.
    static void Touch(SceneObject* body) { Scene::SendContact(*body, Contact{}); }
    void RunUntilTime(double t) {
        while (Time::time() < t - 1e-7) host->Step();
    }
    std::size_t Heard(const char* clip) const { return Plays(clip).size(); }
};

TEST_F(SoundGameItemPhysicTest, LoudnessComesFromTheSpeedTheBodyStruckWith) {
    const struct {
        Type type;
        float speed;
        const char* clip;
        float factor;
    } cases[] = {{Type::Player, 0.5f, "hit-player-0", 0.2f}, {Type::Player, 1.0f, "hit-player-0", 0.2f},
                 {Type::Player, 2.5f, "hit-player-0", 0.5f}, {Type::Player, 4.0f, "hit-player-0", 0.8f},
                 {Type::Player, 5.0f, "hit-player-0", 1.0f}, {Type::Player, 12.0f, "hit-player-0", 1.0f},
                 {Type::Sand, 2.5f, "hit-sand-0", 0.5f},     {Type::Wood, 12.0f, "hit-wood-0", 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip << " at " << c.speed);
        Relaunch();
        StartManager([](SoundManager& m) { m.PhPlayerVolume = m.PhSandVolume = m.PhWoodVolume = {1}; });
        // Flying at a wall that it reaches about 0.4 s later, well after its first quiet time.
        AddBody("Body", c.type, {c.speed, 0, 0}, true);
        SceneObject* wall = host->scene().CreateObject("Wall");
        wall->transform().SetPosition({0.5f + 0.4f * c.speed + 0.5f, 0, 0});
        wall->AddComponent<BoxCollider>()->size = {1, 4, 4};
        ASSERT_TRUE(host->RunUntil([&] { return Heard(c.clip) > 0; }, 1.0));
        const auto plays = Plays(c.clip);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_NEAR(plays[0].volume, c.factor, 1e-4);
        EXPECT_NEAR(plays[0].time, 0.4, 0.05);
    }
}

TEST_F(SoundGameItemPhysicTest, QuietAfterTheFirstFrameAndAfterEachSound) {
    StartManager([](SoundManager& m) { m.DelayAfterPhPlayer = 0; });  // only the body's own quiet times
    SceneObject* seed = AddBody("Seed", Type::Player, {3, 0, 0});
    host->Step();  // its first frame: quiet for StartDelay 0.1 s
    const double start = Time::time();
    const struct {
        double at;
        bool heard;
    } timeline[] = {{0.0, false}, {0.05, false}, {0.12, true},
                    {0.17, false},  // 0.05 s after a sound
                    {0.25, true},   // a contact during a quiet time does not prolong it
                    {0.26, false}};
    for (const auto& e : timeline) {
        SCOPED_TRACE(testing::Message() << "contact at " << e.at);
        RunUntilTime(start + e.at);
        const std::size_t before = Heard("hit-player-0");
        Touch(seed);
        EXPECT_EQ(Heard("hit-player-0"), before + (e.heard ? 1 : 0));
    }
}

TEST_F(SoundGameItemPhysicTest, RestingBodyIsSilentAndStartsNoQuietTime) {
    StartManager([](SoundManager& m) { m.DelayAfterPhPlayer = 0; });
    const struct {
        float speed;
        bool heard;
    } cases[] = {{0, false}, {0.0015f, false}, {0.003f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        SceneObject* body = AddBody("Body", Type::Player, {c.speed, 0, 0});
        host->RunFor(0.2);
        const std::size_t before = Heard("hit-player-0");
        Touch(body);
        EXPECT_EQ(Heard("hit-player-0"), before + (c.heard ? 1 : 0));
        if (!c.heard) {
            body->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
            host->RunFor(0.05);  // two physics steps at the new speed, well within a quiet time
            Touch(body);
            EXPECT_EQ(Heard("hit-player-0"), before + 1) << "the silent touch left the body ready";
        }
        host->scene().Destroy(body);
    }

    SceneObject* noBody = host->scene().CreateObject("NoBody");
    noBody->AddComponent<SoundGameItemPhysic>();
    host->RunFor(0.2);
    const std::size_t before = Heard("hit-player-0");
    Touch(noBody);
    EXPECT_EQ(Heard("hit-player-0"), before) << "without a rigid body a body never sounds";
}

TEST_F(SoundGameItemPhysicTest, BodyDroppedByTheCategoryCoolDownStillKeepsQuiet) {
    StartManager([](SoundManager& m) { m.DelayAfterPhSand = 0.15f; });
    SceneObject* a = AddBody("SandA", Type::Sand, {2, 0, 0});
    SceneObject* b = AddBody("SandB", Type::Sand, {2, 0, 0});
    b->GetComponent<SoundGameItemPhysic>()->AfterEffectDelay = 0.3f;
    host->Step();
    const double start = Time::time();
    RunUntilTime(start + 0.2);
    Touch(a);
    EXPECT_EQ(Heard("hit-sand-0"), 1u);
    RunUntilTime(start + 0.25);
    Touch(b);
    EXPECT_EQ(Heard("hit-sand-0"), 1u) << "the category is cooling down";
    RunUntilTime(start + 0.45);
    Touch(b);
    EXPECT_EQ(Heard("hit-sand-0"), 1u) << "B entered its own quiet time all the same";
    Touch(a);
    EXPECT_EQ(Heard("hit-sand-0"), 2u) << "while the category is open again";
}

TEST_F(SoundGameItemPhysicTest, BodyHiddenDuringItsQuietTimeSoundsAgainAfterItIsShown) {
    StartManager([](SoundManager& m) { m.DelayAfterPhPlayer = 0; });
    SceneObject* seed = AddBody("Seed", Type::Player, {3, 0, 0});
    host->Step();
    seed->SetActive(false);  // ends the quiet time's routine
    host->RunFor(0.2);
    seed->SetActive(true);
    seed->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});  // a shown body starts at rest
    host->RunFor(0.05);
    Touch(seed);
    EXPECT_EQ(Heard("hit-player-0"), 0u) << "quiet again after it reappears";
    host->RunFor(0.1);
    Touch(seed);
    EXPECT_EQ(Heard("hit-player-0"), 1u);
}

}  // namespace
}  // namespace grove
