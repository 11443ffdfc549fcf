#pragma once
// Rewarded videos and interstitials from the ad networks a platform's plug-in
// offers (AdNetworkPlugin). initManager() builds the sources from the plug-in
// registered before it; the desktop registers none, so nothing is ever ready,
// screens hide their video offers, and no ad callback runs. The plug-in's
// events arrive at the callbacks below, which log them and forward the video
// ones to the listener of the last video requested.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AdNetworkPlugin;

class AdManager {
public:
    struct Invoke {
        int network = 0;  // 0 Chartboost, 1 Vungle, 2 AdMob
        float weight = 0;
        std::function<void()> cache;
        std::function<bool()> ready;
        std::function<void()> show;
    };
    // start, close, reward, and a fourth no ad event calls; empty ones are skipped.
    struct VideoListener {
        std::function<void()> onStart;
        std::function<void()> onClose;
        std::function<void()> onReward;
        std::function<void()> onUnused;
    };
    // Chartboost's locations and Vungle's placement the game uses.
    static inline const std::string videoLocation = "Level Complete";
    static inline const std::string interstitialLocation = "Default";
    static inline const std::string vunglePlacement = "reward";

    // Creates the manager and runs initManager() on the first call.
    static std::shared_ptr<AdManager> inst();
    static bool exists() { return instance() != nullptr; }
    // Drops the manager (tests); the next inst() starts anew.
    static void resetInstance() { instance().reset(); }
    // The platform's ad networks, registered before the manager starts; null for none.
    static void registerPlugin(std::shared_ptr<AdNetworkPlugin> plugin) { pluginSlot() = std::move(plugin); }

    virtual ~AdManager() = default;
    void initManager();

    void requestVideoCache();
    bool isVideoRewardReady() const { return isReady(videoSources); }
    bool isInterstitialReady() const { return isReady(interstitialSources); }
    void showVideoReward(VideoListener listener);
    void showInterstitial() { showAd(interstitialSources); }
    const VideoListener& getListener() const { return listener; }
    const std::vector<Invoke>& getVideoSources() const { return videoSources; }
    const std::vector<Invoke>& getInterstitialSources() const { return interstitialSources; }

    // Chartboost's events.
    virtual void onChartboostCached(const std::string& location);
    virtual bool onChartboostShouldDisplay(const std::string& location);
    virtual void onChartboostDisplay(const std::string& location);
    virtual void onChartboostDismiss(const std::string& location);
    virtual void onChartboostClose(const std::string& location);
    virtual void onChartboostClick(const std::string& location);
    virtual void onChartboostReward(const std::string& location, int amount);
    virtual void onChartboostFailedToLoad(const std::string& location, int error);
    virtual void onChartboostFailToRecordClick(const std::string& location, int error);
    virtual void onChartboostConfirmation();
    virtual void onChartboostCompleteStore();
    // Vungle's events.
    virtual void onVungleCacheAvailable();
    virtual void onVungleStarted();
    virtual void onVungleFinished();
    virtual void onVungleAdViewed(bool completed);
    virtual void onVungleAdReward(const std::string& name);

private:
    static std::shared_ptr<AdManager>& instance();
    static std::shared_ptr<AdNetworkPlugin>& pluginSlot();
    static bool isReady(const std::vector<Invoke>& list);
    // Picks one ready source by weight, or does nothing when none is ready.
    static void showAd(const std::vector<Invoke>& list);
    static void call(const std::function<void()>& callback) {
        if (callback) callback();
    }

    std::shared_ptr<AdNetworkPlugin> plugin;
    std::vector<Invoke> videoSources;
    std::vector<Invoke> interstitialSources;
    VideoListener listener;
};

// The platform-services package (interstitials and social posts elsewhere).
// Desktop has none: set-up only records that it ran.
namespace PlatformServices {
void setup();
bool isSetUp();
void reset();
}  // namespace PlatformServices
