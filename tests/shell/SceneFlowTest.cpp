/*
 * Stages a profile and cached pictures, triggers one scene switch, steps a frame and then looks at
 * what runs. Most of the switches end in a loading scene, so expectLoading reads the target and
 * the two levels back from its layer, while cached picture names show whether the switch emptied
 * the texture cache. Expectations on the new scene come after a step, because that is when the
 * tests count on the director having made the switch.
 */
#include <gtest/gtest.h>

#include "DialogTouch.h"
#include "ShellFixture.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/NodeFind.h"
#include "engine/TextureCache.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "shell/LoadingLayer.h"
#include "shell/LoginLayer.h"
#include "shell/MapLayer.h"
#include "shell/SceneFlow.h"
#include "ui/LanguageSetting.h"

namespace shelltest {
namespace {

using SceneFlowTest = ShellTest;

// What the loading scene that runs now was asked to lead to.
struct Loading {
    LoadTarget target;
    int from;
    int to;
};

// The ASSERT leaves just this helper when no loading layer is found, which spares the lines below
// a null pointer; the calling test still carries on.
void expectLoading(const Loading& expected) {
    LoadingLayer* layer = LoadingLayer::fromScene(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(layer, nullptr) << "a loading scene runs";
    EXPECT_EQ(layer->getTarget(), expected.target);
    EXPECT_EQ(layer->getFromLevel(), expected.from);
    EXPECT_EQ(layer->getToLevel(), expected.to);
}

// Steps the director directly because runFrames is a protected member that a free function cannot
// reach, while runningLayer is public and static. The result is null if the running scene has no
// LoginLayer among its children, so callers check it.
LoginLayer* showLogin() {
    engine::Director::getInstance()->runWithScene(MapLayer::createSceneLogin(false));
    engine::Director::getInstance()->step(1.0f / 60);
    return ShellTest::runningLayer<LoginLayer>();
}

void pressStart(LoginLayer* login) {
    pressNode(Utils::find<engine::Button>(login, "loginButton2"));
}

TEST_F(SceneFlowTest, LoginLoadsTheProfileAndTitlesTheStartButton) {
    winLevels({3, 2});
    // Drops the profile held in memory. Otherwise the two wins would still be there and the test
    // could not tell whether the login scene had loaded them; two levels won make level 3 the next
    // one.
    UserZindo::resetInstance();
    LoginLayer* login = showLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->isAfterLanguageChange());
    EXPECT_EQ(UserZindo::inst()->getNextLevel(), 3) << "the stored levels came back";
    EXPECT_TRUE(StaminaDaemon::inst()->isTimerScheduled());
    auto* button = Utils::find<engine::Button>(login, "loginButton2");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), LanguageSetting::Translate("StartGame"));
    EXPECT_FALSE(button->getTitleText().empty());
    auto* root = Utils::find(login, "root");
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->getPositionY(), engine::Director::getInstance()->getWinSize().height / 2);
}

