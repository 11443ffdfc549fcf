#pragma once
// The level's state record in named parts. One GameLayer holds one of each;
// the rules read and write them directly, code outside the level asks
// GameLayer's accessors instead.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/BoardCensus.h"
#include "board/CellSet.h"
#include "board/GameLayerGravityRoute.h"
#include "board/GameState.h"
#include "core/Enums.h"
#include "core/Grid2D.h"
#include "engine/Action.h"
#include "engine/Types.h"
#include "fx/CellArmaturePool.h"
#include "profile/Achievements.h"

namespace engine {
class Armature;
class Label;
class LayerColor;
class LoadingBar;
class Node;
class Sprite;
}  // namespace engine

class StarSprite;

// The board's cells and what the rules keep per position. The grids hold
// the level's cells, which the layer's node tree owns.
struct BoardGrids {
    // 0: emptied cells refill from the spawner columns and a dead board is
    // reshuffled; 1: no column has a spawner, vacant columns close up
    // sideways and a dead board is lost.
    int boardMode = 0;
    Grid2D<StarSprite*> board{9, 9};                         // birds and blocks
    Grid2D<StarSprite*> overlay{9, 9};                       // covers over them (cages, crowns, ...); Empty where none
    Grid2D<StarSprite*> gluedStars{9, 9};                    // the glued main cells, null elsewhere
    std::vector<int> spawnerRows = std::vector<int>(9, -1);  // per column: the row it spawns into, -1 for none
    std::vector<int> refillColumnData = std::vector<int>(9, 0);  // per column: cells spawned in this refill
    int numColors = 0;                                           // colours the level generates
    // Only wooden birds switch, and only owls make new ones: a level that starts
    // with neither gets no wood-switch effects.
    bool woodSwitchesPossible = false;
};

// A refill's route tables, kept so that a refill allocates nothing; each
// refill rebuilds every entry.
struct RefillTables {
    RouteGrid pullMatrix{BoardWidth, BoardHeight};
    RouteGrid shiftMatrix{BoardWidth, BoardHeight};
    Grid2D<int> pullCost{BoardWidth, BoardHeight, NoRouteCost};
    Grid2D<int> shiftCost{BoardWidth, BoardHeight, NoRouteCost};
    std::array<std::vector<int>, BoardHeight> columnOrders;
    // Route-table positions computed since it was last reset (the refill benchmark reads it).
    long cellVisits = 0;
};

// The last group search and what the finger may select. The maps are keyed
// by cell index (row * 9 + col), iterate in index order and hold the last
// search until the next reset.
struct SearchState {
    CellMap<int> neighbors;          // cell to depth
    CellMap<CellSet> neighborhoods;  // sub-group origin to its members
    CellMap<int> originOf;           // member to its sub-group origin
    CellMap<CellSet> bridgeTargets;  // expanded bridge to the origins it started
    CellMap<int> bridgeOfOrigin;     // origin started across a bridge to that bridge
    CellMap<int> comboCnt;           // depth to cells at that depth; a depth stays below 81
    CellSet largestNeighborhoodStars;
    // The groups getLargestNeighborhood ranks, kept while the board stays the same.
    BoardCensus census;
    // The cells and prop buttons a tutorial step or an armed prop lets the finger reach.
    CellSet selectableHighlights;
    std::set<PropType> selectableProps;
};

// Running effects, one counter per kind: the effect's starter raises it and
// its end callback lowers it. The turn driver waits on them; nothing blocks.
struct EffectCounters {
    int boardEntryAnims = 0;  // board build-up (drop-in) animations
    int movingStars = 0;      // cells falling or sliding
    int explosions = 0;       // explosions, wood switches included
    int behaviourAnims = 0;   // behaviour, emerge, colour-switch and hatch animations
    int recolourAnims = 0;    // a dead board's colour reshuffle
    int goalFlights = 0;      // goal sprites flying to the goal panel

    // Effects that move, clear or recolour cells; goal flights do not hold the board's touch.
    bool cellEffectsRunning() const {
        return boardEntryAnims > 0 || movingStars > 0 || explosions > 0 || behaviourAnims > 0 || recolourAnims > 0;
    }
    bool anyRunning() const { return cellEffectsRunning() || goalFlights > 0; }
};

