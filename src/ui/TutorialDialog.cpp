#include "ui/TutorialDialog.h"

#include <algorithm>
#include <cmath>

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
    // A button offered later makes the bubble taller.
    if (background) fitToText();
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

namespace {

// Inside the bubble, before the panel's scale.
constexpr float textTop = 40;        // from the bubble's top edge to the text's
constexpr float textBottom = 44;     // below the text when no button follows
constexpr float buttonSpace = 140;   // the close button's row
constexpr float buttonInset = 40;    // from the bubble's bottom edge to the button's
constexpr float lineSlack = 0.6f;    // of a line: the drawn text may wrap once more than the estimate
constexpr float tailOverlap = 14;    // the tail's base reaches under the bubble's edge
constexpr float cornerKeep = 70;     // the tail keeps off the rounded corners
constexpr float tailGap = 30;        // between the tail's tip and what it points at
constexpr float tailStretch = 2.0f;  // the longest the tail grows, of its picture's length
constexpr float placeStep = 24;      // candidate places, this far apart
constexpr float screenMargin = 8;    // between the panel and the screen's edge

float overlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0;
}

// Where the tail leaves a bubble of half size (halfW, halfH) for a target at
// `to` from its centre, and the angle its edge turns it (the tip points down at 0).
struct TailBase {
    engine::Vec2 base;
    float angle = 0;
};
TailBase tailBase(const engine::Vec2& to, float halfW, float halfH) {
    if (std::abs(to.y) - halfH >= std::abs(to.x) - halfW) {
        const float x = std::clamp(to.x, -halfW + cornerKeep, halfW - cornerKeep);
        return {{x, to.y < 0 ? -halfH + tailOverlap : halfH - tailOverlap}, to.y < 0 ? 0.0f : 180.0f};
    }
    const float y = std::clamp(to.y, -halfH + cornerKeep, halfH - cornerKeep);
    return {{to.x < 0 ? -halfW + tailOverlap : halfW - tailOverlap, y}, to.x < 0 ? 90.0f : -90.0f};
}

}  // namespace

engine::Size TutorialDialog::panelSize() const {
    return {tutorialSize.width * panelScale, bubbleHeight * panelScale};
}

engine::Vec2 TutorialDialog::clampToBounds(const engine::Vec2& centre) const {
    const engine::Size size = panelSize();
    const float halfW = size.width * 0.5f + screenMargin;
    const float halfH = size.height * 0.5f + screenMargin;
    return {std::clamp(centre.x, halfW, std::max(halfW, visible.width - halfW)),
            std::clamp(centre.y, halfH, std::max(halfH, visible.height - halfH))};
}

void TutorialDialog::fitToText() {
    const auto* text = dynamic_cast<engine::Label*>(label);
    const float fontSize = text ? text->getFontSize() : 0;
    const float textHeight = text ? text->getContentSize().height + lineSlack * fontSize * 1.2f : 0;
    const bool button = hasCloseButton();
    bubbleHeight = std::min(tutorialSize.height, textTop + textHeight + (button ? buttonSpace : textBottom));
    const float top = bubbleHeight / 2;
    if (background) background->setContentSize({tutorialSize.width, bubbleHeight});
    if (label) label->setPosition(0, top - textTop - textHeight / 2);
    if (exitNode) {
        for (const char* name : {"exitButton", "exitMask"}) {
            if (engine::Node* node = Utils::find(exitNode, name)) {
                node->setPosition(node->getPosition().x, -top + buttonInset + node->getContentSize().height / 2);
            }
        }
    }
    place();
}

