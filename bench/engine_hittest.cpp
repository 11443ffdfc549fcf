// Routing one tap through 2,000 touchable nodes: the cost of ordering
// scene-graph listeners and testing the touch against each box.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Widget.h"

using namespace engine;

static void BM_TapAgainst2000Nodes(benchmark::State& state) {
    Director::resetInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // A 40 x 50 grid of buttons-sized widgets in nested panels, none under
    // the tap point, so every one is asked.
    int clicks = 0;
    for (int row = 0; row < 40; ++row) {
        Node* panel = Node::create();
        panel->setPosition(0, row * 30.0f);
        scene->addChild(panel, row % 3);
        for (int col = 0; col < 50; ++col) {
            Widget* w = Widget::create();
            w->setContentSize({16, 16});
            w->setPosition(col * 18.0f + 9, 9);
            w->setTouchEnabled(true);
            w->addClickEventListener([&](Ref*) { ++clicks; });
            panel->addChild(w);
        }
    }
    EventDispatcher* dispatcher = director->getEventDispatcher();
    const Vec2 miss{950, 1250};
    for (auto _ : state) {
        dispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, 0, miss);
        dispatcher->dispatchTouch(EventTouch::EventCode::ENDED, 0, miss);
    }
    benchmark::DoNotOptimize(clicks);
    state.counters["nodes"] = 2000;
    Director::resetInstance();
}
BENCHMARK(BM_TapAgainst2000Nodes)->Unit(benchmark::kMicrosecond);
