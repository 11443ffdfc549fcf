// What the victory banner and dialog show for a win: the score line for a new
// best or not, and the stars won against those not won, with retry or share.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "ui/LanguageSetting.h"
#include "ui/VictoryDialog.h"
#include "ui/VictoryScore.h"

namespace economytest {
namespace {

using VictoryDialogTest = EconomyTest;

// A new best must beat the old one, not just equal it: 5000 over 5000 reads as a plain score,
// while any points over a best of 0 count as new.
TEST_F(VictoryDialogTest, TheBannerCallsANewBestByName) {
    struct Case {
        int score;
        int best;
        const char* line;
    };
    for (const Case& c : {Case{9000, 5000, "New best! 9000"}, Case{5000, 9000, "Score: 5000"},
                          Case{5000, 5000, "Score: 5000"}, Case{120, 0, "New best! 120"}}) {
        EXPECT_EQ(VictoryScore::scoreLine(c.score, c.best), c.line) << c.score << " over " << c.best;
    }
}

// Plays a win with one, two and three stars and checks each dialog only once it has come to rest.
TEST_F(VictoryDialogTest, WonStarsLandAndTheOthersStayDulledWithRetryBelowThreeAndShareAtThree) {
    for (int stars = 1; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        auto* dialog = VictoryDialog::create(5, stars + 2, 7, stars, 4321, engine::Node::create(), {}, {}, {});
        show(dialog);
        // Ends when no star is landing and the dialog is idle, or after 600 frames, ten seconds,
        // so a stuck dialog fails the checks below and does not hang.
        for (int frame = 0; frame < 600 && (dialog->getStarsLanding() > 0 || dialog->isBusy()); ++frame)
            engine::Director::getInstance()->step(1.0f / 60);
        // The level is padded with zeros to three digits: 7 shows as 007.
        EXPECT_EQ(text(dialog, "levelDigits"), "007");
        EXPECT_EQ(text(dialog, "scoreText"), "4321");
        for (int i = 1; i <= 3; ++i) {
            engine::Node* star = Utils::find(dialog, "star" + std::to_string(i));
            ASSERT_NE(star, nullptr);
            const bool won = i <= stars;
            // Tests both directions: a star that was won must be pure white, and one that was not
            // must have some other colour.
            EXPECT_EQ(star->getColor() == engine::Color3B::WHITE, won) << "star " << i;
            EXPECT_GT(star->getScale(), won ? 0.9f : 0.99f) << "star " << i;
        }
        EXPECT_EQ(Utils::find(dialog, "buttonRetry")->isVisible(), stars < 3);
        EXPECT_EQ(Utils::find(dialog, "buttonShare")->isVisible(), stars == 3);
        EXPECT_EQ(dialog->getPendingStamina(), 0) << "the stamina won has flown to the panel";
        // Removed so that the next round's dialog is alone in the scene.
        dialog->removeFromParent();
    }
}

}  // namespace
}  // namespace economytest
