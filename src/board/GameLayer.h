#pragma once
// The level scene. One GameLayer lives for one attempt at a level; its state
// record's parts are described in GameLayerState.h, and docs/board.md tells
// which file holds each rule.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/BoardCensus.h"
#include "board/CellSet.h"
#include "board/GameLayerGravityRoute.h"
#include "board/GameLayerState.h"
#include "board/GameState.h"
#include "board/HitOutcome.h"
#include "board/StarBehaviorManager.h"
#include "core/Enums.h"
#include "core/GlobalGameLayerTables.h"
#include "core/Grid2D.h"
#include "engine/ActionDelayedCall.h"
#include "engine/Layer.h"
#include "engine/Result.h"
#include "engine/Types.h"
#include "level/LevelManager.h"

namespace engine {
class Scene;
class Event;
class Touch;
class SpriteFrame;
}  // namespace engine

class StarSprite;
class TutorialDialog;
struct TutorialData;
struct TutorialScript;
struct LevelSnapshot;

class GameLayer : public engine::Layer, public GameLayerTables {
public:
    // A scene holding a new GameLayer built for the level, or the reason the
    // level cannot be played (its file failed to load); as initGame, `resume`
    // plays on from a snapshot (createResumedScene checks it first).
    static engine::Result<engine::Scene*> createScene(int level, int background,
                                                      const LevelSnapshot* resume = nullptr);

    GameLayer() = default;
    ~GameLayer() override = default;

    // With `resume`, the level plays on from that snapshot instead of starting.
    engine::Status initGame(int level, int background, const LevelSnapshot* resume = nullptr);

    // Saved attempts (GameLayerSnapshot.cpp, docs/resume.md).
    // A scene that plays on from the snapshot; refused when the level file changed since.
    static engine::Result<engine::Scene*> createResumedScene(const LevelSnapshot& snapshot);
    // The attempt as it stands; refused unless the level is settled, waits
    // for a tap and has no prop in hand.
    engine::Result<LevelSnapshot> takeSnapshot() const;
    // On: every idle point saves the attempt in the profile's store, and a
    // finished, quit or restarted level drops it. The game turns it on; the
    // sim and the tests leave it off unless they check it.
    static void keepAttempts(bool on);
    // A stored attempt given up counts as the pause dialog's quit: a loss.
    static void giveUpAttempt(const LevelSnapshot& snapshot);

    // Where the attempt stands, as outside code (the sim, screenshot taps,
    // test harnesses) asks it; the rules themselves read the counters.
    enum class Outcome { Playing, Won, Lost };
    // Playing until the outcome is recorded as the game records it and its
    // dialog is open: a win once completeLevel has written the level and the
    // victory dialog shows, a loss once markLossStats has counted it and the
    // loss dialog shows. A victory without a star is a loss.
    Outcome outcome() const;
    bool outcomeShown() const;
    // Some effect counter is above zero.
    bool effectsRunning() const;
    // No effect counter above zero and no score still landing.
    bool isStill() const;
    // Met goals end the level on the next frame, so a board that shows them
    // met is not waiting for a tap even while its touch flags are still up.
    bool waitingForTap() const;
    // No effect counter above zero, and the level waiting for a tap or showing its outcome.
    bool isSettled() const;
    // A dialog that pauses the level (the in-level purchase) holds it, with no effect left running.
    bool heldByDialog() const;
    struct Status {
        Outcome outcome;
        int stars;  // none on a loss, whatever the star meter reached on the way
        int score;
        int pendingScore;
        int stepsLeft;
        int stepCount;
        float timeLeft;
        GameState gameState;
        int propSelected;  // the prop (as int) that waits for its target, 0 for none
        std::map<GoalType, int> goalsRemaining;
        std::map<PropType, int> itemCounts;  // left in this attempt
    };
    Status status() const;
    // The level's layout tree, dialogs over the board included.
    engine::Node* root() const { return scene.rootNode; }

    // Board set-up.
    void initMatrix();
    void createStar(int row, int col, StarType type, bool toOverlay, const std::vector<int>& params);
    // Piece number and rotation in degrees of the board drawing at a position.
    static std::pair<int, int> determineBoardpiece(int row, int col, const Grid2D<StarType>& grid);
    engine::Vec2 positionOfItem(int row, int col) const;

