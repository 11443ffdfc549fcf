/*
 * Captures the screen to a file, shrinks the picture, previews it in a dialog and posts it with a
 * short text. The capture must have been written before init runs, because init shrinks the file
 * in place and then loads the preview from the same path. A share's result comes back through the
 * flags of ShareOutcome, which update polls each frame. As the path stays the same from one
 * capture to the next, the texture cached under it is dropped whenever the file is about to
 * change.
 */
#include "ui/ShareScoreDialog.h"

#include <cstdio>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ImageView.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "services/ShareService.h"
#include "services/iRateWrapper.h"
#include "ui/LanguageSetting.h"
#include "ui/ShareOutcome.h"

namespace {

// The texture cache uses the file path as its key, so a picture rewritten under the same path
// would otherwise still show its old contents.
void forgetCachedPicture(const std::string& path) {
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(path);
}

}  // namespace

ShareScoreDialog* ShareScoreDialog::create(int level, const std::string& capturePath) {
    return engine::createAutoreleased<ShareScoreDialog>(level, capturePath);
}

std::string ShareScoreDialog::capturePath() { return engine::FileUtils::getInstance().getWritablePath() + captureName; }

// The old file goes before the renderer is checked, so without a renderer no earlier picture is
// left behind to be shared.
void ShareScoreDialog::captureScreen() {
    const std::string path = capturePath();
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    // A stale picture of the last capture must not be shown for this one.
    if (files.isFileExist(path)) {
        forgetCachedPicture(path);
        files.removeFile(path);
    }
    // Headless (the sim, tests) there is nothing to capture; the share button then says so.
    if (!engine::hasCaptureBackend()) {
        engine::logMessage(engine::LogLevel::Debug, "share capture: no renderer, nothing captured\n");
        return;
    }
    engine::captureScreen({}, captureName);
}

// Replaces the file with a copy scaled to captureHeight. Failures are only logged: if the picture
// cannot be loaded the file is left alone, and init carries on in either case.
void ShareScoreDialog::shrinkCapture(const std::string& path) {
    forgetCachedPicture(path);
    engine::Result<engine::Image> capture = engine::loadImageFile(path);
    if (!capture) {
        engine::logMessage(engine::LogLevel::Warning, "share capture: %s\n", capture.error().c_str());
        return;
    }
    const engine::Image shrunk = engine::scaleToHeight(*capture, captureHeight);
    forgetCachedPicture(path);
    if (engine::Status saved = engine::saveOpaquePng(shrunk, path); !saved)
        engine::logMessage(engine::LogLevel::Warning, "share capture: %s\n", saved.error().c_str());
}

bool ShareScoreDialog::init(int levelNumber, const std::string& capture) {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    level = levelNumber;
    path = capture;
    // A result left from an earlier share would otherwise pop up on this dialog's first update.
    UserZindo::inst()->setIsSharedComplete(false);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Node* panel = Utils::require(dialogRoot, "sharePanel")) panel->setPositionY(win.height * 0.45f);

    // Must come before the sprite is created, so that the preview loads the shrunk picture.
    shrinkCapture(path);
    if (engine::Node* holder = Utils::require(dialogRoot, "screenCapNode")) {
        auto* preview = engine::Sprite::create(path);
        const float height = preview->getContentSize().height;
        // Scales the preview to previewHeight whatever the picture's size: one twice that height
        // gets 0.5. The check keeps a zero height out of the division.
        if (height > 0) preview->setScale(previewHeight / height);
        preview->setName("screenCap");
        holder->addChild(preview);
    }
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("ShareIt"));
    if (auto* exit = Utils::require<engine::Button>(dialogRoot, "shareExitButton"))
        exit->addClickEventListener([this](engine::Ref*) { close(); });
    if (auto* share = Utils::require<engine::Button>(dialogRoot, "wxShareButton")) {
        share->setTitleText(LanguageSetting::Translate("Share"));
        share->addClickEventListener([this](engine::Ref*) {
            if (isClosing()) return;
            SFX::sound(SFX::SFX_dialog_button_press);
            constructShareContent(level, path, "facebook");
        });
    }
    // Starts the per-frame update calls that look for the share's result.
    scheduleUpdate();
    presentDialog();
    return true;
}

std::string ShareScoreDialog::shareText(int levelNumber) {
    char text[160];
    // A long display name is cut so that the whole text fits in 159 bytes plus the terminator.
    // Level 12 gives the name followed by " Level 12 Perfect Score!".
    std::snprintf(text, sizeof text, "%s Level %d Perfect Score!", ShareService::getDisplayName().c_str(),
                  levelNumber);
    return text;
}

void ShareScoreDialog::constructShareContent(int levelNumber, const std::string& capture, const std::string& channel) {
    // Cleared before posting, so the next result update sees belongs to a share finished after
    // this point. This happens even for a channel that is then turned away.
    UserZindo::inst()->setIsSharedComplete(false);
    if (channel != "facebook") return;
    const std::string text = shareText(levelNumber);
    // The same text fills two fields of the post, and the picture is passed as a file path.
    ShareService::post({ShareService::getChineseDisplayName(), iRateWrapper::getAppStoreURL(), text, text, capture},
                       &ShareScoreDialog::shareResultHandler);
}

void ShareScoreDialog::shareResultHandler(bool ok) { ShareOutcome::record(ok); }

void ShareScoreDialog::update(float) { ShareOutcome::showIfArrived(this, hintZOrder); }
