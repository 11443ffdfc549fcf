#pragma once
// Settings: music and sound effects on or off and their volumes, the language, the
// statistics, the version.
#include <functional>
#include <string>

#include "ui/TransitionLayer.h"

class ConfigDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "ConfigLayer.csb";

    // The callback is kept for callers that pass one; closing does not call it.
    static ConfigDialog* create(std::function<void()> callback);
    bool init(std::function<void()> callback);

    void toggleMusic();
    void toggleSFX();
    void openLanguageDialog();
    void openStatisticsDialog();

private:
    // The crosses over the icons show what is switched off.
    void updateCrosses();
};
