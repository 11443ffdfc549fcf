/*
 * Pauses and resumes the frame loop together with the music and effects, and on quitting stops the
 * audio, flushes pending changes to the store and then ends the director.
 */
#include "app/game/AppLifecycle.h"

#include <cstdio>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"

void enterBackground() {
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    engine::AudioEngine::getInstance().pauseAllEffects();
}

void enterForeground() {
    engine::Director::getInstance()->resume();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
    engine::AudioEngine::getInstance().resumeAllEffects();
}

void quitGame() {
    engine::AudioEngine::getInstance().end();
    // A failed flush keeps the changes pending; say so rather than lose them quietly.
    if (engine::UserDefault::getInstance().hasPendingChanges()) {
        // The result is only reported: the director is ended below whether or not the flush
        // worked, so a failed save does not keep the program open.
        engine::Status flushed = engine::UserDefault::getInstance().flush();
        if (!flushed) std::fprintf(stderr, "pindora: saving the profile failed: %s\n", flushed.error().c_str());
    }
    engine::Director::getInstance()->end();
}
