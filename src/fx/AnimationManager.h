#pragma once
// Effect builders. Rules never depend on an effect's look: an effect that a
// rule waits for takes a counter, which its caller raised, and lowers it in
// its final callback.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {
class Action;
class FiniteTimeAction;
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

    // With instant effects every effect ends in the step after it starts, so
    // what only shows on screen is never seen: such effects are not built.
    // What rules wait for, and every random draw, stays as it is.
    static bool effectsUnseen();

    // Seconds a cell takes to drop into its place when the board is built.
    static constexpr float dropStarDuration = 0.4f;

    // A frame or picture name: `format` (one printf integer field) filled with `number`.
    static std::string frameName(const std::string& format, int number);
    // `count` frames; frame i is `format` filled with frames[(i + offset) % count].
    // Frames missing from the cache are reported and left out.
    static std::vector<engine::SpriteFrame*> createAnimationFrames(const std::string& format, int count, int offset,
                                                                   const std::vector<int>& frames);

    // Bobs the node `distance` units in the direction and back, for ever;
    // `period` is one full bob. Modes above Right leave the node alone.
    static void applyHover(engine::Node* node, HoverMode mode, float distance, float period);

    // The cell falls from above into `position` and bounces, in dropStarDuration
    // (the board's entry is timed by the level itself).
    static void dropStar(engine::Node* cell, const engine::Vec2& position);

    // The looping pulse of a highlighted cell (not yet run).
    static engine::Action* highlightStar(StarSprite* cell, bool withAnim);
    // The hint's looping jelly sway: the cell leans by skew one way and the
    // other while it breathes (not yet run; resetting the cell undoes it).
    static engine::Action* highlightStarWithSkew(StarSprite* cell);
    // A hop of `height` units with a squash (scale 0.86) before and after and
    // a stretch on the way up, relative to the node's scale now; ends where it began.
    static engine::FiniteTimeAction* jumpStarWithStrech(engine::Node* cell, float height);
    // The idle twitch: the cell's idle armature animation and a small
    // stretched hop of its picture; once at a time.
    static void runStarIdleAnimation(StarSprite* cell);
    // Ends an idle hop under way on a cell's picture, which goes back to `lookPosition` in the cell.
    static void stopStarIdleAnimation(engine::Node* look, const engine::Vec2& lookPosition);

    // The pointing finger (a node named fingerName on `layer`) moving from one
    // point to the other, repeated until it is removed.
    static void runTutorialFingerAnimation(const engine::Vec2& from, const engine::Vec2& to, engine::Node* layer);

    // The pieces a burst sheds, by the bursting cell's kind: per colour index
    // for birds (colour 5, every colour, sheds any of the five), one format
    // for the grass leaf emitters. Kinds not listed shed nothing.
    static const std::map<StarType, std::vector<std::string>> fallingAnimationFormat;
    // The frame name of piece `variant` (any number; six looks cycle) of a
    // cell's kind and colour; empty for a kind that sheds nothing.
    static std::string fallingPieceFrame(StarType type, int colorIndex, int variant);
    // A burst at `position` on `layer`, as large as `strength` says; birds
    // throw out falling pieces of their colour, a grass emitter drops leaves.
    static void explodeCurrentStar(const engine::Vec2& position, StarSprite* cell, engine::Node* layer, int strength);
    // A number in [0, 1) fixed by its key and salt, for scattering what is
    // only seen (pieces, sparkles) without drawing from the rules' generators.
    static float lookVariation(std::uint32_t key, std::uint32_t salt);

    // A hanging board swings like a pendulum of `length` units from `angle`
    // degrees, `unit` seconds per square-root unit of length; damped swings
    // shrink until they die out, an undamped one swings once. Clockwise picks
    // the first direction. The swing is returned, for its caller to tag or move on.
    static engine::FiniteTimeAction* runSwingAnimation(engine::Node* node, float length, float angle, float unit,
                                                       bool clockwise, bool damped, float delay);
    // A gentle swing between -angle and angle degrees, for ever.
    static void runSwingAnimationInOut(engine::Node* node, float angle, float period);

    // Clouds drifting `distance` units to the right and starting over, for ever.
    static void runCloudAnimation(engine::Node* node, float distance);

    // Map scenery. Every loop here runs on the nodes it is given, so removing a
    // segment or the map stops it with them.
    static const std::string sideCloudFormat;  // "mapclouds/side_yun%03d.webp": 1..3
    // The scenery loops of the five segment types, one format per sprite of
    // the segment's "animationRoot", in order.
    static const std::vector<std::vector<std::string>> mapAnimationFormat;
    // The sprites under a segment's "animationRoot" loop the eight frames of
    // their type's formats for ever, each starting at another frame; type 2
    // (the forest birds) also bob and type 4 (the boat) bobs and rocks. Extra
    // sprites and unknown types stay still.
    static void runMapAnimation(engine::Node* animationRoot, int type);
    // A milestone button's scroll: the rolled one (a child named mapScrollName)
    // shows while its level is locked, the open one (mapScrollUnlockedName)
    // once it is reached; `animated` unrolls the open one from its middle.
    static const std::string mapScrollName;
    static const std::string mapScrollUnlockedName;
    static void toggleMapScroll(engine::Node* buttonNode, bool open, bool animated);
    // The three side clouds, added to `layer` at its left and right edges
    // (named "sideCloud1".."sideCloud3"; a second call replaces them), each
    // swaying in from its edge and back for ever.
    static void runSideCloudsAnimation(engine::Node* layer);
    // A star burst turning slowly and glittering, for ever; restarts on a node that runs it.
    static void runBackgroundStarsAnimation(engine::Node* stars);
    // The showcased achievement: its light turns and breathes, its logo sways
    // gently. Either may be null; restarts on nodes that already run it.
    static void applyAchievementHighlightEffect(engine::Node* logo, engine::Node* light);

    // Node effects for dialogs and the map; each loops for ever and comes back
    // to where it started once per period.
    // A slow drift around a diamond `distance` units wide and tall.
    static void applyFloat(engine::Node* node, float distance, float period);
    // Two quick beats to `scale` times the node's scale at the call, then a rest.
    static void applyHeartBeat(engine::Node* node, float scale, float period);
    // A full turn about the vertical axis, drawn by flipping the x scale.
    static void applyRotate3D(engine::Node* node, float period);
    // A turn of `angle` degrees to each side and back, drawn by narrowing the
    // node and shifting it towards the near edge.
    static void applyPseudoRotate3D(engine::Node* node, float angle, float period);
    // `moves` quick sideways jolts of `distance` units, 0.015 s each way; ends where it began.
    static void runShakeAnimation(engine::Node* node, float distance, int moves);
    // The same jolts as an action to put in a sequence; nullptr for no moves.
    static engine::FiniteTimeAction* shakeAction(float distance, int moves);

    // Turn flow and level end. Everything the rules wait for ends on a timed
    // action, so a missing picture or armature animation never holds a level up.
    // "Ready", then "Go" at `centre`; onDone once "Go" has gone.
    static void readyGo(engine::Node* layer, const engine::Vec2& centre, std::function<void()> onDone);
    // A banner scaled in over 0.3 s, held 0.7 s and faded, with its sound.
    static void bonusTime(engine::Node* layer, const engine::Vec2& centre);
    static void rainbowTime(engine::Node* layer, const engine::Vec2& centre);
    // A goal sprite's flight along a curve to `target`, growing or shrinking to `scale`.
    static engine::FiniteTimeAction* goalFlight(const engine::Vec2& from, const engine::Vec2& target, float scale);
    // After `delay` the cell flickers through colours and settles on one drawn
    // by the drop rates; then --*counter.
    static void randomColor(StarSprite* cell, const std::vector<int>& dropRates, float delay, int* counter);
    // The cell turns `colour` half way through the colour-switch frames,
    // played over it on `layer`; then --*counter when they end.
    static const std::string colorSwitchingFormat;
    static const std::vector<int> colorSwitchingSequence;
    static void switchColor(StarSprite* cell, int colour, engine::Node* layer, int* counter);
    // A reached goal's picture glows: the goal-star frames loop over it at
    // 1/15 s each, under a child named goalCompleteGlowName (restarted, not doubled).
    static const std::string goalCompleteGlowName;
    static void runGoalCompleteAnimation(engine::Node* sprite);
    // "loss.webp" ("toobad.webp" in English) drops to `centre`, holds and fades.
    static const std::string lossImage;
    static const std::string lossImageEN;
    static void showLossBanner(engine::Node* layer, const engine::Vec2& centre, bool english);
    // The hatchery shakes; with a target it also launches an egg there and
    // calls onDone when the egg lands, where the egg-drop frames then play
    // (the egg cracks and a chick hops out).
    static const std::string eggDropFormat;
    static const std::vector<int> eggDropSequence;
    static void runHatcheryAnimation(StarSprite* hatchery, int stepsLeft, int interval, const engine::Vec2* target,
                                     std::function<void()> onDone, engine::Node* layer);
    // One bomb from `from` onto each target; returns the seconds the flight takes.
    static float dropBonusBomb(const engine::Vec2& from, const std::vector<StarSprite*>& targets, engine::Node* layer);
    // The animation name of each ChickenState, by its value.
    static const std::vector<std::string> chickenStateNames;
    static void runChickenAnimation(engine::Node* chickenHolder, ChickenState state, float delay = 0);
    // The chicken's fall at `position`; onDone after its fixed length.
    static void runChickenLossAnimation(engine::Node* layer, const engine::Vec2& position, bool simplified,
                                        std::function<void()> onDone);
    // A star of the star bar lights up when its threshold is reached.
    static void runStarCriteriaAnimation(engine::Node* star);
    // The combo text fades out and is removed.
    static void fadeOutComboText(engine::Node* comboRoot);
    // A streak carrying `units` stamina from one world point to another over
    // `layer`; *pending moves by direction * units when it lands, then onDone.
    static void flyStaminaTrail(const engine::Vec2& from, const engine::Vec2& to, engine::Node* layer, int units,
                                int direction, int* pending, std::function<void()> onDone);
    // A text that floats up from a point of `layer` and fades.
    static void makeFloatText(engine::Node* layer, const std::string& text, const engine::Vec2& position);
    // `count` star sparkles twinkling over an `area` centred on the node's
    // origin, at fixed places and various scales, each starting within
    // `delay` + 0.8 s; for ever, so they go with the node.
    static void runVictorySparkles(engine::Node* node, const engine::Size& area, int count, float delay);
    // A small repeated wiggle that draws the eye to a button.
    static void applyWiggle(engine::Node* node);
    // A quick squeeze and spring back: a button answers a press that opens nothing.
    static void pressNudge(engine::Node* node);
    // Opacity pulsing for ever between two values.
    static void applyTwinkle(engine::Node* node, float fadeOut, float fadeIn, float hold, std::uint8_t low,
                             std::uint8_t high);

    // Tap resolution. Effects that a rule waits for end on timed actions of
    // their own, so a missing frame or armature never holds a step up.
    static const std::vector<std::string> explosionFormat;  // a plain bird's two frame sets
    static const std::vector<int> explosionAnimationSequence;
    static const std::map<StarType, std::string> explosionFormatOther;
    static const std::vector<int> explosionAnimationSequenceOther;
    static const std::string scoreParticlesFormat;
    static const std::vector<int> scoreParticles;
    static const std::string emergeStarFormat;
    static const std::vector<int> emergeStarSequence;
    static const std::string explodeChainFormat;
    static const std::vector<int> explodeChainSequence;
    static const std::string explodeChainOrbFormat;
    static const std::vector<int> explodeChainOrbSequence;
    static const std::string rainbowTrailFrame;
    static const std::string comboTextImage;
    static const std::string comboNumFormat;
    static const std::string comboRootName;
    static const std::string comboNumRootName;
    static const std::string comboTextName;
    static const std::string explodeOneArmName;
    static const std::string explodeOneAnimation;
    static const std::string explodeOneHitEvent;
    static const std::string snowBreakAnimation;
    static constexpr float explosionFrameTime = 0.05f;
    // A removed cell shrinks to nothing (or waits, if it keeps hit points) this long.
    static constexpr float shakeExplodeDuration = 0.05f;

    // After `delay` the explosion frames play over the cell's tile, which then hides again.
    static void explodeStar(engine::Node* tile, const std::vector<engine::SpriteFrame*>& frames, float delay);
    // The shrink (or the wait) of a removed cell; at its group's source also the
    // source effect: a burst as large as `strength`, and the cell's sound, or
    // for a bridge the rainbow chord of its place in the chain. Null when
    // nothing of it would be seen (instant effects, not the source).
    static engine::FiniteTimeAction* generateShakeExplodeSequence(StarSprite* cell, int strength, bool isSource,
                                                                  engine::Node* layer, int rainbowCount);
    // A hit that leaves points: a snow block breaks a layer, a cage shakes, others stand still.
    static void runHpUpdateAnimation(StarSprite* cell);
    // "combo" and the count, scaled in at `centre`; replaces a combo text still shown.
    static void showComboText(engine::Node* layer, const engine::Vec2& centre, int count);
    // `count` particles fly from the cell to `target`; each arrival moves `value`
    // (the last one `value + lastExtra`) from *pending into *score.
    static void flyScoreParticles(StarSprite* cell, const engine::Vec2& target, int count, engine::Node* layer,
                                  int* score, int* pending, int value, int lastExtra);
    static void flyRainbowTrail(const engine::Vec2& from, const std::vector<engine::Vec2>& targets,
                                engine::Node* layer);
    // The cell, hidden, appears behind the emerge frames at `position`; then --*counter.
    static void emergeStar(StarSprite* cell, const engine::Vec2& position, int* counter, engine::Node* layer);
    // Chain links between consecutive cells, each with an orb running along it.
    static void explodeChain(const std::vector<StarSprite*>& cells, engine::Node* layer);
    // The cell spins for `duration` seconds.
    static void revolveStar(StarSprite* cell, float duration);
    // The hammer strikes at `position`; onHit runs once, at its blow.
    static void explodeOne(const engine::Vec2& position, engine::Node* layer, std::function<void()> onHit);
    static engine::FiniteTimeAction* jumpStar(float dx, float height, int times, float duration);

    // Props.
    static const std::string explodeColumnFormat;
    static const std::vector<int> explodeColumnSequence;
    // A prop's target cell wobbles on its place for as long as the preview
    // lasts; the caller runs the action and stops it. Moves only, so putting the
    // cell back on its position undoes it.
    static engine::Action* highlightStarAffectedByProp();
    // A glowing frame round a cell the prop will hit, added to `layer` at
    // `position` and z-order `z`, pulsing until clearPropTargets takes it away.
    static void markPropTarget(engine::Node* layer, const engine::Vec2& position, int z);
    static void clearPropTargets(engine::Node* layer);
    static const std::string propTargetName;  // "propTarget", the marks' node name
    // Wind over a column centred on `centre`, as tall as `duration` ninths of the board.
    static void explodeColumn(const engine::Vec2& centre, float duration, engine::Node* layer);
    // An item picture that floats up from a point of `layer` and fades.
    static void makeFloatItem(engine::Node* layer, const std::string& image, const engine::Vec2& position);

    // Gravity and behaviours. Each returns the action for the caller to run on
    // the cell; rules time their waits themselves and never depend on these.
    static constexpr float bounceStepDuration = 0.11f;
    static const std::string raiseStarAnimation;  // "rising": the walk on legs
    // A squash-and-stretch landing; modes Up and Down squash vertically, Left and Right horizontally.
    static engine::FiniteTimeAction* generateBounceSequence(StarSprite* cell, BounceMode mode);
    // The scales (x, y) that landing bounce passes through, one per bounceStepDuration.
    static std::array<engine::Vec2, 3> bounceScales(const StarSprite* cell, BounceMode mode);
    // A grass cell stirs as a bird passes through it.
    static engine::FiniteTimeAction* rustleGrass(StarSprite* grass);
    // The cell walks up to height `y` on its legs over `duration` seconds.
    static engine::FiniteTimeAction* raiseStarWithLegs(StarSprite* cell, float y, float duration);
    // A cell slides to `position` over `duration` seconds.
    static engine::FiniteTimeAction* swapStars(const engine::Vec2& position, float duration);
    // The eagle lunges at its prey, which shrinks away, and lands on the prey's
    // place; runs on both cells and returns its length in seconds.
    static float eatStar(StarSprite* eagle, StarSprite* prey, BounceMode mode);
};
