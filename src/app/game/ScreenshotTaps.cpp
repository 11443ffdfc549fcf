#include "app/game/ScreenshotTaps.h"

#include <string>

#include "board/GameLayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Widget.h"
#include "fx/StarSprite.h"

namespace {

// Start-up, loading and the level's intro take seconds; three minutes of
// game time means the level will not get there.
constexpr long kMaxWaitFrames = 60L * 60 * 3;
constexpr int kTouchId = 0;
// A pressed node is looked for this long, and pressed once it has kept its
// place for a few frames (dialogs slide and pop in), or after the longer wait.
constexpr long kPressWaitFrames = 60L * 10;
constexpr long kPressSettleFrames = 10;
constexpr long kPressMaxSettleFrames = 60L * 3;

// Searches only the scene's direct children. Null means that no level is running, for example
// while another scene is still shown.
GameLayer* runningLevel() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameLayer*>(child)) return layer;
    return nullptr;
}

void touchAt(const engine::Vec2& point) {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouch(engine::EventTouch::EventCode::BEGAN, kTouchId, point);
    events->dispatchTouch(engine::EventTouch::EventCode::ENDED, kTouchId, point);
}

bool touchable(const engine::Node& node) {
    const auto* widget = dynamic_cast<const engine::Widget*>(&node);
    return node.isVisibleInTree() && node.getDisplayedOpacity() > 0 && (!widget || widget->isEnabled()) &&
           engine::Director::getInstance()->getEventDispatcher()->hasTouchListener(&node);
}

// The last drawn, so topmost, visible touchable node of that name.
const engine::Node* findPressable(const std::string& name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    const engine::Node* found = nullptr;
    scene->visitInDrawOrder([&](engine::Node* node) {
        if (node->getName() == name && touchable(*node)) found = node;
    });
    return found;
}

engine::Rect worldBox(const engine::Node& node) {
    return node.getNodeToWorldTransform().applyToRect({engine::Vec2::ZERO, node.getContentSize()});
}

bool levelReady(const GameLayer& layer) {
    return layer.waitingForTap() || layer.outcomeShown() || layer.heldByDialog();
}

// Waits for the node, while a running level is not yet ready for touches
// (its intro and goals dialog hold them), then for the node to stay put, and
// presses its centre.
void press(const std::string& name, const std::function<void()>& frame) {
    auto ready = [&] {
        const GameLayer* layer = runningLevel();
        return !layer || levelReady(*layer) ? findPressable(name) : nullptr;
    };
    const engine::Node* node = ready();
    for (long waited = 0; !node && waited < kPressWaitFrames; ++waited, node = ready()) frame();
    engine::Rect box;
    for (long still = 0, waited = 0; node && still < kPressSettleFrames && waited < kPressMaxSettleFrames; ++waited) {
        const engine::Rect now = worldBox(*node);
        still = now == box ? still + 1 : 0;
        box = now;
        frame();
        node = findPressable(name);
    }
    if (!node) {
        engine::logMessage(engine::LogLevel::Warning,
                           "pindora: press:%s refused: no visible, touchable node of that name\n", name.c_str());
        return;
    }
    const engine::Rect at = worldBox(*node);
    touchAt({at.getMidX(), at.getMidY()});
    frame();
}

}  // namespace

engine::Status playBoardTaps(const std::vector<BoardTap>& taps, const std::function<void()>& frame) {
    for (const BoardTap& tap : taps) {
        if (!tap.press.empty()) {
            press(tap.press, frame);
            continue;
        }
        const std::string name = std::to_string(tap.row) + "," + std::to_string(tap.col);
        GameLayer* layer = runningLevel();
        for (long waited = 0; !layer || !levelReady(*layer); ++waited, layer = runningLevel()) {
            if (waited == kMaxWaitFrames)
                return engine::fail("tap " + name + ": no level waited for a tap within " +
                                    std::to_string(kMaxWaitFrames) + " frames");
            frame();
        }
        if (!layer->waitingForTap()) {
            engine::logMessage(engine::LogLevel::Warning, "pindora: tap %s refused: the level %s\n", name.c_str(),
                               layer->outcomeShown() ? "has ended" : "is held by a dialog");
            continue;
        }
        const int steps = layer->status().stepCount;
        const StarSprite* cell = layer->cellAt(tap.row, tap.col);
        touchAt(cell->getParent()->convertToWorldSpace(cell->getPosition()));
        frame();
        // The level may have ended and gone in that frame.
        if (runningLevel() == layer && layer->status().stepCount == steps && !layer->effectsRunning())
            engine::logMessage(engine::LogLevel::Warning, "pindora: tap %s refused by the level\n", name.c_str());
    }
    return engine::success();
}
