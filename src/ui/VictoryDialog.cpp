/*
 * Builds the dialog for a won level and plays its reward sequence. init fills in the texts and
 * buttons and queues one animation per star won; landStar counts them down in starsLanding, and
 * the last one sends the stamina trail from that star to the stamina panel. starsLanding and busy
 * are the shared gate for the buttons, so refreshButtons has to follow a change to either. The
 * panel starts with the won stamina held back through pendingStamina.
 */
#include "ui/VictoryDialog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/ParticleSystem.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "services/iRateWrapper.h"
#include "ui/HintDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/PaidButton.h"
#include "ui/ShareScoreDialog.h"

namespace {

// The final scale of each star by index; the middle one ends a tenth larger than its neighbours.
const float starScales[3] = {1, 1.1f, 1};
const engine::Color3B unearnedStarTint{120, 110, 100};
constexpr std::uint8_t unearnedStarOpacity = 150;
const char* starBursts[3] = {"particles/redExplosion.plist", "particles/yellowExplosion.plist",
                             "particles/redExplosion.plist"};

// Plays a one-shot particle effect at the middle of a node. The effect removes itself when
// finished, so callers keep no pointer to it.
void addBurst(engine::Node* at, const std::string& file) {
    auto* burst = engine::ParticleSystem::create(file);
    burst->setAutoRemoveOnFinish(true);
    // A child's position is measured from its parent's lower left corner, so half the content size
    // is the centre.
    burst->setPosition(at->getContentSize().width / 2, at->getContentSize().height / 2);
    at->addChild(burst, 10);
}

}  // namespace

VictoryDialog* VictoryDialog::create(int staminaCost, int staminaReward, int level, int stars, int score,
                                     engine::Node* rewardBlocks, std::function<void()> onNext,
                                     std::function<void()> onRetry, std::function<void()> onMap) {
    return engine::createAutoreleased<VictoryDialog>(staminaCost, staminaReward, level, stars, score, rewardBlocks,
                                                     std::move(onNext), std::move(onRetry), std::move(onMap));
}

bool VictoryDialog::init(int staminaCost, int staminaReward, int level, int stars, int score,
                         engine::Node* rewardBlocks, std::function<void()> onNext, std::function<void()> onRetry,
                         std::function<void()> onMap) {
    // The order matters: initStaminaPanel looks inside the dialogRoot that loadDialogRoot sets,
    // and the first step to fail skips the rest.
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName) || !initStaminaPanel())
        return false;
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Node* panel = Utils::require(dialogRoot, "victoryPanel")) panel->setPositionY(win.height * 0.45f);
    // Overrides the top-of-screen position from initStaminaPanel, and has to come before
    // presentDialog so that the board enters from below.
    standStaminaPanelOnPropBar();

    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("VictoryTitle"));
    if (auto* label = Utils::require<engine::ImageView>(dialogRoot, "levelLabel")) {
        label->loadTexture(LanguageSetting::Translate("VictoryLevel"));
        if (english) label->setPositionX(label->getPositionX() - 30);
    }
    if (auto* scoreLabel = Utils::require<engine::Label>(dialogRoot, "scoreLabel")) {
        scoreLabel->setString(LanguageSetting::Translate("Score"));
        scoreLabel->enableShadow(engine::Color4B::BLACK, {1.5f, -1});
    }
    if (auto* digits = Utils::require<engine::Label>(dialogRoot, "levelDigits")) {
        char text[16];
        // Pads to at least three digits: level 7 gives "007", level 1234 stays "1234".
        std::snprintf(text, sizeof text, "%03d", level);
        digits->setBMFontFilePath("level.fnt");
        digits->setString(text);
    }
    if (auto* scoreText = Utils::require<engine::Label>(dialogRoot, "scoreText")) {
        scoreText->setString(std::to_string(score));
        scoreText->enableShadow(engine::Color4B::BLACK, {1.5f, -1});
    }
    // The stamina won is already in the profile; the panel shows it arriving.
    setPendingStamina(-(stars + 2));
    if (engine::Node* holder = Utils::require(dialogRoot, "rewardsNode"); holder && rewardBlocks) {
        // Centres the blocks on the holder's origin, whatever their size. A null rewardBlocks
        // simply leaves the holder as the layout made it.
        rewardBlocks->setAnchorPoint({0.5f, 0.5f});
        holder->addChild(rewardBlocks);
    }

    if (auto* next = Utils::require<engine::Button>(dialogRoot, "buttonContinue")) {
        next->setTitleText(LanguageSetting::Translate("NextLevel"));
        if (english) next->setTitleFontSize(48);
        AnimationManager::applyWiggle(next);
        next->addClickEventListener([this, onNext = std::move(onNext)](engine::Ref*) {
            // The handler keeps its own onNext and gives close a copy, which runs after the exit
            // animations.
            if (acceptsTap(true)) close(onNext);
        });
    }
    if (auto* mapButton = Utils::require<engine::Button>(dialogRoot, "buttonClose")) {
        mapButton->addClickEventListener([this, onMap = std::move(onMap)](engine::Ref*) {
            if (acceptsTap(false)) close(onMap);
        });
    }
    auto* retry = Utils::require<engine::Button>(dialogRoot, "buttonRetry");
    auto* share = Utils::require<engine::Button>(dialogRoot, "buttonShare");
    if (retry) {
        // Retry and Share are shown in turn: Retry below three stars, Share from three up.
        retry->setVisible(stars < 3);
        retry->setTitleText(LanguageSetting::Translate("RetryVic"));
        if (english) retry->setTitleFontSize(58);
        retry->addClickEventListener([this, retry, staminaCost, onRetry = std::move(onRetry)](engine::Ref*) {
            // Unlike the other buttons, Retry does not go through acceptsTap: it waits for the
            // stars itself and hands busy to pressPaidButton.
            if (starsLanding == 0) pressPaidButton(this, retry, staminaCost, {210, 100}, busy, onRetry);
        });
    }
    if (share) {
        share->setVisible(stars >= 3);
        share->setTitleText(LanguageSetting::Translate("Share"));
        share->addClickEventListener([this, level](engine::Ref*) { openScoreShare(level); });
    }

    // The stars not won stay in their places, dulled, so the count reads at a glance.
    for (int i = std::max(stars, 0); i < 3; ++i) {
        // Layout names count from 1 while i counts from 0. With one star won, i runs over 1 and 2
        // and dulls star2 and star3.
        if (engine::Node* star = Utils::find(dialogRoot, "star" + std::to_string(i + 1))) {
            star->setColor(unearnedStarTint);
            star->setOpacity(unearnedStarOpacity);
        }
    }
    // Set before any animation is queued, as each finished star takes one off.
    starsLanding = stars;
    for (int i = 0; i < stars && i < 3; ++i) {
        engine::Node* star = Utils::find(dialogRoot, "star" + std::to_string(i + 1));
        if (!star) {
            // A star missing from the layout never reaches landStar, so its share of the count is
            // taken off here; otherwise the buttons would stay disabled.
            --starsLanding;
            continue;
        }
        star->setScale(0);
        // The stars pop one after another: each waits starInterval longer than the one before,
        // bursts, bounces up to its scale, and only then reports to landStar.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(firstStarDelay + starInterval * static_cast<float>(i)),
            engine::CallFunc::create([star, i] {
                SFX::sound(SFX::SFX_victory_star_get);
                addBurst(star, starBursts[i]);
            }),
            engine::EaseBounceOut::create(engine::ScaleTo::create(starScaleTime, starScales[i])),
            engine::CallFunc::create([this, star, i, stars, staminaReward] {
                addBurst(star, "particles/starDust.plist");
                landStar(i, stars, staminaReward);
            })));
    }
    // Runs once starsLanding is final, so the buttons start disabled while stars are still to
    // land.
    refreshButtons();
    presentDialog();
    iRateWrapper::promptIfAllCriteriaMet();
    return true;
}

