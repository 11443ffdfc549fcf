/*
 * Checks how a share request reaches the installed poster and how its outcome comes back. The
 * poster is static state: post hands it the data and a completion, which it may call at once or
 * later, and with no poster the completion gets false straight away.
 */
#include "services/ShareService.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ShareServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ShareService::setPoster({}); }
    // Posters set by the tests capture locals by reference. These are gone once the body ends, so
    // the poster must not outlive the test.
    void TearDown() override { ShareService::setPoster({}); }
};

TEST_F(ShareServiceTest, WithoutAPosterEveryPostFailsAtOnceAndOnlyOnce) {
    EXPECT_FALSE(ShareService::isAvailable());
    std::vector<bool> outcomes;
    ShareService::post({"Pindora", "", "text", "", ""}, [&](bool posted) { outcomes.push_back(posted); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    ShareService::post({}, {});  // no completion: nothing to call, nothing breaks
}

TEST_F(ShareServiceTest, AnInstalledPosterGetsThePostAndDecidesTheOutcome) {
    std::vector<ShareService::Post> seen;
    // Holds the completion after the poster has returned, like a share that finishes later.
    ShareService::Completion pending;
    ShareService::setPoster([&](const ShareService::Post& post, ShareService::Completion done) {
        seen.push_back(post);
        pending = std::move(done);
    });
    EXPECT_TRUE(ShareService::isAvailable());
    std::vector<bool> outcomes;
    ShareService::post({"Pindora", "link", "Got new achievement", "", "/data/tmpLogo.png"},
                       [&](bool posted) { outcomes.push_back(posted); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "Pindora");
    EXPECT_EQ(seen[0].link, "link");
    EXPECT_EQ(seen[0].text, "Got new achievement");
    EXPECT_EQ(seen[0].picturePath, "/data/tmpLogo.png");
    EXPECT_TRUE(outcomes.empty()) << "the outcome waits for the poster";
    // post returned long ago, so the completion must not depend on anything local to that call.
    pending(true);
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    ShareService::setPoster({});
    EXPECT_FALSE(ShareService::isAvailable()) << "an empty poster means not available again";
}

TEST_F(ShareServiceTest, APosterMayRemoveItselfWhilePosting) {
    int calls = 0;
    ShareService::setPoster([&](const ShareService::Post&, ShareService::Completion done) {
        ++calls;
        // This replaces the stored function while it is running. The service has to keep the
        // running one alive until it returns, and done, a parameter, stays usable after the
        // removal.
        ShareService::setPoster({});
        done(true);
    });
    bool outcome = false;
    ShareService::post({}, [&](bool posted) { outcome = posted; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(outcome);
    EXPECT_FALSE(ShareService::isAvailable());
}

}  // namespace
