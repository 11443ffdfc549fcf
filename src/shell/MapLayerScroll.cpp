// Scrolling the landscape: segment placement, recycling, drag and glide.
#include <algorithm>
#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/NodeFind.h"
#include "shell/MapLayer.h"

namespace {
// A touch that moves the map further than this share of the window height is
// a drag, not a press of the button under it.
constexpr float dragThreshold = 0.0195f;
// A release after a drag shorter than this does not fling.
constexpr float flingThreshold = 0.0391f;
// A finger that has not moved for this long rests: its release does not fling.
constexpr float restTime = 0.2f;
// The finger's speed is smoothed over about this many seconds of frames.
constexpr float fingerSmoothing = 0.05f;
// A velocity of 1 moves the map 800 units per second.
constexpr float glideSpeed = 800;
// Design units per second.
constexpr float minGlideSpeed = 1;
constexpr float topOverscroll = 200;
constexpr float limitMoveTime = 0.2f;
}  // namespace

MapLayer::SegmentChoice MapLayer::getSegmentChoice() const {
    SegmentChoice choice;
    for (int i = 0; i < segmentCount; ++i) choice[i] = {segmentGroups[i], segmentTypes[i]};
    return choice;
}

bool MapLayer::isPaddingShown() const { return paddingImage && paddingImage->isVisible(); }

// Stacks the segments from y = 0 upward, then brings the camera level's button to 45 % of the
// design height. With immediate the root jumps there; otherwise the moves are appended to
// cameraActions, and update() plays them once the unlocks are done.
void MapLayer::setSegmentPosByCurrLevel(bool immediate) {
    float y = 0;
    for (int i = 0; i < segmentCount; ++i) {
        const float height = segmentHeights[segmentTypes[i]];
        // Positions are segment centres. Heights of 1000 and 1200 give centres at 500 and 1600.
        segments[i]->setPositionY(y + height * 0.5f);
        y += height;
    }
    const int cameraGroup = cameraLevel / levelsPerGroup;
    const int cameraSegmentType = cameraLevel % levelsPerGroup / buttonsPerSegment;
    // Camera levels count from 0 and button names from 1: camera level 0 is group 0, type 0,
    // buttonNode1.
    const int cameraButton = cameraLevel % buttonsPerSegment + 1;
    float rootY = segmentsRoot->getPositionY();
    for (int i = 0; i < segmentCount; ++i) {
        if (segmentGroups[i] != cameraGroup || segmentTypes[i] != cameraSegmentType) continue;
        engine::Node* button = Utils::require(segments[i], "buttonNode" + std::to_string(cameraButton));
        if (!button) break;
        // The bracket is the button's present height on screen. With a design height of 1280 the
        // goal is 576, so a button at 600 gives a shift of -24.
        const float shift = designHeight * 0.45f - (rootY + segments[i]->getPositionY() + button->getPositionY());
        if (immediate) {
            rootY += shift;
            segmentsRoot->setPositionY(rootY);
        } else {
            // The root stays put while moves are queued, so the difference between two shifts is
            // the distance between two stops. The speed is a quarter of the design height per
            // second: at 1280, a difference of 640 takes 2 seconds.
            const float duration = std::abs(shift - lastCameraShift) / (designHeight * 320 / 1280);
            auto* move = engine::MoveTo::create(duration, {segmentsRoot->getPositionX(), rootY + shift});
            // Nothing runs the action yet, so without the retain it could be released before
            // update() puts it in a sequence.
            move->retain();
            cameraActions.push_back(move);
            lastCameraShift = shift;
        }
        break;
    }
    // The camera never shows space below level 1 or above level 200.
    float limit = rootY;
    const float bottom = segments[0]->getPositionY();
    const float top = segments[segmentCount - 1]->getPositionY();
    if (segmentGroups[0] == 0 && segmentTypes[0] == 0 && rootY + bottom > 0) {
        limit = -bottom;
    } else if (segmentGroups[segmentCount - 1] == groupCount - 1 && segmentTypes[segmentCount - 1] == segmentCount - 1 &&
               rootY + top < designHeight - segmentHeights[segmentCount - 1]) {
        limit = designHeight - segmentHeights[segmentCount - 1] - top;
    } else {
        return;
    }
    if (immediate) {
        segmentsRoot->setPositionY(limit);
    } else {
        auto* move = engine::MoveTo::create(limitMoveTime, {segmentsRoot->getPositionX(), limit});
        move->retain();
        cameraActions.push_back(move);
    }
}

