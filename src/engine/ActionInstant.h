#pragma once
// Zero-duration actions: a callback, showing, hiding, placing or removing
// the target. Inside a sequence they run in the frame they are reached.
#include <functional>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    bool init(std::function<void()> callback);

protected:
    void execute() override;

private:
    std::function<void()> m_callback;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);

protected:
    void execute() override;

private:
    Vec2 m_position;
};

// Removes the target from its parent (with cleanup, which ends this action).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }

protected:
    void execute() override;
};

}  // namespace engine
