// The attempt saved between taps and played on in a fresh scene (docs/resume.md).
#include "board/GameLayer.h"
#include "board/LevelSnapshot.h"
#include "core/GlobalConstants.h"
#include "core/GlobalPropTables.h"
#include "core/Random.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"
#include "level/LevelHash.h"
#include "profile/UserZindo.h"

namespace {

// Copies a level that waits for a tap into a LevelSnapshot and builds the same level back from
// one. takeSnapshot reads the cells, turn, progress, props, behaviours and generators;
// createResumedScene checks the level's hash and hands the record to createScene, and
// restoreSnapshot writes it into a layer already built. Panel swings wait in turn until
// resumePanelSwings restarts them. keepAttempt stores the record as text in the profile, and
// dropAttempt and giveUpAttempt remove it. attemptsKept, off until keepAttempts sets it, gates
// keepAttempt and dropAttempt but not giveUpAttempt.
bool attemptsKept = false;

// The values fill the record by position, so the getters must keep the order of its members;
// restoreCell puts the same eight back.
LevelSnapshot::Cell cellRecord(const StarSprite& cell) {
    return {cell.getStarType(),    cell.getColorIndex(),  cell.getHitPoints(),  cell.getExplodeThreshold(),
            cell.getIsSelectable(), cell.getIsPassable(), cell.getIsDroppable(), cell.getInactiveSteps()};
}

// The kinds whose colour (and a bird's threshold) come from the parameter list.
bool colouredByParams(StarType type) {
    return type == StarType::Normal || type == StarType::Rabbit || type == StarType::WoodBird ||
           type == StarType::Hatchery;
}

// Transforms only a cell whose kind, colour or threshold differs, then writes the recorded values
// either way: hit points and flags can differ on a cell of the same kind, and the record must win
// over whatever the transform set.
void restoreCell(StarSprite& cell, const LevelSnapshot::Cell& record, const std::vector<int>& dropRates) {
    if (cell.getStarType() != record.type || cell.getColorIndex() != record.colour ||
        cell.getExplodeThreshold() != record.threshold) {
        std::vector<int> params;
        // A rabbit of colour 2 and threshold 3 gets the colour parameter for 2, then 3; a kind
        // outside colouredByParams gets an empty list.
        if (colouredByParams(record.type)) params = {StarSprite::colorIndexToColorParam(record.colour), record.threshold};
        cell.transformStar(record.type, dropRates, params);
    }
    cell.setColorIndex(record.colour);
    cell.setHitPoints(record.hitPoints);
    cell.setExplodeThreshold(record.threshold);
    cell.setIsSelectable(record.selectable);
    cell.setIsPassable(record.passable);
    cell.setIsDroppable(record.droppable);
    cell.setInactiveSteps(record.inactiveSteps);
    cell.remainStill();
}

}  // namespace

void GameLayer::keepAttempts(bool on) { attemptsKept = on; }

engine::Result<engine::Scene*> GameLayer::createResumedScene(const LevelSnapshot& snapshot) {
    auto hash = currentLevelHash(snapshot.level);
    if (!hash) return engine::Error{hash.error()};
    // The saved cells and goals fit only the level file they were played on, so a changed file
    // refuses the resume here, before a scene is built.
    if (*hash != snapshot.levelHash)
        return engine::fail(levelFileName(snapshot.level) + " changed since the level was saved");
    return createScene(snapshot.level, snapshot.background, &snapshot);
}

