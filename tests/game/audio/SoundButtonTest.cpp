// The sound toggle pressed with a finger through the headless host: the picture it shows, what a
// press stores, and the click heard only when the press switches sound on.
#include <gtest/gtest.h>

#include <optional>

#include "audio/SoundButton.h"
#include "game/audio/SoundFixture.h"
#include "host/gui/Button.h"
#include "host/gui/Canvas.h"
#include "host/gui/Image.h"
#include "host/gui/RectTransform.h"
#include "host/input/InputSystem.h"
#include "persistence/SPlayerPrefs.h"

namespace grove {
namespace {

class SoundButtonTest : public test::SoundFixture {
protected:
    static constexpr Vec2 kButton{540, 960};  // the middle of the reference screen

    // A launch with `stored` under "sound" (nothing when empty): manager, then the button.
    void Launch(std::optional<int> stored) {
        if (stored) SPlayerPrefs::SetInt("sound", *stored);
        else SPlayerPrefs::DeleteKey("sound");
        // The value must be in the store before this: the controller reads it once, when it is
        // created.
        Relaunch();
        AddManager();
        SceneObject* canvas = host->scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = host->scene().CreateObject("SoundToggle", canvas);
        o->AddComponent<RectTransform>()->sizeDelta = {200, 200};
        image = o->AddComponent<Image>();
        o->AddComponent<Button>();
        auto* button = o->AddComponent<SoundButton>();
        // Both sprites must be set before the Step below, after which the tests expect the
        // starting picture.
        button->SpriteSoundOn = on;
        button->SpriteSoundOff = off;
        host->Step();
    }
    void Press() {
        InputSystem& input = *host->GetSystem<InputSystem>();
        // Down and up get a frame each, so that the press and the release are seen as separate
        // states.
        input.TouchDown(kButton.x, kButton.y);
        host->Step();
        input.TouchUp(kButton.x, kButton.y);
        host->Step();
    }
    const char* Shown() const {
        // Compares addresses, not contents: the two sprites are equally empty, and only their
        // identity tells them apart.
        if (image->sprite.get() == on.get()) return "on";
        if (image->sprite.get() == off.get()) return "off";
        return "none";
    }

    AssetRef<Sprite> on{std::make_shared<Sprite>(), "icons/sound_on.png"};
    AssetRef<Sprite> off{std::make_shared<Sprite>(), "icons/sound_off.png"};
    Image* image = nullptr;
};

TEST_F(SoundButtonTest, PictureAtStartFollowsTheStoredSetting) {
    const struct {
        std::optional<int> stored;
        // Absent counts as on, while a stored number other than 1, such as 2, counts as off.
        const char* shown;
    } cases[] = {{std::nullopt, "on"}, {1, "on"}, {0, "off"}, {2, "off"}};
    for (const auto& c : cases) {
        Launch(c.stored);
        EXPECT_STREQ(Shown(), c.shown) << "stored " << c.stored.value_or(-1);
    }
}

TEST_F(SoundButtonTest, PressTogglesStoresSwapsThePictureAndClicksOnlyWhenSwitchingOn) {
    // The row with 2 shows that a press flips the meaning, not the number: 2 means off, so the
    // press switches on and stores 1.
    const struct {
        int stored;
        bool on;          // after the press
        int nowStored;
        const char* shown;
        bool clickHeard;
    } cases[] = {{1, false, 0, "off", false}, {0, true, 1, "on", true}, {2, true, 1, "on", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        Launch(c.stored);
        Press();
        EXPECT_EQ(Sound().GetSoundEnable(), c.on);
        // The fallback of -1 keeps a missing key from passing as a stored 0.
        EXPECT_EQ(SPlayerPrefs::GetInt("sound", -1), c.nowStored);
        EXPECT_STREQ(Shown(), c.shown);
        // Launch builds a new host with a new device, so the count starts from zero in each case.
        const auto clicks = Plays("click");
        ASSERT_EQ(clicks.size(), 1u) << "every press plays the click";
        // Switching off still plays the click, but muted: the setting has already changed when the
        // sound starts.
        EXPECT_EQ(!clicks[0].mute, c.clickHeard);
    }
}

}  // namespace
}  // namespace grove
