#pragma once
// A level scene for tap tests: the board is built from a picture, the turn
// driver is stopped (so nothing refills or moves after a step) and the
// board is made idle by hand; taps go through the real touch handler.
#include <map>
#include <string>
#include <vector>

#include "LevelHarness.h"
#include "fx/StarSprite.h"

namespace boardtest {

constexpr int cellIndex(int row, int col) { return row * 9 + col; }

class TapHarness : public LevelHarness {
protected:
    void SetUp() override;

    // Null (with a test failure) when the level does not build.
    GameLayer* board(const std::vector<std::string>& picture, const std::vector<std::string>& members = {},
                     const std::map<int, std::string>& overrides = {}, int level = 7);
    // What the turn driver does between taps: playing, touches enabled and ready.
    void makeIdle();
    // A finger down on the centre of the cell; the handler's answer.
    bool tap(int row, int col);
    // Frames of 1/60 s until no explosion, emerging bridge or score flight is left.
    void playOut();
    // Seconds after now at which each listed cell of the main board turned
    // Empty, stepping 1 ms at a time for at most `limit` seconds.
    std::map<int, double> emptyTimes(const std::vector<int>& indices, double limit = 3);

    StarSprite* at(int row, int col) const { return layer->grids.board(row, col); }
    StarSprite* cover(int row, int col) const { return layer->grids.overlay(row, col); }
    int stat(AchievementStatsKey key) const {
        auto entry = layer->progress.ingameStats.find(key);
        return entry == layer->progress.ingameStats.end() ? 0 : entry->second;
    }
};

}  // namespace boardtest