engine::Result<LevelSnapshot> GameLayer::takeSnapshot() const {
    // Mid-step the cells, counters and generators are between two states that
    // a fresh scene could not join up again.
    if (!waitingForTap() || turn.resumeHeld) return engine::fail("the level is not settled and waiting for a tap");
    // The selected prop is not among the saved fields, so the resumed level would start without
    // it.
    if (props.propSelected != 0) return engine::fail("a prop is in hand");
    // Hashed while still empty and then reused by later snapshots of this layer; a failed hash
    // leaves it empty, so the next snapshot tries again.
    if (levelHashSeen.empty()) {
        auto hash = currentLevelHash(progress.levelId);
        if (!hash) return engine::Error{hash.error()};
        levelHashSeen = *hash;
    }
    // Filled in place: the record is large, and is not copied on the way out.
    engine::Result<LevelSnapshot> taken{LevelSnapshot{}};
    LevelSnapshot& s = *taken;
    s.level = progress.levelId;
    s.levelHash = levelHashSeen;
    s.background = background;
    for (int index = 0; index < BoardCellCount; ++index) {
        s.board[static_cast<std::size_t>(index)] = cellRecord(*grids.board[index]);
        s.overlay[static_cast<std::size_t>(index)] = cellRecord(*grids.overlay[index]);
        if (grids.gluedStars[index]) s.glued.push_back(index);
    }
    s.stepCount = turn.stepCount;
    s.reshufflesWithoutStep = turn.reshufflesWithoutStep;
    s.rabbitPhaseDone = turn.rabbitPhaseDone;
    s.eaglePhaseDone = turn.eaglePhaseDone;
    s.constraintsPhaseDone = turn.constraintsPhaseDone;
    s.hatcheryPending = turn.hatcheryPending;
    s.unglueScheduled = turn.unglueScheduled;
    s.fillVacantScheduled = turn.fillVacantScheduled;
    s.idleTimer = turn.idleTimer;
    s.hintTimer = turn.hintTimer;
    s.goalSwingElapsed = panelSwingElapsed("goalRoot");
    s.conditionSwingElapsed = panelSwingElapsed("conditionRoot");
    s.tutorialStepsLeft = turn.tutorialStepsLeft;
    s.tutorialStepReleased = turn.tutorialStepReleased;
    s.tutorialStepShown = scene.rootNode && scene.rootNode->getChildByName(tutorialDialogName);
    s.stepsLeft = progress.stepsLeft;
    s.timeLeft = progress.timeLeft;
    s.lastWholeSecond = progress.lastWholeSecond;
    s.goalsRemaining = progress.goalsRemaining;
    s.score = progress.score;
    s.pendingScore = progress.pendingScore;
    s.starsEarned = progress.starsEarned;
    s.continueCount = progress.continueCount;
    s.continuedByVideo = progress.continuedByVideo;
    s.ingameStats = progress.ingameStats;
    s.unreportedPlaySeconds = progress.unreportedPlaySeconds;
    s.itemCounts = props.itemCounts;
    s.propsCharged = props.propsCharged;
    s.tutorialPropPending = props.tutorialPropPending;
    s.tutorialPropGiven = props.tutorialPropGiven;
    s.behaviour = behaviorManager->record();
    s.randomState = Utils::randomStateText();
    s.colourState = StarSprite::colorGeneratorText();
    return taken;
}

void GameLayer::restoreSnapshot(const LevelSnapshot& s) {
    const std::vector<int> dropRates = levelManager->getDroprates();
    for (int index = 0; index < BoardCellCount; ++index) {
        restoreCell(*grids.board[index], s.board[static_cast<std::size_t>(index)], dropRates);
        restoreCell(*grids.overlay[index], s.overlay[static_cast<std::size_t>(index)], dropRates);
        grids.gluedStars[index] = nullptr;
    }
    // Cleared above so that glue of the freshly built level does not outlast the record, then
    // pointed at this scene's own cells: index 10 in the list makes gluedStars[10] the cell
    // board[10].
    for (int index : s.glued) grids.gluedStars[index] = grids.board[index];

    turn.gameState = GameState::Playing;
    turn.stepCount = s.stepCount;
    turn.lastSeenStepCount = s.stepCount;
    turn.reshufflesWithoutStep = s.reshufflesWithoutStep;
    turn.rabbitPhaseDone = s.rabbitPhaseDone;
    turn.eaglePhaseDone = s.eaglePhaseDone;
    turn.constraintsPhaseDone = s.constraintsPhaseDone;
    turn.hatcheryPending = s.hatcheryPending;
    turn.unglueScheduled = s.unglueScheduled;
    turn.fillVacantScheduled = s.fillVacantScheduled;
    turn.idleTimer = s.idleTimer;
    turn.hintTimer = s.hintTimer;
    turn.tutorialStepsLeft = s.tutorialStepsLeft;
    turn.tutorialStepReleased = s.tutorialStepReleased;
    // The restored board waits for its first tap as the saved one did: the
    // first frame after the drop-in only takes touches again.
    turn.resumeHeld = true;
    turn.resumedGoalSwing = s.goalSwingElapsed;
    turn.resumedConditionSwing = s.conditionSwingElapsed;
    // This idle point counts as saved already, so keepAttempt writes nothing more until a touch, a
    // closed tutorial step or the next idle point.
    turn.attemptSaved = true;
    turn.savedTutorialStepsLeft = s.tutorialStepsLeft;

    progress.stepsLeft = s.stepsLeft;
    progress.timeLeft = s.timeLeft;
    progress.lastWholeSecond = s.lastWholeSecond;
    progress.goalsRemaining = s.goalsRemaining;
    progress.score = s.score;
    progress.pendingScore = s.pendingScore;
    progress.continueCount = s.continueCount;
    progress.continuedByVideo = s.continuedByVideo;
    progress.ingameStats = s.ingameStats;
    progress.unreportedPlaySeconds = s.unreportedPlaySeconds;
    progress.starsEarned = s.starsEarned;
    for (int star = 0; star < s.starsEarned; ++star) showStarLit(star);
    behaviorManager->restore(s.behaviour);

    props.itemCounts = s.itemCounts;
    props.propsCharged = s.propsCharged;
    props.tutorialPropPending = s.tutorialPropPending;
    props.tutorialPropGiven = s.tutorialPropGiven;
    // Prefixes without a label in this layout are skipped; a prop missing from the restored counts
    // shows 0, as the map's [] adds it with that value.
    for (const auto& [prop, prefix] : Global::PropNamePrefix)
        if (auto* label = Utils::find<engine::Label>(scene.rootNode, prefix + "Number"))
            label->setString(std::to_string(props.itemCounts[prop]));

    if (progress.conditionType == ConditionType::Time) {
        displayTime(progress.timeLeft);
    } else if (scene.conditionLabel) {
        scene.conditionLabel->setString(std::to_string(progress.stepsLeft));
    }
    updateGoalsUI();
    SFX::enableBGM(UserZindo::inst()->getIsMusicOn());
    SFX::bgm(SFX::BGM_battle, true);

    // The step's panel showed when the level was saved; showing it draws what
    // it drew then, and the generators are put back after it.
    if (s.tutorialStepShown && turn.tutorialStepsLeft > 0) showTutorialStep();
    // Whatever draws from either generator belongs above these two lines, or the resumed level's
    // next draws would differ from the saved level's.
    Utils::restoreRandomState(s.randomState);
    StarSprite::restoreColorGenerator(s.colourState);
}

