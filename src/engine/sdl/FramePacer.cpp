#include "engine/sdl/FramePacer.h"

#include <algorithm>

namespace engine::sdl {

FramePacer::FramePacer(double interval) { setInterval(interval); }

void FramePacer::setInterval(double seconds) { m_interval = seconds > 0 ? seconds : 1.0 / 60; }

double FramePacer::timeUntilNextFrame(double now) const {
    if (!m_started) return 0;
    return std::max(0.0, m_nextFrame - now);
}

double FramePacer::beginFrame(double now) {
    if (!m_started) {
        m_started = true;
        m_lastFrame = now;
        m_nextFrame = now + m_interval;
        // The first frame shows the starting state; nothing has moved yet.
        return 0;
    }
    const double dt = std::clamp(now - m_lastFrame, 0.0, kMaxFrameTime);
    m_lastFrame = now;
    // Deadlines advance on a fixed grid so small wake-up delays do not add
    // up; a frame late by a whole interval gives up the lost frames.
    m_nextFrame += m_interval;
    if (m_nextFrame <= now) m_nextFrame = now + m_interval;
    return dt;
}

}  // namespace engine::sdl
