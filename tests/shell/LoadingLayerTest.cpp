/*
 * Checks the scene that loads pictures before a level or the map is shown. Each test builds it
 * with chosen pictures already cached or missing, then steps frames and looks at the loaded count,
 * the switch to the next scene and any failure text. The count drives everything: cached pictures
 * count while the scene is built, the others when their load reports, and the switch follows once
 * the total is reached. Other tests cover the background chosen for a level and the tip and birds
 * shown meanwhile.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "board/GameLayer.h"
#include "core/GlobalNames.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "fx/StarSprite.h"
#include "shell/LoadingLayer.h"
#include "shell/SceneFlow.h"
#include "ui/LanguageSetting.h"

namespace shelltest {
namespace {

using LoadingTest = ShellTest;

LoadingLayer* loadingIn(engine::Scene* scene) { return LoadingLayer::fromScene(scene); }

// Returns a reference to the one shared list, so iterators taken from separate calls belong to the
// same vector and can form a range.
const std::vector<std::string>& gamePictures() { return LoadingLayer::texturePaths.at(LoadTarget::Game); }

// The total is kept apart from the list, and the switch waits for that total. If it were larger
// than the list, loading would never finish; if smaller, the switch would come too early.
TEST_F(LoadingTest, TablesCountEveryPictureOfTheirList) {
    for (LoadTarget target : {LoadTarget::Game, LoadTarget::Map})
        EXPECT_EQ(static_cast<int>(LoadingLayer::texturePaths.at(target).size()),
                  LoadingLayer::totalTextureNum.at(target));
    EXPECT_EQ(LoadingLayer::texturePaths.at(LoadTarget::Map).back(), "mapclouds/side_yun003.webp");
}

TEST_F(LoadingTest, BackgroundFollowsTheLevelInBlocksOfTenEveryFiftyLevels) {
    struct Case {
        int level;
        int index;
        const char* image;
    };
    // The expected index is the level modulo 50, divided by 10 without remainder. Level 199 leaves
    // 49 and gives 4; levels 50 and 55 leave 0 and 5 and start again at 0. Levels 9 and 10 sit on
    // either side of a block border.
    const Case cases[] = {
        {1, 0, "Scene_beach.webp"},     {9, 0, "Scene_beach.webp"},     {10, 1, "Scene_gobi.webp"},
        {29, 2, "Scene_forest.webp"},   {30, 3, "Scene_freezing.webp"}, {49, 4, "Scene_volcanic.webp"},
        {50, 0, "Scene_beach.webp"},    {55, 0, "Scene_beach.webp"},    {199, 4, "Scene_volcanic.webp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The picture has to exist before the scene is created, because the sprite and the cache
        // are checked without a frame being run.
        writePicture(c.image);
        engine::Scene* scene = LoadingLayer::createScene(LoadTarget::Map, c.level, c.level, false, false);
        LoadingLayer* layer = loadingIn(scene);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getBackgroundIndex(), c.index);
        auto* backgroundRoot = Utils::find(layer, "backgroundRoot");
        ASSERT_NE(backgroundRoot, nullptr);
        ASSERT_EQ(backgroundRoot->getChildrenCount(), 1u);
        auto* sprite = dynamic_cast<engine::Sprite*>(backgroundRoot->getChildren().front());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getResourceName(), c.image);
        EXPECT_TRUE(engine::TextureCache::getInstance()->contains(c.image));
    }
}

// How many of the level's pictures are cached before the loading scene is
// built decides whether it switches at once or when the last load reports.
TEST_F(LoadingTest, SwitchesToTheLevelWhenTheCountIsReached) {
    struct Case {
        std::size_t cached;
        bool switchedAtOnce;
    };
    // The list holds 15 pictures. With 14 cached one load is still to come, so the switch must
    // wait; with 15 nothing is left to report and it has to happen during creation.
    const Case cases[] = {{0, false}, {1, false}, {14, false}, {15, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cached);
        // A finished round leaves all the pictures cached, so the next one needs a fresh start for
        // its first count to equal the number it caches itself.
        engine::Director::resetInstance();
        writePictures(gamePictures());
        cachePictures({gamePictures().begin(), gamePictures().begin() + static_cast<long>(c.cached)});

        // The reference keeps the scene alive after the level has replaced it, since the layer
        // inside is still read after frames have run.
        engine::RefPtr<engine::Scene> scene(LoadingLayer::createScene(LoadTarget::Game, 1, 1, false, false));
        LoadingLayer* layer = loadingIn(scene.get());
        EXPECT_EQ(layer->getLoadedCount(), static_cast<int>(c.cached));
        EXPECT_EQ(layer->hasSwitched(), c.switchedAtOnce);
        engine::Director::getInstance()->runWithScene(scene.get());

        runFrames(1);
        EXPECT_EQ(layer->getLoadedCount(), 15);
        EXPECT_TRUE(layer->hasSwitched());
        EXPECT_EQ(layer->getFailure(), "");
        runFrames(1);
        EXPECT_NE(runningLayer<GameLayer>(), nullptr) << "the level scene runs";
        for (const auto& picture : gamePictures()) EXPECT_TRUE(engine::TextureCache::getInstance()->contains(picture));
    }
}

TEST_F(LoadingTest, AllCachedGoesStraightToTheNextSceneWithoutShowingTheLoadingScene) {
    // An empty scene runs first, so that the loading request is a change from one scene to another
    // as in play. One frame then has to be enough to reach the level.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    runFrames(1);
    cachePictures(gamePictures());
    SceneFlow::gotoLoading(LoadTarget::Game, 1, 1, false, false, true);
    runFrames(1);
    EXPECT_NE(runningLayer<GameLayer>(), nullptr);
}

TEST_F(LoadingTest, PicturesThatFailToLoadStillCountSoTheSceneNeverHangs) {
    // No pictures are written here, so their loads fail. A failed load must raise the count just
    // as a good one does, or the total of 15 would never be reached.
    engine::RefPtr<engine::Scene> scene(LoadingLayer::createScene(LoadTarget::Game, 1, 1, false, false));
    engine::Director::getInstance()->runWithScene(scene.get());
    runFrames(2);
    EXPECT_EQ(loadingIn(scene.get())->getLoadedCount(), 15);
    EXPECT_NE(runningLayer<GameLayer>(), nullptr);
}

TEST_F(LoadingTest, ALevelThatCannotBeBuiltKeepsTheLoadingSceneAndSaysWhy) {
    cachePictures(gamePictures());
    // The pictures are all cached, so the only obstacle is the level number. hasSwitched() becomes
    // true although the old scene stays: it records the attempt, and getFailure() tells whether it
    // worked.
    engine::RefPtr<engine::Scene> scene(LoadingLayer::createScene(LoadTarget::Game, 9999, 9999, false, false));
    engine::Director::getInstance()->runWithScene(scene.get());
    runFrames(2);
    LoadingLayer* layer = loadingIn(scene.get());
    EXPECT_TRUE(layer->hasSwitched());
    EXPECT_NE(layer->getFailure(), "");
    EXPECT_EQ(runningScene(), scene.get());
}

TEST_F(LoadingTest, ShowsATranslatedTipAndAWaveOfSevenBirds) {
    engine::Scene* scene = LoadingLayer::createScene(LoadTarget::Map, 3, 3, false, false);
    LoadingLayer* layer = loadingIn(scene);
    // The tip can be any entry of the hint list, so the test asks the layer which key it took and
    // compares the label with that key's translation.
    const std::string& key = layer->getTipKey();
    EXPECT_NE(std::find(Global::gameHints.begin(), Global::gameHints.end(), key), Global::gameHints.end());
    auto* text = Utils::find<engine::Label>(layer, "loadingText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), LanguageSetting::Translate(key));
    EXPECT_FALSE(text->getString().empty());

    auto* animationRoot = Utils::find(layer, "animationRoot");
    ASSERT_NE(animationRoot, nullptr);
    EXPECT_FLOAT_EQ(animationRoot->getPositionY(), 0.618f * engine::Director::getInstance()->getWinSize().height);
    std::vector<StarSprite*> birds;
    for (engine::Node* child : animationRoot->getChildren())
        if (auto* bird = dynamic_cast<StarSprite*>(child)) birds.push_back(bird);
    ASSERT_EQ(birds.size(), 7u);
    const float w = StarSprite::getContentWidth(873.6f);
    for (std::size_t i = 0; i < birds.size(); ++i) {
        SCOPED_TRACE(i);
        // The first six birds take colours 0 to 5 in order. The seventh is an egg, and its colour
        // is left unchecked.
        EXPECT_EQ(birds[i]->getStarType(), i < 6 ? StarType::Normal : StarType::Egg);
        if (i < 6) {
            EXPECT_EQ(birds[i]->getColorIndex(), static_cast<int>(i));
        }
        // Birds stand one width apart, measured from the middle of the row, and 436.8 is half of
        // 873.6. If w were 100, the first would be at 100 - 436.8 + 50 = -286.8 and the seventh at
        // 313.2.
        EXPECT_NEAR(birds[i]->getPositionX(), w * static_cast<float>(i + 1) - 436.8f + w * 0.5f, 1e-3);
        EXPECT_GT(birds[i]->getNumberOfRunningActions(), 0u);
    }
}

}  // namespace
}  // namespace shelltest
