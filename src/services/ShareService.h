#pragma once
// Posting to a social network. The desktop build has no network to post to:
// posts go to a local outbox instead (LocalShareOutbox: the picture and one
// JSON line in "shares/" under the writable directory), and complete with
// true only once both are on disk. A platform (or a test) installs a poster
// that really posts and calls the completion, once, when the outcome is known.
#include <functional>
#include <string>

namespace ShareService {

struct Post {
    std::string name;
    std::string link;
    std::string text;
    std::string secondText;
    std::string picturePath;  // a file in the writable directory, or empty
};

using Completion = std::function<void(bool posted)>;
using Poster = std::function<void(const Post& post, Completion done)>;

// What the build or the environment supplies, never built into the code.
struct Settings {
    std::string storeUrl;                 // the store page every post links to; empty: no link
    std::string displayName = "Pindora";  // the product's name in posts
    std::string chineseDisplayName = "Pindora";
};
static constexpr const char* storeUrlVariable = "PINDORA_STORE_URL";
static constexpr const char* displayNameVariable = "PINDORA_DISPLAY_NAME";
static constexpr const char* chineseDisplayNameVariable = "PINDORA_DISPLAY_NAME_ZH";
// The environment's values over the defaults; the store page falls back to the
// build's PINDORA_APP_STORE_URL.
Settings settingsFromEnvironment();
void configure(Settings settings);
const Settings& settings();

// Hands the post to the installed poster, else to the local outbox, whose
// outcome arrives in a later frame, as a network's would.
void post(const Post& post, Completion done);

std::string getAppStoreURL();
const std::string& getDisplayName();
const std::string& getChineseDisplayName();

// An empty poster goes back to the local outbox.
void setPoster(Poster poster);
bool hasPoster();

}  // namespace ShareService
