/*
 * Passes a share's result through two profile flags: one says a result is waiting, the other
 * whether it succeeded. The writer needs no dialog, and the reader builds the notice on whichever
 * dialog polls.
 */
#include "ui/ShareOutcome.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "profile/UserZindo.h"
#include "ui/HintDialog.h"
#include "ui/LanguageSetting.h"

namespace ShareOutcome {

void record(bool ok) {
    UserZindo* user = UserZindo::inst();
    user->setIsSharedComplete(true);
    user->setIsSharedSuccess(ok);
    engine::logMessage(engine::LogLevel::Debug, "%s\n", ok ? "分享成功" : "分享失败");
}

void showIfArrived(engine::Node* dialog, int zOrder) {
    UserZindo* user = UserZindo::inst();
    if (!user->getIsSharedComplete()) return;
    // Cleared before the notice is built, so polling every frame shows one notice per result.
    user->setIsSharedComplete(false);
    const bool ok = user->getIsSharedSuccess();
    auto* hint = HintDialog::create(LanguageSetting::Translate(ok ? "ShareSuccess" : "ShareFailed"),
                                    LanguageSetting::Translate(ok ? "PleaseContinue" : "PleaseTry"), {}, {}, false);
    if (hint) dialog->addChild(hint, zOrder);
}

}  // namespace ShareOutcome
