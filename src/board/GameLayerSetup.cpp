/*
 * Builds the playing scene for one level in a fixed order: sprite frames and layout first, then
 * the level's data, the panels, the board cells, and last the update loop and touch input.
 * createScene makes the layer and hands the work to initGame, which calls the other steps in turn.
 * initMatrix splits the level's star matrix into a main grid and a cover grid, and
 * buildBoardPosition turns each position into sprites kept in the shared grids, drawing and scene
 * fields. buildSpawners reads those finished cells, so it must run after initMatrix. A saved
 * snapshot, if given, is restored onto the freshly built board.
 */
#include <algorithm>
#include <array>
#include <cstdio>

#include "board/BoardZOrder.h"
#include "board/GameLayer.h"
#include "fx/StarSprite.h"
#include "core/GlobalConstants.h"
#include "core/GlobalGoalTables.h"
#include "core/GlobalNames.h"
#include "core/GlobalPropTables.h"
#include "core/GlobalStarTables.h"
#include "core/Random.h"
#include "engine/Animation.h"
#include "engine/ActionComposite.h"
#include "engine/Armature.h"
#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "services/MobClickCpp.h"
#include "ui/LanguageSetting.h"

namespace {

const std::string layoutName = "GameLayer.csb";
const std::string layoutAtlas = "GameLayerPlist.plist";
const std::string conditionFont = "condition.fnt";
const std::vector<std::string> frameAtlases = {
    "stars.plist", "fallingAnimation.plist", "explosionAnimation.plist",
    "texts.plist", "uiAnimation.plist",      "trails.plist",
};
const std::vector<std::string> armatureAtlases = {"armatures/stars_scale1/texture.xml",
                                                  "armatures/stars_scale0.2/texture.xml"};

constexpr float halfBoard = StarSprite::BoardWidth / 2;
constexpr float boardCentreHeight = 0.445f;
constexpr float goldenSection = 0.6180339887f;
constexpr float pieceScale = 0.9f;
// These orders count within boardNode: the shaped piece lies lowest, the foreground tile just
// above it, the hidden hatched bird above both, and the goal glow at 150. Changing one can hide a
// sprite behind its neighbour in this list.
constexpr int pieceZOrder = -110;
constexpr int foregroundZOrder = -100;
constexpr int goalEffectZOrder = 150;
constexpr int hatchedBirdZOrder = -10;
constexpr float goalEffectFrameTime = 0.05f;
constexpr float cloudDriftDistance = 960;
constexpr float chickenScale = 1.09f;

// Pads to two digits because the picture names are numbered that way: 3 becomes "03".
std::string twoDigits(int number) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", number);
    return buffer;
}

// The picture of a board piece (0 to 5) on the board or beside it, named once.
const std::string& pieceName(bool onBoard, int piece) {
    // The twelve names are put together on the first call and then handed out by reference, so
    // building a board joins no strings per cell. For example, piece 3 on the board is
    // boardpiecePrefix followed by "03.webp".
    static const auto names = [] {
        std::array<std::array<std::string, 6>, 2> all;
        for (int n = 0; n < 6; ++n) {
            all[0][static_cast<std::size_t>(n)] = GameLayerTables::nostarpiecePrefix + twoDigits(n) + ".webp";
            all[1][static_cast<std::size_t>(n)] = GameLayerTables::boardpiecePrefix + twoDigits(n) + ".webp";
        }
        return all;
    }();
    // A piece number outside 0 to 5 throws here, so a seventh picture needs a larger array and a
    // longer loop above.
    return names[onBoard ? 1 : 0].at(static_cast<std::size_t>(piece));
}

// The board-piece table: corner flags to piece number and rotation.
std::pair<int, int> pieceOfFlags(int flags) {
    // The sixteen keys cover every mix of the four corner flags, 0 to 15, so the lookup cannot
    // fail for a value from determineBoardpiece. Rotating a piece by 90 degrees moves its flag
    // along 8, 4, 2, 1: one rounded corner is piece 1 at 0, 90, 180 or 270.
    static const std::map<int, std::pair<int, int>> pieces = {
        {0, {0, 0}},    {8, {1, 0}},    {4, {1, 90}},   {2, {1, 180}},  {1, {1, 270}},  {9, {2, 0}},
        {12, {2, 90}},  {6, {2, 180}},  {3, {2, 270}},  {13, {3, 0}},   {14, {3, 90}},  {7, {3, 180}},
        {11, {3, 270}}, {15, {4, 0}},   {5, {5, 0}},    {10, {5, 90}},
    };
    return pieces.at(flags);
}

