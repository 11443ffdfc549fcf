#pragma once
// Playing without a finger: the keys and gamepad buttons of docs/controls.md.
// Every key that acts becomes a touch where a finger would put it (a board
// cell, a prop button, a dialog's button, a drag of the map), dispatched
// through the engine like a finger's, so the rules cannot tell the two apart.
// What a key does depends on what holds the screen: the topmost dialog (or a
// scene that is neither level nor map, as the login) takes focus keys, a
// level moves its board cursor, the map scrolls.
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Ref.h"

class GameLayer;
class MapLayer;
namespace engine {
class Button;
class EventDispatcher;
class Node;
class Sprite;
}  // namespace engine

class KeyControls {
public:
    using KeyCode = engine::EventKeyboard::KeyCode;
    enum class Command {
        None, Up, Down, Left, Right, Press, Escape, Prop, PreviousProp, NextProp, Pause, PageUp, PageDown,
        FocusNext, FocusPrevious,
    };
    struct Binding {
        KeyCode key;
        Command command;
        int prop;  // Prop: the button's place from the left, 0 to 4
    };
    KeyControls();
    // Out of line, so users need not see GameLayer and Button whole.
    ~KeyControls();
    KeyControls(const KeyControls&) = delete;
    KeyControls& operator=(const KeyControls&) = delete;

    // The whole table, one entry per engine key that does something.
    static const std::vector<Binding>& bindings();
    // The entry of a key; Command::None for keys without one.
    static Binding bindingFor(KeyCode key);

    static inline const char* const cursorName = "keyCursor";
    static inline const char* const focusRingName = "keyFocusRing";
    static inline const char* const cursorPicture = "keys/cursor.webp";
    static inline const char* const focusRingPicture = "keys/focusRing.webp";

    // Listens for key presses at the fixed priority (after the back key's).
    void listen(engine::EventDispatcher* dispatcher, int priority);
    // What a press of the key does in the running scene; whether it did anything.
    bool keyPressed(KeyCode key);

    // The board cell under the cursor as row * 9 + column, -1 while the level
    // shows none (no key was used in it yet, or no cell takes a tap).
    int cursorCell(const GameLayer& level) const;
    // Whether a finger could tap the cell now: a cell is there, the running
    // tutorial step highlights it, and a chosen prop can aim at it.
    static bool canTap(const GameLayer& level, int index);
    // The dialog's button the focus ring is on, or nullptr.
    engine::Button* focusedButton() const;

private:
    bool levelKey(GameLayer& level, const Binding& binding);
    bool moveCursor(GameLayer& level, int rowStep, int colStep);
    bool closeTutorial(GameLayer& level);
    void placeCursor(GameLayer& level, int index);
    bool propKey(GameLayer& level, const Binding& binding);
    bool focusKey(engine::Node& holder, const Binding& binding);
    void setFocus(engine::Button* button);
    bool mapKey(MapLayer& map, const Binding& binding);

    engine::RefPtr<engine::EventListenerKeyboard> m_listener;
    engine::RefPtr<GameLayer> m_level;  // the level the cursor is drawn in
    int m_cursor = -1;
    engine::RefPtr<engine::Button> m_focused;
};
