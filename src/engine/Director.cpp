/*
 * Owns the frame loop and moves between scenes. The first scene is entered at once by
 * runWithScene, while a later one is only stored and takes over at the top of the next step,
 * before timers and actions run. The scheduler, action manager and event dispatcher live and die
 * with the instance; the caches are separate singletons, reset after it is gone.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/ArmatureData.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Director* Director::createInstance() {
    s_instance = new Director();
    return s_instance;
}

void Director::resetInstance() {
    if (!s_instance) return;
    s_instance->teardown();
    delete s_instance;
    s_instance = nullptr;
    TextureCache::resetInstance();
    SpriteFrameCache::resetInstance();
    ArmatureDataManager::resetInstance();
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

void Director::teardown() {
    // The scene leaves first, while the scheduler, actions and listeners still work for its exit
    // callbacks; whatever those callbacks add is cleared below.
    if (m_runningScene) {
        m_runningScene->onExit();
        m_runningScene->cleanup();
    }
    m_nextScene.reset();
    m_runningScene.reset();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_scheduler->discardDeferred();
    m_eventDispatcher->removeAllEventListeners();
    AutoreleasePool::drain();
    // Objects freed by the drain may have stopped more actions.
    m_actionManager->removeAllActions();
    AutoreleasePool::drain();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    m_runningScene = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    // Of several calls before the next frame, only the last scene is entered.
    m_nextScene = scene;
}

void Director::applyNextScene() {
    if (!m_nextScene) return;
    // Holds the old scene through its own onExit and cleanup. m_nextScene is emptied before either
    // callback, so a replaceScene made inside one waits for the next frame.
    RefPtr<Scene> old = m_runningScene;
    m_runningScene = std::move(m_nextScene);
    m_nextScene.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    m_runningScene->onEnter();
}

void Director::setFrameSize(const Size& pixels) {
    // The design height divides by the width, so empty sizes are refused. A 720 by 1280 frame
    // gives 960 by about 1706.7.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    m_frameSize = pixels;
    if (!m_runningScene && !m_nextScene) adoptFrameSize();
}

float Director::getEffectiveFrameTime() const {
    return m_instantEffects ? static_cast<float>(m_actionManager->lastFrameSeconds()) : m_deltaTime;
}

void Director::step(float dt) {
    ++m_totalFrames;
    m_deltaTime = dt < 0 ? 0 : dt;
    m_scheduler->setCurrentFrame(m_totalFrames);
    m_actionManager->setCurrentFrame(m_totalFrames);
    applyNextScene();
    if (!m_paused) {
        m_scheduler->update(m_deltaTime, m_totalFrames);
        m_actionManager->update(m_deltaTime, m_totalFrames, m_instantEffects);
    }
    m_scheduler->runDeferred();
    AutoreleasePool::drain();
}

}  // namespace engine
