#pragma once
// Music and sound effects by file name. AudioEngine is the one entry point the
// game uses; a back end does the playing (headless here, SDL2_mixer on a
// desktop), so game code never depends on how sound comes out.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Returns an id that names this playback until it is stopped; never 0.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
};

// Plays nothing and remembers everything, for tests and the simulator.
// Without sound data there are no durations: an effect plays until stopped.
class HeadlessAudioBackend : public AudioBackend {
public:
    enum class Action {
        PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume,
        PlayEffect, PauseEffect, ResumeEffect, StopEffect, EffectsVolume,
        Preload, Unload,
    };
    struct Event {
        Action action;
        std::string file;  // for plays, preloads and unloads
        unsigned id = 0;   // for effect actions
        bool loop = false;
        float volume = 0;  // the gain of an effect, the new volume of a volume change
    };
    enum class EffectState { Playing, Paused, Stopped };
    struct Effect {
        std::string file;
        bool loop = false;
        float gain = 1;
        EffectState state = EffectState::Playing;
    };

    const std::vector<Event>& events() const { return m_events; }
    // Every effect played so far by id, stopped ones included; nullptr for an unknown id.
    const Effect* effect(unsigned id) const;
    // File names of the effects played, in order.
    std::vector<std::string> playedEffects() const;
    void clearEvents() { m_events.clear(); }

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

private:
    void changeEffect(Action action, unsigned id, EffectState from, EffectState to);

    std::vector<Event> m_events;
    std::vector<Effect> m_effects;  // id n at index n - 1
};

class AudioEngine {
public:
    // Starts with a HeadlessAudioBackend.
    static AudioEngine& getInstance();
    static void destroyInstance();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *m_backend; }
    // The back end as a HeadlessAudioBackend, or nullptr when another one is in use.
    HeadlessAudioBackend* getHeadlessBackend();

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return !m_musicFile.empty() && !m_musicPaused; }
    const std::string& getBackgroundMusicFile() const { return m_musicFile; }
    // Volumes are clamped to 0..1.
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    // Stops the music and every effect, as the program does when it quits.
    void end();

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> m_backend;
    std::string m_musicFile;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace engine
