// Where the attempt stands, for code outside the level.
#include "board/GameLayer.h"

// Works out from the turn, effect and score state whether the attempt is moving, waiting, held or
// decided, and changes none of it. The outcome stays Playing until it is both shown and recorded,
// and a shown victory without a star counts as Lost.
GameLayer::Outcome GameLayer::outcome() const {
    if (!outcomeShown()) return Outcome::Playing;
    return turn.gameState == GameState::VictoryShown && progress.starsEarned > 0 ? Outcome::Won : Outcome::Lost;
}

bool GameLayer::outcomeShown() const {
    return (turn.gameState == GameState::VictoryShown || turn.gameState == GameState::LossShown) &&
           turn.outcomeRecorded;
}

bool GameLayer::effectsRunning() const { return effects.anyRunning(); }

// Points still in flight count as movement, even with no effect counter raised.
bool GameLayer::isStill() const { return !effectsRunning() && progress.pendingScore == 0; }

bool GameLayer::waitingForTap() const {
    return turn.gameState == GameState::Playing && turn.touchEnabled && turn.touchReady && isStill() &&
           !progress.goalsComplete;
}

bool GameLayer::isSettled() const { return !effectsRunning() && (waitingForTap() || outcomeShown()); }

bool GameLayer::heldByDialog() const { return turn.gameState == GameState::Paused && !effectsRunning(); }

// A lost attempt reports 0 stars, even when progress holds 2.
GameLayer::Status GameLayer::status() const {
    const Outcome now = outcome();
    return {now,
            now == Outcome::Lost ? 0 : progress.starsEarned,
            progress.score,
            progress.pendingScore,
            progress.stepsLeft,
            turn.stepCount,
            progress.timeLeft,
            turn.gameState,
            props.propSelected,
            progress.goalsRemaining,
            props.itemCounts};
}
