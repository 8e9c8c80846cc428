// What passes between the game and the first advert network: the request that loads an advert,
// and what its events carry.
#pragma once

#include <string>
#include <vector>

namespace grove {

// A load request. Devices named here get test adverts, so development never counts as traffic.
struct AdRequest {
    std::vector<std::string> testDevices;

    AdRequest& AddTestDevice(std::string device) {
        testDevices.push_back(std::move(device));
        return *this;
    }
};

// Who raised an event: the unit of the advert object.
struct AdSender {
    std::string adUnitId;
};

// The reward of a rewarded video, as the network's dashboard defines it.
struct AdReward {
    std::string type;
    double amount = 0;
};

// Arguments of the events that carry nothing beyond their sender.
struct AdEventArgs {};

}  // namespace grove
