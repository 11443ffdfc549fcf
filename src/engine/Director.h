#pragma once
// The frame loop's owner: the running scene, the frame counter, the
// scheduler, action manager and event dispatcher, and the design
// resolution (960 units wide, height from the frame's aspect).
//
// One frame (step): a scene change asked for earlier takes effect, then
// scheduler updates and timers, then actions, then functions deferred to
// the main thread (async load completions among them), then the frame's
// autoreleased objects are dropped.
#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static constexpr float kDesignWidth = 960;

    // Inline: game code asks for the director all the time.
    static Director* getInstance() { return s_instance ? s_instance : createInstance(); }
    // The instance if one exists, else nullptr (never creates one).
    static Director* peekInstance() { return s_instance; }
    // Drops the scene, every timer, action, listener and pending object, and
    // empties the texture, sprite-frame and armature caches; for tests.
    static void resetInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void runWithScene(Scene* scene);
    // The old scene leaves at the start of the next frame, so callers still
    // inside its callbacks finish safely.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }

    // One whole frame of dt seconds.
    void step(float dt);
    std::uint64_t getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }
    // The seconds the last frame stood for: its delta time, or with instant
    // effects as long as the effects it ended would have run (see
    // ActionManager::lastFrameSeconds), so a level clock can pass as it would
    // have with the effects taking their time.
    float getEffectiveFrameTime() const;

    // While paused, frames still count and deferred functions still run,
    // but timers and actions stand still.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    // Asks the platform loop to stop after this frame.
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }

    // The window (or headless frame) in pixels. The design size follows it
    // at once while no scene runs; otherwise the running scene keeps the
    // design area it was laid out in (the window letterboxes it), and the
    // next scene created takes the new shape.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return m_frameSize; }
    // The design area of the scene being laid out or running.
    Size getVisibleSize() const { return m_designSize; }
    // A new scene is laid out for the frame as it is now (Scene::init).
    void adoptFrameSize() { m_designSize = designSizeOf(m_frameSize); }
    Size getWinSize() const { return getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Desired seconds per frame for the platform loop.
    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }
    float getAnimationInterval() const { return m_animationInterval; }

    // Every finite action ends in the next frame it is stepped (end state
    // and callbacks included), so game rules run without waiting on effects.
    void setInstantEffects(bool on) { m_instantEffects = on; }
    bool isInstantEffects() const { return m_instantEffects; }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    TextureCache* getTextureCache() const;

private:
    // A plain pointer, not a static object: nodes freed during teardown ask
    // peekInstance() for the scheduler, which must still answer then.
    static inline Director* s_instance = nullptr;
    static Director* createInstance();

    Director();
    ~Director();
    void teardown();
    void applyNextScene();
    static Size designSizeOf(const Size& frame) { return {kDesignWidth, kDesignWidth * frame.height / frame.width}; }

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::uint64_t m_totalFrames = 0;
    float m_deltaTime = 0;
    float m_animationInterval = 1.0f / 60;
    Size m_frameSize{720, 1280};
    Size m_designSize = designSizeOf(m_frameSize);
    bool m_paused = false;
    bool m_ending = false;
    bool m_instantEffects = false;
};

}  // namespace engine
