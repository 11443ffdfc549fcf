#pragma once
// Static tables of the level scene. GameLayer derives from GameLayerTables, so they read as
// GameLayer::boardpiecePrefix, GameLayer::idleAnimationChance and so on, while the data stays
// with the other tables of the game.
#include <array>
#include <map>
#include <string>

#include "core/Enums.h"

struct GameLayerTables {
    // Board piece frames: prefix + two-digit piece + ".webp", "bian" where the board has no cell.
    static inline const std::string boardpiecePrefix = "di";
    static inline const std::string nostarpiecePrefix = "bian";
    static inline const std::string boardForeground = "boardpiece.webp";
    // Name of the tutorial dialog node, so a tap can find and remove it.
    static inline const std::string tutorialDialogName = "tutorialDialog";

    // Chinese numerals for level names, indexed by digit; a zero digit is left unwritten.
    static inline const std::array<std::string, 10> cnDigit = {
        "", "一", "二", "三", "四", "五", "六", "七", "八", "九",
    };
    static inline const std::string cnTen = "十";
    static inline const std::string cnHundred = "百";

    // Chance that a cell of a type plays its idle animation when the board idles;
    // None, Empty and Hatchery are never asked.
    static const std::map<StarType, float> idleAnimationChance;
};
