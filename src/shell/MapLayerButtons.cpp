// The level buttons: numbering, locks, unlock animations, stars, the marker,
// and entering a level.
#include <algorithm>

#include "core/GlobalGoalTables.h"
#include "core/GlobalNames.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/ArmatureData.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "level/LevelManager.h"
#include "profile/UserZindo.h"
#include "shell/MapLayer.h"
#include "shell/SceneFlow.h"
#include "ui/GoalsDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/StaminaDialog.h"

namespace {
// Both orders lie above the info layer's 10. The stamina dialog is higher still, as it is opened
// from the goals dialog's start action.
constexpr int dialogZOrder = 100;
constexpr int staminaDialogZOrder = 500;
// A negative order draws the lock behind siblings of order zero or more, which is why
// scheduleUnlock hides the button while the lock plays.
constexpr int buttonArmatureZOrder = -10;
constexpr float unlockSpacing = 0.5f;
// How long the lock's "open" plays when its armature cannot say.
constexpr float defaultOpenTime = 0.5f;
// Used as a playback speed, not a size: the rising stars run 1.2 times as fast, and their waiting
// time is divided by the same number.
constexpr float starArmatureScale = 1.2f;
const engine::Vec2 starPositions[3] = {{-51, -26}, {-4, -41}, {43, -26}};
// The marker stands beside its button, on the side away from the next level's button, so it covers neither:
// its 90-unit width clears the 110-unit button with a few units between.
const engine::Vec2 markerOffset = {108, 10};

// The armatures are found by the names initButtonArmatures gives them, so the two must change
// together. The result can be null, and callers check for it.
engine::Armature* buttonArmature(engine::Node* buttonNode) {
    return buttonNode->getChildByName<engine::Armature>(MapLayer::mapButtonPrefix);
}

engine::Armature* starArmature(engine::Node* buttonNode, int j) {
    return buttonNode->getChildByName<engine::Armature>(MapLayer::mapStarPrefix + std::to_string(j));
}

// Falls back to half a second when the armature has no data or lacks that animation, so a sequence
// built on this time still ends. The star animation uses the same fallback.
float animationTime(engine::Armature* armature, const std::string& name) {
    const engine::ArmatureData* data = armature->getArmatureData();
    const engine::ArmatureAnimationData* animation = data ? data->findAnimation(name) : nullptr;
    return animation ? static_cast<float>(animation->totalDuration()) : defaultOpenTime;
}

// Look and input are switched together. A locked button is disabled and sends no click, so taps on
// it are handled separately by answerLockedTap.
void setButtonLit(engine::Button* button, bool lit) {
    button->setBright(lit);
    button->setEnabled(lit);
}
}  // namespace

// Handlers are bound once per button and capture the label instead of a level. The level is read
// from the text when pressed, so a segment can be renumbered without binding again. A missing node
// or button is skipped and the others still work.
void MapLayer::bindButtonEvents(engine::Node* segment) {
    for (int k = 1; k <= buttonsPerSegment; ++k) {
        engine::Node* buttonNode = Utils::require(segment, "buttonNode" + std::to_string(k));
        if (!buttonNode) continue;
        auto* button = Utils::require<engine::Button>(buttonNode, "button");
        if (!button) continue;
        auto* label = Utils::find<engine::Label>(buttonNode, "text");
        if (!label) {
            // The name "text" is the one updateButton searches for, and the placeholder 99 is
            // replaced when that method writes the level.
            label = engine::Label::createWithBMFont("fonts/level_label_font.fnt", "99");
            label->setPosition(-4, 30);
            label->setScale(0.95f);
            buttonNode->addChild(label, 1, "text");
        }
        // Lets the touch reach the map's own listener too, so the landscape can be dragged from a
        // button.
        button->setSwallowTouches(false);
        // The map follows the finger, so the button under it stays under it:
        // a touch that dragged the map, or stopped its glide, presses nothing.
        button->addClickEventListener([this, label](engine::Ref*) {
            if (!touchScrolled) enterLevelCallback(label);
        });
    }
}

