// CPU cost of one frame (Director step and drawing) at 540x960: the real
// level 1 waiting for a tap, and scenes shaped like the level screen: a
// background, 81 board pieces, 81 animated birds, and (for the busy cases)
// 30 exploding cells scaling, spinning and fading, or the heaviest effects
// of play started together by the real builders, plus the score labels.
// Uses the generated pictures of the build tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/game/FirstScene.h"
#include "app/game/GameRun.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/FrameRenderer.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"
#include "shell/GameApp.h"
// GameApp holds its quit dialog by reference; destroying it needs the whole class.
#include "ui/HintDialog.h"

namespace {

// Nine cells make a board 9 * 97 = 873 units wide; the stage and the effects both place their
// nodes with this size.
constexpr float kCell = 97;  // design units per board cell
const char* kBirds[] = {"yellow", "green", "blue", "purple", "red"};

// What build() hands to a benchmark. A non-empty `error` means the build stopped early and the
// other members may be unset, so test it first. The canvas and renderer are owned here, while
// `scene` and `board` are plain pointers to nodes the Stage does not own and must not be used
// after the director is reset.
struct Stage {
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas;
    std::unique_ptr<engine::sdl::FrameRenderer> renderer;
    engine::sdl::Viewport viewport;
    engine::Scene* scene = nullptr;
    engine::Node* board = nullptr;
    std::string error;
};

// Sets up in dependent order: search paths, canvas and fonts, frame size, atlases, then the nodes.
// `explosions` adds that many endlessly looping bursts, filling the board row by row from row 0; 0
// leaves only the birds moving.
Stage build(int explosions) {
    Stage s;
    engine::Director::resetInstance();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({"ui", "res", "levels", "fonts"});
    auto canvas = engine::sdl::OffscreenCanvas::create(540, 960);
    auto fonts = engine::sdl::loadFontMap();
    if (!canvas || !fonts) {
        // Only one message is kept; if both failed, the canvas error wins.
        s.error = !canvas ? canvas.error() : fonts.error();
        return s;
    }
    s.canvas = std::move(*canvas);
    s.viewport = engine::sdl::computeViewport(s.canvas->pixelSize());
    engine::Director* director = engine::Director::getInstance();
    // Set before getVisibleSize() is read below, since the whole layout is derived from that size.
    director->setFrameSize(s.viewport.pixels.size);
    // The font map is moved into the renderer, so `fonts` must not be used after this.
    s.renderer = std::make_unique<engine::sdl::FrameRenderer>(std::move(*fonts));
    for (const char* atlas : {"explosionAnimation.plist", "fallingAnimation.plist", "uiAnimation.plist",
                              "trails.plist", "stars.plist"}) {
        // Frames are looked up by name further on, such as b1_01.webp for the bursts, so a missing
        // atlas ends the build here with its name instead of giving a scene with less to draw.
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas)) {
            s.error = std::string(atlas) + " missing: build the artgen-pictures target";
            return s;
        }
    }

    s.scene = engine::Scene::create();
    const engine::Size size = director->getVisibleSize();
    engine::Sprite* background = engine::Sprite::create("Scene_beach.webp");
    // Without the picture, a plain colour layer of the full visible size takes its place at the
    // same depth, so there is still something behind the board.
    if (background->hasPicture()) {
        background->setPosition(size.width / 2, size.height / 2);
        background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        s.scene->addChild(background, -2);
    } else {
        s.scene->addChild(engine::LayerColor::create({90, 170, 210, 255}, size.width, size.height), -2);
    }
    engine::Node* board = engine::Node::create();
    // Centres the board across the width: with a visible width of 1080 the left edge would be at
    // (1080 - 873) / 2 = 103.5.
    board->setPosition((size.width - 9 * kCell) / 2, 300);
    s.scene->addChild(board);
    s.board = board;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            // The half steps give cell centres, matching the middle anchors: cell (0, 0) is at
            // (48.5, 48.5) and cell (8, 8) at (824.5, 824.5).
            const engine::Vec2 at{(col + 0.5f) * kCell, (row + 0.5f) * kCell};
            engine::Sprite* piece = engine::Sprite::create("di00.webp");
            piece->setPosition(at);
            piece->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            board->addChild(piece, 0);
            // Going one cell right moves the index by 1 and one row up by 9, which is 4 modulo 5,
            // so side-by-side cells never show the same bird.
            engine::Armature* bird = engine::Armature::create(kBirds[(row * 9 + col) % 5]);
            bird->setPosition(at);
            bird->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            bird->setScale(0.7f);
            bird->getAnimation()->play("idle1", true);
            board->addChild(bird, 1);
        }
    for (int i = 0; i < explosions; ++i) {
        engine::Sprite* burst = engine::Sprite::createWithSpriteFrameName("b1_01.webp");
        // Integer division gives the row: burst 29 is in column 2, row 3, at (242.5, 339.5).
        burst->setPosition((i % 9 + 0.5f) * kCell, (i / 9 + 0.5f) * kCell);
        burst->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // All three parts last 0.5 s, so they restart together. Opacity returns to 255 and scale
        // to 0.8 at the end of each round, while RotateBy adds up, making a full turn every four
        // rounds.
        burst->runAction(engine::RepeatForever::create(engine::Spawn::create(
            engine::Sequence::create(engine::ScaleTo::create(0.25f, 1.3f), engine::ScaleTo::create(0.25f, 0.8f)),
            engine::RotateBy::create(0.5f, 90),
            engine::Sequence::create(engine::FadeTo::create(0.25f, 120), engine::FadeTo::create(0.25f, 255)))));
        board->addChild(burst, 2);
    }
    engine::Label* score = engine::Label::createWithBMFont("condition.fnt", "12345");
    score->setPosition(size.width / 2, size.height - 120);
    s.scene->addChild(score, 5);
    engine::Label* goal = engine::Label::createWithTTF("目标 Goal", "HYRunYuanJ.ttf", 48);
    goal->setPosition(size.width / 2, size.height - 200);
    s.scene->addChild(goal, 5);
    director->runWithScene(s.scene);
    return s;
}

