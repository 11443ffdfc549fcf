#pragma once
// Music and sound effects by file name. AudioEngine is the one entry point the
// game uses; a back end does the playing (headless here, SDL2_mixer on a
// desktop), so game code never depends on how sound comes out.
#include <cstddef>
#include <deque>
#include <map>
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

// Plays nothing and remembers what tests ask about, for tests and the
// simulator: the recent events, every live looping effect and the most recent
// other effects. Without sound data there are no durations, so a one-shot
// effect counts as playing until stopped or until enough newer ones push it
// out; a long simulation therefore stays within a fixed amount of memory.
class HeadlessAudioBackend : public AudioBackend {
public:
    // How many events the log keeps, and how many one-shot or stopped effects.
    static constexpr std::size_t kEventLogLimit = 4096;
    static constexpr std::size_t kRecentEffectLimit = 256;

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

    // The most recent events, oldest first.
    const std::deque<Event>& events() const { return m_events; }
    // An effect by id, stopped ones included while they are among the recent
    // ones; nullptr for an unknown or forgotten id.
    const Effect* effect(unsigned id) const;
    // File names of the effects played, in order, as far back as the event log reaches.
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
    void record(Event event);
    void changeEffect(Action action, unsigned id, EffectState from, EffectState to);
    // Keeps the effect among the recent ones, forgetting the oldest beyond the limit.
    void remember(unsigned id);
    std::vector<unsigned> effectIds() const;

    std::deque<Event> m_events;
    std::map<unsigned, Effect> m_effects;  // by id: live loops and the recent others
    std::deque<unsigned> m_recent;         // ids of the kept one-shot or stopped effects, oldest first
    unsigned m_lastId = 0;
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
