/*
 * Builds the dialog shown when a level is lost and routes its buttons to the caller's callbacks.
 * The init method loads the layout, lets showLabels pick the texts for the way the level was lost,
 * then wires the buttons. Retry goes through pressPaidButton, quit closes with its own callback,
 * and both ways of continuing end in onContinue, which gets false after a diamond payment and true
 * after a video. The busy flag is shared with pressPaidButton, which raises it when a stamina
 * payment starts its animation; from then on the quit and continue handlers ignore presses.
 */
#include "ui/LossDialog.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/SFX.h"
#include "fx/VideoListener.h"
#include "profile/UserZindo.h"
#include "services/AdManager.h"
#include "services/MobClickCpp.h"
#include "ui/DiamondHintDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"
#include "ui/PaidButton.h"
#include "ui/ThanksWatchDialog.h"

LossDialog* LossDialog::create(int staminaCost, engine::Node* node, ConditionType conditionType, bool goalsMetNoStar,
                               bool videoOffered, std::function<void()> onRetry,
                               std::function<void(bool)> onContinue, std::function<void()> onQuit) {
    return engine::createAutoreleased<LossDialog>(staminaCost, node, conditionType, goalsMetNoStar, videoOffered,
                                                  std::move(onRetry), std::move(onContinue), std::move(onQuit));
}

bool LossDialog::init(int staminaCost, engine::Node* node, ConditionType conditionType, bool goalsMetNoStar,
                      bool videoOffered, std::function<void()> onRetry, std::function<void(bool)> continued,
                      std::function<void()> onQuit) {
    // The steps run left to right and stop at the first failure, so init returns false before any
    // callback is stored or any button is wired.
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName) || !initStaminaPanel()) return false;
    // Kept in a member because both continue methods need it, while the other two callbacks live
    // in their button's listener. The parameter has a different name because it would otherwise
    // hide the member.
    onContinue = std::move(continued);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* panel = Utils::require(dialogRoot, "lossPanel");
    if (panel) panel->setPositionY(win.height / 2);
    standStaminaPanelOnPropBar();
    if (panel && node) panel->addChild(node);
    showLabels(conditionType, goalsMetNoStar);

    auto* retry = Utils::require<engine::Button>(dialogRoot, "buttonRetry");
    auto* video = Utils::require<engine::Button>(dialogRoot, "buttonAD");
    if (retry) {
        retry->setTitleText(LanguageSetting::Translate("Retry"));
        // The lambda isn't mutable, so each press hands pressPaidButton a copy of onRetry and the
        // listener keeps its own. The busy argument is this dialog's member, passed by reference.
        retry->addClickEventListener([this, retry, staminaCost, onRetry = std::move(onRetry)](engine::Ref*) {
            pressPaidButton(this, retry, staminaCost, {225, 100}, busy, onRetry);
        });
        // Without a star the video button is hidden below, so retry moves into its place. This
        // reads the layout position, which hiding does not change.
        if (goalsMetNoStar && video) retry->setPosition(video->getPosition());
    }
    if (auto* quit = Utils::require<engine::Button>(dialogRoot, "buttonClose")) {
        quit->addClickEventListener([this, onQuit = std::move(onQuit)](engine::Ref*) {
            // While busy, the stamina trail is on its way and will close the dialog with the retry
            // callback, so quitting must not start a second close.
            if (!busy) close(onQuit);
        });
    }
    if (auto* more = Utils::require<engine::Button>(dialogRoot, "buttonContinue")) {
        more->setTitleText(LanguageSetting::Translate("LossContinue"));
        more->setVisible(!goalsMetNoStar);
        more->addClickEventListener([this](engine::Ref*) { continueWithDiamonds(); });
    }
    // What the continue costs, shown with it.
    if (auto* price = Utils::require<engine::Label>(dialogRoot, "continuePriceText")) {
        price->setString(std::to_string(continuePrice));
        price->setVisible(!goalsMetNoStar);
    }
    if (engine::Node* icon = Utils::require(dialogRoot, "continuePriceIcon")) icon->setVisible(!goalsMetNoStar);
    if (video) {
        video->setTitleText(LanguageSetting::Translate("FreeMoves"));
        // An offered video still stays hidden when the goals were met without a star, as there is
        // nothing to continue.
        video->setVisible(videoOffered && !goalsMetNoStar);
        video->addClickEventListener([this](engine::Ref*) { continueByVideo(); });
    }
    presentDialog();
    return true;
}

