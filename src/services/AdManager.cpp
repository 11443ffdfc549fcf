/*
 * Keeps two lists of ad sources, videos and interstitials, and shows one ready source from a list,
 * chosen at random by weight. initManager() fills both lists with closures that call the
 * registered plug-in, so the plug-in has to be registered before the manager is first asked for.
 * Showing an ad returns no outcome; what happened comes back later through the Chartboost and
 * Vungle callbacks, which pass video events to the listener stored by showVideoReward().
 * PlatformServices at the end is separate and only remembers that its set-up ran.
 */
#include "services/AdManager.h"

#include "core/Random.h"
#include "engine/Log.h"
#include "services/AdNetworkPlugin.h"

std::shared_ptr<AdManager>& AdManager::instance() {
    static std::shared_ptr<AdManager> manager;
    return manager;
}

// The manager is stored before initManager() runs, so code that calls inst() while the plug-in
// starts gets this same object instead of building a second one.
std::shared_ptr<AdManager> AdManager::inst() {
    auto& manager = instance();
    if (!manager) {
        manager = std::make_shared<AdManager>();
        manager->initManager();
    }
    return manager;
}

std::shared_ptr<AdNetworkPlugin>& AdManager::pluginSlot() {
    static std::shared_ptr<AdNetworkPlugin> registered;
    return registered;
}

// Both lists are emptied before the plug-in check, so running this again with no plug-in
// registered leaves nothing ready.
void AdManager::initManager() {
    videoSources.clear();
    interstitialSources.clear();
    plugin = pluginSlot();
    if (!plugin) {
        engine::logMessage(engine::LogLevel::Debug,
                           "ads: no ad network on this platform; no video or interstitial will be offered\n");
        return;
    }
    plugin->start(*this);
    // The closures hold this raw pointer. The plugin member shares ownership and keeps it valid as
    // long as the manager lives.
    AdNetworkPlugin* p = plugin.get();
    // List order matters: the weighted choice walks the ready sources in it.
    videoSources = {
        {0, 0.75f, [p] { p->chartboostCache(videoLocation); }, [p] { return p->chartboostHasAd(videoLocation); },
         [p] { p->chartboostShow(videoLocation); }},
        {1, 0.25f, nullptr, [p] { return p->vungleIsCached(); }, [p] { p->vunglePlay(vunglePlacement); }},
    };
    interstitialSources = {
        {0, 0.75f, [p] { p->chartboostCache(interstitialLocation); },
         [p] { return p->chartboostHasAd(interstitialLocation); }, [p] { p->chartboostShow(interstitialLocation); }},
        {2, 0.25f, nullptr, [] { return true; }, [p] { p->admobShowFullScreen(); }},
    };
}

void AdManager::requestVideoCache() {
    for (const Invoke& source : videoSources)
        if (source.cache) source.cache();
}

// The listener is stored before the ad is shown, so a start event raised from inside the show call
// already reaches the new one. It replaces the previous listener even when no source is ready.
void AdManager::showVideoReward(VideoListener newListener) {
    listener = std::move(newListener);
    showAd(videoSources);
}

bool AdManager::isReady(const std::vector<Invoke>& list) {
    for (const Invoke& source : list)
        if (source.ready && source.ready()) return true;
    return false;
}

void AdManager::showAd(const std::vector<Invoke>& list) {
    std::vector<const Invoke*> ready;
    float total = 0;
    for (const Invoke& source : list) {
        if (source.ready && source.ready()) {
            ready.push_back(&source);
            total += source.weight;
        }
    }
    if (ready.empty()) return;
    float r = Utils::randFloat01();
    float sum = 0;
    for (const Invoke* source : ready) {
        // When the ready weights add up to zero, each source gets an equal share, which also
        // avoids dividing by zero.
        sum += total > 0 ? source->weight / total : 1.0f / static_cast<float>(ready.size());
        // The comparison is strict, so a source of weight 0 listed first is not picked by a draw
        // of exactly 0.
        if (sum > r) {
            if (source->show) source->show();
            return;
        }
    }
    // Rounding can leave the running sum a hair below r; the last source takes it.
    if (ready.back()->show) ready.back()->show();
}

void AdManager::onChartboostCached(const std::string& location) {
    engine::logMessage(engine::LogLevel::Debug, "onChartboostCached %s \n", location.c_str());
}

bool AdManager::onChartboostShouldDisplay(const std::string& location) {
    engine::logMessage(engine::LogLevel::Debug, "Should display: %s\n", location.c_str());
    return true;
}

// Only the video location reaches the listener: interstitials neither mute nor reward.
void AdManager::onChartboostDisplay(const std::string& location) {
    if (location == videoLocation) call(listener.onStart);
}

void AdManager::onChartboostDismiss(const std::string& location) {
    engine::logMessage(engine::LogLevel::Debug, "onChartboostDismiss : %s\n", location.c_str());
}

void AdManager::onChartboostClose(const std::string& location) {
    engine::logMessage(engine::LogLevel::Debug, "on close: %s\n", location.c_str());
    if (location == videoLocation) call(listener.onClose);
}

void AdManager::onChartboostClick(const std::string& location) {
    engine::logMessage(engine::LogLevel::Debug, "onChartboost click: %s\n", location.c_str());
}

// The amount is not passed on; the listener alone decides what a reward is worth.
void AdManager::onChartboostReward(const std::string& location, int) {
    engine::logMessage(engine::LogLevel::Debug, "on reward: %s\n", location.c_str());
    if (location == videoLocation) call(listener.onReward);
}

void AdManager::onChartboostFailedToLoad(const std::string& location, int error) {
    engine::logMessage(engine::LogLevel::Debug, "onChartboostFailedToLoad: %s, error %d\n", location.c_str(), error);
}

void AdManager::onChartboostFailToRecordClick(const std::string& location, int) {
    engine::logMessage(engine::LogLevel::Debug, "on failed to record click: %s\n", location.c_str());
}

void AdManager::onChartboostConfirmation() { engine::logMessage(engine::LogLevel::Debug, "on confirmation\n"); }

void AdManager::onChartboostCompleteStore() { engine::logMessage(engine::LogLevel::Debug, "on complete store\n"); }

void AdManager::onVungleCacheAvailable() { engine::logMessage(engine::LogLevel::Debug, "vungle cache available\n"); }

// Vungle events need no location check, because Vungle is only in the video list.
void AdManager::onVungleStarted() {
    engine::logMessage(engine::LogLevel::Debug, "vungle started\n");
    call(listener.onStart);
}

void AdManager::onVungleFinished() {
    engine::logMessage(engine::LogLevel::Debug, "vungle finished\n");
    call(listener.onClose);
}

void AdManager::onVungleAdViewed(bool completed) {
    engine::logMessage(engine::LogLevel::Debug, "vungle ad viewed %d\n", completed ? 1 : 0);
    if (completed) call(listener.onReward);
}

// Only logged: the reward goes out from onVungleAdViewed(), and forwarding it here too could grant
// it twice for one video.
void AdManager::onVungleAdReward(const std::string& name) {
    engine::logMessage(engine::LogLevel::Debug, "vungle ad reward %s\n", name.c_str());
}

namespace PlatformServices {
namespace {
bool s_setUp = false;
}

void setup() {
    s_setUp = true;
    engine::logMessage(engine::LogLevel::Debug,
                       "platform services: none on this platform (no interstitials, no social posts)\n");
}

bool isSetUp() { return s_setUp; }
void reset() { s_setUp = false; }
}  // namespace PlatformServices
