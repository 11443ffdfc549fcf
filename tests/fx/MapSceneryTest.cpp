// The map's scenery on a segment's "animationRoot", the side clouds, the
// background stars, the gold buttons' scroll and the achievement highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FxScene.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"

namespace {

using MapSceneryTest = fxtest::FxScene;

constexpr float sceneryFrameTime = 0.12f;

// Returns the frames in picture order so that tests can compare pointers. The fixed "_0" fits
// single digits only, which eight frames stay within.
std::vector<engine::SpriteFrame*> addSceneryFrames(const std::string& name) {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 8; ++i) frames.push_back(fxtest::addFrame(name + "_0" + std::to_string(i) + ".webp"));
    return frames;
}

TEST_F(MapSceneryTest, SegmentSceneryLoopsItsFramesMovesByTypeAndStopsWhenTheSegmentLeaves) {
    struct Case {
        int type;
        const char* scenery;
        float bob;  // highest rise seen
        bool rocks;
        bool loops;
    };
    // Types 2 and 4 also rise, by 8 and 6, and only type 4 tilts. Type 9 has no entry in the
    // format table, so its sprite must neither move nor change picture, even though frames of its
    // name exist.
    const Case cases[] = {
        {0, "haitanyi", 0, false, true}, {1, "huo", 0, false, true},  {2, "niaoyi", 8, false, true},
        {3, "xueren", 0, false, true},   {4, "chuan", 6, true, true}, {9, "xueren", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const std::vector<engine::SpriteFrame*> frames = addSceneryFrames(c.scenery);
        engine::Node* segment = engine::Node::create();
        engine::Node* root = engine::Node::create();
        root->setName("animationRoot");
        auto* sprite = engine::Sprite::create();
        sprite->setName(c.scenery);
        // The start height of 60 is subtracted from the readings below, so the rise is measured
        // from where the layout put the sprite.
        sprite->setPosition(50, 60);
        root->addChild(sprite);
        segment->addChild(root);
        scene->addChild(segment);

        AnimationManager::runMapAnimation(Utils::find(segment, "animationRoot"), c.type);
        std::vector<engine::SpriteFrame*> seen;
        float rise = 0, tilt = 0;
        // Sixteen readings cover two loops of eight frames. Each is taken half way through a
        // frame's 0.12 s, away from the moment the picture changes, so small rounding in the time
        // steps cannot shift a count.
        for (int frame = 0; frame < 2 * 8; ++frame) {
            run(sceneryFrameTime / 2, 0.01f);
            seen.push_back(sprite->getSpriteFrame());
            rise = std::max(rise, sprite->getPositionY() - 60);
            tilt = std::max(tilt, std::abs(sprite->getRotation()));
            EXPECT_FLOAT_EQ(sprite->getPositionX(), 50);
            run(sceneryFrameTime / 2, 0.01f);
        }
        for (engine::SpriteFrame* f : frames)
            EXPECT_EQ(std::count(seen.begin(), seen.end(), f), c.loops ? 2 : 0) << "each frame once per loop, two loops";
        EXPECT_NEAR(rise, c.bob, 0.3f);
        EXPECT_EQ(tilt > 1, c.rocks);

        // Removal would otherwise drop the scene's hold on the segment, and the sprite is still
        // read afterwards. The release at the end of the case balances this.
        segment->retain();
        segment->removeFromParent();
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << "leaving the map stops its scenery";
        engine::SpriteFrame* shown = sprite->getSpriteFrame();
        run(1);
        EXPECT_EQ(sprite->getSpriteFrame(), shown);
        segment->release();
    }
}

TEST_F(MapSceneryTest, EachSpriteOfASegmentTakesItsGroupsLoopInOrderOutOfStep) {
    // Type 2's three birds: the table's formats in order, each loop from its own frame.
    const std::vector<std::vector<engine::SpriteFrame*>> frames = {addSceneryFrames("niaoyi"), addSceneryFrames("niaoer"),
                                                                   addSceneryFrames("niaosan")};
    engine::Node* root = engine::Node::create();
    std::vector<engine::Sprite*> birds;
    // None of these names match a picture format, so the loops have to be handed out by child
    // order. The fourth has no loop left in a group of three.
    for (const char* name : {"first", "second", "third", "extra"}) {
        birds.push_back(engine::Sprite::create());
        birds.back()->setName(name);
        root->addChild(birds.back());
    }
    scene->addChild(root);
    AnimationManager::runMapAnimation(root, 2);
    run(0.01f);
    struct Case {
        std::size_t bird;
        std::size_t loop;
        std::size_t firstFrame;
    };
    // Each sprite starts three frames after the one before it: indexes 0, 3 and 6, which are
    // pictures 01, 04 and 07. The birds therefore do not flap in step.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 3}, Case{2, 2, 6}}) {
        EXPECT_EQ(birds[c.bird]->getSpriteFrame(), frames[c.loop][c.firstFrame]) << birds[c.bird]->getName();
    }
    EXPECT_EQ(birds[3]->getSpriteFrame(), nullptr) << "a sprite beyond the group's loops stays as it is";
    EXPECT_EQ(AnimationManager::mapAnimationFormat.size(), 5u);
}

