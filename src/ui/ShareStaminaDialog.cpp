/*
 * Offers stamina for sharing the game or watching a video, and pays it when the outcome arrives.
 * Both buttons go through constructShareContent: one channel posts a share, the other plays a
 * reward video, and both report to the static shareResultHandler. That handler may run after the
 * dialog has gone, so it works through the static m_this, which init sets and onExit clears, and
 * through a static holder for the "Sharing" indicator. A frame update keeps the stamina count
 * current and turns the buttons off once the quota is spent.
 */
#include "ui/ShareStaminaDialog.h"

#include "core/GlobalConstants.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "fx/SFX.h"
#include "fx/VideoListener.h"
#include "profile/UserZindo.h"
#include "services/ShareService.h"
#include "services/iRateWrapper.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"

namespace {

void setUsable(engine::Button* button, bool usable) {
    if (!button) return;
    button->setEnabled(usable);
    button->setBright(usable);
}

// The holder is static, so the indicator can outlive the dialog that started it. A filled holder
// also marks a share as under way, which the share button checks.
engine::RefPtr<LoadingDialog>& m_loading() {
    static engine::RefPtr<LoadingDialog> loading;
    return loading;
}

// Empties the holder before closing the indicator, so a second call finds nothing to close and the
// share button accepts taps again.
void closeLoading() {
    if (engine::RefPtr<LoadingDialog> indicator = std::move(m_loading())) indicator->close();
}

}  // namespace

LoadingDialog* ShareStaminaDialog::loading() { return m_loading().get(); }

ShareStaminaDialog* ShareStaminaDialog::create() { return engine::createAutoreleased<ShareStaminaDialog>(); }

// With a bonus of ten, a player nine points short is refused and one ten points short is accepted,
// so the bonus is not cut off at the maximum.
bool ShareStaminaDialog::isOffered(int stamina, int quota) {
    return Global::MaxStamina - stamina >= Global::ShareStaminaBonus && quota > 0;
}

bool ShareStaminaDialog::init() {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    UserZindo::inst()->setIsSharedComplete(false);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Node* panel = Utils::require(dialogRoot, "sharePanel")) panel->setPositionY(win.height * 0.45f);
    if (auto* text = Utils::require<engine::Label>(dialogRoot, "staminaText")) {
        text->enableShadow(engine::Color4B::BLACK, {1, -1});
        text->setString(LanguageSetting::Translate("ShareEnergyText"));
    }
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("BonusEnergy"));
    if (auto* exit = Utils::require<engine::Button>(dialogRoot, "shareExitButton"))
        exit->addClickEventListener([this](engine::Ref*) { close(); });
    if (auto* share = Utils::require<engine::Button>(dialogRoot, "wxShareButton")) {
        share->setTitleText(LanguageSetting::Translate("Share"));
        share->addClickEventListener([this](engine::Ref*) {
            // A tap is dropped while an earlier share still waits for its outcome, so two posts
            // cannot run at once.
            if (isClosing() || m_loading()) return;
            SFX::sound(SFX::SFX_dialog_button_press);
            // The indicator must be in the holder before the post starts, because the result
            // handler is what takes it out; an early outcome would otherwise leave it showing.
            m_loading() = LoadingDialog::startLoading(LanguageSetting::Translate("Sharing"), 1.0f);
            constructShareContent("facebook");
        });
    }
    auto* video = Utils::require<engine::Button>(dialogRoot, "qqShareButton");
    if (video) {
        video->setTitleText(LanguageSetting::Translate("FreeEnergy"));
        video->addClickEventListener([this](engine::Ref*) {
            if (isClosing()) return;
            SFX::sound(SFX::SFX_dialog_button_press);
            constructShareContent("twitter");
        });
        // Readiness is read once, here; update can turn the button off but does not turn it on.
        setUsable(video, AdManager::inst()->isVideoRewardReady());
    }
    // The newest dialog takes over the statics, even if an older one is still in the scene.
    m_this = this;
    m_rootNode = dialogRoot;
    videoListener = mutingVideoListener([] { shareResultHandler(true); });
    scheduleUpdate();
    // Run once by hand so the count and the buttons are right before the first scheduled frame.
    update(0);
    presentDialog();
    return true;
}

std::string ShareStaminaDialog::picturePath() {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + pictureName;
    // The copy is made once and reused by later shares. A failed copy is logged and the path is
    // returned all the same, so the post still goes ahead.
    if (!files.isFileExist(path)) {
        if (engine::Status made = Utils::copyImageToWritablePath(files.fullPathForFilename(logoPicture), pictureName);
            !made)
            engine::logMessage(engine::LogLevel::Warning, "stamina share picture: %s\n", made.error().c_str());
    }
    return path;
}

void ShareStaminaDialog::constructShareContent(const std::string& channel) {
    UserZindo::inst()->setIsSharedComplete(false);
    if (channel == "facebook") {
        ShareService::post({ShareService::getDisplayName(), iRateWrapper::getAppStoreURL(), "Great game, go try it!", "",
                            picturePath()},
                           &ShareStaminaDialog::shareResultHandler);
    } else if (channel == "twitter" && m_this) {
        // The listener is a member of the dialog, so a video needs one still in the scene; a share
        // does not.
        AdManager::inst()->showVideoReward(m_this->videoListener);
    }
}

void ShareStaminaDialog::shareResultHandler(bool ok) {
    UserZindo* user = UserZindo::inst();
    if (!ok) {
        engine::logMessage(engine::LogLevel::Debug, "分享失败\n");
        user->setIsSharedSuccess(false);
        closeLoading();
        return;
    }
    engine::logMessage(engine::LogLevel::Debug, "分享成功\n");
    user->modStamina(Global::ShareStaminaBonus, true);
    // The indicator closes and the success flag is set when the quota call reports back, whereas
    // the stamina is added straight away.
    user->consumeShareStaminaQuota([user] {
        closeLoading();
        user->setIsSharedSuccess(true);
    });
    // The dialog built last closes, if it is still up.
    if (m_this && m_rootNode) m_this->close();
}

void ShareStaminaDialog::onExit() {
    // An older dialog leaving must not clear the statics when a newer one has already claimed
    // them.
    if (m_this == this) {
        m_this = nullptr;
        m_rootNode = nullptr;
    }
    TransitionLayer::onExit();
}

void ShareStaminaDialog::update(float) {
    UserZindo* user = UserZindo::inst();
    if (auto* count = Utils::find<engine::Label>(dialogRoot, "staminaNum"))
        count->setString(std::to_string(user->getStamina()) + "/" + std::to_string(Global::MaxStamina));
    if (user->getShareStaminaQuota() < 1) {
        setUsable(Utils::find<engine::Button>(dialogRoot, "wxShareButton"), false);
        setUsable(Utils::find<engine::Button>(dialogRoot, "qqShareButton"), false);
    }
}