// A hidden goal glow looping its frames from frame `offset`: the scene's frame set, turned.
engine::Sprite* goalEffectSprite(GameLayer& layer, const engine::Vec2& position, int offset) {
    const auto& sequence = AnimationManager::goalStarEffectSequence;
    const int count = static_cast<int>(sequence.size());
    auto* goalEffect = engine::Sprite::create();
    goalEffect->setPosition(position);
    goalEffect->setVisible(false);
    const std::vector<engine::SpriteFrame*>& all = layer.frameSet(AnimationManager::goalStarEffectFormat, sequence);
    std::vector<engine::SpriteFrame*> frames;
    // The shared frame set is only turned when it holds every frame of the sequence, as the offset
    // would otherwise point at the wrong place or past the end. With five frames and offset 2 the
    // order becomes 2, 3, 4, 0, 1. An incomplete set goes to createAnimationFrames instead.
    if (static_cast<int>(all.size()) == count) {
        frames.assign(all.begin() + offset, all.end());
        frames.insert(frames.end(), all.begin(), all.begin() + offset);
    } else {
        frames = AnimationManager::createAnimationFrames(AnimationManager::goalStarEffectFormat, count, offset, sequence);
    }
    // Without frames the sprite is still returned, hidden and without an animation, so the caller
    // can store it like the others.
    if (!frames.empty()) {
        goalEffect->setSpriteFrame(frames.front());
        goalEffect->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, goalEffectFrameTime))));
    }
    return goalEffect;
}

// A label that the layout lacks is skipped. The condition font is set only on request, so other
// labels keep the font the layout gave them.
void setLabelText(engine::Node* root, const std::string& name, const std::string& text, bool conditionStyle) {
    if (auto* label = Utils::require<engine::Label>(root, name)) {
        if (conditionStyle) label->setBMFontFilePath(conditionFont);
        label->setString(text);
    }
}

}  // namespace