// The start button by the player's progress, and whether the texture cache
// survives the switch.
TEST_F(SceneFlowTest, StartButtonLeadsANewPlayerIntoLevelOneAndOthersToTheMap) {
    struct Case {
        std::vector<int> won;
        Loading loading;
        bool keepsCache;
    };
    // With no wins the next level is 1 and the game loads at once with an emptied cache. One win
    // gives next level 2 and three wins give 4, and both lead to the map with the cache kept.
    const Case cases[] = {
        {{}, {LoadTarget::Game, 1, 1}, false},
        {{1}, {LoadTarget::Map, 2, 2}, true},
        {{3, 3, 2}, {LoadTarget::Map, 4, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won.size());
        // Clears the previous case by hand, since the framework runs this pair once per test and
        // not once per loop pass.
        TearDown();
        SetUp();
        winLevels(c.won);
        UserZindo::resetInstance();
        LoginLayer* login = showLogin();
        ASSERT_NE(login, nullptr);
        // Cached after the login scene is up, so that the switch away from it is what decides
        // whether the picture stays.
        cachePictures({"kept.webp"});
        pressStart(login);
        // The second press arrives before a frame has run, and the outcome must be the same as for
        // one press.
        pressStart(login);
        runFrames(1);
        expectLoading(c.loading);
        EXPECT_EQ(engine::TextureCache::getInstance()->contains("kept.webp"), c.keepsCache);
    }
}

TEST_F(SceneFlowTest, StartingALevelPaysStaminaOrChangesNothing) {
    struct Case {
        int stamina;
        int cost;
        bool started;
        int staminaAfter;
    };
    // Stamina equal to the cost is enough, so 5 at cost 5 starts and leaves 0. One less, 4 at cost
    // 5, is refused and stays 4.
    const Case cases[] = {{30, 5, true, 25}, {5, 5, true, 0}, {4, 5, false, 4}, {3, 3, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        engine::Director::resetInstance();
        engine::Scene* here = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(here);
        runFrames(1);
        UserZindo* user = UserZindo::inst();
        // modStamina takes a change and not a new value: going from 25 to 5 passes -20.
        user->modStamina(c.stamina - user->getStamina(), true);
        ASSERT_EQ(user->getStamina(), c.stamina);

        EXPECT_EQ(SceneFlow::startLevel(7, c.cost), c.started);
        runFrames(1);
        EXPECT_EQ(user->getStamina(), c.staminaAfter);
        if (c.started) {
            expectLoading({LoadTarget::Game, 7, 7});
        } else {
            // Compared by pointer, so a refused start must leave the very same scene running, not
            // just a similar one.
            EXPECT_EQ(runningScene(), here);
        }
    }
}

TEST_F(SceneFlowTest, NextLevelButtonSkipsLevelsThatHaveThreeStars) {
    winLevels({3, 3, 2, 3, 1});  // the next level to play is 6
    struct Case {
        int current;
        int target;
    };
    // From level 1 the search passes level 2 with three stars and stops at level 3 with two. From
    // 3 it passes level 4 and stops at 5, which has one star. From 5 it reaches the unplayed level
    // 6, and from 6 it goes on to 7.
    const Case cases[] = {{1, 3}, {2, 3}, {3, 5}, {5, 6}, {6, 7}};
    for (const Case& c : cases) EXPECT_EQ(SceneFlow::nextLevelTarget(c.current), c.target) << c.current;

    // A fresh profile is needed here, or levels 4 and 5 would still count as won from the first
    // half.
    TearDown();
    SetUp();
    winLevels({3, 3, 3});
    EXPECT_EQ(SceneFlow::nextLevelTarget(1), 4) << "only the unplayed level 4 has fewer than three stars";
}

TEST_F(SceneFlowTest, LeavingALevelGoesThroughLoadingToTheMapAndEmptiesTheCache) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    runFrames(1);
    cachePictures({"level.webp"});
    // The two levels differ so that a mix-up of from and to would show.
    SceneFlow::gameMap(7, 8, true, true);
    runFrames(1);
    expectLoading({LoadTarget::Map, 7, 8});
    EXPECT_FALSE(engine::TextureCache::getInstance()->contains("level.webp"));
}

TEST_F(SceneFlowTest, LanguageChangeRebuildsTheLoginSceneAndKeepsTheCache) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    runFrames(1);
    cachePictures({"kept.webp"});
    int heard = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener("some.event",
                                                                                  [&](engine::EventCustom*) { ++heard; });
    // The reference keeps the dialog alive once its scene is replaced, so its parent can still be
    // asked for below.
    engine::RefPtr<engine::Node> dialog(engine::Node::create());
    runningScene()->addChild(dialog.get());

    SceneFlow::languageChanged(dialog.get());
    runFrames(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    LoginLayer* login = runningLayer<LoginLayer>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isAfterLanguageChange());
    EXPECT_TRUE(engine::TextureCache::getInstance()->contains("kept.webp"));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("some.event");
    EXPECT_EQ(heard, 0) << "every earlier listener was removed";
}

}  // namespace
}  // namespace shelltest
