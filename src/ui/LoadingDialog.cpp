/*
 * Puts a centred waiting panel on the running scene. startLoading builds the dialog first and
 * attaches it afterwards, so init runs before there is a parent; the caller keeps the pointer and
 * ends the wait with close.
 */
#include "ui/LoadingDialog.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"

LoadingDialog* LoadingDialog::startLoading(const std::string& text, float backgroundScale) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a scene there is nothing to attach to, so callers must check for nullptr before
    // closing.
    if (!scene) return nullptr;
    auto* dialog = engine::createAutoreleased<LoadingDialog>(text, backgroundScale);
    if (dialog) scene->addChild(dialog, zOrder);
    return dialog;
}

bool LoadingDialog::init(const std::string& text, float backgroundScale) {
    if (!initTransition(Style::Pop, false) || !loadDialogRoot(layoutName)) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    dialogRoot->setPosition(win.width / 2, win.height / 2);
    if (auto* label = Utils::require<engine::Label>(dialogRoot, "text")) label->setString(text);
    if (engine::Node* background = Utils::require(dialogRoot, "background")) background->setScale(backgroundScale);
    presentDialog();
    return true;
}
