// One frame of the frame loop with no scene to draw: the scheduler's timers
// and the action manager. Reported time is per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

using namespace vx;

namespace {

constexpr float kFrame = 1.0f / 60;

// args: nodes running an endless move-and-turn, nodes with a timer (half of
// them every frame, half every 0.5 s).
void FrameLoop(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    const auto actors = static_cast<int>(state.range(0));
    const auto timed = static_cast<int>(state.range(1));
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < actors; ++i) {
        Node* n = Node::create();
        n->onEnter();
        n->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(1, Vec2(10, 0)), RotateBy::create(1, 90), nullptr)));
        nodes.emplace_back(n);
    }
    long ticks = 0;
    for (int i = 0; i < timed; ++i) {
        Node* n = Node::create();
        n->onEnter();
        n->schedule([&ticks](float) { ++ticks; }, i % 2 ? 0.5f : 0.0f, "tick");
        nodes.emplace_back(n);
    }
    director->stepFrame(kFrame);  // every action past its first step

    for (auto _ : state) director->stepFrame(kFrame);

    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * (actors + timed));
    for (auto& n : nodes) n->cleanup();
    nodes.clear();
    director->reset();
}

}  // namespace

BENCHMARK(FrameLoop)
    ->ArgNames({"actions", "timers"})
    ->Args({10000, 3000})
    ->Args({10000, 0})
    ->Args({0, 3000})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
