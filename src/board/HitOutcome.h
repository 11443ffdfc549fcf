#pragma once
// What one hit does to a board cell, decided before it is dealt: the level
// deals it (GameLayer::applyDamageToStar), a tap foresees it to know whether
// it is a step at all, and the census to know whether any tap is one.
#include "core/Enums.h"
#include "fx/StarSprite.h"

enum class HitTarget { None, Cage, WoodBird, Cell };

struct HitOutcome {
    HitTarget target;
    bool breaks;  // the cell, or the cage lying on it, is destroyed
};

// `cover` is the overlay cell at the cell's position.
inline HitOutcome hitOutcome(const StarSprite& cell, const StarSprite& cover, int damage) {
    if (cover.getHitPoints() > 0 && !cover.getIsNeedRemove()) return {HitTarget::Cage, cover.getHitPoints() == damage};
    // A cell already marked for removal is not hit again.
    if (cell.getIsNeedRemove()) return {HitTarget::None, false};
    // A wooden bird does not break: the hit turns it into a plain bird of its colour.
    if (cell.getStarType() == StarType::WoodBird) return {HitTarget::WoodBird, false};
    return {HitTarget::Cell, cell.getHitPoints() == damage};
}

// A hit that makes a tap a step: something breaks, or a wooden bird switches.
inline bool hitCounts(const HitOutcome& outcome) { return outcome.breaks || outcome.target == HitTarget::WoodBird; }
