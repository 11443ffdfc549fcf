#pragma once
// Actions that change one property of the target over a duration. "To"
// actions read the start value when they start; "By" actions add to it.
#include <cstdint>
#include <functional>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 m_start;
    Vec2 m_end;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_delta;
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

// Multiplies the scale the target has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    float m_factorX = 1, m_factorY = 1;
};

// Turns the short way round to the given angle (degrees, clockwise).
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float m_start = 0;
    float m_delta = 0;
    float m_end = 0;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;

private:
    float m_by = 0;
};

// Shears to the given skews (degrees; see Node::setSkewX).
class SkewTo : public FiniteTimeAction {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    bool init(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float m_startX = 0, m_startY = 0;
    float m_endX = 0, m_endY = 0;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    bool init(float duration, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;

private:
    float m_deltaX = 0, m_deltaY = 0;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    std::uint8_t m_start = 255;
    std::uint8_t m_end = 255;
};

class FadeIn {
public:
    static FadeTo* create(float duration) { return FadeTo::create(duration, 255); }
};

class FadeOut {
public:
    static FadeTo* create(float duration) { return FadeTo::create(duration, 0); }
};

class TintTo : public FiniteTimeAction {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return create(duration, Color3B{r, g, b});
    }
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Color3B m_start;
    Color3B m_end;
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);
    bool init(float duration);
};

// A cubic curve from the start position through two control points.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// Control and end points are absolute.
class BezierTo : public FiniteTimeAction {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    BezierConfig m_config;
    Vec2 m_start;
    BezierConfig m_absolute;
};

// Control and end points are relative to the start position.
class BezierBy : public BezierTo {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
};

// `jumps` parabolic hops of the given height while moving to the end point.
class JumpTo : public FiniteTimeAction {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 m_target;
    Vec2 m_start;
    Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 1;
};

class JumpBy : public JumpTo {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
};

// Tweens a number from `from` to `to` and hands each value to the callback
// (counting labels, progress bars); the last value is exactly `to`.
class ActionFloat : public FiniteTimeAction {
public:
    static ActionFloat* create(float duration, float from, float to, std::function<void(float)> callback);
    bool init(float duration, float from, float to, std::function<void(float)> callback);
    void update(float progress) override;

private:
    float m_from = 0;
    float m_to = 0;
    std::function<void(float)> m_callback;
};

}  // namespace engine
