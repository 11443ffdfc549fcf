/*
 * Plays named frame animations on a sprite and reports their progress through callbacks. Starting
 * an animation only resets the clock and shows the first image; the scheduled update then fires
 * the start event, enters frames as their start times pass and handles the end or the next loop.
 * Callbacks may start or stop animations, so the playing code compares the current animation after
 * calling out. Each change of play state also tells the scheduler whether the armature's update
 * can idle.
 */
#include "engine/Armature.h"

#include <algorithm>
#include <limits>

#include "engine/Action.h"
#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {

// Takes effect at once on the picture, but START and the first frame's events wait for the next
// update, which is why m_frame stays at -1 here. The animation needs at least one frame;
// parseArmatureData refuses any without.
bool ArmatureAnimation::play(const std::string& name, bool loop, float fadeSeconds) {
    const ArmatureData* data = m_owner->getArmatureData();
    const ArmatureAnimationData* animation = data ? data->findAnimation(name) : nullptr;
    if (!animation) {
        AssetReport::missing("animation '" + name + "' of armature '" + m_owner->getArmatureName() + "'");
        return false;
    }
    m_current = animation;
    m_total = animation->totalDuration();
    m_loop = loop;
    m_complete = false;
    m_paused = false;
    m_started = false;
    m_time = 0;
    m_frame = -1;
    m_fade = std::max(0.0f, fadeSeconds);
    m_fadeElapsed = 0;
    m_owner->showImage(animation->frames.front());
    playingChanged();
    return true;
}

bool ArmatureAnimation::playWithIndex(std::size_t index, bool loop, float fadeSeconds) {
    const ArmatureData* data = m_owner->getArmatureData();
    if (!data || index >= data->animations.size()) {
        AssetReport::missing("animation #" + std::to_string(index) + " of armature '" + m_owner->getArmatureName() +
                             "'");
        return false;
    }
    return play(data->animations[index].name, loop, fadeSeconds);
}

// Fires no movement event and leaves the last image on the sprite.
void ArmatureAnimation::stop() {
    m_current = nullptr;
    m_complete = false;
    m_frame = -1;
    playingChanged();
}

void ArmatureAnimation::pause() {
    m_paused = true;
    playingChanged();
}

void ArmatureAnimation::resume() {
    m_paused = false;
    playingChanged();
}

void ArmatureAnimation::playingChanged() { m_owner->markUpdateIdle(); }

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    return m_current ? m_current->name : none;
}

// Without a fade the progress is 1 from the start, which also avoids a division by zero.
float ArmatureAnimation::getFadeProgress() const {
    if (m_fade <= 0) return 1;
    return static_cast<float>(std::min(1.0, m_fadeElapsed / m_fade));
}

bool ArmatureAnimation::hasAnimation(const std::string& name) const {
    const ArmatureData* data = m_owner->getArmatureData();
    return data && data->findAnimation(name);
}

std::vector<std::string> ArmatureAnimation::getAnimationNames() const {
    std::vector<std::string> names;
    if (const ArmatureData* data = m_owner->getArmatureData())
        for (const ArmatureAnimationData& a : data->animations) names.push_back(a.name);
    return names;
}

void ArmatureAnimation::fireMovement(MovementEventType type) {
    if (!m_onMovement) return;
    MovementCallback callback = m_onMovement;  // it may replace itself
    callback(m_owner, type, m_current->name);
}

void ArmatureAnimation::enterFrame(int index) {
    // Set before the callbacks, so they already see the new frame index and image.
    m_frame = index;
    const ArmatureFrameData& frame = m_current->frames[static_cast<std::size_t>(index)];
    m_owner->showImage(frame);
    if (!m_onFrameEvent) return;
    const ArmatureAnimationData* playing = m_current;
    for (const std::string& event : frame.events) {
        // Called through a copy, since the callback may replace the stored function while it runs.
        FrameEventCallback callback = m_onFrameEvent;
        callback(m_owner, event, index);
        if (m_current != playing) return;  // the callback started another animation
    }
}

// Cached per animation and frame so that most updates need no summing. With durations 0.1, 0.2 and
// 0.1 and frame 1 showing, the result is 0.3. After the last frame it is infinity, leaving only
// the total to end the wait.
double ArmatureAnimation::nextFrameStart() {
    if (m_nextStartOf != m_current || m_nextStartFrame != m_frame) {
        const std::vector<ArmatureFrameData>& frames = m_current->frames;
        const std::size_t next = static_cast<std::size_t>(m_frame + 1);
        double start = 0;
        for (std::size_t i = 0; i < next && i < frames.size(); ++i) start += frames[i].duration;
        m_nextStart = next < frames.size() ? start : std::numeric_limits<double>::infinity();
        m_nextStartOf = m_current;
        m_nextStartFrame = m_frame;
    }
    return m_nextStart;
}

