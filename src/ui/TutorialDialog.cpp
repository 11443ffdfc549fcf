#include "ui/TutorialDialog.h"

#include <algorithm>

#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "ui/LanguageSetting.h"
#include "ui/ModalListener.h"

TutorialDialog* TutorialDialog::create(const std::string& text, const engine::Size& visibleSize,
                                       const engine::Vec2& relativePosition, std::function<void()> onClosed) {
    return engine::createAutoreleased<TutorialDialog>(text, visibleSize, relativePosition, std::move(onClosed));
}

void TutorialDialog::offerClose(std::function<void()> onClosed) {
    if (!exitNode || exitNode->isVisible()) return;
    exitNode->setVisible(true);
    if (engine::Node* mask = Utils::find(exitNode, "exitMask")) AnimationManager::applyTwinkle(mask, 0.4f, 0.24f, 0.3f, 0, 240);
    if (auto* exitButton = Utils::find<engine::Button>(exitNode, "exitButton")) {
        exitButton->addClickEventListener([this, onClosed = std::move(onClosed)](engine::Ref*) {
            engine::RefPtr<TutorialDialog> keep(this);
            SFX::sound(SFX::SFX_tutorial_click);
            removeFromParent();
            onClosed();
        });
    }
}

bool TutorialDialog::hasCloseButton() const { return exitNode && exitNode->isVisible(); }

engine::Vec2 TutorialDialog::clampToBounds(const engine::Vec2& centre) const {
    const float halfW = tutorialSize.width * 0.5f * panelScale;
    const float halfH = tutorialSize.height * 0.5f * panelScale;
    return {std::clamp(centre.x, halfW, std::max(halfW, visible.width - halfW)),
            std::clamp(centre.y, halfH, std::max(halfH, visible.height - halfH))};
}

bool TutorialDialog::init(const std::string& text, const engine::Size& visibleSize,
                          const engine::Vec2& relativePosition, std::function<void()> onClosed) {
    if (!engine::Layer::init()) return false;
    auto root = engine::LayoutLoader::load(layoutName);
    if (!root) return false;
    addChild(*root);
    visible = visibleSize;
    panelScale = visibleSize.height / 1750;
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;

    panel = Utils::require(*root, "tutorialRoot");
    if (!panel) return false;
    panel->setPosition(visibleSize.width * relativePosition.x, visibleSize.height * relativePosition.y);
    auto* label = Utils::require<engine::Label>(*root, "tutorialText");
    if (label) {
        label->setString(text);
        label->enableShadow(engine::Color4B::BLACK, {2, -2});
    }
    exitNode = Utils::require(*root, "exitNode");
    if (exitNode) exitNode->setVisible(false);
    auto* exitButton = Utils::require<engine::Button>(*root, "exitButton");
    if (onClosed) offerClose(std::move(onClosed));
    if (english && text.size() > 99) {
        if (label) label->setDimensions(500, 400);
        if (engine::Node* background = Utils::find(*root, "tutorialBackground")) background->setContentSize({600, 400});
        if (exitButton) exitButton->setPosition(-222, -180);
    }
    // The layout's button has no words of its own, in any language.
    if (auto* gotIt = Utils::find<engine::Label>(*root, "exitButtonText_0"))
        gotIt->setString(LanguageSetting::Translate("Gotit"));

    panel->setScale(0);
    SFX::sound(SFX::SFX_tutorial_enter);
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.15f * panelScale),
                                              engine::ScaleTo::create(0.05f, panelScale)));

    auto* drag = makeModalListener(false);
    drag->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = touch->getLocation();
        const engine::Vec2 centre = panel->getPosition();
        const float halfW = tutorialSize.width * panelScale / 2;
        const float halfH = tutorialSize.height * panelScale / 2;
        grabOffset = centre - at;
        return at.x >= centre.x - halfW && at.x <= centre.x + halfW && at.y >= centre.y - halfH &&
               at.y <= centre.y + halfH;
    };
    drag->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        panel->setPosition(clampToBounds(touch->getLocation() + grabOffset));
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(drag, this);
    return true;
}