void TutorialDialog::arrange(std::vector<engine::Rect> keepClear, std::optional<engine::Vec2> target) {
    clear.clear();
    for (const engine::Rect& world : keepClear) {
        const engine::Vec2 a = convertToNodeSpace(world.origin);
        const engine::Vec2 b = convertToNodeSpace({world.getMaxX(), world.getMaxY()});
        clear.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    aim.reset();
    if (target) aim = convertToNodeSpace(*target);
    place();
}

void TutorialDialog::place() {
    if (!panel) return;
    const engine::Size size = panelSize();
    const auto covered = [&](const engine::Vec2& centre) {
        const engine::Rect box{centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
        float area = 0;
        for (const engine::Rect& keep : clear) area += overlapArea(box, keep);
        return area;
    };
    // How far, in tail lengths, what the tail points at lies beyond its reach from a place.
    const float tailLength = tail ? tail->getContentSize().height : 0;
    const auto beyondTail = [&](const engine::Vec2& centre) {
        if (!aim || tailLength <= 0) return 0.0f;
        const engine::Vec2 to = (*aim - centre) * (1 / panelScale);
        const engine::Vec2 way = to - tailBase(to, tutorialSize.width / 2, bubbleHeight / 2).base;
        return std::max((way.length() - tailGap) / tailLength - tailStretch, 0.0f);
    };
    // The given place first; then places up and down the screen, and across
    // it: the least covered wins, then the one whose tail reaches nearest its
    // target (a short tail that stops over another bird points at that one),
    // then the nearest.
    const engine::Vec2 start = clampToBounds(preferred);
    engine::Vec2 best = start;
    float bestArea = covered(start);
    float bestBeyond = beyondTail(start);
    float bestDistance = 0;
    const bool search = bestArea > 0 || bestBeyond > 0;
    for (float y = size.height / 2; search && y <= visible.height - size.height / 2; y += placeStep) {
        for (const float x : {start.x, visible.width / 2}) {
            const engine::Vec2 candidate = clampToBounds({x, y});
            const float area = covered(candidate);
            const float beyond = beyondTail(candidate);
            const float distance = candidate.distance(start);
            const bool nearer = beyond < bestBeyond || (beyond == bestBeyond && distance < bestDistance);
            if (area < bestArea || (area == bestArea && nearer)) {
                best = candidate;
                bestArea = area;
                bestBeyond = beyond;
                bestDistance = distance;
            }
        }
    }
    panel->setPosition(best);
    pointTail();
}

void TutorialDialog::pointTail() {
    if (!tail) return;
    tail->setVisible(aim.has_value());
    if (!aim) return;
    // In the panel's own units: the bubble spans ±width/2, ±bubbleHeight/2.
    const engine::Vec2 to = (*aim - panel->getPosition()) * (1 / panelScale);
    const auto [base, baseAngle] = tailBase(to, tutorialSize.width / 2, bubbleHeight / 2);
    // Lean the tip towards the target, at most 40 degrees off its edge's normal.
    // Rotation turns clockwise, so the tip (0, -1) at angle a points at (-sin a, -cos a).
    const engine::Vec2 way = to - base;
    const float wanted = std::atan2(-way.x, -way.y) * 180 / static_cast<float>(M_PI);
    const float off = std::clamp(std::remainder(wanted - baseAngle, 360.0f), -40.0f, 40.0f);
    tail->setPosition(base);
    tail->setRotation(baseAngle + off);
    // Its tip stops short of what it points at rather than covering it; a
    // target out of its reach gets no tail, which would point at whatever lies
    // on the way (level 33's goal panel, with red birds all over the board).
    const float reach = tail->getContentSize().height;
    const float stretch = reach > 0 ? (way.length() - tailGap) / reach : 1;
    tail->setVisible(stretch <= tailStretch);
    tail->setScaleY(std::clamp(stretch, 0.4f, tailStretch));
}

bool TutorialDialog::init(const std::string& text, const engine::Size& visibleSize,
                          const engine::Vec2& relativePosition, std::function<void()> onClosed) {
    if (!engine::Layer::init()) return false;
    auto root = engine::LayoutLoader::load(layoutName);
    if (!root) return false;
    addChild(*root);
    visible = visibleSize;
    panelScale = visibleSize.height / 1750;

    panel = Utils::require(*root, "tutorialRoot");
    if (!panel) return false;
    preferred = {visibleSize.width * relativePosition.x, visibleSize.height * relativePosition.y};
    background = Utils::require(*root, "tutorialBackground");
    tail = Utils::find(*root, "tutorialTail");
    if (tail) {
        tail->setAnchorPoint({0.5f, 1});
        tail->setVisible(false);
    }
    auto* text_ = Utils::require<engine::Label>(*root, "tutorialText");
    label = text_;
    if (text_) {
        text_->setString(text);
        text_->enableShadow(engine::Color4B::BLACK, {2, -2});
    }
    exitNode = Utils::require(*root, "exitNode");
    if (exitNode) exitNode->setVisible(false);
    // The layout's button has no words of its own, in any language.
    if (auto* gotIt = Utils::find<engine::Label>(*root, "exitButtonText_0"))
        gotIt->setString(LanguageSetting::Translate("Gotit"));
    if (onClosed) offerClose(std::move(onClosed));
    fitToText();

    panel->setScale(0);
    SFX::sound(SFX::SFX_tutorial_enter);
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.15f * panelScale),
                                              engine::ScaleTo::create(0.05f, panelScale)));

    auto* drag = makeModalListener(false);
    drag->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = touch->getLocation();
        const engine::Vec2 centre = panel->getPosition();
        const engine::Size size = panelSize();
        grabOffset = centre - at;
        return at.x >= centre.x - size.width / 2 && at.x <= centre.x + size.width / 2 &&
               at.y >= centre.y - size.height / 2 && at.y <= centre.y + size.height / 2;
    };
    drag->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        panel->setPosition(clampToBounds(touch->getLocation() + grabOffset));
        pointTail();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(drag, this);
    return true;
}
