/*
 * Declares a dialog that leaves through one of three callbacks, held by its button listeners
 * rather than by members.
 */
#pragma once
// The pause dialog of a level: restart (paid), resume, exit.
#include <functional>
#include <string>

#include "ui/TransitionLayerWithStaminaPanel.h"

class PauseDialog : public TransitionLayerWithStaminaPanel {
public:
    static inline const std::string layoutName = "PauseLayer.csb";

    static PauseDialog* create(int staminaCost, int level, std::function<void()> onRestart,
                               std::function<void()> onResume, std::function<void()> onQuit);
    bool init(int staminaCost, int level, std::function<void()> onRestart, std::function<void()> onResume,
              std::function<void()> onQuit);

    bool isBusy() const { return busy; }

private:
    // Raised by pressPaidButton through a reference when the stamina trail starts; resume and exit
    // are ignored from then on.
    bool busy = false;
};
