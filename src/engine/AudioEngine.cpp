/*
 * Passes music and effect requests to a replaceable backend, starting with a headless one that
 * plays nothing and records what was asked. The engine keeps the music file, its paused state and
 * both volumes, so it can drop needless music calls and hand the volumes to a new backend. Effects
 * are known to the engine only by the ids the backend returns. The headless backend logs events
 * and tracks each effect's state, with limits on the log and on finished or one-shot effects so
 * that long runs do not grow without end.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

// Null for an id never given out or already forgotten. The pointer lasts only until that effect is
// dropped.
const HeadlessAudioBackend::Effect* HeadlessAudioBackend::effect(unsigned id) const {
    const auto found = m_effects.find(id);
    return found == m_effects.end() ? nullptr : &found->second;
}

// Lists oldest first, with repeats, and covers only the plays still in the bounded event log.
std::vector<std::string> HeadlessAudioBackend::playedEffects() const {
    std::vector<std::string> files;
    for (const auto& e : m_events)
        if (e.action == Action::PlayEffect) files.push_back(e.file);
    return files;
}

void HeadlessAudioBackend::record(Event event) {
    m_events.push_back(std::move(event));
    if (m_events.size() > kEventLogLimit) m_events.pop_front();
}

// Queues an effect for forgetting and drops the oldest one once the limit is passed. Age alone
// decides, so a one-shot still marked as playing can be dropped too.
void HeadlessAudioBackend::remember(unsigned id) {
    m_recent.push_back(id);
    if (m_recent.size() <= kRecentEffectLimit) return;
    m_effects.erase(m_recent.front());
    m_recent.pop_front();
}

// Callers walk this copy because stopping a looping effect can erase entries from m_effects, which
// would upset a direct iteration. An id erased in the meantime is simply not found.
std::vector<unsigned> HeadlessAudioBackend::effectIds() const {
    std::vector<unsigned> ids;
    ids.reserve(m_effects.size());
    for (const auto& [id, e] : m_effects) ids.push_back(id);
    return ids;
}

void HeadlessAudioBackend::playMusic(const std::string& file, bool loop) {
    record({Action::PlayMusic, file, 0, loop, 0});
}
void HeadlessAudioBackend::stopMusic() { record({Action::StopMusic, {}, 0, false, 0}); }
void HeadlessAudioBackend::pauseMusic() { record({Action::PauseMusic, {}, 0, false, 0}); }
void HeadlessAudioBackend::resumeMusic() { record({Action::ResumeMusic, {}, 0, false, 0}); }
void HeadlessAudioBackend::setMusicVolume(float volume) { record({Action::MusicVolume, {}, 0, false, volume}); }

// The two unnamed values, pitch and pan, are accepted for the interface but not recorded.
unsigned HeadlessAudioBackend::playEffect(const std::string& file, bool loop, float, float, float gain) {
    const unsigned id = ++m_lastId;
    m_effects.emplace(id, Effect{file, loop, gain, EffectState::Playing});
    // A loop stays until stopped; a one-shot is only kept among the recent ones.
    if (!loop) remember(id);
    record({Action::PlayEffect, file, id, loop, gain});
    return id;
}

// An id that names no playback, or one already stopped, is ignored, as a real
// mixer ignores a channel that has finished.
void HeadlessAudioBackend::changeEffect(Action action, unsigned id, EffectState from, EffectState to) {
    const auto found = m_effects.find(id);
    if (found == m_effects.end()) return;
    Effect& e = found->second;
    if (e.state == EffectState::Stopped) return;
    // Pausing needs a playing effect and resuming a paused one, while stopping works from either
    // state. A repeated pause therefore logs nothing.
    if (to != EffectState::Stopped && e.state != from) return;
    e.state = to;
    record({action, e.file, id, e.loop, e.gain});
    // A loop was not queued when it started, so it joins the recent effects here. A one-shot is
    // already queued and must not be added twice.
    if (to == EffectState::Stopped && e.loop) remember(id);
}

void HeadlessAudioBackend::pauseEffect(unsigned id) {
    changeEffect(Action::PauseEffect, id, EffectState::Playing, EffectState::Paused);
}
void HeadlessAudioBackend::resumeEffect(unsigned id) {
    changeEffect(Action::ResumeEffect, id, EffectState::Paused, EffectState::Playing);
}
void HeadlessAudioBackend::stopEffect(unsigned id) {
    changeEffect(Action::StopEffect, id, EffectState::Playing, EffectState::Stopped);
}
void HeadlessAudioBackend::pauseAllEffects() {
    for (unsigned id : effectIds()) pauseEffect(id);
}
void HeadlessAudioBackend::resumeAllEffects() {
    for (unsigned id : effectIds()) resumeEffect(id);
}
void HeadlessAudioBackend::stopAllEffects() {
    for (unsigned id : effectIds()) stopEffect(id);
}
void HeadlessAudioBackend::setEffectsVolume(float volume) { record({Action::EffectsVolume, {}, 0, false, volume}); }
void HeadlessAudioBackend::preloadEffect(const std::string& file) { record({Action::Preload, file, 0, false, 0}); }
void HeadlessAudioBackend::unloadEffect(const std::string& file) { record({Action::Unload, file, 0, false, 0}); }

// Created on first use, and again if asked for after destroyInstance(), then with default settings
// and a headless backend.
AudioEngine& AudioEngine::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new AudioEngine());
    return *slot;
}

void AudioEngine::destroyInstance() { instanceSlot().reset(); }

AudioEngine::AudioEngine() : m_backend(std::make_unique<HeadlessAudioBackend>()) {}

// The backend must not be null. Only the volumes carry over: music and effects running on the old
// backend are not restarted on the new one.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = std::move(backend);
    m_backend->setMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

// Null when another kind of backend is in use.
HeadlessAudioBackend* AudioEngine::getHeadlessBackend() {
    return dynamic_cast<HeadlessAudioBackend*>(m_backend.get());
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) return;
    m_musicFile = file;
    // A new track starts unpaused even if the previous one was paused.
    m_musicPaused = false;
    m_backend->playMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    // With no current music the backend is not called, so repeated stops log nothing.
    if (m_musicFile.empty()) return;
    m_musicFile.clear();
    m_musicPaused = false;
    m_backend->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (!isBackgroundMusicPlaying()) return;
    m_musicPaused = true;
    m_backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    // Resuming acts only on music that was paused here.
    if (m_musicFile.empty() || !m_musicPaused) return;
    m_musicPaused = false;
    m_backend->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is what gets stored and sent, so 1.4 becomes 1 and -0.2 becomes 0.
    m_musicVolume = clampVolume(volume);
    m_backend->setMusicVolume(m_musicVolume);
}

// Only the gain is limited to 0 to 1; pitch and pan reach the backend as given.
unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    return m_backend->playEffect(file, loop, pitch, pan, clampVolume(gain));
}

void AudioEngine::pauseEffect(unsigned id) { m_backend->pauseEffect(id); }
void AudioEngine::resumeEffect(unsigned id) { m_backend->resumeEffect(id); }
void AudioEngine::stopEffect(unsigned id) { m_backend->stopEffect(id); }
void AudioEngine::pauseAllEffects() { m_backend->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { m_backend->resumeAllEffects(); }
void AudioEngine::stopAllEffects() { m_backend->stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& file) { m_backend->preloadEffect(file); }
void AudioEngine::unloadEffect(const std::string& file) { m_backend->unloadEffect(file); }

// Silences everything but keeps the backend and volumes, so the engine can play again afterwards.
void AudioEngine::end() {
    stopAllEffects();
    stopBackgroundMusic();
}

}  // namespace engine
