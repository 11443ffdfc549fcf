// Building the map scene and leaving it.
#include "shell/MapLayer.h"

#include "core/GlobalNames.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/SpriteFrameCache.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"
#include "level/LevelManager.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "services/AdManager.h"
#include "ui/LanguageSetting.h"

namespace {
// The landscape root is added at the default order 0, so the clouds drift over it and the info
// layer's panels and buttons stay above both.
constexpr int sideCloudsZOrder = 5;
constexpr int infoLayerZOrder = 10;
constexpr float adCacheInterval = 15;
constexpr float buttonCheckInterval = 120;
constexpr float interstitialDelay = 3;
constexpr int interstitialMinLevel = 10;

bool english() { return UserZindo::inst()->getLanguage() == LanguageSetting::English; }

void addAtlases() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> atlases = {"stars.plist", "LevelMapLayerPlist.plist", "MapInfoLayerPlist.plist",
                                        "scroll.plist", "fallingAnimation.plist"};
    for (int i = 1; i <= 5; ++i) atlases.push_back("map" + std::to_string(i) + ".plist");
    // A missing atlas is reported by the cache; the map still works without its pictures.
    for (const auto& atlas : atlases) (void)frames->addSpriteFramesWithFile(atlas);
}
}  // namespace

// Both levels are one-based and checked before anything is built, since init turns them into
// zero-based indexes. A rejected range and a layer whose init fails both come back as an error
// result, so the caller never receives a scene without a map in it.
engine::Result<engine::Scene*> MapLayer::createScene(int fromLevel, int toLevel, bool starsImproved, bool autoEnter) {
    if (fromLevel < 1 || fromLevel > UserZindo::MaxLevels || toLevel < 1 || toLevel > UserZindo::MaxLevels)
        return engine::fail("the map shows levels 1 to " + std::to_string(UserZindo::MaxLevels) + ", not " +
                            std::to_string(fromLevel) + " to " + std::to_string(toLevel));
    auto* layer = engine::createAutoreleased<MapLayer>(fromLevel, toLevel, starsImproved, autoEnter);
    if (!layer) return engine::fail("the level map could not be built (MapInfoLayer.csb or a segment layout)");
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// Each stored action is released once here, so whatever is put into cameraActions must hold one
// reference of its own, and an entry taken out earlier has to be released at that point.
MapLayer::~MapLayer() {
    for (auto* action : cameraActions) action->release();
}

// The steps depend on each other. Segments must be loaded before initButtonArmatures can hang
// locks and stars on their buttons, and updateButtonLevelNums comes after both because it looks
// those armatures up by name. Returning false at any point makes createScene report a failure.
bool MapLayer::init(int fromLevel, int toLevel, bool starsImproved, bool autoEnterLevel) {
    if (!Layer::init()) return false;
    engine::logMessage(engine::LogLevel::Debug, "entering map from level %d to level %d\n", fromLevel, toLevel);
    addAtlases();
    designHeight = engine::Director::getInstance()->getVisibleSize().height;

    segmentsRoot = engine::Node::create();
    segmentsRoot->setName("segmentsRoot");
    addChild(segmentsRoot);
    // Clouds drift at the screen's edges, still while the landscape scrolls under them.
    auto* sideClouds = engine::Node::create();
    sideClouds->setName("sideClouds");
    addChild(sideClouds, sideCloudsZOrder);
    AnimationManager::runSideCloudsAnimation(sideClouds);
    levelManager = LevelManager::create(static_cast<LoadMode>(0));
    engine::Result<engine::Node*> info = engine::LayoutLoader::load("MapInfoLayer.csb");
    if (!info) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", info.error().c_str());
        return false;
    }
    infoLayer = *info;
    addChild(infoLayer, infoLayerZOrder);
    // The top panel is pinned to the visible height and the bottom panel to zero, so both stay at
    // the screen's edges whatever its height.
    if (auto* top = Utils::require(infoLayer, "topPanel")) top->setPositionY(designHeight);
    if (auto* bottom = Utils::require(infoLayer, "bottomPanel")) bottom->setPositionY(0);
    const std::string* spawners[2] = {&AnimationManager::leafSpawner1, &AnimationManager::leafSpawner2};
    for (int i = 0; i < 2; ++i) {
        engine::Node* spot = Utils::require(infoLayer, *spawners[i]);
        // A layout without this spot leaves the emitter slot null, so code using leafEmitters has
        // to check for that.
        if (!spot) continue;
        leafEmitters[i] = StarSprite::create(0, 0, StarSprite::BoardWidth, StarType::Grass, {}, {});
        leafEmitters[i]->setVisible(false);
        spot->addChild(leafEmitters[i]);
    }

    // Levels become zero-based here: a map from level 12 to level 13 stores 11 and 12. These four
    // members must be set before loadSegments, which chooses segments around cameraLevel, and
    // before updateButton, which reads the rest.
    cameraLevel = fromLevel - 1;
    targetLevel = toLevel - 1;
    playNewStars = starsImproved;
    autoEnter = autoEnterLevel;
    loadSegments();
    // loadSegments logs a failed layout and carries on, so every broken one is reported; the map
    // is given up here, before the code below uses a null segment.
    for (engine::Node* segment : segments)
        if (!segment) return false;
    initButtonArmatures();
    // The camera takes its starting place before the buttons are numbered, because numbering can
    // ask for further, non-immediate moves toward the target level.
    setSegmentPosByCurrLevel(true);
    updateButtonLevelNums();

    auto* touch = engine::EventListenerTouchOneByOne::create();
    // Neither this listener nor the level buttons swallow touches, so a drag may begin on a button
    // and still move the map.
    touch->setSwallowTouches(false);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // A cancelled touch runs the same release code as a lifted finger.
    touch->onTouchCancelled = touch->onTouchEnded;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touch, segmentsRoot);

    if (english()) {
        if (auto* shop = Utils::find<engine::Button>(infoLayer, "shop"))
            shop->loadTextures("MapInfoLayer/shangchengEN.webp", "MapInfoLayer/shangchengPressedEN.webp");
        if (auto* frame = Utils::find<engine::Sprite>(infoLayer, "titleFrame"))
            frame->setSpriteFrame("MapInfoLayer/chengjiudiban02EN.webp");
    }
    bindOverlayButtons();
    UserZindo* user = UserZindo::inst();
    if (auto* mask = Utils::find(infoLayer, "staminaMask");
        mask && staminaMaskTwinkles(user->getStamina(), user->getShareStaminaQuota()))
        AnimationManager::applyTwinkle(mask, 0.4f, 0.3f, 0.1f, 20, 240);
    initLeftBoardsDisplay();
    initRightBoardsDisplay();
    for (const char* hidden : {"buttonCheat", "buttonStats", "buttonZindo"})
        if (auto* node = Utils::find(infoLayer, hidden)) node->setVisible(false);

    updateUserNums();
    user->updateAchievementsOnMapStartup();
    scheduleUpdate();
    // Both custom listeners capture this layer, so they are kept in members for leaveMap to remove
    // when the map exits.
    userDataListener =
        dispatcher->addCustomEventListener(Global::EVENT_USER_DATA_CHANGED, [this](engine::EventCustom*) {
            updateUserNums();
        });
    SFX::enableEffects(user->getIsSFXon());
    SFX::enableBGM(user->getIsMusicOn());
    SFX::bgm(SFX::BGM_map, true);
    // The timer belongs to a shared object and may still be running from before this map, hence
    // the check.
    if (!StaminaDaemon::inst()->isTimerScheduled()) StaminaDaemon::inst()->scheduleTimer();
    staminaTickListener =
        dispatcher->addCustomEventListener(Global::EVENT_STAMINA_TIME_TICK, [this](engine::EventCustom*) {
            updateCountdown();
        });
    updateCountdown();

    auto ads = AdManager::inst();
    if (freeDiamondButton) freeDiamondButton->setVisible(ads->isVideoRewardReady());
    ads->requestVideoCache();
    // The two repeating timers carry names because leaveMap stops them by the same keys.
    schedule([](float) { AdManager::inst()->requestVideoCache(); }, adCacheInterval, adCacheTimer);
    runButtonCheck();
    schedule([this](float) { runButtonCheck(); }, buttonCheckInterval, buttonCheckTimer);
    if (english()) ReplaceFont(infoLayer);

    ++entryTimes;
    // The conditions are read when the delay ends, not now. entryTimes has just been raised, so
    // the first map built shows nothing and the second, fourth and so on may, provided the next
    // level is 11 or higher.
    runAction(engine::Sequence::create(engine::DelayTime::create(interstitialDelay), engine::CallFunc::create([] {
        if (UserZindo::inst()->getNextLevel() > interstitialMinLevel && entryTimes % 2 == 0)
            AdManager::inst()->showInterstitial();
    })));
    return true;
}

