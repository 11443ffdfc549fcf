#include "shell/FreeDiamondDialog.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "profile/UserZindo.h"
#include "shell/MapLayer.h"
#include "ui/LoadingDialog.h"

namespace {
constexpr float rewardDelay = 0.01f;
const std::string rewardTimer = "FreeDiamondReward";

MapLayer* runningMap() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* map = dynamic_cast<MapLayer*>(child)) return map;
    return nullptr;
}

void payReward() {
    engine::RefPtr<LoadingDialog> loading(LoadingDialog::startLoading("\xE5\xA4\x84\xE7\x90\x86\xE4\xB8\xAD...", 1));
    UserZindo::inst()->rewardWatching(FreeDiamondDialog::rewardDiamonds, [loading] {
        if (loading) loading->close();
    });
}
}  // namespace

FreeDiamondDialog* FreeDiamondDialog::create(std::function<void()> onClosed) {
    return engine::createAutoreleased<FreeDiamondDialog>(std::move(onClosed));
}

bool FreeDiamondDialog::init(std::function<void()> closed) {
    onClosed = std::move(closed);
    return initNotice("ThanksFreeDiamonds", [this] { confirm(); });
}

void FreeDiamondDialog::confirm() {
    // The close plays the button's sound.
    if (MapLayer* map = runningMap()) map->playFloatDiamond();
    close([closed = onClosed] {
        if (closed) closed();
        // The director's scheduler, not this dialog's, so the reward comes
        // even though the dialog is gone by then.
        // One key per reward, so two quick rewards never replace each other.
        static int rewardsScheduled = 0;
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [](float) { payReward(); }, &rewardTimer, rewardDelay, rewardTimer + std::to_string(++rewardsScheduled));
    });
}
