#include "fx/SFX.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/GlobalConstants.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "profile/UserZindo.h"

namespace SFX {

std::unordered_map<std::string, std::uint64_t> mPlayFrame;

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

// A channel's switch and the volume it plays at while switched on.
struct Channel {
    bool on = true;
    float volume = 1.0f;
};
Channel music;
Channel effects;

float clampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Bit k set plays SFX_rainbow_combos[k]: the place in the chain minus one, as a byte, so place 1 has
// no layers and places from 8 on all three. No place at all (0 or less) also means all three, which a
// plain byte of a negative count would not give.
constexpr int kFadeSteps = 20;

unsigned rainbowLayers(int count) {
    if (count <= 0) return 0xFFu;
    return static_cast<unsigned>(std::min(count, Global::maxRainbowCount) - 1) & 0xFFu;
}

}  // namespace

void bgm(const std::string& file, bool loop) { audio().playBackgroundMusic(file, loop); }

unsigned sound(const std::string& file, bool oncePerFrame, bool loop) {
    if (oncePerFrame) {
        const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames();
        const auto [last, first] = mPlayFrame.try_emplace(file, frame);
        if (!first) {
            if (last->second == frame) return kRefused;
            last->second = frame;
        }
    }
    return audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void pauseEffect(int id) {
    if (id >= 0) audio().pauseEffect(static_cast<unsigned>(id));
}

void resumeEffect(int id) {
    if (id >= 0) audio().resumeEffect(static_cast<unsigned>(id));
}

void stopEffect(int id) {
    if (id >= 0) audio().stopEffect(static_cast<unsigned>(id));
}

void enableBGM(int on) {
    music.on = on != 0;
    audio().setBackgroundMusicVolume(music.on ? music.volume : 0.0f);
}

void enableEffects(int on) {
    effects.on = on != 0;
    audio().setEffectsVolume(effects.on ? effects.volume : 0.0f);
}

bool isBGMEnabled() { return music.on && audio().getBackgroundMusicVolume() == music.volume; }
bool isEffectsEnabled() { return effects.on && audio().getEffectsVolume() == effects.volume; }

void setBGMVolume(float volume) {
    music.volume = clampVolume(volume);
    if (music.on) audio().setBackgroundMusicVolume(music.volume);
}

void setEffectsVolume(float volume) {
    effects.volume = clampVolume(volume);
    if (effects.on) audio().setEffectsVolume(effects.volume);
}

float getBGMVolume() { return music.volume; }
float getEffectsVolume() { return effects.volume; }

void useProfileVolumes() {
    const UserZindo* user = UserZindo::inst();
    setBGMVolume(static_cast<float>(user->getMusicVolume()) / UserZindo::MaxVolume);
    setEffectsVolume(static_cast<float>(user->getSFXVolume()) / UserZindo::MaxVolume);
}

engine::Sequence* fadeOutBGM(float duration) {
    // Steps scale the volume the fade starts from, so music the player has switched off stays silent
    // instead of jumping back up to nearly full for the length of the fade.
    auto startVolume = std::make_shared<float>(1.0f);
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 1; i <= kFadeSteps; ++i) {
        steps.push_back(engine::CallFunc::create([startVolume, i] {
            if (i == 1) *startVolume = audio().getBackgroundMusicVolume();
            const float remaining = 1.0f - static_cast<float>(i) / kFadeSteps;
            audio().setBackgroundMusicVolume(*startVolume * remaining);
        }));
        steps.push_back(engine::DelayTime::create(duration / kFadeSteps));
    }
    return engine::Sequence::createWithVector(steps);
}

void rainbowEffect(int count) {
    sound(SFX_pop_rainbow);
    const unsigned layers = rainbowLayers(count);
    for (size_t k = 0; k < SFX_rainbow_combos.size(); ++k)
        if (layers & (1u << k)) sound(SFX_rainbow_combos[k]);
}

}  // namespace SFX
