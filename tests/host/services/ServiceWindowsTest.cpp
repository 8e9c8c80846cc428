// The windows the desktop draws for phone services, as the player meets them: over the game's
// interface, keeping presses from it, and closed by their own buttons.
#include <gtest/gtest.h>

#include "host/gui/GuiFixture.h"
#include "host/gui/Text.h"
#include "host/services/AdvertOverlay.h"
#include "host/services/DesktopAdvert.h"
#include "host/services/DesktopMessageDialog.h"

namespace grove {
namespace {

// Presses the service windows through the real input path and checks who receives the press. A
// full-screen game button lies below them, so `gamePresses` staying at 0 means the window held the
// press back, and a rise means the game got it. TapOn lays the scene out before it reads a
// rectangle, and TextOf reads a label by its path under a window's root.
struct ServiceWindowsTest : testing::Test, test::GuiFixture {
    // A full-screen game button on a layer of the game's own, counting presses in `gamePresses`.
    void SetUp() override { AddButton(MakeCanvas(100, "Game"), "Play", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, gamePresses); }

    // A press on the middle of `object`'s rectangle, through the input system.
    void TapOn(SceneObject* object) {
        // A failed ASSERT returns from this helper and not from the calling test, which goes on
        // with its next line.
        ASSERT_NE(object, nullptr);
        // A new object's rectangle is right once a step has laid it out; without the step the tap
        // could land elsewhere.
        host.Step();  // laid out
        Tap(rect(object).screenRect().center());
    }
    static std::string TextOf(SceneObject* root, const char* path) {
        SceneObject* o = root->Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        // A missing object and one without a Text both give "(none)", so a wrong path shows up as
        // a failed comparison and not as a null access.
        return t ? t->text : "(none)";
    }
    int gamePresses = 0;
};

TEST_F(ServiceWindowsTest, AdvertCoversTheGameCountsDownAndClosesByItsButton) {
    bool closed = false, ended = false;
    auto advert = std::make_shared<DesktopAdvert>(
        DesktopAdvert::Kind::RewardedVideo, "unit", 2.0,
        DesktopAdvert::Handlers{[&] { ended = true; }, [&](bool playedToEnd) { closed = playedToEnd; }});
    ASSERT_TRUE(DesktopAdvert::Present(advert));
    SceneObject* root = host.scene().Find("Advert");
    ASSERT_NE(root, nullptr);

    // The countdown is part of the overlay but not its close button, so this press must neither
    // reach the game nor close the advert.
    TapOn(root->Find("Countdown"));
    EXPECT_EQ(gamePresses, 0) << "the game below gets no press";
    EXPECT_TRUE(advert->open());
    host.RunFor(0.5);
    // About 1.5 of the 2 seconds are left here and the label says 2, so the remaining time is
    // rounded up.
    EXPECT_EQ(TextOf(root, "Countdown"), "Reward in 2");
    // Some 2.5 seconds have now passed, more than the advert's 2. The end is reported, but the
    // window stays until its button is pressed.
    host.RunFor(2.0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(TextOf(root, "Countdown"), "Reward earned");

    TapOn(root->Find("Close"));
    EXPECT_FALSE(advert->open());
    // `closed` takes the value of playedToEnd, so true shows both that the handler ran and that
    // the advert had played out.
    EXPECT_TRUE(closed);
    EXPECT_EQ(host.scene().Find("Advert"), nullptr);
    Tap({540, 960});
    EXPECT_EQ(gamePresses, 1) << "the game has its presses back";
}

TEST_F(ServiceWindowsTest, DialogShowsItsTextsOverTheGameAndItsButtonClosesIt) {
    DesktopMessageDialog dialog;
    int oks = 0;
    dialog.SetButtonLabel("Got it");
    dialog.ShowDialog("Try again later", "", MessageDialog::ButtonType::Ok, [&] { ++oks; }, nullptr);
    SceneObject* root = host.scene().Find("Dialog");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TextOf(root, "Panel/Message"), "Try again later");
    EXPECT_EQ(TextOf(root, "Panel/Positive/Label"), "Got it");
    // With an empty title and one button, the title and the negative button are not found under
    // the panel at all.
    EXPECT_EQ(root->Find("Panel/Title"), nullptr);
    EXPECT_EQ(root->Find("Panel/Negative"), nullptr);

    Tap({540, 200});  // on the backdrop, off the panel
    EXPECT_EQ(gamePresses, 0);
    EXPECT_NE(dialog.Showing(), nullptr) << "only its button closes it";
    TapOn(root->Find("Panel/Positive"));
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(dialog.Showing(), nullptr);
    EXPECT_EQ(host.scene().Find("Dialog"), nullptr);
}

TEST_F(ServiceWindowsTest, AdvertIsDrawnAboveADialog) {
    DesktopMessageDialog dialog;
    int oks = 0;
    dialog.ShowDialog("Under the advert", "", MessageDialog::ButtonType::Ok, [&] { ++oks; }, nullptr);
    // The button is looked up before the advert opens and tapped after. The tap lands on the
    // middle of the button's own rectangle, so if the dialog were on top, `oks` would become 1 and
    // the dialog would close.
    SceneObject* ok = host.scene().Find("Dialog/Panel/Positive");
    ASSERT_TRUE(DesktopAdvert::Present(std::make_shared<DesktopAdvert>(DesktopAdvert::Kind::Interstitial, "unit", 1.0,
                                                                        DesktopAdvert::Handlers{})));
    TapOn(ok);
    EXPECT_EQ(oks, 0);
    EXPECT_NE(dialog.Showing(), nullptr);
}

}  // namespace
}  // namespace grove
