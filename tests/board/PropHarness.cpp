/*
 * Stocks the profile, builds a level from a drawn board and turns props and cells into touch
 * events sent through the director's dispatcher. Gestures are made of down, move and up, which
 * share the finger's last point, so a lift ends where the finger was last put. Apart from start,
 * the helpers that aim or read the level need a level already in layer.
 */
#include "PropHarness.h"

#include "BoardPicture.h"
#include "core/GlobalPropTables.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"

namespace boardtest {

GameLayer* PropHarness::start(const std::vector<std::string>& picture, const std::map<PropType, int>& items,
                              const std::map<int, std::string>& overrides, int level, const std::string& rates) {
    for (const auto& [prop, count] : items) UserZindo::inst()->addItem(prop, count, true);
    // A 5 by 5 board without refills holds at most 25 birds, so a goal of 60 reds cannot end the
    // level in mid-test.
    const std::vector<std::string> members = {"\"Goal\": {\"red\": 60}", "\"condition\": {\"steps\": 20}",
                                              "\"stars\": [10, 20, 30]", "\"rate\": " + rates};
    return play(levelJson(picture, members, overrides), level);
}

engine::Vec2 PropHarness::buttonPoint(PropType prop) const {
    const engine::Rect area = layer->getTargetRect(Global::PropNamePrefix.at(prop) + "Node");
    return {area.getMidX(), area.getMidY()};
}

namespace {

void dispatch(engine::EventTouch::EventCode code, const engine::Vec2& point) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(code, 0, point);
}

}  // namespace

void PropHarness::down(const engine::Vec2& point) {
    // The level takes a new touch only after a frame has found it idle.
    runFrames(1);
    finger = point;
    dispatch(engine::EventTouch::EventCode::BEGAN, point);
}

void PropHarness::move(const engine::Vec2& point) {
    finger = point;
    dispatch(engine::EventTouch::EventCode::MOVED, point);
}

void PropHarness::up() { dispatch(engine::EventTouch::EventCode::ENDED, finger); }

void PropHarness::press(PropType prop) {
    down(buttonPoint(prop));
    up();
}

// The prop must not be chosen already: pressing the button of the selected prop puts it down, and
// the touch on the cell would then be a plain tap.
void PropHarness::useOn(PropType prop, int row, int col) {
    press(prop);
    down(cellPoint(row, col));
    up();
}

std::set<int> PropHarness::preview() const {
    std::set<int> cells;
    for (const StarSprite* cell : layer->props.previewStars) cells.insert(cell->getRow() * 9 + cell->getCol());
    return cells;
}

int PropHarness::owned(PropType prop) const { return UserZindo::inst()->countItem(prop); }

std::string PropHarness::countLabel(PropType prop) const {
    // A missing label yields a text that equals no number, so the comparison fails readably
    // instead of dereferencing null.
    auto* label = Utils::find<engine::Label>(layer, Global::PropNamePrefix.at(prop) + "Number");
    return label ? label->getString() : "<no label>";
}

}  // namespace boardtest
