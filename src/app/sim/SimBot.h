#pragma once
// The bots' choice of the next tap, read off the level's own group search.
#include <cstdint>
#include <random>
#include <string>

#include "board/CellSet.h"

class GameLayer;
class StarSprite;

class SimBot {
public:
    SimBot(std::string kind, std::uint32_t seed) : kind(std::move(kind)), random(seed) {}
    // A cell to tap, or nullptr when no tappable group of two or more is on
    // the board. greedy: the group whose cells score most as the search counts
    // them; largest: a member of the largest group; random: any group.
    // A tap the level took without making a step (a group of birds whose
    // explode thresholds or cages keep them all) changed nothing, so its
    // group is skipped until the next step changes the board.
    StarSprite* choose(GameLayer& layer);
    // What the best tap of the last choice scores, as the greedy bot counts
    // it, whichever tap the bot chose; 0 when it found none.
    int bestPoints() const { return best; }
    // The last choice is not played (a prop is used instead), so it says
    // nothing about whether the level takes that tap.
    void withdraw() { lastTap = nullptr; }

private:
    StarSprite* lastTap = nullptr;
    int best = 0;
    int lastTapStep = -1;
    CellSet refused;
    int refusedStep = -1;
    std::string kind;
    // The bot's own generator, so its choices never move the game's.
    std::mt19937 random;
};
