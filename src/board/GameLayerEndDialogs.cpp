// The outcome of a level and the ways out of it: victory, loss with continue,
// pause, restart and the return to the map.
#include "board/GameLayer.h"
#include "board/LevelExit.h"
#include "core/GlobalConstants.h"
#include "core/GlobalPropTables.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/ActionComposite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "services/AdManager.h"
#include "services/MobClickCpp.h"
#include "ui/LoadingDialog.h"
#include "ui/LossDialog.h"
#include "ui/PauseDialog.h"
#include "ui/StaminaDialog.h"
#include "ui/VictoryDialog.h"
#include "ui/VictoryScore.h"

namespace {

constexpr int dialogZOrder = 100;
constexpr int coverZOrder = 90;
constexpr std::uint8_t victoryCoverOpacity = 90;
constexpr std::uint8_t lossCoverOpacity = 140;
constexpr int lossCoverZOrder = 30;
constexpr int raisedChickenZOrder = 50;
constexpr float musicFade = 0.5f;
constexpr int continueSteps = 5;
constexpr float continueSeconds = 10;

// A null scene leaves the current one running with its cached textures untouched.
void switchScene(engine::Scene* next) {
    if (!next) return;
    auto* director = engine::Director::getInstance();
    director->getTextureCache()->removeAllTextures();
    director->replaceScene(next);
}

}  // namespace

// Returns the basic stamina alone, while the whole set goes into progress.levelRewards, which
// generateRewardBlocks draws and completeLevel receives. It has to run before both.
int GameLayer::generateRewards() {
    const std::vector<std::map<RewardType, int>> tiers = levelManager->getRewards();
    UserZindo* user = UserZindo::inst();
    std::vector<int> tries = user->getNumOfTries(progress.levelId);
    // Guarantees an entry for each of the three stars, so a short record reads as not yet reached.
    tries.resize(3, 0);
    // One star gives 3 stamina, three stars give 5. If the third star was reached before and the
    // booster charges are full, the difference between the two prices of staminaCost is added.
    int stamina = progress.starsEarned + 2;
    if (tries[2] >= 1 && user->getNumOfBoosterCharges() == Global::MaxBoosterCharges)
        stamina += Global::BoosterStaminaCost - Global::NormalStaminaCost;
    progress.levelRewards = {{RewardType::Stamina, stamina}};
    // A star's own rewards are paid the first time it is reached; a star the
    // level file gives no rewards for grants only the stamina.
    for (int star = 0; star < progress.starsEarned && star < 3; ++star) {
        // The index is zero-based, so tier 0 belongs to the first star. With three stars earned
        // and tries {2, 0, -1}, tier 0 is skipped and tiers 1 and 2 are paid.
        if (tries[static_cast<std::size_t>(star)] >= 1 || star >= static_cast<int>(tiers.size())) continue;
        // Adding rather than assigning lets a type listed in several tiers pile up. Stamina from a
        // tier joins the entry made above but not the returned number.
        for (const auto& [type, count] : tiers[static_cast<std::size_t>(star)]) progress.levelRewards[type] += count;
    }
    return stamina;
}

engine::Node* GameLayer::generateRewardBlocks() {
    engine::Node* blocks = engine::LayoutLoader::createNode("ItemBlocksLayer.csb");
    // The layout holds separate item sets for odd and even counts: three rewards use item_odd_1 to
    // item_odd_3, two use item_even_1 and item_even_2.
    const std::string parity = progress.levelRewards.size() % 2 == 1 ? "_odd_" : "_even_";
    int i = 1;
    for (const auto& [type, count] : progress.levelRewards) {
        // The number advances even when an item is not found, so a gap in the layout drops one
        // reward and leaves the others in their places.
        engine::Node* item = Utils::find(blocks, "item" + parity + std::to_string(i++));
        if (!item) continue;
        item->setVisible(true);
        if (auto* label = Utils::find<engine::ImageView>(item, "itemLabel"))
            label->loadTexture(Global::RewardImageMap.at(type));
        for (const char* hidden : {"itemTick", "itemCross"}) {
            if (engine::Node* node = Utils::find(item, hidden)) node->setVisible(false);
        }
        if (auto* number = Utils::find<engine::Label>(item, "itemNum")) {
            number->setBMFontFilePath("goal.fnt");
            number->setString(std::to_string(count));
        }
    }
    return blocks;
}

