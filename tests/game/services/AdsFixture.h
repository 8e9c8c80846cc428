// A game with an advert controller over the desktop networks and a sound manager whose music and
// click show the advert mute. The networks' threads are held, so a test says when their events
// arrive (they still arrive on those threads).
#pragma once

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "game/persistence/PrefsFixture.h"
#include "host/runtime/HeadlessHost.h"
#include "host/services/DesktopAdNetwork.h"
#include "host/services/DesktopAdvert.h"
#include "host/services/DesktopVideoAdNetwork.h"
#include "services/AdsController.h"

namespace grove::test {

class AdsFixture : public PrefsFixture {
protected:
    static constexpr double kAdvertSeconds = 2;

    void SetUp() override {
        PrefsFixture::SetUp();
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
        PrefsFixture::TearDown();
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
        sound = host->scene().CreateObject("Sound")->AddComponent<SoundManager>();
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

    // The game's music and click are silenced.
    bool Muted() const {
        EXPECT_EQ(sound->BackSource()->mute, sound->ClickSource()->mute) << "muted together";
        return sound->BackSource()->mute;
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
    SoundManager* sound = nullptr;
};

}  // namespace grove::test