// Hangs one lock and three stars on each level button, to be shown later by updateButton and
// scheduleUnlock. Armature data is loaded by name first, since the armatures are created from it;
// a failed load is logged and the map goes on.
void MapLayer::initButtonArmatures() {
    // Created hidden and idle: two hundred of them cost nothing until shown.
    for (const std::string& name :
         {Global::mapBlueButtonArmName, Global::mapGoldButtonArmName, Global::mapStarsArmNameZindo}) {
        if (auto loaded = engine::ArmatureDataManager::getInstance()->load(name); !loaded)
            engine::logMessage(engine::LogLevel::Error, "%s\n", loaded.error().c_str());
    }
    for (engine::Node* segment : segments) {
        for (int k = 1; k <= buttonsPerSegment; ++k) {
            engine::Node* buttonNode = Utils::find(segment, "buttonNode" + std::to_string(k));
            if (!buttonNode) continue;
            // The tenth button of a segment is the gold milestone. Groups span 50 levels and
            // segments 10, so its level is a multiple of ten, which is what the level %
            // buttonsPerSegment tests elsewhere rely on.
            const bool gold = k == buttonsPerSegment;
            auto* lock = engine::Armature::create(gold ? Global::mapGoldButtonArmName : Global::mapBlueButtonArmName);
            lock->setPosition(0, 18);
            lock->setVisible(false);
            buttonNode->addChild(lock, buttonArmatureZOrder, mapButtonPrefix);
            if (gold) AnimationManager::toggleMapScroll(buttonNode, false, false);
            for (int j = 1; j <= 3; ++j) {
                auto* star = engine::Armature::create(Global::mapStarsArmNameZindo);
                star->setPosition(starPositions[j - 1]);
                star->setVisible(false);
                buttonNode->addChild(star, 2, mapStarPrefix + std::to_string(j));
            }
        }
    }
}

// Button 0 gives the number just below a segment's first level, so the difference is the button's
// place. With group 1 and type 2 the base is 70, and level 75 is button 5; a difference outside 1
// to 10 means another segment.
engine::Node* MapLayer::findButtonNode(int level) const {
    for (int i = 0; i < segmentCount; ++i) {
        const int k = level - levelOf({segmentGroups[i], segmentTypes[i]}, 0);
        if (k >= 1 && k <= buttonsPerSegment) return Utils::find(segments[i], "buttonNode" + std::to_string(k));
    }
    return nullptr;
}

// Slots and buttons are visited in rising order, which updateButton needs: it moves the camera
// forward one level at a time as the levels come by.
void MapLayer::updateButtonLevelNums() {
    // The marker is placed again on whichever button shows the next level.
    if (nextLevelMarker) {
        nextLevelMarker->removeFromParent();
        nextLevelMarker = nullptr;
    }
    for (int i = 0; i < segmentCount; ++i) {
        for (int k = 1; k <= buttonsPerSegment; ++k) {
            engine::Node* buttonNode = Utils::find(segments[i], "buttonNode" + std::to_string(k));
            if (buttonNode) updateButton(buttonNode, i, levelOf({segmentGroups[i], segmentTypes[i]}, k));
        }
    }
}