    // Group search. The search maps are keyed by cell index (row * 9 + col)
    // and iterate in index order; they hold the last search until the next reset.
    StarSprite* starAtPoint(const engine::Vec2& point, bool strict) const;
    // A cell takes a finger when its cover, if it has one, or else the cell itself is selectable.
    bool coverTakesTap(int index) const;
    // Whether a tap on the cell would be a counted step, decided as the tap
    // handler decides it (thresholds and strong cages included); it leaves
    // that tap's search in the search maps.
    bool tapCountsAt(int index);
    // The search reset: `start` alone at depth 0, its own sub-group.
    void resetSearch(const StarSprite* start);
    void getNeighbors(StarSprite* cur, StarSprite* origin, bool plainOnly);
    void getLeftNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly);
    void getRightNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly);
    void getUpNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly);
    void getDownNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly);
    void updateComboCnt();
    // One representative per chosen group, largest group first; ties keep the
    // group whose lowest, leftmost cell comes first.
    std::vector<StarSprite*> getLargestNeighborhood(int count, bool requireTappable);
    // True when some tappable group has at least two cells.
    bool checkSolvable();
    // The board's groups, counted again if the board changed since the last count.
    const BoardCensus& groupCensus();
    // The group a tap on `index` would clear and what its removal scores: the
    // tap's own search, and removalPoints at each cell's depth of the chain.
    // The search maps are left as that search leaves them, depth counts included.
    struct GroupScore {
        CellSet cells;
        int points = 0;
    };
    GroupScore groupScore(int index);
    // While a tutorial runs only its highlighted cells take a tap.
    bool tutorialAllows(int index) const;
    bool tutorialRunning() const;
    // The script of the tutorial step that runs, or null.
    const TutorialScript* tutorialScript() const;
    // The first tutorial step that had to be released because no cell could take its tap, -1 for none.
    int releasedTutorialStep() const { return turn.tutorialStepReleased; }

    // The cells a chosen prop can aim at, highlightSelectableNodes' negative modes.
    enum class PropTargetMode : int { Hammer = -1, Windmill = -2, Lightning = -3, Brush = -4, Refresh = -5 };
    // A negative mode (a PropTargetMode): a prop waits for its target. A
    // positive one: the level whose tutorial runs.
    void highlightSelectableNodes(int mode);
    void highlightSelectableNodes(PropTargetMode mode) { highlightSelectableNodes(toInt(mode)); }
    // Whether the cell is one a prop of that target kind may aim at.
    bool aimable(PropTargetMode mode, int index) const;
    // The same for a prop, outside a tutorial (the sim's prop bot asks).
    bool aimableBy(PropType prop, int index) const;
    // The cells the prop would affect aimed at `target`: what its preview frames.
    std::vector<StarSprite*> propArea(PropType prop, const StarSprite* target) const;
    void clearSelectableHighlights();
    // The prop (as int) that waits for its target, 0 for none, and the cells it marked.
    int selectedProp() const { return props.propSelected; }
    const CellSet& propTargets() const { return search.selectableHighlights; }
    // The leaves, swing and sound of a tap on a hanging panel of the top panel.
    // A panel still swinging does not swing again (nor draw its direction).
    void swingPanel(const std::string& panelName, const std::vector<std::string>& leafSpawners);
    static constexpr int panelSwingTag = 0x5377;
    static constexpr float panelSwingLength = 147, panelSwingAngle = 5, panelSwingUnit = 0.02f;
    // Seconds the named panel is into its swing; -1 when it hangs still.
    double panelSwingElapsed(const char* panelName) const;

    // Part of the turn flow that set-up starts: the goals dialog, then
    // ready-go, then play.
    void gameGoals();
    void updateGoalsUI();
    // A goal node's count and the badge behind it, shown or hidden together.
    static void showGoalCount(engine::Node* goalNode, bool shown);
    // The countdown as minutes and seconds in the condition label (65 s is 1:05).
    void displayTime(float seconds);

    // Gravity and refill.
    // One whole pass: every hole that some route reaches is filled, bottom row first.
    void refillStars();
    // Pull routes (hole up to the cell that fills it) of rows fromRow down to toRow.
    void updatePullMatrix(RouteGrid* routes, Grid2D<int>* costs, int fromRow, int toRow);
    // Shift routes (lowest reachable hole up to the cell) of rows fromRow up to toRow.
    void updateShiftMatrix(RouteGrid* routes, Grid2D<int>* costs, int toRow, int fromRow);
    // After a move: recomputes the pull and shift routes that depend on the
    // changed cells (a bit per column, per row), and nothing else.
    void refreshRoutes(RouteGrid* pullMatrix, Grid2D<int>* pullCost, RouteGrid* shiftMatrix, Grid2D<int>* shiftCost,
                       const std::array<unsigned, BoardHeight>& changedColumns);
    // Moves one cell into the hole at (row, col); false when nothing could move.
    bool pullSingleStar(int row, int col, RouteGrid* pullMatrix, RouteGrid* shiftMatrix, Grid2D<int>* pullCost,
                        Grid2D<int>* shiftCost);
    void unglueStars();
    // Closes vacant columns from the right; true when cells are moving afterwards.
    bool fillVacantCols();
    // True when some cell above (row, col) in its column is not a hole.
    bool hasStarAbove(int row, int col) const;
    // Swaps two cells' places on the main board (grid entries, rows and
    // columns); their drawn positions are left to the caller's effects.
    void exchangeStars(StarSprite* a, StarSprite* b);
    // True when every cell below (row, col) down to the bottom edge is
    // passable or a hole (or, with throughEggs, an egg): an egg or ice bird
    // there leaves the board.
    bool fallsOutOfBoard(int row, int col, bool throughEggs) const;

    // Behaviours.
    // Rabbits (highest index first) climb up to the level's rabbit steps and escape at the top.
    void runRabbitBehaviorActionsOnStepEnded(const std::vector<int>& rabbits);
    // The first eagle of the list that has a plain bird beside it eats one.
    void runEagleBehaviorActionsOnStepEnded(const std::vector<int>& eagles);
    // Turns cells into the kinds the constraint phase asked for, in a random order.
    void maintainConstraints(const std::map<int, StarType>& changes);
    // An ice bird that has landed: leaves the board as snow when nothing but
    // passable cells lie below it, else casts its magic and stays.
    void runIcebirdBehaviorAction(StarSprite* iceBird);
    // The listed eggs jump off the board and score.
    void runBehaviorActionsOnStepBegan(const std::vector<int>& cells);

    StarSprite* cellAt(int index) const { return grids.board[index]; }
    StarSprite* cellAt(int row, int col) const { return grids.board(row, col); }
    StarSprite* coverAt(int index) const { return grids.overlay[index]; }
    static int indexOf(const StarSprite* cell);

    // Turn flow. update(dt) is the per-frame turn driver.
    // The goals a cleared cell counts for, indexed by colour (-1 and 5 read element 0).
    static const std::map<StarType, std::vector<GoalType>> goalMap;
    void update(float dt) override;
    // One icon and count per goal of the level, for the goals dialog.
    engine::Node* generateGoalBlocks(bool forLevel);
    void startTutorial();
    void showTutorialStep();
    // A running step that waits for a tap, on a settled board where none of
    // its cells can take one, gets the close button: nothing else could end it.
    void releaseStuckTutorialStep();
    // The end of a step that the player closes: its highlights go with it.
    void endReadTutorialStep();
    // Keeps the step's panel clear of what the step shows and turns its tail
    // to what it explains: the panel it names, else the cells it points at.
    void arrangeTutorialDialog(TutorialDialog& dialog, const TutorialData& step);
    void runHatcheryPhase();
    void updateGoal(StarSprite* cell);
    void highlightGoalStar(StarSprite* cell, GoalType goal);
    void checkLevelComplete();
    void initAchievementStatsIngame();
    // Adds the level's statistics, with the whole seconds played so far, to
    // the profile and starts counting afresh.
    void reportIngameStats();
    void runStarHighlightAnimation();
    static constexpr int maxReshufflesWithoutStep = 20;
    // Level end.
    static int staminaCost();
    void prepareBonus();
    void applyBonus();
    void gameVictory();
    int generateRewards();
    engine::Node* generateRewardBlocks();
    void gameLoss();
    void markLossStats();
    // The loss a level counts in the profile (a booster charge, the try counters).
    static void countLoss(int level);
    // A continue granted by the loss dialog (paid with diamonds, or by a video).
    void continueGame(bool byVideo);
    void gamePause();
    void reloadLevel(int cost);
    void gameMap(int focusLevel, bool advance);

