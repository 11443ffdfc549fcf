// The overlay over the landscape: counters, countdowns, side boards and the
// buttons that open dialogs.
#include <cstdio>

#include "core/GlobalConstants.h"
#include "core/GlobalRewardTables.h"
#include "core/Random.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/VideoListener.h"
#include "fx/StarSprite.h"
#include "profile/Achievements.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "services/AdManager.h"
#include "shell/ConfigDialog.h"
#include "shell/FreeDiamondDialog.h"
#include "shell/MapLayer.h"
#include "shell/StarsBonusDialog.h"
#include "ui/AchievementDialog.h"
#include "ui/BagDialog.h"
#include "ui/BoosterReminderDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"
#include "ui/ResetDialog.h"
#include "ui/ShopDialog.h"
#include "ui/StaminaDialog.h"

namespace {
constexpr int dialogZOrder = 100;
// Bars are drawn inside a frame: 1.5 % is the frame's edge, 96 % its inside.
constexpr float barInside = 96;
// A full bar ends at 96 + 1.5 = 97.5 percent and an empty one at 1.5, so both ends meet the inside
// of the frame.
constexpr float barEdge = 1.5f;
constexpr int cheatDiamonds = 2000;
// Where "stamina is full" floats up, in the stamina button's space.
const engine::Vec2 fullNoticeOffset{160, -40};
// A raised rope's end hangs this far below the top edge (its centre), so the
// player can pull the boards down again with it.
constexpr float raisedRopeEnd = 45;
// This equals the 0.12 s dip plus the 0.07 s return that the left boards make before they travel.
// The other parts wait this long, then move for ropeTravelTime, so everything starts and stops
// together. Change the jiggle steps and this value as one.
constexpr float ropeJiggleTime = 0.19f;
constexpr float ropeTravelTime = 0.55f;

// A label that isn't found leaves the call without effect, so a layout may lack it.
void setText(engine::Node* root, const std::string& name, const std::string& text, bool shadow = false) {
    auto* label = Utils::require<engine::Label>(root, name);
    if (!label) return;
    label->setString(text);
    if (shadow) label->enableShadow(engine::Color4B::BLACK, {1, -1});
}

void setBar(engine::Node* root, const std::string& name, float percent) {
    if (auto* bar = Utils::require<engine::LoadingBar>(root, name)) bar->setPercent(percent);
}

void twinkle(engine::Node* node, float fadeOut, float fadeIn, float hold, std::uint8_t low, std::uint8_t high) {
    AnimationManager::applyTwinkle(node, fadeOut, fadeIn, hold, low, high);
}

// A null node counts as still, so a layout without the right boards or the treetop doesn't block
// the rope.
bool isMoving(engine::Node* node) { return node && node->getNumberOfRunningActions() > 0; }

void showNodes(engine::Node* root, std::initializer_list<const char*> names, bool visible) {
    for (const char* name : names)
        if (auto* node = Utils::find(root, name)) node->setVisible(visible);
}
}  // namespace

// Copies the user's numbers into the overlay, then refreshes the booster and achievement boards.
// It can be called after any change: the star twinkle and the achievement picture are checked
// first, so they don't start over each time.
void MapLayer::updateUserNums() {
    UserZindo* user = UserZindo::inst();
    setText(infoLayer, "diamondsText", std::to_string(user->getDiamond()), true);
    setText(infoLayer, "staminaText", std::to_string(user->getStamina()) + "/" + std::to_string(Global::MaxStamina),
            true);
    // The cast must come before the division, because whole numbers would lose the fraction. Half
    // the maximum stamina gives 0.5 * 96 + 1.5 = 49.5 percent.
    setBar(infoLayer, "staminaBar",
           static_cast<float>(user->getStamina()) / Global::MaxStamina * barInside + barEdge);
    const int total = user->getTotalStars();
    const int tiers = static_cast<int>(Global::starsPropBonus.size());
    // The index reaches the table's size once the last bonus is collected. Clamping it keeps the
    // lookup in range, and the board goes on showing the last target. The table must have at least
    // one entry.
    const int tier = std::min(user->getUncollectBonusIndex(), tiers - 1);
    const int target = Global::starsPropBonus[tier].first;
    setBar(infoLayer, "starsBar", static_cast<float>(total) / static_cast<float>(target) * barInside + barEdge);
    setText(infoLayer, "starsText", std::to_string(total) + "/" + std::to_string(target), true);
    if (auto* mask = Utils::find(infoLayer, "starsMask")) {
        // The running action itself is the record that the mask twinkles, so repeated updates
        // don't stack a second twinkle on the first.
        const bool running = mask->getNumberOfRunningActions() > 0;
        if (user->getUncollectBonusIndex() < tiers && total >= target && !running) {
            twinkle(mask, 0.4f, 0.3f, 0.1f, 20, 240);
        } else if (running && total < target) {
            mask->stopAllActions();
            // Stopping the twinkle leaves the opacity wherever the fade was, so the glow has to be
            // cleared by hand.
            mask->setOpacity(0);
        }
    }
    updateBoosterDisplay();
    initRightBoardsDisplay();
}

