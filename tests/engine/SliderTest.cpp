/*
 * Drives a slider with synthetic touches and direct setPercent calls, then checks that its value,
 * progress bar, ball position and callbacks agree. makeSlider wires two listeners that append to
 * the fixture's changes and ends, so a test builds the slider first, sends touches, and reads
 * those two members afterwards.
 */
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/ImageView.h"
#include "engine/Slider.h"

using namespace engine;

namespace {

class SliderTest : public EngineAssetTest {
protected:
    // A 120 x 48 track and fill from (0, 0), so x is 1.2 per cent.
    Slider* makeSlider() {
        Slider* slider = Slider::create();
        slider->loadBarTexture("button.png");
        slider->loadProgressBarTexture("button.png");
        slider->loadSlidBallTexture("button.png");
        slider->setAnchorPoint({0, 0});
        slider->setPosition(0, 0);
        scene->addChild(slider);
        slider->addPercentChangedListener([this](Slider*, float p) { changes.push_back(p); });
        // Other touch types leave ends alone, so an empty string means no touch was both taken and
        // finished.
        slider->addTouchEventListener([this](Ref*, Widget::TouchEventType t) {
            if (t == Widget::TouchEventType::ENDED) ends += "E";
            if (t == Widget::TouchEventType::CANCELED) ends += "x";
        });
        return slider;
    }
    void touch(EventTouch::EventCode code, Vec2 at) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(code, 0, at);
    }
    std::vector<float> changes;
    std::string ends;
};

TEST_F(SliderTest, ATouchMovesTheThumbAndADragCarriesItWithinTheEnds) {
    struct Case {
        const char* name;
        bool enabled;
        std::vector<Vec2> path;  // began, moves..., ended
        std::vector<float> changes;
        std::string ends;
    };
    // Dividing x by 1.2 gives the percent: 30 is 25, 90 is 75. The release point counts too, hence
    // 50 from "drag", but an unchanged value is not reported again, so "tap" lists 25 once.
    const Case cases[] = {
        {"tap", true, {{30, 10}, {30, 10}}, {25}, "E"},
        {"drag", true, {{30, 10}, {90, 20}, {60, 20}}, {25, 75, 50}, "E"},
        {"pastTheEnds", true, {{60, 10}, {500, 10}, {-40, 10}, {-40, 10}}, {50, 100, 0}, "x"},
        {"startsOutside", true, {{60, 100}, {90, 20}}, {}, ""},
        {"disabled", false, {{60, 10}, {90, 20}}, {}, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        // The fixture object outlives a row, so what the last row recorded must go.
        changes.clear();
        ends.clear();
        Slider* slider = makeSlider();
        slider->setEnabled(c.enabled);
        touch(EventTouch::EventCode::BEGAN, c.path.front());
        // A two-point path sends no MOVED at all.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) touch(EventTouch::EventCode::MOVED, c.path[i]);
        touch(EventTouch::EventCode::ENDED, c.path.back());
        EXPECT_EQ(changes, c.changes) << c.name;
        EXPECT_EQ(ends, c.ends) << c.name;
        const float percent = c.changes.empty() ? 0 : c.changes.back();
        EXPECT_FLOAT_EQ(slider->getPercent(), percent) << c.name;
        EXPECT_FLOAT_EQ(slider->getProgressBar()->getPercent(), percent) << c.name;
        EXPECT_FLOAT_EQ(slider->getSlidBall()->getPositionX(), 1.2f * percent) << c.name;
    }
}

TEST_F(SliderTest, SetPercentClampsAndDoesNotCallBack) {
    Slider* slider = makeSlider();
    // 250 is kept as 100, which puts the ball at 120, the track's right end.
    for (auto [given, kept] : {std::pair{40.0f, 40.0f}, std::pair{-5.0f, 0.0f}, std::pair{250.0f, 100.0f}}) {
        slider->setPercent(given);
        EXPECT_FLOAT_EQ(slider->getPercent(), kept);
        EXPECT_FLOAT_EQ(slider->getSlidBall()->getPositionX(), 1.2f * kept);
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(slider->getContentSize(), Size(120, 48)) << "the track sets the size";
}

}  // namespace
