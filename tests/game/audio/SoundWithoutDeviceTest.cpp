// On a machine with no sound device (CI), asking for the default device ends on the null device
// by itself, and the game's sound plays on its clocks as it would aloud.
#include <gtest/gtest.h>

#include <AL/alc.h>

#include <cstdlib>

#include "audio/SoundGameItemPhysic.h"
#include "game/audio/SoundFixture.h"
#include "host/physics/Rigidbody.h"

namespace grove {
namespace {

class SoundWithoutDeviceTest : public test::SoundFixture {};

TEST_F(SoundWithoutDeviceTest, NullDeviceIsChosenByItselfAndTheGameRuns) {
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    // OpenAL reads its drivers once per process: where a device opens, the fallback cannot show.
    if (ALCdevice* probe = alcOpenDevice(nullptr)) {
        alcCloseDevice(probe);
        GTEST_SKIP() << "an OpenAL device opens here";
    }
    Relaunch(AudioBackend::Auto);
    ASSERT_NE(host->GetSystem<AudioSystem>()->nullDevice(), nullptr);
    SoundManager* m = StartManager();
    SceneObject* seed = host->scene().CreateObject("Seed");
    seed->AddComponent<Rigidbody>()->SetVelocity({0, -3, 0});
    seed->AddComponent<SoundGameItemPhysic>();
    host->RunFor(1.2);
    Sound().Click();
    Sound().SeedOnGound();
    Scene::SendContact(*seed, Contact{});
    host->RunFor(0.1);
    EXPECT_TRUE(m->BackSource()->isPlaying());
    EXPECT_EQ(Plays("music").size(), 1u);
    EXPECT_EQ(Plays("click").size(), 1u);
    EXPECT_EQ(Sounding("seed"), 1);
    EXPECT_EQ(Plays("hit-player-0").size(), 1u);
}

}  // namespace
}  // namespace grove