// Brings one button in line with the profile. Nodes are reused for other levels when segments are
// recycled, so both the locked and the open branch set light, visibility, stars and scroll again
// instead of trusting what an earlier level left. It may also advance the camera, start an unlock,
// or queue the goals dialog.
void MapLayer::updateButton(engine::Node* buttonNode, int segmentIndex, int level) {
    auto* button = Utils::find<engine::Button>(buttonNode, "button");
    auto* label = Utils::find<engine::Label>(buttonNode, "text");
    if (!button || !label) return;
    UserZindo* user = UserZindo::inst();
    label->setString(std::to_string(level));
    const int stars = user->getLevelStar(level);
    const int next = user->getNextLevel();
    // The next level itself counts as open: with next at 12, level 12 is playable and gets the
    // marker, while 13 is locked.
    if (level > next) {
        setButtonLit(button, false);
        button->setVisible(true);
        // Milestones too: the number says which level a locked button is.
        label->setVisible(true);
        for (int j = 1; j <= 3; ++j)
            if (auto* star = starArmature(buttonNode, j)) star->setVisible(false);
        if (level % buttonsPerSegment == 0) AnimationManager::toggleMapScroll(buttonNode, false, false);
        return;
    }
    setButtonLit(button, true);
    label->setVisible(true);
    const int toLevel = targetLevel + 1;
    // cameraLevel is zero-based, level and toLevel are one-based. Going from 5 to 8 it starts at
    // 4; level 6 sets it to 5 and level 7 to 6. Level 8 is not below toLevel, so this walk ends
    // there. Locked levels returned above and never move it.
    if (cameraLevel < level - 1 && level < toLevel) {
        setCameraLevel(level - 1);
        setSegmentPosByCurrLevel(false);
    }
    // A level already won was reached long ago (level 1 is played before the map is ever seen): it opens at
    // once. Only the newly reached level plays its unlock.
    bool unlocking = false;
    if (!user->getUnlocked(level)) {
        unlocking = stars == 0;
        if (unlocking) scheduleUnlock(buttonNode, button, label);
        else user->unlockLevel(level);
    }
    // A milestone reached just now opens its scroll when its lock has opened.
    if (level % buttonsPerSegment == 0 && !unlocking) AnimationManager::toggleMapScroll(buttonNode, true, false);
    for (int j = 1; j <= 3; ++j)
        if (auto* star = starArmature(buttonNode, j)) star->setVisible(true);
    if (level == cameraLevel + 1 && playNewStars) {
        // Cleared before the action is queued, so no other button and no later renumbering plays
        // the new stars again.
        playNewStars = false;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.01f),
                                           engine::CallFunc::create([this, buttonNode, stars] {
                                               playNewStarsOn(buttonNode, stars);
                                           })));
    } else {
        // With two stars won, the first two places show the idle star and the third the empty one.
        for (int j = 1; j <= 3; ++j)
            if (auto* star = starArmature(buttonNode, j)) star->getAnimation()->play(stars >= j ? "red2_idle" : "empty");
    }
    // The entry is only queued here. Calling enterLevelCallback directly would be refused for a
    // newly reached level, whose unlock has just been made pending. Clearing autoEnter keeps a
    // later renumbering from queuing it twice.
    if (level == toLevel && autoEnter && !enterQueued) {
        enterLabel = label;
        autoEnter = false;
        enterQueued = true;
    }
    if (level == next) placeNextLevelMarker(buttonNode, segmentIndex, level);
}

// Hides the button, plays its lock, then shows it lit. pendingUnlocks starts at -1, so max lifts
// it to 0 before counting: the first unlock starts after 0.5 seconds, a second one queued
// meanwhile after 1.5, and so on. While the count is 1 or more, enterLevelCallback opens nothing.
// The label must already hold the level, as it is parsed here.
void MapLayer::scheduleUnlock(engine::Node* buttonNode, engine::Button* button, engine::Label* label) {
    setButtonLit(button, false);
    button->setVisible(false);
    label->setVisible(false);
    // Recorded before the animation starts, so an updateButton call during it finds the level
    // unlocked and does not schedule it again.
    UserZindo::inst()->unlockLevel(std::stoi(label->getString()));
    pendingUnlocks = std::max(pendingUnlocks, 0) + 1;
    engine::Armature* lock = buttonArmature(buttonNode);
    if (lock) lock->setVisible(true);
    // The unlock ends on time, so a lock without its animation cannot hold the map.
    const float openTime = lock ? animationTime(lock, "open") : defaultOpenTime;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(pendingUnlocks - 1) + unlockSpacing),
        engine::CallFunc::create([lock] {
            SFX::sound(SFX::SFX_unlock_level);
            if (lock) lock->getAnimation()->play("open");
        }),
        engine::DelayTime::create(openTime), engine::CallFunc::create([this, lock, button, label, buttonNode] {
            if (lock) lock->setVisible(false);
            if (std::stoi(label->getString()) % buttonsPerSegment == 0)
                AnimationManager::toggleMapScroll(buttonNode, true, true);
            button->setVisible(true);
            setButtonLit(button, true);
            label->setVisible(true);
            // Lowered as the last step, once the button is visible and lit, so no level can be
            // entered while a lock is still opening.
            --pendingUnlocks;
        })));
}