// Slot i keeps its group and type along with its node, and levelOf turns these into level numbers:
// group 1, type 2 loads "LevelMapLayer2.csb" and covers levels 71 to 80. A layout that fails
// leaves nullptr in its slot.
void MapLayer::loadSegments() {
    const SegmentChoice choice = chooseSegments(cameraLevel);
    setCameraLevel(cameraLevel);
    for (int i = 0; i < segmentCount; ++i) {
        segmentGroups[i] = choice[i].group;
        segmentTypes[i] = choice[i].type;
        const std::string name = "LevelMapLayer" + std::to_string(choice[i].type) + ".csb";
        engine::Result<engine::Node*> segment = engine::LayoutLoader::load(name);
        if (!segment) {
            engine::logMessage(engine::LogLevel::Error, "%s\n", segment.error().c_str());
            segments[i] = nullptr;
            continue;
        }
        segments[i] = *segment;
        segments[i]->setName("segment" + std::to_string(i));
        segmentsRoot->addChild(segments[i]);
        // This also creates a missing number label, so it has to happen before updateButton, which
        // skips a button without one.
        bindButtonEvents(segments[i]);
        if (auto* animationRoot = Utils::find(segments[i], "animationRoot"))
            AnimationManager::runMapAnimation(animationRoot, choice[i].type);
        // Types run from 0, so this picks the layout of type 4, the one expected to carry a
        // padding node.
        if (choice[i].type == segmentCount - 1) paddingImage = Utils::require(segments[i], "padding");
    }
}

