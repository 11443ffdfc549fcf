/*
 * Fills the texture cache for the map or a level, then builds that screen and replaces itself with
 * it. Cached pictures are counted at once and the others as their asynchronous loads report back;
 * both ways end in checkLoadingFinished(), which builds the next scene a single time. If that
 * happens before this scene is running, the result is kept in waitingScene until onEnter() shows
 * it or takeWaitingScene() hands it out. A layer that has exited no longer switches, even if loads
 * still complete.
 */
#include "shell/LoadingLayer.h"

#include "board/LevelSnapshot.h"

#include <cstdio>
#include <random>

#include "board/GameLayer.h"
#include "board/LevelExit.h"
#include "core/GlobalNames.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"
#include "shell/MapLayer.h"
#include "shell/SceneFlow.h"
#include "ui/LanguageSetting.h"

namespace {
const std::string sideCloudFormat = "mapclouds/side_yun%03d.webp";

// Pads the number to three digits: sideCloud(2) gives "mapclouds/side_yun002.webp".
std::string sideCloud(int n) {
    char name[64];
    std::snprintf(name, sizeof name, sideCloudFormat.c_str(), n);
    return name;
}

const std::vector<std::string> armatureAtlases = {"armatures/stars_scale1/texture.xml",
                                                  "armatures/stars_scale0.2/texture.xml"};

constexpr float kBoardWidth = 873.6f;
constexpr int kWaveBirds = 7;
constexpr float kWaveStep = 0.16f;

// Tips have a generator of their own, so showing one never moves the game's
// shared sequence that boards are built from.
std::mt19937& tipGenerator() {
    // Default-constructed, so it has a fixed seed and the tips come in the same sequence in each
    // run.
    static std::mt19937 generator;
    return generator;
}
}  // namespace

// Built during static initialisation and calls sideCloud(), so sideCloudFormat has to stay defined
// above it in this file.
const std::map<LoadTarget, std::vector<std::string>> LoadingLayer::texturePaths = {
    {LoadTarget::Game,
     {"stars.webp", "fallingAnimation.webp", "explosionAnimation.webp", "texts.webp", "uiAnimation.webp",
      "GameLayerPlist.webp", "trails.webp", "vic/guang.webp", "vic/guangshu.webp", "vic/huangji.webp",
      "vic/ziji.webp", "vic/sidai.webp", "vic/xingxing01.webp", "vic/xingxing02.webp",
      "armatures/broken/texture.webp"}},
    {LoadTarget::Map,
     {"LevelMapLayer/0001.webp", "LevelMapLayer/0002.webp", "LevelMapLayer/0003.webp", "LevelMapLayer/0004.webp",
      "LevelMapLayer/0005.webp", "LevelMapLayerPlist.webp", "MapInfoLayerPlist.webp", "map1.webp", "map2.webp",
      "map3.webp", "map4.webp", "map5.webp", "scroll.webp", sideCloud(1), sideCloud(2), sideCloud(3)}},
};

// Must match the lengths of the lists above, 15 and 16, so change both together. A larger number
// would keep the loading screen up forever; a smaller one would switch while pictures are still on
// their way.
const std::map<LoadTarget, int> LoadingLayer::totalTextureNum = {{LoadTarget::Game, 15}, {LoadTarget::Map, 16}};

engine::Scene* LoadingLayer::createScene(LoadTarget target, int fromLevel, int toLevel, bool starsImproved,
                                         bool autoEnter) {
    auto* scene = engine::Scene::create();
    scene->addChild(engine::createAutoreleased<LoadingLayer>(target, fromLevel, toLevel, starsImproved, autoEnter));
    return scene;
}

engine::Scene* LoadingLayer::createResumeScene(const LevelSnapshot& snapshot) {
    auto* scene = engine::Scene::create();
    scene->addChild(engine::createAutoreleased<LoadingLayer>(snapshot));
    return scene;
}

