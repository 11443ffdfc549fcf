// One frame with 10,000 running actions: the per-frame cost of the action
// manager when a board and its effects are busy.
#include <benchmark/benchmark.h>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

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