private:
    void runTurn(float dt);
    // Playing, no refill pending, and steps or time left: the turn driver takes taps on a still board.
    bool acceptsTaps() const;
    void restoreSnapshot(const LevelSnapshot& snapshot);
    void resumePanelSwings();
    // Saves the attempt at an idle point, when attempts are kept.
    void keepAttempt(bool atTouch = false);
    void dropAttempt();
    void showStarLit(int star);
    void connectPauseButton();
    int background = 0;
    void runClockAndTimers(float dt);
    void runIdleAnimation();
    void updateStarMeter();
    void handOverOutcome();
    void updateScoreDisplay();
    void runEndOfStepPipeline();
    void reshuffleOrLose();

public:

    // Tap resolution. Removal maps are cell index to depth, like the search maps.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // True when the hit destroys the cell (or the cage on it) and it must explode.
    bool applyDamageToStar(StarSprite* cell, int damage);
    // The removal map plus the eagles, snow blocks and owls the blast breaks.
    CellMap<int> updateStarsStatus(const CellMap<int>& removal);
    void removeStars(StarSprite* origin, const CellMap<int>& removal);
    void explodeStar(StarSprite* cell, int strength, StarSprite* source, float delay, float duration);
    void explodeEndCallback(engine::Node* cell);
    void removeStarsOneByOne(StarSprite* first, std::vector<StarSprite*> cells);
    void removeStarsActions();
    void displayComboScore(StarSprite* cell, int points, float delay);
    void runChickenComboAnimation(int count);
    static float getFeatherMultiplier(int count);
    // What a removed cell of that type scores in a layer of `layerCount` cells
    // of the chain: five points a cell of the layer, and a bonus for an eagle or
    // a snow block. groupScore sums it over a tap's group.
    static int removalPoints(int layerCount, StarType type);
    // The cell's points reach `score` only as its particles land.
    void runScoreBarAnimation(StarSprite* cell);

    // Lowers `explosions`; the last explosion of a step resolves the step.
    void endExplosion();
    // The cells of the last search that a tap removes, by depth; survivors leave comboCnt.
    CellMap<int> collectRemovalSet(bool requireOriginRemoved);
    // Whether a tap on the last search is a step (it breaks a cell or a cage, or
    // switches a wooden bird), foreseen without dealing a hit.
    bool tapWouldCount();
    // The tap handler's searches from a bird: false when it stands alone or
    // its tap would be refused; otherwise the group search stays for the step.
    bool searchCountedGroup(StarSprite* cell);
    // The removal walk: `hit` deals (or foresees) one hit and says whether the cell breaks.
    template <class Hit>
    CellMap<int> walkRemovalSet(bool requireOriginRemoved, Hit&& hit);
    void countStep(StarSprite* tapped, const CellMap<int>& removal);
    void closeTutorialStep();
    // The wooden bird's colour switch after a hit; counted as an explosion.
    void runWoodSwitch(StarSprite* bird, float delay);
    // Rule work that must outlive any effect run on a cell; runs on the layer.
    template <class F>
    void runAfter(float delay, F&& work) {
        runAction(engine::makeDelayedCall(delay, std::forward<F>(work)));
    }
    // The end of one explosion with the points it started with: a removal that
    // starts meanwhile empties starScores, and must not strand those points.
    void endCellExplosion(StarSprite* cell, int points);
    void flyPointsToScoreBar(StarSprite* cell, int points);

    // Props.
    // The prop panel's part of a touch, asked before the touch is taken as a
    // tap: true when the panel or a swing board used the touch up.
    bool propTouchBegan(const engine::Vec2& point);
    // While a prop is armed the finger aims it.
    void propTouchMoved(const engine::Vec2& point);
    // Uses an armed prop on its preview; true when a prop took the release.
    bool propTouchEnded();
    // The prop (as int, 0 for none) whose bottom-panel button holds the point.
    int getPropSelected(const engine::Vec2& point) const;
    void onStarsSelectedByProp();
    void highlightPropAOE(PropType prop);
    void giveTutorialProp();
    void consumeTutorialProp(PropType prop);
    void ingamePurchase(PropType prop);
    engine::Node* generatePropBlock();
    bool swingBoardSelected(const engine::Vec2& point);
    // A bottom-panel button's touch area, in touch coordinates.
    engine::Rect getTargetRect(const std::string& name) const;
    // Charges one use of the prop and plays its effect on the preview.
    void useProp(PropType prop);

    static constexpr int GoalNodeZOrderRaised = 50;

    // Board structure.
    std::unique_ptr<LevelManager> levelManager;
    std::unique_ptr<StarBehaviorManager> behaviorManager;

    // The state record's parts, each described in GameLayerState.h.
    BoardGrids grids;
    RefillTables refill;
    SearchState search;
    EffectCounters effects;
    TurnState turn;
    Progress progress;
    PropState props;
    SceneNodes scene;
    CellDrawing drawing;

    // A layout node by name under `under` (the level's root by default), as
    // Utils::find gives it, looked up once while it stays in that tree.
    template <class T = engine::Node>
    T* layoutNode(const std::string& name, engine::Node* under = nullptr) {
        return dynamic_cast<T*>(findLayoutNode(under ? under : scene.rootNode, name));
    }
    engine::Node* findLayoutNode(engine::Node* under, const std::string& name);
    // Hashed: rule code looks nodes up by the thousand (three for every cell that goes off).
    struct LayoutNodeKeyHash {
        std::size_t operator()(const std::pair<const engine::Node*, std::string>& key) const noexcept {
            return std::hash<std::string>{}(key.second) * 31 + std::hash<const engine::Node*>{}(key.first);
        }
    };
    std::unordered_map<std::pair<const engine::Node*, std::string>, engine::RefPtr<engine::Node>, LayoutNodeKeyHash>
        layoutNodeCache;
    // As layoutNode, but an absent node is reported by name on every call, as Utils::require does.
    engine::Node* requireLayoutNode(const std::string& name, engine::Node* under = nullptr);
    // The frames of a frame-name format in sequence order, gathered from the
    // sprite-frame cache (which holds them while the scene lives) once per scene.
    const std::vector<engine::SpriteFrame*>& frameSet(const std::string& format, const std::vector<int>& sequence);
    std::map<std::string, std::vector<engine::SpriteFrame*>> frameSets;

