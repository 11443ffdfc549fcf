#pragma once
// What a platform's ad packages offer the game: Chartboost (videos and
// interstitials by location), Vungle (cached videos by placement) and AdMob
// (a full-screen ad). A platform that has them registers one plug-in before
// the ad manager starts; it reports each network event by calling the ad
// manager's callback of that name (AdManager::onChartboostCached, ...), on the
// main thread. The desktop registers none, so no ad is ever ready.
#include <string>

class AdManager;

class AdNetworkPlugin {
public:
    virtual ~AdNetworkPlugin() = default;

    // Set up the networks; their events go to `listener` from now on.
    virtual void start(AdManager& listener) = 0;

    virtual void chartboostCache(const std::string& location) = 0;
    virtual bool chartboostHasAd(const std::string& location) = 0;
    virtual void chartboostShow(const std::string& location) = 0;

    virtual bool vungleIsCached() = 0;
    virtual void vunglePlay(const std::string& placement) = 0;

    virtual void admobShowFullScreen() = 0;
};
