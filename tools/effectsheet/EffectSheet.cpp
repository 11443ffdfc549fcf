// Draws the effect builders, each at three moments, into one contact sheet:
//   pindora-effectsheet OUT.png [WORD...]
// (with words, only the effects whose names contain one of them).
// Every picture comes from the real builders on real board cells, drawn by
// the game's own renderer, so the sheet shows what a player sees.
#include <SDL.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameRun.h"
#include "core/Enums.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"
#include "ui/VictoryScore.h"

namespace {

// Pixel size of the offscreen canvas, which holds one full frame of the stage; only a square cut
// from its middle reaches the sheet.
constexpr int kCanvasWidth = 540, kCanvasHeight = 960;
constexpr float kTile = 480;  // design units of the stage shown in each picture
// The board is nine cells wide, so this is the side of one cell in design units, and the 3x3 patch
// is spaced by it.
constexpr float kCell = StarSprite::BoardWidth / 9;
constexpr float kFrame = 1.0f / 60;
constexpr int kColumns = 2;  // effects side by side, each three pictures wide
constexpr int kGap = 6;

// Loaded again for every effect, since each one gets a new director. An atlas that cannot be
// loaded ends the whole run, even if the chosen effect would not use it.
const std::vector<std::string> kAtlases = {
    "stars.plist",       "fallingAnimation.plist", "explosionAnimation.plist", "texts.plist",
    "uiAnimation.plist", "trails.plist",           "GameLayerPlist.plist",     "armatures/stars_scale1/texture.xml",
    "armatures/stars_scale0.2/texture.xml", "map1.plist", "map2.plist", "map3.plist", "map4.plist", "map5.plist"};

// A patch of the board: 3x3 cells round the stage's centre, and the layer effects go on.
struct Stage {
    // Plain pointers to nodes in this scene's tree. They belong to one effect's run: main resets
    // the director and builds another stage before the next effect.
    engine::Scene* scene = nullptr;
    engine::Vec2 centre;
    std::array<StarSprite*, 9> cells{};  // row-major from the bottom left
    engine::Node* effects = nullptr;
    // Some builders are handed the address of this counter and may use it while the animation
    // runs. The lambdas therefore take the stage by reference, and main keeps it alive until the
    // last picture is taken.
    int counter = 1;

