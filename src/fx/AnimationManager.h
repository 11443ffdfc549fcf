#pragma once
// Effect builders. Rules never depend on an effect's look: an effect that a
// rule waits for takes a counter, which its caller raised, and lowers it in
// its final callback.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Types.h"

namespace engine {
class Action;
class Node;
class SpriteFrame;
}  // namespace engine

class StarSprite;

class AnimationManager {
public:
    static const std::string fingerName;                // "finger"
    static const std::string hatcherySpriteNameFormat;  // "hatched_%d_%d": row, column
    static const std::string leafSpawner1;
    static const std::string leafSpawner2;
    static const std::string leafSpawner3;
    static const std::string goalStarEffectFormat;
    static const std::vector<int> goalStarEffectSequence;
    static const std::string tutorialFingerAnimationFormat;
    static const std::vector<int> tutorialFingerAnimationSequence;

    // Seconds a cell takes to drop into its place when the board is built.
    static constexpr float dropStarDuration = 0.4f;

    // `count` frames; frame i is `format` filled with frames[(i + offset) % count].
    // Frames missing from the cache are reported and left out.
    static std::vector<engine::SpriteFrame*> createAnimationFrames(const std::string& format, int count, int offset,
                                                                   const std::vector<int>& frames);

    // Bobs the node `distance` units in the direction and back, for ever;
    // `period` is one full bob. Modes above Right leave the node alone.
    static void applyHover(engine::Node* node, HoverMode mode, float distance, float period);

    // The cell falls from above into `position` and bounces; then --*counter.
    static void dropStar(StarSprite* cell, const engine::Vec2& position, int* counter);

    // The looping pulse of a hinted or highlighted cell (not yet run).
    static engine::Action* highlightStar(StarSprite* cell, bool withAnim);

    // The pointing finger (a node named fingerName on `layer`) moving from one
    // point to the other, repeated until it is removed.
    static void runTutorialFingerAnimation(const engine::Vec2& from, const engine::Vec2& to, engine::Node* layer);

    // A burst at `position` on `layer`, as large as `strength` says.
    static void explodeCurrentStar(const engine::Vec2& position, StarSprite* cell, engine::Node* layer, int strength);

    // A hanging board swings like a pendulum of `length` units from `angle`
    // degrees, `unit` seconds per square-root unit of length; damped swings
    // shrink until they die out, an undamped one swings once. Clockwise picks
    // the first direction.
    static void runSwingAnimation(engine::Node* node, float length, float angle, float unit, bool clockwise,
                                  bool damped, float delay);
    // A gentle swing between -angle and angle degrees, for ever.
    static void runSwingAnimationInOut(engine::Node* node, float angle, float period);

    // Clouds drifting `distance` units to the right and starting over, for ever.
    static void runCloudAnimation(engine::Node* node, float distance);
};
