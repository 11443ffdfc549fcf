// The engine's own per-frame and scene-tree costs: running actions, node
// updates, and a scene entering and being torn down.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

// One frame with 10,000 running actions: the per-frame cost of the action
// manager when a board and its effects are busy.
static void BM_FrameWith10000Actions(benchmark::State& state) {
    Director::resetInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < 10000; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        // Endless, so the count stays at 10,000 however long the benchmark runs.
        node->runAction(RepeatForever::create(Sequence::create(
            EaseSineInOut::create(MoveBy::create(0.5f, {10, 0})), Spawn::create(ScaleTo::create(0.25f, 1.2f),
                                                                                  FadeTo::create(0.25f, 128)),
            MoveBy::create(0.5f, {-10, 0}), ScaleTo::create(0.25f, 1.0f))));
    }
    director->step(1.0f / 60);
    for (auto _ : state) director->step(1.0f / 60);
    state.counters["actions"] = 10000;
    Director::resetInstance();
}
BENCHMARK(BM_FrameWith10000Actions)->Unit(benchmark::kMicrosecond);

namespace {

// A node that counts its updates, as armatures and the level layer do.
struct Ticking : Node {
    int ticks = 0;
    void update(float) override { ++ticks; }
};

}  // namespace

// One frame of 1,000 node updates and 100 paused ones (nodes kept out of
// the scene): the scheduler's own cost per update.
static void BM_FrameWith1000NodeUpdates(benchmark::State& state) {
    Director::resetInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    std::vector<RefPtr<Ticking>> paused;
    for (int i = 0; i < 1100; ++i) {
        auto* node = createAutoreleased<Ticking>();
        node->scheduleUpdate();
        if (i % 11 == 10) {
            paused.emplace_back(node);
        } else {
            scene->addChild(node);
        }
    }
    director->step(1.0f / 60);
    for (auto _ : state) director->step(1.0f / 60);
    state.counters["updates"] = 1000;
    paused.clear();
    Director::resetInstance();
}
BENCHMARK(BM_FrameWith1000NodeUpdates)->Unit(benchmark::kMicrosecond);

// A scene of 1,000 nodes (a board's worth of cells with a few children each,
// some with actions and updates) entering, then leaving and being freed:
// what building and dropping a level scene costs the node tree itself.
static void BM_SceneEntersAndIsTornDown(benchmark::State& state) {
    Director::resetInstance();
    Director* director = Director::getInstance();
    for (auto _ : state) {
        Scene* scene = Scene::create();
        for (int cell = 0; cell < 250; ++cell) {
            Node* holder = Node::create();
            scene->addChild(holder, cell % 3);
            auto* ticking = createAutoreleased<Ticking>();
            holder->addChild(ticking);
            if (cell % 5 == 0) ticking->scheduleUpdate();
            for (int part = 0; part < 2; ++part) holder->addChild(Node::create());
            if (cell % 4 == 0) holder->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
        }
        director->replaceScene(scene);
        director->step(1.0f / 60);
    }
    state.counters["nodes"] = 1000;
    Director::resetInstance();
}
BENCHMARK(BM_SceneEntersAndIsTornDown)->Unit(benchmark::kMicrosecond);
