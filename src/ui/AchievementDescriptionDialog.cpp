/*
 * Shows one achievement as reached or still in progress and runs the sharing of a reached one. A
 * share puts up an indicator, copies the logo to a writable place and posts it. The outcome
 * returns through a static handler that needs no dialog, and update polls for it every frame. The
 * indicator is shared by all instances and doubles as the mark that a share is under way.
 */
#include "ui/AchievementDescriptionDialog.h"

#include <cstdio>
#include <ctime>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "fx/SFX.h"
#include "profile/Achievements.h"
#include "profile/UserZindo.h"
#include "services/ShareService.h"
#include "services/iRateWrapper.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"
#include "ui/ShareOutcome.h"

namespace {

// The "Sharing" indicator that waits for the post's outcome; the handler that
// closes it is static, as the outcome may arrive after this dialog is gone.
engine::RefPtr<LoadingDialog>& sharingIndicator() {
    // The reference keeps the indicator alive until the handler takes it. While it is set, share
    // refuses to start another post, even from a newly opened dialog.
    static engine::RefPtr<LoadingDialog> indicator;
    return indicator;
}

const char* const progressNodes[] = {"progressTitle", "progressBarBack", "progressBar", "progressText"};

void showProgressNodes(engine::Node* root, bool visible) {
    for (const char* name : progressNodes)
        if (engine::Node* node = Utils::find(root, name)) node->setVisible(visible);
}

void setText(engine::Node* root, const std::string& name, const std::string& text) {
    if (auto* label = Utils::require<engine::Label>(root, name)) label->setString(text);
}

// Maps a list position to a type and the type to its data. The position is not checked here, so it
// has to be in range already, as create makes sure.
const AchievementData& dataOf(int index) {
    return Achievements::achievements.at(Achievements::achievementTypeOrder[static_cast<size_t>(index)]);
}

std::string logoOf(int index) { return Achievements::imagePath + dataOf(index).image + Achievements::imageExtension; }

}  // namespace

AchievementDescriptionDialog* AchievementDescriptionDialog::create(int index) {
    // Checked before the object exists, because init goes on to read the tables with this index.
    if (index < 0 || index >= static_cast<int>(Achievements::achievementTypeOrder.size())) {
        engine::logMessage(engine::LogLevel::Warning, "achievement description: no achievement at position %d\n",
                           index);
        return nullptr;
    }
    return engine::createAutoreleased<AchievementDescriptionDialog>(index);
}

std::string AchievementDescriptionDialog::progressText(float progress) {
    char text[32];
    // The value is a fraction, so 0.05 becomes "5.00%". The doubled percent sign prints a single
    // one.
    std::snprintf(text, sizeof text, "%2.2f%%", static_cast<double>(progress) * 100);
    return text;
}

