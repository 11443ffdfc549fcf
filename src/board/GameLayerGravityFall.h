#pragma once
// One falling cell's whole effect as a single action: waits, showing the cell,
// straight moves, the snow it has passed appearing, grass stirring and the
// landing bounce. The steps run one after another exactly as the children of
// a Sequence would (each gets its exact share of the time, an instant step
// runs in the frame it is reached), but a move costs one action, not one per step.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

class StarSprite;

class FallAction final : public engine::FiniteTimeAction {
public:
    // Held by the caller, not the frame's pool: a move goes to its cell at once.
    static engine::RefPtr<FallAction> make();

    void wait(float seconds) { push({Kind::Wait, seconds, {}, nullptr}); }
    void show() { push({Kind::Show, 0, {}, nullptr}); }
    void moveTo(float seconds, const engine::Vec2& position) { push({Kind::Move, seconds, position, nullptr}); }
    void scaleTo(float seconds, const engine::Vec2& scale) { push({Kind::Scale, seconds, scale, nullptr}); }
    // A snow cell left by an ice bird shows once the bird has passed it.
    void reveal(StarSprite* snow) { push({Kind::Reveal, 0, {}, snow}); }
    void rustle(StarSprite* grass) { push({Kind::Rustle, 0, {}, grass}); }

    void startWithTarget(engine::Node* target) override;
    void advance(double t) override;

private:
    enum class Kind { Wait, Show, Move, Scale, Reveal, Rustle };
    struct Step {
        Kind kind;
        float duration;
        engine::Vec2 value;  // the end position of a move, the end scale of a scaling
        StarSprite* cell;    // the snow or grass of an instant step
    };
    void push(const Step& step);
    const Step& stepAt(std::size_t i) const { return i < kInline ? m_inline[i] : m_more[i - kInline]; }
    void begin(const Step& step);
    void apply(const Step& step, float progress);

    // Most falls take a few steps; they sit inline.
    static constexpr std::size_t kInline = 8;
    std::array<Step, kInline> m_inline{};
    std::vector<Step> m_more;
    std::size_t m_count = 0;
    double m_total = 0;
    std::size_t m_current = 0;
    double m_currentStart = 0;
    bool m_currentStarted = false;
    engine::Vec2 m_from;  // the current step's start position or scale
};
