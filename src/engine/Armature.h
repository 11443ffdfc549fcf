#pragma once
// A node that plays an armature's named frame animations. The current frame
// is shown as a sprite frame; frame events and movement events are reported
// through callbacks, on the main thread during the frame's updates.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ArmatureData.h"
#include "engine/Result.h"
#include "engine/Sprite.h"

namespace engine {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& animation)>;
    using FrameEventCallback = std::function<void(Armature*, const std::string& event, int frameIndex)>;

    explicit ArmatureAnimation(Armature* owner) : m_owner(owner) {}

    // Starts an animation from its first frame, once or looping. fadeSeconds
    // is the cross-fade from the previous animation (for drawing; timing is
    // not delayed by it). An unknown name is reported and changes nothing.
    bool play(const std::string& name, bool loop = false, float fadeSeconds = 0);
    bool playWithIndex(std::size_t index, bool loop = false, float fadeSeconds = 0);
    void stop();
    void pause();
    void resume();

    // Seconds the animation playing (or last played) lasts at speed 1.
    double getDuration() const { return m_total; }
    void setSpeedScale(float scale) { m_speed = scale < 0 ? 0 : scale; }
    float getSpeedScale() const { return m_speed; }
    bool isPlaying() const { return m_current && !m_complete && !m_paused; }
    bool isComplete() const { return m_complete; }
    const std::string& getCurrentMovementID() const;
    int getCurrentFrameIndex() const { return m_frame; }
    // 0 right after play() with a fade, reaching 1 when the fade is over.
    float getFadeProgress() const;
    bool hasAnimation(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;

    void setMovementEventCallFunc(MovementCallback callback) { m_onMovement = std::move(callback); }
    void setFrameEventCallFunc(FrameEventCallback callback) { m_onFrameEvent = std::move(callback); }

    // Advances by dt seconds of real time (times the speed scale); with
    // `instant`, a play-once animation runs to its end at once.
    void update(float dt, bool instant);

private:
    // Tells the owner's scheduled update whether there is anything to play.
    void playingChanged();
    void enterFrame(int index);
    void fireMovement(MovementEventType type);
    // When the frame after the current one starts, summed as a full pass over the frames would.
    double nextFrameStart();

    Armature* m_owner;
    const ArmatureAnimationData* m_current = nullptr;
    bool m_loop = false;
    bool m_complete = false;
    bool m_paused = false;
    bool m_started = false;  // the first frame's events have fired
    float m_speed = 1;
    double m_time = 0;
    double m_total = 0;  // of m_current
    int m_frame = -1;
    // nextFrameStart() as of that animation and frame; it changes only when the frame does.
    const ArmatureAnimationData* m_nextStartOf = nullptr;
    int m_nextStartFrame = -1;
    double m_nextStart = 0;
    float m_fade = 0;
    double m_fadeElapsed = 0;
    MovementCallback m_onMovement;
    FrameEventCallback m_onFrameEvent;
};

class Armature : public Sprite {
public:
    // The armature of that name, or the error (missing or malformed files).
    static Result<Armature*> load(const std::string& name);
    // As load, but a failure is reported as a missing asset and an armature
    // without animations is returned, so a scene still builds.
    static Armature* create(const std::string& name);
    static Armature* createWithData(ArmatureDataManager::DataPtr data);
    bool init() override;

    ArmatureAnimation* getAnimation() { return &m_animation; }
    const std::string& getArmatureName() const { return m_armatureName; }
    const ArmatureData* getArmatureData() const { return m_data.get(); }

    void onEnter() override;
    void update(float dt) override;

private:
    friend class ArmatureAnimation;
    void showImage(const ArmatureFrameData& frame);
    // Most armatures of a scene play nothing most of the time; their update
    // idles in its place in the order instead of being visited every frame.
    void markUpdateIdle();

    ArmatureDataManager::DataPtr m_data;
    std::string m_armatureName;
    ArmatureAnimation m_animation{this};
};

}  // namespace engine
