#pragma once
// The daily stamina offer over the stamina dialog: share the game, or watch a
// video, for ten stamina once a day. The outcome handler is static, as a
// share's completion arrives after the tap: it pays, spends the day's quota and
// closes the dialog built last, or on failure only closes the "Sharing"
// indicator and keeps the dialog and the quota.
#include <string>

#include "services/AdManager.h"
#include "ui/TransitionLayer.h"

class LoadingDialog;

class ShareStaminaDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "ShareStaminaLayer.csb";
    // The picture the share posts, in the writable directory; made from the game's logo when absent.
    static inline const std::string pictureName = "shareStamina.png";
    static inline const std::string logoPicture = "Login/logo.webp";

    // nullptr when the layout cannot be loaded.
    static ShareStaminaDialog* create();
    bool init() override;

    // Whether the stamina dialog offers this: at least ShareStaminaBonus below
    // the maximum, with the day's quota left.
    static bool isOffered(int stamina, int quota);

    static void constructShareContent(const std::string& channel);
    static void shareResultHandler(bool ok);

    void update(float dt) override;
    void onExit() override;

    static ShareStaminaDialog* last() { return m_this; }
    // The "Sharing" indicator that waits for a share's outcome, or nullptr.
    static LoadingDialog* loading();

private:
    static std::string picturePath();

    // Cleared when that dialog leaves the scene, so a late outcome finds no dialog to close.
    static inline ShareStaminaDialog* m_this = nullptr;
    static inline engine::Node* m_rootNode = nullptr;
    AdManager::VideoListener videoListener;
};
