#pragma once
// Events handed to listeners: custom events by name, touches and keys.
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Node;

class Event {
public:
    enum class Type { Custom, Touch, Keyboard };

    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;

    Type getType() const { return m_type; }
    // No later listener sees this event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the scene-graph listener being called, else nullptr.
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }

private:
    Type m_type;
    // Nothing clears this flag, so an event stopped once reaches no listener if it is dispatched
    // again.
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::Custom), m_name(std::move(name)), m_userData(userData) {}
    const std::string& getEventName() const { return m_name; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

private:
    std::string m_name;
    // Not freed by the event, so the data must stay valid for as long as handlers may read it.
    void* m_userData;
};

// One finger. Locations are in design units of the running scene.
class Touch {
public:
    Touch(int id, Vec2 location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    // For a touch that starts at x 10, moves to 13 and then 18 leave the previous x at 13, the
    // delta at 5 and the start still at 10.
    void moveTo(Vec2 location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    explicit EventTouch(EventCode code) : Event(Type::Touch), m_code(code) {}
    EventCode getEventCode() const { return m_code; }

private:
    EventCode m_code;
};

class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE,
        KEY_BACK,
        KEY_ESCAPE,
        KEY_BACKSPACE,
        KEY_ENTER,
        KEY_SPACE,
        KEY_MENU,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        // Keys and gamepad buttons for playing without a finger.
        KEY_TAB,
        KEY_BACK_TAB,  // Shift+Tab, reported as a key of its own
        KEY_PG_UP,
        KEY_PG_DOWN,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_P,
        KEY_PAUSE,           // the Pause key, a gamepad's Start
        KEY_LEFT_SHOULDER,   // a gamepad's shoulder buttons
        KEY_RIGHT_SHOULDER,
    };

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), m_key(key), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_key; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_key;
    bool m_pressed;
};

}  // namespace engine
