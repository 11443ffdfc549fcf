#pragma once
// Posting to a social network. The desktop build has no network to post to:
// with no poster installed every post completes at once with false ("not
// posted"), after one log line, so screens show their failure notice and
// nothing leaves this machine. A platform (or a test) installs a poster that
// really posts and calls the completion, once, when the outcome is known.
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

bool isAvailable();
// Hands the post to the poster; without one, completes with false at once.
void post(const Post& post, Completion done);

// The store page every post links to: the build's PINDORA_APP_STORE_URL,
// empty when it was not given.
std::string getAppStoreURL();

// An empty poster goes back to "not available".
void setPoster(Poster poster);

}  // namespace ShareService
