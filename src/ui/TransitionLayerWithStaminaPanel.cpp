/*
 * Keeps the stamina board in step with the player's stamina and moves it in and out with its
 * dialog. initStaminaPanel needs dialogRoot loaded; it finds or loads the panel and schedules
 * update(), which redraws the panel every frame from the profile's stamina plus pendingStamina.
 * Code that changes pendingStamina therefore needs no redraw call of its own. The enter and exit
 * hooks move staminaNode, and both read the rises flag to pick their direction.
 */
#include "ui/TransitionLayerWithStaminaPanel.h"

#include <algorithm>

#include "core/GlobalConstants.h"
#include "core/Random.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "ui/LanguageSetting.h"

void updateStaminaPanel(engine::Node* panel, int pending) {
    if (!panel) return;
    // A negative pending holds back points the profile already has: stamina 20 with pending -5
    // shows as 15.
    const int shown = std::min(UserZindo::inst()->getStamina() + pending, Global::MaxStamina);
    if (auto* text = Utils::find<engine::Label>(panel, "staminaText")) {
        text->setString(std::to_string(shown) + "/" + std::to_string(Global::MaxStamina));
        text->enableShadow(engine::Color4B::BLACK, {1, -1});
    }
    // The cast avoids integer division. The fill runs from 1.5 percent at zero to 97.5 at the
    // maximum.
    if (auto* bar = Utils::find<engine::LoadingBar>(panel, "staminaBar"))
        bar->setPercent(static_cast<float>(shown) / Global::MaxStamina * 96 + 1.5f);
    // Judged by the shown count, so points still held back by pending count as missing here.
    const bool recharging = shown < Global::MaxStamina;
    auto* rechargeBar = Utils::find(panel, "staminaRechargeBar");
    auto* rechargeText = Utils::find<engine::Label>(panel, "staminaRechargeText");
    if (rechargeBar) rechargeBar->setVisible(recharging);
    if (rechargeText) {
        rechargeText->setVisible(recharging);
        if (recharging) {
            const int seconds = static_cast<int>(StaminaDaemon::inst()->getTimeLeft());
            // Split into minutes and seconds: 125 seconds left give 2 and 5.
            rechargeText->setString(LanguageSetting::TranslateFormat("Stamina+1", {seconds / 60, seconds % 60}));
        }
    }
}

bool TransitionLayerWithStaminaPanel::initStaminaPanel() {
    if (!dialogRoot) return false;
    staminaPanel = Utils::findOptional(dialogRoot, "staminaPanel");
    if (!staminaPanel) {
        staminaPanel = engine::LayoutLoader::createNode(staminaPanelLayout);
        // The name lets findOptional find this panel on a later call instead of loading a second
        // one.
        staminaPanel->setName("staminaPanel");
        dialogRoot->addChild(staminaPanel);
    }
    // The panel hangs from the top of the screen, whatever the screen's height.
    staminaPanel->setPositionY(engine::Director::getInstance()->getWinSize().height);
    staminaNode = Utils::require(staminaPanel, "staminaNode");
    if (!staminaNode) return false;
    const std::string* spawners[2] = {&AnimationManager::leafSpawner1, &AnimationManager::leafSpawner2};
    for (int i = 0; i < 2; ++i) {
        leafEmitters[i] = nullptr;
        engine::Node* spot = Utils::find(staminaPanel, *spawners[i]);
        // A missing spot leaves its emitter null, which triggerStaminaBoardSwing checks for.
        if (!spot) continue;
        leafEmitters[i] = StarSprite::create(0, 0, StarSprite::BoardWidth, StarType::Grass, {}, {});
        leafEmitters[i]->setVisible(false);
        spot->addChild(leafEmitters[i]);
    }
    effectNode = engine::Node::create();
    // A child of the dialog rather than of dialogRoot, so dialogRoot's movement does not carry the
    // effects along.
    addChild(effectNode, 50);
    pendingStamina = 0;
    updateStaminaPanel(staminaPanel, pendingStamina);
    scheduleUpdate();
    return true;
}

void TransitionLayerWithStaminaPanel::standStaminaPanelOnPropBar() {
    if (!staminaPanel) return;
    // The board (80 units below its node) centred on the 170-unit prop bar at the foot of the screen.
    constexpr float propBarMiddle = 85, boardBelowNode = 80;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Subtracting the board's offset puts the board itself, not the panel's origin, at the wanted
    // place. The panel's y is 85 + 80 + 13 = 178, so the node rests at 178 - 13 = 165 and the
    // board 80 below it, at 85.
    staminaPanel->setPosition(win.width / 2 - staminaBoardOrigPos.x, propBarMiddle + boardBelowNode - staminaBoardOrigPos.y);
    // Must be set before the enter animation starts, or the board would come in from above.
    rises = true;
}

void TransitionLayerWithStaminaPanel::update(float) { updateStaminaPanel(staminaPanel, pendingStamina); }

namespace {
// The board drops (or flies) 250 units after a small bob.
void runBoardMove(engine::Node* node, engine::Vec2 start, float finalDy) {
    // A swing or an earlier move still running would add to the relative moves below and leave the
    // board off its place.
    node->stopAllActions();
    node->setPosition(start);
    // The bob cancels itself out, so after half a second the node is exactly finalDy from start.
    node->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, {0, -30}),
                                             engine::MoveBy::create(0.05f, {0, 30}),
                                             engine::MoveBy::create(0.35f, {0, finalDy})));
}
}  // namespace

void TransitionLayerWithStaminaPanel::playStaminaPanelEnterAnimation(engine::Node* node) {
    // Starts one travel away and moves back by the same amount. When rising, y goes from -13 - 250
    // = -263 up to -13; otherwise it drops from 237 to -13.
    const float travel = rises ? -250 : 250;
    if (node) runBoardMove(node, staminaBoardOrigPos + engine::Vec2{0, travel}, -travel);
}

void TransitionLayerWithStaminaPanel::playStaminaPanelExitAnimation(engine::Node* node) {
    if (node) runBoardMove(node, staminaBoardOrigPos, rises ? -250 : 250);
}

void TransitionLayerWithStaminaPanel::triggerStaminaBoardSwing() {
    // Any running action, a swing or a board move, blocks a new swing, so repeated triggers do not
    // pile up.
    if (!staminaNode || staminaNode->getNumberOfRunningActions() > 0) return;
    for (StarSprite* emitter : leafEmitters)
        if (emitter) AnimationManager::explodeCurrentStar(emitter->getPosition(), emitter, emitter->getParent(), 1);
    AnimationManager::runSwingAnimation(staminaNode, 147, 5, 0.02f, Utils::randBool(), true, 0);
    SFX::sound(SFX::SFX_board_swing);
}

void TransitionLayerWithStaminaPanel::playExtraEnterAnimations() { playStaminaPanelEnterAnimation(staminaNode); }

void TransitionLayerWithStaminaPanel::playExtraExitAnimations() { playStaminaPanelExitAnimation(staminaNode); }
