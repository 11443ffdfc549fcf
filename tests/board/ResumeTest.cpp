// A level saved at an idle point and played on in a fresh scene, after the
// generators were moved on as a new process would have them, plays the same
// taps to the same board as the level that was never interrupted.
#include <gtest/gtest.h>

#include "TurnHarness.h"
#include "app/driver/LevelReport.h"
#include "board/LevelSnapshot.h"
#include "core/Random.h"
#include "engine/Director.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"

namespace boardtest {
namespace {

struct Case {
    int level;
    const char* shows;  // what the sample level is in it for
    bool tutorial = false;
    bool realEffects = false;
    int stepsBeforeSave = 3;
    const char* suffix = "";  // tells apart two cases of one level
    bool savedMidSwing = false;  // the save meets the goal panel still swinging
};

void PrintTo(const Case& c, std::ostream* out) { *out << "level " << c.level << " (" << c.shows << ")"; }

// The i-th cell of a sweep row by row from the bottom left, round and round:
// whatever the cells hold, some taps make steps.
TapEntry sweepCell(int i) { return parseTapList(std::to_string(i / 9 % 9) + "," + std::to_string(i % 9))->front(); }

// Taps sweep cells from `next` on, first closing a tutorial panel that offers
// its button, until `steps` more steps were made or `count` cells were tapped;
// the index after the last cell tapped. Every choice reads the level only, so
// two runs of the same level make the same ones.
// `firstSaved` gets what the store holds right after the first cell's touch.
int playSweep(LevelDriver& driver, GameLayer*& layer, int next, int count, int steps,
              std::string* firstSaved = nullptr) {
    const int goal = layer->status().stepCount + steps;
    const std::vector<TapEntry> close = *parseTapList("press:exitButton");
    for (int tapped = 0; tapped < count && layer->status().stepCount < goal && !layer->outcomeShown(); ++tapped) {
        if (!driver.play({sweepCell(next)}, 200000)) break;
        if (firstSaved && tapped == 0) *firstSaved = UserZindo::inst()->levelAttempt();
        if (engine::Node* button = Utils::find(layer->root(), "exitButton"); button && button->isVisibleInTree())
            if (!driver.play(close, 200000)) break;
        ++next;
    }
    return next;
}

// Where two snapshots part, as a few characters of each text.
std::string difference(const LevelSnapshot& a, const LevelSnapshot& b) {
    const std::string x = formatLevelSnapshot(a), y = formatLevelSnapshot(b);
    std::size_t at = 0;
    while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
    const std::size_t from = at < 60 ? 0 : at - 60;
    return "at " + std::to_string(at) + ":\n  " + x.substr(from, 120) + "\n  " + y.substr(from, 120);
}

class ResumeHarness : public TurnHarness {
protected:
    void SetUp() override {
        TurnHarness::SetUp();
        GameLayer::keepAttempts(true);
    }
    void TearDown() override {
        GameLayer::keepAttempts(false);
        TurnHarness::TearDown();
    }

