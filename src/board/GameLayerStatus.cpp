// Where the attempt stands, for code outside the level.
#include "board/GameLayer.h"

GameLayer::Outcome GameLayer::outcome() const {
    if (!outcomeShown()) return Outcome::Playing;
    return gameState == GameState::VictoryShown && starsEarned > 0 ? Outcome::Won : Outcome::Lost;
}

bool GameLayer::outcomeShown() const {
    return gameState == GameState::VictoryShown || gameState == GameState::LossShown;
}

bool GameLayer::cellEffectsRunning() const {
    return boardEntryAnims > 0 || movingStars > 0 || explosions > 0 || behaviourAnims > 0 || recolourAnims > 0;
}

bool GameLayer::effectsRunning() const { return cellEffectsRunning() || goalFlights > 0; }

bool GameLayer::isStill() const { return !effectsRunning() && pendingScore == 0; }

bool GameLayer::waitingForTap() const {
    return gameState == GameState::Playing && touchEnabled && touchReady && isStill() && !goalsComplete;
}

bool GameLayer::isSettled() const { return !effectsRunning() && (waitingForTap() || outcomeShown()); }

bool GameLayer::heldByDialog() const { return gameState == GameState::Paused && !effectsRunning(); }
