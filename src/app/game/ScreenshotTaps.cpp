#include "app/game/ScreenshotTaps.h"

#include <cstdio>
#include <string>

#include "board/GameLayer.h"
#include "board/StarSprite.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

namespace {

// Start-up, loading and the level's intro take seconds; three minutes of
// game time means the level will not get there.
constexpr long kMaxWaitFrames = 60L * 60 * 3;
constexpr int kTouchId = 0;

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

}  // namespace

engine::Status playBoardTaps(const std::vector<BoardTap>& taps, const std::function<void()>& frame) {
    for (const BoardTap& tap : taps) {
        const std::string name = std::to_string(tap.row) + "," + std::to_string(tap.col);
        GameLayer* layer = runningLevel();
        for (long waited = 0; !layer || !(layer->waitingForTap() || layer->outcomeShown() || layer->heldByDialog());
             ++waited, layer = runningLevel()) {
            if (waited == kMaxWaitFrames)
                return engine::fail("tap " + name + ": no level waited for a tap within " +
                                    std::to_string(kMaxWaitFrames) + " frames");
            frame();
        }
        if (!layer->waitingForTap()) {
            std::fprintf(stderr, "pindora: tap %s refused: the level %s\n", name.c_str(),
                         layer->outcomeShown() ? "has ended" : "is held by a dialog");
            continue;
        }
        const int steps = layer->stepCount;
        const StarSprite* cell = layer->board(tap.row, tap.col);
        touchAt(cell->getParent()->convertToWorldSpace(cell->getPosition()));
        frame();
        // The level may have ended and gone in that frame.
        if (runningLevel() == layer && layer->stepCount == steps && !layer->effectsRunning())
            std::fprintf(stderr, "pindora: tap %s refused by the level\n", name.c_str());
    }
    return engine::success();
}
