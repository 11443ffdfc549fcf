// The ad manager over a scripted plug-in: which network's ad a request shows,
// what each network event forwards to the video listener, and that the
// desktop, with no plug-in, never offers or fakes an ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/SFX.h"
#include "fx/VideoListener.h"
#include "profile/UserZindo.h"
#include "ProgramState.h"
#include "ScriptedAds.h"
#include "services/AdManager.h"

namespace {

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        ads = std::make_shared<ScriptedAds>();
        AdManager::registerPlugin(ads);
    }
    void TearDown() override {
        AdManager::registerPlugin(nullptr);
        resetProgramState();
    }
    std::shared_ptr<ScriptedAds> ads;
};

TEST_F(AdManagerTest, WithoutAPluginNothingIsOfferedAndNoCallbackRuns) {
    AdManager::registerPlugin(nullptr);
    auto manager = AdManager::inst();
    EXPECT_EQ(manager, AdManager::inst()) << "one manager per process";
    EXPECT_FALSE(manager->isVideoRewardReady());
    EXPECT_FALSE(manager->isInterstitialReady()) << "not even AdMob, which a plug-in would always offer";
    bool called = false;
    manager->requestVideoCache();
    manager->showVideoReward({[&] { called = true; }, [&] { called = true; }, [&] { called = true; }, nullptr});
    manager->showInterstitial();
    EXPECT_FALSE(called);
}

TEST_F(AdManagerTest, SourcesAreBuiltFromThePluginInListOrder) {
    auto manager = AdManager::inst();
    ASSERT_EQ(ads->manager, manager.get()) << "the plug-in reports to the manager";
    struct Source {
        int network;
        float weight;
    };
    const std::vector<Source> video = {{0, 0.75f}, {1, 0.25f}}, interstitial = {{0, 0.75f}, {2, 0.25f}};
    for (const auto& [list, expected] : {std::pair{&manager->getVideoSources(), &video},
                                         std::pair{&manager->getInterstitialSources(), &interstitial}}) {
        ASSERT_EQ(list->size(), expected->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            EXPECT_EQ((*list)[i].network, (*expected)[i].network);
            EXPECT_EQ((*list)[i].weight, (*expected)[i].weight);
        }
    }
    manager->requestVideoCache();
    EXPECT_EQ(ads->calls, std::vector<std::string>{"cache Level Complete"}) << "Vungle caches by itself";
}

// Every request shows exactly one ad of a ready source, in proportion to the
// weights of the ready ones; AdMob always counts as ready.
TEST_F(AdManagerTest, EachRequestShowsOneReadySourceChosenByWeight) {
    struct Case {
        const char* name;
        bool video, defaultAd, vungle;
        bool interstitial;  // else a rewarded video
        const char* first;
        const char* second;
        double firstShare;  // -1: nothing is shown
    };
    const Case cases[] = {
        {"both videos", true, false, true, false, "chartboost Level Complete", "vungle reward", 0.75},
        {"only Vungle", false, false, true, false, "chartboost Level Complete", "vungle reward", 0.0},
        {"only Chartboost", true, false, false, false, "chartboost Level Complete", "vungle reward", 1.0},
        {"no video", false, false, false, false, "chartboost Level Complete", "vungle reward", -1},
        {"interstitial, Chartboost ready", false, true, false, true, "chartboost Default", "admob", 0.75},
        {"interstitial, Chartboost not ready", false, false, false, true, "chartboost Default", "admob", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->calls.clear();
        ads->chartboostVideo = c.video;
        ads->chartboostDefault = c.defaultAd;
        ads->vungle = c.vungle;
        AdManager::resetInstance();
        auto manager = AdManager::inst();
        constexpr int requests = 2000;
        for (int i = 0; i < requests; ++i) {
            if (c.interstitial) manager->showInterstitial();
            else manager->showVideoReward({});
        }
        const int first = ads->count(c.first), second = ads->count(c.second);
        if (c.firstShare < 0) {
            EXPECT_TRUE(ads->calls.empty());
            EXPECT_FALSE(manager->isVideoRewardReady());
            continue;
        }
        EXPECT_EQ(first + second, requests) << "one ad per request";
        EXPECT_NEAR(static_cast<double>(first) / requests, c.firstShare, 0.04);
    }
}

// A video mutes the game while it plays and restores the player's settings when
// it closes; the reward comes once, and only for a video watched to the end.
TEST_F(AdManagerTest, AVideoMutesWhilePlayingAndPaysOnlyAFullView) {
    struct Case {
        const char* name;
        bool chartboost;
        bool watched;
        int rewards;
    };
    const Case cases[] = {
        {"Chartboost, watched", true, true, 1},
        {"Chartboost, closed early", true, false, 0},
        {"Vungle, watched", false, true, 1},
        {"Vungle, closed early", false, false, 0},
    };
    UserZindo* user = UserZindo::inst();
    if (user->getIsSFXon()) user->toggleSFX();  // effects off, music on: restoring must keep them so
    ASSERT_TRUE(user->getIsMusicOn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->chartboostVideo = c.chartboost;
        ads->vungle = !c.chartboost;
        ads->watchToTheEnd = c.watched;
        AdManager::resetInstance();
        auto manager = AdManager::inst();
        SFX::enableBGM(true);
        SFX::enableEffects(false);
        int rewards = 0;
        std::vector<std::string> heard;
        AdManager::VideoListener sound = mutingVideoListener([&] { ++rewards; });
        manager->showVideoReward({[&] {
                                      sound.onStart();
                                      heard.push_back(SFX::isBGMEnabled() ? "start: music" : "start: quiet");
                                  },
                                  [&] {
                                      sound.onClose();
                                      heard.push_back(SFX::isBGMEnabled() ? "close: music" : "close: quiet");
                                  },
                                  sound.onReward, nullptr});
        EXPECT_EQ(heard, (std::vector<std::string>{"start: quiet", "close: music"}));
        EXPECT_FALSE(SFX::isEffectsEnabled()) << "effects stay off as the player set them";
        EXPECT_EQ(rewards, c.rewards);
        // A late event of the same video still reaches its listener; an interstitial's never does.
        ads->chartboostDefault = true;
        ads->chartboostVideo = false;
        heard.clear();
        manager->showInterstitial();
        manager->showInterstitial();
        EXPECT_TRUE(heard.empty()) << "interstitials neither mute nor restore";
        EXPECT_EQ(rewards, c.rewards);
    }
}

}  // namespace