private:
    // The level file's hash, read once per scene at the first save: every idle
    // point saves, and the file the board came from does not change under it.
    mutable std::string levelHashSeen;
    enum class Direction { Left, Right, Up, Down };
    // The search by cell index: a cell's index is its place on the board, so
    // the cell beside it is looked up rather than asked of the cell.
    void searchCell(int cur, int origin, bool plainOnly);
    void searchBeside(int cur, int origin, bool plainOnly, Direction direction);
    void crossBridge(int bridge, Direction direction, bool plainOnly);
    StarSprite* neighborOf(const StarSprite* cell, Direction direction) const;

    void buildGoalPanel();
    void buildSpawners();
    void buildBoardPosition(int row, int col, const Grid2D<StarType>& main, const Grid2D<StarType>& over,
                            const Grid2D<std::vector<int>>& params);
    void startPresentation();
    void pickTutorialCells(int level);
    void raiseHighlights();
    // Puts the position's bird, glue, cover and cloud at these draw orders (BoardZOrder).
    void stackPosition(int index, int cellZ, int glueZ, int coverZ, int cloudZ);
    // A cloud covers the position: nothing there may move where it could be seen.
    bool underCloud(int index) const;
    static bool isEnglish();
    engine::Node* topPanel() const;
    engine::Node* bottomPanel() const;
};
