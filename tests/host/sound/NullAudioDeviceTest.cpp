// The silent device's record of starts: a long run keeps only the newest, oldest dropped first.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/sound/AudioClip.h"
#include "host/sound/NullAudioDevice.h"

namespace grove {
namespace {

TEST(NullAudioDeviceTest, RecordKeepsTheNewestStartsOnly) {
    NullAudioDevice device;
    const VoiceId voice = device.CreateVoice();
    const std::size_t total = NullAudioDevice::kKeptPlays + 5;
    for (std::size_t i = 0; i < total; ++i) {
        auto clip = std::make_shared<AudioClip>("clip" + std::to_string(i), 1, 1000, std::vector<std::int16_t>(10, 0));
        device.Play(voice, clip, 0, VoiceState{}, "Speaker");
    }
    ASSERT_EQ(device.plays().size(), NullAudioDevice::kKeptPlays);
    EXPECT_EQ(device.plays().front().clip, "clip5") << "the five oldest starts go first";
    EXPECT_EQ(device.plays().back().clip, "clip" + std::to_string(total - 1));
    EXPECT_EQ(device.PlaysOf("clip4").size(), 0u);
    EXPECT_EQ(device.PlaysOf("clip5").size(), 1u);
}

}  // namespace
}  // namespace grove
