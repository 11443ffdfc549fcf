#pragma once
// A fading ribbon behind a moving node (light trails). Every frame the
// streak samples its own position; points older than the fade time drop
// off. Drawing the ribbon (textured, optionally additive) is the renderer's
// job; headless the points are kept so their timing can be checked.
#include <deque>
#include <string>

#include "engine/Node.h"

namespace engine {

class MotionStreak : public Node {
public:
    struct Point {
        Vec2 position;  // in the parent's space
        double age;     // seconds since it was sampled
    };

    // A texture name that is not found is reported; the streak still runs.
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& textureName);
    using Node::init;
    bool init(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
              const std::string& textureName);

    void setBlendAdditive(bool additive) { m_additive = additive; }
    bool isBlendAdditive() const { return m_additive; }
    float getStroke() const { return m_stroke; }
    float getFadeTime() const { return m_fade; }
    const std::string& getTextureName() const { return m_texture; }
    const std::deque<Point>& getPoints() const { return m_points; }
    void reset() { m_points.clear(); }

    void onEnter() override;
    void update(float dt) override;

private:
    std::deque<Point> m_points;  // oldest first
    float m_fade = 0.5f;
    float m_minSegment = 1;
    float m_stroke = 10;
    std::string m_texture;
    bool m_additive = false;
};

}  // namespace engine
