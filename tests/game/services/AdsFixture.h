// A game with an advert controller over the desktop networks. The networks' threads are held, so
// a test says when their events arrive (they still arrive on those threads).
#pragma once

#include <gtest/gtest.h>

#include "host/data/Settings.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Shared.h"
#include "host/services/DesktopAdNetwork.h"
#include "host/services/DesktopAdvert.h"
#include "host/services/DesktopVideoAdNetwork.h"
#include "services/AdsController.h"

namespace grove::test {

class AdsFixture : public testing::Test {
protected:
    static constexpr double kAdvertSeconds = 2;

    void SetUp() override {
        Settings::Load();
        SharedInstances::ResetAll();
        first = static_cast<DesktopAdNetwork*>(AdNetwork::SetActive(std::make_unique<DesktopAdNetwork>(Quick())));
        second = static_cast<DesktopVideoAdNetwork*>(
            VideoAdNetwork::SetActive(std::make_unique<DesktopVideoAdNetwork>(Quick())));
        first->events().Hold(true);
        second->events().Hold(true);
        host = std::make_unique<HeadlessHost>();
    }

    void TearDown() override {
        host.reset();
        AdNetwork::SetActive(nullptr);
        VideoAdNetwork::SetActive(nullptr);
        Settings::Load();
    }

    static DesktopAdSettings Quick() {
        DesktopAdSettings s;
        s.loadSeconds = 0;
        s.eventDelaySeconds = 0;
        s.advertSeconds = kAdvertSeconds;
        return s;
    }

    // The controller's first frame: both networks initialised, its adverts requested and, with
    // the events let through, loaded (or failed) as each network is set to.
    AdsController* Start(bool firstLoads = true, bool secondLoads = true) {
        first->settings().loadSucceeds = firstLoads;
        second->settings().loadSucceeds = secondLoads;
        ads = host->scene().CreateObject("Ads")->AddComponent<AdsController>();
        host->Step();
        Arrive();
        return ads;
    }

    // Every event the networks have raised reaches the handlers.
    void Arrive() {
        first->events().DeliverAll();
        second->events().DeliverAll();
    }

    // The viewer watches the advert on the screen to its end and closes it.
    void WatchToTheEnd() {
        ASSERT_NE(DesktopAdvert::Showing(), nullptr) << "no advert on the screen";
        DesktopAdvert* advert = DesktopAdvert::Showing();
        host->RunFor(kAdvertSeconds);
        ASSERT_TRUE(advert->playedToEnd());
        advert->Close();
    }
    void CloseEarly() {
        ASSERT_NE(DesktopAdvert::Showing(), nullptr) << "no advert on the screen";
        host->RunFor(kAdvertSeconds / 2);
        DesktopAdvert::Showing()->Close();
    }

    // The callback a help button hands over: counts its runs.
    Callback Counting(int& runs) {
        return Callback([&runs] { ++runs; });
    }

    std::size_t LoadsOf(const std::string& unit) const {
        std::size_t n = 0;
        for (const auto& l : first->loads()) n += l.adUnitId == unit;
        return n;
    }

    std::unique_ptr<HeadlessHost> host;
    DesktopAdNetwork* first = nullptr;
    DesktopVideoAdNetwork* second = nullptr;
    AdsController* ads = nullptr;
};

}  // namespace grove::test