TEST_F(MapSceneryTest, SceneryWithoutFramesStillMovesAndReportsWhatIsMissing) {
    engine::Node* root = engine::Node::create();
    auto* boat = engine::Sprite::create();
    // No frames were registered under the boat formats, and the fixture cleared the report, so an
    // entry in it must come from this call.
    boat->setName("nosuchboat");
    root->addChild(boat);
    scene->addChild(root);
    AnimationManager::runMapAnimation(root, 4);
    EXPECT_FALSE(engine::AssetReport::missingList().empty());
    // Long enough to catch the boat above its start height of 0.
    run(0.6f);
    EXPECT_GT(boat->getPositionY(), 0) << "the boat bobs even without its pictures";
}

TEST_F(MapSceneryTest, SideCloudsSwayInFromTheirEdgesAndBackAndAreNotDuplicated) {
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    AnimationManager::runSideCloudsAnimation(layer);
    AnimationManager::runSideCloudsAnimation(layer);
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    const float width = engine::Director::getInstance()->getWinSize().width;
    struct Case {
        const char* name;
        float edge;
        float inward;  // sign of the sway
        float period;
    };
    // The sign lets one check serve both sides, since movement into the screen is positive after
    // multiplying. Rows must stay sorted by period: the clock runs on through them to 4, 5 and 6
    // s, and a shorter period later would ask for time already past.
    const Case cases[] = {{"sideCloud1", 0, 1, 8}, {"sideCloud2", width, -1, 10}, {"sideCloud3", 0, 1, 12}};
    float elapsed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* cloud = layer->getChildByName(c.name);
        ASSERT_NE(cloud, nullptr);
        EXPECT_LT((cloud->getAnchorPoint().x - 0.5f) * c.inward, 0) << "hangs over its own edge";
        run(c.period / 2 - elapsed);
        elapsed = c.period / 2;
        EXPECT_GT((cloud->getPositionX() - c.edge) * c.inward, 20) << "halfway in";
    }
    engine::Node* first = layer->getChildByName("sideCloud1");
    // The loop stopped at 6 s, so two more seconds complete the first cloud's 8 s period.
    run(8 - elapsed);
    EXPECT_NEAR(first->getPositionX(), 0, 0.05f) << "back at its edge after a period";
}

TEST_F(MapSceneryTest, BackgroundStarsTurnAndGlitterAndRestartCleanly) {
    auto* stars = engine::Sprite::create();
    scene->addChild(stars);
    AnimationManager::runBackgroundStarsAnimation(stars);
    AnimationManager::runBackgroundStarsAnimation(stars);
    // One action turns the sprite and one changes its opacity; a restart that stacked would leave
    // four.
    EXPECT_EQ(stars->getNumberOfRunningActions(), 2u);
    // Dim at 0.75 s and bright again at 1.5 s. The last run brings the total to 5 s for the
    // rotation check.
    run(0.75f);
    EXPECT_LT(stars->getOpacity(), 170);
    run(0.75f);
    EXPECT_GT(stars->getOpacity(), 250);
    run(3.5f);
    EXPECT_NEAR(std::fmod(stars->getRotation(), 360.0f), 90, 0.5f) << "a quarter turn in five seconds";
}

TEST_F(MapSceneryTest, AchievementHighlightTurnsTheLightBreathesAndSwaysTheLogo) {
    engine::Node* logo = engine::Node::create();
    engine::Node* light = engine::Node::create();
    light->setScale(0.7f);
    scene->addChild(logo);
    scene->addChild(light);
    AnimationManager::applyAchievementHighlightEffect(logo, light);
    // Letting the effect run first means the restart meets nodes already turned, dimmed and
    // tilted, not ones at rest.
    run(2);
    AnimationManager::applyAchievementHighlightEffect(logo, light);
    EXPECT_EQ(light->getNumberOfRunningActions(), 2u) << "a restart replaces, never stacks";
    EXPECT_EQ(logo->getNumberOfRunningActions(), 1u);
    // Taken after the restart, so the 150 steps of 0.02 s are measured alone: 3 s of a 6 s turn is
    // 180 degrees.
    const float turned = light->getRotation();
    float lowest = 255, widest = 0;
    for (int i = 0; i < 150; ++i) {
        run(0.02f);
        lowest = std::min<float>(lowest, light->getOpacity());
        widest = std::max(widest, std::abs(logo->getRotation()));
    }
    EXPECT_NEAR(light->getRotation() - turned, 180, 0.5f) << "a turn every six seconds";
    EXPECT_LT(lowest, 200);
    EXPECT_GT(widest, 2);
    // The sway stays within 4 degrees to either side; the extra 0.01 allows for float rounding.
    EXPECT_LE(widest, 4.01f);
    EXPECT_FLOAT_EQ(light->getScaleX(), 0.7f) << "the layout's scale is kept";

    // Either node may be absent. Nothing is checked afterwards, as the calls only have to return.
    AnimationManager::applyAchievementHighlightEffect(nullptr, light);
    AnimationManager::applyAchievementHighlightEffect(logo, nullptr);
}

}  // namespace
