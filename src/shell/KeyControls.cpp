/*
 * Lets a keyboard or gamepad play the game by turning keys into touches, so the handlers that
 * serve a finger also serve the keys. keyPressed looks up the command and hands it to the topmost
 * open dialog, else to the level, else to the map, else to the plain scene. Levels keep a cursor
 * cell, and dialogs and plain scenes keep a focused button marked by a ring; both are checked
 * again on each use, since the board and the buttons change between presses. Handlers return
 * whether they used the key, and an unused Escape becomes the back key.
 */
#include "shell/KeyControls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/GameLayer.h"
#include "core/GlobalPropTables.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "fx/StarSprite.h"
#include "shell/GameApp.h"
#include "shell/MapLayer.h"
#include "ui/TransitionLayer.h"
#include "ui/TutorialDialog.h"

namespace {

using KeyCode = KeyControls::KeyCode;
using Command = KeyControls::Command;

// The mouse is finger 0; a key's touch is a finger of its own, so a mouse
// button held down meanwhile is not disturbed.
constexpr int keyTouchId = 1;
// Map scrolling, as shares of the screen height a finger drags the map.
constexpr float arrowScroll = 0.25f;
// Less than a full screen, so part of the old view remains: at a height of 1000 the drag is 800.
// Starting from the middle, such a drag ends outside the screen, at 500 - 800 = -300 for PageUp.
constexpr float pageScroll = 0.8f;
// What the dialogs call the button that closes them.
constexpr const char* closeButtonNames[] = {"buttonClose", "goalsExitButton", "shareExitButton"};
// Buttons whose centres lie this close in height are one row of a dialog.
constexpr float focusRowTolerance = 30;
constexpr int cursorZOrder = 1000;
constexpr int focusRingZOrder = 1000;

engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }

// Begin and end share one id and one point, so listeners see a complete tap without movement. What
// the tap does is up to whatever lies there, including anything that covers the intended target.
void touchAt(const engine::Vec2& point) {
    events()->dispatchTouch(engine::EventTouch::EventCode::BEGAN, keyTouchId, point);
    events()->dispatchTouch(engine::EventTouch::EventCode::ENDED, keyTouchId, point);
}

// A finger put down at `from` and dragged by `by`, as one move.
void dragBy(const engine::Vec2& from, const engine::Vec2& by) {
    events()->dispatchTouch(engine::EventTouch::EventCode::BEGAN, keyTouchId, from);
    events()->dispatchTouch(engine::EventTouch::EventCode::MOVED, keyTouchId, from + by);
    events()->dispatchTouch(engine::EventTouch::EventCode::ENDED, keyTouchId, from + by);
}

engine::Rect worldBox(const engine::Node& node) {
    return node.getNodeToWorldTransform().applyToRect({engine::Vec2::ZERO, node.getContentSize()});
}

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Rect box = worldBox(node);
    return {box.getMidX(), box.getMidY()};
}

// The node's own position, which depends on its anchor, where worldCentre gives the middle of its
// box. A node without a parent is taken to be in world space already.
engine::Vec2 worldPosition(const engine::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

// What a finger could see and press.
bool shown(const engine::Node& node) {
    // Full transparency counts as hidden even when the visible flag is set. Nodes that are not
    // widgets have no enabled or touch flags, so they pass on visibility alone.
    if (!node.isVisibleInTree() || node.getDisplayedOpacity() == 0) return false;
    const auto* widget = dynamic_cast<const engine::Widget*>(&node);
    return !widget || (widget->isEnabled() && widget->isTouchEnabled());
}

bool onScreen(const engine::Vec2& point) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

// The topmost dialog that is up and not on its way out.
TransitionLayer* topDialog(engine::Scene& scene) {
    // Later nodes are drawn over earlier ones, so the last match is the one on top. Skipping
    // closing dialogs lets keys reach what lies beneath while the old dialog is still leaving.
    TransitionLayer* top = nullptr;
    scene.visitInDrawOrder([&](engine::Node* node) {
        auto* dialog = dynamic_cast<TransitionLayer*>(node);
        if (dialog && dialog->isVisibleInTree() && !dialog->isClosing()) top = dialog;
    });
    return top;
}

template <class T>
T* childOfType(engine::Scene& scene) {
    // Looks at direct children only, unlike topDialog, which walks the whole tree.
    for (engine::Node* child : scene.getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// The holder's buttons in reading order: rows from the top, then left to right.
std::vector<engine::Button*> focusOrder(engine::Node& holder) {
    std::vector<std::pair<engine::Vec2, engine::Button*>> found;
    holder.visitInDrawOrder([&](engine::Node* node) {
        auto* button = dynamic_cast<engine::Button*>(node);
        if (button && shown(*button)) found.emplace_back(worldCentre(*button), button);
    });
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.y - b.first.y) > focusRowTolerance) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<engine::Button*> order;
    for (const auto& entry : found) order.push_back(entry.second);
    return order;
}

// Names need not be unique; among shown buttons of the same name the one drawn last wins, as it
// lies on top.
engine::Button* shownButton(engine::Node& holder, const std::string& name) {
    engine::Button* match = nullptr;
    holder.visitInDrawOrder([&](engine::Node* node) {
        auto* button = dynamic_cast<engine::Button*>(node);
        if (button && button->getName() == name && shown(*button)) match = button;
    });
    return match;
}

// The level's prop buttons a finger could press, left to right.
std::vector<std::pair<PropType, engine::Node*>> propButtons(GameLayer& level) {
    std::vector<std::pair<PropType, engine::Node*>> buttons;
    for (const auto& [prop, prefix] : Global::PropNamePrefix)
        // Pictures the level's own touch handler looks at, not widgets that take touches.
        if (engine::Node* button = Utils::find(level.root(), prefix + "Button"); button && button->isVisibleInTree())
            buttons.emplace_back(prop, button);
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
        return worldPosition(*a.second).x < worldPosition(*b.second).x;
    });
    return buttons;
}

