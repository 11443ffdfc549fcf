#pragma once
// A level played headless with props in hand: buttons of the bottom panel are
// pressed at their centres and the board is touched at cell centres, through
// the level's touch listener, as a finger would.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TapHarness.h"  // cellIndex
#include "TurnHarness.h"
#include "core/Enums.h"
#include "fx/StarSprite.h"

namespace boardtest {

class PropHarness : public TurnHarness {
protected:
    // The profile holds `items` before the level is built; null with a test failure if play does not start.
    GameLayer* start(const std::vector<std::string>& picture, const std::map<PropType, int>& items = {},
                     const std::map<int, std::string>& overrides = {}, int level = 7,
                     const std::string& rates = "[1, 1, 1, 1, 1]");

    engine::Vec2 buttonPoint(PropType prop) const;
    engine::Vec2 cellPoint(int row, int col) const { return layer->positionOfItem(row, col); }
    void down(const engine::Vec2& point);
    void move(const engine::Vec2& point);
    void up();
    // A tap on the prop's button: chosen, then armed.
    void press(PropType prop);
    // Press the button, then touch and lift at the cell.
    void useOn(PropType prop, int row, int col);

    // The previewed cells as indices (row * 9 + col).
    std::set<int> preview() const;
    int owned(PropType prop) const;
    std::string countLabel(PropType prop) const;

private:
    engine::Vec2 finger;
};

}  // namespace boardtest
