// The desktop message dialog and rate prompt: windows over the game that never hold up the frame,
// whose buttons close them and run their operations.
#include <gtest/gtest.h>

#include "host/data/Settings.h"
#include "host/runtime/HeadlessHost.h"
#include "host/services/DesktopMessageDialog.h"
#include "host/services/DesktopRateLibrary.h"
#include "host/services/DialogWindow.h"

namespace grove {
namespace {
using ButtonType = MessageDialog::ButtonType;

// Drives the desktop dialogs in a headless host: Showing() gives the open window or null, and
// Press(true) or Press(false) plays the positive or negative button. Closing takes effect at once
// for Showing(), while the scene is checked for the window's removal after a further step.
TEST(DesktopMessageDialogTest, OneButtonDialogClosesOnItsPressAndRunsItsOperationOnce) {
    HeadlessHost host;
    DesktopMessageDialog dialog;
    int pressed = 0;
    dialog.SetButtonLabel("Fine");
    dialog.ShowDialog("Nothing to watch", "", ButtonType::Ok, [&] { ++pressed; }, [] { FAIL() << "no negative button"; });
    host.Step(3);  // the frame goes on under it
    DialogWindow* window = dialog.Showing();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->contents().message, "Nothing to watch");
    EXPECT_EQ(window->contents().title, "");
    EXPECT_EQ(window->contents().positiveLabel, "Fine");
    EXPECT_EQ(window->contents().negativeLabel, "") << "one button";

    // The dialog has a single button, so this press must be ignored. If it ran the negative
    // operation, the handler given above would fail the test.
    window->Press(false);
    EXPECT_NE(dialog.Showing(), nullptr) << "there is no negative button to press";
    window->Press(true);
    // The pointer is used again after the first press closed the window, so the object has to
    // outlive its own closing, and the second press must not run the operation again.
    window->Press(true);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(dialog.Showing(), nullptr);
    host.Step();
    EXPECT_EQ(host.scene().FindComponent<DialogWindow>(), nullptr);
}

// Opens three dialogs in turn and records which operations run. The first is replaced and the
// third dismissed, and neither may run anything, so the press on the second leaves "no 2" as the
// whole record.
TEST(DesktopMessageDialogTest, TwoButtonsReplacingAndDismissing) {
    HeadlessHost host;
    DesktopMessageDialog dialog;
    std::vector<std::string> ran;
    dialog.SetButtonLabel("Yes", "No");
    dialog.ShowDialog("first", "Title", ButtonType::OkCancel, [&] { ran.push_back("yes 1"); }, [&] { ran.push_back("no 1"); });
    dialog.ShowDialog("second", "Title", ButtonType::OkCancel, [&] { ran.push_back("yes 2"); }, [&] { ran.push_back("no 2"); });
    EXPECT_EQ(dialog.Showing()->contents().message, "second") << "a new dialog replaces the open one";
    EXPECT_EQ(dialog.Showing()->contents().negativeLabel, "No");
    dialog.Showing()->Press(false);
    dialog.ShowDialog("third", "", ButtonType::Ok, [&] { ran.push_back("ok 3"); }, nullptr);
    dialog.Dismiss();
    host.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"no 2"}));
    EXPECT_EQ(host.scene().FindComponent<DialogWindow>(), nullptr);
}

// No HeadlessHost is made here, so there is no scene to put a window in; the call has to return
// quietly and leave Showing() null.
TEST(DesktopMessageDialogTest, WithoutARunningHostNothingIsShown) {
    DesktopMessageDialog dialog;
    dialog.ShowDialog("lost", "", ButtonType::Ok, nullptr, nullptr);
    EXPECT_EQ(dialog.Showing(), nullptr);
}

TEST(DesktopRateLibraryTest, EveryRequestIsCountedAndAnOpenPromptIsKept) {
    HeadlessHost host;
    // Showing() and Requests() are static and the library objects are temporaries, so the prompt
    // and the count belong to the class and not to one object. The exact counts below need the
    // count to start from zero in this test.
    DesktopRateLibrary().ShowRate(host);
    DialogWindow* prompt = DesktopRateLibrary::Showing();
    ASSERT_NE(prompt, nullptr);
    DesktopRateLibrary().ShowRate(host);
    EXPECT_EQ(DesktopRateLibrary::Requests(), 2);
    // The second request is counted but keeps the same window, unlike the message dialog, where a
    // new one replaces the old.
    EXPECT_EQ(DesktopRateLibrary::Showing(), prompt);
    prompt->Press(false);
    EXPECT_EQ(DesktopRateLibrary::Showing(), nullptr);
    DesktopRateLibrary().ShowRate(host);
    EXPECT_NE(DesktopRateLibrary::Showing(), nullptr) << "asked again after it closed: shown again";
    EXPECT_EQ(DesktopRateLibrary::Requests(), 3);
}

TEST(DesktopRateLibraryTest, ThePromptSpeaksTheSystemLanguage) {
    struct Case {
        const char* language;
        const char* title;
        const char* later;
    };
    // "uk" stands for a language without texts of its own, which gets the English ones.
    for (const Case& c : {Case{"ru", "Нравится Grove?", "Не сейчас"}, Case{"en", "Enjoying Grove?", "Not now"},
                          Case{"uk", "Enjoying Grove?", "Not now"}}) {
        // A new host for each language: the prompt is left open at the end of a round, and an open
        // prompt is kept on the next request, so with one host the first language's texts would
        // stay.
        HeadlessHost host;
        Settings::Set("language", c.language);
        DesktopRateLibrary().ShowRate(host);
        DialogWindow* prompt = DesktopRateLibrary::Showing();
        ASSERT_NE(prompt, nullptr) << c.language;
        EXPECT_EQ(prompt->contents().title, c.title) << c.language;
        EXPECT_EQ(prompt->contents().negativeLabel, c.later) << c.language;
    }
    // The setting outlives the hosts above, so the last language must not be left for later tests.
    Settings::Set("language", "");
}

}  // namespace
}  // namespace grove