bool LoadingLayer::init(const LevelSnapshot& snapshot) {
    // Set before the general init(), which can reach checkLoadingFinished() straight away when all
    // is cached; without the snapshot by then, the level would start afresh.
    resume = std::make_shared<const LevelSnapshot>(snapshot);
    return init(LoadTarget::Game, snapshot.level, snapshot.level, false, false);
}

bool LoadingLayer::init(LoadTarget loadTarget, int from, int to, bool improved, bool enter) {
    if (!engine::Layer::init()) return false;
    rootNode = engine::LayoutLoader::createNode(layoutName);
    addChild(rootNode);
    target = loadTarget;
    fromLevel = from;
    toLevel = to;
    starsImproved = improved;
    autoEnter = enter;
    loadedCount = 0;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (auto* maskRoot = Utils::require(rootNode, "maskRoot"))
        maskRoot->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 100}));

    // Level 37 gives 37 % 50 / 10 = 3, and level 50 starts again at 0.
    backgroundIndex = backgroundIndexFor(toLevel);
    const std::string& background = Global::backgroundImage.at(static_cast<std::size_t>(backgroundIndex));
    // Loaded synchronously, unlike the pictures in texturePaths, so this screen has its background
    // from the first frame.
    engine::TextureCache::getInstance()->addImage(background);
    if (auto* backgroundRoot = Utils::require(rootNode, "backgroundRoot"))
        backgroundRoot->addChild(engine::Sprite::create(background));

    auto* animationRoot = Utils::require(rootNode, "animationRoot");
    // Both bounds are inclusive, hence the - 1; the list of hints must not be empty, or the
    // unsigned size would wrap round.
    std::uniform_int_distribution<std::size_t> pick(0, Global::gameHints.size() - 1);
    tipKey = Global::gameHints[pick(tipGenerator())];
    if (animationRoot) {
        animationRoot->setPositionY(0.618f * win.height);
        if (auto* text = Utils::require<engine::Label>(animationRoot, "loadingText"))
            text->setString(LanguageSetting::Translate(tipKey));
    }

    auto* frames = engine::SpriteFrameCache::getInstance();
    // An atlas that fails to load is reported and the screen goes on being built.
    for (const std::string& atlas : armatureAtlases)
        if (engine::Status loaded = frames->addSpriteFramesWithFile(atlas); !loaded)
            engine::AssetReport::missing(loaded.error());
    if (animationRoot) addBirdWave(animationRoot);

    if (LanguageSetting::profile().getLanguage() == LanguageSetting::English) ReplaceFont(rootNode);
    // Comes last because it may build the next scene before returning, from the target, levels,
    // flags and background index set above.
    loadTextures();
    return true;
}

void LoadingLayer::addBirdWave(engine::Node* animationRoot) {
    const float w = StarSprite::getContentWidth(kBoardWidth);
    for (int i = 0; i < kWaveBirds; ++i) {
        // The first six birds take colour indexes 0 to 5; the seventh is an egg and gets no colour
        // parameter.
        const bool egg = i == kWaveBirds - 1;
        const std::vector<int> params = egg ? std::vector<int>{} : std::vector<int>{StarSprite::colorIndexToColorParam(i)};
        StarSprite* bird = StarSprite::create(0, i + 1, kBoardWidth, egg ? StarType::Egg : StarType::Normal, {}, params);
        // Counts columns from the board's left edge, at -436.8, and leaves the first one free:
        // bird 0 is centred 1.5 w from that edge, bird 6 at 7.5 w.
        bird->setPosition(w * static_cast<float>(i + 1) - kBoardWidth / 2 + w * 0.5f, 0);
        animationRoot->addChild(bird);
        bird->playIdleAnimation();
        // A hop of a little over half a bird with a squash on landing (a jump
        // of 1000 units would leave the screen); the delays before and after
        // make every bird's cycle equally long, so the wave keeps its shape.
        const float hopHeight = w * 0.6f;
        // The squash is relative to the bird's own scale, and the last step returns to exactly
        // that value, so repeated hops don't drift in size.
        const float scale = bird->getScaleX();
        auto* hop = engine::Sequence::create(
            AnimationManager::jumpStar(0, hopHeight, 1, 0.4f),
            engine::ScaleTo::create(0.06f, scale * 1.08f, scale * 0.86f), engine::ScaleTo::create(0.06f, scale));
        // The two delays add up to 7 * 0.16 = 1.12 seconds for each bird: bird 2 waits 0.32 before
        // its hop and 0.80 after it.
        bird->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * kWaveStep), hop,
            engine::DelayTime::create(static_cast<float>(kWaveBirds - i) * kWaveStep))));
    }
}

