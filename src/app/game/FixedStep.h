#pragma once
// Whole frames of 1/60 s for the real time that went by, so a level in the
// window sees the same frame times as in the sim, at the same speed: the
// rules' frame numbers are then the same in a replay. What is left over
// carries to the next frame, half a frame either way, so the small jitter
// of frame times around 1/60 s gives one frame each.
class FixedStep {
public:
    // The most frames one shown frame catches up (a quarter of a second, as the pacer's longest frame time).
    static constexpr int kMaxFrames = 15;

    int framesFor(double seconds) {
        m_owed += seconds;
        int frames = 0;
        while (m_owed >= kFrame / 2 && frames < kMaxFrames) {
            ++frames;
            m_owed -= kFrame;
        }
        // After a longer stall the rest is given up, not caught up later.
        if (m_owed >= kFrame / 2) m_owed = 0;
        return frames;
    }
    void reset() { m_owed = 0; }

private:
    static constexpr double kFrame = 1.0 / 60;
    double m_owed = 0;
};