// Below the maximum the text counts down to the next point, for example 125 seconds left reads
// 02:05 followed by +1. At the maximum the same label says that the energy is full.
void MapLayer::updateCountdown() {
    UserZindo* user = UserZindo::inst();
    auto* text = Utils::find<engine::Label>(infoLayer, "staminaRechargeText");
    if (user->getStamina() < Global::MaxStamina) {
        showNodes(infoLayer, {"staminaRechargeBar", "staminaRechargeText"}, true);
        const int seconds = static_cast<int>(StaminaDaemon::inst()->getTimeLeft());
        if (text) text->setString(countdownText(seconds, user->getLanguage() == LanguageSetting::English));
    } else if (text) {
        text->setString(LanguageSetting::Translate("EnergyFull"));
    }
}

void MapLayer::updateBoosterDisplay() {
    UserZindo* user = UserZindo::inst();
    // The count is also the index into BoosterBarPercent below, so the clamp keeps that lookup in
    // range. The table needs an entry for zero charges as well as for each step up to the maximum.
    const int charges = std::clamp(user->getNumOfBoosterCharges(), 0, Global::MaxBoosterCharges);
    auto* text = Utils::find<engine::Label>(infoLayer, "boosterRechargeText");
    auto* bar = Utils::find(infoLayer, "boosterRechargeBar");
    if (charges == Global::MaxBoosterCharges) {
        // A negative remainder is shown as zero. The text takes minutes and seconds, so 125
        // seconds become 2 and 5.
        const int left = std::max(user->getBoosterTimeLeft(), 0);
        if (text) text->setString(LanguageSetting::TranslateFormat("Fever-1", {left / 60, left % 60}));
        if (bar) bar->setScaleX(1.0f);
    } else {
        if (text)
            text->setString(LanguageSetting::Translate("Need") + std::to_string(Global::MaxBoosterCharges - charges) +
                            LanguageSetting::Translate("Charge"));
        if (bar) bar->setScaleX(1.27f);
    }
    setBar(infoLayer, "boosterBar", Global::BoosterBarPercent[charges]);
}

