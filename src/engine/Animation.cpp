/*
 * Turns a list of sprite frames with a fixed delay into a timed run on a Sprite. An Animation
 * holds the frames and timing and keeps no playback state, while an Animate holds the state of one
 * run. The action's start saves the sprite's frame, each advance picks a frame from the elapsed
 * time, and stop may put the saved frame back.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/AssetReport.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                           unsigned loops) {
    std::vector<SpriteFrame*> frames;
    for (const std::string& name : names) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            frames.push_back(frame);
        } else {
            AssetReport::missing(name + ": no sprite frame of that name");
        }
    }
    return createWithSpriteFrames(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    m_frames.reserve(frames.size());
    for (SpriteFrame* frame : frames)
        if (frame) m_frames.emplace_back(frame);
    m_delay = std::max(0.0f, delayPerUnit);
    m_loops = loops;
    return true;
}

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    m_animation = animation;
    setDuration(animation->getDuration());
    return true;
}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_original = sprite ? sprite->getSpriteFrame() : nullptr;
    m_shown = -1;
    m_finished = false;
}

void Animate::stop() {
    // Only a run that reached its end restores the saved frame; one stopped midway leaves the
    // frame it was showing.
    if (m_finished && m_animation->getRestoreOriginalFrame() && m_original)
        if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setSpriteFrame(m_original.get());
    FiniteTimeAction::stop();
}

// The index counts frames across all loops and is folded back by the modulo. With 3 frames, 2
// loops and a delay of 0.1, t = 0.45 gives index 4, which shows frame 4 % 3 = 1.
void Animate::advance(double t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = m_animation->getFrames();
    const long total = static_cast<long>(frames.size() * m_animation->getLoops());
    if (!sprite || total == 0) return;
    const double delay = m_animation->getDelayPerUnit();
    // The epsilon lets a time just short of a frame boundary count as reached. Without a delay the
    // run goes straight to its last frame.
    long index = delay > 0 ? static_cast<long>(std::floor(t / delay + kActionTimeEpsilon)) : total - 1;
    index = std::clamp(index, 0L, total - 1);
    // Must be set before the early return below, because the last frame is normally already
    // showing when the end is reached.
    m_finished = t >= getDuration() - kActionTimeEpsilon;
    if (index == m_shown) return;
    m_shown = index;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(index) % frames.size()].get());
}

}  // namespace engine
