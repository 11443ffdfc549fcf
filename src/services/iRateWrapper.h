#pragma once
// The rating hooks. A platform with a rating prompt connects them; the desktop
// has none, so asking asks nothing and says so in the debug log.
#include <string>

class iRateWrapper {
public:
    // Asked when a victory dialog opens.
    static void promptIfAllCriteriaMet();
    // The settings dialog's rate button (hidden).
    static void openRatingsPageInAppStore();
    // The store page (a setting); the link of every share.
    static std::string getAppStoreURL();
};
