/*
 * Sends a share post to the installed poster, or to the local outbox when there is none, and holds
 * the store address and display names used for sharing. Settings come from the environment at
 * first use and stay until configure() replaces them.
 */
#include "services/ShareService.h"

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "services/LocalShareOutbox.h"

namespace ShareService {

namespace {
Poster& installedPoster() {
    static Poster poster;
    return poster;
}

// The environment is read once, on the first call; later changes to the variables are not seen.
Settings& current() {
    static Settings settings = settingsFromEnvironment();
    return settings;
}

void postToOutbox(const Post& post, Completion done) {
    engine::Result<std::string> written = LocalShareOutbox::write(post, engine::Clock::now());
    if (written) engine::logMessage(engine::LogLevel::Debug, "share: posted to %s\n", written->c_str());
    else engine::logMessage(engine::LogLevel::Warning, "share: not posted: %s\n", written.error().c_str());
    // Copied out because the lambda runs after written is gone.
    const bool ok = written.ok();
    // A network answers later; so does the outbox, so no screen hears its outcome inside its own tap.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}
}  // namespace

Settings settingsFromEnvironment() {
    Settings settings;
#ifdef PINDORA_APP_STORE_URL
    settings.storeUrl = PINDORA_APP_STORE_URL;
#endif
    // The environment overrides the built-in address, even with an empty value, whereas an empty
    // name variable below leaves the default name in place.
    if (const char* url = std::getenv(storeUrlVariable)) settings.storeUrl = url;
    if (const char* name = std::getenv(displayNameVariable); name && *name) settings.displayName = name;
    if (const char* name = std::getenv(chineseDisplayNameVariable); name && *name) settings.chineseDisplayName = name;
    return settings;
}

void configure(Settings settings) { current() = std::move(settings); }
const Settings& settings() { return current(); }

// With a poster installed, calling done is entirely the poster's job.
void post(const Post& post, Completion done) {
    if (!installedPoster()) {
        postToOutbox(post, std::move(done));
        return;
    }
    // A copy: the poster may replace itself while it runs.
    Poster poster = installedPoster();
    poster(post, std::move(done));
}

std::string getAppStoreURL() { return current().storeUrl; }
const std::string& getDisplayName() { return current().displayName; }
const std::string& getChineseDisplayName() { return current().chineseDisplayName; }

// An empty poster brings the outbox back.
void setPoster(Poster poster) { installedPoster() = std::move(poster); }
bool hasPoster() { return static_cast<bool>(installedPoster()); }

}  // namespace ShareService