// `force` redraws the whole window each frame, as after a lost window;
// otherwise only what changed is drawn, as in the game's window.
void runFrames(benchmark::State& state, int explosions, bool force) {
    Stage s = build(explosions);
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        // The step comes before the drawing so that each frame shows the state just reached; both
        // are timed.
        director->step(1.0f / 60);
        s.renderer->drawFrame(s.canvas->surface(), *s.scene, s.viewport, force);
    }
    // Read after the loop, so this describes the last frame only.
    state.counters["items"] = static_cast<double>(s.renderer->itemsLastFrame());
    state.counters["picture_loads"] = static_cast<double>(s.renderer->images().loadCount());
    double area = 0;
    // Worked out once, outside the timed loop. Overlapping boxes are added up separately, so the
    // sum can exceed the 540 * 960 = 518,400 pixels of the canvas.
    for (const auto& item : engine::sdl::buildDrawList(*s.scene, s.viewport.designToPixels())) {
        const engine::Rect r = item.toPixels.applyToRect(item.box);
        area += r.size.width * r.size.height;
    }
    state.counters["pixels_covered"] = area;
    // The renderer is dropped while the director and scene still exist; the canvas stays until the
    // Stage goes out of scope.
    s.renderer.reset();
    engine::Director::resetInstance();
}

