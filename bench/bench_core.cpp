// The engine loop's own costs: a per-frame call, a routine's life and its resume, a template's
// instantiation, a transform-heavy frame.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cmath>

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
    // Waits a frame, over and over: each frame costs one resume and nothing else.
    engine::Routine waitEveryFrame() {
        for (;;) {
            co_await engine::nextFrame();
        }
    }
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

// Resuming a routine that waits one frame: 1000 routines that never end, each resumed once a
// frame. Under callgrind (--collect-atstart=no) only the timed frames are counted: instructions
// per resume = Ir / resumes_counted.
void BM_RoutineResumeOneFrame(benchmark::State& state) {
    engine::Engine eng(config());
    auto* w = eng.createObject("w")->addComponent<Waiter>();
    constexpr int kRoutines = 1000;
    for (int i = 0; i < kRoutines; ++i) {
        w->startRoutine(w->waitEveryFrame());
    }
    eng.runFrame();
    static double counted = 0;
    for (auto _ : state) {
        CALLGRIND_TOGGLE_COLLECT;
        eng.runFrame();
        CALLGRIND_TOGGLE_COLLECT;
        counted += kRoutines;
    }
    state.counters["resumes_counted"] = counted;
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumeOneFrame)->Unit(benchmark::kMicrosecond);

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

// A transform-heavy frame of the engine alone: G goals in a row along z, each with three rings of
// four keepers turning about it (each keeper a model one level below, facing the ball) and three
// walkers crossing in lanes before it; a ball flying down the chain and a camera rig following
// it. Per-goal cost should not rise with G. Under callgrind (--collect-atstart=no) only the timed
// frames are counted: instructions per frame = Ir / frames_counted.
struct Spin : engine::Component {
    float degreesPerSecond = 0.0f;
    static void reflect(engine::Reflect<Spin>&) {}
    void update() override { transform().rotateAboutUp(degreesPerSecond * deltaTime()); }
};

// A keeper ring as the game turns one: every frame it starts a routine that turns it once at
// once and twice more in the next frame.
struct RoutineSpin : engine::Component {
    float degreesPerSecond = 0.0f;
    static void reflect(engine::Reflect<RoutineSpin>&) {}
    void update() override { startRoutine(orbit()); }
    void turn() { transform().rotateAboutUp(degreesPerSecond / 3.0f * deltaTime()); }
    engine::Routine orbit() {
        for (int i = 0; i < 3; ++i) {
            turn();
            if (i == 0) {
                co_await engine::nextFrame();
            }
        }
    }
};

struct Face : engine::Component {
    engine::GameObject* ball = nullptr;
    static void reflect(engine::Reflect<Face>&) {}
    void update() override { transform().lookAt(ball->transform().position()); }
};

struct Cross : engine::Component {
    float speed = 0.0f;
    float halfWidth = 7.0f;
    static void reflect(engine::Reflect<Cross>&) {}
    void update() override {
        engine::Vec3 p = transform().position();
        p.x += speed * deltaTime();
        if (std::fabs(p.x) > halfWidth) {
            p.x = -std::copysign(halfWidth, p.x);
        }
        transform().setPosition(p);
    }
};

struct Fly : engine::Component {
    float speed = 0.0f;
    float length = 0.0f;
    static void reflect(engine::Reflect<Fly>&) {}
    void update() override {
        engine::Vec3 p = transform().position();
        p.z = std::fmod(p.z + speed * deltaTime(), length);
        transform().setPosition(p);
    }
};

struct Follow : engine::Component {
    engine::GameObject* ball = nullptr;
    static void reflect(engine::Reflect<Follow>&) {}
    void update() override {
        engine::Vec3 target = ball->transform().position();
        transform().setPosition(target + engine::Vec3(0.0f, 0.0f, -8.0f));
        for (engine::GameObject* child : gameObject().children()) {
            child->transform().lookAt(target);
        }
    }
};

enum class Rings { Spin, Routine };

void transformHeavyFrame(benchmark::State& state, Rings rings) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::registerComponent<Spin>("BenchSpin", 0);
        engine::registerComponent<Face>("BenchFace", 0);
        engine::registerComponent<Cross>("BenchCross", 0);
        engine::registerComponent<Fly>("BenchFly", 0);
        engine::registerComponent<Follow>("BenchFollow", 0);
        engine::registerComponent<RoutineSpin>("BenchRoutineSpin", 0);
    }
    engine::Engine eng(config());
    const int goals = static_cast<int>(state.range(0));
    constexpr float kSpacing = 10.0f;
    engine::GameObject* ball = eng.createObject("Ball");
    auto* fly = ball->addComponent<Fly>();
    fly->speed = 9.0f;
    fly->length = kSpacing * static_cast<float>(goals);
    engine::GameObject* rig = eng.createObject("CameraRig");
    rig->addComponent<Follow>()->ball = ball;
    eng.createObject("Camera", rig)->transform().setLocalPosition(engine::Vec3(0, 1.7f, -4.4f));
    for (int g = 0; g < goals; ++g) {
        engine::GameObject* goal = eng.createObject("Goal");
        float z = kSpacing * static_cast<float>(g);
        goal->transform().setPosition(engine::Vec3(g % 2 ? 1.0f : -1.0f, 0, z));
        for (int r = 0; r < 3; ++r) {
            engine::GameObject* ring = eng.createObject("Ring", goal);
            float speed = 20.0f * static_cast<float>(r + 1);
            if (rings == Rings::Routine) {
                ring->addComponent<RoutineSpin>()->degreesPerSecond = speed;
            } else {
                ring->addComponent<Spin>()->degreesPerSecond = speed;
            }
            float radius = 1.8f + 1.4f * static_cast<float>(r);
            for (int k = 0; k < 4; ++k) {
                engine::GameObject* keeper = eng.createObject("Keeper", ring);
                float a = 1.5707964f * static_cast<float>(k);
                keeper->transform().setLocalPosition(
                    engine::Vec3(radius * std::sin(a), 0, radius * std::cos(a)));
                keeper->addComponent<Face>()->ball = ball;
                eng.createObject("Model", keeper);
            }
        }
        for (int w = 0; w < 3; ++w) {
            engine::GameObject* walker = eng.createObject("Walker");
            walker->transform().setPosition(
                engine::Vec3(-7.0f + 3.0f * static_cast<float>(w), 0, z - 3.5f - 2.5f * w));
            walker->addComponent<Cross>()->speed = 3.0f + static_cast<float>(w);
            eng.createObject("Model", walker);
        }
    }
    eng.runFrame();
    // Every counted frame of the process, over all of the benchmark's runs: Ir / this.
    static long countedFrames = 0;
    for (auto _ : state) {
        CALLGRIND_TOGGLE_COLLECT;
        eng.runFrame();
        CALLGRIND_TOGGLE_COLLECT;
        ++countedFrames;
    }
    state.counters["goals"] = goals;
    state.counters["frames_counted"] = static_cast<double>(countedFrames);
    state.counters["time_per_goal"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * goals,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_TransformHeavyFrame(benchmark::State& state) {
    transformHeavyFrame(state, Rings::Spin);
}
// The same scene with the rings turned by routines, as the game's keeper rings are.
void BM_TransformHeavyFrameRoutineRings(benchmark::State& state) {
    transformHeavyFrame(state, Rings::Routine);
}
BENCHMARK(BM_TransformHeavyFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformHeavyFrameRoutineRings)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
