#pragma once
// A scripted ad plug-in for tests: the networks' readiness is set by hand, and
// a show plays the ad at once, reporting the events a network would, in its order.
#include <algorithm>
#include <string>
#include <vector>

#include "services/AdManager.h"
#include "services/AdNetworkPlugin.h"

class ScriptedAds : public AdNetworkPlugin {
public:
    bool chartboostVideo = false;    // "Level Complete" available
    bool chartboostDefault = false;  // "Default" available
    bool vungle = false;
    bool watchToTheEnd = true;
    bool holdOpen = false;  // a video stays open after it starts until finish()
    std::string playing;
    std::vector<std::string> calls;
    AdManager* manager = nullptr;

    void start(AdManager& listener) override { manager = &listener; }
    void chartboostCache(const std::string& location) override { calls.push_back("cache " + location); }
    bool chartboostHasAd(const std::string& location) override {
        return location == AdManager::videoLocation ? chartboostVideo : chartboostDefault;
    }
    void chartboostShow(const std::string& location) override {
        calls.push_back("chartboost " + location);
        if (!manager->onChartboostShouldDisplay(location)) return;
        manager->onChartboostDisplay(location);
        playing = location;
        if (!holdOpen) finish();
    }
    bool vungleIsCached() override { return vungle; }
    void vunglePlay(const std::string& placement) override {
        calls.push_back("vungle " + placement);
        manager->onVungleStarted();
        playing = "vungle";
        if (!holdOpen) finish();
    }
    // Ends the video that is playing: the reward if it was watched to the end, then its close.
    void finish() {
        const std::string video = std::move(playing);
        playing.clear();
        if (video == "vungle") {
            manager->onVungleAdViewed(watchToTheEnd);
            manager->onVungleFinished();
        } else if (!video.empty()) {
            if (watchToTheEnd) manager->onChartboostReward(video, 1);
            manager->onChartboostDismiss(video);
            manager->onChartboostClose(video);
        }
    }
    void admobShowFullScreen() override { calls.push_back("admob"); }

    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

