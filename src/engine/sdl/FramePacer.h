#pragma once
// Frame deadlines for the platform loop: 60 frames a second by default,
// waiting (not spinning) until the next deadline, and frame times that stay
// sensible after a stall or a stay in the background. Pure arithmetic on
// times given in seconds, so it can be checked without a clock.
namespace engine::sdl {

class FramePacer {
public:
    // Longest frame time handed to the game: after a stall, animations and
    // timers move on by this much instead of jumping ahead.
    static constexpr double kMaxFrameTime = 0.25;

    explicit FramePacer(double interval = 1.0 / 60);

    void setInterval(double seconds);
    double interval() const { return m_interval; }

    // Seconds to wait before the next frame is due; 0 when it is due.
    double timeUntilNextFrame(double now) const;
    // Starts a frame at `now` and returns the time step for it.
    double beginFrame(double now);
    // The next frame starts afresh (after the background): no catching up.
    void restart() { m_started = false; }

private:
    double m_interval;
    double m_nextFrame = 0;
    double m_lastFrame = 0;
    bool m_started = false;
};

}  // namespace engine::sdl