    // A fresh director, and generators wherever another process would have them.
    void restartProcess(bool instant) {
        engine::Director::resetInstance();
        engine::Director::getInstance()->setInstantEffects(instant);
        Utils::seedRandState(424242);
        StarSprite::seedColorGenerator(171717);
        Utils::randBool();
    }
};

class ResumeRoundTrip : public ResumeHarness, public ::testing::WithParamInterface<Case> {};

TEST_P(ResumeRoundTrip, TheSameTapsGiveTheSameLevel) {
    const Case& c = GetParam();
    if (c.tutorial) UserZindo::inst()->setTutorialLevel(0, true);
    engine::Director::getInstance()->setInstantEffects(!c.realEffects);
    ASSERT_TRUE(run(GameLayer::createScene(c.level, 2)));
    // Saved at the idle point after the third step, and played on from there at once.
    const int next = playSweep(driver, layer, 0, 200, c.stepsBeforeSave);
    ASSERT_TRUE(driver.settle(*layer, 200000));
    ASSERT_TRUE(layer->waitingForTap()) << "the level ended before it was saved: " << levelDump(*layer).substr(0, 200);
    auto now = layer->takeSnapshot();
    ASSERT_TRUE(now) << now.error();
    // The next touch saves the idle point before it is handled, if the frame's start has not.
    std::string saved;
    playSweep(driver, layer, next, 40, 1000, &saved);
    auto stored = parseLevelSnapshot(saved);
    ASSERT_TRUE(stored) << stored.error();
    EXPECT_TRUE(*stored == *now) << "the store holds the level as it came to rest " << difference(*stored, *now);
    if (c.tutorial) {
        EXPECT_GT(stored->tutorialStepsLeft, 0);
    }
    if (c.savedMidSwing) {
        EXPECT_GE(stored->goalSwingElapsed, 0) << "the goal panel hung still at the save";
    }

    ASSERT_TRUE(driver.settle(*layer, 200000));
    const std::string uninterrupted = levelDump(*layer);
    auto uninterruptedEnd = layer->takeSnapshot();

    restartProcess(!c.realEffects);
    ASSERT_TRUE(run(GameLayer::createResumedScene(*stored)));
    LevelDriver resumed(LevelDriver::stepDirector, "test");
    ASSERT_TRUE(resumed.runUntil([this] { return layer->waitingForTap(); }, 20000));
    auto restored = layer->takeSnapshot();
    ASSERT_TRUE(restored) << restored.error();
    EXPECT_TRUE(*restored == *stored) << "the resumed level is the saved one " << difference(*restored, *stored);
    playSweep(resumed, layer, next, 40, 1000);
    ASSERT_TRUE(resumed.settle(*layer, 200000));
    EXPECT_EQ(levelDump(*layer), uninterrupted);
    auto resumedEnd = layer->takeSnapshot();
    // Settled and waiting, the whole state (generators included) is compared as well.
    ASSERT_EQ(resumedEnd.ok(), uninterruptedEnd.ok());
    if (resumedEnd) {
        EXPECT_TRUE(*resumedEnd == *uninterruptedEnd) << "the whole state " << difference(*resumedEnd, *uninterruptedEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SampleLevels, ResumeRoundTrip,
    ::testing::Values(Case{1, "first tutorial", true, false, 1}, Case{6, "the three bridges"}, Case{16, "cages, glue"},
                      Case{27, "grass, eggs", false, false, 1}, Case{32, "eggs, cages, the clock", false, true},
                      Case{60, "hatchery, snow blocks, the clock"}, Case{81, "eagles, new cages"},
                      Case{106, "jumpers, a tutorial", true, false, 1}, Case{131, "feather crowns"},
                      Case{146, "the three ice birds", false, true}, Case{171, "owls"},
                      Case{174, "owls, wooden birds"}, Case{191, "clouds"},
                      Case{60, "a goal landing on the goal panel still swinging at the save", false, true, 3,
                           "Swinging", true}),
    [](const ::testing::TestParamInfo<Case>& info) { return "level" + std::to_string(info.param.level) + info.param.suffix; });

TEST_F(ResumeHarness, NoSaveMidStep) {
    ASSERT_TRUE(run(GameLayer::createScene(2, 0)));
    ASSERT_TRUE(driver.runUntil([this] { return layer->waitingForTap(); }, 20000));
    engine::Director::getInstance()->setInstantEffects(false);
    for (int i = 0; i < 81 && layer->status().stepCount == 0; ++i) {
        driver.runUntil([this] { return layer->waitingForTap(); }, 100);
        LevelDriver::touchCell(*layer, sweepCell(i).row, sweepCell(i).col);
    }
    ASSERT_EQ(layer->status().stepCount, 1) << "no tap made a step";
    // The tap saved the idle point it was made on.
    const std::string atIdle = UserZindo::inst()->levelAttempt();
    auto saved = parseLevelSnapshot(atIdle);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->stepCount, 0);
    // Every frame of the step: the cascade is never saved, and the store keeps the last idle point.
    for (int frame = 0; frame < 20000 && !layer->waitingForTap(); ++frame) {
        auto snapshot = layer->takeSnapshot();
        ASSERT_FALSE(snapshot) << "frame " << frame;
        EXPECT_EQ(snapshot.error(), "the level is not settled and waiting for a tap");
        ASSERT_TRUE(UserZindo::inst()->levelAttempt() == atIdle) << "frame " << frame;
        driver.step();
    }
    ASSERT_TRUE(layer->waitingForTap());
    driver.step();
    auto next = parseLevelSnapshot(UserZindo::inst()->levelAttempt());
    ASSERT_TRUE(next) << next.error();
    EXPECT_EQ(next->stepCount, 1) << "the next idle point is saved";
}

}  // namespace
}  // namespace boardtest