void MapLayer::setCameraLevel(int level) { cameraLevel = level; }

// Returns early while the button is visible, so the two-second pulse plays once for each change
// from hidden to shown. The last step brings the scale back to 1.
void MapLayer::runButtonCheck() {
    if (!freeDiamondButton || freeDiamondButton->isVisible() || !AdManager::inst()->isVideoRewardReady()) return;
    freeDiamondButton->setVisible(true);
    freeDiamondButton->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.3f), engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 1.3f),
        engine::ScaleTo::create(0.5f, 1.0f)));
}

void MapLayer::onExit() {
    leaveMap();
    Layer::onExit();
}

// The flag lets the clean-up run once; later calls return at once. Listeners and timers are set up
// in init alone, so nothing here is restored if the same layer is entered again.
void MapLayer::leaveMap() {
    if (left) return;
    left = true;
    // The texture cache is emptied by the scene change itself (SceneFlow), before
    // the next scene loads; emptying it here would drop what that scene cached.
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listeners are taken off the dispatcher before the held references are dropped; after the
    // assignments below there would be no pointer left to remove them by.
    dispatcher->removeEventListener(userDataListener.get());
    dispatcher->removeEventListener(staminaTickListener.get());
    userDataListener = nullptr;
    staminaTickListener = nullptr;
    unschedule(adCacheTimer);
    unschedule(buttonCheckTimer);
}