// The real level 1 on a fresh profile, through the game's start-up and
// loading scene, once its tutorial is showing: spawner arrows, ropes, clouds
// and the tutorial's finger move under and over its dimming, as in the
// window when the player waits. Drawn only where it changed.
void BM_Level1IdleChangesOnly(benchmark::State& state) {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal. Each run of the function gets a new, empty data directory.
    char dir[] = "/tmp/pindora-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    GameOptions options;
    options.level = 1;
    options.dataDir = dir;
    configureFiles(options);
    engine::Director::resetInstance();
    auto canvas = engine::sdl::OffscreenCanvas::create(540, 960);
    auto fonts = engine::sdl::loadFontMap();
    if (!canvas || !fonts) {
        state.SkipWithError((!canvas ? canvas.error() : fonts.error()).c_str());
        return;
    }
    const engine::sdl::Viewport viewport = engine::sdl::computeViewport((*canvas)->pixelSize());
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(viewport.pixels.size);
    {
        // The inner block makes the app and the renderer end before the director is reset below.
        // The renderer is declared later, so it is destroyed first.
        GameApp app;
        if (auto started = startGame(app, options); !started) {
            state.SkipWithError(started.error().c_str());
            return;
        }
        engine::sdl::FrameRenderer renderer(std::move(*fonts));
        auto frame = [&] {
            director->step(1.0f / 60);
            // The scene is asked for on every frame because start-up moves from one scene to
            // another; a frame with no running scene is stepped but not drawn.
            if (engine::Scene* scene = director->getRunningScene())
                renderer.drawFrame((*canvas)->surface(), *scene, viewport);
        };
        // Start-up, loading, the goals display and the tutorial's entrance.
        for (int i = 0; i < 600; ++i) frame();
        // The 600 frames before this loop amount to 10 s of game time and are not timed.
        for (auto _ : state) frame();
        state.counters["items"] = static_cast<double>(renderer.itemsLastFrame());
    }
    engine::Director::resetInstance();
    std::error_code ec;
    // With the error code overload, a failed removal does not throw out of the benchmark.
    std::filesystem::remove_all(dir, ec);
}

// What the heaviest moment of play starts, every half second, by the real
// builders: a 30-cell explosion (tiles, shrinks, the source's burst with its
// falling pieces), leaves from the three panel emitters, five goal flights,
// a ten-cell chain with orbs and a bonus wave of four bombs with streaks.
class HeaviestEffects {
public:
    // Creates once what every start() reuses: 30 cells, one tile per cell under the same index,
    // three emitters and the frame lists. The nodes hang in the board's tree and are kept here as
    // plain pointers, so this object is usable only as long as that tree is.
    explicit HeaviestEffects(engine::Node* board) : m_board(board) {
        m_layer = engine::Node::create();
        board->addChild(m_layer, 3);
        for (int i = 0; i < 30; ++i) {
            const engine::Vec2 at{(i % 9 + 0.5f) * kCell, (i / 9 + 0.5f) * kCell};
            // The rules' cells, hidden: the birds drawn are the stage's own.
            StarSprite* cell = StarSprite::create(i / 9, i % 9, StarSprite::BoardWidth, StarType::Normal, {1, 2, 3, 4, 5},
                                                  {1 + i % 5});
            cell->setPosition(at);
            cell->setVisible(false);
            board->addChild(cell);
            m_cells.push_back(cell);
            auto* tile = engine::Sprite::create();
            tile->setPosition(at);
            tile->setVisible(false);
            m_layer->addChild(tile);
            m_tiles.push_back(tile);
        }
        for (int i = 0; i < 3; ++i) {
            StarSprite* grass = StarSprite::create(-1, -1, StarSprite::BoardWidth, StarType::Grass, {}, {});
            // The emitters stand at x = 194, 436.5 and 679 and y = 970, above the board's top edge
            // at 873.
            grass->setPosition((2 + 2.5f * i) * kCell, 10 * kCell);
            grass->setVisible(false);
            board->addChild(grass);
            m_emitters.push_back(grass);
        }
        const auto& sequence = AnimationManager::explosionAnimationSequence;
        for (const std::string& format : AnimationManager::explosionFormat)
            m_frames.push_back(
                AnimationManager::createAnimationFrames(format, static_cast<int>(sequence.size()), 0, sequence));
    }

