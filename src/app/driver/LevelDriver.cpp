#include "app/driver/LevelDriver.h"

#include <algorithm>

#include "board/GameLayer.h"
#include "core/GlobalPropTables.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ListView.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "engine/Widget.h"
#include "fx/StarSprite.h"
#include "shell/MapLayer.h"

namespace {

constexpr float frameTime = 1.0f / 60;
constexpr int touchId = 0;
// A pressed node is looked for as long as a level may take to get ready (a
// loss dialog comes once a timed level's clock has run out), and pressed once
// it has kept its place for a few frames (dialogs slide and pop in), or after
// the longer wait.
constexpr long pressWaitFrames = 60L * 60 * 3;
constexpr long pressSettleFrames = 10;
constexpr long pressMaxSettleFrames = 60L * 3;

bool readyForEntry(const GameLayer& layer) {
    return layer.waitingForTap() || layer.outcomeShown() || layer.heldByDialog();
}

engine::Rect worldBox(const engine::Node& node) {
    return node.getNodeToWorldTransform().applyToRect({engine::Vec2::ZERO, node.getContentSize()});
}

// Visible, enabled, and its centre not scrolled out of a list view.
bool shown(const engine::Node& node) {
    const auto* widget = dynamic_cast<const engine::Widget*>(&node);
    if (!node.isVisibleInTree() || node.getDisplayedOpacity() == 0 || (widget && !widget->isEnabled())) return false;
    const engine::Rect box = worldBox(node);
    for (const engine::Node* up = node.getParent(); up; up = up->getParent())
        if (auto* list = dynamic_cast<const engine::ListView*>(up); list && !list->hitTest({box.getMidX(), box.getMidY()}))
            return false;
    return true;
}

bool takesTouches(const engine::Node& node) {
    return engine::Director::getInstance()->getEventDispatcher()->hasTouchListener(&node);
}

// The topmost (last drawn) shown node of that name that takes touches itself;
// else the topmost one inside a layer that takes them (a level's prop buttons
// are pictures its own touch handler looks at).
const engine::Node* findPressable(const std::string& name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    const engine::Node* own = nullptr;
    const engine::Node* held = nullptr;
    scene->visitInDrawOrder([&](engine::Node* node) {
        if (node->getName() != name || !shown(*node)) return;
        if (takesTouches(*node)) own = node;
        for (const engine::Node* up = node->getParent(); up && held != node; up = up->getParent())
            if (takesTouches(*up)) held = node;
    });
    return own ? own : held;
}

}  // namespace

void LevelDriver::stepDirector() { engine::Director::getInstance()->step(frameTime); }

LevelDriver::LevelDriver(std::function<void()> frame, std::string program)
    : m_frame(std::move(frame)), m_program(std::move(program)) {}

void LevelDriver::touchAt(const engine::Vec2& point) {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouch(engine::EventTouch::EventCode::BEGAN, touchId, point);
    events->dispatchTouch(engine::EventTouch::EventCode::ENDED, touchId, point);
}

engine::Vec2 LevelDriver::worldPosition(const engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void LevelDriver::touchCell(const GameLayer& layer, int row, int col) {
    touchAt(worldPosition(layer.cellAt(row, col)));
}

GameLayer* LevelDriver::runningLevel() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameLayer*>(child)) return layer;
    return nullptr;
}

void LevelDriver::step() {
    m_frame();
    ++m_frames;
}