    engine::Vec2 at(int i) const { return cells[static_cast<std::size_t>(i)]->getPosition(); }
    StarSprite* cell(int i) const { return cells[static_cast<std::size_t>(i)]; }
};

// One row of the sheet's table. The name is both the text that command-line words are matched
// against and the first picture's caption. The moments are seconds since start and must rise,
// because main only steps time forward: an earlier second moment would just repeat the first
// picture.
struct Effect {
    std::string name;
    std::array<float, 3> moments;
    std::function<void(Stage&)> start;
};

// Places a cell by its row-major index: 5 is row 1, column 2, so it sits one cell to the right of
// the centre. A negative colour leaves the parameter list empty. The backing sprite is a sibling
// rather than a child, so moving, scaling or hiding the cell leaves the backing in place.
StarSprite* addCell(Stage& s, int index, StarType type, int colour) {
    const std::vector<int> rates = {20, 40, 60, 80, 100};
    std::vector<int> params;
    if (colour >= 0) params.push_back(StarSprite::colorIndexToColorParam(colour));
    auto* cell = StarSprite::create(index / 3, index % 3, StarSprite::BoardWidth, type, rates, params);
    cell->setPosition(s.centre + engine::Vec2{(index % 3 - 1) * kCell, (index / 3 - 1) * kCell});
    auto* piece = engine::Sprite::createWithSpriteFrameName("di00.webp");
    piece->setPosition(cell->getPosition());
    piece->setScale(0.9f);
    s.scene->addChild(piece, 1);
    s.scene->addChild(cell, 2);
    return cell;
}

// Needs the atlases loaded and the frame size set, because it asks for a sprite frame by name and
// centres everything on the visible size. Depths are background 0, backing 1, cells 2 and effects
// 5.
Stage buildStage() {
    Stage s;
    s.scene = engine::Scene::create();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    s.centre = {size.width / 2, size.height / 2};
    s.scene->addChild(engine::LayerColor::create({40, 72, 120, 255}, size.width, size.height), 0);
    // Read from the bottom left: the bottom row is 2, 1, 2, the middle row 1, 0, 3 and the top row
    // 4, 2, 1.
    static const int colours[] = {2, 1, 2, 1, 0, 3, 4, 2, 1};
    for (int i = 0; i < 9; ++i) s.cells[static_cast<std::size_t>(i)] = addCell(s, i, StarType::Normal, colours[i]);
    s.effects = engine::Node::create();
    s.scene->addChild(s.effects, 5);
    engine::Director::getInstance()->runWithScene(s.scene);
    // A step of zero time with the scene running, so the director has processed it once before the
    // effect starts and no animation time is used up.
    engine::Director::getInstance()->step(0);
    return s;
}

// The same sequence supplies both the frame count and the frame order, so the two cannot disagree.
std::vector<engine::SpriteFrame*> explosionFrames() {
    const auto& sequence = AnimationManager::explosionAnimationSequence;
    return AnimationManager::createAnimationFrames(AnimationManager::explosionFormat[0],
                                                   static_cast<int>(sequence.size()), 0, sequence);
}

// Builds the table in the order the sheet shows it. The start functions run later, one per stage.
// Some builders attach their own actions, while others, such as highlightStar and goalFlight,
// return an action that the entry has to run itself.
std::vector<Effect> effects() {
    using AM = AnimationManager;
    return {
        {"explodeStar + source burst", {0.05f, 0.2f, 0.45f},
         [](Stage& s) {
             // The centre cell and its four direct neighbours, a plus shape. Only the centre
             // passes true for the i == 4 argument.
             for (int i : {1, 3, 4, 5, 7}) {
                 auto* tile = engine::Sprite::create();
                 tile->setPosition(s.at(i));
                 tile->setVisible(false);
                 s.effects->addChild(tile);
                 AM::explodeStar(tile, explosionFrames(), 0);
                 // The level empties each cell when its shrink ends.
                 StarSprite* cell = s.cell(i);
                 // The builder may return null, and then there is no shrink to run. The hide below
                 // is a separate action on the same cell, so the cell disappears after
                 // shakeExplodeDuration in either case.
                 if (auto* shrink = AM::generateShakeExplodeSequence(cell, 1, i == 4, s.effects, 1))
                     cell->runAction(shrink);
                 cell->runAction(engine::Sequence::create(engine::DelayTime::create(AM::shakeExplodeDuration),
                                                          engine::Hide::create()));
             }
         }},
        {"explodeCurrentStar: pieces, strength 3", {0.1f, 0.35f, 0.7f},
         [](Stage& s) { AM::explodeCurrentStar(s.at(4), s.cell(4), s.effects, 3); }},
        {"explodeCurrentStar: leaves (grass emitter)", {0.2f, 0.6f, 1.1f},
         [](Stage& s) {
             // A hidden stand-alone cell outside the 3x3 patch, one cell above the top middle. It
             // is there to give the builder a Grass source and a position without showing up in
             // the picture.
             auto* emitter = StarSprite::create(-1, -1, StarSprite::BoardWidth, StarType::Grass, {}, {});
             emitter->setVisible(false);
             emitter->setPosition(s.at(7) + engine::Vec2{0, kCell});
             s.scene->addChild(emitter);
             AM::explodeCurrentStar(emitter->getPosition(), emitter, s.effects, 1);
         }},
        {"explodeChain: links and orbs", {0.04f, 0.12f, 0.22f},
         [](Stage& s) { AM::explodeChain({s.cell(0), s.cell(4), s.cell(8), s.cell(2), s.cell(6)}, s.effects); }},
        {"dropBonusBomb: bombs with streaks", {0.25f, 0.55f, 0.85f},
         [](Stage& s) {
             // The bombs start 200 left and 230 up from the centre. A picture reaches 240 each
             // way, so the starting point is still in view.
             AM::dropBonusBomb(s.centre + engine::Vec2{-200, 230}, {s.cell(0), s.cell(4), s.cell(8)}, s.effects);
         }},
        {"switchColor: shuaxin swirl", {0.1f, 0.25f, 0.45f},
         [](Stage& s) { AM::switchColor(s.cell(4), 4, s.effects, &s.counter); }},
        {"randomColor: flicker through colours", {0.04f, 0.1f, 0.3f},
         [](Stage& s) {
             for (int i = 0; i < 9; ++i) AM::randomColor(s.cell(i), {20, 40, 60, 80, 100}, 0.02f * i, &s.counter);
         }},
        {"runHatcheryAnimation: egg launched, hatching", {0.2f, 0.45f, 0.85f},
         [](Stage& s) {
             // The cell has to become a hatchery before the animation runs. Its colour index 3
             // matches the 3 passed to the builder.
             s.cell(0)->transformStar(StarType::Hatchery, {}, {StarSprite::colorIndexToColorParam(3)});
             const engine::Vec2 target = s.at(8);
             AM::runHatcheryAnimation(s.cell(0), 0, 3, &target, [] {}, s.effects);
         }},
        {"runStarIdleAnimation: stretched hop", {0.06f, 0.2f, 0.36f},
         [](Stage& s) {
             for (int i : {3, 4, 5}) AM::runStarIdleAnimation(s.cell(i));
         }},
        {"highlightStarWithSkew: hint sway", {0.15f, 0.45f, 0.62f},
         [](Stage& s) {
             for (int i : {3, 4}) s.cell(i)->runAction(AM::highlightStarWithSkew(s.cell(i)));
         }},
        {"highlightStar: pulse", {0.1f, 0.3f, 0.55f},
         [](Stage& s) { s.cell(4)->runAction(AM::highlightStar(s.cell(4), false)); }},
        {"emergeStar", {0.15f, 0.4f, 0.68f},
         [](Stage& s) { AM::emergeStar(s.cell(4), s.at(4), &s.counter, s.effects); }},
        {"explodeColumn: wind", {0.1f, 0.25f, 0.4f},
         [](Stage& s) { AM::explodeColumn(s.at(4), 0.5f, s.effects); }},
        {"explodeOne: hammer", {0.25f, 0.55f, 0.9f},
         [](Stage& s) { AM::explodeOne(s.at(4), s.effects, [] {}); }},
        {"flyRainbowTrail", {0.1f, 0.3f, 0.55f},
         [](Stage& s) { AM::flyRainbowTrail(s.at(4), {s.at(0), s.at(2), s.at(6), s.at(8)}, s.effects); }},
        {"flyScoreParticles", {0.08f, 0.2f, 0.32f},
         [](Stage& s) {
             // Static because the builder receives their addresses and the particles are still
             // flying after this function returns; locals would be gone by then.
             static int score = 0, pending = 100;
             AM::flyScoreParticles(s.cell(1), s.centre + engine::Vec2{150, 220}, 6, s.effects, &score, &pending, 5, 0);
         }},
        {"showComboText", {0.1f, 0.5f, 1.1f},
         [](Stage& s) { AM::showComboText(s.effects, s.centre, 7); }},
        {"bonusTime banner", {0.15f, 0.6f, 1.1f},
         [](Stage& s) { AM::bonusTime(s.effects, s.centre); }},
        {"goalFlight", {0.2f, 0.45f, 0.7f},
         [](Stage& s) {
             auto* goal = engine::Sprite::createWithSpriteFrameName("yellow.webp");
             goal->setPosition(s.at(0));
             s.effects->addChild(goal);
             goal->runAction(AM::goalFlight(s.at(0), s.centre + engine::Vec2{160, 200}, 0.6f));
         }},
        {"runGoalCompleteAnimation: 1/15 s glow", {0.05f, 0.12f, 0.2f},
         [](Stage& s) {
             auto* goal = engine::Sprite::createWithSpriteFrameName("complete_yellow.webp");
             goal->setPosition(s.centre);
             goal->setScale(1.5f);
             s.effects->addChild(goal);
             AM::runGoalCompleteAnimation(goal);
         }},
        {"showLossBanner", {0.15f, 0.6f, 1.6f},
         [](Stage& s) { AM::showLossBanner(s.effects, s.centre, true); }},
        {"victory sparkles (VictoryScore)", {0.5f, 1.0f, 1.6f},
         [](Stage& s) {
             auto* banner = VictoryScore::create(12345, 999, true, false, {});
             banner->setPosition(s.centre);
             banner->setScale(0.6f);
             s.effects->addChild(banner);
         }},
        {"runMapAnimation: forest birds", {0.1f, 0.5f, 0.9f},
         [](Stage& s) {
             auto* root = engine::Node::create();
             root->setPosition(s.centre);
             // Three birds side by side at -140, 0 and 140, with the middle one raised by 60. They
             // hang under one root because the builder takes the parent node.
             for (int i = 0; i < 3; ++i) {
                 auto* bird = engine::Sprite::create();
                 bird->setPosition((i - 1) * 140.0f, (i % 2) * 60.0f);
                 bird->setScale(1.2f);
                 root->addChild(bird);
             }
             s.effects->addChild(root);
             AM::runMapAnimation(root, 2);
         }},
        {"toggleMapScroll: a milestone's scroll unrolls", {0.05f, 0.15f, 0.4f},
         [](Stage& s) {
             auto* button = engine::Node::create();
             button->setPosition(s.centre);
             // Both scrolls are added under the names AnimationManager defines, each with its
             // matching picture.
             for (const std::string* name : {&AM::mapScrollName, &AM::mapScrollUnlockedName}) {
                 auto* scroll = engine::Sprite::create(*name == AM::mapScrollName ? "scroll/scroll.webp"
                                                                                  : "scroll/scrollUnlocked.webp");
                 scroll->setName(*name);
                 scroll->setScale(1.6f);
                 button->addChild(scroll);
             }
             s.effects->addChild(button);
             // Puts the button into the false state first, so that the second call has a change to
             // show.
             AM::toggleMapScroll(button, false, false);
             AM::toggleMapScroll(button, true, true);
         }},
        {"revolveStar", {0.05f, 0.12f, 0.2f},
         [](Stage& s) { AM::revolveStar(s.cell(4), 0.3f); }},
    };
}

// Copies the stage's square round its centre from the canvas into the sheet.
void blitTile(SDL_Surface* canvas, const engine::sdl::Viewport& viewport, const engine::Vec2& centre,
              SDL_Surface* sheet, int x, int y, int tile) {
    // Converts the centre to canvas pixels and cuts a square of tile pixels round it. The blit
    // copies without scaling and takes its size from the source rectangle, so the target supplies
    // only the corner.
    const engine::Vec2 middle = viewport.toPixels(centre);
    SDL_Rect from{static_cast<int>(middle.x) - tile / 2, static_cast<int>(middle.y) - tile / 2, tile, tile};
    SDL_Rect to{x, y, tile, tile};
    SDL_BlitSurface(canvas, &from, sheet, &to);
}

}  // namespace