void VictoryDialog::openScoreShare(int level) {
    if (!acceptsTap(false)) return;
    SFX::sound(SFX::SFX_dialog_button_press);
    const std::string path = ShareScoreDialog::capturePath();
    // No capture yet (it failed, or has not landed): the player is asked to try again.
    engine::Node* next = engine::FileUtils::getInstance().isFileExist(path)
                             ? static_cast<engine::Node*>(ShareScoreDialog::create(level, path))
                             : HintDialog::create(LanguageSetting::Translate("ScreenCapFail"),
                                                  LanguageSetting::Translate("WaitTry"), {}, {}, false);
    // Added on top of this dialog, which stays open underneath.
    if (next) addChild(next, shareZOrder);
}

void VictoryDialog::refreshButtons() {
    // Buttons that ignore taps take none, so a finger (or a script's press) waits for them.
    for (const char* name : {"buttonContinue", "buttonClose", "buttonShare", "buttonRetry"}) {
        // Everything waits for the stars; while the trail flies (busy), only Continue stays
        // enabled. The string_view makes this a comparison of characters, not of pointers.
        if (auto* button = Utils::find<engine::Button>(dialogRoot, name))
            button->setEnabled(starsLanding == 0 && (!busy || std::string_view(name) == "buttonContinue"));
    }
}

// Called as each star finishes growing. With three stars the count goes 2, 1, 0, and only the call
// that reaches 0 goes on to the stamina trail; index is then the star the trail leaves from.
void VictoryDialog::landStar(int index, int stars, int staminaReward) {
    --starsLanding;
    refreshButtons();
    if (starsLanding > 0) return;
    engine::Node* from = Utils::find(dialogRoot, "star" + std::to_string(index + 1));
    engine::Node* to = staminaPanel ? Utils::find(staminaPanel, "staminaButton") : nullptr;
    auto* next = Utils::find<engine::Button>(dialogRoot, "buttonContinue");
    if (!from || !to || !effectNode) {
        // Without both ends of the trail or a node to draw it in, the held-back stamina is shown
        // at once.
        setPendingStamina(0);
        return;
    }
    // Set before refreshButtons, which reads it; the call above had just enabled every button for
    // the landed stars.
    busy = true;
    refreshButtons();
    triggerStaminaBoardSwing();
    // getPosition is relative to the parent, and the star and the stamina button have different
    // ones, so both points are turned into world coordinates.
    const engine::Vec2 start = from->getParent()->convertToWorldSpace(from->getPosition());
    const engine::Vec2 end = to->getParent()->convertToWorldSpace(to->getPosition());
    // pendingStamina goes in by address, so the trail works with the same count that update()
    // draws from every frame.
    AnimationManager::flyStaminaTrail(start, end, effectNode, staminaReward, 1, &pendingStamina, [this, next, stars] {
        if (next) {
            // With three stars the text ends in 5, the amount init held back.
            AnimationManager::makeFloatText(next, LanguageSetting::Translate("Energy+") + std::to_string(stars + 2),
                                            {30, 500});
        }
        // The end of the sequence: Close, Share and Retry become enabled again.
        busy = false;
        refreshButtons();
    });
}
