#pragma once
// A level attempt between two taps, whole: what the rules read of every cell,
// the turn, the progress, the props, the special blocks' bookkeeping, the
// tutorial and the random generators. GameLayer takes one on a settled board
// and plays on from one in a fresh scene exactly as it would have
// (docs/resume.md); the text form goes into the store.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "board/StarBehaviorManager.h"
#include "core/Enums.h"
#include "engine/Result.h"
#include "profile/Achievements.h"

struct LevelSnapshot {
    // Raised whenever the text form changes meaning; another version is not loaded.
    static constexpr int formatVersion = 1;

    struct Cell {
        StarType type = StarType::None;
        int colour = -1;
        int hitPoints = 0;
        int threshold = 0;
        bool selectable = false;
        bool passable = false;
        bool droppable = false;
        int inactiveSteps = -1;
        bool operator==(const Cell&) const = default;
    };

    int level = 0;
    std::string levelHash;  // levelFileHash of the level file it was played on
    int background = 0;

    std::array<Cell, 81> board{};
    std::array<Cell, 81> overlay{};
    std::vector<int> glued;  // positions whose glue still holds its cell, ascending

    // The turn.
    int stepCount = 0;
    int reshufflesWithoutStep = 0;
    // The end-of-step phases already run for the last step.
    bool rabbitPhaseDone = true;
    bool eaglePhaseDone = true;
    bool constraintsPhaseDone = true;
    bool hatcheryPending = false;
    bool unglueScheduled = false;
    bool fillVacantScheduled = false;
    float idleTimer = 0;
    float hintTimer = 0;
    // How far the goal and condition panels are into a swing (-1 for hanging
    // still): a panel that swings takes no new swing, and a new one draws its
    // direction from the rules' generator.
    double goalSwingElapsed = -1;
    double conditionSwingElapsed = -1;

    // The tutorial: steps still to show, the first released one, and whether
    // the running step's panel was up.
    int tutorialStepsLeft = 0;
    int tutorialStepReleased = -1;
    bool tutorialStepShown = false;

    // The progress of the attempt.
    int stepsLeft = 0;
    float timeLeft = 0;
    int lastWholeSecond = 0;
    std::map<GoalType, int> goalsRemaining;
    int score = 0;
    int pendingScore = 0;  // 0 on a settled board; kept so the record says so
    int starsEarned = 0;
    int continueCount = 0;
    bool continuedByVideo = false;
    std::map<AchievementStatsKey, int> ingameStats;
    float unreportedPlaySeconds = 0;

    // The props of the attempt.
    std::map<PropType, int> itemCounts;
    bool propsCharged = true;
    int tutorialPropPending = 0;
    bool tutorialPropGiven = false;

    StarBehaviorManager::Record behaviour;

    // Utils::randomStateText and StarSprite::colorGeneratorText.
    std::string randomState;
    std::string colourState;

    bool operator==(const LevelSnapshot&) const = default;
};

// One line of JSON.
std::string formatLevelSnapshot(const LevelSnapshot& snapshot);
// The reason when the text is not a snapshot of this version (damaged, cut
// short, written by another version of the game).
engine::Result<LevelSnapshot> parseLevelSnapshot(const std::string& text);