// Keeps the window covered by moving at most one segment from one end of the stack to the other
// per call. At the bottom of the map the root is held firmly; at the top it may go further, with
// the padding image filling the gap.
void MapLayer::updateSegments() {
    const float rootY = segmentsRoot->getPositionY();
    const int last = segmentCount - 1;
    if (segmentGroups[0] == 0 && segmentTypes[0] == 0 && rootY + segments[0]->getPositionY() > 0) {
        segmentsRoot->setPositionY(-segments[0]->getPositionY());
        return;
    }
    const float topHeight = segmentHeights[segmentTypes[last]];
    if (segmentGroups[last] == groupCount - 1 && segmentTypes[last] == segmentCount - 1 &&
        rootY + segments[last]->getPositionY() < designHeight - topHeight) {
        if (paddingImage) paddingImage->setVisible(true);
        const float top = rootY + segments[last]->getPositionY();
        // With a design height of 1280 and a top segment of 1000, the padding appears below 280
        // and the scroll stops at 80.
        if (top <= designHeight - topHeight - topOverscroll)
            segmentsRoot->setPositionY(designHeight - topHeight - segments[last]->getPositionY() - topOverscroll);
        return;
    }
    if (paddingImage) paddingImage->setVisible(false);
    if (rootY + segments[0]->getPositionY() > 0) {
        // The top segment's node comes round to the bottom.
        std::rotate(segments.rbegin(), segments.rbegin() + 1, segments.rend());
        // The three arrays turn together because one index describes one segment in all of them.
        std::rotate(segmentGroups.rbegin(), segmentGroups.rbegin() + 1, segmentGroups.rend());
        std::rotate(segmentTypes.rbegin(), segmentTypes.rbegin() + 1, segmentTypes.rend());
        // After the turn the former bottom segment sits at index 1. Below group 2, type 0 comes
        // group 1, type 4.
        const Segment below = segmentBelow({segmentGroups[1], segmentTypes[1]});
        segmentGroups[0] = below.group;
        segmentTypes[0] = below.type;
        // Neighbouring centres lie half of each height apart: from 500, with heights 1000 and
        // 1200, the new centre is 500 - 500 - 600 = -600.
        segments[0]->setPositionY(segments[1]->getPositionY() - segmentHeights[segmentTypes[1]] * 0.5f -
                                  segmentHeights[below.type] * 0.5f);
    } else if (rootY + segments[last]->getPositionY() < designHeight - topHeight) {
        std::rotate(segments.begin(), segments.begin() + 1, segments.end());
        std::rotate(segmentGroups.begin(), segmentGroups.begin() + 1, segmentGroups.end());
        std::rotate(segmentTypes.begin(), segmentTypes.begin() + 1, segmentTypes.end());
        const Segment above = segmentAbove({segmentGroups[last - 1], segmentTypes[last - 1]});
        segmentGroups[last] = above.group;
        segmentTypes[last] = above.type;
        segments[last]->setPositionY(segments[last - 1]->getPositionY() +
                                     segmentHeights[segmentTypes[last - 1]] * 0.5f +
                                     segmentHeights[above.type] * 0.5f);
    } else {
        return;
    }
    // The moved node still carries the level numbers of its old place.
    updateButtonLevelNums();
}

// The finger holds the map and moves it one to one; a glide goes on only
// after a release. This replaces a drag rule that ignored moves under the
// threshold (slow drags did nothing) and fed a held drag's last step in as a
// steady pull (the map flew on for as long as the finger rested).
bool MapLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    touching = true;
    lastMoveTime = elapsed;
    touchScrolled = scrollVelocity != 0;
    scrollVelocity = 0;
    dragDistance = 0;
    frameDrag = 0;
    fingerVelocity = 0;
    return true;
}

void MapLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    lastMoveTime = elapsed;
    const float d = convertToNodeSpace(touch->getPreviousLocation()).y - convertToNodeSpace(touch->getLocation()).y;
    segmentsRoot->setPositionY(segmentsRoot->getPositionY() - d);
    dragDistance += d;
    frameDrag += d;
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    if (std::abs(dragDistance) > windowHeight * dragThreshold) touchScrolled = true;
    updateSegments();
}

void MapLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touching = false;
    // A locked button is disabled and hears nothing itself; a plain tap on it is answered here.
    if (!touchScrolled && touch) answerLockedTap(touch->getLocation());
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    const bool rested = elapsed - lastMoveTime > restTime;
    scrollVelocity = std::abs(dragDistance) < windowHeight * flingThreshold || rested ? 0 : fingerVelocity;
    fingerVelocity = 0;
    frameDrag = 0;
    lastMoveTime = -1;
}

void MapLayer::update(float dt) {
    elapsed += dt;
    if (touching) {
        if (dt > 0) {
            const float now = frameDrag / dt / glideSpeed;
            fingerVelocity += (now - fingerVelocity) * std::min(1.0f, dt / fingerSmoothing);
        }
        frameDrag = 0;
    } else if (scrollVelocity != 0) {
        // After a release the glide brakes, quadratically above 1.
        float v = scrollVelocity;
        v -= (std::abs(v) < 1 ? v : v * std::abs(v)) * dt;
        // A glide too slow to see would still make the buttons ignore taps.
        scrollVelocity = std::abs(v) * glideSpeed < minGlideSpeed ? 0 : v;
        segmentsRoot->setPositionY(segmentsRoot->getPositionY() - v * glideSpeed * dt);
    }
    updateSegments();
    if (enterQueued && pendingUnlocks == 0) {
        pendingUnlocks = -1;
        enterQueued = false;
        std::vector<engine::FiniteTimeAction*> steps(cameraActions.begin(), cameraActions.end());
        engine::Label* label = enterLabel;
        steps.push_back(engine::CallFunc::create([this, label] { enterLevelCallback(label); }));
        steps.push_back(engine::DelayTime::create(0.8f));
        segmentsRoot->runAction(engine::Sequence::createWithVector(steps));
    }
}