bool LevelDriver::runUntil(const std::function<bool()>& done, long limit) {
    for (long i = 0; i < limit; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

bool LevelDriver::settle(const GameLayer& layer, long limit) {
    return runUntil([&] { return layer.isSettled() || layer.heldByDialog(); }, limit);
}

GameLayer* LevelDriver::waitForLevel(long limit) {
    GameLayer* layer = nullptr;
    runUntil(
        [&] {
            layer = runningLevel();
            return layer && readyForEntry(*layer);
        },
        limit);
    return layer && readyForEntry(*layer) ? layer : nullptr;
}

bool LevelDriver::choosePropButton(GameLayer& layer, const TapEntry& entry) {
    const std::string code = Global::propToStr(entry.prop);
    engine::Node* button = Utils::find(layer.root(), Global::PropNamePrefix.at(entry.prop) + "Button");
    if (!button) {
        engine::logMessage(engine::LogLevel::Warning, "%s: tap %s refused: the level has no button for %s\n",
                           m_program.c_str(), entry.text.c_str(), code.c_str());
        return false;
    }
    touchAt(worldPosition(button));
    step();
    if (layer.status().propSelected == toInt(entry.prop)) return true;
    engine::logMessage(engine::LogLevel::Warning, "%s: tap %s refused: the level did not take up %s\n",
                       m_program.c_str(), entry.text.c_str(), code.c_str());
    return false;
}

// Waits for the node, while a running level is not yet ready for touches
// (its intro and goals dialog hold them), then for the node to stay put, and
// presses its centre. A node that goes while it settles (a closing dialog's
// button) is waited for again.
void LevelDriver::press(const std::string& name, long limit) {
    auto ready = [&] {
        const GameLayer* layer = runningLevel();
        return !layer || readyForEntry(*layer) ? findPressable(name) : nullptr;
    };
    const long wait = std::min(limit, pressWaitFrames);
    const engine::Node* node = nullptr;
    engine::Rect box;
    for (long waited = 0, still = 0, settling = 0;; ++waited) {
        const engine::Node* now = ready();
        const engine::Rect at = now ? worldBox(*now) : engine::Rect{};
        still = now && now == node && at == box ? still + 1 : 0;
        settling = now && now == node ? settling + 1 : 0;
        node = now;
        box = at;
        if (node && (still >= pressSettleFrames || settling >= pressMaxSettleFrames)) break;
        if (waited >= wait) {
            if (node) break;
            engine::logMessage(engine::LogLevel::Warning,
                               "%s: press:%s refused: no visible node of that name takes touches\n", m_program.c_str(),
                               name.c_str());
            return;
        }
        step();
    }
    touchAt({box.getMidX(), box.getMidY()});
    step();
}

bool LevelDriver::pressNow(const std::string& name) {
    const engine::Node* node = findPressable(name);
    if (!node) {
        engine::logMessage(engine::LogLevel::Warning, "%s: press:%s refused: no visible node of that name takes touches\n",
                           m_program.c_str(), name.c_str());
        return false;
    }
    const engine::Rect at = worldBox(*node);
    touchAt({at.getMidX(), at.getMidY()});
    return true;
}

void LevelDriver::touch(const TapEntry& entry) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(entry.phase, entry.finger, entry.point);
}

bool LevelDriver::perform(GameLayer& layer, const TapEntry& entry) {
    if (entry.kind == TapEntry::Kind::Touch) {
        touch(entry);
        return true;
    }
    if (entry.kind == TapEntry::Kind::Press) return pressNow(entry.node);
    if (entry.kind == TapEntry::Kind::Prop && !choosePropButton(layer, entry)) return false;
    if (entry.kind == TapEntry::Kind::Key) {
        pressKeyNow(entry.key);
        return true;
    }
    touchCell(layer, entry.row, entry.col);
    return true;
}

void LevelDriver::pressKeyNow(engine::EventKeyboard::KeyCode key) {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(key, true);
    events->dispatchKey(key, false);
}

// Keys wait for the level to get ready (its intro and goals dialog hold keys
// as they hold touches) or for the map; then the key goes down and up, and a
// frame passes.
void LevelDriver::pressKey(const TapEntry& entry, long limit) {
    runUntil(
        [] {
            if (const GameLayer* layer = runningLevel()) return readyForEntry(*layer);
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            return scene && std::any_of(scene->getChildren().begin(), scene->getChildren().end(),
                                        [](engine::Node* child) { return dynamic_cast<MapLayer*>(child); });
        },
        std::min(limit, pressWaitFrames));
    pressKeyNow(entry.key);
    step();
}

engine::Status LevelDriver::play(const std::vector<TapEntry>& entries, long limit) {
    for (const TapEntry& entry : entries) {
        if (entry.kind == TapEntry::Kind::Press) {
            press(entry.node, limit);
            continue;
        }
        if (entry.kind == TapEntry::Kind::Key) {
            pressKey(entry, limit);
            continue;
        }
        if (entry.kind == TapEntry::Kind::Touch) {
            touch(entry);
            continue;
        }
        GameLayer* layer = waitForLevel(limit);
        if (!layer)
            return engine::fail("tap " + entry.text + ": no level waited for a tap within " + std::to_string(limit) +
                                " frames");
        if (!layer->waitingForTap()) {
            engine::logMessage(engine::LogLevel::Warning, "%s: tap %s refused: the level %s\n", m_program.c_str(),
                               entry.text.c_str(), layer->outcomeShown() ? "has ended" : "is held by a dialog");
            continue;
        }
        const GameLayer::Status before = layer->status();
        if (!perform(*layer, entry)) continue;
        step();
        // The level may have ended and gone in that frame; a prop used up is a tap taken.
        if (runningLevel() != layer || layer->effectsRunning()) continue;
        const GameLayer::Status after = layer->status();
        if (after.stepCount == before.stepCount && after.itemCounts == before.itemCounts)
            engine::logMessage(engine::LogLevel::Warning, "%s: tap %s refused by the level\n", m_program.c_str(),
                               entry.text.c_str());
    }
    return engine::success();
}
