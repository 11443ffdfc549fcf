/*
 * Builds the start screen, loads the local profile and leaves through a loading scene when the
 * start button is tapped. The profile is loaded before the volumes, the stamina timer and the font
 * are dealt with, and the tap later reads the next level from it to choose between level 1 and the
 * map.
 */
#include "shell/LoginLayer.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"
#include "fx/SFX.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "shell/SceneFlow.h"
#include "ui/LanguageSetting.h"

LoginLayer* LoginLayer::create(bool afterLanguageChange) {
    return engine::createAutoreleased<LoginLayer>(afterLanguageChange);
}

bool LoginLayer::init(bool languageChanged) {
    if (!engine::Layer::init()) return false;
    afterLanguageChange = languageChanged;
    rootNode = engine::LayoutLoader::createNode(layoutName);
    if (auto* root = Utils::require(rootNode, "root"))
        root->setPositionY(engine::Director::getInstance()->getWinSize().height / 2);
    addChild(rootNode);

    UserZindo::inst()->loadLocalUser("");
    SFX::useProfileVolumes();
    // Stamina recharges from the first screen on: a new player goes straight
    // into level 1 and may not see the map (where the clock was started) for a while.
    StaminaDaemon::inst()->scheduleTimer();

    if (auto* start = Utils::require<engine::Button>(rootNode, "loginButton2")) {
        start->setTitleText(LanguageSetting::Translate("StartGame"));
        start->addClickEventListener([this](engine::Ref*) { onLoginGuest(); });
    }
    // Done after the start button has its text, so the whole layout is complete when its fonts are
    // replaced.
    if (UserZindo::inst()->getLanguage() == LanguageSetting::English) ReplaceFont(rootNode);
    return true;
}

void LoginLayer::onLoginGuest() {
    if (leaving) return;
    leaving = true;
    // A next level of 1 means no level has been won yet, so the map is skipped.
    if (UserZindo::inst()->getNextLevel() == 1) {
        SceneFlow::gotoLoading(LoadTarget::Game, 1, 1, false, false);
        return;
    }
    gotoMapLayer();
}

void LoginLayer::gotoMapLayer() {
    // Set here too, because this method is public and can be called without the button.
    leaving = true;
    const int next = UserZindo::inst()->getNextLevel();
    // From and to are the same level, as nothing was just won.
    SceneFlow::gotoLoading(LoadTarget::Map, next, next, false, false, true);
}
