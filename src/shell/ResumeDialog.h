#pragma once
// Offered at start-up when the last run stopped mid-level (killed, crashed or
// closed): play the saved attempt on, or give it up as a loss (docs/resume.md).
#include <functional>
#include <string>

#include "ui/TransitionLayer.h"

class ResumeDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "ResumeLayer.csb";

    // nullptr when the layout cannot be loaded (the loader reports why).
    static ResumeDialog* create(int level, std::function<void()> onResume, std::function<void()> onGiveUp);
    bool init(int level, std::function<void()> onResume, std::function<void()> onGiveUp);

private:
    std::function<void()> onResume;
    std::function<void()> onGiveUp;
};
