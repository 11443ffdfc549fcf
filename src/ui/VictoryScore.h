#pragma once
// The score banner shown before the victory dialog.
#include <functional>

#include "engine/Node.h"

class VictoryScore : public engine::Node {
public:
    // Seconds from creation to onDone with autoClose (the share capture comes halfway).
    static constexpr float showTime = 3.0f;
    static constexpr float captureTime = 1.5f;

    static VictoryScore* create(int score, int best, bool threeStars, bool autoClose, std::function<void()> onDone);
    bool init(int score, int best, bool threeStars, bool autoClose, std::function<void()> onDone);

    // "Highest" with the score when it beats the best, else "Score:" with it.
    static std::string scoreLine(int score, int best);
};