void LoadingLayer::loadTextures() {
    auto* cache = engine::TextureCache::getInstance();
    std::weak_ptr<LoadingLayer*> token = aliveToken;
    for (const std::string& file : texturePaths.at(target)) {
        if (cache->contains(file)) {
            ++loadedCount;
        } else {
            // A load that completes after the layer is gone finds no token and does nothing.
            cache->addImageAsync(file, [token](engine::Texture2D* texture) {
                if (auto layer = token.lock()) (*layer)->loadedCallBack(texture);
            });
        }
    }
    // Needed when all pictures were cached, since no callback would then arrive to trigger the
    // switch.
    checkLoadingFinished();
}

// The texture itself isn't looked at: a callback counts as one picture done whatever it brings, so
// the count can still reach its total.
void LoadingLayer::loadedCallBack(engine::Texture2D*) {
    ++loadedCount;
    checkLoadingFinished();
}

void LoadingLayer::checkLoadingFinished() {
    if (switched || left || loadedCount < totalTextureNum.at(target)) return;
    // Raised before the scene is built, so a later call can't build a second one. It stays raised
    // if building fails, so there is no retry.
    switched = true;
    // The level leaves through a loading scene as well.
    if (target == LoadTarget::Game) {
        LevelExit::setLoadingScene(&LoadingLayer::createScene);
        SceneFlow::levelStarting(toLevel);
    }
    // The snapshot matters only for the game target; a level without one starts with the
    // background index already shown here.
    engine::Result<engine::Scene*> next =
        target != LoadTarget::Game ? MapLayer::createScene(fromLevel, toLevel, starsImproved, autoEnter)
        : resume                   ? GameLayer::createResumedScene(*resume)
                                   : GameLayer::createScene(toLevel, backgroundIndex);
    if (!next) {
        failure = next.error();
        engine::logMessage(engine::LogLevel::Error, "loading: cannot leave the loading screen: %s\n", failure.c_str());
        return;
    }
    switchTo(*next);
}

void LoadingLayer::switchTo(engine::Scene* next) {
    // Still being built (everything was cached): the caller has yet to show
    // this scene, and showing it would override our switch. Wait for entry.
    if (!isRunning()) {
        waitingScene = next;
        return;
    }
    engine::Director::getInstance()->replaceScene(next);
}

engine::Scene* LoadingLayer::takeWaitingScene() {
    engine::Scene* next = waitingScene.get();
    if (next) {
        // Handed out like a fresh create(): alive until the frame ends.
        next->retain();
        next->autorelease();
    }
    // Let go only after the retain above, as this may be the last other reference. With it empty,
    // onEnter() has nothing left to switch to and a second call returns nullptr.
    waitingScene.reset();
    return next;
}

void LoadingLayer::onEnter() {
    engine::Layer::onEnter();
    if (waitingScene) {
        // The local reference keeps the scene alive across the reset until the director has taken
        // it.
        engine::RefPtr<engine::Scene> next = waitingScene;
        waitingScene.reset();
        engine::Director::getInstance()->replaceScene(next.get());
    }
}

void LoadingLayer::onExit() {
    engine::Layer::onExit();
    // The layer can outlive its exit if something still holds it, so the token alone wouldn't stop
    // a late load from replacing the screen shown by then.
    left = true;
}

// Looks at direct children only, which is where the two create functions put the layer; a null
// scene gives nullptr.
LoadingLayer* LoadingLayer::fromScene(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<LoadingLayer*>(child)) return layer;
    return nullptr;
}