// Runs as a chain: the cover and the score banner come first, the banner's end calls onDone, that
// saves the level through completeLevel, and the callback of the save opens the dialog with its
// three ways out.
void GameLayer::gameVictory() {
    // Read before completeLevel is given the new score, so the banner compares with the earlier
    // best.
    const int best = UserZindo::inst()->getLevelScore(progress.levelId);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* cover = engine::LayerColor::create(engine::Color4B{0, 0, 0, victoryCoverOpacity});
    addChild(cover, coverZOrder);
    const int reward = generateRewards();
    // Taken before the result is saved, and then used both for the dialog and for the retry
    // button.
    const int cost = staminaCost();

    auto onDone = [this, cover, cost, reward] {
        cover->removeFromParent();
        UserZindo* user = UserZindo::inst();
        // The tutorial level is only ever raised here; replaying an earlier level leaves it alone.
        if (user->getTutorialLevel() < progress.levelId) user->setTutorialLevel(progress.levelId, true);
        auto next = [this] {
            UserZindo* profile = UserZindo::inst();
            // Looks for the first later level, up to the profile's next one, that still lacks
            // three stars. After level 5 with next level 8, level 6 at three stars and level 7 at
            // two, the focus is 7. If all of them have three stars it stays at 6.
            int focus = progress.levelId + 1;
            for (int level = progress.levelId + 1; level <= profile->getNextLevel(); ++level) {
                if (profile->getLevelStar(level) < 3) {
                    focus = level;
                    break;
                }
            }
            gameMap(focus, true);
        };
        auto retry = [this, cost] { reloadLevel(cost); };
        auto map = [this] { gameMap(progress.levelId, false); };
        // Kept in turn as well as called below, so the save and the dialog can be started again
        // after onDone has returned. For that reason its values are captured by copy, not by
        // reference.
        turn.victoryContinuation = [this, cost, reward, next, retry, map] {
            LoadingDialog* loading = LoadingDialog::startLoading("同步关卡中...", 1);
            // gameMap passes this result on to the scene that follows.
            progress.starsImproved =
                UserZindo::inst()->completeLevel(progress.levelId, progress.starsEarned, progress.score,
                                                 progress.levelRewards,
                                                 [this, loading, cost, reward, next, retry, map] {
                                                     if (loading) loading->close();
                                                     auto* dialog =
                                                         VictoryDialog::create(cost, reward, progress.levelId,
                                                                               progress.starsEarned, progress.score,
                                                                               generateRewardBlocks(), next, retry,
                                                                               map);
                                                     if (dialog) scene.rootNode->addChild(dialog, dialogZOrder);
                                                     // Set even if the dialog could not be made, since
                                                     // the level has been saved by then.
                                                     turn.outcomeRecorded = true;
                                                 });
        };
        turn.victoryContinuation();
        MobClickCpp::finishLevel(std::to_string(progress.levelId));
    };
    auto* banner = VictoryScore::create(progress.score, best, progress.starsEarned == 3, true, onDone);
    banner->setPosition(visible.width * 0.5f, visible.height * 0.44f);
    // One step above the cover, so the banner is not dimmed with the rest of the layer.
    addChild(banner, coverZOrder + 1);
    SFX::sound(SFX::SFX_victory_bgm);
    SFX::sound(SFX::SFX_victory_birds_enter);
    runAction(SFX::fadeOutBGM(musicFade));
}

void GameLayer::gameLoss() {
    // Comes first because it may add a booster charge, which the staminaCost call at the end of
    // the animation must already see.
    markLossStats();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Node* top = Utils::find(scene.rootNode, "topPanel");
    engine::Node* chickenRoot = Utils::find(scene.rootNode, "chickenRoot");
    auto* cover = engine::LayerColor::create(engine::Color4B{0, 0, 0, lossCoverOpacity});
    // Half a width to the left and a full height down covers the window when the parent's origin
    // is the middle of its top edge.
    cover->setPosition(-visible.width / 2, -visible.height);
    (top ? top : scene.rootNode)->addChild(cover, lossCoverZOrder);
    // Raised for the length of the loss animation; the callback below puts the order back to 0.
    if (chickenRoot) chickenRoot->setLocalZOrder(raisedChickenZOrder);
    runAction(SFX::fadeOutBGM(musicFade));
    // Holds until the animation's callback has tried to open the dialog.
    turn.lossAnimationRunning = true;

    engine::Vec2 position;
    // Positions are relative to the parent, so they are summed from the panel down to the first
    // chicken. A node that is not found adds nothing.
    for (const char* name : {"topPanel", "chickenRoot", "chickenNodeOne"}) {
        if (engine::Node* node = Utils::find(scene.rootNode, name)) position = position + node->getPosition();
    }
    AnimationManager::showLossBanner(scene.bannerNode, scene.boardCenter, isEnglish());
    AnimationManager::runChickenLossAnimation(scene.rootNode, position, false, [this, cover, chickenRoot] {
        if (chickenRoot) chickenRoot->setLocalZOrder(0);
        cover->removeFromParent();
        const int cost = staminaCost();
        // The video is offered only while none has been used in this attempt, because continueGame
        // never clears that flag once it is set.
        const bool videoOffer = AdManager::inst()->isVideoRewardReady() && !progress.continuedByVideo;
        auto retry = [this, cost] {
            reloadLevel(cost);
            MobClickCpp::failLevel(std::to_string(progress.levelId));
        };
        auto quit = [this] {
            gameMap(progress.levelId, false);
            MobClickCpp::failLevel(std::to_string(progress.levelId));
        };
        auto* dialog = LossDialog::create(
            cost, nullptr, progress.conditionType, progress.goalsComplete, videoOffer, retry,
            [this](bool byVideo) { continueGame(byVideo); }, quit);
        if (dialog) scene.rootNode->addChild(dialog, dialogZOrder);
        turn.lossAnimationRunning = false;
        turn.outcomeRecorded = true;
    });
}

