/*
 * Gives each test a level on an empty profile and drives it frame by frame. SetUp points the
 * storage at the test's own directory and renews the shared instances, and play then builds a
 * level and runs it up to the first tap. From there tap, runUntil and settleTurn pass the work on
 * to the level driver.
 */
#include "TurnHarness.h"

#include "BoardPicture.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"
#include "services/MobClickCpp.h"

namespace boardtest {

void TurnHarness::SetUp() {
    LevelHarness::SetUp();
    engine::FileUtils::getInstance().setWritablePath((levelDir / "data").string());
    // Both instances are dropped only after the path has changed, and the user is loaded after
    // that, so nothing from an earlier test carries over.
    engine::UserDefault::destroyInstance();
    UserZindo::resetInstance();
    MobClickCpp::reset();
    UserZindo::inst()->loadLocalUser();
    UserZindo::inst()->setTutorialLevel(UserZindo::MaxLevels, true);
    engine::Director::getInstance()->setInstantEffects(true);
}

void TurnHarness::TearDown() {
    engine::Director::resetInstance();
    UserZindo::resetInstance();
    engine::UserDefault::destroyInstance();
    LevelHarness::TearDown();
}

GameLayer* TurnHarness::play(const std::string& levelText, int level) {
    if (!build(levelText, level)) return nullptr;
    if (!runUntil([this] {
            return layer->waitingForTap();
        })) {
        ADD_FAILURE() << "play did not start";
        return nullptr;
    }
    return layer;
}

void TurnHarness::tap(int row, int col) { LevelDriver::touchCell(*layer, row, col); }

bool TurnHarness::runUntil(const std::function<bool()>& done, int cap) { return driver.runUntil(done, cap); }

bool TurnHarness::settleTurn() { return driver.settle(*layer, 20000); }

std::string TurnHarness::level(const std::vector<std::string>& picture, const std::string& goal,
                               const std::string& condition, const std::string& stars,
                               const std::vector<std::string>& more, const std::map<int, std::string>& overrides) {
    // Goal and condition come without their braces, while the stars are a complete array and each
    // entry of more is a complete member.
    std::vector<std::string> members = {"\"Goal\": {" + goal + "}", "\"condition\": {" + condition + "}",
                                        "\"stars\": " + stars};
    members.insert(members.end(), more.begin(), more.end());
    return levelJson(picture, members, overrides);
}

}  // namespace boardtest