// Gives -1 when the root, the panel or a running swing is missing, while 0 is a swing that has
// just begun. The cast turns both a missing action and one of another type into null.
double GameLayer::panelSwingElapsed(const char* panelName) const {
    engine::Node* panel = scene.rootNode ? Utils::find(scene.rootNode, panelName) : nullptr;
    auto* swing = panel ? dynamic_cast<engine::FiniteTimeAction*>(panel->getActionByTag(panelSwingTag)) : nullptr;
    return swing ? swing->elapsedTime() : -1;
}

void GameLayer::resumePanelSwings() {
    // Taken up in the frame the board takes taps again, the swing's next step
    // is the one the saved level's swing made in the frame after the save, and
    // it ends in the same frame (its direction is only seen, and is not drawn).
    for (const auto& [name, elapsed] :
         {std::pair{"goalRoot", turn.resumedGoalSwing}, {"conditionRoot", turn.resumedConditionSwing}}) {
        engine::Node* panel = requireLayoutNode(name);
        if (!panel) continue;
        // The panel is stopped and set upright first, so the new swing starts from angle 0 and not
        // from where another one left off; a panel saved still, at -1, stays that way.
        panel->stopAllActionsByTag(panelSwingTag);
        panel->setRotation(0);
        if (elapsed < 0) continue;
        engine::FiniteTimeAction* swing =
            AnimationManager::runSwingAnimation(panel, panelSwingLength, panelSwingAngle, panelSwingUnit, true, true, 0);
        // The tag lets panelSwingElapsed find this swing at the next save.
        swing->setTag(panelSwingTag);
        swing->skipTo(elapsed);
    }
    turn.resumedGoalSwing = turn.resumedConditionSwing = -1;
}

// onTouchBegan must call this before it clears touchReady, since waitingForTap is false from then
// on. While resumeHeld is set it returns without touching attemptSaved, so the mark from
// restoreSnapshot survives the drop-in.
void GameLayer::keepAttempt(bool atTouch) {
    if (!attemptsKept || turn.resumeHeld) return;
    if (!waitingForTap() || props.propSelected != 0) {
        // Leaving the idle point clears the mark, so the next one is saved anew.
        turn.attemptSaved = false;
        return;
    }
    // Once per idle point, again when a read tutorial step closes on it, and
    // at a touch whatever moved since (a panel's swing, the timers): the
    // resumed level's first tap then meets what this one meets.
    const bool again = !turn.attemptSaved || turn.savedTutorialStepsLeft != turn.tutorialStepsLeft;
    // Saved with 2 tutorial steps left and now at 1, again is true and the record is taken; with
    // the mark set and the steps unchanged, only a touch goes on.
    if (!again && !atTouch) return;
    auto snapshot = takeSnapshot();
    if (!snapshot) return;
    turn.attemptSaved = true;
    turn.savedTutorialStepsLeft = turn.tutorialStepsLeft;
    std::string text = formatLevelSnapshot(*snapshot);
    if (again || text != UserZindo::inst()->levelAttempt()) UserZindo::inst()->keepLevelAttempt(text);
}

void GameLayer::dropAttempt() {
    if (attemptsKept) UserZindo::inst()->dropLevelAttempt();
}

// Settles a stored attempt as a loss, taking the level, the counts and the play time from its
// record.
void GameLayer::giveUpAttempt(const LevelSnapshot& snapshot) {
    countLoss(snapshot.level);
    std::map<AchievementStatsKey, int> stats = snapshot.ingameStats;
    // Whole seconds only: 0.7 adds 0 and 12.7 adds 12. The key starts from 0 if the record lacks
    // it.
    stats[AchievementStatsKey::StatPlaySeconds] += static_cast<int>(snapshot.unreportedPlaySeconds);
    UserZindo::inst()->updateAchievementStats(stats);
    UserZindo::inst()->dropLevelAttempt();
}
