#include "services/AdManager.h"

#include "core/Random.h"
#include "engine/Log.h"

std::shared_ptr<AdManager>& AdManager::instance() {
    static std::shared_ptr<AdManager> manager;
    return manager;
}

std::shared_ptr<AdManager> AdManager::inst() {
    auto& manager = instance();
    if (!manager) {
        manager = std::make_shared<AdManager>();
        manager->initManager();
    }
    return manager;
}

void AdManager::initManager() {
    videoSources.clear();
    interstitialSources.clear();
    engine::logMessage(engine::LogLevel::Debug,
                       "ads: no ad network on this platform; no video or interstitial will be offered\n");
}

void AdManager::setSources(std::vector<Invoke> video, std::vector<Invoke> interstitial) {
    videoSources = std::move(video);
    interstitialSources = std::move(interstitial);
}

void AdManager::requestVideoCache() {
    for (const Invoke& source : videoSources)
        if (source.cache) source.cache();
}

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
        sum += total > 0 ? source->weight / total : 1.0f / static_cast<float>(ready.size());
        if (sum > r) {
            if (source->show) source->show();
            return;
        }
    }
    // Rounding can leave the running sum a hair below r; the last source takes it.
    if (ready.back()->show) ready.back()->show();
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
