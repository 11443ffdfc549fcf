/*
 * Answers rating requests where no store or prompt is at hand: both requests only write a debug
 * log line, and the store address comes from ShareService.
 */
#include "services/iRateWrapper.h"

#include "engine/Log.h"
#include "services/ShareService.h"

void iRateWrapper::promptIfAllCriteriaMet() {
    engine::logMessage(engine::LogLevel::Debug, "rating: no rating prompt on this platform; nothing asked\n");
}

void iRateWrapper::openRatingsPageInAppStore() {
    engine::logMessage(engine::LogLevel::Debug, "rating: no store can be opened on this platform (store page: '%s')\n",
                       getAppStoreURL().c_str());
}

std::string iRateWrapper::getAppStoreURL() { return ShareService::getAppStoreURL(); }
