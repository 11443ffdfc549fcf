#pragma once
// Frame animation: sprite frames shown one after another at a fixed delay,
// run on a Sprite by the Animate action.
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    // Frames are retained; `loops` plays the whole run that many times.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    // Frames by name from the SpriteFrameCache; missing names are reported and skipped.
    static Animation* createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                           unsigned loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    unsigned getLoops() const { return m_loops; }
    // When set, the sprite shows its original frame again at the end.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    double getDuration() const { return static_cast<double>(m_delay) * m_frames.size() * m_loops; }

private:
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0;
    unsigned m_loops = 1;
    bool m_restore = false;
};

// Frame i shows from i * delay; the target must be a Sprite (others are left alone).
class Animate : public FiniteTimeAction {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double t) override;
    Animation* getAnimation() const { return m_animation.get(); }

private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_original;
    long m_shown = -1;
    bool m_finished = false;
};

}  // namespace engine
