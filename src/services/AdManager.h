#pragma once
// Rewarded videos and interstitials. The desktop build has no ad network, so
// initManager() registers no source: nothing is ever ready, screens hide their
// video offers, and no ad callback runs. Sources can be given with setSources
// (tests, a platform that has networks); choosing between them is real.
#include <functional>
#include <memory>
#include <vector>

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

    // Creates the manager and runs initManager() on the first call.
    static std::shared_ptr<AdManager> inst();
    static bool exists() { return instance() != nullptr; }
    // Drops the manager (tests); the next inst() starts anew.
    static void resetInstance() { instance().reset(); }

    void initManager();
    void setSources(std::vector<Invoke> video, std::vector<Invoke> interstitial);

    void requestVideoCache();
    bool isVideoRewardReady() const { return isReady(videoSources); }
    bool isInterstitialReady() const { return isReady(interstitialSources); }
    void showVideoReward(VideoListener listener);
    void showInterstitial() { showAd(interstitialSources); }
    const VideoListener& getListener() const { return listener; }

private:
    static std::shared_ptr<AdManager>& instance();
    static bool isReady(const std::vector<Invoke>& list);
    // Picks one ready source by weight, or does nothing when none is ready.
    static void showAd(const std::vector<Invoke>& list);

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