// Picks one of two rope sets by the next level: the longer one, with the booster board, or the
// shorter one without it. It runs again after a progress reset, which can take the player back
// under the threshold, so each step has to work on boards that were set up before.
void MapLayer::initLeftBoardsDisplay() {
    const bool booster = UserZindo::inst()->getNextLevel() > Global::StaminaBoosterLevelThreshold;
    showNodes(infoLayer, {"ropeBottom2", "ropeBottomMask2"}, booster);
    showNodes(infoLayer, {"ropeBottom1", "ropeBottomMask1"}, !booster);
    showNodes(infoLayer,
               {"rope4", "boosterButton", "boosterBar", "boosterGrid", "boosterMask", "boosterRechargeBar",
                "boosterRechargeText"},
               booster);
    if (booster) updateBoosterDisplay();
    ropeTravel = booster ? 654 : 470;
    const std::string suffix = booster ? "2" : "1";
    engine::Node* leftBoards = Utils::find(infoLayer, "leftBoards");
    // The rope's end and its glow: where they hang with the boards down, and
    // where they hang from the top edge with the boards up.
    std::vector<engine::Node*> ropeEnd;
    for (const std::string& name : {"ropeBottom" + suffix, "ropeBottomMask" + suffix}) {
        engine::Node* node = Utils::find(infoLayer, name);
        if (!node) continue;
        // Only the first y seen for a name is kept. On a later call the rope's end may hang in its
        // raised place, and storing that would lose the position it must return to.
        ropeRestY.try_emplace(name, node->getPositionY());
        // The end's y counts from the boards, so it has to cancel their height. With the boards at
        // 654 it becomes -45 - 654 = -699, and the two add up to -45.
        if (boardsRaised && leftBoards) node->setPositionY(-raisedRopeEnd - leftBoards->getPositionY());
        ropeEnd.push_back(node);
    }
    if (auto* mask = Utils::find(infoLayer, "ropeBottomMask" + suffix)) {
        // A repeated call would otherwise run a second twinkle over the first.
        mask->stopAllActions();
        twinkle(mask, 0.75f, 0.4f, 2, 0, 240);
    }
    auto* rope = Utils::find<engine::Button>(infoLayer, "ropeBottom" + suffix);
    if (!rope) return;
    rope->addClickEventListener([this, ropeEnd](engine::Ref*) {
        engine::Node* leftBoards = Utils::find(infoLayer, "leftBoards");
        engine::Node* rightBoards = Utils::find(infoLayer, "rightBoards");
        engine::Node* treetop = Utils::find(infoLayer, "treetop");
        // A pull is ignored while any of the three parts has an action running. The moves below
        // are relative and the rope's target is worked out from the boards' y at the click, so
        // starting from a half-finished move would leave things out of place.
        if (boardsBusy || !leftBoards || isMoving(leftBoards) || isMoving(rightBoards) || isMoving(treetop)) return;
        boardsBusy = true;
        // The sign of the travel: 1 lowers raised boards, -1 raises lowered ones. Lowered boards
        // at y 0 with a travel of 654 end at 0 + 654.
        const float d = boardsRaised ? 1.0f : -1.0f;
        const float boardsAfter = leftBoards->getPositionY() - d * ropeTravel;
        // The jiggle goes 30 down and 30 up, so it adds nothing to the distance and boardsAfter
        // stays true. The flags change only when the whole sequence is over.
        leftBoards->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.12f, {0, -30}), engine::MoveBy::create(0.07f, {0, 30}),
            engine::MoveBy::create(ropeTravelTime, {0, -d * ropeTravel}), engine::CallFunc::create([this] {
                boardsBusy = false;
                boardsRaised = !boardsRaised;
            })));
        for (auto [node, travel] : {std::pair{rightBoards, 350.0f}, std::pair{treetop, 150.0f}})
            if (node)
                node->runAction(engine::Sequence::create(engine::DelayTime::create(ropeJiggleTime),
                                                         engine::MoveBy::create(ropeTravelTime, {0, -d * travel})));
        // The boards go up out of sight, but their rope's end stays on screen.
        for (engine::Node* node : ropeEnd) {
            // boardsRaised still holds the state before the pull here, since it flips at the end
            // of the sequence. Raised boards therefore send the rope's end back to its rest
            // position, and lowered ones send it to the spot under the top edge.
            const float to = boardsRaised ? ropeRestY.at(node->getName()) : -raisedRopeEnd - boardsAfter;
            node->runAction(engine::Sequence::create(
                engine::DelayTime::create(ropeJiggleTime),
                engine::MoveTo::create(ropeTravelTime, {node->getPositionX(), to})));
        }
    });
}

// Shows the achievement picked by the showcase index. An index outside the order list means there
// is none to show, so the picture is removed and the light hidden.
void MapLayer::initRightBoardsDisplay() {
    auto* logo = Utils::find(infoLayer, "achievementLogo");
    auto* light = Utils::find(infoLayer, "achievementLight");
    if (!logo) return;
    const int index = UserZindo::inst()->getAchievementShowcaseIndex();
    const int count = static_cast<int>(Achievements::achievementTypeOrder.size());
    if (index < 0 || index >= count) {
        logo->removeAllChildren();
        if (light) light->setVisible(false);
        return;
    }
    // The picture's node is named after its index. Finding that name means the right picture is
    // already up, so frequent calls neither rebuild it nor restart the highlight.
    if (logo->getChildByName(std::to_string(index))) return;
    logo->removeAllChildren();
    const AchievementData& data = Achievements::achievements.at(Achievements::achievementTypeOrder[index]);
    auto* picture = engine::Sprite::create(Achievements::imagePath + data.image + Achievements::imageExtension);
    picture->setPosition(0, -4);
    logo->addChild(picture, 0, std::to_string(index));
    if (light) light->setVisible(true);
    AnimationManager::applyAchievementHighlightEffect(logo, light);
}

