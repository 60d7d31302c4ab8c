// The engine loop's own costs: a per-frame call, a routine's life, a template's instantiation.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;
    static void reflect(engine::Reflect<Ticker>& r) { r.field("ticks", &Ticker::ticks); }
    void update() override { ++ticks; }
};

class Waiter : public engine::Component {
public:
    static void reflect(engine::Reflect<Waiter>&) {}
    engine::Routine waitOneFrame() { co_await engine::nextFrame(); }
};

engine::EngineConfig config() {
    return engine::EngineConfig{".", 1, 1.0f / 60.0f};
}

void BM_FramePerFrameCall(benchmark::State& state) {
    engine::Engine eng(config());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng.createObject("o")->addComponent<Ticker>();
    }
    eng.runFrame();
    for (auto _ : state) {
        eng.runFrame();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerFrameCall)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineWaitOneFrame(benchmark::State& state) {
    engine::Engine eng(config());
    auto* w = eng.createObject("w")->addComponent<Waiter>();
    eng.runFrame();
    constexpr int kBatch = 1000;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            w->startRoutine(w->waitOneFrame());
        }
        eng.runFrame();
    }
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBatch,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineWaitOneFrame)->Unit(benchmark::kMicrosecond);

// 20 objects (a root and 19 children) carrying 30 components with a few fields each.
engine::Json twentyObjects() {
    using engine::Json;
    Json root = {{"name", "Root"}, {"components", Json::array()}, {"children", Json::array()}};
    int components = 0;
    for (int i = 0; i < 19; ++i) {
        Json child = {{"name", "Child" + std::to_string(i)},
                      {"position", {i, 0, 0}},
                      {"components", Json::array({{{"type", "BenchTicker"}, {"ticks", i}}})}};
        ++components;
        if (i < 10) {
            child["components"].push_back({{"type", "BenchTicker"}, {"ticks", 1}});
            ++components;
        }
        root["children"].push_back(child);
    }
    while (components++ < 30) {
        root["components"].push_back({{"type", "BenchTicker"}});
    }
    return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    engine::registerComponent<Ticker>("BenchTicker", 0);
    engine::Engine eng(config());
    std::string error;
    const engine::Template* t =
        eng.resources().loadTemplateFromJson("bench", twentyObjects(), false, &error);
    if (!t || t->objectCount() != 20 || t->componentCount() != 30) {
        state.SkipWithError("template did not load");
        return;
    }
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        made.push_back(eng.instantiate(t, engine::Vec3(0), engine::identityRotation()));
        if (made.size() == 256) {
            state.PauseTiming();
            for (auto* o : made) {
                eng.destroy(o);
            }
            eng.runFrame();
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