// The step in progress and the turn driver's phases after it.
struct TurnState {
    GameState gameState = GameState::Intro;
    int stepCount = 0;                 // steps made in this attempt
    int lastSeenStepCount = 0;         // stepCount as the turn driver last saw it
    StarSprite* targetStar = nullptr;  // the cell a step or a prop starts from
    StarSprite* touchedStar = nullptr;
    // Sub-group origins of the tap being resolved, with their sizes: only they
    // may leave a bridge, not cells that other removals (props, eagles) find there.
    CellMap<int> tapOrigins;
    CellMap<int> starScores;   // points of each cell of the current removal
    bool stepResolved = true;  // every explosion of the current step has ended
    // End-of-step phases already run for the current step, one per frame.
    bool rabbitPhaseDone = true;
    bool eaglePhaseDone = true;
    bool constraintsPhaseDone = false;
    bool hatcheryPending = false;
    bool touchEnabled = false;   // taps are accepted
    bool touchReady = true;      // set on idle frames, cleared when a touch begins
    bool refillPending = false;  // a refill runs (an egg dropped)
    bool unglueScheduled = false;
    bool fillVacantScheduled = false;
    // Reshuffles of a dead board since the last step; a board still dead
    // after GameLayer::maxReshufflesWithoutStep of them is lost.
    int reshufflesWithoutStep = 0;
    int tutorialStepsLeft = 0;      // tutorial dialogs still to show; above 0 a tutorial runs
    int tutorialStepReleased = -1;  // the first step that had to be released (no cell could take its tap), -1 for none
    int tutorialFingerCell = -1;    // the cell the running step's finger points at, -1 for none
    float idleTimer = 0;        // since the last idle animation
    float hintTimer = 0;        // since the last step
    bool lossAnimationRunning = false;
    bool outcomeRecorded = false;  // the outcome is in the profile and its dialog open
    // A resumed attempt: the frames of its drop-in and the first after it run
    // no rule, so the first tap finds the board as it was saved.
    bool resumeHeld = false;
    // How far the goal and condition panels were into a swing at the save
    // (-1 for still), taken up again once the resumed board takes taps.
    double resumedGoalSwing = -1;
    double resumedConditionSwing = -1;
    // The attempt was saved at this idle point (with this many tutorial steps left).
    bool attemptSaved = false;
    int savedTutorialStepsLeft = 0;
    // Records the win and opens the victory dialog; kept so that it can run again.
    std::function<void()> victoryContinuation;
};

// The level played, its limit, its goals, the score and the stars: how far the attempt has come.
struct Progress {
    int levelId = 0;
    ConditionType conditionType = ConditionType::Steps;
    int stepsLeft = 999;   // -1 in a timed level
    float timeLeft = 0;    // seconds; -1 in a step level
    int tickSoundId = -1;  // the countdown tick now playing
    int lastWholeSecond = 0;
    std::map<GoalType, int> goalsRemaining;  // may fall below 0
    bool goalsComplete = false;
    int score = 0;
    // Points earned whose score particles have not landed yet; they move into score as they land.
    int pendingScore = 0;
    std::vector<int> starThresholds = std::vector<int>(3, 0);
    int starsEarned = 0;
    int starsAtCompletion = 0;  // starsEarned when the goals were met
    int bonusCount = 0;         // bonus bombs still to drop
    // True from the start, so that bonus time waits for its first wave.
    bool bonusWaveRunning = true;
    int continueCount = 0;  // continues and retries, for the retry statistic
    bool continuedByVideo = false;
    std::map<RewardType, int> levelRewards;
    bool starsImproved = false;  // the win raised the level's best star count
    std::map<AchievementStatsKey, int> ingameStats;
    // Time in the level not yet counted in StatPlaySeconds (less than a second once reported).
    float unreportedPlaySeconds = 0;
};

// The prop panel and the prop in hand.
struct PropState {
    std::map<PropType, int> itemCounts;     // uses left in this attempt
    int propSelected = 0;                   // the prop (as int) that waits for its target, 0 for none
    bool propArmed = false;                 // the next board touch aims the selected prop
    StarSprite* previewStar = nullptr;      // where the armed prop aims
    std::vector<StarSprite*> previewStars;  // the cells it would hit
    std::vector<engine::RefPtr<engine::Action>> previewActions;  // kept alive until stopped
    bool propsCharged = true;        // a use is taken from the profile's items, not a free tutorial prop
    int tutorialPropPending = 0;     // the free prop handed out on this tutorial level and not used yet
    bool tutorialPropGiven = false;  // once per attempt
};

// The level's layout tree, where the board sits, and what the panels last showed.
struct SceneNodes {
    engine::Node* rootNode = nullptr;  // the loaded layout; dialogs open over it
    engine::Node* boardNode = nullptr;
    engine::Node* effectNode = nullptr;
    engine::Node* upperEffectNode = nullptr;
    engine::Node* lowerNode = nullptr;
    engine::Node* bannerNode = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* conditionLabel = nullptr;
    std::vector<engine::LoadingBar*> starBars;
    std::map<GoalType, int> goalSlots;               // goal to its place in the goal panel, from 1
    std::map<GoalType, std::string> goalNodeNames;   // goal to its node under the top panel
    std::vector<engine::LayerColor*> dimmingLayers;  // while a tutorial step or a prop target is highlighted
    float boardOriginX = 0;
    float boardOriginY = 0;
    engine::Vec2 boardCenter;
    engine::Size winSize;
    int shownScore = -1;
    int shownSteps = -1;
    // The whole seconds and the text the clock showed when the turn driver last set it.
    int shownClockSeconds = -1;
    std::string shownClockText;
};

// What each board position draws besides its cells.
struct CellDrawing {
    Grid2D<engine::Sprite*> glueSprites{9, 9};
    Grid2D<engine::Sprite*> cloudSprites{9, 9};
    Grid2D<engine::Sprite*> foregroundSprites{9, 9};
    Grid2D<engine::Sprite*> cellSprites{9, 9};
    Grid2D<engine::Sprite*> goalEffectSprites{9, 9};
    Grid2D<engine::Armature*> woodEffects{9, 9};
    std::map<int, engine::Armature*> featherCrownEffects;  // by cell index
    // The board cells' spare armatures, shared so that a bird born anywhere can
    // show the armature of one that went off.
    std::shared_ptr<CellArmaturePool> cellArmaturePool = std::make_shared<CellArmaturePool>();
    // The hidden grass cells under the top panel's leaf spawners, in spawner order.
    std::array<StarSprite*, 3> leafEmitters{};
};