// Places beyond the won count turn empty at once, and the others are chained into one sequence.
// With two stars the third is emptied immediately, then the first rises and the second follows.
void MapLayer::playNewStarsOn(engine::Node* buttonNode, int stars) {
    // Each won star rises after the one before it has finished.
    std::vector<engine::FiniteTimeAction*> steps;
    for (int j = 1; j <= 3; ++j) {
        engine::Armature* star = starArmature(buttonNode, j);
        if (!star) continue;
        if (j > stars) {
            star->getAnimation()->play("empty");
            continue;
        }
        steps.push_back(engine::CallFunc::create([star] {
            star->getAnimation()->setSpeedScale(starArmatureScale);
            star->getAnimation()->play("red2_arise");
            SFX::sound(SFX::SFX_star_get);
        }));
        // The faster playback shortens the wait: a fallback time of 0.5 seconds becomes about
        // 0.42.
        steps.push_back(engine::DelayTime::create(animationTime(star, "red2_arise") / starArmatureScale));
    }
    // With no stars won, or no star armatures found, there are no steps and no sequence is made.
    if (!steps.empty()) buttonNode->runAction(engine::Sequence::createWithVector(steps));
}

// The marker goes to the left of its button when the next level's button lies to the right,
// otherwise to the right, which is also the choice when that button is not on the map. World
// positions are compared because the two can be in different segments, as with levels 20 and 21.
void MapLayer::placeNextLevelMarker(engine::Node* buttonNode, int segmentIndex, int level) {
    auto* marker = engine::Sprite::create("marker/guest.webp");
    marker->setName("nextLevelMarker");
    marker->setAnchorPoint({0.5f, 0});
    const engine::Node* after = findButtonNode(level + 1);
    const bool afterOnTheRight =
        after && after->convertToWorldSpace(engine::Vec2::ZERO).x > buttonNode->convertToWorldSpace(engine::Vec2::ZERO).x;
    const engine::Vec2 offset{afterOnTheRight ? -markerOffset.x : markerOffset.x, markerOffset.y};
    // The marker is a child of segmentsRoot, not of the segment, so the segment's position is
    // added to the button's. It therefore needs the segments in place already.
    marker->setPosition(offset + buttonNode->getPosition() + segments[segmentIndex]->getPosition());
    segmentsRoot->addChild(marker, 5);
    AnimationManager::applyHover(marker, HoverMode::Down, 15, 0.8f);
    nextLevelMarker = marker;
}

// Serves both a button press and the retry after a stamina refill. It does nothing while the map
// glides, while an unlock is pending, or without a label.
void MapLayer::enterLevelCallback(engine::Label* label) {
    if (scrollVelocity != 0 || pendingUnlocks >= 1 || !label) return;
    const int level = std::stoi(label->getString());
    // The level has to be loaded first: the goals, type and conditions handed to the dialog below
    // are all read from levelManager.
    if (engine::Status loaded = levelManager->loadLevel(level); !loaded) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", loaded.error().c_str());
        return;
    }
    SFX::sound(SFX::SFX_level_button_press);
    // Kept in a member, and the start action reads it when pressed instead of using a copy taken
    // now.
    staminaCost = entryStaminaCost(UserZindo::inst()->getNumOfBoosterCharges());
    auto* dialog = GoalsDialog::create(
        generateGoalBlocks(), staminaCost, level, levelManager->getlevelType(), levelManager->getConditions(),
        levelManager->getIsColorGeneratable(),
        [this, level, label] {
            // When the start is refused, the stamina dialog opens; its refill callback runs this
            // whole method again, so the level is reloaded and the price worked out anew.
            if (SceneFlow::startLevel(level, staminaCost)) return;
            openStaminaDialog([this, label] { enterLevelCallback(label); });
        },
        [] {});
    if (dialog) addChild(dialog, dialogZOrder);
}

