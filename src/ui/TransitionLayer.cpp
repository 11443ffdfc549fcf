/*
 * Gives dialogs their shared entrance, exit and removal. A subclass calls initTransition, then
 * loadDialogRoot, fills in its content and calls presentDialog; close later plays the exit,
 * removes the dialog and reports to its caller. The style and slide distance set at the start
 * shape both animations. Two flags guard the order: entering lets an exit cut the entrance short,
 * and closing makes the first close the one that counts.
 */
#include "ui/TransitionLayer.h"

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "fx/SFX.h"
#include "ui/LanguageSetting.h"
#include "ui/ModalListener.h"

namespace {
constexpr std::uint8_t kDimOpacity = 150;
const std::string kTitleRibbon = "titleRibbon";
const std::string kTitleText = "titleText";

// Scales a title piece in from nothing to the scale the layout gave it.
void popInTitlePiece(engine::Node* piece, float delay, float duration) {
    if (!piece) return;
    // The layout's scale must be read before it is set to zero, as it is the target of the
    // animation.
    const float sx = piece->getScaleX();
    const float sy = piece->getScaleY();
    piece->setScale(0);
    piece->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseBackOut::create(engine::ScaleTo::create(duration, sx, sy))));
}

void shrinkTitlePiece(engine::Node* piece, float delay, float duration) {
    if (!piece) return;
    // A pop-in that is still running or waiting would fight the shrink over the same scale.
    piece->stopAllActions();
    piece->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                              engine::EaseBackIn::create(engine::ScaleTo::create(duration, 0))));
}
}  // namespace

bool TransitionLayer::initTransition(Style dialogStyle, bool withDimLayer) {
    if (!engine::Layer::init()) return false;
    style = dialogStyle;
    // On a window 1000 high the dialog travels 800, down on exit as far as up on entrance.
    slideDistance = 0.8f * engine::Director::getInstance()->getWinSize().height;
    if (withDimLayer) {
        dimLayer = engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity});
        // The dimming stays hidden until the entrance starts, and its order of -1 draws it beneath
        // the dialog.
        dimLayer->setVisible(false);
        addChild(dimLayer, -1);
    }
    return true;
}

bool TransitionLayer::loadDialogRoot(const std::string& layoutName) {
    auto loaded = engine::LayoutLoader::load(layoutName);
    if (!loaded) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", loaded.error().c_str());
        return false;
    }
    dialogRoot = *loaded;
    addChild(dialogRoot);
    return true;
}

void TransitionLayer::presentDialog(bool swallowTouches) {
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        makeModalListener(swallowTouches), this);
    playEnterAnimation(dialogRoot, {});
    playExtraEnterAnimations();
    if (LanguageSetting::profile().getLanguage() == LanguageSetting::English) ReplaceFont(this);
}

void TransitionLayer::playEnterAnimation(engine::Node* node, std::function<void()> callback) {
    SFX::sound(SFX::SFX_dialog_fly_in);
    if (dimLayer) {
        dimLayer->setVisible(true);
        dimLayer->setOpacity(0);
        dimLayer->runAction(engine::FadeTo::create(0.4f, kDimOpacity));
    }
    if (!node) {
        if (callback) callback();
        return;
    }
    // The callback is kept in a member, not in the action, so that an early exit can stop the
    // action and still run it.
    pendingEnterCallback = std::move(callback);
    entering = true;
    auto* done = engine::CallFunc::create([this] { finishEnter(); });
    switch (style) {
        case Style::Slide:
        case Style::SlideWithTitle: {
            const engine::Vec2 layoutPosition = node->getPosition();
            // The layout position is the goal, so the node starts below it: with a distance of
            // 800, a node at height 500 starts at -300 and returns to 500.
            node->setPosition(layoutPosition - engine::Vec2{0, slideDistance});
            node->runAction(engine::Sequence::create(
                engine::EaseBackOut::create(engine::MoveTo::create(0.6f, layoutPosition)), done));
            if (style == Style::SlideWithTitle) {
                // The ribbon finishes at 0.5 seconds and the text at 0.55, both inside the 0.6
                // second slide.
                popInTitlePiece(Utils::find(node, kTitleRibbon), 0.1f, 0.4f);
                popInTitlePiece(Utils::find(node, kTitleText), 0.25f, 0.3f);
            }
            break;
        }
        case Style::Pop:
            node->setScale(0);
            // Pop ends at scale 1 whatever the layout gave, unlike the title pieces, which return
            // to their own scale.
            node->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1)), done));
            break;
    }
}

void TransitionLayer::finishEnter() {
    entering = false;
    // The callback is moved out and the state cleared before it runs, so a callback that closes
    // the dialog does not set itself off again.
    auto callback = std::move(pendingEnterCallback);
    pendingEnterCallback = nullptr;
    if (callback) callback();
}

void TransitionLayer::playExitAnimation(engine::Node* node, std::function<void()> callback) {
    // Leaving before the entrance ended: the entrance stops where it is and its
    // callback still runs, so nothing waits for it for ever.
    if (entering && node) {
        node->stopAllActions();
        finishEnter();
    }
    SFX::sound(SFX::SFX_dialog_fly_out);
    if (dimLayer) {
        // Stopping the fade-in first lets the fade-out start from whatever opacity was reached.
        dimLayer->stopAllActions();
        dimLayer->runAction(engine::FadeTo::create(0.5f, 0));
    }
    if (!node) {
        if (callback) callback();
        return;
    }
    auto* done = engine::CallFunc::create(std::move(callback));
    // The exit moves by a distance, not to a point, so it also works from where an interrupted
    // entrance stopped.
    const engine::Vec2 down{0, -slideDistance};
    switch (style) {
        case Style::Slide:
            node->runAction(
                engine::Sequence::create(engine::EaseBackIn::create(engine::MoveBy::create(0.5f, down)), done));
            break;
        case Style::SlideWithTitle:
            // The text shrinks first, the ribbon follows 0.1 seconds later, and the slide starts
            // along with the ribbon.
            shrinkTitlePiece(Utils::find(node, kTitleText), 0, 0.2f);
            shrinkTitlePiece(Utils::find(node, kTitleRibbon), 0.1f, 0.2f);
            node->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                     engine::EaseBackIn::create(engine::MoveBy::create(0.5f, down)),
                                                     done));
            break;
        case Style::Pop:
            node->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0)), done));
            break;
    }
}

void TransitionLayer::close(std::function<void()> callback) {
    // A later call is dropped together with its callback; closing is not reset here, so a dialog
    // closes once.
    if (closing) return;
    closing = true;
    SFX::sound(SFX::SFX_dialog_button_press);
    playExtraExitAnimations();
    playExitAnimation(dialogRoot, [this, callback = std::move(callback)] {
        // Removing may free this dialog; keep it and the callback until done.
        engine::RefPtr<TransitionLayer> keep(this);
        // This function object belongs to an action on the dialog's own node, so removal may
        // destroy its captures; the local copy survives that.
        auto report = callback;
        // Removal comes before the report, so the callback finds the dialog already out of its
        // parent.
        removeFromParent();
        if (report) report();
    });
}