void LossDialog::showLabels(ConditionType conditionType, bool goalsMetNoStar) {
    // Any condition other than Steps is treated as a time limit in the rest of this method.
    const bool steps = conditionType == ConditionType::Steps;
    // One row per label. For picture rows the translated text is a texture path, for the others it
    // is the text itself. With Steps and goalsMetNoStar false, noStepLabel and moreStepsLabel show
    // and the other three are hidden; with goalsMetNoStar true only noStarLabel shows, whatever
    // the condition.
    const struct {
        const char* node;
        const char* key;
        bool picture;
        bool shown;
    } labels[] = {
        {"noStepLabel", "LossStep", true, steps && !goalsMetNoStar},
        {"noTimeLabel", "LossTime", true, !steps && !goalsMetNoStar},
        {"noStarLabel", "LossStar", true, goalsMetNoStar},
        {"moreStepsLabel", "LossMoreSteps", false, steps && !goalsMetNoStar},
        {"moreTimeLabel", "LossMoreTime", false, !steps && !goalsMetNoStar},
    };
    for (const auto& label : labels) {
        engine::Node* node = Utils::require(dialogRoot, label.node);
        if (!node) continue;
        // Visibility is set on every node found, before its type is looked at. A node whose type
        // doesn't match its row's picture flag keeps the content it has from the layout.
        node->setVisible(label.shown);
        if (auto* picture = dynamic_cast<engine::ImageView*>(node); picture && label.picture)
            picture->loadTexture(LanguageSetting::Translate(label.key));
        if (auto* text = dynamic_cast<engine::Label*>(node); text && !label.picture)
            text->setString(LanguageSetting::Translate(label.key));
    }
    if (engine::Node* star = Utils::find(dialogRoot, "noStarLabel")) star->setScale(0.8f);
    // The footprints stand for the moves, the hourglass for the time: only the limit that ran out shows.
    if (engine::Node* footprints = Utils::find(dialogRoot, "Image_22")) footprints->setVisible(steps && !goalsMetNoStar);
    if (engine::Node* hourglass = Utils::find(dialogRoot, "Image_23")) hourglass->setVisible(!steps && !goalsMetNoStar);
    // When a limit ran out, both backgrounds stay as the layout has them; only the case without a
    // star swaps them.
    if (!goalsMetNoStar) return;
    if (engine::Node* background = Utils::find(dialogRoot, "lossBackground")) background->setVisible(false);
    if (engine::Node* background = Utils::find(dialogRoot, "lossBackground_0")) background->setVisible(true);
}

// Tries to pay continuePrice from the profile while the loading panel is up. The purchase is
// reported and the dialog closed only if the payment went through; otherwise the dialog stays open
// and the player can still choose another way out.
void LossDialog::continueWithDiamonds() {
    if (busy || isClosing()) return;
    SFX::sound(SFX::SFX_dialog_button_press);
    LoadingDialog* loading = LoadingDialog::startLoading("处理中...", 1);
    const bool paid = UserZindo::inst()->continueGameWithDiamond(continuePrice);
    if (loading) loading->close();
    if (paid) {
        MobClickCpp::buy("steps_with_diamond", 1, continuePrice);
        // The callback reads onContinue through this, so the dialog must still exist when close
        // runs it.
        close([this] { onContinue(false); });
        return;
    }
    // Not enough diamonds: the loss dialog stays and says so.
    if (auto* notice = DiamondHintDialog::create({})) addChild(notice, 100);
}

void LossDialog::continueByVideo() {
    if (busy || isClosing()) return;
    SFX::sound(SFX::SFX_dialog_button_press);
    // The level continues from the thanks dialog, whether or not the video was watched to the end.
    AdManager::inst()->showVideoReward(mutingVideoListener({}));
    // Two closes are chained: the callback given to the thanks dialog closes this one, and that
    // close in turn continues the level with true.
    auto* thanks = ThanksWatchDialog::create([this] { close([this] { onContinue(true); }); });
    if (thanks) addChild(thanks, 100);
}