// Swings the left boards with a burst from each leaf emitter and a sound. Nothing happens while
// the boards are moving, so quick taps don't pile up swings and a swing can't disturb a rope pull.
void MapLayer::triggerLeftBoardsSwing() {
    engine::Node* leftBoards = Utils::find(infoLayer, "leftBoards");
    if (!leftBoards || isMoving(leftBoards)) return;
    for (StarSprite* emitter : leafEmitters)
        if (emitter)
            AnimationManager::explodeCurrentStar(emitter->getParent()->convertToWorldSpace(emitter->getPosition()),
                                                 emitter, this, 1);
    AnimationManager::runSwingAnimation(leftBoards, 147, 5, 0.02f, Utils::randBool(), true, 0);
    SFX::sound(SFX::SFX_board_swing);
}

// Connects each overlay button that the layout contains and passes over the missing ones. The
// listeners ask for the user anew on each press, while the visibility of the reset button and the
// check on remaining star bonuses are settled once, here.
void MapLayer::bindOverlayButtons() {
    UserZindo* user = UserZindo::inst();
    if (auto* gift = Utils::find(infoLayer, "gift")) {
        gift->setVisible(false);
        freeDiamondButton = Utils::find<engine::Button>(infoLayer, "freediamond");
        // The gift node only marks a place: it is hidden and the free diamond button takes its
        // position. Positions count from the parent, so both nodes need the same one.
        if (freeDiamondButton) freeDiamondButton->setPosition(gift->getPosition());
    }
    if (auto* config = Utils::find<engine::Button>(infoLayer, "config")) {
        config->addClickEventListener([this](engine::Ref*) {
            SFX::sound(SFX::SFX_map_button_press);
            openDialog(ConfigDialog::create({}));
        });
    }
    if (auto* reset = Utils::find<engine::Button>(infoLayer, "reset")) {
        reset->setVisible(isResetVisible(user->getNextLevel()));
        reset->addClickEventListener([this](engine::Ref*) {
            openDialog(ResetDialog::create([this] { showResetProgress(); }));
        });
    }
    if (auto* stamina = Utils::find<engine::Button>(infoLayer, "staminaButton")) {
        stamina->addClickEventListener([this, stamina](engine::Ref*) {
            if (auto* mask = Utils::find(infoLayer, "staminaMask")) {
                // Pressing the button ends the mask's glow, and the opacity is cleared because a
                // stopped fade stays where it was.
                mask->stopAllActions();
                mask->setOpacity(0);
            }
            SFX::sound(SFX::SFX_map_button_press);
            AnimationManager::pressNudge(stamina);
            triggerLeftBoardsSwing();
            if (UserZindo::inst()->getStamina() < Global::MaxStamina) {
                openStaminaDialog([] {});
            } else {
                // Full: nothing to refill, and the button says so.
                AnimationManager::makeFloatText(stamina, LanguageSetting::Translate("EnergyIsFull"), fullNoticeOffset);
            }
        });
    }
    if (auto* shop = Utils::find<engine::Button>(infoLayer, "shop")) {
        shop->addClickEventListener([this](engine::Ref*) {
            SFX::sound(SFX::SFX_map_button_press);
            openShop();
        });
    }
    if (auto* diamonds = Utils::find<engine::Button>(infoLayer, "diamondsButton")) {
        diamonds->addClickEventListener([this](engine::Ref*) {
            triggerLeftBoardsSwing();
            openShop();
        });
    }
    if (auto* backpack = Utils::find<engine::Button>(infoLayer, "backpack")) {
        backpack->addClickEventListener([this](engine::Ref*) {
            SFX::sound(SFX::SFX_map_button_press);
            openDialog(BagDialog::create());
        });
    }
    if (auto* booster = Utils::find<engine::Button>(infoLayer, "boosterButton")) {
        booster->addClickEventListener([this](engine::Ref*) {
            triggerLeftBoardsSwing();
            openDialog(BoosterReminderDialog::create());
        });
    }
    if (auto* stars = Utils::find<engine::Button>(infoLayer, "starsButton");
        stars && user->getUncollectBonusIndex() < static_cast<int>(Global::starsPropBonus.size())) {
        stars->addClickEventListener([this](engine::Ref*) {
            triggerLeftBoardsSwing();
            openDialog(StarsBonusDialog::create());
        });
    }
    if (auto* achievement = Utils::find<engine::Button>(infoLayer, "achievementButton")) {
        achievement->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
            auto* frame = Utils::find(infoLayer, "titleFrame");
            if (!frame) return;
            if (type == engine::Widget::TouchEventType::BEGAN) frame->setScale(0.92f);
            // CANCELED counts as well, so a finger that slides off the button doesn't leave the
            // frame shrunk.
            if (type == engine::Widget::TouchEventType::ENDED || type == engine::Widget::TouchEventType::CANCELED)
                frame->setScale(1.0f);
        });
        achievement->addClickEventListener([this](engine::Ref*) { openDialog(AchievementDialog::create()); });
    }
    if (freeDiamondButton) {
        freeDiamondButton->addClickEventListener([this](engine::Ref*) {
            SFX::sound(SFX::SFX_dialog_button_press);
            // Hidden before the video is requested, so a second tap can't ask for another one.
            freeDiamondButton->setVisible(false);
            AdManager::inst()->showVideoReward(videoListener());
        });
    }
    if (auto* cheat = Utils::find<engine::Button>(infoLayer, "buttonCheat")) {
        cheat->addClickEventListener([](engine::Ref*) {
            // The callback holds its own reference, so the dialog still exists when the diamonds
            // have been added, whatever has become of its place in the scene.
            engine::RefPtr<LoadingDialog> keep(LoadingDialog::startLoading("\xE5\xA4\x84\xE7\x90\x86\xE4\xB8\xAD...", 1));
            UserZindo::inst()->cheatAddDiamond(cheatDiamonds, [keep] {
                if (keep) keep->close();
            });
            UserZindo::inst()->completeAllLevels();
        });
    }
    if (auto* stats = Utils::find<engine::Button>(infoLayer, "buttonStats")) {
        stats->addClickEventListener([this](engine::Ref*) {
            engine::Node* node = Utils::find(infoLayer, "statsNode");
            if (!node) return;
            node->setVisible(!node->isVisible());
            // The text is built anew at each opening, because it walks through all levels and the
            // tries may have changed since.
            if (node->isVisible()) setText(node, "statsText", tryStatisticsText());
        });
    }
}