std::string AchievementDescriptionDialog::completionTimeText(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // localtime_r writes into the caller's struct instead of a shared one. Its years count from
    // 1900 and its months from 0, so 124 and 0 have to be shown as 2024 and 01.
    localtime_r(&t, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

bool AchievementDescriptionDialog::init(int achievementIndex) {
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName)) return false;
    index = achievementIndex;
    UserZindo* user = UserZindo::inst();
    user->setIsSharedComplete(false);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Node* panel = Utils::require(dialogRoot, "descriptionPanel")) panel->setPositionY(win.height / 2);
    if (engine::Node* logo = Utils::require(dialogRoot, "logoNode"))
        logo->addChild(engine::Sprite::create(logoOf(index)));
    setText(dialogRoot, "descriptionText", LanguageSetting::Translate(dataOf(index).textKey));
    setText(dialogRoot, "progressTitle", LanguageSetting::Translate("AchProgress"));

    // The timestamp doubles as the reached flag: anything below 1 means not reached. The share
    // function repeats this test.
    const int reachedAt = user->getAchievementTimestamp(index);
    const bool completed = reachedAt >= 1;
    if (completed) {
        setText(dialogRoot, "completionText",
                LanguageSetting::Translate("CompleteTime") + completionTimeText(reachedAt));
        showProgressNodes(dialogRoot, false);
    } else {
        // A fraction, with a negative value meaning unknown. The bar wants a percentage, so 0.425
        // is passed on as 42.5.
        const float progress = user->getAchievementProgress(index, false);
        if (progress < 0) {
            // No progress is known for it in this mode (the map has not measured it).
            setText(dialogRoot, "completionText", LanguageSetting::Translate("AchUnavailable"));
            showProgressNodes(dialogRoot, false);
        } else {
            setText(dialogRoot, "completionText", "");
            if (auto* bar = Utils::require<engine::LoadingBar>(dialogRoot, "progressBar"))
                bar->setPercent(progress * 100);
            setText(dialogRoot, "progressText", progressText(progress));
        }
    }
    // Both buttons start the same share, and are dimmed and disabled until the achievement is
    // reached.
    for (const char* name : {"wxShareButton", "qqShareButton"}) {
        auto* button = Utils::require<engine::Button>(dialogRoot, name);
        if (!button) continue;
        button->setBright(completed);
        button->setEnabled(completed);
        button->addClickEventListener([this](engine::Ref*) { share(); });
    }
    if (auto* wx = Utils::find<engine::Button>(dialogRoot, "wxShareButton"))
        wx->setTitleText(LanguageSetting::Translate("Share"));
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose"))
        closeButton->addClickEventListener([this](engine::Ref*) { close(); });
    // Without this update would not run, and the outcome of a share would not be shown here.
    scheduleUpdate();
    presentDialog();
    return true;
}

void AchievementDescriptionDialog::share() {
    if (isClosing() || sharingIndicator() || UserZindo::inst()->getAchievementTimestamp(index) < 1) return;
    SFX::sound(SFX::SFX_dialog_button_press);
    // The indicator must be set before the content is built, because a missing picture or a failed
    // copy calls the handler at once. Set afterwards, it would stay up with nobody left to close
    // it and block further shares.
    sharingIndicator() = LoadingDialog::startLoading(LanguageSetting::Translate("Sharing"), 1.0f);
    constructShareContent("facebook");
}

void AchievementDescriptionDialog::constructShareContent(const std::string&) {
    const std::string picture = logoOf(index);
    UserZindo::inst()->setIsSharedComplete(false);
    const auto& files = engine::FileUtils::getInstance();
    const std::string full = files.fullPathForFilename(picture);
    engine::logMessage(engine::LogLevel::Debug, "file path: %s\n", full.c_str());
    const std::string path = files.getWritablePath() + shareLogoName;
    // The copy has the same name for every achievement, so a leftover may be the logo of another
    // one. It is removed even if the sharing then fails.
    if (files.isFileExist(path)) files.removeFile(path);
    engine::logMessage(engine::LogLevel::Debug, "writing to writable path...\n");
    if (full.empty()) {
        engine::logMessage(engine::LogLevel::Warning, "%s: picture not found, nothing shared\n", picture.c_str());
        // Failures take the same route as a real outcome, so the indicator closes and another try
        // is possible.
        shareResultHandler(false);
        return;
    }
    if (engine::Status copied = Utils::copyImageToWritablePath(full, shareLogoName); !copied) {
        engine::logMessage(engine::LogLevel::Warning, "%s; nothing shared\n", copied.error().c_str());
        shareResultHandler(false);
        return;
    }
    engine::logMessage(engine::LogLevel::Debug, "fixed path: %s\n", path.c_str());
    ShareService::post({ShareService::getDisplayName(), iRateWrapper::getAppStoreURL(), "Got new achievement", "", path},
                       &AchievementDescriptionDialog::shareResultHandler);
}

void AchievementDescriptionDialog::shareResultHandler(bool ok) {
    // Moving the reference out empties the shared slot, which allows the next share, while the
    // local one keeps the indicator alive until close has returned.
    if (engine::RefPtr<LoadingDialog> indicator = std::move(sharingIndicator())) indicator->close();
    ShareOutcome::record(ok);
}

void AchievementDescriptionDialog::update(float) { ShareOutcome::showIfArrived(this, hintZOrder); }
