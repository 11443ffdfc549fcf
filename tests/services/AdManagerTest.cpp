/*
 * Checks how the ad manager chooses and shows ads, using fake sources in place of ad networks. A
 * test sets the ready flags in Sources, hands its lists to setSources (video first, interstitials
 * second), asks for an ad and reads the counters. The manager is one shared object, so the fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "services/AdManager.h"

namespace {

// Two sources whose readiness a case sets; each counts its shows.
struct Sources {
    bool firstReady = false;
    bool secondReady = false;
    int firstShown = 0;
    int secondShown = 0;

    // The callbacks hold this, so the Sources object must stay in place for as long as the manager
    // may call them. Two lists from one object share its flags and counters.
    std::vector<AdManager::Invoke> list(float firstWeight, float secondWeight) {
        return {
            {0, firstWeight, nullptr, [this] { return firstReady; }, [this] { ++firstShown; }},
            {1, secondWeight, nullptr, [this] { return secondReady; }, [this] { ++secondShown; }},
        };
    }
};

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override { AdManager::resetInstance(); }
    void TearDown() override { AdManager::resetInstance(); }
};

TEST_F(AdManagerTest, ThisPlatformOffersNoAds) {
    auto ads = AdManager::inst();
    EXPECT_EQ(ads, AdManager::inst()) << "one manager per process";
    EXPECT_FALSE(ads->isVideoRewardReady());
    EXPECT_FALSE(ads->isInterstitialReady());
    bool called = false;
    // The callbacks set the same flag, so a single check covers them.
    ads->showVideoReward({[&] { called = true; }, [&] { called = true; }, [&] { called = true; }, nullptr});
    ads->showInterstitial();
    EXPECT_FALSE(called);
}

// Every request shows exactly one ad of a ready source, in proportion to the
// weights of the ready ones.
TEST_F(AdManagerTest, ShowsOneReadySourceChosenByWeight) {
    struct Case {
        bool firstReady;
        bool secondReady;
        double firstShare;  // expected share of the first source
    };
    // Shares are taken among ready sources only: with the first one not ready, the second gets
    // every request despite its weight of 0.25. A share of -1 marks the case where nothing can be
    // shown.
    const Case cases[] = {{true, true, 0.75}, {false, true, 0.0}, {true, false, 1.0}, {false, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstReady) + std::to_string(c.secondReady));
        Sources sources;
        sources.firstReady = c.firstReady;
        sources.secondReady = c.secondReady;
        auto ads = AdManager::inst();
        // The manager lives on across the cases while each Sources dies with its round, so the new
        // list must be in place before the next request.
        ads->setSources(sources.list(0.75f, 0.25f), {});
        constexpr int requests = 2000;
        for (int i = 0; i < requests; ++i) ads->showVideoReward({});
        const int shown = sources.firstShown + sources.secondShown;
        if (c.firstShare < 0) {
            EXPECT_EQ(shown, 0);
            EXPECT_FALSE(ads->isVideoRewardReady());
            continue;
        }
        EXPECT_EQ(shown, requests);
        // The choice is random. Over 2000 requests at 0.75 the standard deviation is about 0.0097,
        // so 0.04 allows roughly four of them.
        EXPECT_NEAR(static_cast<double>(sources.firstShown) / requests, c.firstShare, 0.04);
    }
}

TEST_F(AdManagerTest, AVideoRequestKeepsItsListenerAndAnInterstitialLeavesItAlone) {
    Sources sources;
    sources.firstReady = true;
    auto ads = AdManager::inst();
    ads->setSources(sources.list(1, 1), sources.list(1, 1));
    int rewards = 0;
    ads->showVideoReward({nullptr, nullptr, [&] { ++rewards; }, nullptr});
    ads->showInterstitial();
    // Calling an empty std::function throws, so the test stops here if the interstitial cleared
    // the listener.
    ASSERT_TRUE(ads->getListener().onReward);
    ads->getListener().onReward();
    EXPECT_EQ(rewards, 1);
    // One video and one interstitial, both counted by the same source as the only ready one.
    EXPECT_EQ(sources.firstShown, 2);
}

}  // namespace