// Dialogs become children of the map itself and not of segmentsRoot, so scrolling the landscape
// doesn't move them. A null dialog is ignored.
void MapLayer::openDialog(engine::Node* dialog) {
    if (dialog) addChild(dialog, dialogZOrder);
}

void MapLayer::openShop() { openDialog(ShopDialog::create(isFreeDiamondVideoReady(), {})); }

// Brings the map in line with the user's progress after a reset. The camera level comes first
// because the choice of segments depends on it, and the nodes, groups and types must be in their
// new order before positions and button numbers are worked out.
void MapLayer::showResetProgress() {
    // Levels count from 1 and the camera from 0, so a next level of 1 gives camera level 0, the
    // first button of group 0.
    setCameraLevel(UserZindo::inst()->getNextLevel() - 1);
    // The camera may be far up the map. The five segments always hold the five
    // layouts, so they are reordered around the camera rather than loaded again
    // (pending unlock animations keep pointing at live buttons).
    std::array<engine::Node*, segmentCount> byType{};
    // This needs each type to occur exactly once in segmentTypes. With types 2, 3, 4, 0, 1 and a
    // camera back at level 0, the new order is 0 to 4, so the node from slot 3 moves to slot 0.
    for (int i = 0; i < segmentCount; ++i) byType[segmentTypes[i]] = segments[i];
    const SegmentChoice choice = chooseSegments(cameraLevel);
    for (int i = 0; i < segmentCount; ++i) {
        segments[i] = byType[choice[i].type];
        segmentGroups[i] = choice[i].group;
        segmentTypes[i] = choice[i].type;
    }
    // A camera move still running here would pull the map away from its new place, and the level
    // entry queued behind it would still fire.
    segmentsRoot->stopAllActions();
    // update() would otherwise carry an old glide on from the new position.
    scrollVelocity = fingerVelocity = dragDistance = 0;
    setSegmentPosByCurrLevel(true);
    updateButtonLevelNums();
    initLeftBoardsDisplay();
    if (auto* reset = Utils::find(infoLayer, "reset")) reset->setVisible(false);
}

bool MapLayer::isFreeDiamondVideoReady() const { return AdManager::inst()->isVideoRewardReady(); }

// The listener captures no map, because the one that started the video may be gone when it ends.
// It searches the direct children of the running scene instead, so a map has to sit at that level
// to be found.
AdManager::VideoListener MapLayer::videoListener() {
    return mutingVideoListener([] {
        // The reward reaches whichever map is shown when the video ends.
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return;
        for (engine::Node* child : scene->getChildren())
            if (auto* map = dynamic_cast<MapLayer*>(child)) map->onVideoAdReward();
    });
}

void MapLayer::onVideoAdReward() { openDialog(FreeDiamondDialog::create({})); }
