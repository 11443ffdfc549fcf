/*
 * Fills a loaded layout with a question about a saved level and gives each of its two buttons one
 * outcome. The callbacks travel from create through init into members, and a click hands the
 * matching one to close instead of calling it directly. The dialog is presented last, once its
 * texts and listeners are in place.
 */
#include "shell/ResumeDialog.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "ui/LanguageSetting.h"

ResumeDialog* ResumeDialog::create(int level, std::function<void()> resume, std::function<void()> giveUp) {
    return engine::createAutoreleased<ResumeDialog>(level, std::move(resume), std::move(giveUp));
}

bool ResumeDialog::init(int level, std::function<void()> resume, std::function<void()> giveUp) {
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName)) return false;
    // The click listeners capture only this and read these members when tapped. The parameters are
    // gone by then, so both callbacks have to be moved into the dialog here.
    onResume = std::move(resume);
    onGiveUp = std::move(giveUp);
    if (auto* root = Utils::require(dialogRoot, "rootNode")) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        root->setPosition(win.width / 2, win.height / 2);
    }
    if (auto* title = Utils::require<engine::Label>(dialogRoot, "titleText"))
        title->setString(LanguageSetting::Translate("ResumeTitle"));
    if (auto* text = Utils::require<engine::Label>(dialogRoot, "contentText"))
        text->setString(LanguageSetting::TranslateFormat("ResumeText", {level}));
    if (auto* button = Utils::require<engine::Button>(dialogRoot, "buttonResume")) {
        button->setTitleText(LanguageSetting::Translate("ResumePlayOn"));
        button->addClickEventListener([this](engine::Ref*) { close(onResume); });
    }
    if (auto* button = Utils::require<engine::Button>(dialogRoot, "buttonGiveUp")) {
        button->setTitleText(LanguageSetting::Translate("ResumeGiveUp"));
        button->addClickEventListener([this](engine::Ref*) { close(onGiveUp); });
    }
    presentDialog();
    return true;
}
