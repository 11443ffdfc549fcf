#pragma once
// One achievement: its logo and text, and either its progress (not reached)
// or the time it was reached with a way to share it.
#include <cstdint>
#include <string>

#include "ui/TransitionLayer.h"

class LoadingDialog;

class AchievementDescriptionDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "AchievementDescriptionLayer.csb";
    static inline const std::string shareLogoName = "tmpLogo.png";
    static constexpr int hintZOrder = 100;

    // index: position in Achievements::achievementTypeOrder. nullptr when the
    // index is outside it or the layout cannot be loaded.
    static AchievementDescriptionDialog* create(int index);
    bool init(int index);

    // "42.50%" for 0.425.
    static std::string progressText(float progress);
    // The local date and time of a Unix time, "2024-01-02 12:00".
    static std::string completionTimeText(std::int64_t unixSeconds);

    int getIndex() const { return index; }
    // A tap on a share button: the "Sharing" indicator, then the post.
    void share();
    // Copies the logo to the writable directory and posts it; the channel is not looked at.
    void constructShareContent(const std::string& channel);
    // The post's outcome: closes the indicator and leaves the result for update().
    static void shareResultHandler(bool ok);
    // Shows the outcome of a share once it has arrived.
    void update(float dt) override;

private:
    int index = -1;
};
