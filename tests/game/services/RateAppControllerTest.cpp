// The rate request: each call reaches the rate library as a request of its own, and a library or
// activity that cannot be reached leaves the game as it was.
#include <gtest/gtest.h>

#include "host/runtime/HeadlessHost.h"
#include "host/services/DesktopRateLibrary.h"
#include "host/services/DialogWindow.h"
#include "services/RateAppController.h"

namespace grove {
namespace {

struct RateAppControllerTest : testing::Test {
    void TearDown() override { RateLibrary::SetFactory(nullptr); }
};

TEST_F(RateAppControllerTest, ShowRateTwiceMakesTwoRequestsAndNeverHoldsUpTheFrame) {
    HeadlessHost host;
    int objects = 0;
    RateLibrary::SetFactory([&objects] {
        ++objects;
        return std::make_unique<DesktopRateLibrary>();
    });
    RateAppController::Shared().ShowRate();
    RateAppController::Shared().ShowRate();
    EXPECT_EQ(objects, 2) << "a fresh library object for every request";
    EXPECT_EQ(DesktopRateLibrary::Requests(), 2);
    ASSERT_NE(DesktopRateLibrary::Showing(), nullptr);
    host.Step(3);
    DesktopRateLibrary::Showing()->Press(true);
    host.Step();
    EXPECT_EQ(host.scene().FindComponent<DialogWindow>(), nullptr);
}

TEST_F(RateAppControllerTest, UnreachableLibraryOrNoActivityEndsTheRequestQuietly) {
    RateAppController::Shared().ShowRate();  // no host: no activity to show it in
    EXPECT_EQ(DesktopRateLibrary::Requests(), 0);

    HeadlessHost host;
    RateLibrary::SetFactory([] { return std::unique_ptr<RateLibrary>(); });
    RateAppController::Shared().ShowRate();
    host.Step();
    EXPECT_EQ(DesktopRateLibrary::Requests(), 0);
    EXPECT_EQ(host.scene().FindComponent<DialogWindow>(), nullptr);
}

}  // namespace
}  // namespace grove