// Turns a loss back into play: it adds 5 steps or 10 seconds, refreshes the display and reopens
// the outcome, so that the attempt can end a second time.
void GameLayer::continueGame(bool byVideo) {
    progress.continuedByVideo = progress.continuedByVideo || byVideo;
    // Compared with equality after the increment, so the statistic rises once, on the very
    // continue that reaches the threshold, and not on later ones.
    if (++progress.continueCount == Achievements::keepRetryingThreshold)
        ++progress.ingameStats[AchievementStatsKey::StatRetry];
    if (progress.conditionType == ConditionType::Time) {
        progress.timeLeft += continueSeconds;
        displayTime(progress.timeLeft);
    } else {
        progress.stepsLeft += continueSteps;
        if (scene.conditionLabel) scene.conditionLabel->setString(std::to_string(progress.stepsLeft));
    }
    turn.gameState = GameState::Playing;
    turn.outcomeRecorded = false;
    if (engine::Node* chicken = Utils::find(scene.rootNode, "chickenNodeOne")) chicken->setVisible(true);
}

void GameLayer::gamePause() {
    // Also keeps a second press from opening another dialog, since the first one has already
    // changed the state.
    if (turn.gameState != GameState::Playing) return;
    // Read before restart can call markLossStats. The charge added there would otherwise change
    // the price after the player has seen it.
    const int cost = staminaCost();
    SFX::pauseEffect(progress.tickSoundId);
    turn.gameState = GameState::Paused;
    auto restart = [this, cost] {
        dropAttempt();
        markLossStats();
        // A restarted attempt keeps only its time: its other statistics count for nothing.
        initAchievementStatsIngame();
        reportIngameStats();
        reloadLevel(cost);
    };
    auto resume = [this] {
        turn.gameState = GameState::Playing;
        SFX::resumeEffect(progress.tickSoundId);
    };
    auto quit = [this] {
        dropAttempt();
        markLossStats();
        reportIngameStats();
        gameMap(progress.levelId, false);
    };
    if (auto* dialog = PauseDialog::create(cost, progress.levelId, restart, resume, quit)) {
        scene.rootNode->addChild(dialog, dialogZOrder);
    } else {
        // Without a dialog nothing could end the pause, so play goes on at once.
        resume();
    }
}

// Charges the stamina first and changes the scene only if that succeeds. Otherwise the stamina
// dialog opens: a refill tries the payment once more, and if that fails too it ends like a closed
// dialog.
void GameLayer::reloadLevel(int cost) {
    auto restart = [this] {
        switchScene(LevelExit::loadingScene(LoadTarget::Game, progress.levelId, progress.levelId, false, false));
    };
    if (UserZindo::inst()->modStamina(-cost, true)) {
        restart();
        return;
    }
    auto closed = [this] {
        // When the request came from the pause dialog, closing returns to the running game. After
        // a win or a loss there is no play to return to, so the way leads to the map.
        if (turn.gameState == GameState::Paused) {
            turn.gameState = GameState::Playing;
            SFX::resumeEffect(progress.tickSoundId);
            return;
        }
        gameMap(progress.levelId, false);
        MobClickCpp::failLevel(std::to_string(progress.levelId));
    };
    auto refilled = [this, cost, restart, closed] {
        if (UserZindo::inst()->modStamina(-cost, true)) {
            restart();
        } else {
            closed();
        }
    };
    if (auto* dialog = StaminaDialog::create(refilled, closed)) scene.rootNode->addChild(dialog, dialogZOrder);
}

void GameLayer::gameMap(int focusLevel, bool advance) {
    switchScene(LevelExit::loadingScene(LoadTarget::Map, progress.levelId, focusLevel, progress.starsImproved, advance));
}
