#pragma once
// Sharing a perfect score: the victory's screen capture, shrunk to 640 pixels
// high, previewed with a share button. The outcome reaches the dialog through
// the profile's share flags, which its per-frame update turns into a notice.
#include <string>

#include "ui/TransitionLayer.h"

class ShareScoreDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "ShareScoreLayer.csb";
    // The capture in the writable directory.
    static inline const std::string captureName = "ShareCap.png";
    static constexpr int captureHeight = 640;
    static constexpr float previewHeight = 500;
    static constexpr int hintZOrder = 100;

    // nullptr when the layout cannot be loaded.
    static ShareScoreDialog* create(int level, const std::string& capturePath);
    bool init(int level, const std::string& capturePath);

    static std::string capturePath();
    // Replaces the capture with the screen as it is now; the capture arrives in a
    // later frame (and not at all without a renderer). Nothing waits for it.
    static void captureScreen();

    static void constructShareContent(int level, const std::string& capturePath, const std::string& channel);
    static void shareResultHandler(bool ok);
    // "Pindora Level 7 Perfect Score!", with the product's display name.
    static std::string shareText(int level);

    void update(float dt) override;

private:
    // Shrinks the capture in place to captureHeight pixels high, without alpha.
    static void shrinkCapture(const std::string& path);

    int level = 0;
    std::string path;
};
