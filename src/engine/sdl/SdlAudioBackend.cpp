/*
 * Plays one music track and up to 32 overlapping effects through SDL_mixer. An effect's file name
 * leads to a cached chunk, and the mixer channel that plays it has a slot of the same index in
 * m_channels, holding the id, gain and chunk. Later calls that take an id search those slots for a
 * channel still sounding, so an id whose effect has ended is ignored. Music bypasses the slots and
 * has its own volume.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine::sdl {

namespace {

constexpr int kChannels = 32;

// Clamps before scaling to the mixer's 0 to 128 range: 0.5 gives 64, and 1.7 gives 128.
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The file's full path, or "" when neither the asset folders nor the
// file system have it.
std::string pathFor(const std::string& file) {
    return FileUtils::getInstance().fullPathForFilename(file);
}

constexpr const char* kNotFound = "not found under the asset folders";

}  // namespace

Result<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the shutdown calls, which could overwrite SDL's error text.
        // No backend exists yet, so its destructor cannot undo the earlier steps.
        std::string why = std::string("audio: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // Slots are indexed by mixer channel number, so this size must match the number of allocated
    // channels.
    backend->m_channels.resize(kChannels);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the music and chunks are freed, and both are freed before the device
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    for (auto& [file, chunk] : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::reportOnce(const std::string& file, const std::string& why) {
    if (m_reported.insert(file).second)
        engine::logMessage(engine::LogLevel::Warning, "audio: %s: %s\n", file.c_str(), why.c_str());
}

void SdlAudioBackend::playMusic(const std::string& file, bool loop) {
    // Asking for the loaded track again restarts it without reading the file. After a failed load
    // m_music is null, so the next call tries again, unlike effects.
    if (file != m_musicFile || !m_music) {
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicFile = file;
        const std::string path = pathFor(file);
        if (path.empty()) {
            reportOnce(file, kNotFound);
            return;
        }
        m_music = Mix_LoadMUS(path.c_str());
        if (!m_music) {
            reportOnce(file, Mix_GetError());
            return;
        }
    }
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) reportOnce(file, Mix_GetError());
}

void SdlAudioBackend::stopMusic() { Mix_HaltMusic(); }
void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
void SdlAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it != m_chunks.end()) return it->second;
    const std::string path = pathFor(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!chunk) reportOnce(file, path.empty() ? kNotFound : Mix_GetError());
    // A failed load is remembered too, so it is not retried on every play.
    m_chunks.emplace(file, chunk);
    return chunk;
}

void SdlAudioBackend::applyChannelVolume(int channel) {
    // The gain stays apart from the effects volume so either can change alone: gain 0.5 at volume
    // 0.5 gives 0.25, or 32 of 128.
    Mix_Volume(channel, mixVolume(m_channels[static_cast<std::size_t>(channel)].gain * m_effectsVolume));
}

unsigned SdlAudioBackend::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    // Every call gets its own id, even a silent one, so callers can stop
    // what they started without checking whether it played.
    const unsigned id = m_nextId++;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return id;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return id;  // every channel busy: this effect is dropped
    Channel& slot = m_channels[static_cast<std::size_t>(channel)];
    // Overwriting the whole slot also resets paused, which may be left over from the channel's
    // previous effect.
    slot = {id, std::clamp(gain, 0.0f, 1.0f), chunk};
    applyChannelVolume(channel);
    // SDL_mixer has no pitch shift; panning maps -1..1 to the two sides.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // The side panned away from fades while the other stays full: pan 0.5 gives left 128 and right
    // 255, and pan 0 gives 255 for both.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
    return id;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    // A slot keeps its id after the sound ends, so the id must match and the channel must still be
    // active.
    for (std::size_t c = 0; c < m_channels.size(); ++c)
        if (m_channels[c].id == id && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

bool SdlAudioBackend::isEffectPaused(unsigned id) const {
    const int c = channelOf(id);
    return c >= 0 && m_channels[static_cast<std::size_t>(c)].paused;
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    if (int c = channelOf(id); c >= 0) {
        Mix_Pause(c);
        m_channels[static_cast<std::size_t>(c)].paused = true;
    }
}
void SdlAudioBackend::resumeEffect(unsigned id) {
    if (int c = channelOf(id); c >= 0) {
        Mix_Resume(c);
        m_channels[static_cast<std::size_t>(c)].paused = false;
    }
}
void SdlAudioBackend::stopEffect(unsigned id) {
    if (int c = channelOf(id); c >= 0) Mix_HaltChannel(c);
}
void SdlAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
    // Idle slots are marked too, without effect: isEffectPaused() first requires an active
    // channel, and a new effect resets its slot.
    for (auto& channel : m_channels) channel.paused = true;
}
void SdlAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
    for (auto& channel : m_channels) channel.paused = false;
}
void SdlAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudioBackend::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Reapplied to each channel so that effects already playing follow the new volume.
    for (std::size_t c = 0; c < m_channels.size(); ++c) applyChannelVolume(static_cast<int>(c));
}

void SdlAudioBackend::preloadEffect(const std::string& file) { chunkFor(file); }

void SdlAudioBackend::unloadEffect(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it == m_chunks.end()) return;
    // Channels using the chunk are halted before it is freed. The null test matters for a
    // remembered failed load, whose null chunk would otherwise match every unused slot.
    for (std::size_t c = 0; c < m_channels.size(); ++c)
        if (m_channels[c].chunk == it->second && it->second) {
            Mix_HaltChannel(static_cast<int>(c));
            m_channels[c] = {};
        }
    if (it->second) Mix_FreeChunk(it->second);
    // Forgetting the entry also lets a file that failed to load be tried again on its next use.
    m_chunks.erase(it);
}

}  // namespace engine::sdl