void ArmatureAnimation::update(float dt, bool instant) {
    if (!isPlaying()) return;
    // An instant play-once run has to take the full path, since it jumps to the end whatever dt
    // is.
    if (m_started && (m_loop || !instant)) {
        // Most updates reach neither the next frame nor the end: time moves on and nothing is called.
        const double advance = static_cast<double>(dt) * m_speed;
        const double time = m_time + advance;
        if (time + kActionTimeEpsilon < nextFrameStart() && time < m_total - kActionTimeEpsilon) {
            m_fadeElapsed += advance;
            m_time = time;
            return;
        }
    }
    // This object is a member of the armature, so losing the last reference in a callback would
    // destroy it in the middle of this method. The quick path above calls nothing and does without
    // the reference.
    RefPtr<Armature> keepAlive(m_owner);  // callbacks may remove the armature
    const ArmatureAnimationData* playing = m_current;
    auto replaced = [&] { return m_current != playing || m_complete || !m_current; };

    if (!m_started) {
        m_started = true;
        fireMovement(MovementEventType::START);
        // Covers stop() as well, which sets the current animation to null.
        if (m_current != playing) return;
        enterFrame(0);
        if (m_current != playing) return;
    }
    double advance = static_cast<double>(dt) * m_speed;
    m_fadeElapsed += advance;
    const double total = m_total;
    if (instant && !m_loop) advance = total;  // to the end, passing every frame
    m_time += advance;

    // One pass handles one loop, so a long dt skips no event. With two frames of 0.2 and m_time at
    // 0.9, it enters frame 1, reports a loop and enters frame 0, does all that a second time, then
    // enters no further frame with 0.1 left.
    for (;;) {
        // Enter every frame whose start time has been reached.
        double start = 0;
        int reached = 0;
        for (std::size_t i = 0; i < m_current->frames.size(); ++i) {
            if (m_time + kActionTimeEpsilon < start) break;
            reached = static_cast<int>(i);
            start += m_current->frames[i].duration;
        }
        for (int i = m_frame + 1; i <= reached; ++i) {
            enterFrame(i);
            if (replaced()) return;
        }
        if (m_time < total - kActionTimeEpsilon) return;
        if (!m_loop) {
            // Set before the callback so that a play() made inside it can clear the flag and start
            // afresh.
            m_complete = true;
            playingChanged();
            fireMovement(MovementEventType::COMPLETE);
            return;
        }
        // Frames without length (built in memory) loop once per update.
        const bool degenerate = total <= kActionTimeEpsilon;
        // The overshoot is carried into the next loop, which keeps looping in step with real time.
        m_time = degenerate ? 0 : m_time - total;
        fireMovement(MovementEventType::LOOP_COMPLETE);
        if (m_current != playing) return;
        enterFrame(0);
        if (replaced() || degenerate) return;
    }
}

Result<Armature*> Armature::load(const std::string& name) {
    Result<ArmatureDataManager::DataPtr> data = ArmatureDataManager::getInstance()->load(name);
    if (!data) return Error{data.error()};
    return createWithData(*data);
}

// The failed name is kept on the empty armature, so later reports about its animations can still
// say which one was meant.
Armature* Armature::create(const std::string& name) {
    Result<Armature*> armature = load(name);
    if (armature) return *armature;
    AssetReport::missing(armature.error());
    Armature* empty = createAutoreleased<Armature>();
    empty->m_armatureName = name;
    return empty;
}

// Null data gives an armature with no name, picture or animations. Otherwise the first frame of
// the first animation is shown, though nothing plays yet.
Armature* Armature::createWithData(ArmatureDataManager::DataPtr data) {
    Armature* armature = createAutoreleased<Armature>();
    if (data) {
        armature->m_armatureName = data->name;
        armature->m_data = std::move(data);
        if (!armature->m_data->animations.empty())
            armature->showImage(armature->m_data->animations.front().frames.front());
    }
    return armature;
}

bool Armature::init() {
    Sprite::init();
    return true;
}

void Armature::onEnter() {
    Sprite::onEnter();
    scheduleUpdate();
    // An animation may have been started before the node entered, so the idle mark is matched to
    // the play state after scheduling.
    markUpdateIdle();
}

void Armature::markUpdateIdle() {
    if (Director* director = Director::peekInstance())
        director->getScheduler()->setUpdateIdle(this, !m_animation.isPlaying());
}

// The lookup belongs to the frame data, so all armatures sharing that data share its cached
// result.
void Armature::showImage(const ArmatureFrameData& frame) {
    if (SpriteFrame* found = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame.image, frame.lookup)) {
        showFrame(found, frame.image);
    } else {
        setSpriteFrame(frame.image);  // a picture file of that name, or the report of a missing one
    }
}

void Armature::update(float dt) {
    // Most armatures of a scene are idle (never played, or played once to the end).
    if (m_animation.isPlaying()) m_animation.update(dt, Director::getInstance()->isInstantEffects());
}

}  // namespace engine