// Looks for a visible button above the next level that contains the point, and stops at the first
// hit so one tap gets one answer.
void MapLayer::answerLockedTap(const engine::Vec2& point) {
    const int next = UserZindo::inst()->getNextLevel();
    for (int i = 0; i < segmentCount; ++i) {
        for (int k = 1; k <= buttonsPerSegment; ++k) {
            if (levelOf({segmentGroups[i], segmentTypes[i]}, k) <= next) continue;
            engine::Node* buttonNode = Utils::find(segments[i], "buttonNode" + std::to_string(k));
            auto* button = buttonNode ? Utils::find<engine::Button>(buttonNode, "button") : nullptr;
            // A bounding box is expressed in the parent's space, so the world point is converted
            // into buttonNode's space and not the button's.
            if (!button || !button->isVisible() ||
                !button->getBoundingBox().containsPoint(buttonNode->convertToNodeSpace(point)))
                continue;
            // Locked: a sound and a shake say so; the level does not open.
            SFX::sound(SFX::SFX_map_button_press);
            // A button with an action still running is not shaken again, though the sound repeats
            // with each tap.
            if (button->getNumberOfRunningActions() == 0) button->runAction(AnimationManager::shakeAction(6, 4));
            return;
        }
    }
}

void MapLayer::openStaminaDialog(std::function<void()> onRefilled) {
    if (auto* dialog = StaminaDialog::create(std::move(onRefilled), [] {})) addChild(dialog, staminaDialogZOrder);
}

// Three goals use item_odd_1 to item_odd_3, two use item_even_1 and item_even_2; numbers start at
// 1.
std::string MapLayer::itemBlockName(std::size_t count, int number) {
    return std::string(count % 2 == 1 ? "item_odd_" : "item_even_") + std::to_string(number);
}

// Reads the goals of the level levelManager holds, so loadLevel must have succeeded before.
engine::Node* MapLayer::generateGoalBlocks() { return goalBlocksFor(levelManager->getGoals()); }

// Goals fill the numbered icons in the map's key order. The counter rises even when an icon is
// missing, so the goals after it keep their own places.
engine::Node* MapLayer::goalBlocksFor(const std::map<GoalType, int>& goals) {
    engine::Node* blocks = engine::LayoutLoader::createNode("ItemBlocksLayer.csb");
    int j = 0;
    for (const auto& [goal, count] : goals) {
        engine::Node* item = Utils::require(blocks, itemBlockName(goals.size(), ++j));
        if (!item) continue;
        item->setVisible(true);
        // The image table needs an entry for every goal passed in, since at does not tolerate a
        // missing key. GoalType::None in English bypasses it with a picture of its own.
        if (auto* picture = Utils::require<engine::ImageView>(item, "itemLabel"))
            picture->loadTexture(goal == GoalType::None && UserZindo::inst()->getLanguage() == LanguageSetting::English
                                        ? std::string("kaixinjiuhaoEN.webp")
                                        : Global::goalImageMap.at(goal));
        if (auto* number = Utils::require<engine::Label>(item, "itemNum")) {
            number->setBMFontFilePath("goal.fnt");
            number->setString(std::to_string(count));
            number->setVisible(goal != GoalType::None);
        }
        for (const char* mark : {"itemTick", "itemCross"})
            if (auto* node = Utils::find(item, mark)) node->setVisible(false);
        // This goal has no count to show. Its board grows by 1.5 while the whole group shrinks to
        // 0.82, so a board inside the group ends up about 1.23 times its layout size.
        if (goal == GoalType::None) {
            if (auto* board = Utils::require(item, "board")) board->setScale(1.5f);
            blocks->setScale(0.82f);
        }
    }
    return blocks;
}
