/*
 * Turns the node's own movement into a queue of timed points, oldest first. Entering the scene
 * schedules update, which each frame ages the points, drops those past the fade time and samples
 * the current position.
 */
#include "engine/MotionStreak.h"

#include <algorithm>

#include "engine/AssetReport.h"
#include "engine/Sprite.h"

namespace engine {

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                   const std::string& textureName) {
    return createAutoreleased<MotionStreak>(fadeSeconds, minSegment, strokeWidth, color, textureName);
}

bool MotionStreak::init(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                        const std::string& textureName) {
    m_fade = std::max(0.0f, fadeSeconds);
    m_minSegment = std::max(0.0f, minSegment);
    m_stroke = strokeWidth;
    m_texture = textureName;
    setColor(color);
    if (!textureName.empty()) {
        RefPtr<SpriteFrame> frame;
        RefPtr<Texture2D> texture;
        if (!Sprite::resolvePicture(textureName, false, frame, texture))
            AssetReport::missing(textureName + ": no sprite frame or picture of that name");
    }
    return true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    // All points age by the same dt, so the front one stays the oldest and the expiry loop can
    // stop at the first that is still young.
    for (Point& p : m_points) p.age += dt;
    while (!m_points.empty() && m_points.front().age > m_fade) m_points.pop_front();
    const Vec2 here = getPosition();
    // Movement below the minimum adds nothing, but a node at rest still gets a fresh point once
    // its last one has expired.
    if (m_points.empty() || m_points.back().position.distance(here) >= m_minSegment)
        m_points.push_back({here, 0});
}

}  // namespace engine
