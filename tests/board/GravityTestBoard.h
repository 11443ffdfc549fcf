#pragma once
// Shared by the gravity and behaviour tests: a level scene whose turn driver
// is stopped, so each test calls the rule it checks and then steps frames, and
// the board read back as a picture in the notation of BoardPicture.h (ice
// birds are 1, 2 and 3).
#include <string>
#include <vector>

#include "BoardPicture.h"
#include "LevelHarness.h"
#include "engine/Director.h"
#include "fx/StarSprite.h"

namespace boardtest {

inline char cellChar(const StarSprite* cell) { return pictureChar(cell->getStarType(), cell->getColorIndex()); }

class StoppedLevel : public LevelHarness {
protected:
    // Builds the level, lets the board drop in and stops the turn driver.
    GameLayer* start(const std::string& levelText, bool instant = true, int level = 1) {
        GameLayer* game = build(levelText, level);
        if (!game) return nullptr;
        settle();
        game->unscheduleUpdate();
        engine::Director::getInstance()->setInstantEffects(instant);
        return game;
    }

    // Steps frames until no cell moves, explodes or acts any more (at most 20 s).
    void runUntilStill() {
        ASSERT_TRUE(driver.runUntil([this] { return layer->isStill(); }, 1200)) << "every effect ends";
    }

    // The bottom `rows` rows and `cols` columns of the board, top row first.
    std::vector<std::string> picture(int rows, int cols) const {
        std::vector<std::string> lines;
        for (int row = rows - 1; row >= 0; --row) {
            std::string line;
            for (int col = 0; col < cols; ++col) line += cellChar(layer->grids.board(row, col));
            lines.push_back(line);
        }
        return lines;
    }

    // Every cell's row and column agree with its place in the grid.
    void expectPlacesAgree() const {
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                EXPECT_EQ(layer->grids.board(row, col)->getRow(), row);
                EXPECT_EQ(layer->grids.board(row, col)->getCol(), col);
            }
        }
    }
};

}  // namespace boardtest
