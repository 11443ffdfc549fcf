#pragma once
// Plays the game's music and effects through SDL2_mixer. Files are found
// through FileUtils by the names the game uses; a file that cannot be found
// or decoded is reported once on stderr and then stays silent, so a missing
// sound never stops play.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Result.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; an error when there is none (the game then
    // keeps the headless back end).
    static Result<std::unique_ptr<SdlAudioBackend>> open();
    ~SdlAudioBackend() override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;

    // Whether effect `id` still has a channel (paused counts as playing).
    bool isEffectPlaying(unsigned id) const { return channelOf(id) >= 0; }
    bool isEffectPaused(unsigned id) const;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& file);
    // The mixer channel still playing (or paused on) effect `id`, or -1.
    int channelOf(unsigned id) const;
    void applyChannelVolume(int channel);
    void reportOnce(const std::string& file, const std::string& why);

    struct Channel {
        unsigned id = 0;  // 0: never used
        float gain = 1;
        const Mix_Chunk* chunk = nullptr;
        // Kept here rather than asked of SDL_mixer, which stores a pause as its
        // tick count and so reads a pause made at tick 0 as no pause.
        bool paused = false;
    };

    std::map<std::string, Mix_Chunk*> m_chunks;
    std::vector<Channel> m_channels;
    Mix_Music* m_music = nullptr;
    std::string m_musicFile;
    std::set<std::string> m_reported;
    unsigned m_nextId = 1;
    float m_effectsVolume = 1;
};

}  // namespace engine::sdl