    // May be called again while effects of an earlier call are still running; the cells and tiles
    // are shared between calls, whereas the goal sprites are made anew.
    void start() {
        const engine::Vec2 top{4.5f * kCell, 11 * kCell};
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            // Tiles alternate between the first two frame lists, so explosionFormat needs at least
            // two entries. The last argument cycles from 0 to 0.09: tile 23 gets list 1 and 0.03.
            AnimationManager::explodeStar(m_tiles[i], m_frames[i % 2], 0.01f * static_cast<float>(i % 10));
            // The builder may return null, in which case the cell has nothing to run. Only cell 0
            // passes true, and it is also the cell that bursts below.
            if (engine::FiniteTimeAction* shrink =
                    AnimationManager::generateShakeExplodeSequence(m_cells[i], 3, i == 0, m_layer, 1))
                m_cells[i]->runAction(shrink);
        }
        AnimationManager::explodeCurrentStar(m_cells[0]->getPosition(), m_cells[0], m_layer, 3);
        for (StarSprite* grass : m_emitters)
            AnimationManager::explodeCurrentStar(grass->getPosition(), grass, m_layer, 1);
        for (int i = 0; i < 5; ++i) {
            auto* goal = engine::Sprite::createWithSpriteFrameName("yellow.webp");
            // Takes cells 0, 6, 12, 18 and 24, all within the 30 that exist.
            const engine::Vec2 from = m_cells[static_cast<std::size_t>(i * 6)]->getPosition();
            goal->setPosition(from);
            m_layer->addChild(goal, 5);
            // Each goal removes itself after its flight; otherwise five more sprites would stay in
            // the layer with every call.
            goal->runAction(engine::Sequence::create(AnimationManager::goalFlight(from, top, 0.6f),
                                                     engine::RemoveSelf::create()));
        }
        // The end iterator is exclusive, so the chain is cells 10 to 19.
        AnimationManager::explodeChain({m_cells.begin() + 10, m_cells.begin() + 20}, m_layer);
        AnimationManager::dropBonusBomb(top, {m_cells[3], m_cells[12], m_cells[21], m_cells[26]}, m_layer);
    }

private:
    engine::Node* m_board;
    engine::Node* m_layer = nullptr;
    std::vector<StarSprite*> m_cells;
    std::vector<engine::Sprite*> m_tiles;
    std::vector<StarSprite*> m_emitters;
    std::vector<std::vector<engine::SpriteFrame*>> m_frames;
};

// Builds the stage without looping bursts and lets HeaviestEffects supply the load. The number of
// items rises and falls between starts, so the peak is reported and not the last frame's count.
void heaviestEffects(benchmark::State& state, bool force) {
    Stage s = build(0);
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    HeaviestEffects effects(s.board);
    long frame = 0;
    std::size_t most = 0;
    for (auto _ : state) {
        // The old value is tested before the increment, so effects start on frames 0, 30, 60 and
        // so on. The start runs inside the timed loop, and its cost is spread over the frames.
        if (frame++ % 30 == 0) effects.start();
        director->step(1.0f / 60);
        s.renderer->drawFrame(s.canvas->surface(), *s.scene, s.viewport, force);
        most = std::max(most, s.renderer->itemsLastFrame());
    }
    state.counters["most_items"] = static_cast<double>(most);
    s.renderer.reset();
    engine::Director::resetInstance();
}

// This pair differs only in `force`, so the gap between the two results is what redrawing
// unchanged areas costs.
void BM_LevelLikeFrameHeaviestEffects(benchmark::State& state) { heaviestEffects(state, true); }
void BM_LevelLikeFrameHeaviestEffectsChangesOnly(benchmark::State& state) { heaviestEffects(state, false); }

void BM_LevelLikeFrameIdle(benchmark::State& state) { runFrames(state, 0, true); }
void BM_LevelLikeFrame30Explosions(benchmark::State& state) { runFrames(state, 30, true); }
void BM_LevelLikeFrameIdleChangesOnly(benchmark::State& state) { runFrames(state, 0, false); }

}  // namespace

// Milliseconds can be held directly against the 16.7 ms that one simulated step of 1/60 s lasts.
BENCHMARK(BM_LevelLikeFrameIdle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLikeFrame30Explosions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLikeFrameIdleChangesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLikeFrameHeaviestEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLikeFrameHeaviestEffectsChangesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level1IdleChangesOnly)->Unit(benchmark::kMillisecond);
