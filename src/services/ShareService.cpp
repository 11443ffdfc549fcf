#include "services/ShareService.h"

#include "engine/Log.h"

namespace ShareService {

namespace {
Poster& installedPoster() {
    static Poster poster;
    return poster;
}
}  // namespace

bool isAvailable() { return static_cast<bool>(installedPoster()); }

void post(const Post& post, Completion done) {
    if (!isAvailable()) {
        engine::logMessage(engine::LogLevel::Debug, "share: not available on this platform\n");
        if (done) done(false);
        return;
    }
    // A copy: the poster may replace itself while it runs.
    Poster poster = installedPoster();
    poster(post, std::move(done));
}

std::string getAppStoreURL() {
#ifdef PINDORA_APP_STORE_URL
    return PINDORA_APP_STORE_URL;
#else
    return "";
#endif
}

void setPoster(Poster poster) { installedPoster() = std::move(poster); }

}  // namespace ShareService
