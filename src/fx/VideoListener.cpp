/*
 * Builds the callbacks; the second reads the sound settings when it runs, not when built, and
 * onReward is passed on unchanged.
 */
#include "fx/VideoListener.h"

#include "fx/SFX.h"
#include "profile/UserZindo.h"

AdManager::VideoListener mutingVideoListener(std::function<void()> onReward) {
    return {[] {
                SFX::enableBGM(false);
                SFX::enableEffects(false);
            },
            [] {
                SFX::enableBGM(UserZindo::inst()->getIsMusicOn());
                SFX::enableEffects(UserZindo::inst()->getIsSFXon());
            },
            std::move(onReward), {}};
}
