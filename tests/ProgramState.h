#pragma once
// Puts every program-wide singleton a scene test touches back to its fresh
// state, so one test's profile, caches, sounds or reports never leak into the next.
#include "engine/ArmatureData.h"
#include "engine/AssetReport.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "fx/SFX.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "services/AdManager.h"
#include "services/MobClickCpp.h"
#include "services/ShareService.h"
#include "ui/LanguageSetting.h"

inline void resetProgramState() {
    StaminaDaemon::resetInstance();
    UserZindo::resetInstance();
    engine::Director::resetInstance();
    engine::UserDefault::destroyInstance();
    engine::SpriteFrameCache::resetInstance();
    engine::ArmatureDataManager::resetInstance();
    // The sound layer's switches and volumes, then the engine they were applied to.
    SFX::setBGMVolume(1);
    SFX::setEffectsVolume(1);
    SFX::enableBGM(1);
    SFX::enableEffects(1);
    engine::AudioEngine::destroyInstance();
    LanguageSetting::destroyInstance();
    LanguageSetting::setDeviceLanguageSource(nullptr);
    MobClickCpp::reset();
    AdManager::registerPlugin(nullptr);
    AdManager::resetInstance();
    PlatformServices::reset();
    ShareService::setPoster({});
    engine::AssetReport::clear();
}