// Cells are numbered row by row from 0, so index = row * BoardWidth + column. With a width of 10,
// index 23 would be row 2, column 3.
int rowOf(int index) { return index / BoardWidth; }
int colOf(int index) { return index % BoardWidth; }

// The tappable cell nearest to (row, col), -1 when there is none.
int nearestTappable(const GameLayer& level, int row, int col) {
    int best = -1;
    int bestDistance = 0;
    for (int index = 0; index < BoardWidth * BoardHeight; ++index) {
        if (!KeyControls::canTap(level, index)) continue;
        // Distance is counted in steps along rows and columns: two rows and one column away is 3.
        // On a tie the lower index stays, because only a strictly smaller distance replaces it.
        const int distance = std::abs(rowOf(index) - row) + std::abs(colOf(index) - col);
        if (best < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

KeyControls::KeyControls() = default;
KeyControls::~KeyControls() = default;

// For Prop commands the last number is a position counted from 0 among the prop buttons on screen,
// not a prop type: key 3 means the third button from the left. The other commands carry 0 and
// ignore it.
const std::vector<KeyControls::Binding>& KeyControls::bindings() {
    static const std::vector<Binding> table = {
        {KeyCode::KEY_UP_ARROW, Command::Up, 0},
        {KeyCode::KEY_DOWN_ARROW, Command::Down, 0},
        {KeyCode::KEY_LEFT_ARROW, Command::Left, 0},
        {KeyCode::KEY_RIGHT_ARROW, Command::Right, 0},
        {KeyCode::KEY_ENTER, Command::Press, 0},
        {KeyCode::KEY_SPACE, Command::Press, 0},
        {KeyCode::KEY_ESCAPE, Command::Escape, 0},
        {KeyCode::KEY_1, Command::Prop, 0},
        {KeyCode::KEY_2, Command::Prop, 1},
        {KeyCode::KEY_3, Command::Prop, 2},
        {KeyCode::KEY_4, Command::Prop, 3},
        {KeyCode::KEY_5, Command::Prop, 4},
        {KeyCode::KEY_LEFT_SHOULDER, Command::PreviousProp, 0},
        {KeyCode::KEY_RIGHT_SHOULDER, Command::NextProp, 0},
        {KeyCode::KEY_P, Command::Pause, 0},
        {KeyCode::KEY_PAUSE, Command::Pause, 0},
        {KeyCode::KEY_PG_UP, Command::PageUp, 0},
        {KeyCode::KEY_PG_DOWN, Command::PageDown, 0},
        {KeyCode::KEY_TAB, Command::FocusNext, 0},
        {KeyCode::KEY_BACK_TAB, Command::FocusPrevious, 0},
    };
    return table;
}

// An unbound key yields Command::None, which keyPressed turns down at once, before it looks at the
// scene.
KeyControls::Binding KeyControls::bindingFor(KeyCode key) {
    for (const Binding& binding : bindings())
        if (binding.key == key) return binding;
    return {key, Command::None, 0};
}

// Can be called again after the listeners have been cleared: the old one is removed only if still
// registered, so repeated calls do not make a key act twice.
void KeyControls::listen(engine::EventDispatcher* dispatcher, int priority) {
    if (m_listener && m_listener->isRegistered()) dispatcher->removeEventListener(m_listener.get());
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](KeyCode key, engine::Event*) { keyPressed(key); };
    dispatcher->addEventListenerWithFixedPriority(listener, priority);
    m_listener = listener;
}

// The order of the tests decides who gets the key. An open dialog takes it even if it cannot use
// it, so arrows pressed over a dialog do not move the level's cursor or the map behind it.
bool KeyControls::keyPressed(KeyCode key) {
    const Binding binding = bindingFor(key);
    if (binding.command == Command::None) return false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    bool done = false;
    if (!scene) {
    } else if (TransitionLayer* dialog = topDialog(*scene)) {
        done = focusKey(*dialog, binding);
    } else if (GameLayer* level = childOfType<GameLayer>(*scene)) {
        done = levelKey(*level, binding);
    } else if (MapLayer* map = childOfType<MapLayer>(*scene)) {
        done = mapKey(*map, binding);
    } else {
        done = focusKey(*scene, binding);
    }
    // Escape that closed nothing and put nothing down is the back key.
    if (!done && binding.command == Command::Escape)
        if (GameApp* app = GameApp::current()) app->onBackKey();
    return done;
}

// Tells whether the cursor may rest on a cell and press it. Empty cells and cells the tutorial
// bars are refused; then a chosen prop with marked targets narrows the choice to those targets. A
// chosen prop that marked nothing leaves the ordinary rule in force.
bool KeyControls::canTap(const GameLayer& level, int index) {
    const StarSprite* cell = level.cellAt(index);
    if (!cell || cell->getStarType() == StarType::Empty || cell->getStarType() == StarType::None) return false;
    if (!level.tutorialAllows(index)) return false;
    // A chosen prop aims only at the cells it marked.
    if (level.selectedProp() != 0 && !level.propTargets().empty())
        return level.propTargets().contains(index);
    return true;
}

// The stored cell belongs to the level last played with keys; for another level the answer is -1,
// meaning no cursor.
int KeyControls::cursorCell(const GameLayer& level) const { return m_level.get() == &level ? m_cursor : -1; }

// A button that has left the running scene no longer counts as focused, even though it is still
// remembered.
engine::Button* KeyControls::focusedButton() const {
    return m_focused && m_focused->isRunning() ? m_focused.get() : nullptr;
}

// --- the level ---

bool KeyControls::levelKey(GameLayer& level, const Binding& binding) {
    // A cursor from an earlier level would point at an unrelated cell, so a new level starts with
    // none.
    if (m_level.get() != &level) {
        m_level = &level;
        m_cursor = -1;
    }
    switch (binding.command) {
    case Command::Up: return moveCursor(level, 1, 0);
    case Command::Down: return moveCursor(level, -1, 0);
    case Command::Left: return moveCursor(level, 0, -1);
    case Command::Right: return moveCursor(level, 0, 1);
    case Command::Press:
        // The first press only shows where the cursor is, and one on a cell
        // that no longer takes a tap moves it to the nearest that does. With
        // no cell to tap, a tutorial bubble waiting to be closed is closed.
        if (m_cursor < 0 || !canTap(level, m_cursor)) return moveCursor(level, 0, 0) || closeTutorial(level);
        touchAt(worldPosition(*level.cellAt(m_cursor)));
        return true;
    case Command::Escape:
        // One Escape undoes one thing: first the tutorial bubble, then the held prop. With
        // neither, false is returned and keyPressed goes on to the back key.
        if (closeTutorial(level)) return true;
        if (level.selectedProp() == 0) return false;
        return propKey(level, binding);
    case Command::Prop:
    case Command::PreviousProp:
    case Command::NextProp: return propKey(level, binding);
    case Command::Pause:
        if (engine::Button* pause = shownButton(*level.root(), "buttonPause")) {
            touchAt(worldCentre(*pause));
            return true;
        }
        return false;
    default: return false;
    }
}

// Returns false when there is no bubble, when it has no close button or when that button is not
// pressable now, so the caller can try something else.
bool KeyControls::closeTutorial(GameLayer& level) {
    auto* tutorial = dynamic_cast<TutorialDialog*>(Utils::find(level.root(), GameLayer::tutorialDialogName));
    if (!tutorial || !tutorial->hasCloseButton()) return false;
    engine::Button* close = shownButton(*tutorial, "exitButton");
    if (!close) return false;
    touchAt(worldCentre(*close));
    return true;
}

// Rows count upwards, so Up passes a row step of 1; steps of 0, 0 ask only for a valid cursor. If
// the cursor is unset or its cell no longer takes a tap, the call moves it to the nearest usable
// cell and ignores the direction.
bool KeyControls::moveCursor(GameLayer& level, int rowStep, int colStep) {
    const int centre = BoardWidth / 2;
    if (m_cursor < 0 || !canTap(level, m_cursor)) {
        // An unset cursor starts its search at the middle column, with the same number as its row.
        // With a width of 10 that is row 5, column 5, index 55.
        const int from = m_cursor < 0 ? centre * BoardWidth + centre : m_cursor;
        const int start = nearestTappable(level, rowOf(from), colOf(from));
        if (start < 0) return false;
        placeCursor(level, start);
        return true;
    }
    if (rowStep == 0 && colStep == 0) return false;
    // The nearest tappable cell ahead; one straight ahead beats one beside the way.
    int best = -1;
    int bestScore = 0;
    for (int index = 0; index < BoardWidth * BoardHeight; ++index) {
        const int dr = rowOf(index) - rowOf(m_cursor);
        const int dc = colOf(index) - colOf(m_cursor);
        // Projects the offset onto the direction of travel, so cells behind or level with the
        // cursor give 0 or less and drop out.
        const int ahead = dr * rowStep + dc * colStep;
        if (ahead <= 0 || !canTap(level, index)) continue;
        const int aside = std::abs(rowStep != 0 ? dc : dr);
        // Sideways steps cost double. Going up, a cell two rows ahead in the same column scores 2
        // and beats one that is one row up and one column aside, at 1 + 2 * 1 = 3.
        const int score = ahead + 2 * aside;
        if (best < 0 || score < bestScore) {
            best = index;
            bestScore = score;
        }
    }
    // With nothing tappable ahead the cursor stays put and the key counts as unused.
    if (best < 0) return false;
    placeCursor(level, best);
    return true;
}

// The index must name an existing cell, as the cell is used without a check; moveCursor passes
// only cells that canTap accepted.
void KeyControls::placeCursor(GameLayer& level, int index) {
    m_cursor = index;
    StarSprite* cell = level.cellAt(index);
    engine::Node* board = cell->getParent();
    if (!board) return;
    // The cursor picture is looked up by name on the board and made once, so later moves only
    // shift it.
    auto* cursor = dynamic_cast<engine::Sprite*>(board->getChildByName(cursorName));
    if (!cursor) {
        cursor = engine::Sprite::create(cursorPicture);
        const float width = StarSprite::getContentWidth(StarSprite::BoardWidth);
        // Scaled to 1.08 times the width of a cell, so the frame shows slightly around the star.
        // An empty picture is left unscaled to avoid dividing by zero.
        if (cursor->getContentSize().width > 0) cursor->setScale(width * 1.08f / cursor->getContentSize().width);
        board->addChild(cursor, cursorZOrder, cursorName);
    }
    cursor->setPosition(level.positionOfItem(rowOf(index), colOf(index)));
}

// Works out which prop button to tap and taps it; choosing and putting down are left to the
// level's own touch handling. Positions run from left to right over the buttons now visible, so a
// number key past the last one is refused.
bool KeyControls::propKey(GameLayer& level, const Binding& binding) {
    const auto buttons = propButtons(level);
    if (buttons.empty()) return false;
    const int count = static_cast<int>(buttons.size());
    // Stays -1 when no prop is chosen, or when the chosen one has no visible button.
    int held = -1;
    for (int i = 0; i < count; ++i)
        if (level.selectedProp() != 0 && toInt(buttons[static_cast<std::size_t>(i)].first) == level.selectedProp()) held = i;
    int chosen = -1;
    switch (binding.command) {
    case Command::Prop: chosen = binding.prop; break;
    case Command::Escape: chosen = held; break;
    // The cycle passes through "no prop": pressing the held one puts it down.
    case Command::NextProp: chosen = held + 1 < count ? held + 1 : held; break;
    // With three buttons and none held, repeated presses tap 2, 1, 0 and then 0 again, which puts
    // the last one down. NextProp mirrors this with 0, 1, 2, 2.
    case Command::PreviousProp: chosen = held < 0 ? count - 1 : held == 0 ? 0 : held - 1; break;
    default: break;
    }
    if (chosen < 0 || chosen >= count) return false;
    touchAt(worldPosition(*buttons[static_cast<std::size_t>(chosen)].second));
    return true;
}

// --- dialogs and plain scenes ---

bool KeyControls::focusKey(engine::Node& holder, const Binding& binding) {
    // The order is rebuilt for each key, because buttons may have appeared, vanished or moved
    // since the last one.
    const std::vector<engine::Button*> order = focusOrder(holder);
    auto at = std::find(order.begin(), order.end(), focusedButton());
    // The focused button is gone, hidden or in another holder, so its ring is taken off before a
    // new focus is chosen.
    if (at == order.end()) setFocus(nullptr);
    const int count = static_cast<int>(order.size());
    const int current = at == order.end() ? -1 : static_cast<int>(at - order.begin());
    switch (binding.command) {
    case Command::FocusNext:
    case Command::Right:
    case Command::Down:
        if (count == 0) return false;
        // Without a focus, current is -1 and the first button is taken; from the last of four, (3
        // + 1) % 4 wraps to 0.
        setFocus(order[static_cast<std::size_t>((current + 1) % count)]);
        return true;
    case Command::FocusPrevious:
    case Command::Left:
    case Command::Up:
        if (count == 0) return false;
        // Both no focus and the first button lead to the last one, which also keeps the index from
        // going negative.
        setFocus(order[static_cast<std::size_t>(current <= 0 ? count - 1 : current - 1)]);
        return true;
    case Command::Press:
        if (count == 0) return false;
        // With nothing focused the first press shows the focus.
        if (current < 0) {
            setFocus(order.front());
        } else {
            touchAt(worldCentre(*order[static_cast<std::size_t>(current)]));
        }
        return true;
    case Command::Escape:
        // The names are tried in the order of the list, and the first with a pressable button is
        // tapped. If none is found, the key falls through to the back key.
        for (const char* name : closeButtonNames) {
            if (engine::Button* close = shownButton(holder, name)) {
                touchAt(worldCentre(*close));
                return true;
            }
        }
        return false;
    default: return false;
    }
}

// Moves the ring by removing it from the old button before adding it to the new one; with a single
// button, focusing it again therefore does not stack rings. Null just clears the focus.
void KeyControls::setFocus(engine::Button* button) {
    if (m_focused)
        if (engine::Node* ring = m_focused->getChildByName(focusRingName)) ring->removeFromParent();
    m_focused = button;
    if (!button) return;
    // The ring is the button's child, so it follows the dialog's slide and pop.
    auto* ring = engine::Sprite::create(focusRingPicture);
    const engine::Size size = button->getContentSize();
    const engine::Size picture = ring->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        // The ring is 24 units larger than the button each way: a button 100 wide and a picture 62
        // wide give a scale of 124 / 62 = 2.
        ring->setScaleX((size.width + 24) / picture.width);
        ring->setScaleY((size.height + 24) / picture.height);
    }
    ring->setPosition(size.width / 2, size.height / 2);
    button->addChild(ring, focusRingZOrder, focusRingName);
}

// --- the map ---

bool KeyControls::mapKey(MapLayer& map, const Binding& binding) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 middle{size.width / 2, size.height / 2};
    // The map follows the finger: dragging down shows the levels above.
    switch (binding.command) {
    case Command::Up: dragBy(middle, {0, -size.height * arrowScroll}); return true;
    case Command::Down: dragBy(middle, {0, size.height * arrowScroll}); return true;
    case Command::PageUp: dragBy(middle, {0, -size.height * pageScroll}); return true;
    case Command::PageDown: dragBy(middle, {0, size.height * pageScroll}); return true;
    case Command::Press: {
        // The marker stands by the level to play next, so Press aims at the level button closest
        // to it. Without a marker there is nothing to aim at.
        engine::Node* marker = map.getNextLevelMarker();
        if (!marker) return false;
        auto nearest = [&]() -> engine::Button* {
            engine::Button* best = nullptr;
            float bestDistance = 0;
            const engine::Vec2 at = worldPosition(*marker);
            map.visitInDrawOrder([&](engine::Node* node) {
                auto* button = dynamic_cast<engine::Button*>(node);
                // Only buttons named "button" are candidates, which leaves out differently named
                // controls on the map.
                if (!button || button->getName() != "button" || !shown(*button)) return;
                const float distance = worldCentre(*button).distance(at);
                if (!best || distance < bestDistance) {
                    best = button;
                    bestDistance = distance;
                }
            });
            return best;
        };
        engine::Button* button = nearest();
        if (!button) return false;
        // A level scrolled out of sight is dragged into the middle first.
        if (!onScreen(worldCentre(*button))) {
            // The distance is from the button to the middle: at a height of 1000, a button at y
            // 1300 needs a drag of 500 - 1300 = -800.
            dragBy(middle, {0, middle.y - worldCentre(*button).y});
            // The search runs again because the drag moved the map. If it could not scroll far
            // enough, the button is still out of view and no touch is sent.
            button = nearest();
            if (!button || !onScreen(worldCentre(*button))) return false;
        }
        touchAt(worldCentre(*button));
        return true;
    }
    default: return false;
    }
}