// Picks the effects, then gives each a fresh director and stage, steps it to its three moments and
// copies a square of every rendered frame into the sheet, which is saved at the end. Returns 2 for
// a missing output path, 1 when setup, an atlas or saving fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pindora-effectsheet OUT.png [WORD...]\n");
        return 2;
    }
    // Tells SDL that this program provides its own entry point; it has to come before SDL is
    // initialised.
    SDL_SetMainReady();
    GameOptions options;
    configureFiles(options);
    auto canvas = engine::sdl::OffscreenCanvas::create(kCanvasWidth, kCanvasHeight);
    auto fonts = engine::sdl::loadFontMap();
    if (!canvas || !fonts) {
        std::fprintf(stderr, "pindora-effectsheet: %s\n", (!canvas ? canvas.error() : fonts.error()).c_str());
        return 1;
    }
    const engine::sdl::Viewport viewport = engine::sdl::computeViewport((*canvas)->pixelSize());
    engine::Director::getInstance()->setFrameSize(viewport.pixels.size);
    // Side of one picture in sheet pixels. At a viewport scale of 0.5 the 480 design units become
    // 240.
    const int tile = static_cast<int>(kTile * viewport.scale);
    const int label = 34;
    std::vector<Effect> list;
    for (Effect& effect : effects()) {
        // With no words everything is wanted; otherwise one matching word is enough. The match is
        // case-sensitive: "goal" finds goalFlight but not runGoalCompleteAnimation.
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || effect.name.find(argv[i]) != std::string::npos;
        if (wanted) list.push_back(std::move(effect));
    }
    // Rounds up, so five effects in two columns take (5 + 1) / 2 = 3 rows. If no name matches,
    // there are zero rows and the sheet is only a strip kGap high.
    const int rows = (static_cast<int>(list.size()) + kColumns - 1) / kColumns;
    const int blockWidth = 3 * tile + 2 * kGap;
    // The width is two blocks plus three margins of 3 * kGap: left, middle and right. These terms
    // must agree with x0 and y0 below, or pictures would run off the sheet.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * blockWidth + (kColumns + 1) * 3 * kGap,
                                                        rows * (tile + label + 2 * kGap) + kGap, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 250, 244, 228));

    // Takes over the fonts, so the map must not be read after this. One renderer serves all
    // effects.
    engine::sdl::FrameRenderer renderer(std::move(*fonts));
    for (std::size_t e = 0; e < list.size(); ++e) {
        const Effect& effect = list[e];
        // Starts every effect from a clean director, so nodes and actions of the previous one
        // cannot appear in its pictures. The frame size goes with the old director and has to be
        // set again before the stage is built.
        engine::Director::resetInstance();
        engine::Director::getInstance()->setFrameSize(viewport.pixels.size);
        // A new director starts with empty caches.
        for (const std::string& atlas : kAtlases) {
            if (engine::Status loaded = engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
                !loaded) {
                std::fprintf(stderr, "pindora-effectsheet: %s (build the artgen-pictures target)\n",
                             loaded.error().c_str());
                return 1;
            }
        }
        Stage stage = buildStage();
        // Effects fill the sheet row by row: e = 3 lands in column 1, row 1.
        const int x0 = 3 * kGap + static_cast<int>(e % kColumns) * (blockWidth + 3 * kGap);
        const int y0 = kGap + static_cast<int>(e / kColumns) * (tile + label + 2 * kGap);
        effect.start(stage);
        float now = 0;
        for (int m = 0; m < 3; ++m) {
            // Stops at the frame nearest to the moment: 0.05 takes three steps, and 0.04 takes
            // two, to about 0.033. The half frame also keeps rounding errors in the running sum
            // from adding a step. Time carries on from one picture to the next.
            while (now + kFrame / 2 < effect.moments[static_cast<std::size_t>(m)]) {
                engine::Director::getInstance()->step(kFrame);
                now += kFrame;
            }
            // The caption is part of the picture, drawn at the top of the stage.
            char caption[128];
            // The first picture shows the effect's name and the time, the other two only the time.
            // A name too long for the array would be cut short, not overrun it.
            std::snprintf(caption, sizeof caption, "%s%s%.2f s", m == 0 ? effect.name.c_str() : "",
                          m == 0 ? "  " : "", static_cast<double>(effect.moments[static_cast<std::size_t>(m)]));
            auto* text = engine::Label::createWithTTF(caption, "HYRunYuanJ.ttf", 26);
            text->setTextColor({255, 255, 255, 255});
            text->enableOutline({20, 30, 60, 255}, 3);
            text->setAnchorPoint({0, 1});
            // The anchor is the label's top left corner, placed 10 units in and 8 down from the
            // corner of the visible square.
            text->setPosition(stage.centre + engine::Vec2{-kTile / 2 + 10, kTile / 2 - 8});
            stage.scene->addChild(text, 50);
            renderer.drawFrame((*canvas)->surface(), *stage.scene, viewport, true);
            // Removed before time moves on, so captions do not pile up in the later pictures.
            text->removeFromParent();
            // Half of the label height stays free above the picture and half below it, which
            // separates the rows.
            blitTile((*canvas)->surface(), viewport, stage.centre, sheet, x0 + m * (tile + kGap), y0 + label / 2, tile);
        }
    }
    // Lets go of the last effect's scene. The sheet holds copied pixels, so it can still be saved.
    engine::Director::resetInstance();
    engine::Status saved = engine::sdl::savePng(sheet, argv[1]);
    // Freed before the result is checked, so success and failure share one release; the error text
    // lives in saved, not in the surface.
    SDL_FreeSurface(sheet);
    if (!saved) {
        std::fprintf(stderr, "pindora-effectsheet: %s\n", saved.error().c_str());
        return 1;
    }
    std::printf("%s: %zu effects, three moments each\n", argv[1], list.size());
    return 0;
}
