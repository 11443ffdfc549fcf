/*
 * Turns a level's status into the text and records that describe a run. The result word comes from
 * resultOf throughout, so the run line, the dump and the outcome record agree on it. Both JSON
 * writers build one line in a string stream and end it with a newline. levelDump reads the live
 * layer, while the others work from a status the caller took, with the frame count passed beside
 * it.
 */
#include "app/driver/LevelReport.h"

#include <cstdio>
#include <sstream>

#include "core/GlobalPropTables.h"
#include "fx/StarSprite.h"

const char* resultOf(GameLayer::Outcome outcome) {
    switch (outcome) {
        case GameLayer::Outcome::Won: return "won";
        case GameLayer::Outcome::Lost: return "lost";
        case GameLayer::Outcome::Playing: break;
    }
    return "playing";
}

std::string runLine(int level, std::uint32_t seed, const std::string& player, const GameLayer::Status& status,
                    long frames) {
    std::ostringstream out;
    out << "{\"level\":" << level << ",\"seed\":" << seed << ",\"bot\":\"" << player << "\",\"result\":\""
        << resultOf(status.outcome) << "\",\"stars\":" << status.stars << ",\"score\":" << status.score
        << ",\"steps\":" << status.stepCount << ",\"frames\":" << frames << "}\n";
    return out.str();
}

// The braces fill ReplayOutcome by position: result, stars, score, steps, frames. Three of these
// are ints in a row, so a swapped pair would still compile.
ReplayOutcome outcomeOf(const GameLayer::Status& status, long frames) {
    return {resultOf(status.outcome), status.stars, status.score, status.stepCount, frames};
}

std::string levelDump(const GameLayer& layer) {
    const GameLayer::Status status = layer.status();
    std::ostringstream out;
    out << "{\"result\":\"" << resultOf(status.outcome) << "\",\"stars\":" << status.stars
        << ",\"score\":" << status.score << ",\"pendingScore\":" << status.pendingScore
        << ",\"stepsLeft\":" << status.stepsLeft << ",\"stepCount\":" << status.stepCount
        << ",\"timeLeft\":" << status.timeLeft << ",\"gameState\":" << static_cast<int>(status.gameState)
        << ",\"goalsRemaining\":{";
    // A comma goes before each pair but the first, as JSON allows none after the last; with no
    // goals the object is {}.
    bool first = true;
    for (const auto& [goal, count] : status.goalsRemaining) {
        out << (first ? "" : ",") << "\"" << Global::goalToStr(goal) << "\":" << count;
        first = false;
    }
    out << "},\"itemCounts\":{";
    // Set again for the second object, which would otherwise open with a comma.
    first = true;
    for (const auto& [prop, count] : status.itemCounts) {
        out << (first ? "" : ",") << "\"" << Global::propToStr(prop) << "\":" << count;
        first = false;
    }
    out << "}";
    for (const bool covers : {false, true}) {
        out << ",\"" << (covers ? "overlay" : "board") << "\":[";
        for (int index = 0; index < BoardCells; ++index) {
            const StarSprite* cell = covers ? layer.coverAt(index) : layer.cellAt(index);
            out << (index ? "," : "") << "{\"type\":" << static_cast<int>(cell->getStarType())
                << ",\"color\":" << cell->getColorIndex() << ",\"hp\":" << cell->getHitPoints() << "}";
        }
        out << "]";
    }
    out << "}\n";
    return out.str();
}