engine::Result<engine::Scene*> GameLayer::createScene(int level, int background, const LevelSnapshot* resume) {
    auto* layer = engine::createAutoreleased<GameLayer>();
    engine::Status built = layer->initGame(level, background, resume);
    // The scene is made only after initGame has succeeded, so a failure hands back its error and
    // no half-filled scene.
    if (!built) return engine::Error{built.error()};
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// Only a level that fails to load makes this return an error. A missing atlas is reported and
// setup goes on, and named nodes are tested for null before use, so a layout without one of them
// loses just that element.
engine::Status GameLayer::initGame(int level, int backgroundIndex, const LevelSnapshot* resume) {
    background = backgroundIndex;
    SFX::enableBGM(0);
    scene.winSize = engine::Director::getInstance()->getWinSize();
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The layout's own pictures come before the layout that shows them.
    if (engine::Status loaded = frames->addSpriteFramesWithFile(layoutAtlas); !loaded) {
        engine::AssetReport::missing(loaded.error());
    }
    scene.rootNode = engine::LayoutLoader::createNode(layoutName);
    addChild(scene.rootNode);
    // Board sprites are later created by frame name, so these atlases are loaded well before
    // initMatrix runs.
    for (const std::string& atlas : frameAtlases) {
        if (engine::Status loaded = frames->addSpriteFramesWithFile(atlas); !loaded) {
            engine::AssetReport::missing(loaded.error());
        }
    }
    for (const std::string& atlas : armatureAtlases) {
        if (engine::Status loaded = frames->addSpriteFramesWithFile(atlas); !loaded) {
            engine::AssetReport::missing(loaded.error());
        }
    }

    scene.boardNode = engine::Node::create();
    scene.effectNode = engine::Node::create();
    scene.upperEffectNode = engine::Node::create();
    scene.lowerNode = engine::Node::create();
    scene.bannerNode = engine::Node::create();
    // The numbers decide what covers what, not the order of the calls: lowerNode at 5 lies under
    // the board at 10, then come the two effect layers at 30 and 40, and the banner at 50 on top.
    scene.rootNode->addChild(scene.boardNode, 10);
    scene.rootNode->addChild(scene.effectNode, 30);
    scene.rootNode->addChild(scene.upperEffectNode, 40);
    scene.rootNode->addChild(scene.lowerNode, 5);
    scene.rootNode->addChild(scene.bannerNode, 50);
    if (isEnglish()) {
        for (const auto& [name, image] : {std::pair{"levelNumLabel", "LevelInfoPanel/guanqiaEN.webp"},
                                          std::pair{"stepsLabel", "LevelInfoPanel/bushuEN.webp"},
                                          std::pair{"timerLabel", "LevelInfoPanel/shijianEN.webp"}}) {
            if (auto* label = Utils::require<engine::ImageView>(scene.rootNode, name)) label->loadTexture(image);
        }
    }

    grids.boardMode = 0;
    progress.levelId = level;
    turn.stepCount = 0;
    // These are starting values that the level's conditions replace further down. A level with
    // neither a step nor a time condition keeps the 999 steps and the random time. The random
    // number is drawn for every level, even where a limit then overwrites it.
    progress.stepsLeft = 999;
    progress.score = 0;
    // A level without a limit plays against a random clock.
    progress.timeLeft = static_cast<float>(Utils::randInt(120, 420));

    if (engine::Node* top = topPanel()) {
        top->setLocalZOrder(25);
        top->setPositionY(scene.winSize.height);
    }
    if (engine::Node* bottom = bottomPanel()) bottom->setPositionY(0);
    // This point is at 0.618 of the window height, while initMatrix centres the cells at 0.445. In
    // a window 1000 high that is 618 against 445, so the two must not be swapped for each other.
    scene.boardCenter = {scene.winSize.width * 0.5f, scene.winSize.height * goldenSection};

    if (engine::Node* backgroundNode = Utils::require(scene.rootNode, "backgroundNode")) {
        // The index is limited to 0 to 4 for the lookup, so 7 shows picture 4 and -1 shows picture
        // 0. The background field above keeps the number as it was passed in.
        const auto index = static_cast<std::size_t>(std::clamp(backgroundIndex, 0, 4));
        backgroundNode->addChild(engine::Sprite::create(Global::backgroundImage[index]));
        // The picture is as tall as the tallest window; centred, it covers every shape.
        backgroundNode->setPosition(scene.winSize.width / 2, scene.winSize.height / 2);
    }
    if (engine::Node* clouds = Utils::require(scene.rootNode, "clouds")) {
        AnimationManager::runCloudAnimation(clouds, cloudDriftDistance);
    }

    levelManager = LevelManager::create(LoadMode::Local);
    // Everything below reads from levelManager, so a failed load stops here, before the board, the
    // update loop and the touch listener exist.
    if (engine::Status loaded = levelManager->loadLevel(level); !loaded) return loaded;

    for (const auto& [prop, prefix] : Global::PropNamePrefix) {
        props.itemCounts[prop] = UserZindo::inst()->countItem(prop);
        setLabelText(scene.rootNode, prefix + "Number", std::to_string(props.itemCounts[prop]), true);
    }

    scene.conditionLabel = Utils::require<engine::Label>(scene.rootNode, "conditionNumber");
    if (scene.conditionLabel) scene.conditionLabel->setBMFontFilePath(conditionFont);
    const auto conditions = levelManager->getConditions();
    engine::Node* timerLabel = Utils::require(scene.rootNode, "timerLabel");
    engine::Node* stepsLabel = Utils::require(scene.rootNode, "stepsLabel");
    // The limit that is not in play is set to -1. If a level has both conditions, the time branch
    // runs second and wins: 20 steps and 60 seconds end up as conditionType Time, timeLeft 60 and
    // stepsLeft -1.
    if (auto steps = conditions.find(ConditionType::Steps); steps != conditions.end()) {
        if (timerLabel) timerLabel->setVisible(false);
        if (stepsLabel) stepsLabel->setVisible(true);
        progress.stepsLeft = steps->second;
        if (scene.conditionLabel) scene.conditionLabel->setString(std::to_string(progress.stepsLeft));
        progress.conditionType = ConditionType::Steps;
        progress.timeLeft = -1;
    }
    if (auto time = conditions.find(ConditionType::Time); time != conditions.end()) {
        if (timerLabel) timerLabel->setVisible(true);
        if (stepsLabel) stepsLabel->setVisible(false);
        progress.timeLeft = static_cast<float>(time->second);
        progress.lastWholeSecond = time->second;
        displayTime(progress.timeLeft);
        progress.conditionType = ConditionType::Time;
        progress.stepsLeft = -1;
    }

    progress.starThresholds = levelManager->getStarCriteria();
    scene.starBars.clear();
    for (int i = 1; i <= 3; ++i) {
        auto* bar = Utils::require<engine::LoadingBar>(scene.rootNode, "starBar" + std::to_string(i));
        if (bar) bar->setPercent(0);
        // A missing bar is stored as null rather than left out, so index 0 to 2 still means
        // starBar1 to starBar3. Readers of the list have to test each entry.
        scene.starBars.push_back(bar);
    }

    buildGoalPanel();

    initAchievementStatsIngame();
    const auto generatable = levelManager->getIsColorGeneratable();
    // Counts the colours marked true, not the length of the list: true, true, false, true gives 3.
    grids.numColors = static_cast<int>(std::count(generatable.begin(), generatable.end(), true));

    // initMatrix passes its constraints and both grids to this object, so it has to exist before
    // that call.
    behaviorManager = std::make_unique<StarBehaviorManager>();
    updateGoalsUI();
    scene.scoreLabel = Utils::require<engine::Label>(scene.rootNode, "totalScore");
    if (scene.scoreLabel) {
        scene.scoreLabel->setBMFontFilePath(conditionFont);
        scene.scoreLabel->setString(std::to_string(progress.score));
    }
    char levelText[16];
    // Pads the number to at least three digits, so level 7 reads "007" and level 1234 is still
    // shown whole.
    std::snprintf(levelText, sizeof levelText, "%03d", level);
    setLabelText(scene.rootNode, "levelNumText", levelText, false);

    initMatrix();
    buildSpawners();
    grids.refillColumnData.assign(9, 0);
    // The snapshot needs the cells and spawners in place, so it comes after both builders. A
    // resumed level connects the pause button here and does not go through gameGoals, which only a
    // fresh start calls.
    if (resume) {
        connectPauseButton();
        restoreSnapshot(*resume);
    } else {
        gameGoals();
    }
    scheduleUpdate();
    startPresentation();

    // The listener is added last, once the grids are filled, so a touch cannot reach a board that
    // is still being built. It is tied to this layer, which its callbacks capture.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    MobClickCpp::startLevel(std::to_string(level));
    progress.continuedByVideo = false;
    return engine::success();
}

bool GameLayer::isEnglish() { return LanguageSetting::profile().getLanguage() == LanguageSetting::English; }

// Splits the level's matrix into two layers, works out where the board sits in the window, and
// then builds it cell by cell. The main grid holds what lies on the board and the cover grid holds
// special types that lie over an ordinary star.
void GameLayer::initMatrix() {
    const Grid2D<StarType> matrix = levelManager->getMatrix();
    Grid2D<StarType> main = matrix;
    Grid2D<StarType> over(matrix.getWidth(), matrix.getHeight(), StarType::None);
    // Both ranges start inverted so that the first real cell sets them. Holes are skipped below
    // and do not widen the box.
    int minRow = 9, maxRow = 0, minCol = 9, maxCol = 0;
    grids.woodSwitchesPossible = false;
    for (int row = 0; row < matrix.getHeight(); ++row) {
        for (int col = 0; col < matrix.getWidth(); ++col) {
            const StarType type = matrix(row, col);
            if (type == StarType::WoodBird || type == StarType::Owl) grids.woodSwitchesPossible = true;
            // A special type becomes a cover with a Normal star beneath it. Any other cell gets an
            // Empty cover, and a hole stays None in both grids. The lookup throws for a type
            // without an entry, so a new StarType must be added to that table first.
            if (Global::isSpeicalStar.at(type)) {
                main(row, col) = StarType::Normal;
                over(row, col) = type;
            } else {
                over(row, col) = type == StarType::None ? StarType::None : StarType::Empty;
            }
            if (type == StarType::None) continue;
            minRow = std::min(minRow, row);
            maxRow = std::max(maxRow, row);
            minCol = std::min(minCol, col);
            maxCol = std::max(maxCol, col);
        }
    }

    // The centre of the bounding box of the board cells lands at (0.5, 0.445) of the window.
    const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
    const float cx = static_cast<float>(minCol + maxCol) / 2;
    const float cy = static_cast<float>(minRow + maxRow) / 2;
    // The shift is measured from column 4 and row 4, the middle of a nine by nine board. Cells in
    // columns 0 to 6 have centre 3, so the board moves right by one cell width; columns 1 to 8
    // have centre 4.5 and move it left by half a cell.
    scene.boardOriginX = scene.winSize.width * 0.5f - halfBoard + w * (4 - cx);
    scene.boardOriginY = scene.winSize.height * boardCentreHeight - halfBoard + w * (4 - cy);

    behaviorManager->initConstraints(levelManager->getConstraints(), main, over);

    const Grid2D<std::vector<int>> params = levelManager->getMatrixParams();
    for (int row = 0; row < main.getHeight(); ++row) {
        for (int col = 0; col < main.getWidth(); ++col) buildBoardPosition(row, col, main, over, params);
    }
    // The board enters as one, for as long as a cell takes to drop into place.
    ++effects.boardEntryAnims;
    runAfter(AnimationManager::dropStarDuration, [this] { --effects.boardEntryAnims; });
}

// Creates what belongs to one position: the shaped background piece, the tile and effect sprites,
// glue and cloud, and the star and its cover. Holes also get a piece, since the board's inner
// corners are drawn there.
void GameLayer::buildBoardPosition(int row, int col, const Grid2D<StarType>& main, const Grid2D<StarType>& over,
                                   const Grid2D<std::vector<int>>& params) {
    const auto [piece, rotation] = determineBoardpiece(row, col, main);
    const engine::Vec2 position = positionOfItem(row, col);
    const bool onBoard = main(row, col) != StarType::None;
    // With instant effects nothing hidden is ever shown, nor any drop seen.
    const bool unseen = AnimationManager::effectsUnseen();
    auto* pieceSprite = engine::Sprite::createWithSpriteFrameName(pieceName(onBoard, piece));
    if (onBoard) {
        auto* foreground = engine::Sprite::createWithSpriteFrameName(boardForeground);
        foreground->setPosition(position);
        foreground->setScale(pieceScale);
        scene.boardNode->addChild(foreground, foregroundZOrder);
        drawing.foregroundSprites(row, col) = foreground;

        // The explosion tile and the goal glow stay hidden until an effect
        // shows them, which with instant effects never happens: there they are
        // not made, but the glow's random first frame is still drawn, so the
        // level's random numbers run the same either way.
        const int offset = Utils::randInt(0, static_cast<int>(AnimationManager::goalStarEffectSequence.size()) - 1);
        if (!unseen) {
            auto* cellSprite = engine::Sprite::create();
            cellSprite->setPosition(position);
            cellSprite->setVisible(false);
            scene.effectNode->addChild(cellSprite);
            drawing.cellSprites(row, col) = cellSprite;
            engine::Sprite* goalEffect = goalEffectSprite(*this, position, offset);
            scene.boardNode->addChild(goalEffect, goalEffectZOrder);
            drawing.goalEffectSprites(row, col) = goalEffect;
        }

        // initMatrix has already searched the whole matrix, so either every cell on the board gets
        // a wood effect or none does. Unlike the tile and glow above, these are made with instant
        // effects too.
        if (grids.woodSwitchesPossible) {
            auto* wood = engine::Armature::create(Global::woodEffectArmName);
            wood->setPosition(position + Global::woodEffectPosOffset);
            wood->setVisible(false);
            wood->getAnimation()->setSpeedScale(Global::woodSwitchTimescale);
            scene.effectNode->addChild(wood);
            drawing.woodEffects(row, col) = wood;
        }
    }
    pieceSprite->setRotation(static_cast<float>(rotation));
    pieceSprite->setPosition(position);
    pieceSprite->setScale(pieceScale);
    scene.boardNode->addChild(pieceSprite, pieceZOrder);

    const Grid2D<int> glue = levelManager->getHasGlue();
    const Grid2D<int> cloud = levelManager->getHasCloud();
    if (glue(row, col)) {
        auto* sprite = engine::Sprite::createWithSpriteFrameName(Global::glueName);
        sprite->setPosition(position);
        sprite->setScale(Global::glueScale);
        scene.boardNode->addChild(sprite, BoardZOrder::glue);
        drawing.glueSprites(row, col) = sprite;
    }
    if (cloud(row, col)) {
        auto* sprite = engine::Sprite::createWithSpriteFrameName(Global::starCloudName);
        sprite->setPosition(position);
        sprite->setScale(Global::starCloudScale);
        scene.boardNode->addChild(sprite, BoardZOrder::cloud);
        drawing.cloudSprites(row, col) = sprite;
    }

    // The level's parameters belong to the cover block where there is one.
    if (over(row, col) == StarType::Empty) {
        createStar(row, col, main(row, col), false, params(row, col));
        createStar(row, col, StarType::Empty, true, {});
    } else {
        createStar(row, col, main(row, col), false, {});
        createStar(row, col, over(row, col), true, params(row, col));
        if (over(row, col) == StarType::FeatherCrown) {
            auto* effect = engine::Armature::create(Global::featherCrownEffectsArmName);
            effect->setPosition(Global::featherCrownPosOffset);
            effect->setVisible(false);
            grids.overlay(row, col)->addChild(effect);
            // The key counts nine cells to a row, so row 2, column 5 is stored under 23. The
            // effect itself hangs on the cover sprite and moves with it.
            drawing.featherCrownEffects[row * 9 + col] = effect;
        }
    }

    // Holes and empty cells show nothing, so only the others are seen to drop in;
    // a cloud drops with its cell, so the bird under it is never seen.
    for (StarSprite* cell : {grids.board(row, col), grids.overlay(row, col)}) {
        const StarType type = cell->getStarType();
        if (type == StarType::None || type == StarType::Empty || unseen) continue;
        AnimationManager::dropStar(cell, position);
    }
    if (engine::Sprite* cloudSprite = drawing.cloudSprites(row, col); cloudSprite && !unseen) {
        AnimationManager::dropStar(cloudSprite, position);
    }

    // This has to follow createStar, which puts the star into the board grid. The glued star is
    // the same object in both grids, and is marked so that it does not fall.
    if (glue(row, col)) {
        grids.gluedStars(row, col) = grids.board(row, col);
        grids.board(row, col)->setIsDroppable(false);
    }
}

// Creates one star, stores it in the cover or the main grid and adds it to boardNode at the
// matching order. It replaces the grid entry without looking at what was there.
void GameLayer::createStar(int row, int col, StarType type, bool toOverlay, const std::vector<int>& params) {
    StarSprite* cell = StarSprite::create(row, col, StarSprite::BoardWidth, type, levelManager->getDroprates(), params);
    cell->shareArmaturePool(drawing.cellArmaturePool);
    cell->setPosition(positionOfItem(row, col));
    if (toOverlay) {
        grids.overlay(row, col) = cell;
        scene.boardNode->addChild(cell, BoardZOrder::cover);
    } else {
        grids.board(row, col) = cell;
        scene.boardNode->addChild(cell, type == StarType::Grass ? BoardZOrder::grass : BoardZOrder::cell);
    }
    if (type == StarType::Hatchery) {
        const auto& birds = Global::starImages.at(StarType::Normal);
        const int colour = cell->getColorIndex();
        // The hidden bird is made only when the hatchery's colour has a picture; an index below 0
        // or past the list adds none. Its name carries row and column, so it can be found again
        // without a field of its own.
        if (colour >= 0 && colour < static_cast<int>(birds.size())) {
            auto* hatched = engine::Sprite::createWithSpriteFrameName(birds[static_cast<std::size_t>(colour)]);
            hatched->setPosition(positionOfItem(row, col));
            hatched->setVisible(false);
            char name[32];
            std::snprintf(name, sizeof name, AnimationManager::hatcherySpriteNameFormat.c_str(), row, col);
            hatched->setName(name);
            scene.boardNode->addChild(hatched, hatchedBirdZOrder);
        }
    }
}

// Picks the picture and rotation for a position from its eight neighbours. Each neighbour that is
// part of the board sets one bit, from 128 at row - 1, col - 1 down to 1 at row + 1, col + 1.
// Higher rows lie higher on the screen, so bit 2 is the cell above.
std::pair<int, int> GameLayer::determineBoardpiece(int row, int col, const Grid2D<StarType>& grid) {
    static const std::array<std::pair<int, int>, 8> around = {{
        {-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1},
    }};
    int mask = 0;
    int bit = 128;
    for (const auto& [dr, dc] : around) {
        // Positions outside the grid count as holes, so cells on the rim get their outer corners.
        if (grid.contains(row + dr, col + dc) && grid(row + dr, col + dc) != StarType::None) mask |= bit;
        bit >>= 1;
    }
    const auto none = [mask](std::initializer_list<int> bits) {
        return std::none_of(bits.begin(), bits.end(), [mask](int b) { return mask & b; });
    };
    const auto both = [mask](int a, int b) { return (mask & a) && (mask & b); };
    int flags = 0;
    if (grid(row, col) != StarType::None) {
        // On the board, a corner is flagged when both sides next to it and the diagonal are free.
        // Row 0, column 0 of a full board has mask 8 + 2 + 1 = 11, so only flag 2 is set, giving
        // piece 1 turned by 180. A lone cell has mask 0, flags 15 and piece 4.
        if (none({8, 2, 1})) flags |= 8;
        if (none({64, 32, 8})) flags |= 4;
        if (none({128, 64, 16})) flags |= 2;
        if (none({16, 4, 2})) flags |= 1;
    } else {
        // In a hole, a corner is flagged when both sides next to it are board cells, whatever the
        // diagonal is. Neighbours to the right and above give mask 10 and flag 8, which is piece 1
        // unturned. A diagonal neighbour alone flags nothing.
        if (both(8, 2)) flags |= 8;
        if (both(64, 8)) flags |= 4;
        if (both(64, 16)) flags |= 2;
        if (both(16, 2)) flags |= 1;
    }
    return pieceOfFlags(flags);
}

// Finds the topmost cell of each spawner column, records its row and puts an arrow above it.
// Columns without a spawner keep -1.
void GameLayer::buildSpawners() {
    const std::vector<bool> spawners = levelManager->getHasSpawner();
    const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
    grids.spawnerRows.assign(9, -1);
    bool anySpawner = false;
    for (int col = 0; col < 9; ++col) {
        if (!spawners[static_cast<std::size_t>(col)]) continue;
        anySpawner = true;
        int top = -1;
        // The search runs down from row 8, the top of the board, so holes above the first real
        // cell are passed over. A column with holes in rows 8 and 7 and a cell in row 6 gets 6.
        for (int row = 8; row >= 0; --row) {
            if (grids.board(row, col)->getStarType() != StarType::None) {
                top = row;
                break;
            }
        }
        grids.spawnerRows[static_cast<std::size_t>(col)] = top;
        const engine::Vec2 above = positionOfItem(top, col);
        auto* base = engine::Sprite::createWithSpriteFrameName("jiantou002.webp");
        // Offsets are taken from the cell's centre, so half a cell width reaches its upper edge.
        // With a width of 60 the base sits 33 and the arrow 50 above the centre.
        base->setPosition(above + engine::Vec2{0, w / 2 + 3});
        base->setScaleX(0.92f);
        scene.boardNode->addChild(base);
        auto* arrow = engine::Sprite::createWithSpriteFrameName("jiantou001.webp");
        arrow->setPosition(above + engine::Vec2{0, w / 2 + 20});
        AnimationManager::applyHover(arrow, HoverMode::Down, 5, 0.8f);
        scene.boardNode->addChild(arrow);
    }
    // Mode 1 is set only when no column has a spawner; otherwise the 0 from initGame stays.
    if (!anySpawner) grids.boardMode = 1;
}

void GameLayer::startPresentation() {
    const std::array<const std::string*, 3> spawners = {&AnimationManager::leafSpawner1, &AnimationManager::leafSpawner2,
                                                        &AnimationManager::leafSpawner3};
    for (std::size_t i = 0; i < spawners.size(); ++i) {
        // These grass stars belong to no board position, hence row and column -1. They are hidden,
        // hang on layout nodes instead of boardNode, and are reached through leafEmitters rather
        // than the grids.
        StarSprite* grass = StarSprite::create(-1, -1, StarSprite::BoardWidth, StarType::Grass,
                                               levelManager->getDroprates(), {});
        grass->setVisible(false);
        if (engine::Node* spawner = Utils::require(scene.rootNode, *spawners[i])) spawner->addChild(grass);
        drawing.leafEmitters[i] = grass;
    }
    for (const auto& [nodeName, armatureName] :
         {std::pair{"chickenNodeOne", Global::chickenOneArmName}, std::pair{"chickenNodeTwo", Global::chickenTwoArmName}}) {
        // The layout only supplies empty holders; the moving figures are created here and take
        // their position from the holder.
        if (engine::Node* holder = Utils::require(scene.rootNode, nodeName)) {
            auto* chicken = engine::Armature::create(armatureName);
            chicken->setScale(chickenScale);
            holder->addChild(chicken);
        }
    }
    for (const char* name : {"swingNode", "ropeLeft", "ropeRight"}) {
        if (engine::Node* node = Utils::require(scene.rootNode, name))
            AnimationManager::runSwingAnimationInOut(node, 2, 3);
    }
}
